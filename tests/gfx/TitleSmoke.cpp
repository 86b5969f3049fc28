// The real graphical program under SDL's dummy drivers: it starts on a copy
// of the shipped data, shows the title menu, and quits when the keys that
// choose "Quit Game" arrive.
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

// Starts the program in the folder with extra environment entries; answers
// its exit code, or -1 when it did not end within the time limit (then it
// is killed).
int RunProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv, std::chrono::seconds limit) {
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
    if (spawned != 0) return -2;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

TEST(TitleSmoke, QuitGameFromTheTitleMenuEndsWithCodeZero) {
#ifndef HV_HVARENA_PROGRAM
    GTEST_SKIP() << "the graphical program is not built";
#else
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user";
    const std::string shot = hvtest::Root() + "/title.png";
    // Up from the first line wraps to the last, "Quit Game".
    const int code = RunProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCRIPTED_KEYS=Up,Return",
                                 "HV_SCREENSHOT=" + shot},
                                std::chrono::seconds(20));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(user + "/halvork1ch.cfg"));
    EXPECT_GT(std::filesystem::file_size(shot), 0u) << "no picture of the title menu";
#endif
}

}  // namespace
