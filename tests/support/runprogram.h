// Runs one of the built programs as a child process, for smoke tests: in a
// given working folder, with extra environment entries, killed when it does
// not end within the time limit.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hvtest {

// Starts the program in the folder with extra environment entries; its
// process id, or -1 when it could not be started.  With an output file its
// standard output and error go there.
inline pid_t SpawnProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
                          const std::vector<std::string>& extraEnv, const std::string& outputFile = "") {
    // An extra entry replaces the inherited one of its name (the first entry
    // of a name is the one a program reads).
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : extraEnv) replaced = replaced || nameOf(extra) == nameOf(entry);
        if (!replaced) envText.push_back(entry);
    }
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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::current_path(saved);
    return spawned == 0 ? pid : -1;
}

// Waits for the process: its exit code, -1 when it did not end within the
// limit (it is killed then), -3 when a signal ended it.
inline int WaitForProgram(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// The program's exit code; -1 when it was killed at the time limit, -2 when
// it could not be started, -3 when a signal ended it.
inline int RunProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv, std::chrono::seconds limit,
                      const std::string& outputFile = "") {
    const pid_t pid = SpawnProgram(program, folder, args, extraEnv, outputFile);
    if (pid < 0) return -2;
    return WaitForProgram(pid, limit);
}

}  // namespace hvtest
