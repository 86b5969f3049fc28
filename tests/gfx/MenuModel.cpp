// The menu model: building, hot keys, sorting with sub-items, removing and
// freeing, through the graphical front end's operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gfx/menutest.h"
#include "tests/support/logcapture.h"

namespace {

// Menus are treated as linked lists of items and hot keys hanging from an RPGMenu. Each test
// builds one, changes it through the menu operations, reads back texts, counts and links, and ends
// by disposing of it. Positions count from 1, and SelectItem is a plain number that inserting and
// sorting leave alone. SelectMenu works on queued input, so a test queues its key before calling
// it. Failed operations are recognised by their log lines.
const std::string SUB(1, '\0');

class MenuModel : public ::testing::Test {
protected:
    menutest::MenuFixture fixture;
};

}  // namespace

TEST_F(MenuModel, NewMenuAndAddedItems) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    EXPECT_EQ(menu->TopItem, 1);
    EXPECT_EQ(menu->SelectItem, 1);
    EXPECT_EQ(menu->NumItem, 0);
    EXPECT_EQ(menu->Desc_Zone, UIZone::None);
    EXPECT_EQ(menu->DTexColor, UIColor::MenuItem);
    EXPECT_EQ(CurrentMenuItemValue(menu), 0);

    AddRPGMenuItem(menu, "one", 1);
    AddRPGMenuItem(menu, "two", 2, "second");
    AddRPGMenuItem(menu, 3, "three", 3, "");
    // The selection is on "two" at this point; after the insertion at the top, number 2 is "one",
    // whose value is 1.
    menu->SelectItem = 2;
    AddRPGMenuItem_Top(menu, 0, "top", 0, "");
    EXPECT_EQ(menu->NumItem, 4);
    EXPECT_EQ(menutest::Texts(menu), (std::vector<std::string>{"top", "one", "two", "three"}));
    // The selection keeps its number, not its item.
    EXPECT_EQ(menu->SelectItem, 2);
    EXPECT_EQ(CurrentMenuItemValue(menu), 1);
    // Position 2 was added with a text and a value alone, so this line and the next check the
    // defaults, Indent -1 and an empty Desc.
    EXPECT_EQ(RPMLocateByPosition(menu, 2)->Indent, -1);
    EXPECT_EQ(RPMLocateByPosition(menu, 2)->Desc, "");
    EXPECT_EQ(RPMLocateByPosition(menu, 3)->Desc, "second");
    EXPECT_EQ(LastMenuItem(menu->FirstItem)->Msg, "three");
    DisposeRPGMenu(menu);
    // Disposing also sets the caller's pointer to null.
    EXPECT_EQ(menu, nullptr);
}

TEST_F(MenuModel, SortsKeepEqualKeysAndSubItemsInOrder) {
    struct Case {
        const char* what;
        bool withSubItems;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // A text that begins with the zero byte in SUB marks a sub-item, which belongs to the nearest
    // parent above it. The two sorts compare differently: the plain one ignores case, so "Alpha"
    // and "alpha" are equal and keep their order, while the grouped one goes by bytes, so "B" (66)
    // comes before "b" (98).
    const std::vector<Case> cases = {
        {"case ignored, equal keys stable", false, {"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}},
        {"a prefix sorts first", false, {"Armor", "Arm", "ar"}, {"ar", "Arm", "Armor"}},
        {"groups by first text", true, {"beta", "Alpha"}, {"Alpha", "beta"}},
        {"groups in byte order", true, {"b", "B"}, {"B", "b"}},
        {"sub-item stays under its parent", true, {"Gun", SUB + "Ammo", "Armor"}, {"Armor", "Gun", SUB + "Ammo"}},
        {"a leading sub-item is a group of its own", true, {SUB + "x", "A"}, {SUB + "x", "A"}},
        {"several sub-items move together", true,
         {"Zed", SUB + "z1", SUB + "z2", "Bee", SUB + "b1"},
         {"Bee", SUB + "b1", "Zed", SUB + "z1", SUB + "z2"}},
    };
    for (const Case& c : cases) {
        RPGMenu* menu = menutest::TextMenu(c.in);
        // A value other than the initial 1 shows that sorting leaves the selection number alone
        // instead of resetting it.
        menu->SelectItem = 2;
        if (c.withSubItems) {
            RPMSortAlpha_WithSubItem(menu);
        } else {
            RPMSortAlpha(menu);
        }
        EXPECT_EQ(menutest::Texts(menu), c.out) << c.what;
        EXPECT_EQ(menu->NumItem, (int16_t)c.in.size()) << c.what;
        EXPECT_EQ(menu->SelectItem, 2) << c.what;
        DisposeRPGMenu(menu);
    }
}

TEST_F(MenuModel, HotKeysAreNewestFirstAndSurviveClearing) {
    RPGMenu* menu = menutest::NumberedMenu(3);
    AddRPGMenuKey(menu, 'x', 10);
    AddRPGMenuKey(menu, 'x', 20);
    ASSERT_NE(menu->FirstKey, nullptr);
    // A new key goes to the front of the list, so the second 'x' comes before the first.
    EXPECT_EQ(menu->FirstKey->Value, 20);
    EXPECT_EQ(menu->FirstKey->Next->Value, 10);
    // Clearing drops the items and puts the selection back to 1 but keeps the hot keys, which
    // still work in the empty menu.
    ClearMenu(menu);
    EXPECT_EQ(menu->NumItem, 0);
    EXPECT_EQ(menu->FirstItem, nullptr);
    EXPECT_EQ(menu->SelectItem, 1);
    ASSERT_NE(menu->FirstKey, nullptr);
    // The key added first is the last in the list, so it wins in SelectMenu.
    gfxtest::PushText("x");
    EXPECT_EQ(SelectMenu(menu, nullptr), 10);
    DisposeRPGMenu(menu);
}

TEST_F(MenuModel, RemovingItemsAndFreeingNothing) {
    RPGMenu* menu = menutest::NumberedMenu(3);
    RPGMenu* other = menutest::NumberedMenu(1);
    hvtest::LogCapture log;
    // The item belongs to the other menu, so nothing may be unlinked: the count stays at 3, and
    // the item is still freed with its own menu below.
    RemoveRPGMenuItem(menu, other->FirstItem);
    EXPECT_EQ(menu->NumItem, 3);
    EXPECT_TRUE(log.Has("ERROR- RemoveLink asked to remove a link that doesnt exist."));

    RemoveRPGMenuItem(menu, RPMLocateByPosition(menu, 1));
    // Positions close up after the first removal, so position 2 is now "Item 3" and "Item 2"
    // remains.
    RemoveRPGMenuItem(menu, RPMLocateByPosition(menu, 2));
    EXPECT_EQ(menutest::Texts(menu), (std::vector<std::string>{"Item 2"}));
    EXPECT_EQ(menu->NumItem, 1);

    RPGMenu* none = nullptr;
    // The log is cleared so that the count below covers the disposal of a null pointer alone.
    log.Clear();
    DisposeRPGMenu(none);
    EXPECT_EQ(log.CountPrefix("ERROR: "), 1);
    DisposeRPGMenu(menu);
    DisposeRPGMenu(other);
}

// Asked for a position that names no item, the lookup answers none and logs
// its line once per call, whoever calls it; a choice in a menu that cannot
// be left without choosing but has no items goes through the same lookup.
TEST_F(MenuModel, LookupOfAMissingPositionLogsOnce) {
    const std::string line = "ERROR: RPMLocateByPosition asked to find a message that doesnt exist.";
    RPGMenu* menu = menutest::NumberedMenu(30);
    struct Case {
        int16_t position;
        const char* text;  // nullptr: no item
    };
    for (const Case& c : {Case{1, "Item 1"}, Case{30, "Item 30"}, Case{31, nullptr}, Case{0, nullptr},
                          Case{-5, nullptr}}) {
        // Each case has its own capture, so the count is per call and not a running total.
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
    {
        hvtest::LogCapture log;
        menu->SelectItem = 31;  // the selection loop clamps it before choosing
        menutest::PushEnter();
        EXPECT_EQ(SelectMenu(menu, nullptr), 30);
        // SelectItem 31 is past the 30 items, and no logged line shows that it was brought back to
        // 30 before any lookup.
        EXPECT_EQ(log.Count(line), 0);
        EXPECT_EQ(CurrentMenuItemValue(menu), 30);
    }
    RPGMenu* empty = menutest::NumberedMenu(0);
    empty->Mode = RPMNOCANCEL;
    hvtest::LogCapture log;
    EXPECT_EQ(CurrentMenuItemValue(empty), 0);
    EXPECT_EQ(log.Count(line), 0) << "asking for the selected value is no failed lookup";
    menutest::PushEnter();
    // Enter ends the loop even with nothing to choose, and -1 is the answer although leaving
    // without a choice is barred.
    EXPECT_EQ(SelectMenu(empty, nullptr), -1);
    EXPECT_EQ(log.Count(line), 1) << "the choice looked up an item that is not there";
    DisposeRPGMenu(empty);
    DisposeRPGMenu(menu);
}
