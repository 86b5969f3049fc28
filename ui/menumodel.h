// The menu model shared by every front end: building, querying, sorting and
// freeing RPGMenu records (ui/menus.h).  Header-only so that the graphical,
// text and scripted front ends run the very same rules; each front end
// defines the contract operations of ui/menus.h by calling these.
//
// Rules kept here: items are appended in display order and hot keys pushed
// at the head of their list; building, removing and sorting never shift
// TopItem or SelectItem (drawing and selection clamp them); both sorts are
// stable; a record is overwritten with poison values before it is released
// and every allocation and release is reported to the memory trace and the
// registry of tracked pointers, which clears globals still pointing at it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/errmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "ui/menus.h"

namespace menumodel {

// Value written into the number fields of a released record.
inline constexpr int16_t POISON_NUMBER = -32767;
// Value written into the zone sizes of a released menu.
inline constexpr int16_t POISON_SIZE = 32766;
// Byte written into the colours and mode of a released menu, and the key of
// a released hot key.
inline constexpr uint8_t POISON_BYTE = 126;

// A pointer with every bit set, written into the links of a released record.
template <typename T>
T* PoisonLink() {
    return reinterpret_cast<T*>(~uintptr_t{0});
}

// True for a sub-item: a text whose first byte is 0.
inline bool IsSubItem(const std::string& msg) { return !msg.empty() && msg[0] == '\0'; }

// Byte order as unsigned values; a text that is a prefix of the other sorts
// first.
inline bool BytesBefore(const std::string& a, const std::string& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    const int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c < 0;
    return a.size() < b.size();
}

inline void ReleaseItem(RPGMenuItem* item, const char* message) {
    Trace_MemoryLeak(message, item);
    CheckAndNil_Pointer(message, item, true);
    if (!item->Msg.empty()) item->Msg[0] = '@';
    if (!item->Desc.empty()) item->Desc[0] = '@';
    item->Value = POISON_NUMBER;
    item->Next = PoisonLink<RPGMenuItem>();
    delete item;
}

inline void ReleaseKey(RPGMenuKey* key, const char* message) {
    Trace_MemoryLeak(message, key);
    CheckAndNil_Pointer(message, key, true);
    key->K = '~';
    key->Value = POISON_NUMBER;
    key->Next = PoisonLink<RPGMenuKey>();
    delete key;
}

inline RPGMenuItem* NewItem(const char* message, int16_t indent, const std::string& msg, int32_t value,
                            const std::string& desc) {
    auto* item = new (std::nothrow) RPGMenuItem;
    if (item == nullptr) return nullptr;
    Trace_MemoryLeak(message, item);
    item->Indent = indent;
    item->Msg = msg;
    item->Value = value;
    item->Desc = desc;
    return item;
}

inline RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, UIZone zone) {
    auto* menu = new (std::nothrow) RPGMenu;
    if (menu == nullptr) return nullptr;
    Trace_MemoryLeak("CreateRPGMenu() New", menu);
    menu->ItemColor = itemColor;
    menu->DTexColor = itemColor;
    menu->SelColor = selColor;
    menu->Menu_Zone = zone;
    menu->Desc_Zone = UIZone::None;
    return menu;
}

inline void AttachMenuDesc(RPGMenu* menu, UIZone zone) {
    if (menu != nullptr) menu->Desc_Zone = zone;
}

inline RPGMenuItem* LastMenuItem(RPGMenuItem* first) {
    if (first == nullptr) return nullptr;
    while (first->Next != nullptr) first = first->Next;
    return first;
}

inline RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                   const std::string& desc) {
    if (menu == nullptr) return nullptr;
    RPGMenuItem* item = NewItem("AddRPGMenuItem() New", indent, msg, value, desc);
    if (item == nullptr) return nullptr;
    if (menu->FirstItem == nullptr) {
        menu->FirstItem = item;
    } else {
        menumodel::LastMenuItem(menu->FirstItem)->Next = item;
    }
    ++menu->NumItem;
    return item;
}

inline RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value, const std::string& desc) {
    return menumodel::AddRPGMenuItem(menu, -1, msg, value, desc);
}

inline RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value) {
    return menumodel::AddRPGMenuItem(menu, -1, msg, value, std::string());
}

inline RPGMenuItem* InsertAtTop(RPGMenu* menu, const char* message, int16_t indent, const std::string& msg,
                                int32_t value, const std::string& desc) {
    if (menu == nullptr) return nullptr;
    RPGMenuItem* item = NewItem(message, indent, msg, value, desc);
    if (item == nullptr) return nullptr;
    item->Next = menu->FirstItem;
    menu->FirstItem = item;
    ++menu->NumItem;
    return item;
}

inline RPGMenuItem* AddRPGMenuItem_Top(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                       const std::string& desc) {
    return InsertAtTop(menu, "AddRPGMenuItem_Top() New", indent, msg, value, desc);
}

inline RPGMenuItem* PushRPGMenuItemFront(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                         const std::string& desc) {
    RPGMenuItem* item = InsertAtTop(menu, "PushRPGMenuItemFront() New", indent, msg, value, desc);
    if (item == nullptr && menu != nullptr) ErrorMessage("Error: Popcorn Delta. AddRPGMenuItem messsed up.");
    return item;
}

inline void AddRPGMenuKey(RPGMenu* menu, uint8_t key, int16_t value) {
    if (menu == nullptr) return;
    auto* k = new (std::nothrow) RPGMenuKey;
    if (k == nullptr) return;
    Trace_MemoryLeak("AddRPGMenuKey() New", k);
    k->K = key;
    k->Value = value;
    k->Next = menu->FirstKey;
    menu->FirstKey = k;
}

inline constexpr const char* LOCATE_FAILED_LINE = "ERROR: RPMLocateByPosition asked to find a message that doesnt exist.";

// The item at the 1-based position; none, silently, for a position outside
// 1..NumItem.
inline RPGMenuItem* ItemAtPosition(RPGMenu* menu, int16_t i) {
    if (menu == nullptr || i < 1 || i > menu->NumItem) return nullptr;
    RPGMenuItem* item = menu->FirstItem;
    for (int16_t n = 1; n < i && item != nullptr; ++n) item = item->Next;
    return item;
}

// The item at the 1-based position.  A position that names no item (0 or
// less, or past the last) answers none and logs the failure line once, here
// for every caller; a missing menu answers none.
inline RPGMenuItem* RPMLocateByPosition(RPGMenu* menu, int16_t i) {
    if (menu == nullptr) return nullptr;
    RPGMenuItem* item = menumodel::ItemAtPosition(menu, i);
    if (item == nullptr) ErrorMessage_Fork(LOCATE_FAILED_LINE);
    return item;
}

// The value of the selected item, 0 when there is none: a question, not a
// failed lookup, so it logs nothing.
inline int32_t CurrentMenuItemValue(RPGMenu* menu) {
    RPGMenuItem* item = menumodel::ItemAtPosition(menu, menu != nullptr ? menu->SelectItem : 0);
    return item != nullptr ? item->Value : 0;
}

inline void DisposeRPGMenuItem(RPGMenuItem*& first) {
    RPGMenuItem* item = first;
    first = nullptr;
    while (item != nullptr) {
        RPGMenuItem* next = item->Next;
        ReleaseItem(item, "DisposeRPGMenuItem() Dispose");
        item = next;
    }
}

inline void ClearMenu(RPGMenu* menu) {
    if (menu == nullptr) return;
    menumodel::DisposeRPGMenuItem(menu->FirstItem);
    menu->NumItem = 0;
    menu->SelectItem = 1;
    menu->TopItem = 1;
}

inline void RemoveRPGMenuItem(RPGMenu* menu, RPGMenuItem* item) {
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
    if (prev == nullptr) {
        menu->FirstItem = cur->Next;
    } else {
        prev->Next = cur->Next;
    }
    ReleaseItem(cur, "RemoveRPGMenuItem() Dispose");
    --menu->NumItem;
}

inline void DisposeRPGMenu(RPGMenu*& menu) {
    if (menu == nullptr) {
        ErrorMessage("ERROR: DisposeRPGMenu has been passed a null pointer.");
        return;
    }
    RPGMenu* dead = menu;
    menu = nullptr;
    menumodel::DisposeRPGMenuItem(dead->FirstItem);
    RPGMenuKey* key = dead->FirstKey;
    Trace_MemoryLeak("DisposeRPGMenu() Dispose", dead);
    CheckAndNil_Pointer("DisposeRPGMenu() Dispose", dead, true);
    dead->Mode = POISON_BYTE;
    dead->TopItem = dead->SelectItem = dead->NumItem = POISON_NUMBER;
    dead->FirstItem = PoisonLink<RPGMenuItem>();
    dead->FirstKey = PoisonLink<RPGMenuKey>();
    delete dead;
    while (key != nullptr) {
        RPGMenuKey* next = key->Next;
        ReleaseKey(key, "DisposeRPGMenu() Dispose");
        key = next;
    }
}

// Inserts the run first..last (already linked) into the sorted list before
// the first run whose key sorts strictly after it, so equal keys keep their
// order.
template <typename Before>
void InsertRun(RPGMenuItem*& head, RPGMenuItem* first, RPGMenuItem* last, Before before) {
    if (head == nullptr || before(first->Msg, head->Msg)) {
        last->Next = head;
        head = first;
        return;
    }
    RPGMenuItem* prev = head;
    while (prev->Next != nullptr && !before(first->Msg, prev->Next->Msg)) prev = prev->Next;
    last->Next = prev->Next;
    prev->Next = first;
}

// The text padded with blanks until the measure of the padded text reaches
// the room (at most 255 bytes), then the tail.
template <typename Measure>
std::string PadMenuLine(const std::string& text, const std::string& tail, int32_t room, Measure measure) {
    std::string padded = text;
    while (padded.size() < 255 && measure(padded) < room) padded += ' ';
    return padded + tail;
}

inline void RPMSortAlpha(RPGMenu* menu) {
    if (menu == nullptr) return;
    // Each text is upcased once and the items sorted stably (equal keys keep
    // their order); without memory for that, the same order by insertion.
    try {
        std::vector<std::pair<std::string, RPGMenuItem*>> keyed;
        for (RPGMenuItem* it = menu->FirstItem; it != nullptr; it = it->Next) keyed.emplace_back(UpCase(it->Msg), it);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return BytesBefore(a.first, b.first); });
        RPGMenuItem* head = nullptr;
        for (auto it = keyed.rbegin(); it != keyed.rend(); ++it) {
            it->second->Next = head;
            head = it->second;
        }
        menu->FirstItem = head;
        return;
    } catch (const std::bad_alloc&) {
    }
    RPGMenuItem* sorted = nullptr;
    RPGMenuItem* item = menu->FirstItem;
    while (item != nullptr) {
        RPGMenuItem* next = item->Next;
        item->Next = nullptr;
        InsertRun(sorted, item, item,
                  [](const std::string& a, const std::string& b) { return BytesBefore(UpCase(a), UpCase(b)); });
        item = next;
    }
    menu->FirstItem = sorted;
}

// Groups of an item and the sub-items after it, sorted by the group's first
// text in byte order (letter case counts).
inline void RPMSortAlpha_WithSubItem(RPGMenu* menu) {
    if (menu == nullptr) return;
    RPGMenuItem* sorted = nullptr;
    RPGMenuItem* first = menu->FirstItem;
    while (first != nullptr) {
        RPGMenuItem* last = first;
        while (last->Next != nullptr && IsSubItem(last->Next->Msg)) last = last->Next;
        RPGMenuItem* next = last->Next;
        last->Next = nullptr;
        InsertRun(sorted, first, last, BytesBefore);
        first = next;
    }
    menu->FirstItem = sorted;
}

}  // namespace menumodel
