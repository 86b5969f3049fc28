#include "player/backpack.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

void FHQ_SelectMechaForPilot(GameBoard*, GearPtr Pilot) { Backpack_Calls.emplace_back("FHQ_SelectMechaForPilot", Pilot); }

void Rename_Mecha(GameBoard*, GearPtr G) { Backpack_Calls.emplace_back("Rename_Mecha", G); }

void PCGetItem(GameBoard*, GearPtr Mek) { Backpack_Calls.emplace_back("PCGetItem", Mek); }

void MechaPartBrowser(GearPtr Mek, RedrawProcedureType) { Backpack_Calls.emplace_back("MechaPartBrowser", Mek); }

void MechaPartBrowser(GearPtr Root, bool debug, RedrawProcedureType) {
    Backpack_Calls.emplace_back(debug ? "MechaPartBrowser debug" : "MechaPartBrowser", Root);
}
