// Range, arcs, obstacles and movement cost: distances between tiles and
// gears, the eight octants around a position, the reach of weapons and
// throws, the tile a moving gear steps onto, whether it may, and how long
// the step takes.  Gear forms read the gear's own position (callers pass
// roots); heights come from MekAltitude.  Integer divisions truncate.
#include <cmath>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace {

// Team gears are refused along with absent ones, so each gear form below has a fallback answer for
// them: -1 for a range, false for an arc, blocked for a step.
bool BoardGear(GearPtr g) { return GearPresent(g) && g->G != GG_TEAM; }

int32_t OwnX(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_X); }
int32_t OwnY(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_Y); }

// Halves round away from zero before the 16-bit limit applies: the diagonal from (1, 1) to (3, 3)
// is 2.83 and becomes 3.
int16_t Nearest(double d) { return Clamp16(std::llround(d)); }

double Distance(int64_t dx, int64_t dy, int64_t dz = 0) {
    return std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz));
}

int32_t MoveMode(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_MOVEMODE); }
int32_t MoveAction(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_MOVEACTION); }

// These are the same three actions for which GearDestination leaves the gear's tile; terrain
// changes time and speed for them alone.
bool Stepping(int32_t action) {
    return action == NAV_NORMSPEED || action == NAV_FULLSPEED || action == NAV_REVERSE;
}

// A range above 1 doubled once per scale step the gear lies above the
// board, halved per step below (at least 1).
int16_t ScaledToBoard(const GameBoard* gb, int64_t range, int16_t scale) {
    // Ranges 0 and 1 skip the scaling: 0 keeps meaning no reach, and a reach of one tile stays one
    // tile at any scale.
    if (gb != nullptr && range > 1 && scale != gb->Scale) {
        if (scale > gb->Scale) {
            // Doubling stops once the range exceeds 16 bits, where Clamp16 gives the same limit
            // anyway, so a wide scale gap cannot overflow it.
            for (int s = gb->Scale; s < scale && range <= INT16_MAX; ++s) range *= 2;
        } else {
            // Each halving truncates: a range of 9 two steps below the board goes to 4, then 2,
            // while 3 goes to 1, then 0, and is raised to 1.
            for (int s = scale; s < gb->Scale; ++s) range /= 2;
            if (range < 1) range = 1;
        }
    }
    return Clamp16(range);
}

bool Caliber(GearPtr weapon) {
    // The first switch applies calibers to every weapon, the second only to a weapon with text in
    // one of its two caliber attributes.
    if (BACKPORT_CALIBER) return true;
    return BACKPORT_CALIBER_HV1COMPATIBLE &&
           (!GearSAttValue(weapon, SATT_CALIBER).empty() || !GearSAttValue(weapon, SATT_CALIBERI18N).empty());
}

int64_t RangedWeaponRange(GearPtr weapon) {
    int64_t r = weapon->Stat[STAT_RANGE];
    // Under the caliber rules a missile weapon takes its range from the ammo found; with no ammo,
    // or ammo below 1, its own range stays.
    if (Caliber(weapon) && weapon->S == GS_MISSILE) {
        GearPtr ammo = LocateGoodAmmo(weapon);
        if (ammo != nullptr && ammo->Stat[1] >= 1) r = ammo->Stat[1];
    }
    // Add-ons change the base before it is multiplied, so a base of 5 with a +1 add-on reaches 18,
    // or 12 for a line attack.
    for (GearPtr a = weapon->InvCom; a != nullptr; a = a->Next) {
        if (GearPresent(a) && a->G == GG_WEAPONADDON && NotDestroyed(a)) r += a->Stat[1];
    }
    const std::string aa = WeaponAttackAttributes(weapon);
    return HasAttackAttribute(aa, AA_LINEATTACK) ? r * 2 : r * 3;
}

}  // namespace

int16_t Range(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Nearest(Distance(int64_t{x2} - x1, int64_t{y2} - y1));
}

int16_t Range(GearPtr gear, int32_t x, int32_t y) {
    if (!BoardGear(gear)) return -1;
    return Range(OwnX(gear), OwnY(gear), x, y);
}

// The height difference counts like a horizontal one: 3 tiles away and 4 levels up gives 5.
int16_t Range(const GameBoard* gb, GearPtr a, GearPtr b) {
    if (!BoardGear(a) || !BoardGear(b)) return -1;
    return Nearest(Distance(int64_t{OwnX(b)} - OwnX(a), int64_t{OwnY(b)} - OwnY(a),
                            int64_t{MekAltitude(gb, b)} - MekAltitude(gb, a)));
}

// The scale factor multiplies the exact distance before rounding: with a factor of 2, a diagonal
// step of 1.41 gives 3, where rounding first would give 2.
int16_t Range_with_Scale(int16_t scale, GearPtr gear, int32_t x, int32_t y) {
    if (!BoardGear(gear)) return -1;
    return Nearest(Distance(int64_t{x} - OwnX(gear), int64_t{y} - OwnY(gear)) * ScaleRange(1, scale));
}

int16_t Range_with_Scale(const GameBoard* gb, GearPtr gear, int32_t x, int32_t y, int32_t z) {
    if (!BoardGear(gear)) return -1;
    const int16_t scale = gb != nullptr ? gb->Scale : 0;
    return Nearest(Distance(int64_t{x} - OwnX(gear), int64_t{y} - OwnY(gear), int64_t{z} - MekAltitude(gb, gear)) *
                   ScaleRange(1, scale));
}

// Only b is tested here because its position is read at once; the form called next tests a.
int16_t Range_with_Scale(const GameBoard* gb, GearPtr a, GearPtr b) {
    if (!BoardGear(b)) return -1;
    return Range_with_Scale(gb, a, OwnX(b), OwnY(b), MekAltitude(gb, b));
}

// Arc 0 runs from the +X axis towards +Y, and the numbers go on round in that direction.
// Neighbouring arcs share their border: an offset of (3, 1) lies in arc 0 only, (2, 2) in arcs 0
// and 1, and (0, 0) in all eight.
bool CheckArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t arc) {
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    switch (arc) {
        case 0: return dx >= 0 && dy >= 0 && dx >= dy;
        case 1: return dx >= 0 && dy >= 0 && dy >= dx;
        case 2: return dx <= 0 && dy >= 0 && -dx <= dy;
        case 3: return dx <= 0 && dy >= 0 && -dx >= dy;
        case 4: return dx <= 0 && dy <= 0 && dy >= dx;
        case 5: return dx <= 0 && dy <= 0 && dx >= dy;
        case 6: return dx >= 0 && dy <= 0 && -dy >= dx;
        case 7: return dx >= 0 && dy <= 0 && -dy <= dx;
        default: return false;
    }
}

bool CheckArc(GearPtr gear, int32_t x, int32_t y, int16_t arc) {
    if (!BoardGear(gear)) return false;
    return CheckArc(OwnX(gear), OwnY(gear), x, y, arc);
}

bool CheckArc(GearPtr a, GearPtr b, int16_t arc) {
    if (!BoardGear(a) || !BoardGear(b)) return false;
    return CheckArc(OwnX(a), OwnY(a), OwnX(b), OwnY(b), arc);
}

int16_t WeaponRange(const GameBoard* gb, GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    // Whatever is neither a gun, a missile weapon nor a melee weapon keeps this reach of 1.
    int64_t r = 1;
    if (weapon->G == GG_WEAPON && (weapon->S == GS_BALLISTIC || weapon->S == GS_BEAMGUN || weapon->S == GS_MISSILE)) {
        r = RangedWeaponRange(weapon);
    } else if (weapon->G == GG_WEAPON && (weapon->S == GS_MELEE || weapon->S == GS_EMELEE)) {
        r = HasAttackAttribute(WeaponAttackAttributes(weapon), AA_EXTENDED) ? 2 : 1;
    }
    return ScaledToBoard(gb, r, weapon->Scale);
}

// A result of 0 means the item cannot be thrown. For a thrower of size 5, a throwable weapon gets
// 7 and a grenade 11, before scaling by the item's own scale.
int16_t ThrowingRange(const GameBoard* gb, GearPtr thrower, GearPtr item) {
    if (!GearPresent(thrower) || !GearPresent(item)) return 0;
    int64_t r = 0;
    if (item->G == GG_WEAPON && HasAttackAttribute(WeaponAttackAttributes(item), AA_THROWN)) {
        r = int64_t{MasterSize(thrower)} + 2;
    } else if (item->G == GG_AMMO && item->S == GS_GRENADE) {
        r = 2 * int64_t{MasterSize(thrower)} + 1;
    }
    return ScaledToBoard(gb, r, item->Scale);
}

Point GearDestination(GearPtr gear) {
    if (!BoardGear(gear)) return Point{-1, -1, 0};
    Point p = GearCurrentLocation(gear);
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: -1 becomes 7, a valid index into ANGDIR.
    const int32_t d = ((NAttValue(gear->NA, NAG_LOCATION, NAS_D) % 8) + 8) % 8;
    const int32_t action = MoveAction(gear);
    if (action == NAV_NORMSPEED || action == NAV_FULLSPEED) {
        p.X = Clamp16(int32_t{p.X} + ANGDIR[d].X);
        p.Y = Clamp16(int32_t{p.Y} + ANGDIR[d].Y);
    } else if (action == NAV_REVERSE) {
        // Reversing steps against the facing, which itself stays as it was.
        p.X = Clamp16(int32_t{p.X} - ANGDIR[d].X);
        p.Y = Clamp16(int32_t{p.Y} - ANGDIR[d].Y);
    }
    return p;
}

bool IsObstacle(const GameBoard* gb, GearPtr gear, int16_t terrain) {
    if (!BoardGear(gear)) return false;
    // A terrain number outside the table is judged as terrain 1 instead of being used as an index.
    const TerrDesc& t = (terrain >= 1 && terrain <= NUMTERR) ? TERRMAN[terrain] : TERRMAN[1];
    const int16_t a = MekAltitude(gb, gear);
    // Height decides before the movement mode does. Impassable terrain stops a gear at or below
    // its top; other terrain stops it only when more than one level higher: from altitude 0, a top
    // of 1 can be climbed and 2 cannot.
    if (t.Pass < -99) {
        if (t.Altitude >= a) return true;
    } else if (t.Altitude > a + 1) {
        return true;
    }
    const int32_t mode = MoveMode(gear);
    // This range test also guards the MMPass index; a gear with another mode, unless it is a
    // master, is stopped only by terrain below level 0.
    if (mode >= MM_WALK && mode <= MM_FLY) {
        if (!t.MMPass[mode]) return true;
    } else if (!IsMasterGear(gear) && t.Altitude < 0) {
        return true;
    }
    const int16_t boardScale = gb != nullptr ? gb->Scale : 0;
    return (gear->G == GG_CHARACTER || gear->Scale < boardScale) && mode == MM_WALK && t.Altitude < 0;
}

bool IsBlocked(GearPtr gear, const GameBoard* gb, int32_t x, int32_t y) {
    if (!BoardGear(gear) || gb == nullptr) return true;
    // Leaving the map is allowed unless the scene's SPECIAL text forbids it. The test must precede
    // the Map access further down.
    if (!OnTheMap(x, y)) {
        return GearPresent(gb->Scene) && UpCase(GearSAttValue(gb->Scene, "SPECIAL")).find(SA_MAPEDGEOBSTACLE) !=
                                             std::string::npos;
    }
    const Point own = GearCurrentLocation(gear);
    // The gear's own tile is free, so a gear that stays in place is blocked neither by its terrain
    // nor by itself.
    if (own.X == x && own.Y == y) return false;
    if (IsObstacle(gb, gear, gb->Map(x, y).Terr)) return true;
    // Collisions need both sides at board scale or larger, and a blocker that still operates;
    // smaller gears share tiles.
    if (IsMasterGear(gear) && gear->Scale >= gb->Scale) {
        GearPtr blocker = FindBlockerXYZ(gb, static_cast<int16_t>(x), static_cast<int16_t>(y), MekAltitude(gb, gear));
        return blocker != nullptr && blocker->Scale >= gb->Scale && GearOperational(blocker);
    }
    return false;
}

bool MoveBlocked(GearPtr gear, const GameBoard* gb) {
    if (!BoardGear(gear)) return true;
    const Point d = GearDestination(gear);
    return IsBlocked(gear, gb, d.X, d.Y);
}

// The result is a percentage added to 100, so 200 means three times the normal step time. Plain
// terrain costs, metaterrain on the same tile and the climb are summed first, then the movement
// mode scales or cancels the sum.
int16_t CalcTerrainMod(GearPtr gear, const GameBoard* gb) {
    if (!BoardGear(gear) || gb == nullptr) return 200;
    const Point d = GearDestination(gear);
    if (!OnTheMap(d.X, d.Y)) return 200;
    const TerrDesc& dest = TileTerrain(gb, d.X, d.Y);
    int64_t m = dest.Pass;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_METATERRAIN) {
            const Point p = GearCurrentLocation(g);
            if (p.X == d.X && p.Y == d.Y) m += g->Stat[STAT_PASS];
        }
    }
    if (IsObstacle(gb, gear, gb->Map(d.X, d.Y).Terr)) return -50;
    const Point c = GearCurrentLocation(gear);
    const int16_t ac = TileTerrain(gb, c.X, c.Y).Altitude;
    const int16_t ad = dest.Altitude;
    // Going down saves 5 whatever the drop, while each level up costs 25: Pass 10 and a climb of 2
    // make 60, or 240 when rolling.
    if (ac > ad) m -= 5;
    else if (ac < ad) m += 25 * (ad - ac);
    switch (MoveMode(gear)) {
        case MM_ROLL: m *= 4; break;
        case MM_SKIM:
            if (!(dest.Obscurement > 0 && dest.Altitude >= 0)) m = 0;
            break;
        case MM_FLY: m = 0; break;
        default: break;
    }
    // The floor of -50 keeps the modifier plus 100 at 50 or more, which CalcRelativeSpeed relies
    // on as a divisor.
    return Clamp16(m < -50 ? -50 : m);
}

int16_t CalcMoveTime(GearPtr gear, const GameBoard* gb) {
    if (!BoardGear(gear)) return 0;
    int64_t t = CPHMoveRate(gear, gb != nullptr ? gb->Scale : 0);
    if (Stepping(MoveAction(gear))) {
        t = t * (CalcTerrainMod(gear, gb) + 100) / 100;
        // Odd facings are diagonals, longer by about the square root of two: 100 with a modifier
        // of 50 becomes 150, then 211. Comparing with 0 also catches negative odd facings.
        if (NAttValue(gear->NA, NAG_LOCATION, NAS_D) % 2 != 0) t = t * 141 / 100;
    }
    return Clamp16(t < MINMOVETIME ? MINMOVETIME : t);
}

int16_t CalcRelativeSpeed(GearPtr gear, const GameBoard* gb) {
    if (!BoardGear(gear)) return 0;
    const int32_t action = MoveAction(gear);
    if (action == NAV_STOP || action == NAV_HOVER) return 0;
    const int16_t s = AdjustedMoveRate(gear, static_cast<int16_t>(MoveMode(gear)), static_cast<int16_t>(action));
    // Speed is divided by the factor that multiplies the time: 60 with a modifier of 50 gives 40.
    // The diagonal is not counted here.
    if (s > 0 && Stepping(action)) return Clamp16(int64_t{s} * 100 / (CalcTerrainMod(gear, gb) + 100));
    return s;
}
