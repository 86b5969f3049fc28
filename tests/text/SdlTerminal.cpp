// The SDL2-emulated terminal: window size from the font, drawing rules,
// box bytes through the CP437 table, and what a start without a font does.
#include <gtest/gtest.h>

#include "tests/support/logcapture.h"
#include "tests/support/picture_sdl.h"
#include "tests/text/sdltest.h"
#include "text/terminal.h"

namespace {

using sdltest::CellIs;
using sdltest::Env;

TEST(SdlTerminal, WindowSizeFollowsTheFont) {
    Env env;
    env.Open();
    ASSERT_NE(GAME_FONT, nullptr);
    int wM = 0, hM = 0, wMM = 0, hMM = 0;
    TTF_SizeUTF8(GAME_FONT, "M", &wM, &hM);
    TTF_SizeUTF8(GAME_FONT, "MM", &wMM, &hMM);
    int w = 0, h = 0;
    SDL_GetWindowSize(GAME_WINDOW, &w, &h);
    EXPECT_EQ(w, 80 * std::max(wM, wMM / 2));
    EXPECT_EQ(h, 25 * hMM);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(GAME_WINDOW)), "Halvork Arena ASCII-SDL Version");
    EXPECT_EQ(InstalledTerminal(), &SdlTerminal());
}

TEST(SdlTerminal, DrawingRules) {
    Env env;
    env.Open();
    // A write on Blue fills its cells.
    TextBackground(TermColor{1, 0, 0, 192});
    TextColor(TermColor{15, 255, 255, 255});
    GotoXY(3, 3);
    Write("  ");
    EXPECT_TRUE(CellIs(3, 3, 0, 0, 192));
    EXPECT_TRUE(CellIs(4, 3, 0, 0, 192));
    EXPECT_EQ(WhereX(), 5);
    // ClrScr fills black, whatever the background.
    ClrScr();
    EXPECT_TRUE(CellIs(3, 3, 0, 0, 0));
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);

    // A write outside the window draws nothing and still advances.
    Window(10, 10, 20, 12);
    GotoXY(12, 1);  // column 21
    Write("X");
    EXPECT_TRUE(CellIs(21, 10, 0, 0, 0));
    EXPECT_EQ(WhereX(), 13);
    // Inside, a text is cut at the window's edge (nothing runs over what
    // lies beside the window) and the cursor still advances by the whole.
    GotoXY(11, 2);
    Write("   ");
    EXPECT_TRUE(CellIs(20, 11, 0, 0, 192));
    EXPECT_TRUE(CellIs(21, 11, 0, 0, 0));
    EXPECT_EQ(WhereX(), 14);

    // ClrEol in a window reaching the last column clears that column too.
    Window(1, 1, 80, 25);
    GotoXY(79, 5);
    Write("  ");
    EXPECT_TRUE(CellIs(80, 5, 0, 0, 192));
    GotoXY(79, 5);
    ClrEol();
    EXPECT_TRUE(CellIs(80, 5, 0, 0, 0));
    EXPECT_TRUE(CellIs(79, 5, 0, 0, 0));
}

TEST(SdlTerminal, BoxBytesDrawTheirLineCharacters) {
    Env env("ISO8859-1", "C");
    env.Open();
    ASSERT_EQ(TENC, SINGLEBYTE);
    TextBackground(TermColor{});
    TextColor(TermColor{15, 255, 255, 255});
    GotoXY(2, 2);
    Write("\xDA");  // CP437 upper-left corner, a Latin-1 letter otherwise
    const std::vector<int> drawn = sdltest::CellInk(2, 2);

    const auto paint = [](const uint16_t* text) {
        SDL_FillRect(GAME_SCREEN, nullptr, 0);
        SDL_Surface* s = TTF_RenderUNICODE_Solid(GAME_FONT, text, SDL_Color{255, 255, 255, 255});
        // Centred in the cell and cut to it, as the terminal paints a cell.
        SDL_Rect cell{CHARWIDTH, CHARHEIGHT, CHARWIDTH, CHARHEIGHT};
        SDL_SetClipRect(GAME_SCREEN, &cell);
        SDL_Rect dest{CHARWIDTH + (CHARWIDTH - s->w) / 2, CHARHEIGHT, 0, 0};
        SDL_BlitSurface(s, nullptr, GAME_SCREEN, &dest);
        SDL_SetClipRect(GAME_SCREEN, nullptr);
        SDL_FreeSurface(s);
        return sdltest::CellInk(2, 2);
    };
    const uint16_t corner[] = {0x250C, 0};
    const uint16_t letter[] = {0x00DA, 0};
    EXPECT_EQ(drawn, paint(corner)) << "U+250C";
    EXPECT_NE(drawn, paint(letter)) << "not the Latin-1 letter";
}

TEST(SdlTerminal, OneCharacterWritesRenderEachGlyphOnce) {
    Env env;
    env.Open();
    FreeGlyphCache();
    for (int pass = 0; pass < 3; ++pass) {
        for (int x = 1; x <= 40; ++x) {
            GotoXY((int16_t)x, 4);
            TextColor(x % 2 == 0 ? TermColor{14, 255, 255, 0} : TermColor{2, 0, 128, 0});
            Write(x % 3 == 0 ? "#" : ".");
        }
    }
    EXPECT_EQ(GlyphRenders(), 4) << "two glyphs in two colours";
}

// A text shows each character in its own cell: written whole or one
// character at a time, at a cell or the next, the same pixels, so columns of
// values line up whatever the font's own advances.
TEST(SdlTerminal, EveryCharacterKeepsToItsCell) {
    Env env;
    env.Open();
    TextColor(TermColor{15, 255, 255, 255});
    const std::string text = "Mil1 16.5kg";
    GotoXY(2, 4);
    Write(text);
    for (size_t i = 0; i < text.size(); ++i) {
        GotoXY((int16_t)(3 + i), 6);
        Write(text.substr(i, 1));
    }
    const hvshot::Picture p = hvshot::FromSurface(GAME_SCREEN);
    const int w = (int)text.size() * CHARWIDTH;
    const hvshot::Picture whole = hvshot::Crop(p, hvshot::Rect{CHARWIDTH, 3 * CHARHEIGHT, w, CHARHEIGHT});
    const hvshot::Picture single = hvshot::Crop(p, hvshot::Rect{2 * CHARWIDTH, 5 * CHARHEIGHT, w, CHARHEIGHT});
    EXPECT_FALSE(hvshot::Compare(whole, single)) << hvshot::Compare(whole, single).Describe();
    EXPECT_TRUE(hvshot::Compare(whole, hvshot::Picture(w, CHARHEIGHT))) << "the text was drawn";
}

// The window's pixels as SDL shows them, read back from its surface.
hvshot::Picture Shown() { return hvshot::FromSurface(SDL_GetWindowSurface(GAME_WINDOW)); }

// The cell buffer painted afresh onto a surface of the window's size.
hvshot::Picture Afresh() {
    SDL_Surface* fresh = PaintTerminalAfresh();
    hvshot::Picture p = hvshot::FromSurface(fresh);
    SDL_FreeSurface(fresh);
    return p;
}

// After every resize the next key read paints the screen afresh at the new
// size, and what a key then changes shows in the window.
TEST(SdlTerminal, EveryResizeIsPaintedAfreshAndKeysKeepShowing) {
    Env env;
    env.Open();
    DrawMapBorder(true, true, true, true);
    TextColor(TermColor{14, 255, 255, 0});
    GotoXY(3, 3);
    Write("Before");
    DoFlip();
    int w = 0, h = 0;
    SDL_GetWindowSize(GAME_WINDOW, &w, &h);
    struct Step {
        const char* what;
        int w, h;
        const char* key;
    };
    const Step steps[] = {{"larger", w + 240, h + 120, "a"}, {"smaller", w / 2, h / 2, "b"}, {"back", w, h, "c"}};
    int16_t column = 5;
    for (const Step& s : steps) {
        SDL_SetWindowSize(GAME_WINDOW, s.w, s.h);
        sdltest::PushText(s.key);
        EXPECT_EQ(RPGKey_Raw(), (uint8_t)s.key[0]) << s.what;
        const hvshot::Picture before = Shown();
        ASSERT_EQ(before.W, s.w) << s.what;
        ASSERT_EQ(before.H, s.h) << s.what;
        EXPECT_FALSE(hvshot::Compare(before, Afresh())) << s.what << ": " << hvshot::Compare(before, Afresh()).Describe();

        // The key's change: its letter at the next cell of row 6.
        GotoXY(column, 6);
        Write(s.key);
        DoFlip();
        const hvshot::Picture after = Shown();
        const hvshot::Rect cell{(column - 1) * CHARWIDTH, 5 * CHARHEIGHT, CHARWIDTH, CHARHEIGHT};
        EXPECT_TRUE(hvshot::Compare(before, after, cell)) << s.what << ": the letter shows";
        EXPECT_FALSE(hvshot::Compare(after, Afresh())) << s.what << ": " << hvshot::Compare(after, Afresh()).Describe();
        ++column;
    }
}

TEST(SdlTerminal, NoFontEndsTheProgram) {
    Env env;
    for (FontSearchNameDesc& entry : FONTSEARCHNAME_BIG) entry.FONTFILE.clear();
    EXPECT_EXIT(InitVideoEmu(), testing::ExitedWithCode(255), "ERROR: ascii_sdlinit: no terminal font could be opened.");
}

TEST(SdlTerminal, ShippedDataOpensAFontAndEverySound) {
    Env env("UTF-8", "UTF-8", false);
    hvtest::LogCapture log;
    env.Open();
    EXPECT_NE(GAME_FONT, nullptr);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("SDL_mixer error"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
    EXPECT_GE(log.CountPrefix("[Name:"), 1) << "a line per font tried";
    EXPECT_TRUE(log.Has("[Name:5;Dir:2]=Image\\VeraBd.ttf"));
}

}  // namespace
