// Recording stand-ins for the part work the item menu reaches, until the
// part editor's module is built: each notes its name and gear in
// Backpack_Calls and changes nothing; the repair entries add no row and
// ransacking finds no money.
#include "player/backpack.h"

void InstallFrontend(GameBoard*, GearPtr, GearPtr, GearPtr, GearPtr Item) {
    Backpack_Calls.emplace_back("InstallFrontend", Item);
}

void ExtractFrontend(GameBoard*, GearPtr, GearPtr, GearPtr, GearPtr Item) {
    Backpack_Calls.emplace_back("ExtractFrontend", Item);
}

void InstallAmmoFrontend(GameBoard*, GearPtr, GearPtr Ammo) { Backpack_Calls.emplace_back("InstallAmmoFrontend", Ammo); }

void AddRepairOptions(RPGMenu*, GearPtr, GearPtr Item) { Backpack_Calls.emplace_back("AddRepairOptions", Item); }

void DoFieldRepair(GameBoard*, GearPtr, GearPtr Item, int16_t) { Backpack_Calls.emplace_back("DoFieldRepair", Item); }

bool SwapMenu(UIZone, GearPtr Part) {
    Backpack_Calls.emplace_back("SwapMenu", Part);
    return false;
}

int32_t Ransack(GameBoard*, int16_t, int16_t) {
    Backpack_Calls.emplace_back("Ransack", nullptr);
    return 0;
}
