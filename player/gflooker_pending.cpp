// Stand-ins, defined weak, for the gear menus' FindNextWeapon and the part
// browser until those routines reach this branch: the weapon stays the
// current one and the browser records its call in Backpack_Calls.
#include "player/backpack.h"
#include "player/gflooker_pending.h"

__attribute__((weak)) GearPtr FindNextWeapon(GameBoard*, GearPtr master, GearPtr current, int16_t) {
    return master == nullptr ? nullptr : current;
}

__attribute__((weak)) void MechaPartBrowser(GearPtr Mek, RedrawProcedureType) {
    Backpack_Calls.emplace_back("MechaPartBrowser", Mek);
}
