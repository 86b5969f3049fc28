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

bool ReloadAmmo(GameBoard*, GearPtr user, GearPtr weapon) {
    if (!GearPresent(user) || !NeedAmmo(weapon)) return false;
    if (LocateGoodAmmo(weapon) != nullptr) return true;
    GearPtr root = FindRoot(user);
    GearPtr spare = SearchGoodAmmo(root, weapon);
    if (spare == nullptr) return false;
    // Spent magazines come out into the user's inventory; the spare takes
    // their place.
    for (GearPtr g = weapon->SubCom; g != nullptr;) {
        GearPtr next = g->Next;
        if (g->G == GG_AMMO) {
            DelinkGear(weapon->SubCom, g);
            InsertInvCom(root, g);
        }
        g = next;
    }
    Detach(spare);
    InsertSubCom(weapon, spare);
    return LocateGoodAmmo(weapon) != nullptr;
}
