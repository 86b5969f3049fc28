// Loading ammunition without menus, for the computer-driven side.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "core/gears.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"

namespace {

// Takes the part out of its parent's lists.
void Detach(GearPtr part) {
    GearPtr parent = part->Parent;
    if (parent == nullptr) return;
    if (IsSubCom(part)) DelinkGear(parent->SubCom, part);
    else if (IsInvCom(part)) DelinkGear(parent->InvCom, part);
}

}  // namespace

bool NeedAmmo(GearPtr weapon) {
    return GearPresent(weapon) && weapon->G == GG_WEAPON && NotDestroyed(weapon) &&
           (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE);
}

bool InstallAmmo(GameBoard*, GearPtr user, GearPtr weapon, GearPtr ammo) {
    if (!GearPresent(user) || !GearPresent(weapon) || !GearPresent(ammo) || ammo->G != GG_AMMO) return false;
    // Spent magazines come out into the user's inventory; the new one takes
    // their place.
    GearPtr root = FindRoot(user);
    for (GearPtr g = weapon->SubCom; g != nullptr;) {
        GearPtr next = g->Next;
        if (g->G == GG_AMMO && g != ammo) {
            DelinkGear(weapon->SubCom, g);
            InsertInvCom(root, g);
        }
        g = next;
    }
    if (ammo->Parent != weapon) {
        Detach(ammo);
        InsertSubCom(weapon, ammo);
    }
    return true;
}

bool ReloadAmmo(GameBoard* GB, GearPtr user, GearPtr weapon) {
    if (!GearPresent(user) || !NeedAmmo(weapon)) return false;
    if (LocateGoodAmmo(weapon) != nullptr) return true;
    GearPtr spare = SearchGoodAmmo(FindRoot(user), weapon);
    if (spare == nullptr) return false;
    InstallAmmo(GB, user, weapon, spare);
    return LocateGoodAmmo(weapon) != nullptr;
}
