// The contract's menu-model operations (ui/menus.h), defined once over the
// shared model of ui/menumodel.h.  Every front end includes this header in
// exactly one of its source files, so all of them build, sort and free menus
// by the same code, and defines ForgetMenu for the state it keeps per menu.
#pragma once
#include <string>

#include "ui/menumodel.h"
#include "ui/menus.h"

// Called just before a menu is freed: the front end drops what it keeps
// about that menu (nothing, for most).
void ForgetMenu(const RPGMenu* menu);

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
void DisposeRPGMenu(RPGMenu*& menu) {
    ForgetMenu(menu);
    menumodel::DisposeRPGMenu(menu);
}
void RPMSortAlpha(RPGMenu* menu) { menumodel::RPMSortAlpha(menu); }
void RPMSortAlpha_WithSubItem(RPGMenu* menu) { menumodel::RPMSortAlpha_WithSubItem(menu); }
