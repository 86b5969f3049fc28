// Weapon readiness, firing arcs, reach and the line of fire.
#include "board/locale.h"
#include "combat/action.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"

namespace {

// Answers whether a part may attack now, and whether a spot or gear lies within its arc, reach and
// line of fire. ReadyToFire judges the part's own state, while ArcCheck and RangeCheck judge
// geometry and RangeArcCheck joins the two with an obscurement test. The overloads that take a
// target gear reduce it to the position of its root and hand over to the coordinate overloads. A
// readiness query is not purely a read: with the ammunition and time checks on,
// Check_WaitAMinute_Part may clear an expired call time on the weapon.
struct Spot {
    int32_t X = 0;
    int32_t Y = 0;
    int16_t D = 0;
};

// The gear must not be null. The facing is stored as found; wrapping it into 0..7 is left to
// Octant.
Spot SpotOf(GearPtr g) {
    return Spot{NAttValue(g->NA, NAG_LOCATION, NAS_X), NAttValue(g->NA, NAG_LOCATION, NAS_Y),
                (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_D)};
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 7, and 9 gives 1.
int16_t Octant(int32_t d) { return (int16_t)(((d % 8) + 8) % 8); }

bool KindCanAttack(GameBoard* gb, GearPtr weapon, bool checkAmmo, bool checkTime) {
    switch (weapon->G) {
        case GG_WEAPON:
            if (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE) {
                // With no usable ammunition the answer depends on checkAmmo alone, and the
                // weapon's busy time is not consulted.
                if (LocateGoodAmmo(weapon) == nullptr) return !checkAmmo;
                return !checkTime || Check_WaitAMinute_Part(gb, weapon);
            }
            return true;
        case GG_MODULE: return weapon->S == GS_ARM || weapon->S == GS_LEG || weapon->S == GS_TAIL;
        // A grenade can attack only while its parent is the master itself, not from inside another
        // part.
        case GG_AMMO: return weapon->S == GS_GRENADE && InGeneralInventory(weapon);
        default: return false;
    }
}

}  // namespace

bool InGeneralInventory(GearPtr part) {
    return GearPresent(part) && IsInvCom(part) && part->Parent == FindMaster(part);
}

bool MustBeThrown(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t tx, int32_t ty) {
    if (!GearPresent(master) || !GearPresent(weapon)) return false;
    if (weapon->G == GG_AMMO || InGeneralInventory(weapon)) return true;
    // A mounted weapon is thrown only when the tile lies beyond its normal range: with range 2 and
    // distance 5 it must be thrown, at distance 2 it is not. Whether the throw carries that far is
    // left to RangeCheck.
    return ThrowingRange(gb, master, weapon) > 0 && OnTheMap(tx, ty) &&
           WeaponRange(gb, weapon) < Range(master, tx, ty);
}

bool CheckTransformWeapon(GearPtr weapon) {
    GearPtr master = FindMaster(weapon);
    // Climbs from the weapon to just below its master, so a lock on any enclosing part also holds
    // the weapon. A part in form 2 is locked by any non-empty TRANSFORM_WEAPON_LOCK_2 value.
    for (GearPtr g = weapon; g != nullptr && g != master; g = g->Parent) {
        if (!GearPresent(g)) return false;
        const int16_t form = SAttValueToInt(g->SA, "TRANSFORM_CURRENT");
        if (form > 0 && !SAttValue(g->SA, "TRANSFORM_WEAPON_LOCK_" + BStr(form)).empty()) return false;
    }
    return true;
}

bool ReadyToFire(GameBoard* gb, GearPtr user, GearPtr weapon, bool checkForm, bool checkAmmo, bool checkTime) {
    if (!GearPresent(weapon)) return false;
    if (user != nullptr && !GearPresent(user)) return false;
    if (!PartActive(weapon) || NAttValue(weapon->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH) != 0) return false;
    // A part the user can throw need not sit in a good module. Without a user nothing counts as
    // throwable, so the module test applies.
    const bool throwable = user != nullptr && ThrowingRange(gb, user, weapon) > 0;
    if (!throwable && !InGoodModule(weapon)) return false;
    if (checkForm && !CheckTransformWeapon(weapon)) return false;
    if (!KindCanAttack(gb, weapon, checkAmmo, checkTime)) return false;
    const int32_t ct = gb != nullptr ? gb->ComTime : 0;
    // The second stored as recharge already counts as ready: with 120 the weapon waits at 119 and
    // fires at 120. Without a board the clock reads 0.
    if (checkTime && ct < NAttValue(weapon->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE)) return false;
    // A weapon carried by a pilot seated in a mecha cannot be fired.
    return FindMaster(weapon) == FindRoot(weapon);
}

bool ReadyToFire(GameBoard* gb, GearPtr user, GearPtr weapon) {
    return ReadyToFire(gb, user, weapon, true, true, true);
}

bool ArcCheck(int32_t x0, int32_t y0, int16_t d0, int32_t x1, int32_t y1, int16_t a) {
    const auto in = [&](int32_t d) { return CheckArc(x0, y0, x1, y1, Octant(d)); };
    switch (a) {
        case ARC_360: return true;
        case ARC_F90: return in(d0) || in(d0 + 7);
        // Facing 0 tests octants 0, 7, 6 and 1, while the 90 degree arc above tests only 0 and 7.
        // Adding 7 or 6 steps back one or two octants after wrapping.
        case ARC_F180: return in(d0) || in(d0 + 7) || in(d0 + 6) || in(d0 + 1);
        default: return false;
    }
}

bool ArcCheck(GameBoard* /*gb*/, GearPtr master, GearPtr weapon, int32_t x, int32_t y) {
    if (!GearPresent(master) || !GearPresent(weapon)) return false;
    // Position and facing come from the root, so a master seated in something larger is judged by
    // what carries it.
    GearPtr root = FindRoot(master);
    if (root == nullptr) return false;
    const Spot s = SpotOf(root);
    return ArcCheck(s.X, s.Y, s.D, x, y, WeaponArc(weapon));
}

bool ArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target) {
    GearPtr root = GearPresent(target) ? FindRoot(target) : nullptr;
    if (root == nullptr) return false;
    const Spot t = SpotOf(root);
    return ArcCheck(gb, master, weapon, t.X, t.Y);
}

bool RangeCheck(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t x, int32_t y, int32_t /*z*/) {
    if (!GearPresent(master) || !GearPresent(weapon)) return false;
    const int16_t d = Range(master, x, y);
    // Either reach is enough, and a distance equal to the range counts as in reach. The height
    // plays no part here.
    return WeaponRange(gb, weapon) >= d || ThrowingRange(gb, master, weapon) >= d;
}

bool RangeCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target) {
    GearPtr root = GearPresent(target) ? FindRoot(target) : nullptr;
    if (root == nullptr) return false;
    const Spot t = SpotOf(root);
    return RangeCheck(gb, master, weapon, t.X, t.Y, MekAltitude(gb, root));
}

bool RangeArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t x, int32_t y, int32_t z) {
    if (!GearPresent(master) || !GearPresent(weapon)) return false;
    const Spot s = SpotOf(master);
    bool ok = ArcCheck(s.X, s.Y, s.D, x, y, WeaponArc(weapon));
    const int16_t d = Range(master, x, y);
    if (ok && WeaponRange(gb, weapon) < d) ok = ThrowingRange(gb, master, weapon) >= d;
    // The line of fire is traced only after arc and reach have passed. Only -1 blocks the shot;
    // any other obscurement lets it through.
    if (ok && CalcObscurement(s.X, s.Y, MekAltitude(gb, master), x, y, z, gb) == -1) return false;
    return ok;
}

bool RangeArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target) {
    GearPtr root = GearPresent(target) ? FindRoot(target) : nullptr;
    if (root == nullptr) return false;
    const Spot t = SpotOf(root);
    return RangeArcCheck(gb, master, weapon, t.X, t.Y, MekAltitude(gb, root));
}
