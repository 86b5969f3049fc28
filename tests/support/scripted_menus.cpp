// The menu model of the scripted test front end: the same model as the
// screen front ends (ui/menumodel.h), so logic tests and the window agree on
// building, sorting and freeing menus.  Running a menu is in
// scripted_frontend.cpp, where the script lives; the selection setters below
// keep the selection in range without a screen to scroll.
#include <algorithm>
#include <string>

#include "ui/menumodel.h"
#include "ui/menus.h"

bool ISMENUACTIVE = false;
RPGMenuItem* TEMPORARY_SELECTITEM = nullptr;

RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, UIZone zone) {
    return menumodel::CreateRPGMenu(itemColor, selColor, zone);
}
void AttachMenuDesc(RPGMenu* menu, UIZone zone) { menumodel::AttachMenuDesc(menu, zone); }
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                            const std::string& desc) {
    return menumodel::AddRPGMenuItem(menu, indent, msg, value, desc);
}
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value, const std::string& desc) {
    return menumodel::AddRPGMenuItem(menu, msg, value, desc);
}
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value) {
    return menumodel::AddRPGMenuItem(menu, msg, value);
}
RPGMenuItem* AddRPGMenuItem_Top(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                const std::string& desc) {
    return menumodel::AddRPGMenuItem_Top(menu, indent, msg, value, desc);
}
RPGMenuItem* PushRPGMenuItemFront(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                  const std::string& desc) {
    return menumodel::PushRPGMenuItemFront(menu, indent, msg, value, desc);
}
void AddRPGMenuKey(RPGMenu* menu, uint8_t key, int16_t value) { menumodel::AddRPGMenuKey(menu, key, value); }
RPGMenuItem* RPMLocateByPosition(RPGMenu* menu, int16_t i) { return menumodel::RPMLocateByPosition(menu, i); }
RPGMenuItem* LastMenuItem(RPGMenuItem* first) { return menumodel::LastMenuItem(first); }
int32_t CurrentMenuItemValue(RPGMenu* menu) { return menumodel::CurrentMenuItemValue(menu); }
void ClearMenu(RPGMenu* menu) { menumodel::ClearMenu(menu); }
void RemoveRPGMenuItem(RPGMenu* menu, RPGMenuItem* item) { menumodel::RemoveRPGMenuItem(menu, item); }
void DisposeRPGMenuItem(RPGMenuItem*& first) { menumodel::DisposeRPGMenuItem(first); }
void DisposeRPGMenu(RPGMenu*& menu) { menumodel::DisposeRPGMenu(menu); }
void RPMSortAlpha(RPGMenu* menu) { menumodel::RPMSortAlpha(menu); }
void RPMSortAlpha_WithSubItem(RPGMenu* menu) { menumodel::RPMSortAlpha_WithSubItem(menu); }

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
