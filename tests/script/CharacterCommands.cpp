// Character development commands: experience shared by the player's force,
// skill levels set and scaled, renown lost and bonds formed.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Runs the commands that develop characters from Mira's persona and compares experience, skills,
// renown and relationship before and after. The standard messages are replaced first, so that the
// announcements have known texts that can be counted. The characters stay on the board throughout
// a test, so values that a command adds to or tests against are written again before each case.
class CharacterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The # in each text is where the command puts the number or the name, so XPV 100 must
        // show You gain 100 experience points.
        h.UseStandardMessages(
            "header\nAS_XPV <You gain # experience points.>\nBONDING_LOVE <# loves you.>\n"
            "BONDING_ALLY <# stands by you.>\n");
        ASSERT_TRUE(h.Load("talk.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        pc = h.Find("Hero");
        mira = h.Find("Mira");
        tobin = h.Find("Tobin");
        grey = h.Find("Grey");
        persona = h.Find("Mira Talk");
        ASSERT_TRUE(pc && mira && tobin && grey && persona);
    }
    int32_t XP(GearPtr g) { return NAttValue(g->NA, NAG_EXPERIENCE, NAS_TOTALXP); }
    // Builds a force of four: two characters join the player on team 1 and one is a lancemate, so
    // both kinds of membership count towards sharing. The leadership level is the part that
    // varies.
    void Force(int16_t leadership) {
        SetNAtt(mira->NA, NAG_LOCATION, NAS_TEAM, 1);
        SetNAtt(tobin->NA, NAG_LOCATION, NAS_TEAM, 1);
        SetNAtt(grey->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
        SetNAtt(pc->NA, NAG_SKILL, NAS_LEADERSHIP, leadership);
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr pc = nullptr, mira = nullptr, tobin = nullptr, grey = nullptr, persona = nullptr;
};

TEST_F(CharacterCommands, ExperienceIsSharedAmongTheForceUnlessALeaderKeepsIt) {
    h.Run("XPV 100", persona);
    EXPECT_EQ(XP(pc), 100) << "alone";
    EXPECT_EQ(XP(mira), 0);
    EXPECT_EQ(h.CountMessages("You gain 100 experience points."), 1);

    struct Case {
        int16_t Leadership;
        int32_t Points;
        int32_t Each;
    };
    // Leadership changes the split. A plain quarter of 100 would be 25, but level 1 gives 33 to
    // each, and level 7 gives everyone the full 100. With 2 points and no leadership a quarter
    // would round to 0, yet each still gets 1.
    for (const Case& c : {Case{1, 100, 33}, Case{7, 100, 100}, Case{0, 2, 1}}) {
        // Experience accumulates, so all four are set back to 0 before the next case.
        for (GearPtr g : {pc, mira, tobin, grey}) SetNAtt(g->NA, NAG_EXPERIENCE, NAS_TOTALXP, 0);
        Force(c.Leadership);
        h.Run("XPV " + std::to_string(c.Points), persona);
        for (GearPtr g : {pc, mira, tobin, grey}) EXPECT_EQ(XP(g), c.Each) << GearName(g) << " " << c.Leadership;
    }
    // The empty board has no force to reward, but the message must still appear.
    h.BuildEmptyBoard();
    h.Run("XPV 40", persona);
    EXPECT_EQ(h.CountMessages("You gain 40 experience points."), 1) << "announced without a board";
}

TEST_F(CharacterCommands, SkillLevelsAreSetFromTheLevelAndScaledByIt) {
    struct Case {
        const char* Script;
        int32_t Before;
        int32_t After;
    };
    // GSKILLLEVEL ignores the old value: level 0 turns 9 into 3, and 70 turns 2 into 13.
    // GABSOLUTELEVEL scales it: 65 keeps 9, and 165 doubles it to 18. Very low levels never wipe a
    // skill out, as -35 leaves 1 of 9 and -200 leaves 2 of 250.
    const Case cases[] = {
        {"GSKILLLEVEL 0", 9, 3},       {"GSKILLLEVEL -40", 9, 1},    {"GSKILLLEVEL 70", 2, 13},
        {"GABSOLUTELEVEL 65", 9, 9},   {"GABSOLUTELEVEL 165", 9, 18}, {"GABSOLUTELEVEL -35", 9, 1},
        {"GABSOLUTELEVEL -200", 250, 2},
    };
    for (const Case& c : cases) {
        // Two separate skills are set so that the command is seen to treat every skill held alike;
        // skill 20 is never set and must stay absent.
        SetNAtt(mira->NA, NAG_SKILL, 5, c.Before);
        SetNAtt(mira->NA, NAG_SKILL, 12, c.Before);
        h.Run(std::string("GRABNPC 7 ") + c.Script, persona);
        EXPECT_EQ(NAttValue(mira->NA, NAG_SKILL, 5), c.After) << c.Script;
        EXPECT_EQ(NAttValue(mira->NA, NAG_SKILL, 12), c.After) << c.Script;
        EXPECT_EQ(NAttValue(mira->NA, NAG_SKILL, 20), 0) << "no skill is added";
    }
}

TEST_F(CharacterCommands, GrabbedGearWordsActOnlyWithAGrabbedGear) {
    SetNAtt(mira->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
    // NPC 99 doesn't exist, so the words that follow run with nothing grabbed. Mira's place in the
    // lance is the evidence that they did nothing.
    h.Run("GRABNPC 99 GMORALEDMG 10 GQUITLANCE GMENTAL", persona);
    EXPECT_EQ(NAttValue(mira->NA, NAG_LOCATION, NAS_TEAM), NAV_LANCEMATETEAM) << "nothing is grabbed";
    h.Run("GRABNPC 7 GMORALEDMG 10 GQUITLANCE", persona);
    EXPECT_EQ(NAttValue(mira->NA, NAG_CONDITION, NAS_MORALEDAMAGE), 10);
    EXPECT_EQ(NAttValue(mira->NA, NAG_LOCATION, NAS_TEAM), 2) << "she left the lance for a team of the scene";
}

TEST_F(CharacterCommands, LosingRenownCostsAQuarterAboveTwentyThree) {
    struct Case {
        int32_t Renown;
        int32_t After;
    };
    // The loss is a quarter of the renown, rounded down, but at least 5. 40 loses 10. 23 would
    // lose 5 and does, and 0 still loses 5 and turns negative. From 24 upwards the quarter is the
    // larger amount.
    for (const Case& c : {Case{40, 30}, Case{23, 18}, Case{0, -5}}) {
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, c.Renown);
        h.Run("LOSERENOWN", persona);
        EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED), c.After) << c.Renown;
    }
}

TEST_F(CharacterCommands, BondingNeedsNoRelationshipAndAGoodReaction) {
    // Any existing relationship blocks bonding, hostile or close, even with a good reaction score.
    // The score is compared too, because an attempt that was refused must not cost anything.
    for (int32_t r : {NAV_ARCHENEMY, NAV_FAMILY}) {
        SetNAtt(mira->NA, NAG_RELATIONSHIP, 0, r);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, 100);
        const int32_t stored = NAttValue(pc->NA, NAG_REACTIONSCORE, 7);
        h.Run("BONDWITH 7", persona);
        EXPECT_EQ(NAttValue(mira->NA, NAG_RELATIONSHIP, 0), r);
        EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, 7), stored) << "nothing happens at all";
    }
    // Seeded: the same draws always give the same bond; over many tries at
    // the best reaction both bonds happen.
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, NAV_RT_ANYONE);
    // Every try ends in one of three results. The counts are compared with the messages below, so
    // a bond without its announcement, or an announcement without a bond, is caught.
    int love = 0, ally = 0, failed = 0;
    for (int i = 0; i < 60; ++i) {
        // Relationship and score are restored before each try: a bond already formed would block
        // all the tries after it.
        SetNAtt(mira->NA, NAG_RELATIONSHIP, 0, 0);
        SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, 300);
        h.Run("BONDWITH 7", persona);
        const int32_t r = NAttValue(mira->NA, NAG_RELATIONSHIP, 0);
        (r == NAV_LOVER ? love : r == NAV_ARCHALLY ? ally : failed) += 1;
    }
    EXPECT_GT(love, 0);
    EXPECT_GT(ally, 0);
    EXPECT_GT(failed, 0) << "even the best reaction fails now and then";
    EXPECT_EQ(h.CountMessages("Mira loves you."), love);
    EXPECT_EQ(h.CountMessages("Mira stands by you."), ally);
}

}  // namespace
