// Value expressions: the word tables, the prefixed forms, value macros, the
// rule quantities and the grabbed gear kept across an expression.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Value() hands an expression to ScriptValue() and keeps what was not read in rest, so a test can
// check both the result and how many words were used. The source is the dock warden unless a test
// names another gear. Dice and random picks are made predictable by a seed or by queued draws, and
// the grabbed gear, a global, must come out of each expression as it went in.
class ScriptValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        warden = h.Find("Dock Warden");
        pc = h.Find("Pilot Rell");
        ASSERT_NE(warden, nullptr);
        ASSERT_NE(pc, nullptr);
    }
    int32_t Value(const std::string& text, GearPtr source = nullptr) {
        rest = text;
        const int32_t v = ScriptValue(rest, h.Board(), source == nullptr ? warden : source);
        // The blank before the next word is removed, so the remainder can be compared without
        // caring which side of it the reader stopped.
        DeleteWhiteSpace(rest);
        return v;
    }
    SceneHarness h;
    GearPtr warden = nullptr;
    GearPtr pc = nullptr;
    std::string rest;
};

TEST_F(ScriptValues, WordsAndForms) {
    // This is one full day of 86400 seconds and one hour more. NEXTDAY therefore gives 2 * 86400 =
    // 172800.
    h.Board()->ComTime = 90000;
    // The question mark stands for the macro's argument: TWICE 21 becomes * 21 2, which is 42, and
    // $7 becomes * 7 10, which is 70.
    h.SetValueMacros("header\nTWICE <* ? 2>\n$ <* ? 10>\n");
    struct Case {
        const char* Text;
        int32_t Expected;
        const char* Rest;
    };
    // The third column matters as much as the result, since a form that reads a word too few or
    // too many would shift everything after it in a script. For example, - GNATT 0 5 9 uses two
    // numbers and leaves the 9. Results outside 32 bits are held at the nearest limit: 100000 *
    // -100000 gives INT32_MIN, whose negation has no 32-bit value and gives INT32_MAX.
    const Case cases[] = {
        {"GNATT 0 5", 11, ""},                // script variable 5 of the grabbed gear (the warden)
        {"- GNATT 0 5 9", -11, "9"},          // a lone "-" negates the expression after it
        {"-GNATT 0 5", -11, ""},
        {"GRABPC GNATT 0 5", 42, ""},         // the player's variable; the grab ends with the expression
        {"GSTAT 9", 0, ""},
        {"FXPNEEDED 4", 25, ""},
        {"MAPTILE 3 4", 1, ""},
        {"MAPTILE 0 4", 0, ""},
        {"COMTIME", 90000, ""},
        {"NEXTDAY", 172800, ""},              // the first second of the third day
        {"THREAT 41 1", 5175, ""},
        {"THREAT 42 1", 5400, ""},
        {"THREAT 500 1", 1734000, ""},        // the level is held to 300
        {"THREAT -5 2", 100, ""},
        {"THREAT 300 10000", INT32_MAX, ""},  // past 32 bits the result saturates
        {"REWARD 250 50", 100, ""},           // raised from 1
        {"REWARD 100000 50", 500, ""},
        {"WMTHREAT 3", 2, ""},
        {"WMTHREAT 9", 4, ""},
        {"* 6 7", 42, ""},
        {"* 100000 -100000", INT32_MIN, ""},
        {"SCENEID", 1, ""},
        {"GSCENE", 1, ""},                    // the grabbed warden stands in scene 1
        {"ESCENE 3 7", 0, "7"},               // the element number is read even without a plot
        {"TWICE 21", 42, ""},
        {"$7", 70, ""},                       // a one-character macro takes the rest of the word
        {"T1", 1, ""},
        {"T2", 1, ""},
        {"0", 0, ""},
        {"", 0, ""},
        {"SKROLL 45", 0, ""},
        {"-2147483647", -2147483647, ""},
        {"- * 100000 -100000", INT32_MAX, ""},  // negating the lowest value saturates
    };
    for (const Case& c : cases) {
        // GNATT, GSTAT and GSCENE read the grabbed gear, so each case starts from the warden
        // whatever ran before it.
        SetGrabbedGear(warden);
        EXPECT_EQ(Value(c.Text), c.Expected) << c.Text;
        EXPECT_EQ(rest, c.Rest) << c.Text;
        EXPECT_EQ(Grabbed_Gear, warden) << c.Text << ": the caller's grabbed gear is the same afterwards";
    }
    // Neither the empty text nor the skill number 45 counts as an unknown word; both give 0
    // without a warning.
    EXPECT_EQ(h.CountMessages("WARNING:"), 0);
    EXPECT_EQ(Old_Grabbed_Gear_StackLevel, 0);
}

TEST_F(ScriptValues, DiceStayInRange) {
    // Twenty thousand expressions of traces would only slow the run down.
    DEBUG_GRABBED_GEAR = false;
    // A fixed seed makes the rolls the same on each run, so the check that both 1 and 6 turn up
    // cannot fail by chance.
    SeedRandom(20261226);
    // Both start outside the range of the die, so the first roll replaces both.
    int low = 7;
    int high = 0;
    for (int i = 0; i < 10000; ++i) {
        const int32_t d = Value("D6");
        low = std::min(low, d);
        high = std::max(high, d);
        // The minus applies to the finished roll, which turns 1 to 6 into -6 to -1.
        const int32_t n = Value("-D6");
        ASSERT_TRUE(n >= -6 && n <= -1) << n;
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 6);
    // A die with no sides or a negative number of them gives 1, the lowest roll, instead of
    // failing.
    EXPECT_EQ(Value("D0"), 1);
    EXPECT_EQ(Value("D-3"), 1);
    // Draws count from 0 and the roll adds 1, so the queued 4 becomes a 5.
    QueueRandomDraws({4});
    EXPECT_EQ(Value("D FXPNEEDED 1"), 5) << "the sides come from the expression after the D";
    DEBUG_GRABBED_GEAR = true;
}

TEST_F(ScriptValues, RandomMastersOfATeam) {
    const int32_t wardenUID = NAttValue(warden->NA, NAG_EPISODEDATA, NAS_UID);
    ASSERT_NE(wardenUID, 0);
    // A queued 0 picks the first candidate. Each pick uses up its draw, so another is queued
    // before the next one.
    QueueRandomDraws({0});
    EXPECT_EQ(Value("?M2"), wardenUID);
    QueueRandomDraws({0});
    EXPECT_EQ(Value("?P2"), wardenUID) << "a character is its own pilot";
    EXPECT_EQ(Value("?M5"), 0) << "team 5 has nobody";
    EXPECT_EQ(Value("@" + std::to_string(wardenUID)), wardenUID);
    EXPECT_EQ(Value("@0"), 0);

    // RANGE reads two unit ids. The gears are 5 columns and 5 rows apart, and the diagonal counts
    // as 7, neither 5 nor 10.
    const std::string uids =
        std::to_string(wardenUID) + " " + std::to_string(NAttValue(pc->NA, NAG_EPISODEDATA, NAS_UID));
    EXPECT_EQ(Value("RANGE " + uids), 7) << "(10, 10) to (5, 5)";
    // Map columns start at 1, so an X of 0 means that the gear has no place on the map.
    SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 0);
    EXPECT_EQ(Value("RANGE " + uids), 0) << "a gear off the map";
    EXPECT_EQ(Value("RANGE 0 999"), 0);
}

TEST_F(ScriptValues, RewardWithBusinessSense) {
    SetNAtt(pc->NA, NAG_TALENT, NAS_BUSINESSSENSE, 1);
    // The same reward is 100 without the talent. The result 125 is a quarter more than that
    // minimum, so the bonus is added after the amount has been raised to 100.
    EXPECT_EQ(Value("REWARD 250 50"), 125);
}

TEST_F(ScriptValues, SkillRollsGiveExperienceOnlyForRealSkills) {
    const int32_t before = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 10);
    // The roll itself is random and is ignored; only the 5 points of experience are checked.
    Value("SKROLL 10");
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 10), before + 5);
    for (const char* text : {"SKROLL 45", "SKROLL 0", "SKROLL -3"}) {
        NAttPtr attributes = pc->NA;
        int count = 0;
        // Experience for a number without an attribute would add a record to the list, so an
        // unchanged length shows that none was given.
        for (NAttPtr a = attributes; a != nullptr; a = a->Next) ++count;
        EXPECT_EQ(Value(text), 0) << text;
        int after = 0;
        for (NAttPtr a = pc->NA; a != nullptr; a = a->Next) ++after;
        EXPECT_EQ(after, count) << text << " gives no experience";
    }
}

TEST_F(ScriptValues, WordsThatAreNoValuesWarn) {
    // Only the unknown word is used up and it counts as 0. The 4 after it stays for the next
    // reader.
    EXPECT_EQ(Value("BOGUS 4"), 0);
    EXPECT_EQ(rest, "4");
    EXPECT_EQ(h.CountMessages("WARNING: Script value BOGUS in Dock Warden"), 1);
    EXPECT_EQ(Value("0"), 0);
    EXPECT_EQ(h.CountMessages("WARNING:"), 1) << "\"0\" is a value";
}

TEST_F(ScriptValues, WithoutABoardTheBoardFormsAreNumbers) {
    // T1 needs a board to be read as a form. Without one it falls through to the plain numbers,
    // where it is no number either, so it gives 0 and a warning.
    std::string text = "T1";
    EXPECT_EQ(ScriptValue(text, nullptr, warden), 0);
    text = "GRABPC";
    EXPECT_EQ(ScriptValue(text, nullptr, warden), 0);
    EXPECT_EQ(h.CountMessages("WARNING: Script value "), 2);
    // COMTIME is a known word even without a board, and its value is then 0.
    text = "COMTIME";
    EXPECT_EQ(ScriptValue(text, nullptr, warden), 0);
    EXPECT_EQ(SceneName(nullptr, 1), "XXX");
    EXPECT_EQ(SceneName(h.Board(), 2), "Old Mine");
}

TEST_F(ScriptValues, FactionCounts) {
    // One character and one scene get the same faction, so a count that mixed up the two kinds
    // would give 2.
    SetNAtt(warden->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    SetNAtt(h.Find("Old Mine")->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    EXPECT_EQ(Value("FACMEM 3"), 1);
    EXPECT_EQ(Value("FACSCENE 3"), 1);
    std::string text = "FACMEM 3";
    // Members are counted in the scene of the board, so without a board there is an error message
    // and a count of 0.
    EXPECT_EQ(ScriptValue(text, nullptr, warden), 0);
    EXPECT_EQ(h.CountMessages("ERROR: GB^.Scene is not found at FACMEM. "), 1);
}

TEST_F(ScriptValues, ShippedValueMacrosRead) {
    // No macros are set in this test, so these words come from the macros the harness has loaded.
    // HOURS 2 is 2 * 3600 = 7200.
    EXPECT_EQ(Value("VAR 5"), 11) << "the source's own variable";
    EXPECT_EQ(Value("PCVAR 5"), 42);
    EXPECT_EQ(Value("HOURS 2"), 7200);
    EXPECT_EQ(h.CountMessages("WARNING:"), 0);
}

}  // namespace
