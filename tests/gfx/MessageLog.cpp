// The message log: what DialogMSG stores, the 240-line limit, drawing the
// newest lines into the log area, and the end-of-game wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/gfxtest.h"

namespace {

class MessageLog : public ::testing::Test {
protected:
    void SetUp() override { ClearConsoleHistory(); }
    void TearDown() override { ClearConsoleHistory(); }
};

}  // namespace

TEST_F(MessageLog, StoresTrimmedLinesWithThePrompt) {
    DialogMSG("  Hello world");
    DialogMSG("");
    DialogMSG(" \t ");
    DialogMSG("Second");
    // Four messages give two lines, because the empty one and the one of blanks are dropped after
    // trimming.
    ASSERT_EQ(NumConsoleLines(), 2);
    EXPECT_EQ(ConsoleLine(1), "> Hello world");
    EXPECT_EQ(ConsoleLine(2), "> Second");
}

TEST_F(MessageLog, TracesTheMessageAsPassedIn) {
    DEBUG_TRACEMACRO = true;
    testing::internal::CaptureStderr();
    DialogMSG("  spaced");
    const std::string log = testing::internal::GetCapturedStderr();
    // The trace keeps the leading spaces that the stored line loses.
    EXPECT_NE(log.find("TRACE: DialogMSG() \"  spaced\""), std::string::npos) << log;
}

TEST_F(MessageLog, KeepsTheNewest240Lines) {
    for (int i = 1; i <= 241; ++i) DialogMSG("message " + std::to_string(i));
    ASSERT_EQ(NumConsoleLines(), 240);
    EXPECT_EQ(ConsoleLine(1), "> message 2");
    EXPECT_EQ(ConsoleLine(240), "> message 241");
}

TEST_F(MessageLog, LongLinesAreCutAt255Bytes) {
    DialogMSG(std::string(300, 'x'));
    // With its prompt the line would have 302 bytes.
    EXPECT_EQ(ConsoleLine(1).size(), 255u);
}

TEST_F(MessageLog, RedrawConsoleDrawsTheNewestLineAtTheBottom) {
    gfxtest::OpenGraphics();
    ZONE_DIALOG = SDL_Rect{10, 490, 780, 100};
    DialogMSG("the first line of the log");
    DialogMSG("the newest line of the log");
    ClrScreen();
    RedrawConsole();
    const int skip = TTF_FontLineSkip(GAME_FONT);
    // The band is the lowest text line of the zone, from y 590 - skip down to 590, where the
    // newest message must stand.
    const SDL_Rect band{ZONE_DIALOG.x, ZONE_DIALOG.y + ZONE_DIALOG.h - skip, ZONE_DIALOG.w, skip};
    std::vector<uint32_t> pixels((size_t)band.w * (size_t)band.h);
    ASSERT_EQ(SDL_RenderReadPixels(GAME_RENDERER, &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), band.w * 4), 0);
    int green = 0;
    for (uint32_t p : pixels) {
        // Only exact matches count, so blended edge pixels of the letters are left out.
        if (p == 0xFF32C800u) ++green;  // InfoGreen (50, 200, 0)
    }
    EXPECT_GT(green, 20);
}

TEST_F(MessageLog, EndOfGameMoreKeyWaitsForSpaceEscapeBackspaceOrRightClick) {
    gfxtest::OpenGraphics();
    gfxtest::FakeClock clock;
    struct Case {
        const char* what;
        std::function<void()> push;
    };
    const std::vector<Case> cases = {
        {"space", [] { gfxtest::PushText(" "); }},
        {"Escape", [] { gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }},
        {"Backspace", [] { gfxtest::PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE); }},
        {"right button", [] { gfxtest::PushButton(SDL_BUTTON_RIGHT, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gfxtest::DrainEvents();
        ClearConsoleHistory();
        // Return and "x" come first and must be read without ending the wait. The "y" after the
        // closing input must stay queued, which RPGKey then confirms.
        gfxtest::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
        gfxtest::PushText("x");
        c.push();
        gfxtest::PushText("y");
        EndOfGameMoreKey();
        EXPECT_EQ(ConsoleLine(1), "> Hit space bar");
        EXPECT_EQ(RPGKey(), 'y');
    }
}
