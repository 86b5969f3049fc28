// The menu model of the scripted test front end: the same model as the
// screen front ends (ui/menumodel.h), so logic tests and the window agree on
// building, sorting and freeing menus.  Running a menu is in
// scripted_frontend.cpp, where the script lives; the selection setters below
// keep the selection in range without a screen to scroll.
#include <algorithm>
#include <string>

#include "ui/menumodel_contract.h"

void ForgetMenu(const RPGMenu*) {}

RPGMenuItem* SetItemByValue(RPGMenu* menu, int32_t value) {
    if (menu == nullptr) return nullptr;
    int16_t n = 1;
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++n) {
        if (item->Value == value) {
            menu->SelectItem = n;
            if (menu->TopItem > n) menu->TopItem = n;
            return item;
        }
    }
    return nullptr;
}

void SetItemByPosition(RPGMenu* menu, int16_t n) {
    if (menu == nullptr) return;
    menu->SelectItem = std::clamp<int16_t>(n, 1, std::max<int16_t>(menu->NumItem, 1));
    if (menu->TopItem > menu->SelectItem) menu->TopItem = menu->SelectItem;
}

// No screen to line prices up on: the text and the tail unpadded, so tests
// read "Name $price".
std::string PadMenuLine(const RPGMenu*, const std::string& text, const std::string& tail) { return text + tail; }
