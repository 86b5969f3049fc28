#include "player/backpack.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

void FHQ_SelectMechaForPilot(GameBoard*, GearPtr Pilot) { Backpack_Calls.emplace_back("FHQ_SelectMechaForPilot", Pilot); }

void Rename_Mecha(GameBoard*, GearPtr G) { Backpack_Calls.emplace_back("Rename_Mecha", G); }
