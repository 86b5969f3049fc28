// File menus: names decoded for display, values running on across
// patterns, letter labels, and the text SelectFile gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/gfx/menutest.h"
#include "tests/support/sandbox.h"

namespace {

// Each test works on its own directory of six small files, made afresh under the working directory
// and removed afterwards, so a crashed run leaves nothing behind for the next. Menus are filled by
// BuildFileMenu from patterns or line by line, then SelectFile runs on keys queued before the
// call. What is checked is the menu's items and the text that comes back.
class FileMenu : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all("FileMenuTest");
        std::filesystem::create_directories("FileMenuTest");
        for (const char* name : {"Jane%20Doe.txt", "a.txt", "b.txt", "unit1.hvu", "unit2.hvu", "notes.bak"}) {
            hvtest::WriteFile(std::string("FileMenuTest/") + name, "x\n");
        }
    }
    void TearDown() override { std::filesystem::remove_all("FileMenuTest"); }
    menutest::MenuFixture fixture;
};

RPGMenu* NewMenu() { return CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU); }

RPGMenuItem* ItemWithText(RPGMenu* menu, const std::string& text) {
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) {
        if (i->Msg == text) return i;
    }
    return nullptr;
}

}  // namespace

TEST_F(FileMenu, NamesAreDecodedAndValuesRunOn) {
    RPGMenu* menu = NewMenu();
    EXPECT_EQ(BuildFileMenu(menu, "FileMenuTest\\*.none"), 1) << "no match adds nothing";
    // The result is the next free value: the start value plus the matches. With none it is the
    // start value itself, 1 by default and 5 here, even for a directory that does not exist.
    EXPECT_EQ(BuildFileMenu(menu, "Missing\\*.txt", 5), 5);
    EXPECT_EQ(menu->NumItem, 0);

    const int32_t next = BuildFileMenu(menu, "FileMenuTest\\*.txt");
    // Three text files take 1 to 3 and give 4; passed on as the start, it gives the two units 4
    // and 5 and returns 6.
    EXPECT_EQ(next, 4);
    EXPECT_EQ(BuildFileMenu(menu, "FileMenuTest\\unit?.hvu", next), 6);
    ASSERT_EQ(menu->NumItem, 5);
    std::set<int32_t> values;
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) values.insert(i->Value);
    EXPECT_EQ(values, (std::set<int32_t>{1, 2, 3, 4, 5}));

    const RPGMenuItem* jane = ItemWithText(menu, "Jane Doe.txt");
    ASSERT_NE(jane, nullptr);
    // Msg holds the decoded name for display, Desc the name as it is on the disk.
    EXPECT_EQ(jane->Desc, "Jane%20Doe.txt");
    EXPECT_EQ(ItemWithText(menu, "notes.bak"), nullptr);
    DisposeRPGMenu(menu);
}

TEST_F(FileMenu, SelectFileGivesTheChosenText) {
    RPGMenu* menu = NewMenu();
    BuildFileMenu(menu, "FileMenuTest\\*.txt");
    AddRPGMenuItem(menu, "Other...", -2);
    AddRPGMenuItem(menu, "Exit", -1);
    RPMSortAlpha(menu);
    struct Case {
        const char* line;
        std::string want;
    };
    for (const Case& c : {Case{"Jane Doe.txt", "Jane Doe.txt"}, Case{"a.txt", "a.txt"},
                          Case{"Other...", "Other..."}, Case{"Exit", ""}}) {
        gfxtest::DrainEvents();
        menu->SelectItem = 1;
        // One "2" is queued for each item ahead of the wanted one, so the third line gets two.
        // Sorting has moved the lines, hence the walk instead of fixed counts.
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr && i->Msg != c.line; i = i->Next) {
            gfxtest::PushText("2");
        }
        menutest::PushEnter();
        EXPECT_EQ(SelectFile(menu, nullptr), c.want) << c.line;
    }
    menutest::PushEscape();
    EXPECT_EQ(SelectFile(menu, nullptr), "") << "cancelled";
    DisposeRPGMenu(menu);
}

TEST_F(FileMenu, LetterLabelsWhenRestoringWithKeys) {
    CHEAT_RESTORE_ADDMENUKEY = true;
    RPGMenu* menu = NewMenu();
    AddRPGMenuItem(menu, "a.txt", 1, "a.txt");
    AddRPGMenuItem(menu, "b.txt", 2, "b.txt");
    gfxtest::PushText("b");
    // The answer comes without the label, though the line itself now reads "b) b.txt".
    EXPECT_EQ(SelectFile(menu, nullptr), "b.txt");
    EXPECT_EQ(menutest::Texts(menu), (std::vector<std::string>{"a) a.txt", "b) b.txt"}));
    // Run again: the menu is not labelled twice and still answers by letter.
    gfxtest::PushText("a");
    EXPECT_EQ(SelectFile(menu, nullptr), "a.txt");
    EXPECT_EQ(menutest::Texts(menu), (std::vector<std::string>{"a) a.txt", "b) b.txt"}));
    DisposeRPGMenu(menu);

    // A first item with a blank is taken as a menu that needs no letters.
    RPGMenu* plain = NewMenu();
    AddRPGMenuItem(plain, "Jane Doe.txt", 1);
    menutest::PushEnter();
    EXPECT_EQ(SelectFile(plain, nullptr), "Jane Doe.txt");
    EXPECT_EQ(plain->FirstKey, nullptr);
    DisposeRPGMenu(plain);
}
