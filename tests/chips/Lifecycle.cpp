// The chip lifecycle: opening, the five entries, assigning chips, the late
// start and the tracer reports.
#include <gtest/gtest.h>

#include "tests/support/chipfixture.h"

namespace {

using hvtest::ChipTest;

// Every entry and step appends its name to the global "calls".
constexpr const char* RECORDER = R"(
calls = ""
function qrl_chip_start(m, gb) calls = calls .. "start;" end
function qrl_chip_resume(m, gb) calls = calls .. "resume;" end
function qrl_chip_hibernate(m, gb) calls = calls .. "hibernate;" end
function qrl_chip_stop(m, gb) calls = calls .. "stop;" end
function qrl_chip_destroy(m, gb) calls = calls .. "destroy;" end
function qrl_chip0000(m, gb) calls = calls .. "step;" SetChipMode(gb, m, 4) return "0000" end
)";

// As the recorder, but stop and destroy fail.
constexpr const char* STUBBORN = R"(
calls = ""
function qrl_chip_start(m, gb) calls = calls .. "start;" end
function qrl_chip_stop(m, gb) error("no stop") end
function qrl_chip_destroy(m, gb) error("no destroy") end
)";

// Each test writes Lua sources as chip files, makes a mecha that names one of them, drives it
// through the QRL_ calls and then reads the outcome in three places. m->QRL is non-null just while
// a chip is open, the string attributes in m->SA hold the step state, and the log carries the
// exact error and trace lines. Lua globals such as "calls" are read from the open state, so those
// checks stand before the call that closes it.
class Lifecycle : public ChipTest {};

TEST_F(Lifecycle, StateTableRowByRow) {
    WriteChip("QRLrec", RECORDER);
    GearPtr m = ChipMecha("QRLrec");
    PilotedMecha(3, "Cy");  // an enemy, so decisions run steps
    // Planted before the start so that the check after the stop has something to find gone.
    SetSAtt(m->SA, "QRL_Telecommunication_x <1>");

    // closed -> Start -> open: loaded, attached, entry called
    ASSERT_TRUE(QRL_Start(m, board));
    ASSERT_NE(m->QRL, nullptr);
    EXPECT_EQ(ChipGlobal(m, "calls"), "start;");
    EXPECT_EQ(Attr(m, QRL_PILOT_TAG), "Bo Li");
    // open -> Resume: no reload
    void* state = m->QRL;
    ASSERT_TRUE(QRL_Resume(m, board));
    EXPECT_EQ(m->QRL, state);
    // A reload would run the main chunk again and reset "calls" to an empty text, so the surviving
    // "start;" also proves that the state was kept.
    EXPECT_EQ(ChipGlobal(m, "calls"), "start;resume;");
    // open -> decisions and hibernate stay open
    EXPECT_TRUE(GetQRLInput(m, board));
    EXPECT_TRUE(QRL_hibernate(m, board));
    // The recorder's step sets mode 4, which ends the decision after one step; without it the step
    // would repeat and "step;" would appear many times.
    EXPECT_EQ(ChipGlobal(m, "calls"), "start;resume;step;hibernate;");
    EXPECT_EQ(m->QRL, state);
    // open -> Stop succeeding -> closed, step attributes reset
    SetSAtt(m->SA, "QRL_TAG <0042>");
    ASSERT_TRUE(QRL_Stop(m, board));
    EXPECT_EQ(m->QRL, nullptr);
    EXPECT_EQ(Attr(m, QRL_PTR_TAG), "");
    // The decision above left the mode at 4, so "0" here can only come from the reset by the stop.
    EXPECT_EQ(Attr(m, QRL_CHIPMODE_TAG), "0");
    EXPECT_EQ(Attr(m, QRL_CHIPMODE_LOOPCOUNT_TAG), "0");
    EXPECT_EQ(Attr(m, "QRL_Telecommunication_x"), "");
    // closed -> every call but a start logs "Not initialized"
    const std::string name = GetMekName_for_Trace(m);
    // Drops the lines of the successful calls, so that the ones checked below come from calls on a
    // closed chip.
    Log().Clear();
    EXPECT_FALSE(QRL_Stop(m, board));
    EXPECT_FALSE(QRL_Destroy(m, board));
    EXPECT_FALSE(QRL_hibernate(m, board));
    CallQRLdebugger(m, true);
    // Stop and destroy report through the same QRL_end line and differ only in the entry name.
    EXPECT_TRUE(Log().Has("ERROR: QRL_end( Mek(" + name + ") , _stop ) failed. Not initialized."));
    EXPECT_TRUE(Log().Has("ERROR: QRL_end( Mek(" + name + ") , _destroy ) failed. Not initialized."));
    EXPECT_TRUE(Log().Has("ERROR: QRL_hibernate( Mek(" + name + ") ) failed. Not initialized."));
    EXPECT_TRUE(Log().Has("ERROR: CallQRLdebugger( Mek(" + name + ") ) failed. Not initialized."));
    EXPECT_EQ(m->QRL, nullptr);
}

TEST_F(Lifecycle, FailingEndKeepsTheChipOpenAndDisposeClosesIt) {
    WriteChip("QRLstub", STUBBORN);
    GearPtr m = ChipMecha("QRLstub");
    ASSERT_TRUE(QRL_Start(m, board));
    SetSAtt(m->SA, "QRL_TAG <0042>");
    SetSAtt(m->SA, "QRL_Telecommunication_x <1>");
    // The stop entry raises an error, so the chip stays open and its tag and telecommunication
    // attributes keep the values set above. Only a successful stop resets them.
    EXPECT_FALSE(QRL_Stop(m, board));
    EXPECT_NE(m->QRL, nullptr);
    EXPECT_EQ(Attr(m, QRL_PTR_TAG), "0042");
    EXPECT_EQ(Attr(m, "QRL_Telecommunication_x"), "1");
    // Matched by prefix because the Lua error text follows the colon.
    EXPECT_EQ(Log().CountPrefix("ERROR: QRL_end( Mek(" + GetMekName_for_Trace(m) + ") , _stop ), lua_pcall(_stop) failed : "), 1);
    // Freeing the gear closes the state without calling an entry.
    Log().Clear();
    RemoveGear(board->Meks, m);
    EXPECT_TRUE(Log().Has("TRACE: QRL_close( QRLstub )."));
    // This chip's destroy entry raises an error whenever it runs, so the absence of an ERROR line
    // shows that it was not called.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
}

TEST_F(Lifecycle, TheUsersChipComesFirst) {
    // The start-up made the user's chip folder.
    EXPECT_TRUE(PlatformDirectoryExists(hvtest::UserDir() + "/LuaData"));
    EXPECT_EQ(QRL_USERDIRECTORY, CONFIG_DIRECTORY + "LuaData\\");
    EXPECT_EQ(QRL_SYSTEMDIRECTORY, "LuaData\\");
    EXPECT_EQ(QRL_SEARCH_PATTERN, "QRL*.lua");
    // The last argument puts the file in the game's folder, while the next line writes the same
    // name to the user's folder. The global "who" then tells which file was loaded.
    WriteChip("QRLtwin", "who = 'game' function qrl_chip_start() end", true);
    WriteChip("QRLtwin", "who = 'user' function qrl_chip_start() end");
    GearPtr m = ChipMecha("QRLtwin");
    ASSERT_TRUE(QRL_Start(m, board));
    EXPECT_EQ(ChipGlobal(m, "who"), "user");

    // This name exists in the game's folder alone, so the search must go on there after missing it
    // in the user's.
    WriteChip("QRLonly", "who = 'game' function qrl_chip_start() end", true);
    GearPtr other = ChipMecha("QRLonly");
    ASSERT_TRUE(QRL_Start(other, board));
    EXPECT_EQ(ChipGlobal(other, "who"), "game");
}

TEST_F(Lifecycle, AMissingChipStaysClosed) {
    GearPtr m = ChipMecha("QRLnowhere");
    EXPECT_FALSE(QRL_Start(m, board));
    EXPECT_EQ(m->QRL, nullptr);
    // A failed load leaves two lines: this one from the loader, and the one below from QRL_begin,
    // which finds no state to call the entry in.
    EXPECT_EQ(Log().CountPrefix("ERROR: luaL_dofile(QRLnowhere) failed : cannot open"), 1);
    EXPECT_TRUE(Log().Has("ERROR: QRL_begin( Mek(" + GetMekName_for_Trace(m) + ") , _start ) failed. Not initialized."));
}

TEST_F(Lifecycle, AMainChunkWithResultsIsReportedAtTheBegin) {
    // The main chunk returns two values, which QRL_begin finds on the Lua stack before it calls
    // the start entry.
    WriteChip("QRLresults", "function qrl_chip_start() end function qrl_chip_resume() end return 1, 'two'");
    GearPtr m = ChipMecha("QRLresults");
    ASSERT_TRUE(QRL_Start(m, board));
    EXPECT_TRUE(Log().Has("ERROR: QRL_begin( Mek(" + GetMekName_for_Trace(m) +
                          ") , _start ), lua_gettop() mismatch at QRL_begin()."));
    // The two results must be removed as well as reported, or later calls would work on a shifted
    // stack.
    EXPECT_EQ(lua_gettop(static_cast<lua_State*>(m->QRL)), 0);
    Log().Clear();
    ASSERT_TRUE(QRL_Resume(m, board));
    // Resume does not run the main chunk again, so the mismatch is not reported a second time.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
}

TEST_F(Lifecycle, AChipNameOutsideItsFolderOpensTheDefaultChip) {
    WriteChip("QRLdefault", "who = 'default' function qrl_chip_start() end");
    // This file really exists, so "evil" falls back to the default because the name is refused,
    // not because the file is missing.
    WriteChip("evil", "who = 'evil' function qrl_chip_start() end");
    // "evil" lacks the QRL prefix, "QRL" has nothing after it, and the others hold a slash, a
    // backslash or a colon.
    for (const char* name : {"evil", "QRL", "QRL../QRLdefault", "QRL/etc", "QRL..\\x", "QRLa:b"}) {
        SCOPED_TRACE(name);
        Log().Clear();
        GearPtr m = ChipMecha(name);
        ASSERT_TRUE(QRL_Start(m, board));
        EXPECT_EQ(ChipGlobal(m, "who"), "default");
        EXPECT_EQ(Log().CountPrefix("WARNING: QRL_begin() refuses the chip name"), 1);
    }
}

TEST_F(Lifecycle, SetFileClosesTheOldChipEvenWhenItsDestroyFails) {
    WriteChip("QRLstub", STUBBORN);
    GearPtr m = ChipMecha("QRLstub");
    ASSERT_TRUE(QRL_Start(m, board));
    SetSAtt(m->SA, "QRL_TAG <0042>");
    // The two spellings check that attributes are cleared whatever the case of their prefix.
    SetSAtt(m->SA, "qrl_telecommunication_a <1>");
    SetSAtt(m->SA, "QRL_Telecommunication_b <2>");
    // Assigning a chip only stores its name and closes the old one: m->QRL stays null until the
    // next start, and QRLrec has no file yet at this point.
    QRL_SetFile(board, m, "QRLrec");
    EXPECT_EQ(m->QRL, nullptr);
    EXPECT_EQ(Attr(m, QRL_FILENAME_TAG), "QRLrec");
    EXPECT_EQ(Attr(m, QRL_PTR_TAG), "");
    EXPECT_EQ(Attr(m, "qrl_telecommunication_a"), "");
    EXPECT_EQ(Attr(m, "QRL_Telecommunication_b"), "");
    const std::string name = GetMekName_for_Trace(m);
    EXPECT_EQ(Log().CountPrefix("ERROR: QRL_end( Mek(" + name + ") , _destroy ), lua_pcall(_destroy) failed : "), 1);
    EXPECT_TRUE(Log().Has("ERROR: QRL_SetFile( Mek(" + name + ") ) closes the old chip although its destroy entry failed."));
    EXPECT_TRUE(Log().Has("TRACE: QRL_close( QRLstub )."));
    // The destroy entry of a working chip runs with the old chip.
    WriteChip("QRLrec", RECORDER);
    ASSERT_TRUE(QRL_Start(m, board));
    QRL_SetFile(board, m, "QRLother");
    EXPECT_EQ(m->QRL, nullptr);
    EXPECT_EQ(Attr(m, QRL_FILENAME_TAG), "QRLother");
}

TEST_F(Lifecycle, AMechaWithoutAChipGetsOneLateStartPerBoard) {
    WriteChip("QRLrec", RECORDER);
    GearPtr m = ChipMecha("QRLrec");
    PilotedMecha(3, "Cy");
    // No QRL_Start comes before this. The decision itself opens the chip, calls its start entry
    // and then runs the step, hence "start;step;".
    EXPECT_TRUE(GetQRLInput(m, board));
    ASSERT_NE(m->QRL, nullptr);
    EXPECT_EQ(ChipGlobal(m, "calls"), "start;step;");

    GearPtr broken = ChipMecha("QRLmissing");
    // Three decisions give three "Not initialized" lines but a single load attempt, because the
    // failed late start is remembered for this board.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(GetQRLInput(broken, board));
    EXPECT_EQ(Log().CountPrefix("ERROR: luaL_dofile(QRLmissing) failed"), 1);
    EXPECT_EQ(Log().Count("ERROR: GetQRLInput( Mek(" + GetMekName_for_Trace(broken) + ") ) failed. Not initialized."), 3);
    // A new board is a new scene: one more try.
    GameBoard* next = NewMap();
    EXPECT_FALSE(GetQRLInput(broken, next));
    // The log was not cleared in between, so 2 is one attempt for each board.
    EXPECT_EQ(Log().CountPrefix("ERROR: luaL_dofile(QRLmissing) failed"), 2);
    DisposeMap(next);
}

TEST_F(Lifecycle, OnlyChipsOfTeamOneReportToTheTracer) {
    WriteChip("QRLrec", RECORDER);
    GearPtr enemy = ChipMecha("QRLrec", 2, "Cy");
    ASSERT_TRUE(QRL_Start(enemy, board));
    EXPECT_TRUE(GetQRLInput(enemy, board));
    ASSERT_TRUE(QRL_Stop(enemy, board));
    // The enemy has gone through a start, a decision and a stop by now, so the list checked at the
    // end holds the calls of the team 1 chip alone.
    EXPECT_TRUE(scripted::TracerCalls().empty());

    GearPtr own = ChipMecha("QRLrec", 1);
    PilotedMecha(2, "Dee");
    ASSERT_TRUE(QRL_Start(own, board));
    EXPECT_TRUE(GetQRLInput(own, board));
    ASSERT_TRUE(QRL_Stop(own, board));
    EXPECT_EQ(scripted::TracerCalls(), (std::vector<std::string>{"Init QRLrec", "Start", "Refresh", "Stop"}));
}

TEST_F(Lifecycle, TheDebuggerHookAnswersForTeamOneOnly) {
    WriteChip("QRLdbg", "seen = 'none' function qrl_chip_start() end function call_debugger(on) seen = on end");
    GearPtr own = ChipMecha("QRLdbg", 1);
    GearPtr enemy = ChipMecha("QRLdbg", 2, "Cy");
    ASSERT_TRUE(QRL_Start(own, board));
    ASSERT_TRUE(QRL_Start(enemy, board));
    CallQRLdebugger(own, false);
    CallQRLdebugger(enemy, true);
    // The flag reaches Lua as a number, so false reads back as "0".
    EXPECT_EQ(ChipGlobal(own, "seen"), "0");
    EXPECT_EQ(ChipGlobal(enemy, "seen"), "none");
    const std::string line = "TRACE: CallQRLdebugger( Mek(" + GetMekName_for_Trace(own) + ") , false ).";
    EXPECT_TRUE(Log().Has(line));
    EXPECT_EQ(scripted::MessageLog().back(), "> " + line);
}

}  // namespace
