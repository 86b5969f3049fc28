// The game clock: the triggers and checks that run at fixed seconds, the
// skipping of time, cooling, the ten-minute upkeep of characters, cyberware
// strain and the periodic action of status effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/arenacfe.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// Moves the game clock by single seconds or by QuickTime, or calls one upkeep check directly, and
// then reads what changed: conditions on gears, triggers waiting on the board, the message log and
// the attack history. Many tests also compare RandomDrawCount before and after, since a check that
// rolls leaves a mark there even when no condition changes. The random source and the scripted
// front end are shared between tests, so both are reset before and after each one. Tests that need
// an exact roll queue its draws just before the call that uses them.
class Clock : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        scripted::Reset();
        ResetRandomForTests();
        SeedRandom(41);
    }
    void TearDown() override {
        ResetRandomForTests();
        scripted::Reset();
        CombatTest::TearDown();
    }
    // Triggers stay on the board until something takes or disposes of them, so this counts every
    // firing since the list was last emptied.
    int Count(const std::string& trigger) const {
        const auto t = Triggers();
        return (int)std::count(t.begin(), t.end(), trigger);
    }
    static int32_t Cond(GearPtr g, int16_t slot) { return Att(g, NAG_CONDITION, slot); }
    static int32_t Status(GearPtr g, int16_t sx) { return Att(g, NAG_STATUSEFFECT, sx); }
    // Draws that make one open-ended die of the given sides total exactly n.
    static std::vector<int32_t> DieTotal(int32_t n, int32_t sides) {
        std::vector<int32_t> out;
        // Draws start at 0, so sides - 1 is the highest face, which makes the die roll again and
        // add. A total of 7 on six sides becomes the draws 5 and 0, that is 6 + 1.
        while (n >= sides) {
            out.push_back(sides - 1);
            n -= sides;
        }
        out.push_back(n - 1);
        return out;
    }
    // Queues the draws of a roll of exactly total with the gear's skill,
    // which must roll a single die.
    static void QueueSkillRoll(GearPtr g, int16_t skill, int32_t total) {
        // Indexed by skill value. Entry 0 only fills the place, as the check below demands a step
        // of at least 1.
        static const int32_t SIDES[6] = {0, 4, 6, 8, 10, 12};
        const int16_t step = SkillValue(g, skill);
        // A failed ASSERT leaves only this helper; the calling test goes on without the queued
        // draws.
        ASSERT_GE(step, 1);
        ASSERT_LE(step, 5);
        // An open-ended die cannot stop on a multiple of its sides: 6 on a d6 always rolls again,
        // and DieTotal would end with a draw of -1.
        ASSERT_NE(total % SIDES[step], 0);
        QueueRandomDraws(DieTotal(total, SIDES[step]));
    }
    // A character of the player's team with two implants of V 3.
    GearPtr Implanted() {
        GearPtr pc = Walker(5, 5, 1, 4);
        Sub(pc, GG_MODIFIER, 0, 3);
        Sub(pc, GG_MODIFIER, 0, 3);
        SetNAtt(pc->NA, NAG_SKILL, 24, 1);
        return pc;
    }
};

TEST_F(Clock, AQuarterQueuesEveryClockTriggerInOrder) {
    // The clock moves first and the checks see the new time, so starting one second short lands
    // exactly on the quarter.
    gb->ComTime = AP_QUARTER - 1;
    AdvanceGameClock(gb, false);
    EXPECT_EQ(gb->ComTime, AP_QUARTER);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"5MIN", "HALFHOUR", "HOUR", "QUARTER"}));
    // Nobody has taken the four triggers, so a size still at 4 means the second step added none.
    AdvanceGameClock(gb, true);
    EXPECT_EQ(Triggers().size(), 4u) << "nothing at the second after";
}

TEST_F(Clock, StatusChecksRunAtNinetySevenPastEachThreeMinutes) {
    // A stunned character whose resistance rolls draw: a second with draws
    // is a second with a status check (no other check draws before 600).
    GearPtr pc = Walker(5, 5, 2);
    SetNAtt(pc->NA, NAG_SKILL, 36, 3);
    // Each successful resistance takes off one point, so 1000 cannot run out during the three
    // checks.
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 19, 1000);
    std::vector<int32_t> withDraws;
    for (int32_t s = 1; s < 590; ++s) {
        const uint64_t before = RandomDrawCount();
        AdvanceGameClock(gb, true);
        if (RandomDrawCount() != before) withDraws.push_back(gb->ComTime);
    }
    // The checks are 180 seconds apart: 97, 97 + 180 = 277 and 277 + 180 = 457. The next, at 637,
    // lies beyond the loop.
    EXPECT_EQ(withDraws, (std::vector<int32_t>{97, 277, 457}));
    EXPECT_GT(Status(pc, 19), 0);
    // Without the status check the same seconds pass without a draw.
    gb->ComTime = 0;
    const uint64_t before = RandomDrawCount();
    // 500 seconds from 0 pass all three check times again, this time with the status check
    // switched off.
    for (int s = 0; s < 500; ++s) AdvanceGameClock(gb, false);
    EXPECT_EQ(RandomDrawCount(), before);
}

TEST_F(Clock, QuickTimeOfAnHourRunsTheHoursUpkeepButNoStatusCheck) {
    GearPtr pc = Walker(5, 5, 1);
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 1, 50);  // poison: would attack its bearer
    Piloted m = Mecha(8, 8, 2);
    SetNAtt(m.mek.mecha->NA, NAG_CONDITION, NAS_OVERLOAD, 400);
    // Starting between multiples tests the counting. From 1235 to 4834 the five-minute marks run
    // from 1500 to 4800, which is 12, the half hours are 1800 and 3600, and the only hour is 3600.
    gb->ComTime = 1234;
    // An effect that ran would change the attack history, so finding this one line alone
    // afterwards shows that none did.
    RecordAnnouncement("sentinel");
    QuickTime(gb, 3600);
    EXPECT_EQ(gb->ComTime, 1234 + 3600);
    EXPECT_EQ(Count("5MIN"), 12);
    EXPECT_EQ(Count("HALFHOUR"), 2);
    EXPECT_EQ(Count("HOUR"), 1);
    EXPECT_EQ(Count("QUARTER"), 0);
    EXPECT_EQ(Cond(pc, NAS_HUNGER), 6) << "six regeneration checks";
    // One point goes every ten seconds: 3600 / 10 = 360, and 400 - 360 = 40.
    EXPECT_EQ(Cond(m.mek.mecha, NAS_OVERLOAD), 40) << "360 overload steps";
    EXPECT_EQ(Status(pc, 1), 50) << "status effects neither act nor wear off";
    EXPECT_EQ(Lines(Attack_History).size(), 1u) << "no effect ran";
    // Zero and negative spans leave the clock where it is; it never runs backwards.
    QuickTime(gb, 0);
    QuickTime(gb, -5);
    EXPECT_EQ(gb->ComTime, 1234 + 3600);
}

TEST_F(Clock, QuickTimeIsTheSameAsSecondSteps) {
    GearPtr pc = Walker(5, 5, 1);
    Piloted m = Mecha(8, 8, 2);
    // The defaulted comparison covers every field. The draw count is among them, so both ways must
    // use the random source equally often as well as end in the same condition.
    struct State {
        int32_t time, hunger, stamina, overload, struc;
        size_t triggers;
        uint64_t draws;
        bool operator==(const State&) const = default;
    };
    // Both runs use the same board and gears, so everything that State records is put back first.
    // Without disposing of the triggers, the second run would count those of the first as well.
    auto start = [&] {
        DisposeSAtt(gb->Trig);
        gb->ComTime = 5;
        SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 0);
        SetNAtt(pc->NA, NAG_CONDITION, NAS_STAMINADOWN, 9);
        SetNAtt(pc->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 3);
        SetNAtt(m.mek.mecha->NA, NAG_CONDITION, NAS_OVERLOAD, 77);
        ResetRandomForTests();
        SeedRandom(99);
    };
    auto state = [&] {
        return State{gb->ComTime, Cond(pc, NAS_HUNGER), Cond(pc, NAS_STAMINADOWN),
                     Cond(m.mek.mecha, NAS_OVERLOAD), Struc(pc), Triggers().size(), RandomDrawCount()};
    };
    start();
    QuickTime(gb, 7777);
    // The result must be copied before start() wipes it for the second run.
    const State quick = state();
    start();
    // The false leaves out the status check, which QuickTime does not run either.
    for (int s = 0; s < 7777; ++s) AdvanceGameClock(gb, false);
    EXPECT_EQ(quick, state());
    EXPECT_EQ(quick.overload, 0);
    // Regeneration falls on multiples of 600. From 5 to 7782 these are 600 to 7200, twelve in all.
    EXPECT_EQ(quick.hunger, 12);
}

TEST_F(Clock, OverloadCoolsAPointEveryTenSeconds) {
    Piloted m = Mecha(8, 8, 2);
    GearPtr walker = Walker(3, 3, 2);
    SetNAtt(m.mek.mecha->NA, NAG_CONDITION, NAS_OVERLOAD, 5);
    SetNAtt(walker->NA, NAG_CONDITION, NAS_OVERLOAD, 5);
    // Forty-nine seconds hold four cooling steps, at 10, 20, 30 and 40, so 5 falls to 1. The next
    // second brings the fifth.
    for (int s = 0; s < 49; ++s) AdvanceGameClock(gb, false);
    EXPECT_EQ(Cond(m.mek.mecha, NAS_OVERLOAD), 1);
    AdvanceGameClock(gb, false);
    EXPECT_EQ(Cond(m.mek.mecha, NAS_OVERLOAD), 0);
    QuickTime(gb, 100);
    EXPECT_EQ(Cond(m.mek.mecha, NAS_OVERLOAD), 0) << "never below 0";
    EXPECT_EQ(Cond(walker, NAS_OVERLOAD), 5) << "only mecha cool";
}

TEST_F(Clock, HungerAboveSeventyIsAnnounced) {
    GearPtr pc = Walker(5, 5, 1);
    GearPtr npc = Walker(6, 6, 2);
    // One check raises hunger from 70 to 71, just over the limit for the message.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_HUNGER, 70);
    RegenerationCheck(gb->Meks);
    EXPECT_EQ(Cond(pc, NAS_HUNGER), 71);
    EXPECT_EQ(Cond(npc, NAS_HUNGER), 0) << "only the player's team gets hungry";
    const std::string expected = "> " + ReplaceHash(MsgString("REGEN_Hunger"), GearName(pc));
    // Comparing the whole log also shows that the other team's walker caused no message.
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{expected}));
}

TEST_F(Clock, TwoImplantsOfThreeMakeATraumaTotalOfSeven) {
    GearPtr pc = Implanted();
    // A Cybertech roll of 6 is below 7: the strain tells.
    QueueSkillRoll(pc, 24, 6);
    CyberneticsCheck(pc);
    EXPECT_EQ(Cond(pc, NAS_CYBERTRAUMA), 1);
    // A roll of 7 reaches it: nothing.
    QueueSkillRoll(pc, 24, 7);
    CyberneticsCheck(pc);
    EXPECT_EQ(Cond(pc, NAS_CYBERTRAUMA), 1);
    // An Extropian with a Cybertech rank above three per implant feels none.
    SetNAtt(pc->NA, NAG_TALENT, NAS_EXTROPIAN, 1);
    // Two implants of V 3 need a rank above 6, so 7 is the lowest that passes.
    SetNAtt(pc->NA, NAG_SKILL, 24, 7);
    const uint64_t before = RandomDrawCount();
    CyberneticsCheck(pc);
    // The talent skips the roll altogether, so no draws are queued for this call.
    EXPECT_EQ(RandomDrawCount(), before);
    EXPECT_EQ(Cond(pc, NAS_CYBERTRAUMA), 1);
}

TEST_F(Clock, HighTraumaBringsADisfunction) {
    GearPtr pc = Implanted();
    SetNAtt(pc->NA, NAG_CONDITION, NAS_CYBERTRAUMA, 80);
    // These draws must be queued first, because the Cybertech roll comes before the choice of
    // disfunction.
    QueueSkillRoll(pc, 24, 1);
    QueueRandomDraws({0, 50});  // row 1 (Inhuman Visage, cost 30); 50 beats it
    CyberneticsCheck(pc);
    // DIS_INDEX turns the row into a status slot, and -1 marks the effect as lasting.
    EXPECT_EQ(Status(pc, DIS_INDEX[1]), -1);
    EXPECT_EQ(Cond(pc, NAS_CYBERTRAUMA), 40);
    const std::string expected = "> " + ReplaceHash(MsgString("Disfunction_1"), GearName(pc));
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{expected}));
}

TEST_F(Clock, StatusEffectsWearOffByResistance) {
    GearPtr pc = Walker(5, 5, 2);
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 19, 2);  // stunned, resisted against 4
    QueueSkillRoll(pc, 36, 4);
    StatusEffectCheck(gb);
    EXPECT_EQ(Status(pc, 19), 2) << "a roll of 4 does not beat 4";
    QueueSkillRoll(pc, 36, 5);
    // The roll has to be higher than 4, so 5 is the lowest that counts, and it takes off one
    // point, not the whole effect.
    StatusEffectCheck(gb);
    EXPECT_EQ(Status(pc, 19), 1);
    QueueSkillRoll(pc, 36, 5);
    StatusEffectCheck(gb);
    EXPECT_EQ(Status(pc, 19), 0) << "gone at 0";
    // A lasting effect never wears off here.
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 18, -1);
    for (int i = 0; i < 5; ++i) StatusEffectCheck(gb);
    EXPECT_EQ(Status(pc, 18), -1);
}

TEST_F(Clock, EmptyEffectStringsAndSlotsOutsideTheTableRunNothing) {
    GearPtr pc = Walker(5, 5, 2);
    // Stone runs no effect string and is lasting: no draw, no history.
    SetNAtt(pc->NA, NAG_STATUSEFFECT, 4, -1);
    // Slots no status effect has, as a save or a script may hold them.
    for (int16_t s : {0, 26, 300, -7}) SetNAtt(pc->NA, NAG_STATUSEFFECT, s, 5);
    RecordAnnouncement("sentinel");
    const uint64_t before = RandomDrawCount();
    StatusEffectCheck(gb);
    EXPECT_EQ(RandomDrawCount(), before);
    EXPECT_EQ(Lines(Attack_History).size(), 1u);
    // Foreign slots are left exactly as found: they are not run, worn down or removed.
    for (int16_t s : {0, 26, 300, -7}) EXPECT_EQ(Status(pc, s), 5) << s;
    EXPECT_EQ(Status(pc, 4), -1);
    // "-" is the word for none, as empty is.
    for (const char* fx : {"", "-", " - ", "\t"}) EXPECT_FALSE(EffectStringRuns(fx)) << fx;
    // A leading minus sign alone does not mean none: "-1 2" still runs.
    for (const char* fx : {"0 1 0 12", "-1 2", SX_EFFECT_STRING[1]}) EXPECT_TRUE(EffectStringRuns(fx)) << fx;
}

TEST_F(Clock, TheHarnessClockStepIsTheGameClock) {
    hvtest::SceneHarness h(3);
    GameBoard* b = h.BuildEmptyBoard();
    ASSERT_NE(b, nullptr);
    h.StartScene();
    GearPtr cloud = hvtest::AddBare(b->Meks, nullptr, GG_METATERRAIN, GS_METACLOUD, 1, b->Scale);
    cloud->Stat[STAT_CLOUDDURATION] = 1;
    SetNAtt(cloud->NA, NAG_LOCATION, NAS_X, 10);
    SetNAtt(cloud->NA, NAG_LOCATION, NAS_Y, 10);
    // The first step reaches 299, where nothing is due. The second reaches 300, a multiple of both
    // 30 and 300, so the cloud pass and the trigger come together.
    b->ComTime = AP_5MINUTES - 2;
    h.AdvanceClock();
    h.TakeTriggers();
    EXPECT_TRUE(h.Triggers.empty());
    // Only the pointer is compared; after the next step the cloud is off the board and must not be
    // read.
    EXPECT_EQ(b->Meks, cloud) << "clouds pass only at multiples of 30";
    h.AdvanceClock();
    h.TakeTriggers();
    EXPECT_EQ(h.Triggers, std::vector<std::string>{"5MIN"});
    EXPECT_EQ(b->Meks, nullptr) << "the cloud's last pass";
}

TEST_F(Clock, ShippedUpkeepTextsResolve) {
    // Has to exist before the first lookup, because the last loop searches what the lookups
    // logged.
    hvtest::LogCapture log;
    for (int i = 1; i <= NUM_STATUS_FX; ++i) {
        const std::string key = "Status_FXDesc" + std::to_string(i);
        const std::string t = I18N_MsgString("StatusEffectCheck", key);
        // A lookup that fails hands back the key itself, so text equal to its key counts as
        // missing.
        EXPECT_NE(t, key);
        EXPECT_NE(t.find('#'), std::string::npos) << key << ": the bearer's name";
    }
    for (const char* section : {"DoSwarmAttack", "DoLineAttack", "DoSTCAttack"}) {
        const std::string t = I18N_MsgString(section, "fires");
        EXPECT_NE(t.find("#1"), std::string::npos) << section;
        EXPECT_NE(t.find("#2"), std::string::npos) << section;
    }
    std::vector<std::string> keys = {"REGEN_Hunger"};
    for (int i = 1; i <= NUM_DISFUNCTIONS; ++i) keys.push_back("Disfunction_" + std::to_string(i));
    for (const std::string& key : keys) EXPECT_NE(MsgString(key).find('#'), std::string::npos) << key;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
