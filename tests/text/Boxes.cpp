// Frames: box characters per terminal and character set, the map border
// with its markers, thin boxes and the yes/no separator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/picture_sdl.h"
#include "tests/text/sdltest.h"
#include "tests/text/texttest.h"
#include "text/coninfo.h"
#include "text/conmenus.h"
#include "text/context.h"

namespace {

using hvtest::CellTerm;
using texttest::Screen;

using texttest::ExpectGolden;

// Each pass draws with all four flags on and compares the whole screen with a golden file. Screen
// and terminal are built anew per case, so no cell of one case can carry over into the next.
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

// The frame runs from (1, 1) to (49, 20), so the four probed cells lie on its top, bottom, left
// and right edges. UTF-8 changes the corners to "+" here but must leave the markers alone.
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
    // The horizontal line character is three bytes in UTF-8, so std::string(47, c) cannot repeat
    // it and a lambda called on the spot builds the run. One corner, 47 lines and one corner make
    // the 49 columns of the frame, with no marker left in the middle.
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
    // Arguments are left, top, right and bottom, all inclusive. Row 2 below shows it: columns 3
    // and 4 hold the first box, 10 to 15 the second with four dashes between its corners, and
    // column 20 the single cell, where one "+" stands for all four corners.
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
    // The set depends on terminal and character set together. ISO8859-1 gives line characters,
    // with other corners and horizontals on Gdi than on Sdl, and the other two character sets fall
    // back to plain ASCII. The separator is "~" in every case but the first, where it equals the
    // horizontal line.
    const Case cases[] = {
        {TerminalKind::Sdl, "ISO8859-1", 218, 196, 179, 196},
        {TerminalKind::Gdi, "ISO8859-1", 213, 205, 179, '~'},
        {TerminalKind::Sdl, "UTF-8", '+', '-', '|', '~'},
        {TerminalKind::Gdi, "EUC-JP", '+', '-', '|', '~'},
    };
    for (const Case& c : cases) {
        Screen screen;
        CellTerm term(c.kind);
        // Set after the screen and the terminal exist, so nothing their constructors do can
        // replace it before CurrentBoxChars is called. The first and third cases differ in this
        // string alone.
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
    // A background of "#" shows exactly which cells the box touches. In the rows checked below,
    // columns 1 to 10 and 44 to 80 must keep it, which gives 10 + 1 + 31 + 1 + 37 = 80 characters,
    // while the inside must be blanked.
    Write(std::string(80 * 24, '#'));
    SetupYesNoDisplay();
    // Box 11..43 x 4..16; the separator on row 13, columns 12..42.
    EXPECT_EQ(term.Row(13), std::string(10, '#') + "|" + std::string(31, '~') + "|" + std::string(37, '#'));
    EXPECT_EQ(term.Row(4), std::string(10, '#') + "+" + std::string(31, '-') + "+" + std::string(37, '#'));
    EXPECT_EQ(term.Row(5), std::string(10, '#') + "|" + std::string(31, ' ') + "|" + std::string(37, '#'));
    EXPECT_EQ(term.FgAt(12, 13), 9) << "LightBlue";
    // Drawn over the yes/no box without clearing first, so the same separator cell must change its
    // colour.
    SetupMemoDisplay();
    EXPECT_EQ(term.FgAt(12, 13), 13) << "LightMagenta";
}

TEST(Boxes, BackpackAndCharacterGeneratorFrames) {
    Screen screen({}, UTF8);
    CellTerm term(TerminalKind::Sdl);
    // The three frames of this test go onto one terminal without clearing in between. Each is
    // therefore probed right after it is drawn, before the next one can cover it.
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

namespace {

// The frame of a screen: its boxes (edge cells) and separator rows.
struct FrameCells {
    std::vector<ZoneRect> Boxes;
    // Only X1, X2 and Y1 are read here, so Y2 may hold anything; the screens below pass 0.
    std::vector<ZoneRect> Rows;  // a run of cells on one row
    // Gives one pixel rectangle per frame cell, so that a caller can count damaged cells. Corners
    // come up in both loops and are listed twice: a box of 33 x 13 cells yields 2 * 33 + 2 * 13 =
    // 92 rectangles for 88 cells.
    std::vector<hvshot::Rect> PixelRects() const {
        std::vector<hvshot::Rect> out;
        const auto cell = [&out](int x, int y) {
            // Cells count from 1 and pixels from 0, so cell (1, 1) starts at pixel (0, 0).
            out.push_back(hvshot::Rect{(x - 1) * CHARWIDTH, (y - 1) * CHARHEIGHT, CHARWIDTH, CHARHEIGHT});
        };
        for (const ZoneRect& b : Boxes) {
            for (int x = b.X1; x <= b.X2; ++x) {
                cell(x, b.Y1);
                cell(x, b.Y2);
            }
            for (int y = b.Y1; y <= b.Y2; ++y) {
                cell(b.X1, y);
                cell(b.X2, y);
            }
        }
        for (const ZoneRect& r : Rows)
            for (int x = r.X1; x <= r.X2; ++x) cell(x, r.Y1);
        return out;
    }
};

// Grows a zone by one cell on each side, for frames drawn outside their zone: a zone starting at
// (5, 3) gives a frame starting at (4, 2). The casts are needed because the sums are int and
// braces refuse to narrow them.
ZoneRect Around(int zone) {
    const ZoneRect& z = ScreenZone[zone];
    return ZoneRect{(int16_t)(z.X1 - 1), (int16_t)(z.Y1 - 1), (int16_t)(z.X2 + 1), (int16_t)(z.Y2 + 1)};
}

// The caller owns the returned menu and has to dispose of it. Each item is the text plus its
// number, so the 120-letter word makes items of 121 or 122 characters.
RPGMenu* LongMenu(UIZone zone, const std::string& text) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, zone);
    for (int i = 1; i <= 30; ++i) AddRPGMenuItem(menu, text + std::to_string(i), i, text);
    return menu;
}

void ShowLongMenu(UIZone zone, const std::string& text) {
    RPGMenu* menu = LongMenu(zone, text);
    // DisplayMenu is called directly, so the menu is painted once and no key is needed. Its cells
    // stay on the screen after the menu is disposed of.
    menu->Active = true;
    DisplayMenu(menu, nullptr);
    DisposeRPGMenu(menu);
}

}  // namespace

// Every screen's frames, in each box set of the SDL terminal, stay whole
// while texts longer than the zones inside them are written there: word
// wrap with a word wider than its zone, centred text, menus, the log.
TEST(Boxes, TextsLongerThanTheirZonesLeaveEveryFrameWhole) {
    // The word has no space to break at and is wider than an 80-column row, so wrapping at spaces
    // cannot make it fit. The sentence puts it between short words to test both kinds of break.
    const std::string word(120, 'W');
    const std::string sentence = "Many words that run on and on " + word + " and on past every edge of the zone";
    // Both members are plain function pointers, so the lambdas below may not capture anything;
    // that is why word and sentence come in as arguments.
    struct Screen {
        const char* what;
        FrameCells (*frames)();
        void (*texts)(const std::string& word, const std::string& sentence);
    };
    const Screen screens[] = {
        {"play screen",
         [] {
             DrawMapBorder(true, true, true, true);
             const ZoneRect& i = ScreenZone[ZONE_INFO];
             SetInfoZone(i.X1, i.Y1, i.X2, i.Y2, UIColor::BorderBlue);
             MaxClipZone();
             // The map's frame lies one cell outside its zone, but the info box is drawn on the
             // edge cells of its own zone, so that one is taken as it is.
             return FrameCells{{Around(ZONE_MAP), ScreenZone[ZONE_INFO]}, {}};
         },
         [](const std::string& w, const std::string& s) {
             GameMsg(w, ZONE_MAP, UIColor::White);
             GameMsg(s, ZX1, ZY1, ZX2, ZY2, UIColor::LightGray);
             CMessage(s, ZONE_CLOCK, UIColor::White);
             ShowLongMenu(UIZone::ZONE_MENU, w);
             DialogMSG(s);
         }},
        {"backpack",
         [] {
             DrawBPBorder();
             return FrameCells{{Around(ZONE_EQPMENU), Around(ZONE_INVMENU)}, {}};
         },
         [](const std::string& w, const std::string& s) {
             ShowLongMenu(UIZone::ZONE_EQPMENU, w);
             ShowLongMenu(UIZone::ZONE_INVMENU, w);
             GameMsg(s, ZONE_CLOCK, UIColor::MenuItem);
         }},
        {"yes/no box",
         [] {
             SetupYesNoDisplay();
             const ZoneRect& m = ScreenZone[ZONE_YESNOMENU];
             // The separator is the row just above the menu zone: with the separator on row 13 the
             // menu starts on row 14.
             return FrameCells{{ScreenZone[ZONE_YESNOTOTAL]}, {ZoneRect{m.X1, (int16_t)(m.Y1 - 1), m.X2, 0}}};
         },
         [](const std::string& w, const std::string& s) {
             GameMsg(s, ZONE_YESNOPROMPT, UIColor::InfoGreen);
             ShowLongMenu(UIZone::ZONE_YESNOMENU, w);
         }},
        {"memo box",
         [] {
             SetupMemoDisplay();
             const ZoneRect& m = ScreenZone[ZONE_MEMOMENU];
             // The memo shares the outer box of the yes/no display but has its own menu zone, from
             // which its separator row is found.
             return FrameCells{{ScreenZone[ZONE_YESNOTOTAL]}, {ZoneRect{m.X1, (int16_t)(m.Y1 - 1), m.X2, 0}}};
         },
         [](const std::string& w, const std::string&) {
             CMessage(w, ZONE_MEMOTEXT, UIColor::InfoHiLight);
             ShowLongMenu(UIZone::ZONE_MEMOMENU, w);
         }},
        {"conversation",
         [] {
             SetupInteractDisplay(UIColor::TerrainGreen);
             return FrameCells{{ScreenZone[ZONE_INTERACTTOTAL]}, {}};
         },
         [](const std::string& w, const std::string& s) {
             GameMsg(w, ZONE_INTERACTSTATUS, UIColor::White);
             GameMsg(s, ZONE_INTERACTMSG, UIColor::InfoGreen);
             ShowLongMenu(UIZone::ZONE_INTERACTMENU, w);
         }},
        {"character generator",
         [] {
             DrawCharGenBorder();
             return FrameCells{{Around(ZONE_MAP), Around(ZONE_CHARGENPROMPT)}, {}};
         },
         [](const std::string& w, const std::string& s) {
             CMessage(w, ZONE_CHARGENPROMPT, UIColor::InfoGreen);
             GameMsg(s, ZONE_MAP, UIColor::White);
             ShowLongMenu(UIZone::ZONE_CHARGENMENU, w);
             GameMsg(w, ZONE_CHARGENDESC, UIColor::InfoGreen);
         }},
        {"text entry",
         [] {
             DrawExtBorder(ZONE_TEXTINPUTBIGBOX, UIColor::LightCyan);
             return FrameCells{{Around(ZONE_TEXTINPUTBIGBOX)}, {}};
         },
         [](const std::string& w, const std::string& s) {
             GameMsg(s, ZONE_TEXTINPUTPROMPT, UIColor::InfoGreen);
             CMessage(w, ZONE_TEXTINPUT, UIColor::InfoHiLight);
         }},
    };
    struct BoxSet {
        const char* what;
        const char* system;
        const char* terminal;
    };
    for (const BoxSet& set : {BoxSet{"line characters", "ISO8859-1", "C"}, BoxSet{"+ - |", "UTF-8", "UTF-8"}}) {
        // The window must be open before the two modules start, and they are finished in reverse
        // order at the end of the pass, before env is destroyed.
        sdltest::Env env(set.system, set.terminal);
        env.Open();
        InitContextModule();
        InitConMenusModule();
        for (const Screen& screen : screens) {
            // Removes the texts of the previous screen, which would otherwise be part of the first
            // picture.
            ClrScreen();
            const FrameCells frames = screen.frames();
            // The pictures are taken from the window surface, so what was drawn has to be flipped
            // there before each of them.
            DoFlip();
            const hvshot::Picture framed = hvshot::FromSurface(SDL_GetWindowSurface(GAME_WINDOW));
            screen.texts(word, sentence);
            DoFlip();
            const hvshot::Picture written = hvshot::FromSurface(SDL_GetWindowSurface(GAME_WINDOW));
            int changed = 0;
            for (const hvshot::Rect& r : frames.PixelRects()) {
                // Comparing cell by cell tells how much of the frame was hit, and leaves out the
                // inside, where changes are expected.
                if (hvshot::Compare(framed, written, r)) ++changed;
            }
            EXPECT_EQ(changed, 0) << set.what << ", " << screen.what << ": frame cells changed";
            // Without this check a screen whose texts were never drawn would pass with zero
            // changed frame cells.
            EXPECT_GT(hvshot::Compare(framed, written).Count, 0) << screen.what << ": the texts were written";
        }
        FinishConMenusModule();
        FinishContextModule();
    }
}
