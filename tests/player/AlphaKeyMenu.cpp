// Letter hot keys for built menus: the letter sequence, the reserved keys of
// the key map, the roguelike letters and sub-item lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "player/menugear.h"
#include "ui/menumodel.h"

namespace {

// Builds menus with menumodel, runs the global AlphaKeyMenu over them, and compares two results of
// it: the rewritten item texts and the key list attached to the menu. The key map and the
// roguelike switch are globals that steer the labelling, so the fixture saves them before a test
// and puts them back afterwards. A test holds one menu at a time and disposes of it before
// building the next, since TearDown frees only the last.
class AlphaKeyMenu : public ::testing::Test {
protected:
    void SetUp() override {
        savedKeys = KEYMAP;
        savedRogue = KEYBIND_ROGUEMOVE;
        KEYBIND_ROGUEMOVE = false;
    }
    void TearDown() override {
        KEYMAP = savedKeys;
        KEYBIND_ROGUEMOVE = savedRogue;
        if (menu != nullptr) menumodel::DisposeRPGMenu(menu);
    }
    void Build(int n) {
        menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        // Values start at 101, so a value less 100 is the item's position and KeyValue shows which
        // item a key belongs to.
        for (int i = 1; i <= n; ++i) menumodel::AddRPGMenuItem(menu, "Item " + std::to_string(i), 100 + i);
    }
    // The letters given, in item order ("*" for an item without a key).
    std::string Labels() const {
        std::string out;
        // Once labelled, an item's text begins with its letter, so the first characters spell the
        // sequence.
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) out += i->Msg[0];
        return out;
    }
    // The value the hot key k answers, or -1.
    int KeyValue(char k) const {
        int value = -1;
        for (RPGMenuKey* key = menu->FirstKey; key != nullptr; key = key->Next) {
            if (key->K == (uint8_t)k) value = key->Value;
        }
        return value;
    }
    std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> savedKeys{};
    bool savedRogue = false;
    RPGMenu* menu = nullptr;
};

const std::string LOWER = "abcdefghijklmnopqrstuvwxyz";
const std::string UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

TEST_F(AlphaKeyMenu, SixtyItemsGetLowerThenUpperThenStar) {
    Build(60);
    ::AlphaKeyMenu(menu);
    // 26 lower-case and 26 upper-case letters cover 52 of the 60 items, which leaves 8 stars.
    EXPECT_EQ(Labels(), LOWER + UPPER + std::string(8, '*'));
    EXPECT_EQ(menumodel::RPMLocateByPosition(menu, 1)->Msg, "a) Item 1");
    EXPECT_EQ(menumodel::RPMLocateByPosition(menu, 53)->Msg, "*) Item 53");
    EXPECT_EQ(KeyValue('a'), 101);
    EXPECT_EQ(KeyValue('Z'), 152);
    EXPECT_EQ(KeyValue('*'), -1) << "items from the 53rd on get no key";
    int keys = 0;
    // Counting the list shows that starred items add no entry at all.
    for (RPGMenuKey* k = menu->FirstKey; k != nullptr; k = k->Next) ++keys;
    EXPECT_EQ(keys, 52);
}

TEST_F(AlphaKeyMenu, RoguelikeLettersAndReservedKeysAreSkipped) {
    KEYBIND_ROGUEMOVE = true;
    Build(60);
    ::AlphaKeyMenu(menu);
    const std::string labels = Labels();
    for (const char c : std::string("bhjklnuy")) {
        EXPECT_EQ(labels.find(c), std::string::npos) << c;
        EXPECT_EQ(KeyValue(c), -1) << c;
    }
    EXPECT_EQ(labels.substr(0, 6), "acdefg");
    EXPECT_EQ(labels.substr(6, 4), "imop") << "h, j, k, l and n stepped over";
    // Eight of the 26 lower-case letters are skipped, so 18 items use them up and A goes to item
    // 19.
    EXPECT_EQ(KeyValue('A'), 100 + 19);

    // A letter rebound to a menu command is passed over as well.
    menumodel::DisposeRPGMenu(menu);
    KEYBIND_ROGUEMOVE = false;
    KEYMAP[KMC_MENUUP].KCODE = 'c';
    KEYMAP[KMC_BUTTONWDOWN].KCODE = 'd';
    KEYMAP[KMC_NORTH].KCODE = 'a';
    Build(3);
    ::AlphaKeyMenu(menu);
    EXPECT_EQ(Labels(), "bef");
}

TEST_F(AlphaKeyMenu, SubItemsGetBlanksAndNoLetter) {
    menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    menumodel::AddRPGMenuItem(menu, "Rifle", 1);
    // The NUL that marks a sub-item is built separately, because a literal starting with it would
    // convert to an empty string.
    menumodel::AddRPGMenuItem(menu, std::string(1, '\0') + "Ammo", 2);
    menumodel::AddRPGMenuItem(menu, "Shield", 3);
    ::AlphaKeyMenu(menu);
    std::vector<std::string> texts;
    for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) texts.push_back(i->Msg);
    // The sub-item uses up no letter: Shield is the third item yet gets b.
    EXPECT_EQ(texts, (std::vector<std::string>{"a) Rifle", "   Ammo", "b) Shield"}));
    EXPECT_EQ(KeyValue('b'), 3);

    // Labels stay within 255 bytes.
    menumodel::DisposeRPGMenu(menu);
    menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    menumodel::AddRPGMenuItem(menu, std::string(255, 'x'), 1);
    ::AlphaKeyMenu(menu);
    // The three characters of "a) " would make 258, so the end of the text is cut.
    EXPECT_EQ(menu->FirstItem->Msg.size(), 255u);
    ::AlphaKeyMenu(nullptr);
}
