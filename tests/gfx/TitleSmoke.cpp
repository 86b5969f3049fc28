// The real graphical program under SDL's dummy drivers: it starts on a copy
// of the shipped data, shows the title menu, and quits when the keys that
// choose "Quit Game" arrive.  With the interface sheets and the logo in
// place it finds every picture it asks for and shows the logo.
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

#include "tests/gfx/arttest.h"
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

TEST(TitleSmoke, WithItsSheetsTheTitleShowsTheLogoAndMissesNoPicture) {
#ifndef HV_HVARENA_PROGRAM
    GTEST_SKIP() << "the graphical program is not built";
#else
    hvtest::ResetDataCopy();
    arttest::WriteInterfaceSheets();
    const std::string user = hvtest::Root() + "/smoke-user-sheets";
    const std::string shot = hvtest::Root() + "/title-sheets.png";
    std::filesystem::remove(shot);
    const int code = RunProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HV_SCRIPTED_KEYS=Up,Return",
                                 "HV_SCREENSHOT=" + shot},
                                std::chrono::seconds(20));
    EXPECT_EQ(code, 0);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << "no picture of the title menu";
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    // The logo zone at 800 x 600 is (150, 110, 500, 215); the test logo is
    // one frame in the colour of frame 0.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 150 * rgba->pitch + 400 * 4;
    EXPECT_EQ(arttest::FrameOfColor(SDL_Color{px[0], px[1], px[2], 255}), 0) << "the logo is drawn";
    SDL_FreeSurface(rgba);
#if HV_DEBUG_BUILD
    const std::string log = hvtest::ReadFile(hvtest::DataDir() + "/debug.log");
    EXPECT_NE(log.find("DEBUG: sdlgfx"), std::string::npos) << "the log was written";
    EXPECT_EQ(log.find("Sprite data"), std::string::npos) << "a picture was not found";
#endif
#endif
}

}  // namespace
