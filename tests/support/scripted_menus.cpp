// The menu model of the scripted test front end: building, querying, sorting
// and freeing RPGMenu records with the same rules as the screen front ends
// (items appended in display order, hot keys pushed at the head, positions
// never shifted by building or sorting, stable sorts).  Running a menu is in
// scripted_frontend.cpp, where the script lives.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/errmsg.h"
#include "ui/menus.h"

bool ISMENUACTIVE = false;
RPGMenuItem* TEMPORARY_SELECTITEM = nullptr;

namespace {

std::string UpperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Byte order as unsigned values; a prefix sorts first.
bool BytesBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    const int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c < 0;
    return a.size() < b.size();
}

bool IsSubItem(const RPGMenuItem* item) { return !item->Msg.empty() && item->Msg[0] == '\0'; }

// Stable insertion of the run first..last (linked) into a new list, keyed by
// the run's first item.
void InsertRun(RPGMenuItem*& head, RPGMenuItem* first, RPGMenuItem* last, bool (*before)(const RPGMenuItem*,
                                                                                         const RPGMenuItem*)) {
    if (head == nullptr || before(first, head)) {
        last->Next = head;
        head = first;
        return;
    }
    RPGMenuItem* prev = head;
    while (prev->Next != nullptr && !before(first, prev->Next)) prev = prev->Next;
    last->Next = prev->Next;
    prev->Next = first;
}

}  // namespace

RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, UIZone zone) {
    auto* menu = new RPGMenu;
    menu->ItemColor = itemColor;
    menu->DTexColor = itemColor;
    menu->SelColor = selColor;
    menu->Menu_Zone = zone;
    return menu;
}

void AttachMenuDesc(RPGMenu* menu, UIZone zone) {
    if (menu != nullptr) menu->Desc_Zone = zone;
}

RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                            const std::string& desc) {
    if (menu == nullptr) return nullptr;
    auto* item = new RPGMenuItem{indent, msg, value, desc, nullptr};
    if (menu->FirstItem == nullptr) {
        menu->FirstItem = item;
    } else {
        LastMenuItem(menu->FirstItem)->Next = item;
    }
    ++menu->NumItem;
    return item;
}

RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value, const std::string& desc) {
    return AddRPGMenuItem(menu, -1, msg, value, desc);
}

RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value) {
    return AddRPGMenuItem(menu, -1, msg, value, "");
}

RPGMenuItem* AddRPGMenuItem_Top(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                const std::string& desc) {
    if (menu == nullptr) return nullptr;
    auto* item = new RPGMenuItem{indent, msg, value, desc, menu->FirstItem};
    menu->FirstItem = item;
    ++menu->NumItem;
    return item;
}

RPGMenuItem* PushRPGMenuItemFront(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                  const std::string& desc) {
    return AddRPGMenuItem_Top(menu, indent, msg, value, desc);
}

void AddRPGMenuKey(RPGMenu* menu, uint8_t key, int16_t value) {
    if (menu == nullptr) return;
    menu->FirstKey = new RPGMenuKey{key, value, menu->FirstKey};
}

RPGMenuItem* RPMLocateByPosition(RPGMenu* menu, int16_t i) {
    if (menu == nullptr) return nullptr;
    RPGMenuItem* item = menu->FirstItem;
    for (int16_t n = 1; n < i && item != nullptr; ++n) item = item->Next;
    return item;
}

RPGMenuItem* LastMenuItem(RPGMenuItem* first) {
    if (first == nullptr) return nullptr;
    while (first->Next != nullptr) first = first->Next;
    return first;
}

int32_t CurrentMenuItemValue(RPGMenu* menu) {
    if (menu == nullptr || menu->SelectItem < 1 || menu->SelectItem > menu->NumItem) return 0;
    RPGMenuItem* item = RPMLocateByPosition(menu, menu->SelectItem);
    return item != nullptr ? item->Value : 0;
}

void DisposeRPGMenuItem(RPGMenuItem*& first) {
    RPGMenuItem* item = first;
    first = nullptr;
    while (item != nullptr) {
        RPGMenuItem* next = item->Next;
        delete item;
        item = next;
    }
}

void ClearMenu(RPGMenu* menu) {
    if (menu == nullptr) return;
    DisposeRPGMenuItem(menu->FirstItem);
    menu->NumItem = 0;
    menu->SelectItem = 1;
    menu->TopItem = 1;
}

void RemoveRPGMenuItem(RPGMenu* menu, RPGMenuItem* item) {
    if (menu == nullptr) return;
    RPGMenuItem* prev = nullptr;
    RPGMenuItem* cur = menu->FirstItem;
    while (cur != nullptr && cur != item) {
        prev = cur;
        cur = cur->Next;
    }
    if (cur == nullptr) {
        ErrorMessage_Fork("ERROR- RemoveLink asked to remove a link that doesnt exist.");
        return;
    }
    (prev == nullptr ? menu->FirstItem : prev->Next) = cur->Next;
    delete cur;
    --menu->NumItem;
}

void DisposeRPGMenu(RPGMenu*& menu) {
    if (menu == nullptr) {
        ErrorMessage("ERROR: DisposeRPGMenu has been passed a null pointer.");
        return;
    }
    RPGMenu* dead = menu;
    menu = nullptr;
    DisposeRPGMenuItem(dead->FirstItem);
    RPGMenuKey* key = dead->FirstKey;
    delete dead;
    while (key != nullptr) {
        RPGMenuKey* next = key->Next;
        delete key;
        key = next;
    }
}

void RPMSortAlpha(RPGMenu* menu) {
    if (menu == nullptr) return;
    RPGMenuItem* sorted = nullptr;
    RPGMenuItem* item = menu->FirstItem;
    while (item != nullptr) {
        RPGMenuItem* next = item->Next;
        item->Next = nullptr;
        InsertRun(sorted, item, item, [](const RPGMenuItem* a, const RPGMenuItem* b) {
            return BytesBefore(UpperAscii(a->Msg), UpperAscii(b->Msg));
        });
        item = next;
    }
    menu->FirstItem = sorted;
}

void RPMSortAlpha_WithSubItem(RPGMenu* menu) {
    if (menu == nullptr) return;
    RPGMenuItem* sorted = nullptr;
    RPGMenuItem* first = menu->FirstItem;
    while (first != nullptr) {
        RPGMenuItem* last = first;
        while (last->Next != nullptr && IsSubItem(last->Next)) last = last->Next;
        RPGMenuItem* next = last->Next;
        last->Next = nullptr;
        InsertRun(sorted, first, last,
                  [](const RPGMenuItem* a, const RPGMenuItem* b) { return BytesBefore(a->Msg, b->Msg); });
        first = next;
    }
    menu->FirstItem = sorted;
}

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
