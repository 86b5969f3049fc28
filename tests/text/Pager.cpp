// The full-screen pager.
#include <gtest/gtest.h>

#include "tests/text/texttest.h"

namespace {

using texttest::Front;

// Builds lists of text lines, runs the pager over them with scripted keys, and checks the screen
// as it stood at each key read. Pages collects those screens, and RowOf picks a single row out of
// one. Since a screen is taken before its key takes effect, screen i shows the result of the keys
// before it. The list stays with the test, which disposes of it after the pager returns.
SAttPtr Lines(int n) {
    SAttPtr list = nullptr;
    for (int i = 1; i <= n; ++i) StoreSAtt(list, "line " + std::to_string(i));
    return list;
}

// Runs the pager with the keys and gives the screen at each key read.
std::vector<std::string> Pages(Front& front, SAttPtr list, int16_t first, const std::string& keys) {
    std::vector<std::string> screens;
    hvtest::CellTerm& term = front.Term();
    term.OnKeyRead([&] { screens.push_back(term.Dump()); });
    // The keys must be queued before the pager starts, because it reads them during the call and
    // returns when one of them ends it.
    term.Keys(keys);
    MoreText(list, first, nullptr);
    // The callback refers to local variables of this function, so it has to be removed before they
    // go out of scope.
    term.OnKeyRead(nullptr);
    return screens;
}

// Rows count from 1 as on the screen, the split lines from 0.
std::string RowOf(const std::string& dump, int row) { return hvtest::SplitLines(dump)[(size_t)row - 1]; }

TEST(Pager, TheEndPutsTheLastLineOnTheThirdRowFromTheBottom) {
    for (TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind);
        SAttPtr list = Lines(40);
        const auto screens = Pages(front, list, -1, "\x1B");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(RowOf(screens[0], 23), "line 40") << (int)kind;
        EXPECT_EQ(RowOf(screens[0], 1), "line 18") << (int)kind;
        EXPECT_EQ(RowOf(screens[0], 24), "") << (int)kind;
        EXPECT_EQ(RowOf(screens[0], 25), MsgString("MORETEXT_Prompt")) << (int)kind;
        // Twenty-five line ends with nothing between them are 25 empty rows.
        EXPECT_EQ(front.Term().Dump(), std::string(25, '\n')) << "the screen is cleared afterwards";
        DisposeSAtt(list);
    }
}

TEST(Pager, MovingThroughTheText) {
    Front front(TerminalKind::Gdi);
    SAttPtr list = Lines(60);
    // Menu-Up at line 1, Menu-Down, PageDown, PageUp twice, "x", then Q.
    const auto screens = Pages(front, list, 1, "823999xQ");
    ASSERT_EQ(screens.size(), 8u);
    const std::vector<std::string> first = {"line 1", "line 1", "line 2", "line 24", "line 2", "line 1", "line 1",
                                            "line 1"};
    for (size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(RowOf(screens[i], 1), first[i]) << "after key " << i;
    // A page up from line 21 reaches -1, which is no request for the end.
    const auto back = Pages(front, list, 21, "9Q");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(RowOf(back[1], 1), "line 1");
    DisposeSAtt(list);
}

TEST(Pager, LongLinesWrapAndEmptyLinesStay) {
    Front front(TerminalKind::Sdl);
    SAttPtr list = nullptr;
    std::string longLine;
    for (int i = 0; i < 20; ++i) longLine += "word" + std::to_string(i) + " ";
    StoreSAtt(list, longLine);
    StoreSAtt(list, "");
    StoreSAtt(list, "end");
    const auto screens = Pages(front, list, 1, "\x1B");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(RowOf(screens[0], 1).substr(0, 12), "word0 word1 ");
    // Up to "word11" the text takes 74 cells with its blank, and "word12" would reach column 80,
    // so it starts the second row.
    EXPECT_EQ(RowOf(screens[0], 2).substr(0, 6), "word12");
    EXPECT_EQ(RowOf(screens[0], 3), "");
    EXPECT_EQ(RowOf(screens[0], 4), "end");
    DisposeSAtt(list);
}

TEST(Pager, WithTheScrollBarThePagerIsAMenu) {
    Front front(TerminalKind::Gdi);
    // A global switch that makes the pager show its lines as menu items; it is turned off again at
    // the end of the test.
    SHOW_MENUSCROLLBAR = true;
    SAttPtr list = Lines(30);
    std::string longLine;
    for (int i = 0; i < 20; ++i) longLine += "part" + std::to_string(i) + " ";
    StoreSAtt(list, longLine);
    // 32 items (the long line makes two) on 24 rows: the end is item 32 - 24.
    auto screens = Pages(front, list, -1, "\x1B");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(RowOf(screens[0], 1).substr(0, 7), "line 8 ");
    // With item 8 on row 1, row 24 shows item 31, the first half of the long line. Item 32 is
    // still below, hence the lower mark.
    EXPECT_EQ(RowOf(screens[0], 24).substr(0, 12), "part0 part1 ");
    EXPECT_EQ(RowOf(screens[0], 1).substr(77, 1), "*") << "more above, in the menu's last column but one";
    EXPECT_EQ(RowOf(screens[0], 24).substr(77, 1), "*") << "more below";
    screens = Pages(front, list, 10, "\x1B");
    ASSERT_EQ(screens.size(), 1u);
    // Starting at item 10, row 23 holds item 32, the second half of the long line.
    EXPECT_EQ(RowOf(screens[0], 23).substr(0, 7), "part12 ") << "the continuation item, its mark not shown";
    SHOW_MENUSCROLLBAR = false;
    DisposeSAtt(list);
}

}  // namespace
