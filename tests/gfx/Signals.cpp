// The real graphical program at its title menu ends on SIGTERM and SIGINT
// as after "Quit Game": soon, with exit code 0, its configuration written.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sandbox.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv) {
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
    for (const std::string& e : extraEnv) envText.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    std::filesystem::current_path(saved);
    return spawned == 0 ? pid : -1;
}

// The exit code, -1 when the program did not end in time (it is killed),
// -3 when a signal ended it.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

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
        const pid_t pid = Spawn(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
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
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(2)), 0) << "ended within 2 s with exit code 0";
        EXPECT_LT(Clock::now() - sent, std::chrono::seconds(2));
        EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg")) << "the configuration is written";
    }
#endif
}

}  // namespace
