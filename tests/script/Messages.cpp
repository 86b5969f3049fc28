// Script messages: the choice among conditional variants, the metaterrain
// defaults, the escape words and how words are joined, pronouns, faction
// ranks and condition scripts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// The standard messages the escapes read stand in for the shipped file.
class Messages : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp at once, and gtest then skips the test body, so the tests
    // use the board and the warden without checking them again. The order matters: the board and
    // the lookup by name both need the loaded adventure.
    void SetUp() override {
        // The digit after each key selects the entry. A gear of gender 1 reads SPR_1, OPR_1 and
        // PPR_1, giving "she", "her" and "hers". No OPR_0 or PPR_0 is supplied, and only ranks 0
        // and 8 have a standard title.
        h.UseStandardMessages("header\nSPR_0 <he>\nSPR_1 <she>\nOPR_1 <her>\nPPR_1 <hers>\nFacRank_0 <Nobody>\n"
                              "FacRank_8 <Top Rank>\n");
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        warden = h.Find("Dock Warden");
        ASSERT_NE(warden, nullptr);
    }
    // Binds the board and the warden as source. Tests that need another source, no source or no
    // board call FormatMessageString directly.
    std::string Format(const std::string& text) { return FormatMessageString(text, h.Board(), warden); }
    SceneHarness h;
    GearPtr warden = nullptr;
};

TEST_F(Messages, AVariantIsChosenAmongTheAcceptedOnes) {
    SetSAtt(warden->SA, "msg3 <Base text>");
    SetSAtt(warden->SA, "msg3_1 <First variant>");
    SetSAtt(warden->SA, "MSG3_2 <Refused variant>");
    SetSAtt(warden->SA, "Cmsg3_2 <PRINT 9>");  // runs, but never accepts
    std::set<std::string> seen;
    // The set folds repeated draws together, so forty draws must yield exactly the two accepted
    // texts. If both were equally likely, one of them would be missed about twice in 2^40 runs. A
    // refused variant or an empty result would add a third member and fail the comparison.
    for (int i = 0; i < 40; ++i) seen.insert(GetTheMessage("msg", 3, h.Board(), warden));
    EXPECT_EQ(seen, (std::set<std::string>{"Base text", "First variant"}));
}

TEST_F(Messages, AFailingMessageConditionSuppressesEveryVariant) {
    SetSAtt(warden->SA, "msg4 <Base text>");
    SetSAtt(warden->SA, "msg4_1 <First variant>");
    // The condition without a variant suffix governs the base text and msg4_1 alike. 1 is not
    // equal to 2, so ACCEPT is not reached and the result is empty, not a fallback to another
    // variant.
    SetSAtt(warden->SA, "Cmsg4 <IF= 1 2 ACCEPT>");
    EXPECT_EQ(GetTheMessage("msg", 4, h.Board(), warden), "");
    SetSAtt(warden->SA, "Cmsg4 <IF= 2 2 ACCEPT>");
    // Either text may be drawn once the condition accepts, so only a non-empty result can be
    // expected.
    EXPECT_NE(GetTheMessage("msg", 4, h.Board(), warden), "");
    EXPECT_EQ(GetTheMessage("msg", 99, h.Board(), warden), "") << "a missing message is empty";
    EXPECT_EQ(GetTheMessage("msg", 4, h.Board(), nullptr), "") << "no source, no message";
}

TEST_F(Messages, MetaterrainReadsTheBaseTextButNoVariantsFromItsDefaults) {
    // The script table is global, so the old entry is kept and put back at the end; otherwise
    // later tests would read this test's defaults. EXPECT does not leave the function, so the
    // clean-up is reached even after a mismatch.
    SAttPtr saved = META_TERRAIN_SCRIPTS[2];
    META_TERRAIN_SCRIPTS[2] = ReadStringList("header\nmsg5 <Default text>\nmsg5_1 <Default variant>\n");
    GearPtr meta = NewGear(nullptr);
    meta->G = GG_METATERRAIN;
    // The gear's S picks the slot of the table, so it must be the 2 filled above. The gear has no
    // msg5 of its own yet, which forces the lookup into the defaults.
    meta->S = 2;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GetTheMessage("msg", 5, h.Board(), meta), "Default text");
    SetSAtt(meta->SA, "msg5 <Own text>");
    EXPECT_EQ(GetTheMessage("msg", 5, h.Board(), meta), "Own text") << "its own attribute comes first";
    DisposeGear(meta);
    DisposeSAtt(META_TERRAIN_SCRIPTS[2]);
    META_TERRAIN_SCRIPTS[2] = saved;
}

TEST_F(Messages, EscapesAreFilledInAndPunctuationJoinsTheWordBefore) {
    // The warden is character 7 in the cases below, so this gender decides the pronouns asked for
    // with 7. Character 999 does not exist, and its pronouns fall back to "it" and "its".
    SetNAtt(warden->NA, NAG_CHARDESCRIPTION, NAS_GENDER, 1);
    // Gives faction 3 a title of its own for rank 3 only. In the FACRANK case, 12 is lowered to 8
    // and -2 raised to 0; both then fall back to the standard titles "Top Rank" and "Nobody",
    // while rank 3 finds "Captain".
    SetSAtt(h.Find("Harbor Guard")->SA, "FacRank_3 <Captain>");
    struct Case {
        const char* Text;
        const char* Result;
    };
    const Case cases[] = {
        {"word \\PC .", "word Pilot Rell."},
        {"$ \\VAL 500", "$500"},
        {"@ \\val 3 ,x", "@3,x"},
        {"  lead", " lead"},
        {"\\SPR 7 waits for \\opr 7 ; \\PPR 7 !", "she waits for her; hers!"},
        {"\\SPR 999 \\PPR 999", "it its"},
        {"\\FACRANK 3 12 and \\FACRANK 3 -2 ; \\FACRANK 3 3", "Top Rank and Nobody; Captain"},
        {"\\FACRANK 77 3", ""},  // no such faction: the standard title, absent here
        {"\\RANK", "Nobody"},  // no faction of the player: "FACRANK_0", the same key as "FacRank_0"
        {"\\SOURCE is \\PERSONA 7 \\PERSONA 999 .", "Dock Warden is Dock Warden."},
        {"\\MEK 9999 \\SCENE 2", "ERROR!!! Old Mine"},
        {"\\ELEMENT 1 \\NARRATIVE 1", "\\ELEMENT \\NARRATIVE"},  // the warden is in no plot or story
        {"\\PC, is not an escape", "\\PC, is not an escape"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.Text), c.Result) << c.Text;
    EXPECT_EQ(FormatMessageString("\\SOURCE \\ELEMENT 1", h.Board(), h.Find("Warden Talk")),
              "Warden Talk ***ERROR***")
        << "a persona of a plot names the plot's element";
    EXPECT_EQ(FormatMessageString("\\SOURCE", h.Board(), nullptr), "SOURCE-ERROR!!!");
    // Without a board the escapes still take their number off the text.
    for (const char* escape : {"\\MEK", "\\PILOT", "\\VAL"}) {
        // VAL needs no board and returns its number, while the other two have nothing to look up
        // and give the error word. In each case the 5 is consumed as the argument, so the text
        // goes on with "B".
        const std::string expected = std::string(escape) == "\\VAL" ? "A 5 B" : "A ERROR!!! B";
        EXPECT_EQ(FormatMessageString(std::string("A ") + escape + " 5 B", nullptr, nullptr), expected) << escape;
    }
}

TEST_F(Messages, ThePlayersRankIsReadFromThePlayersFaction) {
    // The faction id on the adventure itself is the player's faction. PCRankName follows it to the
    // faction gear, whose FACLEVEL holds the rank and whose FacRank entries give the title.
    SetNAtt(h.World()->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    GearPtr guard = h.Find("Harbor Guard");
    SetNAtt(guard->NA, NAG_EXPERIENCE, NAS_FACLEVEL, 2);
    SetSAtt(guard->SA, "FacRank_2 <Sergeant>");
    EXPECT_EQ(PCRankName(h.Board(), warden), "Sergeant");
    // 20 is cut to 8. The guard has no FacRank_8, so the title comes from the standard messages
    // instead of the faction.
    SetNAtt(guard->NA, NAG_EXPERIENCE, NAS_FACLEVEL, 20);
    EXPECT_EQ(PCRankName(h.Board(), warden), "Top Rank") << "rank 8 at most, the standard title";
}

TEST_F(Messages, AConditionAcceptsOnlyThroughAccept) {
    // An empty condition counts as accepted, which lets messages without a condition be shown.
    // With any text present, running to the end is not enough, and a BLOCK after ACCEPT takes the
    // acceptance back.
    EXPECT_TRUE(ConditionAccepted("", h.Board(), warden));
    EXPECT_TRUE(ConditionAccepted("ACCEPT", h.Board(), warden));
    EXPECT_FALSE(ConditionAccepted("EXIT 0", h.Board(), warden)) << "a script that ran cleanly but did not accept";
    EXPECT_FALSE(ConditionAccepted("ACCEPT BLOCK", h.Board(), warden));
}

TEST_F(Messages, AConditionThatShowsItsOwnMessageStopsAtTheNestingBound) {
    SetSAtt(warden->SA, "msg6 <Round again>");
    // Showing message 6 runs this condition first, and the condition asks for message 6 again
    // before it reaches ACCEPT, so the calls nest until the bound stops them.
    SetSAtt(warden->SA, "Cmsg6 <PRINT 6 ACCEPT>");
    h.Run("PRINT 6", warden);
    EXPECT_EQ(h.CountMessages("ERROR: InvokeEvent nested more than 64 deep."), 1);
    // Every nested call must lower the counter again on its way out. If it stayed raised, later
    // scripts would hit the bound early.
    EXPECT_EQ(NestLevel_Of_InvokeEvent, 0);
    h.Run("PRINT 7", warden);
    EXPECT_EQ(h.CountMessages("ERROR:"), 1) << "the next script starts afresh";
}

}  // namespace
