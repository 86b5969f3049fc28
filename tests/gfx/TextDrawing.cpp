// Text drawing with the shipped fonts: the paragraph texture, the placement
// of centred and left-aligned text in a rectangle, and the text margins.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui4hv.h"
#include "core/version.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdltext.h"
#include "tests/gfx/gfxtest.h"

namespace {

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::OpenGraphics();
        PAD_LEFT = 0;
        PAD_TOP = 0;
    }
    void TearDown() override {
        PAD_LEFT = 0;
        PAD_TOP = 0;
    }
};

// Rows of the window (from top) holding a pixel that is not black.
std::vector<int> LitRows(const SDL_Rect& area) {
    std::vector<uint32_t> pixels((size_t)area.w * (size_t)area.h);
    SDL_RenderReadPixels(GAME_RENDERER, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    std::vector<int> rows;
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            if ((pixels[(size_t)y * (size_t)area.w + (size_t)x] & 0xFFFFFFu) != 0) {
                rows.push_back(area.y + y);
                break;
            }
        }
    }
    return rows;
}

int TextureHeight(SDL_Texture* t) {
    int h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
    return h;
}

}  // namespace

TEST_F(TextDrawing, PrettyPrintMakesOneLineSkipPerLine) {
    const int skip = TTF_FontLineSkip(GAME_FONT);
    EXPECT_EQ(PrettyPrint("", 200, ColorOf(UIColor::StdWhite), false, GAME_FONT), nullptr);
    EXPECT_EQ(PrettyPrint("  \t", 200, ColorOf(UIColor::StdWhite), false, GAME_FONT), nullptr);
    EXPECT_EQ(PrettyPrint("text", 0, ColorOf(UIColor::StdWhite), false, GAME_FONT), nullptr);
    const std::string text = "several words that will need more than one line in a narrow block";
    const auto lines = WrapText(text, 120, FontMeasure(GAME_FONT));
    ASSERT_GT(lines.size(), 2u);
    for (const std::string& msg : {text, "   " + text}) {
        SDL_Texture* t = PrettyPrint(msg, 120, ColorOf(UIColor::StdWhite), true, GAME_FONT);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(TextureHeight(t), skip * (int)lines.size());
        SDL_DestroyTexture(t);
    }
}

TEST_F(TextDrawing, CMessageCentresTheBlockVertically) {
    const int skip = TTF_FontLineSkip(GAME_FONT);
    // The narrowest zone that takes the text in two lines.
    const std::string text = "alpha beta gamma delta";
    int width = 40;
    while (width < 400 && WrapText(text, (int16_t)width, FontMeasure(GAME_FONT)).size() != 2) ++width;
    ASSERT_LT(width, 400);
    // Two lines in five: the block starts one and a half line skips down.
    const SDL_Rect z{100, 100, width, 5 * skip};
    ClrScreen();
    CMessage(text, z, ColorOf(UIColor::StdWhite));
    const std::vector<int> rows = LitRows(SDL_Rect{z.x - 20, z.y - 20, z.w + 40, z.h + 40});
    ASSERT_FALSE(rows.empty());
    const int top = z.y + (z.h - 2 * skip) / 2;
    EXPECT_GE(rows.front(), top);
    EXPECT_LT(rows.back(), top + 2 * skip);
}

TEST_F(TextDrawing, GameMsgKeepsTheMarginsAndClipsToTheArea) {
    PAD_LEFT = 4;
    PAD_TOP = 2;
    const SDL_Rect area = GameMsgArea(SDL_Rect{10, 10, 200, 100});
    EXPECT_EQ(area.x, 14);
    EXPECT_EQ(area.y, 12);
    EXPECT_EQ(area.w, 196);
    EXPECT_EQ(area.h, 98);
    // A text far taller than the rectangle is cut at its bottom edge.
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "word ";
    ClrScreen();
    GameMsg(tall, SDL_Rect{10, 10, 200, 30}, ColorOf(UIColor::StdWhite));
    const std::vector<int> rows = LitRows(SDL_Rect{0, 0, 300, 120});
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 12);
    EXPECT_LT(rows.back(), 40);
}

TEST_F(TextDrawing, ContractFormsDrawInTheNamedZone) {
    ClrScreen();
    GameMsg("zone text", UIZone::ZONE_MENURIGHT, UIColor::InfoGreen);
    const SDL_Rect z = ZoneRect(UIZone::ZONE_MENURIGHT);
    EXPECT_FALSE(LitRows(z).empty());
    EXPECT_TRUE(LitRows(SDL_Rect{0, z.y + z.h, 800, 600 - z.y - z.h}).empty());
}

TEST_F(TextDrawing, ControlCharactersAreNeverDrawnOrMeasured) {
    // No font has a glyph for them: they would show as a missing-glyph box.
    for (const char* text : {"Next weapon\r", "Next\tweapon", "\x01Next weapon"}) {
        SCOPED_TRACE(text);
        std::string plain;
        for (const char* c = text; *c != 0; ++c) {
            if ((unsigned char)*c >= 32) plain += *c;
        }
        EXPECT_EQ(TextLength(GAME_FONT, text), TextLength(GAME_FONT, plain));
    }
    EXPECT_EQ(I18N_TTF_RenderText(GAME_FONT, "\r", ColorOf(UIColor::StdWhite)), nullptr);
}

TEST_F(TextDrawing, TheVersionLinesOfTheTitleMenuFitItsBox) {
    // The shipped message-set version and both program lines, as the title
    // menu shows them, read whole inside its zone (200 pixels at 800 x 600).
    Load_Version();
    ASSERT_FALSE(VERSION_TXT.empty());
    const int room = ZONE_TITLESCREENMENU.GetRect().w - PAD_LEFT;
    for (const std::string& line : {"(" + ProgramVersion() + ")", "(" + BuildLabelAndNumber() + ")",
                                    "(MSG: " + VERSION_TXT + ")"}) {
        EXPECT_LE(TextLength(GAME_FONT, line), room) << line;
    }
}
