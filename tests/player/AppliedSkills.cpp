// Applied skills: the skill menu's offer, clue skills on props and the
// scene, repairs that fall back to a clue, playing an instrument, building
// a robot (the refusals that keep the parts, a robot the pilot cannot
// lead), taming an animal (one try per creature, room for a lancemate, the
// animal trainer's gift, the enraged animal) and picking pockets (cash and
// items, getting caught, the restock time).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

// Exercises the applied skills on a small board and judges them by what they leave behind: lines
// in the message log, queued triggers, moved gears, attributes and the player's call time. Key
// presses and menu choices are queued before a call, and scripted::Reset between rounds clears the
// log so that a count covers one round. Chance is kept in hand by targets that are out of reach or
// trivially low, by checking ranges, or by seeding the generator. The constant is the slot under
// NAG_PERSONAL that holds when a robbed mark has something to take again.
constexpr int16_t NAS_PICKPOCKETRESTOCK = 5;

// The player stands at (10, 10), and animals, marks and most props go to (11, 10), so the key
// command Dir-East points at them.
class AppliedSkills : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        SetProgramKind(ProgramKind::Graphical);
        // A clock well above zero makes a call time counted from it easy to tell from one that was
        // never set.
        gb->ComTime = 100000;
        TeamGear(1);
        GearPtr wild = TeamGear(2);
        // Team 2 supplies hostile animals and team 3 neutral townsfolk; the builder's safety check
        // depends on the hostile attitude.
        Attitude(wild, 1, NAV_AREENEMIES);
        GearPtr town = TeamGear(3);
        Attitude(town, 1, NAV_ARENEUTRAL);
        pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTPRIMARY);
    }
    void TearDown() override {
        // A leftover step means the code asked for less input than the test expected, so it fails
        // the test.
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        ResetPcActionModule();
        BoardTest::TearDown();
    }
    // tn is the number the taming roll is measured against. It is stored on the animal, and an
    // attempt uses it up.
    GearPtr Animal(int16_t tn) {
        GearPtr a = Walker(11, 10, 2);
        SetSAtt(a->SA, "NAME <Marsh Cat>");
        SetNAtt(a->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET, tn);
        return a;
    }
    // Perception sets how hard the mark is to rob. The character ID 7 is also the slot in which
    // the player's reaction score with this mark is kept.
    GearPtr Mark(int16_t perception) {
        GearPtr t = Walker(11, 10, 3);
        SetSAtt(t->SA, "NAME <Mira Kell>");
        SetNAtt(t->NA, NAG_PERSONAL, NAS_CID, 7);
        t->Stat[STAT_PERCEPTION] = perception;
        return t;
    }
    // Counts whole lines, including the "> " that the log puts before each message, so a text that
    // is only part of a longer line does not count.
    static int Said(const std::string& text) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + text;
        return n;
    }
    std::vector<std::string> Triggers() const {
        std::vector<std::string> out;
        for (SAttPtr s = gb->Trig; s != nullptr; s = s->Next) out.push_back(s->Info);
        return out;
    }
    static int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }
    int32_t CallTime() const { return NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME); }
    // A prop seen by the player on the tile whose script for the trigger
    // says the text.
    GearPtr Prop(int16_t x, int16_t y, const std::string& trigger, const std::string& says) {
        GearPtr p = Thing(x, y, GG_PROP);
        SetSAtt(p->SA, "NAME <Crate>");
        // The trigger's script prints message 1, whose text is stored in the Msg1 attribute below.
        SetSAtt(p->SA, trigger + " <Print 1>");
        SetSAtt(p->SA, "Msg1 <" + says + ">");
        // Marks the prop as already spotted by the player's team, so that the search for a clue
        // can find it.
        SetNAtt(p->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
        return p;
    }
    // Robot parts in the player's pack: a gun, a sensor, a computer and
    // some armour.
    void RobotParts() {
        const int16_t kinds[] = {GG_WEAPON, GG_SENSOR, GG_ELECTRONICS, GG_EXARMOR};
        int n = 0;
        // Numbered names, Part1 to Part4, let a test pick each part from the menu by its text.
        for (const int16_t k : kinds) SetSAtt(Inv(pc, k, 0, 3)->SA, "NAME <Part" + BStr(++n) + ">");
    }
    int Carried() const {
        int n = 0;
        for (GearPtr g = pc->InvCom; g != nullptr; g = g->Next) ++n;
        return n;
    }
    void Rested() { SetNAtt(pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 0); }
    // Takes a gear off the board and frees it.
    void Remove(GearPtr g) {
        // Unlinking comes first; otherwise the board's list would still hold the freed gear.
        DelinkGear(gb->Meks, g);
        DisposeGear(g);
    }
    GearPtr pc = nullptr;
};

TEST_F(AppliedSkills, JackOfAllTradesIsOfferedEveryAppliedSkill) {
    int applied = 0;
    // Skills are numbered from 1, and a nonzero Usage marks an applied one. The total of 14 plus
    // the cancel line gives the 15 entries expected below.
    for (int16_t i = 1; i <= NUMSKILL; ++i) applied += SKILLMAN[i].Usage != 0;
    ASSERT_EQ(applied, 14);
    scripted::PushMenuCancel();
    PCActivateSkill(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    EXPECT_EQ(scripted::MenusOffered()[0].Items.size(), 1u) << "only the cancel line without the skills";
    EXPECT_EQ(Said(MsgString("Cancelled")), 1);

    SetNAtt(pc->NA, NAG_TALENT, NAS_JACKOFALL, 1);
    // Nobody stands near enough to rob, so the pickpocket's own "not found" message proves that
    // the menu value reached the right skill.
    scripted::PushMenuValue(NAS_PICKPOCKETS);
    PCActivateSkill(gb, pc);
    ASSERT_EQ(scripted::MenusOffered().size(), 2u);
    EXPECT_EQ(scripted::MenusOffered()[1].Items.size(), 15u);
    EXPECT_EQ(Said(MsgString("PICKPOCKET_NotFound")), 1) << "dispatched by its usage";
}

TEST_F(AppliedSkills, ASecondDominationAlwaysFails) {
    // Skill 40 is the one used for taming throughout these tests.
    SetNAtt(pc->NA, NAG_SKILL, 40, 1);
    GearPtr cat = Animal(500);  // far beyond any roll
    DominateAnimal(gb, pc);
    // The first try clears the target, and an animal without one cannot be tamed, so the second
    // try fails whatever the roll.
    EXPECT_EQ(NAttValue(cat->NA, NAG_GEAROPS, NAS_DOMINATIONTARGET), 0);
    scripted::Reset();
    DominateAnimal(gb, pc);
    EXPECT_EQ(Said(ReplaceHash(MsgString("DOMINATE_Fail"), "Marsh Cat")), 1);
    EXPECT_EQ(Loc(cat, NAS_TEAM), 2);
    EXPECT_GT(CallTime(), gb->ComTime) << "the effort costs two reaction times";
}

TEST_F(AppliedSkills, DominationNeedsRoomForALancemate) {
    SetNAtt(pc->NA, NAG_SKILL, 40, 30);
    GearPtr cat = Animal(1);
    // Read before the attempt, because a tamed animal may itself take up lancemate points. The
    // test holds for either answer.
    const bool room = LancematePoints(pc) > 0;
    DominateAnimal(gb, pc);
    EXPECT_EQ(Loc(cat, NAS_TEAM) == NAV_LANCEMATETEAM, room);
    EXPECT_EQ(Said(ReplaceHash(MsgString(room ? "DOMINATE_OK" : "DOMINATE_Fail"), "Marsh Cat")), 1);
}

TEST_F(AppliedSkills, AnEmptyMarkIsReportedUntilItsRestockAtNoCost) {
    GearPtr mira = Mark(5);
    // A restock time still in the future means that the mark has nothing left to take.
    SetNAtt(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK, gb->ComTime + 10);
    const int32_t before = CallTime();
    PickPockets(gb, pc);
    EXPECT_EQ(Said(ReplaceHash(MsgString("PICKPOCKET_EMPTY"), "Mira Kell")), 1);
    EXPECT_EQ(CallTime(), before);
}

TEST_F(AppliedSkills, AStolenItemIsMarkedAndItsIdTriggered) {
    // Such a high skill against a Perception of 1 leaves no doubt that the theft succeeds.
    SetNAtt(pc->NA, NAG_SKILL, NAS_PICKPOCKETS, 60);
    GearPtr mira = Mark(1);
    GearPtr ring = Inv(mira, GG_ELECTRONICS, 0, 1);
    SetSAtt(ring->SA, "NAME <Ring>");
    SetSAtt(ring->SA, "TYPE <JEWEL>");
    SetNAtt(ring->NA, NAG_NARRATIVE, NAS_NID, 12);
    PickPockets(gb, pc);
    // The very same gear changes hands; it is neither copied nor replaced.
    EXPECT_EQ(ring->Parent, pc);
    EXPECT_EQ(GearSAttValue(ring, "TYPE"), "JEWEL STOLEN");
    // The trigger is GET followed by the item's narrative ID, here 12.
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"GET12"}));
    const int32_t restock = NAttValue(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK) - gb->ComTime;
    // The delay is at least 43200 and spans 86400 possible values: 43200 + 86399 = 129599.
    EXPECT_GE(restock, 43200);
    EXPECT_LE(restock, 129599);
    // One successful theft brings cash as well as the item.
    EXPECT_GT(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), 0);
}

TEST_F(AppliedSkills, AThiefCaughtFarBelowTheTargetQueuesThiefAndLosesReaction) {
    GearPtr mira = Mark(60);  // TN 65: no roll of an unskilled thief comes near
    PickPockets(gb, pc);
    EXPECT_EQ(Said(MsgString("PICKPOCKET_FAIL")), 1);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"THIEF!"}));
    const int32_t react = NAttValue(pc->NA, NAG_REACTIONSCORE, 7);
    // The loss is rolled, so a band of ten values is accepted, from -25 down to -34.
    EXPECT_LE(react, -25);
    EXPECT_GE(react, -34);
    // A failed attempt starts the restock time just as a successful one does.
    EXPECT_NE(NAttValue(mira->NA, NAG_PERSONAL, NAS_PICKPOCKETRESTOCK), 0);
}

TEST_F(AppliedSkills, AClueWithoutAPropLetsTheSceneAnswer) {
    // The skill number becomes part of the trigger name, which is why the scripts here answer to
    // CLUE37.
    constexpr int16_t INVESTIGATION = 37;
    SeeAll();
    // Neither a prop nor the scene answers.
    scripted::PushKeyCommand("Dir-East");
    PCUseSkillOnProp(gb, pc, INVESTIGATION);
    EXPECT_EQ(Said(MsgString("PCUS_NotFound")), 1);

    // The scene answers, at no cost.
    SetSAtt(scene->SA, "CLUE37 <Print 1>");
    SetSAtt(scene->SA, "Msg1 <Footprints lead north.>");
    scripted::Reset();
    scripted::PushKeyCommand("Dir-East");
    const int32_t before = CallTime();
    PCUseSkillOnProp(gb, pc, INVESTIGATION);
    EXPECT_EQ(Said("Footprints lead north."), 1);
    EXPECT_EQ(Said(MsgString("PCUS_NotFound")), 0);
    EXPECT_EQ(CallTime(), before);

    // A prop answering there comes first and costs a reaction time.
    Prop(11, 10, "CLUE37", "A scratch on the lock.");
    // The scene's script is still in place, so its silence in this round shows that the prop was
    // asked first and ended the search.
    scripted::Reset();
    scripted::PushKeyCommand("Dir-East");
    PCUseSkillOnProp(gb, pc, INVESTIGATION);
    EXPECT_EQ(Said("A scratch on the lock."), 1);
    EXPECT_EQ(Said("Footprints lead north."), 0);
    // The cost is counted from the current clock, so the exact call time is known.
    EXPECT_EQ(CallTime(), gb->ComTime + ReactionTime(pc));

    // A cancelled direction.
    scripted::Reset();
    // Key 27 is Escape, which gives up the choice of direction.
    scripted::PushKey(27);
    PCUseSkillOnProp(gb, pc, INVESTIGATION);
    EXPECT_EQ(Said(I18N_MsgString("pcaction", "Cancelled")), 1);
}

TEST_F(AppliedSkills, AFreedSceneIsReportedToTheErrorLogOnly) {
    // The fixture captures no log of its own, so this test does it locally.
    hvtest::LogCapture log;
    SetSAtt(scene->SA, "CLUE37 <Print 1>");
    SetSAtt(scene->SA, "Msg1 <Footprints lead north.>");
    // The scene is only marked as disposed of while its memory stays valid, so the check can be
    // tested without touching freed memory. The kind is put back right after the call, before
    // TearDown handles the board.
    scene->G = GG_DISPOSEGEAR;
    scripted::PushKeyCommand("Dir-East");
    PCUseSkillOnProp(gb, pc, 37);
    scene->G = GG_SCENE;
    const std::vector<std::string> lines = log.LinesStartingWith("ERROR: GB^.Scene is GG_DisposeGear in PCUseSkillOnProp ");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    const std::string tail = ", Skill:37.";
    ASSERT_GT(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    // The handle differs from run to run, so only its width is checked: what remains between the
    // fixed beginning and the fixed end must be 16 characters.
    EXPECT_EQ(line.size(), std::string("ERROR: GB^.Scene is GG_DisposeGear in PCUseSkillOnProp ").size() + 16 + tail.size())
        << "the handle in 16 digits";
    for (const std::string& l : scripted::MessageLog()) EXPECT_EQ(l.find("GG_DisposeGear"), std::string::npos) << l;
    EXPECT_EQ(Said("Footprints lead north."), 0) << "treated as no scene";
    EXPECT_EQ(Said(MsgString("PCUS_NotFound")), 1);
}

TEST_F(AppliedSkills, ARepairOnAnUndamagedLancemateFallsToTheClueThenToNothingDone) {
    constexpr int16_t FIRST_AID = 20;
    SeeAll();
    GearPtr mate = Walker(11, 10, NAV_LANCEMATETEAM);
    // Confirms the premise: with nothing to heal, the repair has to look for a clue instead.
    ASSERT_EQ(TotalRepairableDamage(mate, FIRST_AID), 0);
    scripted::PushKeyCommand("Dir-East");
    DoPCRepair(gb, pc, FIRST_AID);
    EXPECT_EQ(Said(MsgString("PCREPAIR_NoDamageDone")), 1);

    // Shares the tile with the lancemate, so the same direction now reaches both.
    Prop(11, 10, "CLUE20", "The crate is sound.");
    scripted::Reset();
    scripted::PushKeyCommand("Dir-East");
    DoPCRepair(gb, pc, FIRST_AID);
    EXPECT_EQ(Said("The crate is sound."), 1);
    EXPECT_EQ(Said(MsgString("PCREPAIR_NoDamageDone")), 0);

    // Hurt, the lancemate is treated instead (here without a first-aid kit).
    GearPtr body = mate->SubCom->Next;
    // First aid works on flesh, so the body part is made of meat before it takes a single point of
    // damage.
    SetNAtt(body->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
    AddNAtt(body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    ASSERT_GT(TotalRepairableDamage(mate, FIRST_AID), 0);
    scripted::Reset();
    scripted::PushKeyCommand("Dir-East");
    DoPCRepair(gb, pc, FIRST_AID);
    // Complaining about the missing kit shows that the repair was attempted; the clue on the same
    // tile is no longer consulted.
    EXPECT_EQ(Said(MsgString("PCREPAIR_NoRepairFuel")), 1);
    EXPECT_EQ(Said("The crate is sound."), 0);
}

TEST_F(AppliedSkills, PerformingStartsPlayingTheBestInstrument) {
    StartPerforming(gb, pc);
    EXPECT_EQ(Said(MsgString("PERFORMANCE_NoInstrument")), 1);
    EXPECT_EQ(Loc(pc, NAS_SMARTACTION), 0);
    // Two instruments with bonuses of 1 and 4, so that the choice has to go by the bonus.
    Inv(pc, GG_USABLE, GS_INSTRUMENT, 1)->Stat[STAT_USEBONUS] = 1;
    GearPtr best = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
    best->Stat[STAT_USEBONUS] = 4;
    StartPerforming(gb, pc);
    EXPECT_EQ(Loc(pc, NAS_SMARTACTION), NAV_USEITEM);
    // The instrument is remembered as its index within the player's gear tree, not as a pointer.
    EXPECT_EQ(Loc(pc, NAS_SMARTWEAPON), FindGearIndex(pc, best));
}

TEST_F(AppliedSkills, ATiredOrUnsafeBuilderOrOneWithoutAPilotKeepsEveryPart) {
    RobotParts();
    const int carried = Carried();
    // Too tired.
    AddMentalDown(pc, 1000);
    BuildRobot(gb, pc);
    EXPECT_EQ(Said(MsgString("BUILD_ROBOT_TOO_TIRED")), 1);
    // Unsafe: an enemy stands on the map.
    Rested();
    GearPtr cat = Animal(5);
    BuildRobot(gb, pc);
    EXPECT_EQ(Said(MsgString("BUILD_ROBOT_NOT_SAFE")), 1);
    // The animal has to go, or the missing pilot would be hidden behind the safety refusal.
    Remove(cat);
    // A mecha without a pilot.
    Piloted empty = Mecha(20, 20, NAV_DEFPLAYERTEAM, false);
    BuildRobot(gb, empty.mek.mecha);

    // The log and menus were not reset between the three attempts, so these checks cover all of
    // them at once.
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no part was chosen";
    EXPECT_EQ(Said(MsgString("BUILD_ROBOT_START")), 0);
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(CallTime(), 0) << "no time spent";
}

TEST_F(AppliedSkills, ARobotPastTheLancematePointsIsDismissedAtOnce) {
    gb->Scale = 0;
    scene->V = 0;
    for (const bool room : {true, false}) {
        scripted::Reset();
        Rested();
        pc->Stat[STAT_CHARM] = room ? 20 : 1;  // five lancemate points, or none
        RobotParts();
        // One choice for each part, then -1 to end the selection and start building.
        for (int i = 1; i <= 4; ++i) scripted::PushMenuItem("Part" + BStr(i));
        scripted::PushMenuValue(-1);
        // Both rounds start from the same seed, so the generator gives them the same sequence.
        SeedRandom(7);
        BuildRobot(gb, pc);
        GearPtr robot = nullptr;
        // The robot is recognised by its job, since neither its name nor its place on the board is
        // known beforehand.
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next)
            if (g != pc && SAttValue(g->SA, "JOB") == "ROBOT") robot = g;
        ASSERT_NE(robot, nullptr) << room;
        EXPECT_EQ(Carried(), 0) << "the parts went into it";
        EXPECT_TRUE(OnTheMap(robot));
        // Relationship and character type are set in both rounds, so a dismissed robot keeps them
        // and differs only in its team.
        EXPECT_EQ(NAttValue(robot->NA, NAG_RELATIONSHIP, 0), 1);
        EXPECT_EQ(NAttValue(robot->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE), NAV_CTLANCEMATE);
        if (room) EXPECT_EQ(Loc(robot, NAS_TEAM), NAV_LANCEMATETEAM);
        else EXPECT_NE(Loc(robot, NAS_TEAM), NAV_LANCEMATETEAM) << "dismissed";
        EXPECT_NE(Loc(robot, NAS_TEAM), NAV_DEFPLAYERTEAM);
        // Whether the robot becomes sentient is left to the dice. A character ID gives it away,
        // and the message must match.
        const bool sentient = NAttValue(robot->NA, NAG_PERSONAL, NAS_CID) != 0;
        EXPECT_EQ(Said(ReplaceHash(MsgString(sentient ? "BUILD_ROBOT_SENTIENT" : "BUILD_ROBOT_SUCCESS"), GearName(robot))), 1);
        int skills = 0;
        for (int16_t i = 1; i <= NUM_ROBOT_SKILL; ++i) skills += NAttValue(robot->NA, NAG_SKILL, ROBOT_SKILL[i]) > 0;
        int told = 0;
        // Each skill the robot has must be announced by exactly one line that starts with its
        // name.
        for (const std::string& l : scripted::MessageLog()) told += l.rfind("> " + GearName(robot) + " knows ", 0) == 0;
        EXPECT_EQ(told, skills);
        // Without this the second round could find the first robot and count it as its own.
        Remove(robot);
    }
}

TEST_F(AppliedSkills, AnAnimalTrainerGivesFiftyTimesKnowledge) {
    SetNAtt(pc->NA, NAG_SKILL, 40, 30);
    pc->Stat[STAT_CHARM] = 20;  // room for both
    pc->Stat[STAT_KNOWLEDGE] = 12;
    for (const bool trainer : {false, true}) {
        SetNAtt(pc->NA, NAG_TALENT, NAS_ANIMALTRAINER, trainer ? 1 : 0);
        GearPtr cat = Animal(1);
        // Taming tires the player, so both tries start equally fresh.
        Rested();
        DominateAnimal(gb, pc);
        ASSERT_EQ(Loc(cat, NAS_TEAM), NAV_LANCEMATETEAM) << trainer;
        // The gift uses the current Knowledge from CStat rather than the raw stat; at a current
        // value of 12 it is 600 points.
        EXPECT_EQ(NAttValue(cat->NA, NAG_EXPERIENCE, NAS_TOTALXP), trainer ? 50 * CStat(pc, STAT_KNOWLEDGE) : 0);
        Remove(cat);
    }
}

TEST_F(AppliedSkills, AFailureBelowAThirdOfTheTargetEnragesTheAnimal) {
    SetNAtt(pc->NA, NAG_SKILL, 40, 5);
    int risen = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SeedRandom(seed);
        // Finds out what this seed will roll, so that targets can be placed just above it. This
        // relies on taming making the same roll first after seeding.
        const int16_t r = RollStep(SkillValue(pc, 40));
        // TN / 3 (truncated) is the roll itself, or one above it.
        for (const bool below : {false, true}) {
            scripted::Reset();
            Rested();
            // With a roll of 4 the targets are 13 and 15. Both are missed, but 13 / 3 is 4, which
            // the roll reaches, while 15 / 3 is 5, which it does not, so only the second enrages.
            GearPtr cat = Animal(static_cast<int16_t>(3 * r + (below ? 3 : 1)));
            for (int16_t sk = 6; sk <= 10; ++sk) SetNAtt(cat->NA, NAG_SKILL, sk, 1);
            // Seeded again after the animal is made, since the preview roll and any made on the
            // way have moved the generator on.
            SeedRandom(seed);
            DominateAnimal(gb, pc);
            EXPECT_EQ(Said(ReplaceHash(MsgString("DOMINATE_Enraged"), "Marsh Cat")), below ? 1 : 0) << seed;
            EXPECT_EQ(Said(ReplaceHash(MsgString("DOMINATE_Fail"), "Marsh Cat")), below ? 0 : 1) << seed;
            for (int16_t sk = 6; sk <= 10; ++sk) {
                const int32_t v = NAttValue(cat->NA, NAG_SKILL, sk);
                EXPECT_GE(v, 1);
                // An enraged animal's skills may rise from 1 to at most 5; a plain failure must
                // leave them at 1.
                EXPECT_LE(v, below ? 5 : 1) << sk;
                risen += v - 1;
            }
            EXPECT_EQ(Loc(cat, NAS_TEAM), 2);
            Remove(cat);
        }
    }
    // A single rise may be zero, so only the sum over the eight enraged animals has to be
    // positive.
    EXPECT_GT(risen, 0) << "the enraged animals grew fiercer";
}

}  // namespace
