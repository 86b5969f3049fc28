// The terminal window on a real X display: size, placement and the fixed
// size (also against a resize from outside), win.cfg (also from memory),
// the face chosen by name, colours read back from the screen, double-width
// characters at a row's end, the map-edge markers and box lines in a face
// with and without their glyphs, an overwritten screen against the same
// cells on a fresh window, refused close requests and the closed window.
#include <gtest/gtest.h>

#include "core/termenc.h"
#include "tests/gditerm/crttest.h"
#include "tests/gditerm/x11test.h"
#include "tests/support/logcapture.h"
#include "tests/support/picture_x11.h"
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

// The two faces a cell character can meet: one with its own box, arrow and
// triangle glyphs (DejaVu Sans Mono, the default), and a font configuration
// offering only a face that has none of them (Bitstream Vera Sans Mono).
struct FaceCase {
    const char* name;
    bool ownTriangles;
};
constexpr FaceCase FACES[] = {{"dejavu", true}, {"vera", false}};

void PinFace(const FaceCase& f) {
    if (std::string(f.name) == "vera") {
        x11test::PinFonts("vera", {x11test::VERA_MONO});
        hvtest::WriteFile(crt::WIN_CONFIG_FILE, "FONTNAME Bitstream Vera Sans Mono\n");
    } else {
        x11test::PinFonts("dejavu", {x11test::DEJAVU_MONO});
        std::filesystem::remove(crt::WIN_CONFIG_FILE);
    }
}

void Reopen() {
    crt::DisposeWindow();
    crt::ResetCrt();
    crt::UseX11Window();
}

TEST_F(X11Window, MapEdgeMarkersPointOutwardInEveryCharsetAndFace) {
    // The map-edge markers are the CP437 bytes 30, 31, 17 and 16 whatever
    // the character set; in UTF-8 they are control codes.  Each must be
    // drawn as a mark pointing its way, by the face's own triangle or the
    // window's: up is narrow at its top and wide at its foot, down the
    // reverse, left narrow at its left, right narrow at its right.
    for (const FaceCase& face : FACES) {
        for (const auto& [enc, charset] : {std::pair{UTF8, "UTF-8"}, std::pair{SINGLEBYTE, "ISO8859-1"}}) {
            const std::string what = std::string(face.name) + " " + charset;
            crttest::Encoding encoding(enc, charset);
            PinFace(face);
            crt::CRTInit(20, 4);
            crt::TextColor(crt::Cyan);
            crt::TextBackground(crt::Black);
            crt::GotoXY(2, 2);
            crt::Write("\x1E \x1F \x11 \x10");
            crt::RedrawScreen();
            const uint8_t up = 30;
            EXPECT_EQ(crt::CellDrawsOwnMark(&up, 1), !face.ownTriangles) << what;
            const CellShape u = ShapeOf(1, 1), d = ShapeOf(3, 1), l = ShapeOf(5, 1), r = ShapeOf(7, 1);
            EXPECT_GT(u.Lit, 0) << what;
            EXPECT_LT(u.TopRow, u.BottomRow) << what;
            EXPECT_GT(d.TopRow, d.BottomRow) << what;
            EXPECT_LT(l.LeftColumn, l.RightColumn) << what;
            EXPECT_GT(r.LeftColumn, r.RightColumn) << what;
            Reopen();
        }
    }
}

TEST_F(X11Window, BoxLinesAreTheWindowsOwnAndPointersWhereTheFaceLacksThem) {
    crttest::Encoding latin1(SINGLEBYTE, "ISO8859-1");
    struct Case {
        uint8_t byte;
        bool ownWithTriangles, ownWithout;
    };
    const Case cases[] = {
        {196, true, true}, {179, true, true}, {205, true, true}, {186, true, true},  // lines, single and double
        {218, true, true}, {201, true, true}, {197, true, true},                    // corners and a crossing
        {30, false, true}, {16, false, true}, {24, false, true}, {27, false, true},  // triangles and arrows
        {'A', false, false}, {233, false, false}, {1, false, false},                 // letters; a bare control code
    };
    for (const FaceCase& face : FACES) {
        PinFace(face);
        crt::CRTInit(20, 4);
        for (const Case& c : cases) {
            EXPECT_EQ(crt::CellDrawsOwnMark(&c.byte, 1), face.ownTriangles ? c.ownWithTriangles : c.ownWithout)
                << face.name << " " << (int)c.byte;
        }
        Reopen();
    }
    EXPECT_EQ(crt::CellGlyphUtf8(&cases[12].byte, 1), "\xC3\xA9") << "Latin-1 stays itself";
}

TEST_F(X11Window, SingleByteCellsAreReadInTheTerminalsCharacterSet) {
    // The box bytes are CP437's in every single-byte set; every other byte
    // is the set's own character.
    struct Case {
        const char* charset;
        uint8_t byte;
        const char* shown;
    };
    const Case cases[] = {
        {"ISO8859-1", 0xE9, "\xC3\xA9"},         // é
        {"CP1252", 0x80, "\xE2\x82\xAC"},       // €
        {"ISO-8859-15", 0xA4, "\xE2\x82\xAC"},  // €
        {"CP1252", 196, "\xE2\x94\x80"},        // the CP437 horizontal line, not Ä
        {"CP1252", 'A', "A"},
    };
    for (const Case& c : cases) {
        crttest::Encoding encoding(SINGLEBYTE, c.charset);
        EXPECT_EQ(crt::CellGlyphUtf8(&c.byte, 1), c.shown) << c.charset << " " << (int)c.byte;
    }
}

TEST_F(X11Window, FaceIsTheOneAskedForAndHasOneAdvance) {
    // The configuration has a proportional face and no "monospace" alias:
    // "Terminal" is DejaVu Sans Mono by name; a face that is not there or
    // not of one advance falls back to "Terminal" at 16 x 8.
    struct Case {
        const char* winCfg;
        const char* family;
        int16_t fontH, fontW;
        bool warned;
    };
    const Case cases[] = {
        {"", "DejaVu Sans Mono", 15, 8, false},
        {"FONTNAME Bitstream Vera Sans Mono\n", "Bitstream Vera Sans Mono", 15, 8, false},
        {"FONTNAME Bitstream Vera Sans\nFONTHEIGHT 20\n", "DejaVu Sans Mono", 16, 8, true},  // proportional
        {"FONTNAME No Such Face\n", "DejaVu Sans Mono", 16, 8, true},
    };
    for (const Case& c : cases) {
        hvtest::LogCapture log;
        WriteWinCfg(c.winCfg);
        crt::CRTInit(80, 25);
        EXPECT_EQ(crt::X11FaceFamily(), c.family) << c.winCfg;
        EXPECT_EQ(crt::FONTH, c.fontH) << c.winCfg;
        EXPECT_EQ(crt::FONTW, c.fontW) << c.winCfg;
        EXPECT_EQ(!log.LinesStartingWith("WARNING: w32crt.").empty(), c.warned) << c.winCfg;
        crt::WindowGeometry g;
        ASSERT_TRUE(crt::X11Geometry(g));
        EXPECT_EQ(g.W, 80 * c.fontW) << c.winCfg;
        EXPECT_EQ(g.H, 25 * c.fontH) << c.winCfg;
        Reopen();
    }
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

TEST_F(X11Window, BoxBytesOfASingleByteCharsetAreDrawnAsLinesThatMeet) {
    // A line runs through its whole cell, from edge to edge, in any face
    // (Latin-1 would draw 196 as the letter "A" with two dots).
    crttest::Encoding latin1(SINGLEBYTE, "ISO8859-1");
    struct Case {
        uint8_t byte;
        bool horizontal;
    };
    const Case cases[] = {{196, true}, {205, true}, {179, false}, {186, false}};
    for (const FaceCase& face : FACES) {
        PinFace(face);
        crt::CRTInit(20, 4);
        crt::TextColor(crt::White);
        for (size_t i = 0; i < std::size(cases); ++i) {
            crt::GotoXY((int16_t)(3 + 2 * i), 2);
            crt::Write(std::string(1, (char)cases[i].byte));
        }
        crt::RedrawScreen();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int x0 = (int)(2 + 2 * i) * crt::FONTW, y0 = crt::FONTH;
            bool edgeToEdge = false;
            if (cases[i].horizontal) {
                for (int y = y0; y < y0 + crt::FONTH && !edgeToEdge; ++y)
                    edgeToEdge = crt::X11PixelAt(x0, y) != 0 && crt::X11PixelAt(x0 + crt::FONTW - 1, y) != 0;
            } else {
                for (int x = x0; x < x0 + crt::FONTW && !edgeToEdge; ++x)
                    edgeToEdge = crt::X11PixelAt(x, y0) != 0 && crt::X11PixelAt(x, y0 + crt::FONTH - 1) != 0;
            }
            EXPECT_TRUE(edgeToEdge) << face.name << " " << (int)cases[i].byte;
        }
        Reopen();
    }
}

TEST_F(X11Window, OverwrittenScreenEqualsTheSameCellsOnAFreshWindow) {
    // A screen is written and shown, then overwritten with other text in
    // other colours: shorter lines, blanks, box characters, multibyte text,
    // a double-width character over two narrow ones and narrow ones over a
    // double-width one.  Every cell must show what the same cells show on
    // a window that never showed the first screen.
    crttest::Encoding utf8(UTF8);
    for (const FaceCase& face : FACES) {
        PinFace(face);
        crt::CRTInit(40, 8);
        auto firstScreen = [] {
            crt::TextColor(crt::Yellow);
            crt::TextBackground(crt::Blue);
            for (int16_t row = 1; row <= 8; ++row) {
                crt::GotoXY(1, row);
                crt::Write("Take your time. Everything here is hon");
            }
            crt::GotoXY(1, 7);
            crt::Write("\xC3\xA9\xC3\xA9\xE2\x82\xAC ab");  // "éé€ ab"
        };
        firstScreen();
        crt::RedrawScreen();
        crt::TextColor(crt::LightGreen);
        crt::TextBackground(crt::Black);
        crt::GotoXY(1, 1);
        crt::Write("$49941");
        crt::ClrEol();
        crt::TextColor(crt::White);
        crt::TextBackground(crt::Red);
        crt::GotoXY(3, 2);
        crt::Write("   ");
        crt::GotoXY(1, 3);
        crt::Write("\xE2\x94\x8C\xE2\x94\x80\xE2\x95\x90\xE2\x95\x97");  // box characters in UTF-8
        crt::GotoXY(2, 4);
        crt::Write("\xE2\x82\xAC\xC3\xBC");  // "€ü" over narrow letters
        crt::GotoXY(1, 7);
        crt::Write("xyz");                      // narrow letters over "é" and half of the next
        crt::GotoXY(10, 5);
        crt::Write("\x1E\x1F\x11\x10");       // the map-edge markers
        crt::TextBackground(crt::Black);
        crt::Window(20, 6, 40, 8);
        crt::ClrScr();                          // empty cells in the current background
        crt::Window(1, 1, 40, 8);
        crt::RedrawScreen();
        const hvshot::Picture shown = hvshot::X11WindowPicture();
        ASSERT_FALSE(shown.Empty());
        EXPECT_FALSE(hvshot::Compare(shown, hvshot::X11CellsAfreshPicture()))
            << face.name;

        // The same cells on a window of their own.
        const size_t cells = 40 * 8;
        std::vector<uint8_t> bytes(crt::VIRTUALSCREEN.get(), crt::VIRTUALSCREEN.get() + cells * crt::MAXMULTIBYTELEN);
        std::vector<uint8_t> fg(crt::FGCOL.get(), crt::FGCOL.get() + cells);
        std::vector<uint8_t> bg(crt::BGCOL.get(), crt::BGCOL.get() + cells);
        Reopen();
        crt::CRTInit(40, 8);
        std::copy(bytes.begin(), bytes.end(), crt::VIRTUALSCREEN.get());
        std::copy(fg.begin(), fg.end(), crt::FGCOL.get());
        std::copy(bg.begin(), bg.end(), crt::BGCOL.get());
        crt::TextBackground(crt::Black);
        crt::RedrawScreen();
        const hvshot::Picture fresh = hvshot::X11WindowPicture();
        const hvshot::Difference d = hvshot::Compare(shown, fresh);
        EXPECT_FALSE(d) << face.name << ": " << d.Describe() << " (cell " << d.FirstX / crt::FONTW + 1 << ", "
                        << d.FirstY / crt::FONTH + 1 << ")";
        long green = 0;
        for (int y = 0; y < crt::FONTH; ++y)
            for (int x = 0; x < 6 * crt::FONTW; ++x) green += fresh.At(x, y) == 0x00FF00;
        EXPECT_GT(green, 0) << "the light green money is drawn";
        Reopen();
    }
}

TEST_F(X11Window, ResizedWindowKeepsTheGridSizeAndShowsTheNextChange) {
    crt::CRTInit(80, 25);
    crt::GotoXY(1, 1);
    crt::Write("Halvork", true);
    ASSERT_TRUE(crt::X11ResizeFromOutside(1000, 700));
    // The size comes back while the game waits for its next key; the key's
    // change then shows, and nothing else differs from the cells.
    ASSERT_TRUE(crt::X11SendKey('a', 0));
    crt::X11Sync();
    bool typed = false;
    EXPECT_EQ(Key(typed), 'a');
    crt::X11Sync();
    crt::WindowGeometry g;
    ASSERT_TRUE(crt::X11Geometry(g));
    EXPECT_EQ(g.W, 640);
    EXPECT_EQ(g.H, 375);
    crt::GotoXY(1, 1);
    crt::Write("a", true);
    crt::RedrawScreen();
    EXPECT_EQ(crt::X11WindowDiffersFromCells(), "");
    EXPECT_EQ(crt::VIRTUALSCREEN[0], 'a');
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
