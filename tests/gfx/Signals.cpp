// The real graphical program at its title menu ends on SIGTERM and SIGINT
// as after "Quit Game": soon, with exit code 0, its configuration written.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using Clock = std::chrono::steady_clock;

bool PngComplete(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < 12) return false;
    const std::string text = hvtest::ReadFile(path);
    return text.compare(text.size() - 8, 4, "IEND") == 0;
}

TEST(Signals, TerminationRequestsEndTheProgramAtItsTitleMenu) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        hvtest::ResetDataCopy();
        const std::string user = hvtest::Root() + "/signal-user-" + std::to_string(sig);
        const std::string shot = hvtest::Root() + "/signal-title-" + std::to_string(sig) + ".png";
        std::filesystem::remove_all(user);
        std::filesystem::remove(shot);
        const pid_t pid = hvtest::SpawnProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCREENSHOT=" + shot});
        ASSERT_GT(pid, 0);
        // The title menu is up, in its key wait, once its picture has been
        // saved whole (a PNG ends with its IEND chunk).
        const auto shown = Clock::now() + std::chrono::seconds(60);
        while (!PngComplete(shot) && Clock::now() < shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(PngComplete(shot)) << "the title menu did not come up";
        ASSERT_FALSE(std::filesystem::exists(user + "/halvork1ch.cfg")) << "the configuration is written at the end only";
        const auto sent = Clock::now();
        ASSERT_EQ(kill(pid, sig), 0);
        // The wait is for the exit itself; the bound on its time is generous,
        // since sanitizer builds run many tests at once.
        EXPECT_EQ(hvtest::WaitForProgram(pid, std::chrono::seconds(30)), 0) << "ended with exit code 0";
        EXPECT_LT(Clock::now() - sent, std::chrono::seconds(10));
        EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg")) << "the configuration is written";
    }
#endif
}

}  // namespace
