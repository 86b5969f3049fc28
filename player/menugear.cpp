#include "player/menugear.h"

#include <string>

#include <algorithm>
#include <vector>

#include "core/texutil.h"
#include "core/errmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "ui/menumodel.h"

const int MENUKEY_TABLE[MENUKEY_TABLE_MAX] = {
    KMC_NORTHWEST, KMC_SOUTHEAST, KMC_SOUTHWEST, KMC_NORTHEAST, KMC_NORTH,      KMC_EAST,       KMC_WEST,
    KMC_SOUTH,     KMC_MENUUP,    KMC_MENUDOWN,  KMC_MENULEFT,  KMC_MENURIGHT,  KMC_PAGEUP,     KMC_PAGEDOWN,
    KMC_SCROLLUP,  KMC_SCROLLDOWN, KMC_BUTTONWUP, KMC_BUTTONWDOWN, KMC_BUTTONWLEFT, KMC_BUTTONWRIGHT,
};

namespace {

constexpr char NO_LETTER = '*';
constexpr size_t MAX_LABEL_LENGTH = 255;

char NextLetter(char c) {
    if (c == 'z') return 'A';
    if (c == 'Z') return NO_LETTER;
    return (char)(c + 1);
}

// The roguelike movement keys stepped over to the next letter.
char SkipRogueLetter(char c) {
    switch (c) {
        case 'b': return 'c';
        case 'h': return 'i';
        case 'j':
        case 'k':
        case 'l': return 'm';
        case 'n': return 'o';
        case 'u': return 'v';
        case 'y': return 'z';
        default: return c;
    }
}

bool IsReservedKey(char c) {
    for (const int kmc : MENUKEY_TABLE) {
        if (KEYMAP[(size_t)kmc].KCODE == (uint8_t)c) return true;
    }
    return false;
}

// The first letter from c on that may be given as a key (or "*").
char FreeLetter(char c) {
    while (c != NO_LETTER) {
        if (KEYBIND_ROGUEMOVE) c = SkipRogueLetter(c);
        if (!IsReservedKey(c)) break;
        c = NextLetter(c);
    }
    return c;
}

// Walks the gears below the master in gear-number order (the master itself
// not visited), skipping disposed gears and their subtrees unless told to
// count them.  The visitor answers true to stop the walk.  An explicit stack
// keeps deep trees off the call stack.
template <typename Visit>
void WalkBelow(GearPtr master, bool includeDisposed, Visit visit) {
    std::vector<GearPtr> pending;
    auto pushList = [&pending](GearPtr list) {
        // Pushed in reverse so that the list is visited in order.
        const size_t mark = pending.size();
        for (GearPtr g = list; g != nullptr; g = g->Next) pending.push_back(g);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    };
    // SubCom first on the stack so that InvCom comes out before it.
    pushList(master->SubCom);
    pushList(master->InvCom);
    while (!pending.empty()) {
        GearPtr g = pending.back();
        pending.pop_back();
        if (!includeDisposed && !GearPresent(g)) continue;
        if (visit(g)) return;
        pushList(g->SubCom);
        pushList(g->InvCom);
    }
}

bool MasterUsable(GearPtr master, bool includeDisposed) {
    return master != nullptr && (includeDisposed || GearPresent(master));
}

}  // namespace

GearPtr LocateGearByNumber(GearPtr master, int32_t number, bool includeDisposed, int32_t expectedCount,
                           const std::string& tag) {
    const bool debug = IsDebugBuild();
    if (!MasterUsable(master, includeDisposed)) {
        if (debug) ErrorMessage("ERROR: " + tag + ": LocateGearByNumber(): GG_DisposeGear");
        return nullptr;
    }
    if (number < 1) return master;
    GearPtr found = nullptr;
    int32_t count = 0;
    WalkBelow(master, includeDisposed, [&](GearPtr g) {
        ++count;
        if (count == number) {
            found = g;
            return !debug;  // debug builds count on to check the total
        }
        return false;
    });
    if (!debug) return found;
    if (found == nullptr) {
        ErrorMessage("ERROR: " + tag + ": LocateGearByNumber(): NotFound: " + BStr(number));
    } else if (!tag.empty()) {
        const std::string first = found->SA != nullptr ? found->SA->Info : std::string("NIL");
        ErrorMessage_Fork("TRACE: LocateGearByNumber(): " + BStr(number) + ":" + MaskControlBytes(first));
    }
    if (!tag.empty() && expectedCount != count) {
        ErrorMessage("ERROR: " + tag + ": MaxNum is mismatch, arg:" + BStr(expectedCount) + ", Now:" + BStr(count) +
                     ".");
    }
    return found;
}

int32_t FindGearIndex(GearPtr master, GearPtr part) {
    if (!GearPresent(master) || !GearPresent(part)) return -1;
    if (part == master) return 0;
    int32_t count = 0;
    int32_t index = -1;
    WalkBelow(master, false, [&](GearPtr g) {
        ++count;
        if (g != part) return false;
        index = count;
        return true;
    });
    return index;
}

int32_t CountGearIndex(GearPtr master, bool includeDisposed, const std::string& tag) {
    if (!MasterUsable(master, includeDisposed)) return -1;
    int32_t count = 0;
    WalkBelow(master, includeDisposed, [&count](GearPtr) {
        ++count;
        return false;
    });
    if (!tag.empty() && IsDebugBuild()) ErrorMessage_Fork("TRACE: " + tag + ": MaxNum is " + BStr(count) + ".");
    return count;
}

void AlphaKeyMenu(RPGMenu* menu) {
    if (menu == nullptr) return;
    char cursor = FreeLetter('a');
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next) {
        if (menumodel::IsSubItem(item->Msg)) {
            item->Msg = CutText("   " + item->Msg.substr(1), MAX_LABEL_LENGTH);
            continue;
        }
        item->Msg = CutText(std::string(1, cursor) + ") " + item->Msg, MAX_LABEL_LENGTH);
        if (cursor == NO_LETTER) continue;
        menumodel::AddRPGMenuKey(menu, (uint8_t)cursor, (int16_t)item->Value);
        cursor = FreeLetter(NextLetter(cursor));
    }
}

void InitMenuGearModule() { LogModuleStart("menugear"); }

void FinishMenuGearModule() { LogModuleFinish("menugear"); }
