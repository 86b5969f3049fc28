// The real hvarena-tty on SDL's dummy drivers: it starts on a copy of the
// shipped data, shows the title menu, saves the window's picture and quits
// when the keys that choose "Quit Game" arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"

namespace {

TEST(TitleSmoke, QuitGameFromTheTitleMenuEndsWithCodeZero) {
#ifndef HV_HVARENA_TTY_PROGRAM
    GTEST_SKIP() << "hvarena-tty is not built";
#else
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user";
    const std::string shot = hvtest::Root() + "/tty-title.png";
    const std::string later = hvtest::Root() + "/tty-quit.png";
    std::filesystem::remove(shot);
    std::filesystem::remove(later);
    // Up from the first line wraps to the last, "Quit Game"; the second
    // picture is taken on the way, once "Quit Game" is lit.
    const int code = hvtest::RunProgram(HV_HVARENA_TTY_PROGRAM, hvtest::DataDir(), {user},
                                        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                         "HV_SCRIPTED_KEYS=Up,Shot:" + later + ",Return", "HV_SCREENSHOT=" + shot},
                                        std::chrono::seconds(20));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg"));
    ASSERT_TRUE(std::filesystem::exists(shot)) << "no picture of the title menu";
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_TRUE(std::filesystem::exists(later)) << "no picture from the scripted keys";
    EXPECT_NE(hvtest::ReadFile(shot), hvtest::ReadFile(later)) << "the lit line moved";
#endif
}

}  // namespace
