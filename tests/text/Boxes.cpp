// Frames: box characters per terminal and character set, the map border
// with its markers, thin boxes and the yes/no separator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/text/texttest.h"

namespace {

using hvtest::CellTerm;
using texttest::Screen;

using texttest::ExpectGolden;

TEST(Boxes, MapBorderWithEveryMarker) {
    struct Case {
        TerminalKind kind;
        ENC_TYPE enc;
        const char* golden;
    };
    const Case cases[] = {
        {TerminalKind::Sdl, SINGLEBYTE, "mapborder_sdl.txt"},
        {TerminalKind::Gdi, SINGLEBYTE, "mapborder_gdi.txt"},
        {TerminalKind::Sdl, UTF8, "mapborder_utf8.txt"},
    };
    for (const Case& c : cases) {
        Screen screen({}, c.enc);
        CellTerm term(c.kind);
        DrawMapBorder(true, true, true, true);
        ExpectGolden(term.Dump(), c.golden);
        EXPECT_EQ(term.FgAt(1, 1), 3) << "Cyan frame";
        EXPECT_EQ(term.FgAt(25, 1), 3) << "markers in the frame's colour";
    }
}

TEST(Boxes, GdiMarkersAreArrowsOnAnyCharacterSet) {
    Screen screen({}, UTF8);
    CellTerm term(TerminalKind::Gdi);
    DrawMapBorder(true, true, true, true);
    EXPECT_EQ(term.Row(1).substr(0, 1), "+") << "UTF-8: plain corners";
    EXPECT_EQ(term.TextAt(23, 1), "\xE2\x96\xB2") << "up-pointing triangle";
    EXPECT_EQ(term.TextAt(23, 20), "\xE2\x96\xBC");
    EXPECT_EQ(term.TextAt(1, 9), "\xE2\x97\x84");
    EXPECT_EQ(term.TextAt(49, 12), "\xE2\x96\xBA");
}

TEST(Boxes, AllFlagsOffDrawsTheFrameOnly) {
    Screen screen;
    CellTerm term(TerminalKind::Sdl);
    DrawMapBorder(false, false, false, false);
    EXPECT_EQ(term.Row(1), "\xE2\x94\x8C" + [] {
        std::string s;
        for (int i = 0; i < 47; ++i) s += "\xE2\x94\x80";
        return s;
    }() + "\xE2\x94\x90");
    EXPECT_EQ(term.Row(10), "\xE2\x94\x82" + std::string(47, ' ') + "\xE2\x94\x82");
}

TEST(Boxes, ThinBoxesKeepTheirCorners) {
    Screen screen({}, UTF8);
    CellTerm term(TerminalKind::Sdl);
    DrawZoneBorder(3, 2, 4, 5, UIColor::White);    // two columns: no horizontal run
    DrawZoneBorder(10, 2, 15, 3, UIColor::White);  // two rows: no vertical run
    DrawZoneBorder(20, 2, 20, 2, UIColor::White);  // one cell
    EXPECT_EQ(term.Row(2), "  ++     +----+    +");
    EXPECT_EQ(term.Row(3), "  ||     +----+");
    EXPECT_EQ(term.Row(4), "  ||");
    EXPECT_EQ(term.Row(5), "  ++");
}

TEST(Boxes, BoxSets) {
    struct Case {
        TerminalKind kind;
        const char* charset;
        uint8_t ul, h, v, sep;
    };
    const Case cases[] = {
        {TerminalKind::Sdl, "ISO8859-1", 218, 196, 179, 196},
        {TerminalKind::Gdi, "ISO8859-1", 213, 205, 179, '~'},
        {TerminalKind::Sdl, "UTF-8", '+', '-', '|', '~'},
        {TerminalKind::Gdi, "EUC-JP", '+', '-', '|', '~'},
    };
    for (const Case& c : cases) {
        Screen screen;
        CellTerm term(c.kind);
        TERMINAL_CHARSET = c.charset;
        const BoxChars box = CurrentBoxChars();
        EXPECT_EQ(box.UL, c.ul) << c.charset;
        EXPECT_EQ(box.Horizontal, c.h) << c.charset;
        EXPECT_EQ(box.Vertical, c.v) << c.charset;
        EXPECT_EQ(box.Separator, c.sep) << c.charset;
    }
}

TEST(Boxes, YesNoSeparatorRow) {
    Screen screen({}, UTF8);
    CellTerm term(TerminalKind::Gdi);
    Write(std::string(80 * 24, '#'));
    SetupYesNoDisplay();
    // Box 11..43 x 4..16; the separator on row 13, columns 12..42.
    EXPECT_EQ(term.Row(13), std::string(10, '#') + "|" + std::string(31, '~') + "|" + std::string(37, '#'));
    EXPECT_EQ(term.Row(4), std::string(10, '#') + "+" + std::string(31, '-') + "+" + std::string(37, '#'));
    EXPECT_EQ(term.Row(5), std::string(10, '#') + "|" + std::string(31, ' ') + "|" + std::string(37, '#'));
    EXPECT_EQ(term.FgAt(12, 13), 9) << "LightBlue";
    SetupMemoDisplay();
    EXPECT_EQ(term.FgAt(12, 13), 13) << "LightMagenta";
}

TEST(Boxes, BackpackAndCharacterGeneratorFrames) {
    Screen screen({}, UTF8);
    CellTerm term(TerminalKind::Sdl);
    DrawBPBorder();
    EXPECT_EQ(term.TextAt(4, 2), "+") << "one cell outside the equipment menu (5, 3)";
    EXPECT_EQ(term.TextAt(46, 19), "+") << "one cell outside the inventory menu (45, 18)";
    EXPECT_EQ(term.FgAt(4, 2), 15);
    DrawCharGenBorder();
    EXPECT_EQ(term.FgAt(1, 1), 9) << "PlayerBlue around the map";
    EXPECT_EQ(term.FgAt(51, 1), 1) << "Blue around the prompt (52, 2)";
    SetupInteractDisplay(UIColor::Yellow);
    EXPECT_EQ(term.TextAt(2, 1), "+") << "on the edge cells of the conversation frame";
    EXPECT_EQ(term.FgAt(48, 20), 14);
}

}  // namespace
