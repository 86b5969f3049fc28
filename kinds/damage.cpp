// Damage state, activity and ratings: see damage.h.
#include "kinds/damage.h"

#include <algorithm>
#include <cmath>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvweapon.h"

// ResetDamageModule sets the flags and numbers of this group back to the values given here and
// frees the string list, so a variable added to the group needs a line there as well.
bool DAMAGE_EJECTROLL = false;
bool DAMAGE_EJECTOK = false;
bool DAMAGE_PILOTDIED = false;
int32_t DAMAGE_DAMAGEDONE = 0;
int32_t DAMAGE_OVERKILL = 0;
int16_t DAMAGE_ITERATIONS = 0;
bool DAMAGE_AMMOEXPLOSION = false;
SAttPtr DAMAGE_STRINGS = nullptr;

namespace {

// Attribute group that holds permanent injuries. ApplyPerminantInjury writes -1 into it and
// ApplyCyberware writes 0, so both must use the same group.
constexpr int16_t kNagStatusEffect = 14;
constexpr int16_t kSkillMartialArts = 9;

// Reads the gear without a check, so callers must test GearPresent first.
bool Matches(GearPtr g, int16_t kind, int16_t subtype) { return g->G == kind && g->S == subtype; }

bool IsEngine(GearPtr g) { return GearPresent(g) && Matches(g, GG_SUPPORT, GS_ENGINE); }

bool HasCustomEngine(GearPtr g) { return !GearSAttValue(g, SATT_CUSTOM_ENGINE).empty(); }

// Working engines among the list and down the components of working gears;
// an engine is not entered, nor a cockpit when skipCockpits is set.  Adds
// the engines' sizes to *sizes when given.
int32_t CountEngines(GearPtr list, bool skipCockpits, int32_t* sizes) {
    int32_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // A destroyed gear is skipped with everything in it, so an intact engine inside a
        // destroyed part does not count. Engines in an inventory are not counted either, since
        // only SubCom is followed.
        if (!GearPresent(g) || !NotDestroyed(g)) continue;
        if (IsEngine(g)) {
            ++n;
            // The sum runs on through the recursion and is not cleared here, so the caller has to
            // start it at zero.
            if (sizes != nullptr) *sizes += g->V;
            continue;
        }
        if (skipCockpits && g->G == GG_COCKPIT) continue;
        n += CountEngines(g->SubCom, skipCockpits, sizes);
    }
    return n;
}

// The first component that is a body module.  Only a module counts: a
// modifier of subtype 1 listed before the body is not the body.
GearPtr FindBody(GearPtr mecha) {
    for (GearPtr g = mecha->SubCom; g != nullptr; g = g->Next) {
        if (GearPresent(g) && Matches(g, GG_MODULE, GS_BODY)) return g;
    }
    return nullptr;
}

// The body must be intact in every case. After that the engine rule depends on the mecha: with
// free support or a custom engine, one working engine anywhere among the components is enough, and
// engineCheck can waive even that. Otherwise an engine directly inside the body is required and
// engineCheck has no effect.
bool MechaNotDestroyed(GearPtr mecha, bool engineCheck) {
    GearPtr body = FindBody(mecha);
    if (body == nullptr || !NotDestroyed(body)) return false;
    if (CHEAT_MECHACUSTOMIZE_FREESUPPORT || HasCustomEngine(mecha)) {
        if (!engineCheck) return true;
        return CountEngines(mecha->SubCom, CHEAT_ENABLECOCKPITBARRIER, nullptr) >= 1;
    }
    for (GearPtr g = body->SubCom; g != nullptr; g = g->Next) {
        // The first engine found in the body decides alone; a second one listed after a destroyed
        // engine is not looked at.
        if (IsEngine(g)) return NotDestroyed(g);
    }
    return false;
}

// A character lives by its own hit points and by its body and head modules. Lost limbs do not
// matter here, and a character without modules is judged by hit points alone.
bool CharacterNotDestroyed(GearPtr pc) {
    if (GearCurrentDamage(pc) <= 0) return false;
    for (GearPtr g = pc->SubCom; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_MODULE && (g->S == GS_BODY || g->S == GS_HEAD) && !NotDestroyed(g))
            return false;
    }
    return true;
}

bool HasPresentComponent(GearPtr g) {
    for (GearPtr c = g->SubCom; c != nullptr; c = c->Next)
        if (GearPresent(c)) return true;
    return false;
}

// A maximum of -1 comes through GearCurrentDamage unchanged and marks a gear without hit points of
// its own: it is intact as long as one of its components is. A maximum of 0 means there is nothing
// to lose, so the gear counts as intact. Otherwise at least one point must be left.
bool OtherNotDestroyed(GearPtr g) {
    const int32_t hp = GearCurrentDamage(g);
    if (hp == -1) {
        for (GearPtr c = g->SubCom; c != nullptr; c = c->Next)
            if (GearPresent(c) && NotDestroyed(c)) return true;
        // Launchers, guns and storage without contents are empty, not broken.
        const bool holdsThings = (g->G == GG_WEAPON && (g->S == GS_BALLISTIC || g->S == GS_MISSILE)) ||
                                 (g->G == GG_MODULE && g->S == GS_STORAGE);
        // Reached only when no component is intact. An empty launcher therefore passes, while one
        // that still holds destroyed contents does not.
        return holdsThings && !HasPresentComponent(g);
    }
    return GearMaxDamage(g) == 0 || hp > 0;
}

// Destroyed gears are entered too, because their lost points must stay in the total for the
// percentage to fall. A gear without hit points adds nothing itself, but its contents are still
// walked.
void PercentWalk(GearPtr list, int64_t& total, int64_t& left) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        const int16_t m = GearMaxDamage(g);
        if (m > 0) {
            total += m;
            left += GearCurrentDamage(g);
        }
        PercentWalk(g->SubCom, total, left);
        PercentWalk(g->InvCom, total, left);
    }
}

// The walk of CountActivePoints and CountActiveParts.
void ActiveWalk(GearPtr list, int16_t kind, int16_t subtype, int16_t scale, bool points, int64_t& sum) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // A destroyed gear hides all it holds, however intact the contents are.
        if (!GearPresent(g) || !NotDestroyed(g)) continue;
        // A gear below the wanted scale is not counted, yet the walk still goes on into its
        // components and inventory.
        if (Matches(g, kind, subtype) && g->Scale >= scale) {
            if (!points) {
                sum += 1;
            } else {
                const int64_t m = GearMaxDamage(g);
                const int64_t c = GearCurrentDamage(g);
                // The size is scaled by the share of hit points left and rounded up. Size 5 with 3
                // of 10 points left gives (15 + 9) / 10 = 2, so a damaged part of size 1 or more
                // still counts for at least 1. A part without hit points counts as 1 whatever its
                // size.
                sum += m < 1 ? 1 : ((int64_t)g->V * c + m - 1) / m;
            }
        }
        ActiveWalk(g->SubCom, kind, subtype, scale, points, sum);
        ActiveWalk(g->InvCom, kind, subtype, scale, points, sum);
    }
}

void TotalWalk(GearPtr list, int16_t kind, int16_t subtype, int64_t& sum) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // Destroyed gears count here, unlike in ActiveWalk. A gear that does not match is passed
        // over with its contents, so a match is reached only through gears that match as well.
        if (!GearPresent(g) || !Matches(g, kind, subtype)) continue;
        sum += 1;
        TotalWalk(g->SubCom, kind, subtype, sum);
        TotalWalk(g->InvCom, kind, subtype, sum);
    }
}

// The better of two candidates: a when it is live and b is none or smaller.
GearPtr CompGears(GearPtr a, GearPtr b) {
    // The comparison is strict, so on equal sizes b wins. The order of the arguments is therefore
    // the tie rule, which BestWalk and SeekNDPart depend on.
    if (GearPresent(a) && (b == nullptr || b->V < a->V)) return a;
    return GearPresent(b) ? b : nullptr;
}

GearPtr BestWalk(GearPtr list, int16_t kind, int16_t subtype, bool cockpitBarrier) {
    GearPtr best = nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !NotDestroyed(g)) continue;
        // With equal sizes the later sibling replaces the earlier one. In the two calls below, an
        // equal find among the components loses to the current best, while an equal find in the
        // inventory replaces it.
        if (Matches(g, kind, subtype)) best = CompGears(best, g);
        // The barrier closes only the components of a cockpit; its inventory is still searched.
        if (!(cockpitBarrier && g->G == GG_COCKPIT))
            best = CompGears(BestWalk(g->SubCom, kind, subtype, cockpitBarrier), best);
        best = CompGears(best, BestWalk(g->InvCom, kind, subtype, cockpitBarrier));
    }
    return best;
}

bool IsMecha(GearPtr g) { return GearPresent(g) && g->G == GG_MECHA; }

// Heat above what the mecha's engines can take.
int64_t ExcessHeat(GearPtr mecha) {
    // Negative while the engines have capacity to spare: an overload of 30 against a capacity of
    // 50 gives -20, which costs no rating.
    return (int64_t)NAttValue(mecha->NA, NAG_CONDITION, NAS_OVERLOAD) - OverloadCapacity(mecha);
}

int16_t FinishRating(GearPtr mecha, int64_t r) {
    // The cap comes before the biotech point, so a biotech mecha can reach +1 while others stop at
    // 0. A sum of 3 becomes 0 and then 1; a sum of -2 becomes -1.
    if (r > 0) r = 0;
    if (NAttValue(mecha->NA, NAG_GEAROPS, NAS_MATERIAL) == NAV_BIOTECH) r += 1;
    return Clamp16(r);
}

// Close-combat bonus of the attacker at the root; moduleAttack: unarmed.
int64_t CloseCombatBonus(GearPtr root, int64_t dc, bool moduleAttack) {
    // A part that hangs on nothing has no wielder, so its damage class stays as it is.
    if (root == nullptr) return dc;
    if (root->G == GG_CHARACTER) {
        // Division truncates toward zero: a BODY of 15 adds 2 and a BODY of 7 takes off 1. For
        // unarmed attacks a skill value of 5 adds 2 more, and a value of 0 costs nothing because
        // -1 / 2 is 0.
        dc += ((int64_t)CStat(root, STAT_BODY) - 10) / 2;
        if (moduleAttack) dc += ((int64_t)NAttValue(root->NA, NAG_SKILL, kSkillMartialArts) - 1) / 2;
        // A weak character can lower the class, but not below 1.
        return std::max<int64_t>(dc, 1);
    }
    if (root->G == GG_MECHA) {
        dc += ((int64_t)root->V - 1) / 2;
        if (root->S == GS_ZOANOID) dc += ZOADMGBONUS;
    }
    return dc;
}

bool LoadsAmmo(GearPtr weapon) {
    return GearPresent(weapon) && weapon->G == GG_WEAPON && (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE);
}

// Depth-first search for carried ammunition that fits the weapon.
GearPtr AmmoWalk(GearPtr list, GearPtr weapon, bool carried) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !NotDestroyed(g)) continue;
        // Ammunition counts only when it lies in an inventory list. Ammunition that is a
        // component, such as the load of another weapon, is passed over. The first fit in walk
        // order is returned, not the largest.
        if (carried && g->G == GG_AMMO && !NotGoodAmmo(weapon, g)) return g;
        if (GearPtr a = AmmoWalk(g->SubCom, weapon, false)) return a;
        if (GearPtr a = AmmoWalk(g->InvCom, weapon, true)) return a;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t GearCurrentDamage(GearPtr gear) {
    // Despite the name, the result is the hit points left, not the damage taken.
    if (!GearPresent(gear)) return 0;
    const int32_t m = GearMaxDamage(gear);
    // Maxima of 0 and -1 are handed on unchanged, because OtherNotDestroyed tells the two cases
    // apart by them.
    if (m <= 0) return m;
    return std::max<int32_t>(m - NAttValue(gear->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), 0);
}

int16_t GearCurrentArmor(GearPtr gear) {
    // Gears with a negative kind have no armor.
    if (!GearPresent(gear) || gear->G < 0) return 0;
    const int64_t a = (int64_t)GearMaxArmor(gear) - NAttValue(gear->NA, NAG_DAMAGE, NAS_ARMORDAMAGE);
    return Clamp16(std::max<int64_t>(a, 0));
}

namespace {

template <typename ArmorOf>
int32_t TotalArmor(GearPtr part, ArmorOf armorOf) {
    if (!GearPresent(part)) return 0;
    int32_t total = armorOf(part);
    // Only armor pieces directly in the part's inventory are added, not those nested deeper. A
    // piece shot to nothing adds 0 to the current total but its full value to the maximum.
    for (GearPtr g = part->InvCom; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_EXARMOR) total += armorOf(g);
    }
    return total;
}

}  // namespace

int32_t MaxTArmor(GearPtr part) { return TotalArmor(part, [](GearPtr g) { return (int32_t)GearMaxArmor(g); }); }

int32_t CurrentTArmor(GearPtr part) {
    return TotalArmor(part, [](GearPtr g) { return (int32_t)GearCurrentArmor(g); });
}

// The result is the share of hit points left, so an undamaged gear gives 100. A gear with 4 of 10
// points left and a component with all of its 30 gives 34 * 100 / 40 = 85.
int16_t PercentDamaged(GearPtr gear) {
    if (!GearPresent(gear)) return 0;
    int64_t total = 0, left = 0;
    const int16_t m = GearMaxDamage(gear);
    if (m > 0) {
        total += m;
        left += GearCurrentDamage(gear);
    }
    PercentWalk(gear->SubCom, total, left);
    PercentWalk(gear->InvCom, total, left);
    // The lower bound of 1 avoids a division by zero; a gear with no hit points anywhere gives 0.
    return Clamp16(left * 100 / std::max<int64_t>(total, 1));
}

// Only a mecha makes use of engineCheck. Shields and external armor are judged by the armor they
// have left, not by hit points.
bool NotDestroyed(GearPtr gear, bool engineCheck) {
    if (!GearPresent(gear)) return false;
    // Gears with a negative kind count as intact as long as they are present.
    if (gear->G < 0) return true;
    switch (gear->G) {
        case GG_SHIELD:
        case GG_EXARMOR: return GearCurrentArmor(gear) > 0;
        case GG_MECHA: return MechaNotDestroyed(gear, engineCheck);
        case GG_CHARACTER: return CharacterNotDestroyed(gear);
        default: return OtherNotDestroyed(gear);
    }
}

bool Destroyed(GearPtr gear) { return !NotDestroyed(gear); }

// Climbs the Parent links, so a part is active only when it and every gear above it are intact.
bool PartActive(GearPtr gear) {
    if (!GearPresent(gear)) return false;
    if (gear->Parent != nullptr) return NotDestroyed(gear) && PartActive(gear->Parent);
    // At the root, free support or a custom engine switches the engine check off: the parts of
    // such a mecha stay active without a working engine as long as its body holds.
    const bool bodyOnly = CHEAT_MECHACUSTOMIZE_FREESUPPORT || HasCustomEngine(gear);
    return NotDestroyed(gear, !bodyOnly);
}

namespace {

// Damage classes up to this many tens of dice are rolled die by die; a
// larger class (no design comes near it) has the sum of its dice drawn from
// SUM_SAMPLE_DICE dice scaled to the same mean and spread, so that rolling
// takes the same short time whatever number a design file or effect string
// holds.
constexpr int32_t MAX_DICE_ROLLED_SINGLY = 64;
constexpr int32_t SUM_SAMPLE_DICE = 16;

// The sum of n draws of Random(10) (each 0..9: mean 4.5, variance 8.25).
int64_t SumOfTenSidedDraws(int32_t n) {
    int64_t sum = 0;
    if (n <= MAX_DICE_ROLLED_SINGLY) {
        for (int32_t i = 0; i < n; ++i) sum += Random(10);
        return sum;
    }
    for (int32_t i = 0; i < SUM_SAMPLE_DICE; ++i) sum += Random(10);
    // The spread of a sum of dice grows with the square root of their number. For n = 100 the
    // factor is sqrt(100 / 16) = 2.5, so a sample sum of 80, which is 8 above its mean of 72,
    // becomes 450 + 20 = 470.
    const double spread = std::sqrt(static_cast<double>(n) / SUM_SAMPLE_DICE);
    const double drawn = 4.5 * n + (static_cast<double>(sum) - 4.5 * SUM_SAMPLE_DICE) * spread;
    return std::clamp<int64_t>(std::llround(drawn), 0, 9 * static_cast<int64_t>(n));
}

}  // namespace

// Each five points of class roll one draw of 0..9 and the remainder d rolls 0..2d-1, on top of a
// base of 1. Class 12 makes two draws and leaves 2, for a result of 1..22 before scaling.
int16_t RollDamage(int16_t dc, int16_t scale) {
    int64_t r = 1;
    int32_t d = dc;
    if (d > 5) {
        // Subtracting 1 first keeps a remainder of 1..5 for the last roll: class 10 becomes one
        // draw and a remainder of 5.
        const int32_t tens = (d - 1) / 5;
        r += SumOfTenSidedDraws(tens);
        d -= 5 * tens;
    }
    // A negative class rolls nothing more than the base point.
    if (d > 0) r += Random(2 * d);
    if (scale >= 1) {
        r *= 4;
        // Scale 1 multiplies by 4, scale 2 by 20 and scale 3 by 100. The loop stops once r is past
        // the int16_t range, so a huge scale cannot overflow r.
        for (int i = 1; i < scale && r <= 32767; ++i) r *= 5;
    }
    return Clamp16(r);
}

// ---------------------------------------------------------------------------

int16_t NumActiveGears(GearPtr list) {
    int64_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next)
        if (NotDestroyed(g)) ++n;
    return Clamp16(n);
}

// Uses the same test as NumActiveGears, so numbers from 1 to that count each pick a different
// gear. A smaller n is taken as 1 and a larger one gives the last intact gear; the result is null
// only when there is none.
GearPtr FindActiveGear(GearPtr list, int16_t n) {
    if (n < 1) n = 1;
    GearPtr last = nullptr;
    int16_t seen = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!NotDestroyed(g)) continue;
        last = g;
        if (++seen == n) return g;
    }
    return last;
}

// Counts only parts of at least the master's own scale. The walk starts at the master's
// components, so the master and its own inventory are left out, but inventories of its components
// are included.
int16_t CountActivePoints(GearPtr master, int16_t kind, int16_t subtype) {
    if (!GearPresent(master)) return 0;
    int64_t sum = 0;
    ActiveWalk(master->SubCom, kind, subtype, master->Scale, true, sum);
    return Clamp16(sum);
}

int16_t CountActiveParts(GearPtr master, int16_t kind, int16_t subtype) {
    if (!GearPresent(master)) return 0;
    int64_t sum = 0;
    ActiveWalk(master->SubCom, kind, subtype, master->Scale, false, sum);
    return Clamp16(sum);
}

// Has no scale condition and includes destroyed parts, so the result can be higher than that of
// CountActiveParts.
int16_t CountTotalParts(GearPtr master, int16_t kind, int16_t subtype) {
    if (!GearPresent(master)) return 0;
    int64_t sum = 0;
    TotalWalk(master->SubCom, kind, subtype, sum);
    return Clamp16(sum);
}

GearPtr SeekActiveIntrinsic(GearPtr master, int16_t kind, int16_t subtype, bool cockpitBarrier) {
    if (!GearPresent(master)) return nullptr;
    return BestWalk(master->SubCom, kind, subtype, cockpitBarrier);
}

GearPtr SeekActiveIntrinsic(GearPtr master, int16_t kind, int16_t subtype) {
    return SeekActiveIntrinsic(master, kind, subtype, CHEAT_ENABLECOCKPITBARRIER);
}

// Also searches the master's own inventory and ignores the cockpit barrier. On equal sizes the
// part from the inventory wins.
GearPtr SeekNDPart(GearPtr master, int16_t kind, int16_t subtype) {
    if (!GearPresent(master)) return nullptr;
    return CompGears(BestWalk(master->SubCom, kind, subtype, false), BestWalk(master->InvCom, kind, subtype, false));
}

// ---------------------------------------------------------------------------

int16_t OverloadCapacity(GearPtr mecha) {
    if (!GearPresent(mecha)) return 0;
    // A custom engine takes precedence over free support. Its capacity is ten times the summed
    // sizes of the working engines outside cockpits: engines of 3 and 4 give 70. Losing one lowers
    // the capacity and so worsens the ratings built on ExcessHeat.
    if (HasCustomEngine(mecha)) {
        int32_t sizes = 0;
        // Only the sizes are wanted here; the returned number of engines is dropped.
        CountEngines(mecha->SubCom, true, &sizes);
        return Clamp16((int64_t)sizes * 10);
    }
    if (CHEAT_MECHACUSTOMIZE_FREESUPPORT) {
        GearPtr engine = SeekGear(mecha, GG_SUPPORT, GS_ENGINE);
        return engine == nullptr ? 0 : Clamp16((int64_t)engine->V * 10);
    }
    return Clamp16((int64_t)mecha->V * 10);
}

int16_t MechaManeuver(GearPtr mecha) {
    if (!IsMecha(mecha)) return 0;
    // The form check guards the table index; an unknown form gets no bonus.
    int64_t r = (IsMechaForm(mecha->S) ? FORMMVBONUS[mecha->S] : 0) + (int64_t)BaseMVTVScore(mecha);
    if (SeekActiveIntrinsic(mecha, GG_SENSOR, GS_MAINSENSOR) == nullptr) r -= MVSENSORPENALTY;
    GearPtr gyro = SeekActiveIntrinsic(mecha, GG_SUPPORT, GS_GYRO);
    // A gyro of size 1 only avoids the penalty; each size above that adds a point.
    r += gyro != nullptr ? (int64_t)gyro->V - 1 : -MVGYROPENALTY;
    const int64_t e = ExcessHeat(mecha);
    // Excess heat up to 14 is free. From 15 on it costs 1 and from 25 on 2, since (25 - 5) / 10 =
    // 2.
    if (e > 14) r -= (e - 5) / 10;
    return FinishRating(mecha, r);
}

int16_t MechaTargeting(GearPtr mecha) {
    if (!IsMecha(mecha)) return 0;
    int64_t r = (IsMechaForm(mecha->S) ? FORMTRBONUS[mecha->S] : 0) + (int64_t)BaseMVTVScore(mecha);
    if (GearPtr tc = SeekActiveIntrinsic(mecha, GG_SENSOR, GS_TARCOM)) r += tc->V;
    if (SeekActiveIntrinsic(mecha, GG_SENSOR, GS_MAINSENSOR) == nullptr) r -= TRSENSORPENALTY;
    const int64_t e = ExcessHeat(mecha);
    // Targeting suffers sooner than maneuver: an excess of 10 costs 1 and one of 20 costs 2.
    if (e > 9) r -= e / 10;
    return FinishRating(mecha, r);
}

int16_t MechaSensorRating(GearPtr mecha) {
    if (!IsMecha(mecha)) return 0;
    GearPtr sensor = SeekActiveIntrinsic(mecha, GG_SENSOR, GS_MAINSENSOR);
    if (sensor == nullptr) return -8;
    GearPtr module = FindModule(sensor);
    // A sensor in the head rates three points higher than elsewhere: size 5 gives 1 there and -2
    // in another place. Without a working main sensor the rating is -8.
    if (InGoodModule(sensor) && module != nullptr && module->S == GS_HEAD) return Clamp16((int64_t)sensor->V - 4);
    return Clamp16((int64_t)sensor->V - 7);
}

// Larger bodies and mecha rate lower, with a floor of 5. A character with BODY 10 gets 15; a mecha
// of size 12 would get 4 and is raised to 5. Other gears get 12.
int16_t MechaStealthRating(GearPtr gear) {
    int64_t r = 12;
    if (!GearPresent(gear)) r = 5;
    else if (gear->G == GG_CHARACTER) r = 25 - (int64_t)gear->Stat[STAT_BODY];
    else if (gear->G == GG_MECHA) r = 16 - (int64_t)gear->V;
    return Clamp16(std::max<int64_t>(r, 5));
}

int16_t PCommRating(GearPtr gear) {
    GearPtr pcs = SeekNDPart(gear, GG_ELECTRONICS, GS_PCS);
    return pcs == nullptr ? 0 : pcs->V;
}

// ---------------------------------------------------------------------------

int16_t WeaponBVSetting(GearPtr weapon) {
    if (!GearPresent(weapon)) return 0;
    // A stored preference wins over the defaults by weapon type, and it is read before the kind is
    // checked. Zero means that none is set.
    const int32_t pref = NAttValue(weapon->NA, NAG_PREFRENCES, NAS_DEFATOP);
    if (pref != 0) return Clamp16(pref);
    if (weapon->G != GG_WEAPON) return 1;
    switch (weapon->S) {
        case GS_BALLISTIC: return DEFBALLISTICBV;
        case GS_BEAMGUN: return DEFBEAMGUNBV;
        case GS_MISSILE: return DEFMISSILEBV;
        default: return 1;
    }
}

int16_t WeaponDC(GearPtr part, int16_t attackOption) {
    (void)attackOption;
    if (!GearPresent(part)) return 0;
    // A part without a parent has no attacker, so CloseCombatBonus then adds nothing.
    GearPtr root = part->Parent != nullptr ? FindRoot(part) : nullptr;
    int64_t dc = 0;
    if (part->G == GG_WEAPON) {
        dc = part->V;
        if (CaliberModeFor(part)) {
            GearPtr ammo = LocateGoodAmmo(part);
            if (ammo != nullptr && ammo->V > 0) {
                // A gun is limited by the weaker of itself and its ammunition: class 8 with
                // ammunition of 5 gives 5, with ammunition of 10 it stays 8. A missile launcher
                // takes the class of the missile outright. Ammunition of size 0 changes neither.
                if (part->S == GS_BALLISTIC && ammo->V < dc) dc = ammo->V;
                if (part->S == GS_MISSILE) dc = ammo->V;
            }
        }
        if (part->S == GS_MELEE || part->S == GS_EMELEE) dc = CloseCombatBonus(root, dc, false);
    } else if (part->G == GG_MODULE) {
        dc = std::max<int64_t>(ModuleBaseDamage(part) / 2, 1);
        dc = CloseCombatBonus(root, dc, true);
    } else if (part->G == GG_AMMO) {
        dc = part->V;
    } else {
        return 0;
    }
    // Addons come last, after the close-combat bonus and its floor of 1, so they are added in
    // full.
    for (GearPtr a = part->InvCom; a != nullptr; a = a->Next)
        if (GearPresent(a) && a->G == GG_WEAPONADDON && NotDestroyed(a)) dc += a->V;
    return Clamp16(dc);
}

GearPtr LocateGoodAmmo(GearPtr weapon) {
    if (!GearPresent(weapon)) return nullptr;
    // The first fitting load in component order is taken. WeaponDC, AmmoRemaining and
    // WeaponAttackAttributes all ask here, so they describe the same load.
    for (GearPtr g = weapon->SubCom; g != nullptr; g = g->Next)
        if (NotDestroyed(g) && !NotGoodAmmo(weapon, g)) return g;
    return nullptr;
}

GearPtr SearchGoodAmmo(GearPtr master, GearPtr weapon) {
    if (!GearPresent(master) || !LoadsAmmo(weapon)) return nullptr;
    // The master's components are walked with carried off, so ammunition found there must lie in
    // some part's inventory. The master's own inventory comes last.
    if (GearPtr a = AmmoWalk(master->SubCom, weapon, false)) return a;
    return AmmoWalk(master->InvCom, weapon, true);
}

int16_t AmmoRemaining(GearPtr weapon) {
    if (!GearPresent(weapon) || weapon->G != GG_WEAPON) return 0;
    GearPtr ammo = LocateGoodAmmo(weapon);
    if (ammo == nullptr) return 0;
    // Counts only the load LocateGoodAmmo picks, not a sum over several: 20 rounds with 6 spent
    // give 14.
    return Clamp16((int64_t)ammo->Stat[STAT_AMMOPRESENT] - NAttValue(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT));
}

std::string WeaponAttackAttributes(GearPtr part) {
    if (!GearPresent(part)) return "";
    std::string text = GearSAttValue(part, "TYPE");
    if (LoadsAmmo(part)) {
        // Each source is put in front of the text so far: the weapon's own words come last, the
        // ammunition's before them, and the last addon in the list comes first.
        if (GearPtr ammo = LocateGoodAmmo(part)) text = GearSAttValue(ammo, "TYPE") + " " + text;
    }
    for (GearPtr a = part->InvCom; a != nullptr; a = a->Next)
        if (GearPresent(a) && a->G == GG_WEAPONADDON && NotDestroyed(a)) text = GearSAttValue(a, "TYPE") + " " + text;
    return CutText(text);
}

bool HasAttackAttribute(const std::string& attributes, int16_t n) {
    // Keeps n inside the name table.
    if (n < 1 || n > NUM_ATTACK_ATTRIBUTES) return false;
    return AStringHasBString(attributes, AA_NAME[n]);
}

int16_t HasAttackAttributeNum(const std::string& attributes, int16_t n) {
    if (!HasAttackAttribute(attributes, n)) return 0;
    const int16_t v = AStringHasBStringNum(attributes, AA_NAME[n]);
    // An attribute without a number, or with 0, counts as 10, so a result of 0 means that the
    // attribute is absent.
    return v == 0 ? 10 : v;
}

bool HasAreaEffect(const std::string& attributes) {
    return HasAttackAttribute(attributes, AA_BLASTATTACK) || HasAttackAttribute(attributes, AA_LINEATTACK) ||
           HasAttackAttribute(attributes, AA_SCATTER);
}

bool HasAreaEffect(GearPtr part) { return GearPresent(part) && HasAreaEffect(WeaponAttackAttributes(part)); }

bool NonDamagingAttack(const std::string& attributes) {
    return HasAttackAttribute(attributes, AA_SMOKE) || HasAttackAttribute(attributes, AA_GAS) ||
           HasAttackAttribute(attributes, AA_DRONE);
}

bool NoCalledShots(const std::string& attributes, int16_t attackOption) {
    return attackOption > 0 || HasAttackAttribute(attributes, AA_SWARMATTACK) ||
           HasAttackAttribute(attributes, AA_HYPER) || HasAreaEffect(attributes);
}

int16_t ScaleRange(int16_t range, int16_t scale) {
    int64_t r = range;
    // Doubles the range once per scale step: range 5 at scale 2 gives 20. A scale of 0 or less
    // leaves it alone, and the loop ends once r leaves the int16_t range.
    for (int i = 0; i < scale && r >= -32768 && r <= 32767; ++i) r *= 2;
    return Clamp16(r);
}

// ---------------------------------------------------------------------------

void ApplyPerminantInjury(GearPtr pc) {
    if (!GearPresent(pc)) return;
    // The injury tables are used from index 1, hence the added 1. The same index picks the status
    // to set and the cyberware slot to clear.
    const int i = Random(NUM_PERM_INJURIES) + 1;
    SetNAtt(pc->NA, kNagStatusEffect, PERM_INJURY_LIST[i], -1);
    GearPtr g = pc->SubCom;
    while (g != nullptr) {
        // The link is read first because RemoveGear may take g out of the list.
        GearPtr next = g->Next;
        if (GearPresent(g) && UpCase(GearSAttValue(g, SATT_CYBERSLOT)) == PERM_INJURY_SLOT[i]) RemoveGear(pc->SubCom, g);
        g = next;
    }
}

void ApplyCyberware(GearPtr pc, GearPtr cyber) {
    if (!GearPresent(pc) || !GearPresent(cyber)) return;
    const std::string slot = UpCase(GearSAttValue(cyber, SATT_CYBERSLOT));
    // Runs through the whole table without stopping, so all injuries that share the slot are
    // cleared. The cyberware itself is not attached here.
    for (int i = 1; i <= NUM_PERM_INJURIES; ++i)
        if (slot == PERM_INJURY_SLOT[i]) SetNAtt(pc->NA, kNagStatusEffect, PERM_INJURY_LIST[i], 0);
}

// ---------------------------------------------------------------------------

void InitDamageModule() {
    LogModuleStart("damage");
    // Frees an earlier list first, so that a repeated start does not leak it.
    DisposeSAtt(DAMAGE_STRINGS);
    DAMAGE_STRINGS = LoadStringList(DAMAGE_STRINGS_FILE);
}

void FinishDamageModule() {
    LogModuleFinish("damage");
    DisposeSAtt(DAMAGE_STRINGS);
}

// Frees the strings without loading them again, so InitDamageModule has to run before they are
// next needed.
void ResetDamageModule() {
    DisposeSAtt(DAMAGE_STRINGS);
    DAMAGE_EJECTROLL = false;
    DAMAGE_EJECTOK = false;
    DAMAGE_PILOTDIED = false;
    DAMAGE_DAMAGEDONE = 0;
    DAMAGE_OVERKILL = 0;
    DAMAGE_ITERATIONS = 0;
    DAMAGE_AMMOEXPLOSION = false;
}
