/*
 * Holds the call record and part-browser state, empty at start.
 */
#include "player/backpack.h"

#include "core/gears.h"

std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

GearPtr MPB_Gear = nullptr;
RedrawProcedureType MPB_Redraw = nullptr;
