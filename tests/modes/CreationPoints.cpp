// The creator's statistic, job and skill steps: point costs and refunds,
// hot keys from the key map, leftovers, job bonuses and descriptions, and
// the random forms of easy mode over many seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "tests/modes/creatorfixture.h"
#include "ui/menus.h"

namespace {

// These tests call the creator's single steps directly on a character whose statistics start at
// one given value. They therefore set the global RCPC themselves where the sheet is to follow the
// character, and clear it again before the test ends. Expected menu rows come from the same
// functions that build the menus, which makes it important whether a row is computed before or
// after the step changes the character.
class CreationPoints : public hvtest::CreatorTest {
protected:
    static std::string M(const char* key) { return MsgString(key); }
    // The captions drawn, in order.
    static std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const scripted::ZoneText& z : scripted::ZoneTexts()) {
            if (z.Zone == UIZone::ZONE_CHARGENCAPTION) out.push_back(z.Text);
        }
        return out;
    }
    static std::string Caption(int points) { return MsgString("RANDCHAR_ASPCaption") + std::to_string(points); }
    // A key has no row of its own: it works on the row where the menu stands, so a test chooses
    // the row first or stays on the first one.
    static void PushKeys(uint8_t key, int n) {
        for (int i = 0; i < n; ++i) scripted::PushMenuKey(key);
    }
    // The row text of the last menu offered.
    static std::string LastRow(size_t row) { return scripted::MenusOffered().back().Items.at(row).Msg; }
};

// The cost depends on the points allocated, not on the statistic's value, which starts at 1 here:
// the first fourteen cost one each and the fifteenth two. With 16 points, 14 + 2 leaves 0; one
// step back returns 2, the next 1.
TEST_F(CreationPoints, StatisticPointsCostTwoFromFifteen) {
    struct Case {
        int16_t points;
        int extraRaises;  // after the first fourteen
        int lowers;
        int16_t allocated;
        int left;
    };
    const Case cases[] = {
        {15, 1, 0, 14, 1},  // one point left and 14 allocated: nothing
        {16, 1, 0, 15, 0},  // two points left: the fifteenth takes both
        {16, 1, 1, 14, 2},  // back from 15 to 14 returns both
        {16, 1, 2, 13, 3},  // and 14 to 13 one
    };
    for (const Case& c : cases) {
        scripted::Reset();
        GearPtr pc = Character(1);
        RCPC = pc;
        // Must be built before the step runs: the row shows the current statistic plus the
        // allocation, and the step raises the statistic itself.
        const std::string expectedRow = StatSelectorMsg(pc, 1, c.allocated);
        scripted::PushMenuItem(StatSelectorMsg(pc, 1, 0));  // choosing the row raises it
        // Choosing the row already made the first raise, so thirteen keys complete the fourteen.
        PushKeys('+', 13 + c.extraRaises);
        PushKeys('-', c.lowers);
        scripted::PushMenuValue(2);
        AllocateStatPoints(pc, c.points);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        EXPECT_EQ(LastRow(0), expectedRow);
        EXPECT_EQ(Captions().back(), Caption(c.left));
        // Points left over may fall on the same statistic, hence a lower bound; the exact value is
        // checked where nothing is left.
        EXPECT_GE(pc->Stat[1], 1 + c.allocated);
        // Leftovers are spread by the statistic roll, at most one a point.
        EXPECT_LE(StatSum(pc), NUM_CHAR_STATS + c.allocated + c.left);
        if (c.left == 0) {
            EXPECT_EQ(pc->Stat[1], 1 + c.allocated);
        }
        EXPECT_EQ(RCHintMessage, "");
        RCPC = nullptr;
    }
}

TEST_F(CreationPoints, HotKeysComeFromTheKeyMap) {
    // The original codes are kept, because the key map is global and the cases with rebind change
    // it.
    const uint8_t ne = KEYMAP[KMC_NORTHEAST].KCODE;
    const uint8_t sw = KEYMAP[KMC_SOUTHWEST].KCODE;
    struct Case {
        uint8_t key;
        bool raise;
        bool rebind;
    };
    // Two fixed keys and one mapped direction raise a row, and likewise two and one lower it. The
    // rebound 'u' and 'j' show that the direction keys are looked up in the map. Escape arrives as
    // a cancel and takes a point back too.
    const Case cases[] = {{'+', true, false}, {'6', true, false}, {ne, true, false}, {'u', true, true},
                          {'-', false, false}, {'4', false, false}, {sw, false, false}, {'j', false, true},
                          {KBD_ESC, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
        scripted::Reset();
        if (c.rebind) {
            KEYMAP[KMC_NORTHEAST].KCODE = 'u';
            KEYMAP[KMC_SOUTHWEST].KCODE = 'j';
        }
        GearPtr pc = Character(1);
        const std::string raised = StatSelectorMsg(pc, 2, 2);
        const std::string lowered = StatSelectorMsg(pc, 2, 0);
        // This choice allocates the first point, so a raising key brings the row to 2 and a
        // lowering one back to 0.
        scripted::PushMenuItem(StatSelectorMsg(pc, 2, 0));
        if (c.key == KBD_ESC) {
            scripted::PushMenuCancel();
        } else {
            scripted::PushMenuKey(c.key);
        }
        scripted::PushMenuValue(2);
        AllocateStatPoints(pc, 2);
        EXPECT_EQ(LastRow(1), c.raise ? raised : lowered);
        if (c.raise) {
            EXPECT_EQ(pc->Stat[2], 3);
        }
        // Holds for both directions: after a raise both points are in the row, after a lowering
        // both are left over and spread by the roll, at one point each.
        EXPECT_EQ(StatSum(pc), NUM_CHAR_STATS + 2);
        // Put back within the loop, so that the next case starts from the normal keys.
        KEYMAP[KMC_NORTHEAST].KCODE = ne;
        KEYMAP[KMC_SOUTHWEST].KCODE = sw;
    }
}

TEST_F(CreationPoints, TheSheetFollowsThePointsBeforeDone) {
    // The character on the sheet holds each allocation as it is made, and
    // taking points back lowers it again.
    GearPtr pc = Character(5);
    RCPC = pc;
    std::vector<int16_t> seen;
    const auto look = [&seen, pc] { seen.push_back(pc->Stat[1]); };
    PushKeys('+', 3);
    scripted::PushAction(look);
    scripted::PushMenuKey('-');
    scripted::PushAction(look);
    scripted::PushMenuValue(2);
    AllocateStatPoints(pc, 4);
    // 5 + 3 = 8 after the raises, then 7 after one step back, both read while the menu is still
    // open.
    EXPECT_EQ(seen, (std::vector<int16_t>{8, 7}));
    EXPECT_GE(pc->Stat[1], 7) << "the two points left may go anywhere";
    EXPECT_GE(StatSum(pc), NUM_CHAR_STATS * 5 + 2);
    EXPECT_LE(StatSum(pc), NUM_CHAR_STATS * 5 + 4);
    RCPC = nullptr;
}

TEST_F(CreationPoints, StatisticsBelowOneAndLeftoversAreSpent) {
    GearPtr pc = Character(0);
    scripted::PushMenuValue(2);
    // The menu is closed without a choice. The points first lift the eight statistics from 0 to 1,
    // and the other five are rolled.
    AllocateStatPoints(pc, 13);
    for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) EXPECT_GE(pc->Stat[i], 1);
    EXPECT_EQ(StatSum(pc), 13) << "eight to reach 1, five by the roll";
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
    // Eight statistics, each with the value 1, and the closing item with 2; the value alone does
    // not tell which row was chosen.
    ASSERT_EQ(menu.Items.size(), 9u);
    EXPECT_EQ(menu.Items[8].Value, 2);
    EXPECT_EQ(menu.Items[8].Msg, M("RANDCHAR_ASPDone"));
    EXPECT_EQ(menu.Items[3].Desc, M("STAT_4"));
    EXPECT_EQ(menu.Items[3].Value, 1);
    EXPECT_EQ(menu.Items[0].Msg.rfind(I18N_Name("StatName", "Reflexes"), 0), 0u);
    EXPECT_EQ(menu.Mode, RPMNOCLEANUP);
}

TEST_F(CreationPoints, RowsPadTheNameForTheirProgram) {
    GearPtr pc = Character(7);
    const std::string name = I18N_Name("StatName", "Body");
    // Graphical: the menu's column tab, which lines the values up.
    EXPECT_EQ(StatSelectorMsg(pc, 2, 3), name + MENU_COLUMN_TAB + "10");
    // Text programs: twelve cells.
    SetProgramKind(ProgramKind::Gdi);
    // A four-letter name gets eight spaces, so the values stand in one column.
    EXPECT_EQ(StatSelectorMsg(pc, 2, 3), name + std::string(12 - name.size(), ' ') + "10");
    // This name may fill its twelve cells completely, in which case the value follows without a
    // gap.
    EXPECT_EQ(SkillSelectorMsg(pc, 19, 2), I18N_Name("SkillMan", "Conversation") + "2");
    // Numbers past the last statistic or skill give an empty row.
    EXPECT_EQ(StatSelectorMsg(pc, 9, 0), "");
    EXPECT_EQ(SkillSelectorMsg(pc, 42, 0), "");
}

TEST_F(CreationPoints, SkillLevelsCostAndSellBack) {
    GearPtr pc = Character(10);
    RCPC = pc;
    scripted::PushMenuItem(SkillSelectorMsg(pc, 5, 0));  // the first level
    PushKeys('+', 5);                                    // four more, the sixth refused
    PushKeys('-', 6);                                    // five back, then nothing
    scripted::PushMenuValue(-2);
    AllocateSkillPoints(pc, 12);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    // Levels cost 1, 1, 2, 3, 4 (11 in all); selling back returns max(1, r - 1).
    const std::vector<int> left = {12, 11, 10, 8, 5, 1, 1, 5, 8, 10, 11, 12, 12};
    std::vector<std::string> expected;
    for (int p : left) expected.push_back(Caption(p));
    // The first caption comes before any key and one follows each of the twelve inputs, refused
    // ones included; that is why 1 and 12 appear twice in a row.
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(Skill(pc, 5), 0);
    EXPECT_EQ(XP(pc), 1200) << "unspent points become experience";

    // Five levels kept: the level is added, one point left over.
    scripted::Reset();
    GearPtr other = Character(10);
    RCPC = other;
    scripted::PushMenuItem(SkillSelectorMsg(other, 10, 0));
    // The choice buys level 1 and four keys the levels up to 5. The fifth key is refused, which
    // leaves 12 - 11 = 1 point, worth 100 experience.
    PushKeys('6', 5);
    scripted::PushMenuValue(-2);
    AllocateSkillPoints(other, 12);
    EXPECT_EQ(Skill(other, 10), 5);
    EXPECT_EQ(XP(other), 100);
    const scripted::MenuRecord& menu = scripted::MenusOffered().back();
    ASSERT_EQ(menu.Items.size(), 42u);
    // The levels are already part of the character here, so the row is built with an allocation of
    // 0, unlike the rows computed before a step.
    EXPECT_EQ(menu.Items[9].Msg, SkillSelectorMsg(other, 10, 0)) << "the row shows the level bought";
    EXPECT_EQ(menu.Items[9].Desc, SkillDesc(10));
    EXPECT_EQ(menu.Items[41].Value, -2);
    EXPECT_EQ(RC_NumPickedSkills, 1);
    RCPC = nullptr;
}

TEST_F(CreationPoints, JobBonusesFollowTheValidSkills) {
    struct Case {
        std::string line;
        int32_t cash;
        std::vector<std::pair<int16_t, int32_t>> skills;
        std::string job;
    };
    // The cash is 100000 less 20000 per valid skill, but not below 0: two skills give 60000, five
    // or nine give 0. Entries outside 1 to 41 and words are skipped. In "Odd Job" the valid ones
    // are 5, 5 and 41: the repeated skill gets two levels and counts twice, so 40000 remain. A
    // line without a name, without a bracket or with a stray > before it gives nothing.
    const Case cases[] = {
        {"Medic <16 20>", 60000, {{16, 1}, {20, 1}}, "Medic"},
        {"Trooper <6 8 10 26 28>", 0, {{6, 1}, {28, 1}}, "Trooper"},
        {"Drifter <0 42>", 100000, {}, "Drifter"},
        {"Odd Job <5 5 x -3 99 41>", 40000, {{5, 2}, {41, 1}}, "Odd Job"},
        {"Mecha Pilot <5 1 10 2 3 4 6 7 8>", 0, {{8, 1}}, "Mecha Pilot"},
        {"No bracket 5 6", 0, {}, ""},
        {" <5>", 0, {{5, 0}}, ""},
        {"Bad>Name <5>", 0, {{5, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GearPtr pc = Character(10);
        // Starting at 7 shows that the bonus is added to the cash and does not replace it.
        int32_t cash = 7;
        ApplyJobBonus(pc, cash, c.line);
        EXPECT_EQ(cash, 7 + c.cash);
        for (const auto& [s, level] : c.skills) EXPECT_EQ(Skill(pc, s), level) << s;
        EXPECT_EQ(SAttValue(pc->SA, "JOB"), c.job);
        const size_t lt = c.line.find('<');
        // The last three cases expect no job; for the one without a bracket, substr would throw on
        // the position find returns.
        if (!c.job.empty()) {
            EXPECT_EQ(JobCashBonus(RetrieveAString(c.line.substr(lt))), c.cash);
        }
    }
    int32_t cash = 0;
    // Without a character the cash is left alone too, although a Medic would bring 60000.
    ApplyJobBonus(nullptr, cash, "Medic <16 20>");
    EXPECT_EQ(cash, 0);
}

TEST_F(CreationPoints, JobMenuDescribesEachJob) {
    const std::string pilot = I18N_Name("Jobs", "Mecha Pilot");
    EXPECT_EQ(JobDescription("Mecha Pilot <5 1 10>"),
              pilot + ": " + I18N_Name("SkillMan", "Mecha Piloting") + "+1, " + I18N_Name("SkillMan", "Mecha Gunnery") +
                  "+1, " + I18N_Name("SkillMan", "Dodge") + "+1, +$40000");
    // A bonus of 0 is left out of the description altogether.
    EXPECT_EQ(JobDescription("Trooper <6 8 10 26 28>").find("+$"), std::string::npos);
    EXPECT_EQ(JobDescription("Drifter <0 42>"), I18N_Name("Jobs", "Drifter") + ": +$100000");
    EXPECT_EQ(JobDescription("nothing"), "");

    // The line without a bracket is dropped when the list is loaded, so the numbers in the menu
    // count valid jobs: Drifter is 3, though it stands on the fourth line.
    WriteJobs("Mecha Pilot <5 1 10>\nnot a job\nMedic <16 20>\nDrifter <0 42>\n");
    ASSERT_EQ(LoadJobList().size(), 3u);
    GearPtr pc = Character(10);
    int32_t cash = 0;
    scripted::PushMenuValue(3);
    SelectJob(pc, cash);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u);
    const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
    ASSERT_EQ(menu.Items.size(), 3u);
    EXPECT_EQ(menu.Items[0].Msg, pilot);
    EXPECT_EQ(menu.Items[0].Value, 1);
    EXPECT_EQ(menu.Items[0].Desc, JobDescription("Mecha Pilot <5 1 10>"));
    EXPECT_EQ(menu.Items[2].Value, 3);
    EXPECT_EQ(SAttValue(pc->SA, "JOB"), "Drifter");
    EXPECT_EQ(cash, 100000);
    EXPECT_EQ(RCPromptMessage, M("RANDCHAR_JobPrompt"));

    // Cancelling takes a random job.
    scripted::Reset();
    GearPtr other = Character(10);
    cash = 0;
    // The random choice is a zero-based place in the list, so 1 is the Medic, whose value in the
    // menu would be 2.
    QueueRandomDraws({1});
    scripted::PushMenuCancel();
    SelectJob(other, cash);
    EXPECT_EQ(SAttValue(other->SA, "JOB"), "Medic");
    EXPECT_EQ(cash, 60000);
    EXPECT_EQ(Skill(other, 20), 1);
}

TEST_F(CreationPoints, NoJobListSkipsTheJobStep) {
    for (const std::string& list : {std::string(), std::string("only rubbish\n\n")}) {
        WriteJobs(list);
        scripted::Reset();
        GearPtr pc = Character(10);
        const uint64_t draws = RandomDrawCount();
        int32_t cash = 5;
        SelectJob(pc, cash);
        RandomJob(pc, cash);
        EXPECT_TRUE(scripted::MenusOffered().empty());
        EXPECT_EQ(cash, 5);
        EXPECT_EQ(SAttValue(pc->SA, "JOB"), "");
        // Neither form may use up a random number when there is nothing to choose from, or the
        // rolls that follow would change.
        EXPECT_EQ(RandomDrawCount(), draws);
    }
}

TEST_F(CreationPoints, EasyStatisticsStartAtTen) {
    for (int seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        GearPtr pc = Character(3);
        EasyStatPoints(pc, RC_STAT_POINTS);
        // Whatever value the character came with, each statistic ends above ten.
        for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) EXPECT_GT(pc->Stat[i], 10);
        EXPECT_LE(StatSum(pc), RC_STAT_POINTS) << "points above 14 cost two";
        // Eight statistics at ten make the 80 of BASESTATPTS; at least fourteen more must come
        // from the remaining points.
        EXPECT_GE(StatSum(pc), BASESTATPTS + 14);
    }
}

TEST_F(CreationPoints, EasySkillsRaiseTheCombatSkills) {
    // CheckLevel lowers the wanted level until the points can pay for it. Level 5 costs 11 in
    // total, so 11 points allow it and 10 give level 4, which costs 7; with no points the result
    // is 0.
    EXPECT_EQ(CheckLevel(5, 0), 0);
    EXPECT_EQ(CheckLevel(5, 11), 5);
    EXPECT_EQ(CheckLevel(5, 10), 4);
    EXPECT_EQ(CheckLevel(3, 1), 1);
    for (int seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        GearPtr pc = Character(10);
        RandomSkillPoints(pc, RC_SKILL_POINTS);
        EXPECT_GE(Skill(pc, 5), 4);
        EXPECT_LE(Skill(pc, 5), 5);
        EXPECT_GE(Skill(pc, 10), 4);
        EXPECT_LE(Skill(pc, 10), 5);
        EXPECT_GE(Skill(pc, 19), 1);
        EXPECT_LE(Skill(pc, 19), 3);
        int mecha = 0;
        int personal = 0;
        int spent = 0;
        for (int16_t s = 1; s <= NUMSKILL; ++s) {
            // Skills 1 to 4 and 6 to 9 form two groups of four, and easy mode raises exactly three
            // in each.
            if (s <= 4 && Skill(pc, s) > 0) ++mecha;
            if (s >= 6 && s <= 9 && Skill(pc, s) > 0) ++personal;
            // ASSERT, because the level is used as an index into POINTSFORLEVEL on the next line.
            ASSERT_LE(Skill(pc, s), MAXSTARTINGSKILL);
            spent += POINTSFORLEVEL[Skill(pc, s)];
        }
        EXPECT_EQ(mecha, 3);
        EXPECT_EQ(personal, 3);
        // The table holds total costs, so one entry per skill gives what was spent; the experience
        // divided by 100 gives back the points left over.
        EXPECT_EQ(spent + XP(pc) / 100, RC_SKILL_POINTS) << "every point spent or kept as experience";
    }
}

TEST_F(CreationPoints, TablesHoldTheirValues) {
    EXPECT_EQ(BASESTATPTS, 80);
    EXPECT_EQ(MAXSTARTINGSKILL, 5);
    // Entry 0 is skipped. The values are totals, and their differences 1, 1, 2, 3, 4 are the
    // prices of the single levels.
    EXPECT_EQ(std::vector<int16_t>(POINTSFORLEVEL + 1, POINTSFORLEVEL + 6), (std::vector<int16_t>{1, 2, 4, 7, 11}));
    EXPECT_EQ(NUMBEGINNERSKILLS, 13);
    EXPECT_EQ(std::vector<int16_t>(BEGINNERSKILLS, BEGINNERSKILLS + NUMBEGINNERSKILLS),
              (std::vector<int16_t>{11, 12, 13, 14, 15, 18, 20, 21, 23, 25, 26, 30, 33}));
    EXPECT_EQ(MODE_EASY, 0);
    EXPECT_EQ(MODE_REGULAR, 1);
    // The amount a parent's job shares out: it divides evenly into two parts of 105 or three of
    // 70.
    EXPECT_EQ(PARENTAL_XP, 210);
}

}  // namespace
