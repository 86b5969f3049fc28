// The terminal window on a real X display: size, placement and the fixed
// size, win.cfg (also from memory), colours read back from the screen,
// double-width characters at a row's end, the map-edge markers and the
// stand-ins for characters the font lacks, refused close requests and the
// closed window.
#include <gtest/gtest.h>

#include "core/termenc.h"
#include "tests/gditerm/crttest.h"
#include "tests/gditerm/x11test.h"
#include "tests/support/logcapture.h"
#include "ui/textentry.h"

namespace {

using x11test::WindowTest;

class X11Window : public WindowTest {};

// True when some pixel of the cell is not the colour.
bool CellHasOtherThan(int col, int row, int64_t color) {
    for (int y = row * crt::FONTH; y < (row + 1) * crt::FONTH; ++y) {
        for (int x = col * crt::FONTW; x < (col + 1) * crt::FONTW; ++x) {
            if (crt::X11PixelAt(x, y) != color) return true;
        }
    }
    return false;
}

// The lit pixels of a cell (anything not black): the lit span of its
// topmost and bottommost lit rows and of its leftmost and rightmost lit
// columns.
struct CellShape {
    int Lit = 0;
    int TopRow = 0, BottomRow = 0, LeftColumn = 0, RightColumn = 0;
};
CellShape ShapeOf(int col, int row) {
    const int w = crt::FONTW, h = crt::FONTH;
    auto lit = [&](int x, int y) { return crt::X11PixelAt(col * w + x, row * h + y) != 0x000000; };
    // From the first lit pixel to the last along one row or one column.
    auto span = [&](bool alongRow, int fixed) {
        int first = -1, last = -1;
        for (int i = 0; i < (alongRow ? w : h); ++i) {
            if (alongRow ? lit(i, fixed) : lit(fixed, i)) {
                if (first < 0) first = i;
                last = i;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    CellShape s;
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!lit(x, y)) continue;
            ++s.Lit;
            if (top < 0) top = y;
            bottom = y;
            if (left < 0 || x < left) left = x;
            right = std::max(right, x);
        }
    }
    if (s.Lit == 0) return s;
    s.TopRow = span(true, top);
    s.BottomRow = span(true, bottom);
    s.LeftColumn = span(false, left);
    s.RightColumn = span(false, right);
    return s;
}

TEST_F(X11Window, MapEdgeMarkersPointOutwardInEveryCharsetAndFont) {
    // The map-edge markers are the CP437 bytes 30, 31, 17 and 16 whatever
    // the character set; in UTF-8 they are control codes, and a font without
    // the triangles has only its empty box for them.  Each must be drawn as
    // a mark pointing its way: up is narrow at its top and wide at its foot,
    // down the reverse, left narrow at its left, right narrow at its right.
    struct Case {
        ENC_TYPE enc;
        const char* charset;
        const char* winCfg;
    };
    const Case cases[] = {
        {UTF8, "UTF-8", ""},
        {SINGLEBYTE, "ISO8859-1", ""},
        {UTF8, "UTF-8", "FONTNAME Bitstream Vera Sans Mono\n"},  // the shipped face: no triangles
        {SINGLEBYTE, "ISO8859-1", "FONTNAME Bitstream Vera Sans Mono\n"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.charset) + " " + c.winCfg;
        crttest::Encoding enc(c.enc, c.charset);
        WriteWinCfg(c.winCfg);
        crt::CRTInit(20, 4);
        crt::TextColor(crt::Cyan);
        crt::TextBackground(crt::Black);
        crt::GotoXY(2, 2);
        crt::Write("\x1E \x1F \x11 \x10");
        crt::RedrawScreen();
        const CellShape up = ShapeOf(1, 1), down = ShapeOf(3, 1), left = ShapeOf(5, 1), right = ShapeOf(7, 1);
        EXPECT_GT(up.Lit, 0) << what;
        EXPECT_LT(up.TopRow, up.BottomRow) << what;
        EXPECT_GT(down.TopRow, down.BottomRow) << what;
        EXPECT_LT(left.LeftColumn, left.RightColumn) << what;
        EXPECT_GT(right.LeftColumn, right.RightColumn) << what;
        crt::DisposeWindow();
        crt::ResetCrt();
        crt::UseX11Window();
    }
}

TEST_F(X11Window, BoxAndArrowCharactersTheFontLacksGetStandIns) {
    crttest::Encoding latin1(SINGLEBYTE, "ISO8859-1");
    WriteWinCfg("FONTNAME Bitstream Vera Sans Mono\n");
    crt::CRTInit(20, 4);
    struct Case {
        uint8_t byte;
        const char* shown;
    };
    const Case cases[] = {
        {30, "^"}, {31, "v"}, {17, "<"}, {16, ">"}, {24, "^"}, {27, "<"},
        {196, "-"}, {179, "|"}, {205, "="}, {186, "|"}, {218, "+"}, {213, "+"},
        {'A', "A"}, {233, "\xC3\xA9"},  // ordinary Latin-1 stays itself
        {1, ""},                         // a control code with no picture draws nothing
    };
    for (const Case& c : cases) EXPECT_EQ(crt::CellGlyphUtf8(&c.byte, 1), c.shown) << (int)c.byte;
}

TEST_F(X11Window, DefaultsGiveFifteenByEightCellsCentred) {
    crt::CRTInit(80, 25);
    EXPECT_EQ(crt::FONTH, 15);
    EXPECT_EQ(crt::FONTW, 8);
    EXPECT_EQ(crt::FONTNAME, "Terminal");
    crt::WindowGeometry g;
    ASSERT_TRUE(crt::X11Geometry(g));
    EXPECT_EQ(g.Title, "Halvork");
    EXPECT_EQ(g.W, 640);
    EXPECT_EQ(g.H, 375);
    EXPECT_EQ(g.X, (g.ScreenW - 640) / 2);
    EXPECT_EQ(g.Y, (g.ScreenH - 375) / 2);
    EXPECT_EQ(g.MinW, 640) << "the size is fixed";
    EXPECT_EQ(g.MaxW, 640);
    EXPECT_EQ(g.MinH, 375);
    EXPECT_EQ(g.MaxH, 375);
}

TEST_F(X11Window, FontHeightAndColourFromWinCfg) {
    WriteWinCfg("FONTHEIGHT 20\nCOLOR 1 0 0 255\n");
    crt::CRTInit(80, 25);
    EXPECT_EQ(crt::FONTH, 20);
    EXPECT_EQ(crt::FONTW, 11);
    crt::WindowGeometry g;
    ASSERT_TRUE(crt::X11Geometry(g));
    EXPECT_EQ(g.W, 880);
    EXPECT_EQ(g.H, 500);
    crt::TextBackground(crt::Blue);
    crt::GotoXY(3, 2);
    crt::Write(" ");
    crt::TextBackground(crt::Black);
    crt::RedrawScreen();
    // The first colour value is the blue component: 0 0 255 is pure red.
    EXPECT_EQ(crt::X11PixelAt(2 * 11 + 5, 1 * 20 + 10), 0xFF0000);
    EXPECT_EQ(crt::X11PixelAt(5, 5), 0x000000) << "an empty cell shows the background current at the paint";
}

TEST_F(X11Window, OnlyWinposXIsNotCentred) {
    WriteWinCfg("WINPOS_X 37\n");
    crt::CRTInit(80, 25);
    EXPECT_EQ(crt::WIN_X, 37);
    EXPECT_EQ(crt::WIN_Y, -1);
    crt::WindowGeometry g;
    ASSERT_TRUE(crt::X11Geometry(g));
    EXPECT_EQ(g.X, 37);
    EXPECT_EQ(g.Y, -1);
}

TEST_F(X11Window, ReadFromMemoryByTheTable) {
    struct Case {
        const char* text;
        int16_t fontH, fontW, weight;
        std::string name;
    };
    const Case cases[] = {
        {"FONTWEIGHT 1000\n", 15, 8, 0, "Terminal"},                     // out of range: ignored
        {"fontweight 700\n", 15, 8, 700, "Terminal"},                    // keys are upper-cased
        {"% FONTHEIGHT 30\n\nFONTHEIGHT 18\n", 18, 10, 0, "Terminal"},  // "%" and empty lines skipped
        {"FONTHEIGHT 0\nFONTHEIGHT -4\n", 15, 8, 0, "Terminal"},         // not above 0: default
        {"FONTNAME  DejaVu   Sans Mono\r\n", 15, 8, 0, "DejaVu Sans Mono"},
        {"NOSUCHKEY 5\nFONTHEIGHT\n", 15, 8, 0, "Terminal"},
    };
    for (const Case& c : cases) {
        crt::LoadWinCfgText(c.text, 80, 25);
        EXPECT_EQ(crt::FONTH, c.fontH) << c.text;
        EXPECT_EQ(crt::FONTW, c.fontW) << c.text;
        EXPECT_EQ(crt::FONTWEIGHT, c.weight) << c.text;
        EXPECT_EQ(crt::FONTNAME, c.name) << c.text;
        EXPECT_EQ(crt::WIN_X, -1) << c.text;
    }
    crt::LoadWinCfgText("COLOR 16 1 2 3\nCOLOR -1 1 2 3\nCOLOR 15 1 2 3\n", 80, 25);
    EXPECT_EQ(crt::COLORTABLE[15], 0x010203u);
    EXPECT_EQ(crt::COLORTABLE[14], crt::DefaultColorTable()[14]);
}

TEST_F(X11Window, FontHeightPastTheWindowLimitIsRefused) {
    hvtest::LogCapture log;
    // 1311 rows of 25 cells: 32,775 pixels, past the 32,767 a window can be.
    crt::LoadWinCfgText("FONTHEIGHT 1311\n", 80, 25);
    EXPECT_EQ(crt::FONTH, 15);
    EXPECT_EQ(log.LinesStartingWith("win.cfg: FONTHEIGHT 1311").size(), 1u);
    crt::LoadWinCfgText("FONTHEIGHT 1310\n", 40, 25);
    EXPECT_EQ(crt::FONTH, 1310) << "32,750 pixels still fit";
    // A wide grid: 255 cells of 129 pixels pass the limit even though the
    // rows fit.
    crt::LoadWinCfgText("FONTHEIGHT 256\n", 255, 25);
    EXPECT_EQ(crt::FONTH, 15);
    crt::LoadWinCfgText("FONTHEIGHT 99999999\n", 80, 25);
    EXPECT_EQ(crt::FONTH, 15);
}

TEST_F(X11Window, TwoCellCharacterInTheLastColumnIsDrawnWholeOnTheNextRow) {
    crttest::Encoding utf8(UTF8);
    crt::CRTInit(80, 25);
    crt::TextColor(crt::White);
    crt::TextBackground(crt::Black);
    crt::GotoXY(80, 1);
    crt::Write("\xC3\xA9");  // "é": a multibyte character takes two cells
    crt::RedrawScreen();
    EXPECT_FALSE(CellHasOtherThan(79, 0, 0x000000)) << "the last cell of the row stays empty";
    EXPECT_TRUE(CellHasOtherThan(0, 1, 0x000000) || CellHasOtherThan(1, 1, 0x000000));
    EXPECT_EQ(crt::VIRTUALSCREEN[(size_t)(1 * 80 + 0) * crt::MAXMULTIBYTELEN], 0xC3);
}

TEST_F(X11Window, BoxBytesOfASingleByteCharsetAreDrawnAsLines) {
    crttest::Encoding latin1(SINGLEBYTE, "ISO8859-1");
    crt::CRTInit(20, 4);
    crt::TextColor(crt::White);
    crt::GotoXY(3, 2);
    crt::Write(std::string(1, (char)196) + "\xC4");  // the CP437 horizontal line, twice
    crt::RedrawScreen();
    // A line runs through the whole cell, from its left to its right edge
    // (Latin-1 would draw the letter "A" with two dots, which does not).
    bool edgeToEdge = false;
    for (int y = 1 * crt::FONTH; y < 2 * crt::FONTH && !edgeToEdge; ++y) {
        edgeToEdge = crt::X11PixelAt(2 * crt::FONTW, y) != 0 && crt::X11PixelAt(3 * crt::FONTW - 1, y) != 0;
    }
    EXPECT_TRUE(edgeToEdge);
}

TEST_F(X11Window, UnchangedCellsAreNotPaintedAgain) {
    crt::CRTInit(80, 25);
    crt::RedrawScreen();
    const long first = crt::X11CellsPainted();
    crt::RedrawScreen();
    EXPECT_EQ(crt::X11CellsPainted(), first);
    crt::GotoXY(1, 1);
    crt::Write("ab");
    crt::RedrawScreen();
    EXPECT_EQ(crt::X11CellsPainted(), first + 2);
}

TEST_F(X11Window, CloseRequestsAreRefusedEachTime) {
    hvtest::LogCapture log;
    crt::CRTInit(80, 25);
    ASSERT_TRUE(crt::X11SendClose());
    ASSERT_TRUE(crt::X11SendClose());
    ASSERT_TRUE(crt::X11SendKey('a', 0));
    crt::X11Sync();
    bool typed = false;
    EXPECT_EQ(Key(typed), 'a') << "the game goes on";
    EXPECT_EQ(log.Count("Sorry: Please Quit from a game menu."), 2);
    crt::WindowGeometry g;
    EXPECT_TRUE(crt::X11Geometry(g)) << "the window stays";
}

TEST_F(X11Window, DisposeWindowClosesAndWritingThenDoesNothing) {
    crt::CRTInit(80, 25);
    EXPECT_EQ(crt::DisposeWindow(), 0);
    crt::WindowGeometry g;
    EXPECT_FALSE(crt::X11Geometry(g));
    crt::GotoXY(1, 1);
    crt::Write("x", true);
    crt::RedrawScreen();
    crt::CursorOn();
    EXPECT_EQ(crt::VIRTUALSCREEN, nullptr);
    EXPECT_EQ(crt::DisposeWindow(), 0) << "a second close is nothing";
    bool typed = true;
    EXPECT_EQ(Key(typed), 0) << "no key after the quit";
}

TEST_F(X11Window, ScreenshotIsAPngOfTheWindow) {
    crt::CRTInit(20, 4);
    crt::Write("Halvork", true);
    const std::string file = hvtest::Root() + "/x11window/shot.png";
    ASSERT_TRUE(crt::SaveWindowImage(file));
    const std::string png = hvtest::ReadFile(file);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
}

}  // namespace
