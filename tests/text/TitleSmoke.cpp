// The real hvarena-tty on SDL's dummy drivers: it starts on a copy of the
// shipped data, shows the title menu, saves the window's picture and quits
// when the keys that choose "Quit Game" arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"
#include "text/conscript.h"
#include "ui/keys.h"

namespace {

// Ten entries give nine steps, as the empty one vanishes. An entry that fails as a shot or a
// resize is not dropped but kept as a key name, while a wait with a bad number stays a wait. The
// prefix may be in lower case, as "wait:x" shows.
TEST(TitleSmoke, ScriptedKeyListIsReadStepByStep) {
    const std::vector<ScriptedStep> steps =
        ParseScriptedKeys("Up,,Wait:5000,Shot:/tmp/a b.png,wait:x,Return,Shot:,Resize:900x500,Resize:0x5,resize:9x");
    // The checks below index up to steps[8], so a shorter list must end the test here.
    ASSERT_EQ(steps.size(), 9u) << "empty entries are skipped";
    EXPECT_EQ(steps[0].What, ScriptedStep::Kind::Key);
    EXPECT_EQ(steps[0].Text, "Up");
    EXPECT_EQ(steps[1].What, ScriptedStep::Kind::Wait);
    EXPECT_EQ(steps[1].Ms, 5000u);
    EXPECT_EQ(steps[2].What, ScriptedStep::Kind::Shot);
    EXPECT_EQ(steps[2].Text, "/tmp/a b.png");
    EXPECT_EQ(steps[3].What, ScriptedStep::Kind::Wait);
    EXPECT_EQ(steps[3].Ms, 0u) << "a wait without a number waits 0 ms";
    EXPECT_EQ(steps[4].Text, "Return");
    EXPECT_EQ(steps[5].What, ScriptedStep::Kind::Key) << "a shot without a file is a key name";
    EXPECT_EQ(steps[6].What, ScriptedStep::Kind::Resize);
    EXPECT_EQ(steps[6].Width, 900);
    EXPECT_EQ(steps[6].Height, 500);
    EXPECT_EQ(steps[7].What, ScriptedStep::Kind::Key) << "a size of 0 is no resize";
    EXPECT_EQ(steps[8].What, ScriptedStep::Kind::Key) << "a resize needs both sizes";
}

TEST(TitleSmoke, ScriptedKeyNamesOnTheCellTerminal) {
    struct Case {
        const char* name;
        bool known;
        uint8_t key;
        bool typed;
    };
    // Names are matched without regard to case, as "escape" shows. Ctrl with a letter gives the
    // letter's place in the alphabet, so E is 5, and Ctrl with Return gives a line feed; Ctrl with
    // a digit is unknown. The last column is false for keys that produce no character, such as
    // arrows and function keys.
    const Case cases[] = {
        {"q", true, 'q', true},          {"Return", true, KBD_RET, true},  {"escape", true, KBD_ESC, true},
        {"Up", true, KBD_UP, false},     {"Keypad 5", true, KBD_KP5, false}, {"F20", true, KBD_F20, false},
        {"Ctrl+E", true, 5, true},       {"Ctrl+Return", true, KBD_LF, true}, {"F21", false, 0, false},
        {"NoSuchKey", false, 0, false},  {"Ctrl+1", false, 0, false},
    };
    for (const Case& c : cases) {
        uint8_t key = 0;
        bool typed = false;
        EXPECT_EQ(CellKeyOfName(c.name, key, typed), c.known) << c.name;
        // For an unknown name just the return value counts; what the two output variables then
        // hold is not part of the test.
        if (!c.known) continue;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(typed, c.typed) << c.name;
    }
}

TEST(TitleSmoke, QuitGameFromTheTitleMenuEndsWithCodeZero) {
#ifndef HV_HVARENA_TTY_PROGRAM
    HV_SKIP_UNLESS_STRICT("hvarena-tty is not built");
#else
    // The program runs on a fresh copy of the data, so what an earlier run left there cannot
    // affect this one.
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user";
    const std::string shot = hvtest::Root() + "/tty-title.png";
    const std::string later = hvtest::Root() + "/tty-quit.png";
    // Pictures from an earlier run would satisfy the existence checks below, so both are deleted
    // before the program starts.
    std::filesystem::remove(shot);
    std::filesystem::remove(later);
    // Up from the first line wraps to the last, "Quit Game"; the second
    // picture is taken on the way, once "Quit Game" is lit.
    const int code = hvtest::RunProgram(HV_HVARENA_TTY_PROGRAM, hvtest::DataDir(), {user},
                                        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                         "HV_SCRIPTED_KEYS=Up,Shot:" + later + ",Return", "HV_SCREENSHOT=" + shot},
                                        std::chrono::seconds(20));
    // The program has to end by itself through the menu. Return is the last scripted key, so a
    // menu that did not wrap from the first line to the last would choose another item and not
    // quit.
    EXPECT_EQ(code, 0);
    // The user directory is passed as the program's argument, and the configuration must have been
    // written there.
    EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg"));
    ASSERT_TRUE(std::filesystem::exists(shot)) << "no picture of the title menu";
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_TRUE(std::filesystem::exists(later)) << "no picture from the scripted keys";
    // The first picture shows the menu before Up and the second after it, so equal files would
    // mean that the key had no visible effect.
    EXPECT_NE(hvtest::ReadFile(shot), hvtest::ReadFile(later)) << "the lit line moved";
#endif
}

}  // namespace
