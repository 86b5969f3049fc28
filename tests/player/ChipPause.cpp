// The chip pause: stepping, pausing and resuming, the view that follows the
// acting gear until fixed, taking manual control, saving and quitting, the
// chip debugger key, and a call with the pause off that reads one tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "player/gflooker.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/keys.h"

namespace {

namespace fs = std::filesystem;

// Each test queues scripted keys first, then calls LookAround4QRL, which reads them until one ends
// the call, and afterwards checks globals, the message log and the map display calls. The pause
// flag, the view position and the fixed flag are globals that live on between calls, so the order
// of the calls within a test matters.
class ChipPause : public hvtest::BoardTest {
protected:
    void SetUp() override {
        // The configuration environment is set up before the board fixture, and TearDown releases
        // it last, in the mirrored order.
        env = std::make_unique<hvtest::ConfigEnv>();
        BoardTest::SetUp();
        scripted::Reset();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        // Several tests queue keys without setting the pause flag, so they count on the chip pause
        // being on once this set-up is done.
        InitGFLookerModule();
        fs::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        mek = Mecha(5, 5, 1).mek.mecha;
        camp.GB = gb;
    }
    void TearDown() override {
        // A step left over means that a call returned earlier than the test assumed.
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "every scripted key was read";
        // The tests change these switches directly. They are process-wide, so they go back here or
        // the next test would start with them changed.
        CHEAT_ALWAYS_GETPLAYERINPUT = false;
        DEBUG_CANSEEALL = false;
        DEBUG_ENABLELUADEBUGGER = false;
        DOAUTOSAVE = true;
        // The campaign only borrows the fixture's board. As a member it is destroyed after
        // TearDown, so the pointer is cleared before the base class deals with the board.
        camp.GB = nullptr;
        FinishGFLookerModule();
        scripted::Reset();
        SetProgramKind(savedKind);
        BoardTest::TearDown();
        env.reset();
    }
    static std::string Msg(const char* name) { return "> " + I18N_MsgString("LookAround4QRL", name); }
    // Counts whole lines equal to the text, adding each comparison as 0 or 1. A longer message
    // that merely contains the text is not counted.
    static int Shown(const std::string& line) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == line;
        return n;
    }
    static bool Marked(const std::string& call) {
        for (const std::string& c : scripted::MapDisplayCalls()) {
            if (c == call) return true;
        }
        return false;
    }
    // True is expected in one place only, when the player takes manual control. Stepping, resuming
    // and quitting all give false.
    bool Run() { return LookAround4QRL(&camp, gb, mek); }

    std::unique_ptr<hvtest::ConfigEnv> env;
    ProgramKind savedKind = ProgramKind::Gdi;
    Campaign camp;
    GearPtr mek = nullptr;
};

TEST_F(ChipPause, ANewGameStartsPausedWithAnUnplacedView) {
    FLAG_GETMEKINPUT_FORCED2PAUSE = false;
    FLAG_PAUSE_LOOKAROUND4QRL = false;
    // These start away from their reset values, so the checks below can't pass on what was already
    // there.
    LOOKAROUND4QRL_FIXEDTARGET = true;
    LOOKAROUND4QRL_X = LOOKAROUND4QRL_TARGET_Y = 7;
    Init_LookAround4QRL();
    EXPECT_TRUE(FLAG_GETMEKINPUT_FORCED2PAUSE);
    EXPECT_TRUE(FLAG_PAUSE_LOOKAROUND4QRL);
    EXPECT_FALSE(LOOKAROUND4QRL_FIXEDTARGET);
    EXPECT_EQ(LOOKAROUND4QRL_X, 0);
    EXPECT_EQ(LOOKAROUND4QRL_Y, 0);
    EXPECT_EQ(LOOKAROUND4QRL_TARGET_X, 0);
    EXPECT_EQ(LOOKAROUND4QRL_TARGET_Y, 0);
}

TEST_F(ChipPause, ABlankWhilePausedStepsOnce) {
    // The time event and the empty key leave the call waiting, and the blank ends it. Three keys
    // read give the three flips checked below.
    scripted::PushKey(RPK_TIMEEVENT);
    scripted::PushKey(KBD_NONE);
    scripted::PushKey(' ');
    EXPECT_FALSE(Run());
    EXPECT_TRUE(FLAG_PAUSE_LOOKAROUND4QRL) << "the next call pauses again";
    EXPECT_TRUE(LOOKAROUND4QRL_FIXEDTARGET);
    EXPECT_EQ(Shown(Msg("Now in a Pause")), 1);
    EXPECT_EQ(Shown(Msg("Step")), 1);
    EXPECT_EQ(scripted::FlipCount(), 3) << "one frame per key read";
    EXPECT_TRUE(Marked("Indicate 5 5 0 primary")) << "the view starts on the acting gear";
}

TEST_F(ChipPause, PausingAndResuming) {
    // pausedAfter is the state right after the key, not after the call. The first three rows start
    // running and pause, the last three start paused and resume. Escape is the one key here that
    // leaves the view unfixed.
    const struct {
        bool paused;
        uint8_t key;
        const char* message;
        bool pausedAfter;
        bool fixed;
    } cases[] = {
        {false, ' ', "Pause", true, true},          {false, KBD_LF, "Pause", true, true},
        {false, RPK_RIGHTBUTTON, "Pause", true, true}, {true, KBD_LF, "Cancel Pause", false, true},
        {true, KBD_RET, "Cancel Pause", false, true},  {true, KBD_ESC, "Cancel Pause", false, false},
    };
    for (const auto& c : cases) {
        scripted::Reset();
        FLAG_PAUSE_LOOKAROUND4QRL = c.paused;
        // Starting from the opposite of the expected value proves that the key itself set the
        // flag.
        LOOKAROUND4QRL_FIXEDTARGET = !c.fixed;
        scripted::PushKey(c.key);
        // A call that paused reads on: Enter resumes it.
        if (c.pausedAfter) scripted::PushKey(KBD_RET);
        EXPECT_FALSE(Run()) << int(c.key);
        EXPECT_EQ(Shown(Msg(c.message)), 1) << int(c.key);
        EXPECT_EQ(LOOKAROUND4QRL_FIXEDTARGET, c.fixed) << int(c.key);
        // This holds for all six rows, because the rows that pause have an Enter queued behind
        // their key.
        EXPECT_FALSE(FLAG_PAUSE_LOOKAROUND4QRL);
        EXPECT_EQ(scripted::PendingSteps(), 0u) << int(c.key);
    }
}

TEST_F(ChipPause, TheViewFollowsTheGearUntilFixedAndEscapeReleasesIt) {
    // Fixed on another tile: the view stays there.
    FLAG_PAUSE_LOOKAROUND4QRL = true;
    // The gear stands at 5, 5, so one step east and one south put the cursor on 6, 6. Enter then
    // resumes but keeps the view fixed there.
    scripted::PushKeyCommand("Dir-East");
    scripted::PushKeyCommand("Dir-South");
    scripted::PushKey(KBD_RET);
    EXPECT_FALSE(Run());
    EXPECT_EQ(LOOKAROUND4QRL_X, 6);
    EXPECT_EQ(LOOKAROUND4QRL_Y, 6);
    Place(mek, 20, 20, 1);
    // Enter has switched the pause off, so a single time event is enough for this call to return.
    scripted::PushKey(RPK_TIMEEVENT);
    EXPECT_FALSE(Run());
    EXPECT_EQ(LOOKAROUND4QRL_X, 6) << "fixed: the gear moved, the view did not";
    // Escape unfixes it; the next call centres on the gear again.
    scripted::PushKey(KBD_ESC);
    EXPECT_FALSE(Run());
    EXPECT_FALSE(LOOKAROUND4QRL_FIXEDTARGET);
    scripted::PushKey(RPK_TIMEEVENT);
    EXPECT_FALSE(Run());
    EXPECT_EQ(LOOKAROUND4QRL_X, 20);
    EXPECT_EQ(LOOKAROUND4QRL_Y, 20);
    // The mouse: a click puts cursor and target on the tile, motion only
    // the target; a missing gear leaves the view where it was.
    FLAG_PAUSE_LOOKAROUND4QRL = true;
    // The last argument tells whether the pointer is over the map. The click sets cursor and
    // target to 30, 31, the motion moves only the target to 33, 34, and the click at 60, 60 is
    // ignored because it is marked as off the map.
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 30, 31, true);
    scripted::PushMouseKey(RPK_MOUSEMOTION, 33, 34, true);
    scripted::PushMouseKey(RPK_MOUSEBUTTON, 60, 60, false);
    scripted::PushKey(KBD_RET);
    EXPECT_FALSE(LookAround4QRL(&camp, gb, nullptr));
    EXPECT_EQ(LOOKAROUND4QRL_X, 30) << "the click off the map moved nothing";
    EXPECT_EQ(LOOKAROUND4QRL_Y, 31);
    EXPECT_EQ(LOOKAROUND4QRL_TARGET_X, 33);
    EXPECT_EQ(LOOKAROUND4QRL_TARGET_Y, 34);
}

TEST_F(ChipPause, AlwaysGPITakesControlOnlyWhenTheSwitchIsOff) {
    CHEAT_ALWAYS_GETPLAYERINPUT = true;
    // With the switch already on, the key does not end the call, so an Enter is needed to get out
    // of the pause.
    scripted::PushKeyCommand("AlwaysGPI");
    scripted::PushKey(KBD_RET);
    EXPECT_FALSE(Run()) << "already on: nothing";
    EXPECT_EQ(Shown(Msg("AlwaysGPI")), 0);
    CHEAT_ALWAYS_GETPLAYERINPUT = false;
    // The Enter above ended the pause. It is switched on again so that the check below shows that
    // taking control clears it.
    FLAG_PAUSE_LOOKAROUND4QRL = true;
    scripted::PushKeyCommand("AlwaysGPI");
    // No Enter is queued here: the key itself ends the call.
    EXPECT_TRUE(Run());
    EXPECT_TRUE(CHEAT_ALWAYS_GETPLAYERINPUT);
    EXPECT_FALSE(FLAG_PAUSE_LOOKAROUND4QRL);
    EXPECT_EQ(Shown(Msg("AlwaysGPI")), 1);
}

TEST_F(ChipPause, QuitGameSavesQuitsAndReturnsAtOnce) {
    const std::string save = NativePath(SAVE_CAMPAIGN_BASE + "Tester.txt");
    scripted::PushKeyCommand("QuitGame");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(gb->QuitTheGame);
    EXPECT_TRUE(FLAG_PAUSE_LOOKAROUND4QRL) << "returned while paused";
    EXPECT_TRUE(fs::exists(save));
    // Without autosave nothing is written.
    fs::remove(save);
    // The file and this flag are both cleared, so the second quit can't pass on what the first one
    // left behind.
    gb->QuitTheGame = false;
    DOAUTOSAVE = false;
    scripted::PushKeyCommand("QuitGame");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(gb->QuitTheGame);
    EXPECT_FALSE(fs::exists(save));
    // SaveGame saves and reads on; History and CanSeeAll act and read on.
    scripted::Reset();
    // DOAUTOSAVE is still off here, so this also shows that an explicit save does not depend on
    // it. The three commands keep the call reading, and Enter ends it.
    scripted::PushKeyCommand("SaveGame");
    scripted::PushKeyCommand("History");
    scripted::PushKeyCommand("CanSeeAll");
    scripted::PushKey(KBD_RET);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(fs::exists(save));
    EXPECT_EQ(Shown("> " + MsgString("SAVEGAME_OK")), 1);
    EXPECT_TRUE(Marked("DisplayConsoleHistory"));
    EXPECT_TRUE(DEBUG_CANSEEALL);
}

TEST_F(ChipPause, TheLetterDFlipsTheChipDebuggerAndCallsItsHook) {
    hvtest::LogCapture log;  // the text programs' routing; one cursor there
    const std::string name = "ERROR: CallQRLdebugger( Mek(";
    // The flag goes from false to true and back to false, while the hook runs on each press. That
    // is why the flag ends unchanged but two reports are logged.
    scripted::PushKey('d');
    scripted::PushKey('d');
    scripted::PushKey(KBD_RET);
    EXPECT_FALSE(Run());
    EXPECT_FALSE(DEBUG_ENABLELUADEBUGGER) << "flipped twice";
    EXPECT_EQ(log.CountPrefix(name), 2) << "a mecha without a chip: the hook reports it";
    EXPECT_EQ(LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_X);
    EXPECT_TRUE(scripted::MouseAtTileCalls().empty());
    scripted::PushKey('d');  // running: one key
    EXPECT_FALSE(Run());
    EXPECT_TRUE(DEBUG_ENABLELUADEBUGGER);
}

TEST_F(ChipPause, WithThePauseOffACallReadsOneTickAndReturns) {
    FLAG_PAUSE_LOOKAROUND4QRL = false;
    // No key is queued. With the pause off, the call still draws one frame and returns instead of
    // waiting.
    EXPECT_FALSE(Run());
    EXPECT_EQ(scripted::FlipCount(), 1);
    EXPECT_EQ(Shown(Msg("Now in a Pause")), 0);
    // A key other than the pause keys is acted on and the call returns.
    scripted::PushKeyCommand("Dir-North");
    EXPECT_FALSE(Run());
    // The count runs on from the first call, so two means one more frame for the one key.
    EXPECT_EQ(scripted::FlipCount(), 2);
    EXPECT_FALSE(FLAG_PAUSE_LOOKAROUND4QRL);
}

}  // namespace
