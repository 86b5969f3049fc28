// The real graphical program under SDL's dummy drivers: it starts on a copy
// of the shipped data, shows the title menu, and quits when the keys that
// choose "Quit Game" arrive.  With the interface sheets and the logo in
// place it finds every picture it asks for and shows the logo.  The name
// prompt of "New Arena Unit" stands whole on the title's last frame, and
// the question before a unit file is overwritten hides the title menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gfx/arttest.h"
#include "tests/support/programshots.h"
#include "tests/support/runprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/strictskip.h"

namespace {

using hvtest::RunProgram;

TEST(TitleSmoke, QuitGameFromTheTitleMenuEndsWithCodeZero) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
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

// Without a sound device the program says so once and loads no sound.
TEST(TitleSmoke, WithoutASoundDeviceOneLineSaysTheSoundsAreOff) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user-silent";
    const std::string output = hvtest::Root() + "/silent-run.txt";
    const int code = RunProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-driver", "HV_SCRIPTED_KEYS=Up,Return"},
                                std::chrono::seconds(20), output);
    EXPECT_EQ(code, 0);
    // Debug builds write the log to debug.log in the working folder.
    std::string log = hvtest::ReadFile(output);
    if (hvtest::Exists(hvtest::DataDir() + "/debug.log")) log += hvtest::ReadFile(hvtest::DataDir() + "/debug.log");
    int soundLines = 0, offLines = 0;
    for (const std::string& line : hvtest::SplitLines(log)) {
        if (line.rfind("MEMORY_TRACE: ", 0) == 0) continue;
        soundLines += line.find("Mix_") != std::string::npos || line.find("sound") != std::string::npos;
        offLines += line.rfind("No audio device: sounds are off", 0) == 0;
    }
    EXPECT_EQ(offLines, 1) << log;
    EXPECT_EQ(soundLines, 1) << "one line about the sound, no line per sound file";
#endif
}

TEST(TitleSmoke, AWaitStepHoldsBackTheKeysAfterIt) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    const std::string user = hvtest::Root() + "/smoke-user-wait";
    const std::string later = hvtest::Root() + "/title-later.png";
    std::filesystem::remove(later);
    const auto start = std::chrono::steady_clock::now();
    const int code = RunProgram(HV_HVARENA_PROGRAM, hvtest::DataDir(), {user},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "HV_SCRIPTED_KEYS=Wait:1500,Shot:" + later + ",Up,Return"},
                                std::chrono::seconds(30));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, 0);
    EXPECT_GE(elapsed, std::chrono::milliseconds(1500)) << "the title menu idled through the wait";
    EXPECT_GT(std::filesystem::file_size(later), 0u) << "the screen was saved after the wait";
#endif
}

TEST(TitleSmoke, WithItsSheetsTheTitleShowsTheLogoAndMissesNoPicture) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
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

// Pixels of menu text (items 90 156 179, the selection 128 255 230): the
// opaque box backdrop and the map under it are far less blue.
long MenuTextPixels(const hvshot::Picture& p, hvshot::Rect r) {
    return hvshot::CountPixels(p, r, [](uint32_t rgb) { return hvshot::Blue(rgb) >= 140; });
}

TEST(TitleSmoke, TheNewUnitPromptAndItsQuestionStandWholeOverTheTitle) {
#ifndef HV_HVARENA_PROGRAM
    HV_SKIP_UNLESS_STRICT("the graphical program is not built");
#else
    hvtest::ResetDataCopy();
    // "New Arena Unit" is the third line; the smoke unit's name "Smoke"
    // asks before its file is overwritten; Escape cancels, and up three
    // times is "Quit Game".
    hvshot::ProgramSetup setup;
    setup.Saves = {hvtest::TestDataDir() + "/modes/HVUSmoke.txt"};
    setup.Config = {"NO_TRANSPARENT_INTERFACE"};
    const hvshot::ProgramShots run = hvshot::RunForShots(
        HV_HVARENA_PROGRAM,
        {"Down", "Down", "Wait:300", "Shot:title", "Return", "Wait:300", "Shot:prompt", "S", "m", "o", "k", "e",
         "Return", "Wait:400", "Shot:question", "Escape", "Wait:300", "Shot:after", "Up", "Up", "Up", "Return"},
        setup);
    EXPECT_EQ(run.Code, 0);
    const hvshot::Picture &title = run["title"], &prompt = run["prompt"], &question = run["question"],
                          &after = run["after"];
    ASSERT_FALSE(title.Empty() || prompt.Empty() || question.Empty() || after.Empty()) << "a picture is missing";
    // The prompt has no redraw: around its box the title's last frame stands
    // as it was, and the box's edge is its blue all round.
    const hvshot::Rect box{180, 227, 440, 80};
    hvshot::Picture around = prompt, below = title;
    long edge = 0;
    for (int y = box.Y; y < box.Y + box.H; ++y)
        for (int x = box.X; x < box.X + box.W; ++x) {
            const bool rim = x == box.X || y == box.Y || x == box.X + box.W - 1 || y == box.Y + box.H - 1;
            edge += rim && prompt.At(x, y) != hvshot::Rgb(0, 101, 151);
            around.Set(x, y, 0);
            below.Set(x, y, 0);
        }
    EXPECT_EQ(edge, 0) << "the prompt's box is not whole";
    const hvshot::Difference d = hvshot::Compare(around, below);
    EXPECT_FALSE(d) << "around the prompt: " << d.Describe();
    // The question's two lines fill the top of the title menu's zone; below
    // them nothing of the title menu's five lines shows.
    const hvshot::Rect menu{300, 350, 200, 100};
    EXPECT_GT(MenuTextPixels(question, hvshot::Rect{menu.X, menu.Y, menu.W, 34}), 100) << "the question is drawn";
    EXPECT_EQ(MenuTextPixels(question, hvshot::Rect{menu.X, menu.Y + 36, menu.W, menu.H - 36}), 0);
    // Closing it brings the title menu back whole (the drifting map shows
    // at the rounded corners of its border).
    const hvshot::Difference m = hvshot::Compare(title, after, menu);
    EXPECT_FALSE(m) << "the title menu: " << m.Describe();
#endif
}

}  // namespace
