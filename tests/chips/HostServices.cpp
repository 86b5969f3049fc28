// The chip services of the host API: stack dump, trace and error lines,
// trace names, suspend-file names, the chip mode and the value extractor.
#include <gtest/gtest.h>

#include <cctype>

#include "core/savegears.h"
#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

class HostServices : public ChipTest {
protected:
    // Runs the Lua code as the first step of a team-1 chip (its results kept
    // in the global "r"), with an enemy on the board.
    GearPtr RunStep(const std::string& code, int16_t team = 1, const std::string& pilot = "Bo Li") {
        // The step returns '0000', its own name, so a later GetQRLInput runs the same code again;
        // some tests rely on that. The hibernate function leaves the suspend name in h. The test's
        // code goes first in the step, before SetChipMode and the return.
        WriteChip("QRLsvc", "function qrl_chip_start() end function qrl_chip_hibernate(m, gb) h = "
                            "GetSuspendFileName(gb, m) end function qrl_chip0000(m, gb) " +
                                code + " SetChipMode(gb, m, 4) return '0000' end");
        GearPtr m = ChipMecha("QRLsvc", team, pilot);
        // The opponent must be on another team than the chip: team 2 as a rule, team 3 when the
        // chip itself is on team 2.
        PilotedMecha(team == 2 ? 3 : 2, "Cy");
        EXPECT_TRUE(QRL_Start(m, board));
        // Drops what the start logged, so that the tests see just the lines of the step.
        Log().Clear();
        EXPECT_TRUE(GetQRLInput(m, board));
        return m;
    }
    // The suspend-file name of the gear under the base: campaign, chip and
    // the GUID's 32 digits.
    static std::string SuspendName(const std::string& base, GearPtr g, const std::string& chip) {
        std::string digits;
        // The GUID's text has braces and hyphens; keeping the hex digits alone leaves the 32 that
        // go into the file name.
        for (char c : GUIDToString(g->GUID)) {
            // The cast is needed because isxdigit is undefined for a negative char.
            if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
        }
        return base + "Ann." + chip + "." + digits + ".luadump";
    }
};

TEST_F(HostServices, SetChipModeTakesIntegersByBuild) {
    // The inner parentheses cut the call to exactly one value. A refused call returns nothing, and
    // tostring without a value would raise an error; this way it gets nil.
    GearPtr m = RunStep("r = tostring((SetChipMode(gb, m, 4.0)))");
    // LuaJIT does not tell 4.0 from 4, so the call is accepted and answers false. Other builds
    // refuse it, which gives "nil" and one error line.
    if (qrl_lua::kIsLuaJit) {
        EXPECT_EQ(ChipGlobal(m, "r"), "false");
        EXPECT_EQ(Log().Count("ERROR: SetChipMode_glue(); Illigal argument."), 0);
    } else {
        EXPECT_EQ(ChipGlobal(m, "r"), "nil");
        EXPECT_EQ(Log().Count("ERROR: SetChipMode_glue(); Illigal argument."), 1);
    }
    // A numeric string likewise.
    Log().Clear();
    GearPtr text = RunStep("r = tostring((SetChipMode(gb, m, '4')))");
    EXPECT_EQ(ChipGlobal(text, "r"), qrl_lua::kIsLuaJit ? "false" : "nil");
    // Out of 16 bits and non-numbers are wrong in every build.
    Log().Clear();
    // 40000 is above 32767, the largest signed 16-bit value, and 'x' is no number. Both are
    // refused, giving "nil" twice and two error lines.
    GearPtr other = RunStep("r = tostring((SetChipMode(gb, m, 40000))) .. tostring((SetChipMode(gb, m, 'x')))");
    EXPECT_EQ(ChipGlobal(other, "r"), "nilnil");
    EXPECT_EQ(Log().Count("ERROR: SetChipMode_glue(); Illigal argument."), 2);
}

TEST_F(HostServices, SetChipModeTellsWhetherACountedStepPassed) {
    // The first step names 'b' as the next one, so a single GetQRLInput runs both and log collects
    // their answers. Mode 0 in the first step answers false and mode 4 in the second answers true,
    // hence "false;true".
    WriteChip("QRLmode", R"(
        log = "" function qrl_chip_start() end
        function qrl_chip0000(m, gb) log = log .. tostring(SetChipMode(gb, m, 0)) .. ";" return 'b' end
        function qrl_chipb(m, gb) log = log .. tostring(SetChipMode(gb, m, 4)) return '0000' end)");
    GearPtr m = ChipMecha("QRLmode");
    PilotedMecha(3, "Cy");
    ASSERT_TRUE(QRL_Start(m, board));
    EXPECT_TRUE(GetQRLInput(m, board));
    EXPECT_EQ(ChipGlobal(m, "log"), "false;true");
}

TEST_F(HostServices, SuspendFileNames) {
    GearPtr m = RunStep("r = GetSuspendFileName(gb, m)");
    EXPECT_EQ(ChipGlobal(m, "r"), SuspendName(SAVE_CAMPAIGN_BASE, m, "QRLsvc"));
    // The name is the gear's and its chip's: no text a chip writes on its
    // gear changes it.
    GearPtr renamed = RunStep("Mek_SetSAtt(m, 'QRL_PILOT', 'Cy') Mek_SetSAtt(m, 'QRL', 'QRLdefault') "
                              "r = GetSuspendFileName(gb, m)");
    EXPECT_EQ(ChipGlobal(renamed, "r"), SuspendName(SAVE_CAMPAIGN_BASE, renamed, "QRLsvc"));
    // Without "QRL_PILOT", "PILOT" and a pilot: the empty text.
    GearPtr nobody = PilotedMecha(2, "");
    EXPECT_EQ(GetSuspendFileName(board, nobody), "");
    SetSAtt(nobody->SA, "PILOT <Eve>");
    // Some pilot text must exist before there is a name, but "Eve" does not appear in it. The gear
    // has no chip of its own, so "QRLdefault" takes that place.
    EXPECT_EQ(GetSuspendFileName(board, nobody), SuspendName(SAVE_CAMPAIGN_BASE, nobody, "QRLdefault"));
    // Arena mode changes the base of the name and leaves the rest as it was.
    board->ArenaMode = true;
    EXPECT_EQ(GetSuspendFileName(board, nobody), SuspendName(SAVE_UNIT_BASE, nobody, "QRLdefault"));
}

TEST_F(HostServices, ARestoredBoardNamesTheSameSuspendFile) {
    // A campaign file name with a number after the first part; the suspend name must still begin
    // with plain "Ann".
    board->CampaignFileName = "Ann_12345";
    GearPtr m = RunStep("r = GetSuspendFileName(gb, m)");
    const std::string expected = SuspendName(SAVE_CAMPAIGN_BASE, m, "QRLsvc");
    EXPECT_EQ(ChipGlobal(m, "r"), expected);
    // Hibernating calls the chip's hibernate function, which stores its own GetSuspendFileName in
    // h. Both calls must agree, or the chip would write one file and look for another.
    ASSERT_TRUE(QRL_hibernate(m, board));
    EXPECT_EQ(ChipGlobal(m, "h"), expected);
    EXPECT_EQ(board->CampaignFileName, "Ann_12345");
}

TEST_F(HostServices, PrintStackDumpsItsArguments) {
    RunStep("PrintStack(1, 'x')");
    // The dump runs from the top of the stack down, so the second argument comes first. The number
    // is printed as BStr writes it.
    EXPECT_EQ(Log().LinesStartingWith("INFO: "),
              (std::vector<std::string>{"INFO: --- QRL_PrintStack_glue() stack dump begin ---",
                                        "INFO: index 2; type string; \"x\"",
                                        "INFO: index 1; type number; \"" + BStr(1.0) + "\"",
                                        "INFO: --- QRL_PrintStack_glue() stack dump end ---"}));
    Log().Clear();
    // Without a Lua state there is no stack to read, and one line says so in place of the dump.
    QRL_PrintStack_glue(nullptr);
    EXPECT_TRUE(Log().Has("INFO: --- QRL_PrintStack_glue(NIL) ---"));
}

TEST_F(HostServices, TooFewArgumentsAreWrongArguments) {
    // The log is compared in full below, and the stack dumps of a debug build would add lines to
    // it.
    SetDebugBuildForTests(false);
    // The two counts are joined as text: no result from either call gives "00".
    GearPtr m = RunStep("r = select('#', GetSuspendFileName(gb)) .. select('#', RetrieveAString())");
    EXPECT_EQ(ChipGlobal(m, "r"), "00");
    EXPECT_EQ(Log().Lines(), (std::vector<std::string>{"ERROR: GetSuspendFileName_glue(); Illigal argument.",
                                                       "ERROR: RetrieveAString_glue(); Illigal argument."}));
}

TEST_F(HostServices, RetrieveAStringAndTraceNames) {
    // RetrieveAString gives the text between "<" and ">". 'plain' has no brackets and 12 is not
    // text, so both give an empty part, and three bars follow "Bo" in a row.
    GearPtr m = RunStep("r = RetrieveAString('NAME <Bo>') .. '|' .. RetrieveAString('plain') .. '|' .. "
                        "RetrieveAString(12) .. '|' .. GetMekName_for_Trace(m)");
    EXPECT_EQ(ChipGlobal(m, "r"), "Bo|||" + GetMekName_for_Trace(m));
    EXPECT_EQ(GetMekName_for_Trace(m), FullGearName(LocatePilot(m)) + ":" + FullGearName(m));
}

// Follows one trace line and one error line through the log, the message window and the tracer,
// then repeats the step with tracing off, in a release build and for a chip of another team.
TEST_F(HostServices, TraceAndErrorLinesForTeamOneOnly) {
    GearPtr own = RunStep("PrintTraceMessage(gb, m, 'hello') PrintErrorMessage(gb, m, 'oops') PrintTracer(gb, m, '1-1,')");
    const std::string who = " Mek(" + GetMekName_for_Trace(own) + ") ";
    const std::string trace = "TRACE: " + TimeString(board->ComTime) + who + "hello";
    const std::string error = "ERROR: " + TimeString(board->ComTime) + who + "oops";
    EXPECT_TRUE(Log().Has(trace));
    EXPECT_TRUE(Log().Has(error));
    EXPECT_EQ(scripted::TracerCalls().back(), "Refresh");
    // The line is shown first and the window refreshed last, so "Show" is searched for in the
    // whole list while "Refresh" must be at its end.
    EXPECT_NE(std::find(scripted::TracerCalls().begin(), scripted::TracerCalls().end(), "Show 1-1,"),
              scripted::TracerCalls().end());
    const auto& shown = scripted::MessageLog();
    // The message window gets the same line as the log with "> " before it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "> " + trace), shown.end());
    // Trace off: only the error line; another team: nothing.
    DEBUG_TRACEQRL = false;
    Log().Clear();
    // Runs the same step again, since the chip gave '0000' as its next step.
    EXPECT_TRUE(GetQRLInput(own, board));
    EXPECT_FALSE(Log().Has(trace));
    EXPECT_TRUE(Log().Has(error));
    DEBUG_TRACEQRL = true;
    // Release builds show both lines without logging them.
    SetDebugBuildForTests(false);
    Log().Clear();
    EXPECT_TRUE(GetQRLInput(own, board));
    EXPECT_FALSE(Log().Has(trace));
    EXPECT_FALSE(Log().Has(error));
    // The error is printed after the trace message, so it is the last line shown.
    EXPECT_EQ(scripted::MessageLog().back(), "> " + error);
    SetDebugBuildForTests(true);
    GearPtr enemy = RunStep("PrintTraceMessage(gb, m, 'hello') PrintErrorMessage(gb, m, 'oops')", 2, "Cy");
    // The prefix stops before the speaker's name, so a line from any gear at this time would be
    // counted.
    EXPECT_EQ(Log().CountPrefix("TRACE: " + TimeString(board->ComTime)), 0);
    EXPECT_EQ(Log().CountPrefix("ERROR: " + TimeString(board->ComTime)), 0);
    EXPECT_NE(enemy, nullptr);
}

}  // namespace
