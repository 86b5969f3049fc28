// The mecha picker a scene start offers when the player character has no
// mecha: logic over the menu operations, so every program runs this one.
#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/menus.h"

void MechaSelectionMenu(Gear* list, Gear* pc, UIZone zone) {
    if (!GearPresent(pc)) pc = nullptr;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, zone);
    menu->Mode = RPMNOCANCEL;
    // Items are numbered as RetrieveGearSib counts: present gears only.
    int32_t n = 0;
    for (Gear* g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        ++n;
        if (g->G == GG_MECHA && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM) {
            AddRPGMenuItem(menu, FullGearName(g), n);
        }
    }
    if (menu->NumItem > 0) {
        const int32_t choice = SelectMenu(menu, nullptr);
        if (choice != -1) {
            Gear* mek = RetrieveGearSib(list, choice);
            AssociatePilotMek(list, pc, mek);
            DialogMSG(MsgString("SELECTMECHA_RESULT1") + GearName(mek) + MsgString("SELECTMECHA_RESULT2"));
        }
    } else {
        DialogMSG(MsgString("SELECTMECHA_NoMeks"));
    }
    DisposeRPGMenu(menu);
}
