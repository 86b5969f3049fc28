#include "player/backpack.h"

#include "core/gears.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

GearPtr MPB_Gear = nullptr;
RedrawProcedureType MPB_Redraw = nullptr;

void FHQ_SelectMechaForPilot(GameBoard*, GearPtr Pilot) { Backpack_Calls.emplace_back("FHQ_SelectMechaForPilot", Pilot); }

void Rename_Mecha(GameBoard*, GearPtr G) { Backpack_Calls.emplace_back("Rename_Mecha", G); }
