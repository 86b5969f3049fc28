// Conditions: how a test word lets the script go on, skips its "ELSE", or
// branches to the label's text, over a table of the test words.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "script/arenascript.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// Each test runs a short script on one plot gear and looks at what was printed. SetUp gives that
// gear the strings the scripts name: message 1 stands after the test word, and label L prints
// message 2, so "after", "else" and an empty result tell the three outcomes apart. RunAndSee reads
// the harness's message log from the point where the script began. Menu answers must be queued
// before the script that asks for them.
class Conditions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        plot = h.Find("Lost Cargo");
        ASSERT_NE(plot, nullptr);
        // msg1 marks the words after the test, L the alternative.
        SetSAtt(plot->SA, "msg1 <after>");
        SetSAtt(plot->SA, "msg2 <else>");
        SetSAtt(plot->SA, "L <PRINT 2>");
        SetSAtt(plot->SA, "msg4 <Open the crate?>");
        SetSAtt(plot->SA, "msg5 <Yes>");
        SetSAtt(plot->SA, "msg6 <No>");
        // ASK12 objects by blocking. OK12 does not block but leaves a mark on the plot, which
        // shows later that it was run.
        SetSAtt(plot->SA, "ASK12 <BLOCK>");
        SetSAtt(plot->SA, "OK12 <GRABSOURCE GSETNATT 0 9 1>");
        SetSAtt(plot->SA, "Town <town scale0>");
        SetSAtt(plot->SA, "Mine <mine>");
    }
    // What the script printed: "after", "else" or "" (nothing).
    std::string RunAndSee(const std::string& script) {
        // The log keeps growing over a test, so its old length marks where this script's messages
        // begin. Each line has two leading characters that are cut off before comparing.
        const size_t before = h.MessageLog().size();
        h.Run(script, plot);
        std::string seen;
        for (size_t i = before; i < h.MessageLog().size(); ++i) seen += h.MessageLog()[i].substr(2);
        return seen;
    }
    SceneHarness h;
    GearPtr plot = nullptr;
};

TEST_F(Conditions, EachTestGoesOnSkipsItsElseOrBranches) {
    // The pattern under the plot's Town string asks for the word town, which this type supplies;
    // the one under Mine asks for a word it lacks.
    SetSAtt(h.Board()->Scene->SA, "TYPE <Town Harbor>");
    struct Case {
        const char* Script;
        const char* Seen;
    };
    // A passed test steps over "ELSE L" when it is there. A failed one jumps to L, or ends the
    // script when no ELSE follows, so PRINT 1 is not reached. ASK 11 passes because no script of
    // that name exists to object.
    const Case cases[] = {
        {"IF= 1 1 ELSE L PRINT 1", "after"},
        {"IF= 1 1 PRINT 1", "after"},  // the word after the test is put back
        {"IF= 1 2 ELSE L PRINT 1", "else"},
        {"IF= 1 2 PRINT 1", ""},
        {"IF= 1 2 else NoSuchLabel PRINT 1", ""},  // a missing label ends the script
        {"IF# 1 2 PRINT 1", "after"},
        {"IF# 2 2 ELSE L", "else"},
        {"IFG 5 3 PRINT 1", "after"},
        {"IFG 3 5 PRINT 1", ""},
        {"IFG 5 5 PRINT 1", ""},
        {"IFG -1 -2 PRINT 1", "after"},  // a signed comparison
        {"IFNOOBJECTIONS ASK 12 PRINT 1", ""},
        {"IFNOOBJECTIONS ASK 11 PRINT 1", "after"},
        {"IFNOOBJECTIONS OK 12 PRINT 1", "after"},
        {"IFKEYITEM 0 PRINT 1", ""},
        {"IFKEYITEM 55 PRINT 1", ""},  // the letter lies in the adventure, not with the player
        {"IFSTORYLESS PRINT 1", "after"},
        {"IFFACTION 3 PRINT 1", "after"},
        {"IFFACTION 4 PRINT 1", ""},
        {"IFSCENE Town PRINT 1", "after"},
        {"IFSCENE Mine PRINT 1", ""},
        {"GRABNPC 7 IFGEXISTS PRINT 1", "after"},
        {"GRABNPC 999 IFGEXISTS ELSE L", "else"},
        {"GRABNPC 999 IFGOK ELSE L", "else"},
        {"GRABNPC 7 IFGARCHENEMY ELSE L", "else"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunAndSee(c.Script), c.Seen) << c.Script;
    EXPECT_EQ(NAttValue(plot->NA, 0, 9), 1) << "the objection script that did not block still ran";
    // The missing label in the table ends its script quietly, without an error in the log.
    EXPECT_EQ(h.CountMessages("ERROR:"), 0);
}

TEST_F(Conditions, KeyItemsAreFoundOnThePlayersGearsAtAnyDepth) {
    GearPtr letter = h.Find("Sealed Letter");
    GearPtr rell = h.Find("Pilot Rell");
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(rell, nullptr);
    // A gear hangs in one list at a time, so the letter is taken out of its parent's list before
    // it goes to the pilot.
    DelinkGear(letter->Parent->InvCom, letter);
    InsertInvCom(rell, letter);
    EXPECT_EQ(RunAndSee("IFKEYITEM 55 PRINT 1"), "after");
    EXPECT_EQ(RunAndSee("IFKEYITEM 31 PRINT 1"), "") << "the crate stands on the board with no team 1";
}

TEST_F(Conditions, StorylessFailsForAGearHoldingAStory) {
    GearPtr story = NewGear(nullptr);
    story->G = GG_STORY;
    // The plot now holds the story and frees it with the scene, so the test does not dispose of
    // it.
    InsertInvCom(plot, story);
    EXPECT_EQ(RunAndSee("IFSTORYLESS PRINT 1"), "");
}

TEST_F(Conditions, YesNoAsksThePlayer) {
    // The numbers 4, 5 and 6 are the prompt, the yes text and the no text. A menu value of 1 goes
    // on and -1 takes the ELSE branch.
    scripted::PushMenuValue(1);
    EXPECT_EQ(RunAndSee("IFYESNO 4 5 6 PRINT 1"), "after");
    scripted::PushMenuValue(-1);
    EXPECT_EQ(RunAndSee("IFYESNO 4 5 6 ELSE L PRINT 1"), "else");
    ASSERT_EQ(scripted::MenusOffered().size(), 2u);
    const auto& menu = scripted::MenusOffered().back();
    ASSERT_EQ(menu.Items.size(), 2u);
    EXPECT_EQ(menu.Items[0].Msg, "Yes");
    EXPECT_EQ(menu.Items[1].Msg, "No");
    EXPECT_EQ(menu.Items[1].Value, -1);
    EXPECT_EQ(menu.Mode, RPMNOCANCEL) << "a prompt with a yes text must be answered";
}

}  // namespace
