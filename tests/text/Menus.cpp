// Menus on the character grid.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/logcapture.h"
#include "tests/text/texttest.h"

namespace {

using texttest::Front;

// Builds menus on the 80 x 25 grid, feeds them queued keys and checks the choice, the scrolling
// and the cells drawn. SelectMenu reads keys until an item is chosen or the menu is cancelled,
// then returns the item's value or -1. It normally wipes the menu on leaving, so tests that need
// the open menu copy the screen from a key-read hook. SelectItem and TopItem are positions counted
// from 1, and numbered menus give each item its position as value, so the two agree. The menu
// options are globals, and a test that switches one on switches it off again.
RPGMenu* Numbered(int n, UIZone zone = UIZone::ZONE_MENU) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, zone);
    for (int i = 1; i <= n; ++i) AddRPGMenuItem(menu, "Item " + std::to_string(i), i, "About item " + std::to_string(i));
    return menu;
}

std::string RowAt(hvtest::CellTerm& term, int row, int x1, int x2) {
    std::string out;
    for (int x = x1; x <= x2; ++x) out += term.TextAt(x, row);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST(Menus, UpOnTheFirstItemWrapsToTheLast) {
    Front front(TerminalKind::Gdi);
    RPGMenu* menu = Numbered(30);  // zone 4: rows 11..19
    menu->Active = true;
    DisplayMenu(menu, nullptr);
    RPMUpKey(menu);
    EXPECT_EQ(menu->SelectItem, 30);
    // Nine rows are visible, so with item 30 on the bottom row the top one is 30 - 9 + 1 = 22.
    EXPECT_EQ(menu->TopItem, 22);
    EXPECT_EQ(RowAt(front.Term(), 11, 50, 79), "Item 22");
    EXPECT_EQ(RowAt(front.Term(), 19, 50, 79), "Item 30");
    EXPECT_EQ(front.Term().FgAt(50, 19), 11) << "the selection in MenuSelect";
    DisposeRPGMenu(menu);
}

TEST(Menus, SelectMenuCentresAnUnsetTopItem) {
    Front front(TerminalKind::Sdl);
    hvtest::CellTerm& term = front.Term();
    RPGMenu* menu = Numbered(30);
    // A top item of 0 means that none has been chosen. SelectMenu then puts the selection in the
    // middle of the nine rows: 15 - 9 / 2 = 11, in whole numbers.
    menu->TopItem = 0;
    menu->SelectItem = 15;
    std::string first;
    // Taken during the key read, because the row is blank again by the time SelectMenu returns.
    term.OnKeyRead([&] { first = RowAt(term, 11, 50, 79); });
    term.Key(' ');
    EXPECT_EQ(SelectMenu(menu, nullptr), 15);
    EXPECT_EQ(first, "Item 11");
    EXPECT_EQ(RowAt(term, 11, 50, 79), "") << "cleared on leaving";
    DisposeRPGMenu(menu);
}

TEST(Menus, ScrollMarksAndPageLine) {
    Front front(TerminalKind::Gdi);
    hvtest::CellTerm& term = front.Term();
    SHOW_MENUSCROLLBAR = true;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, 1, 1, 20, 5);
    // Each text is 30 equal letters, longer than any row, so a row shows both which item it holds
    // and where it was cut. With the third item on top, the five rows run from c to g.
    for (int i = 1; i <= 10; ++i) AddRPGMenuItem(menu, std::string(30, (char)('a' + i - 1)), i);
    menu->TopItem = 3;
    DisplayMenu(menu, nullptr);
    EXPECT_EQ(MenuWidth(menu), 19);
    // Items 1 and 2 lie above the window and items 8 to 10 below it, so both the first and the
    // last row give up a cell to the mark.
    EXPECT_EQ(term.Row(1), std::string(18, 'c') + "*") << "texts in 19 cells, the mark in column 19";
    EXPECT_EQ(term.Row(2), std::string(19, 'd'));
    EXPECT_EQ(term.Row(5), std::string(18, 'g') + "*") << "18 cells on the last row";
    EXPECT_TRUE(term.EmptyAt(20, 2)) << "the window's last column stays empty";
    EXPECT_EQ(term.TextAt(19, 2), "d");
    // Position mark: (5 div 2 + 3 - 1) * 3 div 10 + 2 = 3.
    EXPECT_EQ(term.TextAt(19, 3), "-");
    EXPECT_EQ(term.FgAt(19, 3), 11);
    // Switched off before the next menu, which is meant to show the page line alone.
    SHOW_MENUSCROLLBAR = false;
    DisposeRPGMenu(menu);

    SHOW_MENUPAGE = true;
    RPGMenu* paged = Numbered(30);
    DisplayMenu(paged, nullptr);
    // The page line takes the bottom one of the nine rows, which leaves eight for items and moves
    // the line itself to row 19.
    EXPECT_EQ(MenuHeight(paged), 8);
    EXPECT_EQ(RowAt(term, 18, 50, 79), "Item 8");
    EXPECT_EQ(RowAt(term, 19, 50, 79), "(1-8/30)");
    SHOW_MENUPAGE = false;
    DisposeRPGMenu(paged);
}

TEST(Menus, HotKeysAndModes) {
    Front front(TerminalKind::Gdi);
    hvtest::CellTerm& term = front.Term();
    RPGMenu* menu = Numbered(5);
    AddRPGMenuKey(menu, 'x', 41);
    AddRPGMenuKey(menu, 'x', 42);
    term.Key('x');
    EXPECT_EQ(SelectMenu(menu, nullptr), 41) << "of two equal hot keys the first added wins";

    menu->Mode = RPMNOCANCEL;
    term.Key(KBD_ESC);
    term.Key(KBD_BS);
    // The digit moves the selection down from item 1 and Return chooses it. Had Esc or Backspace
    // cancelled, the result would be -1.
    term.Key('2');
    term.Key(KBD_RET);
    EXPECT_EQ(SelectMenu(menu, nullptr), 2) << "Esc and Backspace do nothing";

    menu->Mode = RPMNOCLEANUP;
    term.Key(KBD_ESC);
    EXPECT_EQ(SelectMenu(menu, nullptr), -1);
    // The mode affects only the clearing: Esc still cancels and gives -1.
    EXPECT_EQ(RowAt(term, 11, 50, 79), "Item 1") << "the menu stays on screen";

    menu->Mode = RPMNORMAL;
    term.Key(KBD_BS);
    EXPECT_EQ(SelectMenu(menu, nullptr), -1) << "Backspace cancels";
    EXPECT_EQ(RowAt(term, 11, 50, 79), "");
    DisposeRPGMenu(menu);
}

TEST(Menus, Searching) {
    Front front(TerminalKind::Sdl);
    hvtest::CellTerm& term = front.Term();
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, "Cab", 1);
    AddRPGMenuItem(menu, "Abel", 2);
    AddRPGMenuItem(menu, "xAB", 3);
    term.Key(KBD_CTRL_F);
    // The letters go to the search prompt and Return closes it. The final space is read by the
    // menu and chooses the item found.
    term.Keys("ab\r ");
    // The search begins after the current item, otherwise "Cab" would match itself, and it ignores
    // case.
    EXPECT_EQ(SelectMenu(menu, nullptr), 2) << "\"ab\" from \"Cab\" selects \"Abel\"";
    EXPECT_EQ(SEARCHPATTERN, "ab");

    menu->SelectItem = 1;
    term.Key(KBD_CTRL_F);
    term.Keys("zz\r ");
    EXPECT_EQ(SelectMenu(menu, nullptr), 1) << "no match: the selection stays";
    // A pattern that finds nothing is not kept, so the earlier one is still there for the backward
    // search below.
    EXPECT_EQ(SEARCHPATTERN, "ab");

    menu->SelectItem = 1;
    term.Key(KBD_CTRL_B);
    term.Keys("\r ");  // the last pattern is offered again
    EXPECT_EQ(SelectMenu(menu, nullptr), 3) << "backward from Cab wraps to xAB";
    DisposeRPGMenu(menu);
}

TEST(Menus, SearchParent) {
    Front front(TerminalKind::Gdi);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, "Body", 1);
    AddRPGMenuItem(menu, "  Arm", 2);
    // The indent of 4 is passed as a number here, while the other items carry theirs as blanks in
    // the text. The parents therefore go from Hand (4) to Arm (2) to Body (0).
    AddRPGMenuItem(menu, 4, "Hand", 3, "");
    AddRPGMenuItem(menu, "  Leg", 4);
    menu->SelectItem = 3;
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 2) << "the nearest item above with a smaller indent";
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 1);
    RPMSearchParentKey(menu);
    EXPECT_EQ(menu->SelectItem, 1) << "the first item stays";
    DisposeRPGMenu(menu);
}

TEST(Menus, Sorting) {
    Front front(TerminalKind::Gdi);
    const auto texts = [](RPGMenu* m) {
        std::vector<std::string> out;
        for (RPGMenuItem* i = m->FirstItem; i != nullptr; i = i->Next) out.push_back(i->Msg);
        return out;
    };
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, "b", 1);
    AddRPGMenuItem(menu, "A", 2);
    AddRPGMenuItem(menu, "a", 3);
    RPMSortAlpha(menu);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"A", "a", "b"}));
    ClearMenu(menu);
    AddRPGMenuItem(menu, "b", 1);
    // A leading zero byte marks a sub-item. It is built from a count because a plain literal would
    // be cut off at that byte.
    AddRPGMenuItem(menu, std::string(1, '\0') + "b2", 2);
    AddRPGMenuItem(menu, "B", 3);
    RPMSortAlpha_WithSubItem(menu);
    // The sub-item stays right below the "b" it was added after, although its zero byte would sort
    // first. "B" comes before "b" even though it was added later, so equal letters do not simply
    // keep the order in which they were added.
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"B", "b", std::string(1, '\0') + "b2"}));
    DisposeRPGMenu(menu);
}

TEST(Menus, SelectingByValueAndPosition) {
    Front front(TerminalKind::Gdi);
    RPGMenu* menu = Numbered(30);
    RPGMenuItem* item = SetItemByValue(menu, 10);  // just below the 9 rows
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu->SelectItem, 10);
    // Item 10 becomes the top row, although moving the window down by one would have been enough
    // to show it.
    EXPECT_EQ(menu->TopItem, 10) << "scrolled into view";
    EXPECT_EQ(SetItemByValue(menu, 99), nullptr);
    EXPECT_EQ(menu->SelectItem, 10) << "no item with the value: nothing changes";
    SetItemByPosition(menu, 5);
    EXPECT_EQ(menu->SelectItem, 5);
    // The bottom-row rule gives 5 - 9 + 1 = -3, which is raised to 1.
    EXPECT_EQ(menu->TopItem, 1) << "above the window: the selection goes to the bottom row, at least item 1";
    SetItemByPosition(menu, 50);
    // A position past the end is limited to the last item. The top stops at 22 and not at 30, so
    // that the last page is full.
    EXPECT_EQ(menu->SelectItem, 30);
    EXPECT_EQ(menu->TopItem, 22);
    DisposeRPGMenu(menu);
}

TEST(Menus, RemovingAForeignItemLogsItsLine) {
    Front front(TerminalKind::Gdi);
    hvtest::LogCapture log;
    RPGMenu* a = Numbered(2);
    RPGMenu* b = Numbered(2);
    // The item belongs to the other menu. The call only logs and leaves both lists whole, so each
    // menu can still be disposed of with its own items.
    RemoveRPGMenuItem(a, b->FirstItem);
    EXPECT_TRUE(log.Has("ERROR- RemoveLink asked to remove a link that doesnt exist."));
    EXPECT_EQ(a->NumItem, 2);
    DisposeRPGMenu(a);
    DisposeRPGMenu(b);
}

// Asked for a position that names no item, the lookup answers none and logs
// its line once per call, whoever calls it: a choice in a menu without items
// looks up its selection and gives -1, with the line once per choice.
TEST(Menus, LookupOfAMissingPositionLogsOnce) {
    const std::string line = "ERROR: RPMLocateByPosition asked to find a message that doesnt exist.";
    for (const TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind);
        RPGMenu* menu = Numbered(30);
        struct Case {
            int16_t position;
            const char* text;  // nullptr: no item
        };
        // Covers both ends of the valid range, then one past the end, zero and a negative
        // position.
        for (const Case& c : {Case{1, "Item 1"}, Case{30, "Item 30"}, Case{31, nullptr}, Case{0, nullptr},
                              Case{-5, nullptr}}) {
            // A fresh capture for each case makes the count start from zero.
            hvtest::LogCapture log;
            const RPGMenuItem* item = RPMLocateByPosition(menu, c.position);
            if (c.text != nullptr) {
                ASSERT_NE(item, nullptr) << c.position;
                EXPECT_EQ(item->Msg, c.text);
            } else {
                EXPECT_EQ(item, nullptr) << c.position;
            }
            EXPECT_EQ(log.Count(line), c.text != nullptr ? 0 : 1) << c.position;
        }
        hvtest::LogCapture log;
        menu->SelectItem = 31;  // limited to the last item before the choice
        front.Term().Key(' ');
        EXPECT_EQ(SelectMenu(menu, nullptr), 30);
        EXPECT_EQ(log.Count(line), 0);
        // The selection of a menu without items can never name one, so the lookup fails and logs,
        // and the choice comes out as -1, the same as a cancel.
        RPGMenu* empty = Numbered(0);
        front.Term().Key(' ');
        EXPECT_EQ(SelectMenu(empty, nullptr), -1);
        EXPECT_EQ(log.Count(line), 1);
        front.Term().Key(KBD_RET);
        EXPECT_EQ(SelectMenu(empty, nullptr), -1);
        // The capture is still the one used for the first choice, so the total of 2 means one line
        // for each.
        EXPECT_EQ(log.Count(line), 2) << "once per choice, not twice";
        DisposeRPGMenu(empty);
        DisposeRPGMenu(menu);
    }
}

TEST(Menus, SelectFileWithLetterKeysReturnsTheBareName) {
    Front front(TerminalKind::Gdi);
    CHEAT_RESTORE_ADDMENUKEY = true;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    AddRPGMenuItem(menu, "RPGAnn.txt", 1);
    AddRPGMenuItem(menu, "RPGBob.txt", 2);
    // Esc ends this call with an empty name, but the menu's items have their letter labels by
    // then.
    front.Term().Key(KBD_ESC);
    EXPECT_EQ(SelectFile(menu, nullptr), "");
    // The letter is read from the label, so the test does not depend on which letters are handed
    // out.
    const uint8_t second = (uint8_t)menu->FirstItem->Next->Msg[0];
    EXPECT_EQ(menu->FirstItem->Next->Msg.substr(1), ") RPGBob.txt");
    front.Term().Key(second);
    // The letter and the bracket are taken off again before the name is returned.
    EXPECT_EQ(SelectFile(menu, nullptr), "RPGBob.txt");
    menu->SelectItem = 1;
    front.Term().Key(' ');
    // This is the third call on the same menu. A second label put in front of the first would
    // leave part of it in the returned name.
    EXPECT_EQ(SelectFile(menu, nullptr), "RPGAnn.txt") << "labels are given once";
    CHEAT_RESTORE_ADDMENUKEY = false;
    DisposeRPGMenu(menu);
}

TEST(Menus, GoldenMenuWithDescriptionAndScrollBar) {
    Front front(TerminalKind::Sdl, "ISO8859-1", "C");
    hvtest::CellTerm& term = front.Term();
    SHOW_MENUSCROLLBAR = true;
    RPGMenu* menu = Numbered(12);
    AttachMenuDesc(menu, UIZone::ZONE_INFO);
    menu->SelectItem = 4;
    std::string dump, colors;
    // The hook overwrites its copy at every key read. The one kept is from the second read, after
    // the digit has moved the selection from item 4 to item 5 and before Esc closes the menu.
    term.OnKeyRead([&] {
        dump = term.Dump();
        colors = term.ColorDump();
    });
    term.Key('2');
    term.Key(KBD_ESC);
    EXPECT_EQ(SelectMenu(menu, nullptr), -1);
    // Text and colours are joined into one golden text, so a change in either one fails the
    // comparison.
    const std::string golden = dump + "----\n" + colors;
    texttest::ExpectGolden(golden, "menu_desc_scrollbar.txt");
    SHOW_MENUSCROLLBAR = false;
    DisposeRPGMenu(menu);
}

}  // namespace
