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

namespace {

using Clock = std::chrono::steady_clock;


TEST(Signals, TerminationRequestsEndTheProgramAtItsTitleMenu) {
#ifndef HV_HVARENA_PROGRAM
    GTEST_SKIP() << "the graphical program is not built";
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
        // The title menu is up once its picture has been saved.
        const auto shown = Clock::now() + std::chrono::seconds(60);
        while (!(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) && Clock::now() < shown) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(std::filesystem::exists(shot)) << "the title menu did not come up";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::filesystem::remove(user + "/halvork1ch.cfg");
        const auto sent = Clock::now();
        ASSERT_EQ(kill(pid, sig), 0);
        EXPECT_EQ(hvtest::WaitForProgram(pid, std::chrono::seconds(2)), 0) << "ended within 2 s with exit code 0";
        EXPECT_LT(Clock::now() - sent, std::chrono::seconds(2));
        EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg")) << "the configuration is written";
    }
#endif
}

}  // namespace
