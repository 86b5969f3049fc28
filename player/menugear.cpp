#include "player/menugear.h"

#include <string>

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


}  // namespace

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
