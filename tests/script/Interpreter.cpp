// The interpreter loop: exits, jumps, trigger control, script macros, the
// table of command words and the report of words it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "script/arenascript.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Most scripts here run with the Dock Warden or the board's scene as source, the gear whose texts
// supply labels and whose name appears in error reports. The board of scene 1 receives the exit
// requests that the tests read back.
class Interpreter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        warden = h.Find("Dock Warden");
        ASSERT_NE(warden, nullptr);
    }
    SceneHarness h;
    GearPtr warden = nullptr;
};

TEST_F(Interpreter, ExitKeepsTheFirstCodeAndForceExitReplacesIt) {
    struct Case {
        const char* Script;
        bool Debug;
        int16_t Code;
        int SecondExitReports;
    };
    // In the first row "exit 3" is accepted in lower case and sets code 3, then EXIT 5 finds an
    // exit already pending and is refused. FORCEEXIT overwrites the pending code without a report,
    // and it works just as well when nothing is pending.
    const Case cases[] = {
        {"exit 3 EXIT 5", true, 3, 1},
        {"exit 3 EXIT 5", false, 3, 0},  // the second request is reported in debug builds only
        {"exit 3 FORCEEXIT 5", true, 5, 0},
        {"FORCEEXIT 5", true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        // The cases share one board. An exit left pending by the previous case would turn this
        // script's first EXIT into a second request.
        h.Board()->QuitTheGame = false;
        h.Board()->ReturnCode = 0;
        // Cleared so that the 1 expected below can only have been set by this case.
        SCRIPT_GATE_TO_SEEK = 0;
        SetDebugBuildForTests(c.Debug);
        // The message log grows across the cases, so each case is judged by the difference.
        const int before = h.CountMessages("ERROR: AS_SetExit was requested but already executed.");
        h.Run(c.Script, h.Board()->Scene);
        EXPECT_TRUE(h.Quit());
        EXPECT_EQ(h.ReturnCode(), c.Code);
        EXPECT_EQ(SCRIPT_GATE_TO_SEEK, 1) << "the gate back to the scene being left";
        EXPECT_EQ(h.CountMessages("ERROR: AS_SetExit was requested but already executed.") - before,
                  c.SecondExitReports);
    }
    EXPECT_EQ(h.CountMessages("ERROR: AS_SetExit was requested but already executed. Old:3, Now:5."), 1);
}

TEST_F(Interpreter, ExitCodesAreClampedAndNeedABoard) {
    // The value is clamped, not truncated: keeping the low 16 bits of 70000 would give 4464.
    h.Run("EXIT 70000", warden);
    EXPECT_EQ(h.ReturnCode(), 32767) << "the return code is a 16-bit field";
    std::string trigger;
    // InvokeEvent is called directly to pass a null board. The code 32767 left by the run above
    // serves as the marker that neither command changed anything.
    InvokeEvent("EXIT 3 FORCEEXIT 4", nullptr, warden, trigger);  // without a board nothing happens
    EXPECT_EQ(h.ReturnCode(), 32767);
}

TEST_F(Interpreter, GotoContinuesWithTheLabelAndDropsWhatFollowedIt) {
    GearPtr scene = h.Board()->Scene;
    // The scene's Jump text is "EXIT 7", and it replaces the rest of the running script. In a
    // debug build a surviving EXIT 9 would be reported as a second exit, so a log without errors
    // shows that it was dropped.
    h.Run("GOTO Jump EXIT 9", scene);
    EXPECT_EQ(h.ReturnCode(), 7) << "the label's text ran";
    EXPECT_EQ(h.CountMessages("ERROR:"), 0) << "EXIT 9 after the label never ran";
    EXPECT_EQ(Debug_Cmd_Org2, "EXIT 7");

    // The flag is still set by the jump above and must be cleared before a missing exit can be
    // seen.
    h.Board()->QuitTheGame = false;
    h.Run("GOTO NoSuchLabel EXIT 9", scene);
    EXPECT_FALSE(h.Quit()) << "a missing label ends the script";
    h.Run("GOTO", scene);
    EXPECT_FALSE(h.Quit());

    // Labels are looked up among the source's own texts, so GOTO cannot resolve any label without
    // one.
    h.Run("GOTO Jump EXIT 9", nullptr);
    EXPECT_FALSE(h.Quit()) << "without a source the script ends";
    EXPECT_EQ(h.CountMessages("ERROR: Source is not found at Goto. "), 1);
}

TEST_F(Interpreter, MacroParametersAreTakenAndRepeated) {
    struct Case {
        const char* Expansion;
        const char* Text;
        const char* Result;
    };
    // The text goes in as what follows the macro's name and comes out as the expansion plus
    // whatever was not used. In the first row the two "?" take 1 and 2, "!" repeats the 2, and the
    // unused 5 stays behind. A parameter may be a whole expression: nested functions are followed,
    // so THREAT SKROLL 4 50 counts as one and leaves 9. With no text left the parameter is empty
    // and only blanks remain.
    const Case cases[] = {
        {"GADDNATT ? ? !", "1 2 5", "GADDNATT 1 2 2 5"},  // "!" repeats the second parameter, 5 is left
        {"PRINT ? !", "GNATT 0 5 7", "PRINT GNATT 0 5 GNATT 0 5 7"},  // a value function takes its two along
        {"PRINT ? !", "-GNATT 0 5 7", "PRINT -GNATT 0 5 -GNATT 0 5 7"},
        {"PRINT ? !", "- GNATT 0 5 7", "PRINT - GNATT 0 5 - GNATT 0 5 7"},
        {"PRINT ? !", "D6 4 8", "PRINT D6 D6 4 8"},          // a die word takes none
        {"PRINT ? !", "GRABPC GNATT 0 5", "PRINT GRABPC GRABPC GNATT 0 5"},  // a grab word alone
        {"PRINT ? !", "THREAT SKROLL 4 50 9", "PRINT THREAT SKROLL 4 50 THREAT SKROLL 4 50 9"},
        {"PRINT !", "8", "PRINT  8"},                        // "!" before any "?" is empty
        {"EXIT ?", "", "EXIT  "},
    };
    for (const Case& c : cases) {
        std::string text = c.Text;
        EXPECT_FALSE(InitiateMacro(text, c.Expansion));
        EXPECT_EQ(text, c.Result) << c.Expansion << " with " << c.Text;
    }
    // TWICE has one "?", so it takes one parameter, and that is the whole of GNATT 0 5. The "?" of
    // EXIT therefore consumes TWICE GNATT 0 5 and leaves 3.
    h.SetValueMacros("header\nTWICE <* ? 2>\n");
    std::string text = "TWICE GNATT 0 5 3";
    InitiateMacro(text, "EXIT ? !");
    EXPECT_EQ(text, "EXIT TWICE GNATT 0 5 TWICE GNATT 0 5 3") << "a value macro counts one parameter per \"?\"";
}

TEST_F(Interpreter, ScriptMacrosExpandInPlaceOfTheirName) {
    std::string expansion;
    // The name is found although the case may differ, which the runs of "addtwice" and "LEAVE"
    // below rely on as well.
    ASSERT_TRUE(FindMacro(Script_Macros, "setvar", expansion)) << "the shipped list is loaded at start";
    EXPECT_EQ(expansion, "GRABSOURCE GSETNATT 0 ? ?");
    h.SetScriptMacros("header\nAddTwice <GADDNATT ? ? !>\nLeave <EXIT ?>\n");
    h.Run("addtwice 1 2 5", warden);
    EXPECT_EQ(Debug_Cmd_Org3, "GADDNATT 1 2 2 5");
    // This expands to EXIT 4, and the return code shows that the expansion was executed and not
    // just recorded.
    h.Run("LEAVE 4", warden);
    EXPECT_EQ(h.ReturnCode(), 4);
}

TEST_F(Interpreter, UnknownWordsAreReportedOneByOne) {
    // An unknown word takes no parameters, since nothing says how many it has. The 5 is then read
    // as the next command and reported in turn, with an empty context because nothing follows it.
    h.Run("FROBNICATE 5", warden);
    const std::vector<std::string> expected = {
        "> ERROR: Unknown ASL command. In \"Dock Warden\", ASL:\"FROBNICATE\", ",
        "> CONTEXT: \" 5\" ",
        "> in <FROBNICATE 5>",
        "> .",
        "> ERROR: Unknown ASL command. In \"Dock Warden\", ASL:\"5\", ",
        "> CONTEXT: ",
        "> in <FROBNICATE 5>",
        "> .",
    };
    EXPECT_EQ(h.MessageLog(), expected);
}

TEST_F(Interpreter, EmptyScriptsReportNothing) {
    h.Run("", warden);
    h.Run("  \t  ", warden);
    EXPECT_TRUE(h.MessageLog().empty());
    EXPECT_EQ(NestLevel_Of_InvokeEvent, 0);
}

TEST_F(Interpreter, ReturnLeavesATemporarySceneOnly) {
    h.Run("RETURN", h.Board()->Scene);
    EXPECT_FALSE(h.Quit()) << "a scene of the adventure ignores RETURN";

    ASSERT_NE(h.BuildBoard(12), nullptr);
    GearPtr ambush = h.Board()->Scene;
    // RETURN uses the scene's S as exit code, 12 here, and then sets S to 0. A second RETURN from
    // the same scene therefore gives code 0.
    h.Run("RETURN", ambush);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 12);
    EXPECT_EQ(ambush->S, 0);
    h.Board()->QuitTheGame = false;
    h.Run("RETURN", ambush);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 0) << "with S 0 the scene exits with code 0";
}

TEST_F(Interpreter, BlockAndAcceptReachTheCallersTrigger) {
    // The trigger is passed by reference, so a script answers its caller by changing it. BLOCK
    // empties it and ACCEPT writes its own name, even into a trigger that is already empty.
    h.Trigger = "TD15";
    h.Run("BLOCK", warden);
    EXPECT_EQ(h.Trigger, "");
    h.Run("ACCEPT", warden);
    EXPECT_EQ(h.Trigger, "ACCEPT");
}

TEST_F(Interpreter, TheTableHoldsTheNinetyNineWords) {
    // The count must be changed together with the table whenever a command word is added or
    // removed.
    EXPECT_EQ(CommandWordCount(), 99);
    const std::pair<const char*, const char*> names[] = {
        {"EXIT", "ProcessExit"},         {"BONDWITH", "ProcessBonding"},
        {"SHUTTLESERVICE", "ProcessShuttle"}, {"TORD", "ProcessTeamOrders"},
        {"IF#", "ProcessIfNotEqual"},    {"VMSG", "ProcessValueMessage"},
        {"ENCOUNTER", "ProcessEncounter"}, {"GLOBALSTORYPATTERN", "ProcessGlobalStoryPattern"},
    };
    for (const auto& [word, handler] : names) EXPECT_EQ(CommandHandlerName(word), handler);
    EXPECT_EQ(CommandHandlerName("exit"), "") << "the table holds upper-cased words";
    EXPECT_EQ(CommandHandlerName("GRABPC"), "") << "grab words are no command words";
    for (const char* word : {"EXIT", "FORCEEXIT", "RETURN", "BLOCK", "ACCEPT", "GOTO"}) {
        EXPECT_TRUE(IsBuiltCommand(word)) << word;
    }
    h.Run("FROBNICATE", warden);
    EXPECT_EQ(h.CountMessages("ERROR: Unknown ASL command."), 1) << "a word the table does not hold";
}

TEST_F(Interpreter, ALongExpansionIsCutAndReported) {
    // The expansion has 200 + 1 + 40 = 241 characters. The 60 that follow the macro's name bring
    // the text to over 300, past the limit of 255.
    h.SetScriptMacros("header\nLONG <" + std::string(200, 'A') + " " + std::string(40, 'B') + ">\n");
    h.Run("LONG " + std::string(60, 'C'), warden);
    EXPECT_EQ(Debug_Cmd_Org3.size(), 255u);
    EXPECT_EQ(h.CountMessages("ERROR: Script text cut to 255 bytes. "), 1);
}

TEST_F(Interpreter, NestingDepthAndMastersResetWhenTheOutermostScriptEnds) {
    // These globals are set by hand to stand for values left by a script. They must not outlive
    // the outermost run, or a later script would start with the masters of an earlier one.
    Current_PlotMaster = warden;
    Current_StoryMaster = warden;
    h.Run("EXIT 1", warden);
    EXPECT_EQ(NestLevel_Of_InvokeEvent, 0);
    EXPECT_EQ(Current_PlotMaster, nullptr);
    EXPECT_EQ(Current_StoryMaster, nullptr);
}

TEST_F(Interpreter, TheHarnessTakesALoneSceneFromText) {
    // The root is a scene here and not an adventure, so World() and the board's scene are the same
    // gear. The line "NAtt 5 0 3" gives the foreman character id 3, which FindCID then looks for.
    ASSERT_TRUE(h.LoadText("Scene 4 0\nname <Quarry>\nLeave <EXIT 9>\nINV\nCharacter\nname <Foreman>\nNAtt 5 0 3\n"));
    ASSERT_NE(h.BuildBoard(4), nullptr);
    EXPECT_EQ(h.Board()->Scene, h.World());
    EXPECT_EQ(h.FindCID(3), h.Find("Foreman"));
    EXPECT_EQ(h.NAtt("Foreman", NAG_EPISODEDATA, NAS_UID), 1) << "inhabitants get unique ids";
    h.RunKey(h.World(), "Leave");
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 9);
    EXPECT_EQ(h.BuildBoard(5), nullptr);
}

TEST_F(Interpreter, TracesAreWrittenInDebugBuildsOnly) {
    SetDebugBuildForTests(true);
    // Cleared so that only lines written by this run are examined.
    h.Log.Clear();
    h.Run("EXIT 3", warden);
    EXPECT_TRUE(h.Log.Has("TRACE: In \"Dock Warden\", ASL:\"EXIT\", "));
    EXPECT_TRUE(h.Log.Has("CONTEXT: \" 3\" "));
    EXPECT_TRUE(h.Log.Has("ScriptValue() push[1] Grabbed_Gear:0000000000000000"));
    EXPECT_TRUE(h.Log.Has("ScriptValue() pop[0] Grabbed_Gear:0000000000000000"));
    EXPECT_TRUE(h.Log.Has("DEBUG_MESSAGE: InvokeEvent() SCRIPT_DynamicEncounter:0000000000000000"));

    SetDebugBuildForTests(false);
    h.Log.Clear();
    // EXIT only marks the board as leaving and does not stop the script, so FROBNICATE is still
    // reached and reported.
    h.Run("EXIT 3 FROBNICATE", warden);
    // The front end's own trace of each message is all the error log gets.
    EXPECT_EQ(h.Log.CountPrefix("TRACE: DialogMSG() "), static_cast<int>(h.Log.Lines().size()))
        << "release builds trace nothing and report to the message log only";
    EXPECT_EQ(h.CountMessages("ERROR: Unknown ASL command."), 1);
}

}  // namespace
