#include "player/backpack.h"

#include "core/gears.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/layouts.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

GameBoard* InfoGB = nullptr;
GearPtr InfoGear = nullptr;
GearPtr BP_Source = nullptr;
GearPtr BP_Focus = nullptr;
RPGMenu* BP_ActiveMenu = nullptr;
std::string BPRD_Caption;
GearPtr MPB_Gear = nullptr;
RedrawProcedureType MPB_Redraw = nullptr;

void FHQ_SelectMechaForPilot(GameBoard*, GearPtr Pilot) { Backpack_Calls.emplace_back("FHQ_SelectMechaForPilot", Pilot); }

void Rename_Mecha(GameBoard*, GearPtr G) { Backpack_Calls.emplace_back("Rename_Mecha", G); }

void PCGetItem(GameBoard*, GearPtr Mek) { Backpack_Calls.emplace_back("PCGetItem", Mek); }

void ThisItemWasSelected(GameBoard*, GearPtr, GearPtr, GearPtr, GearPtr Item, bool) {
    Backpack_Calls.emplace_back("ThisItemWasSelected", Item);
}

void ThisItemWasSelected(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Source, GearPtr Item) {
    ThisItemWasSelected(GB, LList, PC, Source, Item, false);
}

void FocusOnOneItemRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    DrawBPBorder();
    if (GearPresent(BP_Focus)) LongformGearInfo(BP_Focus, InfoGB, UIZone::ZONE_BPINFO);
    if (GearPresent(BP_Source)) DrawBackpackHeader(InfoGB, BP_Source);
}
