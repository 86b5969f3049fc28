// Routines of the gear menus and the part browser that the looker calls and
// that are not on this branch yet; gflooker_pending.cpp holds stand-ins.
#pragma once
#include <cstdint>

#include "core/gears_base.h"
#include "ui/types.h"

struct GameBoard;

// The next usable weapon of the master after the current one.
GearPtr FindNextWeapon(GameBoard* GB, GearPtr master, GearPtr current, int16_t range);
// The part browser over the gear's tree.
void MechaPartBrowser(GearPtr Mek, RedrawProcedureType redraw);
