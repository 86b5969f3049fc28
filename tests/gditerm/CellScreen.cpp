// The cell terminal's writing, windows, clearing and scrolling.
#include <gtest/gtest.h>

#include "gditerm/w32crt.h"
#include "tests/gditerm/crttest.h"

namespace {

using hvtest::CellTerm;

// The ends are given as right 10, bottom 5, left 3, top 2. After swapping, columns 3 to 10 and
// rows 2 to 5 are kept in CLIP as inclusive 0-based bounds, 2 to 9 and 1 to 4. CURSORX and CURSORY
// count from the screen's corner, WhereX and WhereY from 1 within the window, so the same home
// cell reads as 2, 1 and as 1, 1.
TEST(CellScreen, WindowSwapsReversedBoundsAndHomesTheCursor) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    crt::Window(10, 5, 3, 2);
    EXPECT_EQ(crt::CLIP.X1, 2);
    EXPECT_EQ(crt::CLIP.X2, 9);
    EXPECT_EQ(crt::CLIP.Y1, 1);
    EXPECT_EQ(crt::CLIP.Y2, 4);
    EXPECT_EQ(crt::CURSORX, 2) << "column 3, 0-based";
    EXPECT_EQ(crt::CURSORY, 1);
    EXPECT_EQ(crt::WhereX(), 1);
    EXPECT_EQ(crt::WhereY(), 1);
}

TEST(CellScreen, WindowAndCursorStayOnTheGrid) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    struct Case {
        int16_t x1, y1, x2, y2;
        int16_t cx1, cy1, cx2, cy2;
    };
    // The arguments are 1-based and the expected bounds 0-based. In the second case x1 = -5 is
    // raised to the first column, while 3, 10 and 4 only shift down by one to 2, 9 and 3.
    const Case cases[] = {
        {0, 0, 200, 90, 0, 0, 79, 24},      // clamped to the grid
        {-5, 3, 10, 4, 0, 2, 9, 3},
        {120, 40, 130, 50, 79, 24, 79, 24},  // wholly off the grid: its last cell
    };
    for (const Case& c : cases) {
        crt::Window(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(crt::CLIP.X1, c.cx1) << c.x1;
        EXPECT_EQ(crt::CLIP.Y1, c.cy1) << c.x1;
        EXPECT_EQ(crt::CLIP.X2, c.cx2) << c.x1;
        EXPECT_EQ(crt::CLIP.Y2, c.cy2) << c.x1;
    }
    // GotoXY is held to the window and not to the 80 x 25 grid, so 100, 100 stops at 20, 4. Zero
    // and negative positions go to the window's first cell.
    crt::Window(1, 1, 20, 4);
    crt::GotoXY(100, 100);
    EXPECT_EQ(crt::WhereX(), 20) << "clamped to the window's bottom-right cell";
    EXPECT_EQ(crt::WhereY(), 4);
    crt::GotoXY(-3, 0);
    EXPECT_EQ(crt::WhereX(), 1);
    EXPECT_EQ(crt::WhereY(), 1);
}

TEST(CellScreen, WritingWrapsAtTheEdgeAndOverwritesTheLastRow) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    crt::Write(std::string(80, 'a') + "bcdef");
    EXPECT_EQ(term.Row(1), std::string(80, 'a'));
    EXPECT_EQ(term.Row(2), "bcdef") << "85 characters put 5 on the next row";
    EXPECT_EQ(crt::WhereX(), 6);

    // The window is 5 x 2 cells for 13 characters: 12345 fills row 10, 67890 fills row 11, and XYZ
    // then replaces 678. Row 10 still holding 12345 shows that Write does not scroll at the
    // bottom; the scrolling test below covers WriteLn.
    crt::Window(1, 10, 5, 11);
    crt::Write("1234567890XYZ");
    EXPECT_EQ(term.Row(10), "12345");
    EXPECT_EQ(term.Row(11), "XYZ90") << "below the window the last row is overwritten from its left edge";
    EXPECT_EQ(crt::WhereY(), 2);
}

TEST(CellScreen, WriteUsesTheCurrentColours) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    // The colours apply to cells written from here on. The two characters take columns 3 and 4 of
    // row 2, so column 5 shows what an untouched cell keeps.
    crt::TextColor(crt::Yellow);
    crt::TextBackground(crt::Blue);
    crt::GotoXY(3, 2);
    crt::Write("hi");
    EXPECT_EQ(term.FgAt(3, 2), crt::Yellow);
    EXPECT_EQ(term.BgAt(4, 2), crt::Blue);
    EXPECT_EQ(term.FgAt(5, 2), crt::LightGray) << "NormVideo cleared with LightGray on Black";
}

// A two-byte UTF-8 character occupies two cells here, one for each byte, so columns count bytes.
// These cases cover a character that fits, one that meets the window's edge and one that is
// incomplete.
TEST(CellScreen, MultibyteCharactersTakeTwoCellsAndNeverSplit) {
    crttest::Encoding enc(UTF8);
    CellTerm term(TerminalKind::Gdi);
    crt::Window(1, 1, 5, 3);
    crt::Write("ab\xC3\xA9" "c");  // a b é c
    EXPECT_EQ(term.Row(1), "ab\xC3\xA9" "c");
    // The cursor wraps as soon as the fifth column is filled, without waiting for another
    // character.
    EXPECT_EQ(crt::WhereX(), 1) << "a, b, two cells, c fill the 5 columns";
    EXPECT_EQ(crt::WhereY(), 2);

    crt::GotoXY(1, 2);
    crt::TextBackground(crt::Red);
    // The first four letters fill columns 1 to 4 of row 2. The red background is set beforehand so
    // that the cleared fifth cell can be told from one that was merely left alone.
    crt::Write("abcd\xC3\xA9");  // one cell left for a two-cell character
    EXPECT_EQ(term.Row(2), "abcd") << "the last cell is cleared";
    EXPECT_TRUE(term.EmptyAt(5, 2));
    EXPECT_EQ(term.BgAt(5, 2), crt::Red) << "cleared with the current colours";
    EXPECT_EQ(term.Row(3), "\xC3\xA9") << "the character starts the next row";

    crt::GotoXY(1, 1);
    // Only x and y are written, over a and b, and the cursor stops at column 3. The lone lead byte
    // takes no cell, so the old character in columns 3 and 4 stays whole.
    crt::Write("xy\xC3");  // a cut-off character at the end
    EXPECT_EQ(term.Row(1), "xy\xC3\xA9" "c") << "the cut character is dropped";
    EXPECT_EQ(crt::WhereX(), 3);
}

TEST(CellScreen, OneColumnWindowSkipsTwoCellCharacters) {
    crttest::Encoding enc(UTF8);
    CellTerm term(TerminalKind::Gdi);
    // Moving to the next row would never make room in a window one column wide. The character is
    // skipped without moving the cursor, which is why the letter lands on the first row, in screen
    // column 3.
    crt::Window(3, 1, 3, 3);
    crt::Write("\xC3\xA9" "a");  // no two cells to put the character in
    EXPECT_EQ(term.Row(1), "  a");
}

TEST(CellScreen, ClearingUsesTheCurrentColoursAndKeepsTheCursor) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    // These 240 characters fill rows 1 to 3 exactly, so every blank found later comes from a
    // clearing call.
    crt::Write(std::string(80 * 3, 'x'));
    crt::Window(3, 1, 6, 2);
    crt::GotoXY(2, 2);
    crt::TextBackground(crt::Green);
    crt::ClrScr();
    EXPECT_EQ(crt::WhereX(), 2) << "ClrScr leaves the cursor where it was";
    EXPECT_EQ(crt::WhereY(), 2);
    EXPECT_EQ(term.Row(1), "xx    " + std::string(74, 'x'));
    EXPECT_EQ(term.BgAt(4, 1), crt::Green);

    // Columns 78, 79 and 80 are cleared, which leaves 77 characters. Stopping one cell short would
    // leave an x in column 80.
    crt::Window(1, 3, 80, 3);
    crt::GotoXY(78, 1);
    crt::ClrEol();
    EXPECT_EQ(term.Row(3), std::string(77, 'x')) << "up to and including the last column";
}

TEST(CellScreen, WriteLnScrollsOnlyTheWindowsColumns) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    for (int y = 1; y <= 4; ++y) {
        crt::GotoXY(1, (int16_t)y);
        crt::Write(std::string(10, (char)('0' + y)));
    }
    // The window covers columns 3 to 6 of rows 2 to 4, and its row 3 is screen row 4. The text
    // first makes that row 44ab444444. The line end then scrolls: 3333 moves up to row 2, ab44
    // moves up to row 3, and the four cells of row 4 become blank. Columns outside the window keep
    // their digits.
    crt::Window(3, 2, 6, 4);
    crt::GotoXY(1, 3);
    crt::WriteLn("ab");
    EXPECT_EQ(term.Row(1), "1111111111");
    EXPECT_EQ(term.Row(2), "2233332222") << "row 3's window cells moved up";
    EXPECT_EQ(term.Row(3), "33ab443333");
    EXPECT_EQ(term.Row(4), "44    4444") << "the new bottom row is cleared";
    EXPECT_EQ(crt::WhereX(), 1);
    EXPECT_EQ(crt::WhereY(), 3);

    crt::Window(1, 10, 10, 10);
    crt::Write("one");
    crt::WriteLn();
    EXPECT_EQ(term.Row(10), "") << "a one-row window does not scroll; the row is cleared";
}

TEST(CellScreen, NothingIsWrittenWhileClosing) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    crt::Write("kept");
    // With the flag raised, the output calls must leave the cells alone. Comparing the whole of
    // row 1 catches lost text whether it would land at the home position or after the first word.
    crt::BWINDOWCLOSING = true;
    crt::GotoXY(1, 1);
    crt::Write("lost");
    crt::ClrScr();
    crt::ClrEol();
    crt::WriteLn("gone");
    crt::BWINDOWCLOSING = false;
    EXPECT_EQ(term.Row(1), "kept");
    EXPECT_EQ(term.Row(2), "");
}

TEST(CellScreen, PaintedWritesAreShownAtOnce) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    // The count is taken as a baseline, because setting up the terminal may already have shown the
    // screen.
    const int before = term.Presents();
    crt::Write("quiet");
    EXPECT_EQ(term.Presents(), before) << "output goes into the cell buffer only";
    crt::Write("shown", true);
    EXPECT_EQ(term.Presents(), before + 1);
    crt::RedrawScreen();
    EXPECT_EQ(term.Presents(), before + 2);
}

TEST(CellScreen, DisposeWindowFreesTheBuffersOnce) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    EXPECT_EQ(crt::DisposeWindow(), 0);
    EXPECT_TRUE(crt::BWINDOWCLOSING);
    EXPECT_EQ(crt::VIRTUALSCREEN, nullptr);
    EXPECT_EQ(crt::DisposeWindow(), 0) << "a second close does nothing";
    // This runs after the buffers are gone and VIRTUALSCREEN is null, so a write must return
    // before it touches a cell.
    crt::Write("after");  // no buffers: nothing happens
}

}  // namespace
