// Scripts that would never end on their own: each is stopped by its bound
// with one script error, the rest of it is dropped, and the next script runs
// normally.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

using hvtest::SceneHarness;

// The tests run scripts that loop through a label or a macro, and value expressions whose macro
// names itself, against one built scene. Each round runs a runaway first and a plain script after
// it, so the nesting counters and the grabbed gear must be back in their resting state in between.
// Those counters, like the trace switch, are globals shared by all tests.
class Runaway : public ::testing::Test {
protected:
    void SetUp() override {
        // Ten thousand words of traces would only slow the run down.
        DEBUG_TRACEMACRO = false;
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        scene = h.Board()->Scene;
        // SELFLOOP expands to itself and so never yields a command. DEEPER puts a minus before
        // itself, so its recursion passes through the negation branch as well as the macro branch.
        h.SetScriptMacros("header\nSELFLOOP <SELFLOOP>\n");
        h.SetValueMacros("header\nREC <REC>\nDEEPER <- DEEPER>\n");
    }
    void TearDown() override { DEBUG_TRACEMACRO = true; }
    SceneHarness h;
    GearPtr scene = nullptr;
};

TEST_F(Runaway, EachCaseEndsInBoundWithOneError) {
    struct Case {
        const char* Name;
        const char* Script;
        const char* Error;
    };
    // The EXIT 3 at the end of each script is a marker: a return code of 3 would mean that reading
    // went on after the error.
    const Case cases[] = {
        {"GOTO to its own label", "GOTO Loop EXIT 3", "ERROR: Script stopped after 10000 words. "},
        {"self-recursive macro", "SELFLOOP EXIT 3", "ERROR: Script stopped after 1000 macro expansions. "},
        {"recursive value macro", "EXIT REC EXIT 3", "ERROR: ScriptValue() Stack Overflow for Grabbed_Gear"},
        {"recursive value macro under a negation", "EXIT DEEPER EXIT 3",
         "ERROR: ScriptValue() Stack Overflow for Grabbed_Gear"},
    };
    GearPtr target = h.Find("Pilot Rell");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        scripted::Reset();
        // The board is shared by the cases, and the round before ended with EXIT 4, so its quit
        // flag and return code are cleared.
        h.Board()->QuitTheGame = false;
        h.Board()->ReturnCode = 0;
        SetGrabbedGear(target);
        h.Run(c.Script, scene);
        EXPECT_EQ(h.CountMessages("ERROR:"), 1) << ::testing::PrintToString(h.MessageLog());
        EXPECT_EQ(h.CountMessages(c.Error), 1);
        EXPECT_NE(h.ReturnCode(), 3) << "the rest of the script was dropped";
        EXPECT_EQ(NestLevel_Of_InvokeEvent, 0);
        EXPECT_EQ(Old_Grabbed_Gear_StackLevel, 0);
        EXPECT_EQ(Grabbed_Gear, target) << "every level restored the grabbed gear";

        h.Board()->QuitTheGame = false;
        h.Run("EXIT 4", scene);
        EXPECT_EQ(h.ReturnCode(), 4) << "the next script starts afresh";
    }
}

TEST_F(Runaway, NestingStopsAtItsDepth) {
    // Starting at the limit makes one plain call count as the call too many, without a real chain
    // of 64 scripts.
    NestLevel_Of_InvokeEvent = MAX_INVOKEEVENT_DEPTH;
    h.Run("EXIT 3", scene);
    // The counter was raised by hand and must be lowered by hand, or the second EXIT 3 would be
    // refused too.
    NestLevel_Of_InvokeEvent = 0;
    EXPECT_FALSE(h.Quit()) << "a script nested too deep does not run";
    EXPECT_EQ(h.CountMessages("ERROR: InvokeEvent nested more than 64 deep. "), 1);
    EXPECT_EQ(h.CountMessages("ERROR:"), 1);
    h.Run("EXIT 3", scene);
    EXPECT_EQ(h.ReturnCode(), 3);
}

TEST_F(Runaway, AValueExpressionAloneIsBoundedToo) {
    // ScriptValue() takes its words off the string it is given, so the text has to be a variable.
    std::string text = "REC 5";
    EXPECT_EQ(ScriptValue(text, h.Board(), scene), 0);
    EXPECT_EQ(h.CountMessages("ERROR: ScriptValue() Stack Overflow for Grabbed_Gear"), 1);
    text = "7";
    EXPECT_EQ(ScriptValue(text, h.Board(), scene), 7) << "the next expression starts afresh";
}

}  // namespace
