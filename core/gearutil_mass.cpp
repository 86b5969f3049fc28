// Mass, complexity and value: the dispatcher's second family (declared in
// gearutil.h).  Per-kind base figures come from the rule table; the fixed
// figures of the game's kind table (holders, props, metaterrain, supplies,
// modifiers, add-ons, masters, cockpits and the module price formula) are
// given here.  Mass is counted in units of the gear's scale, 5 units per
// scale step below; intermediate sums are 64-bit and saturate, results are
// clamped to their types.
#include <cstdlib>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "core/ui4hv.h"

namespace {

constexpr int16_t kIntrinsicIntegral = 6;  // the intrinsic that makes a part take one slot less
constexpr int16_t kSupportGyroscope = 1;   // support subtype
constexpr int16_t kSensorTargeting = 2;    // sensor subtype
constexpr int16_t kModuleHead = 2;         // module subtype

constexpr int64_t kI64Max = INT64_MAX;
constexpr int64_t kI64Min = INT64_MIN;

bool Marked(GearPtr g) { return g != nullptr && g->G < GG_LOWEST_PRESENT; }

// a multiplied by 5 for each of `steps` steps (saturating).
int64_t TimesFivePow(int64_t a, int steps) {
    // Zero and the saturated limits cannot change any further, so the loop ends early there. With
    // no steps, or a negative count, the value comes back unchanged.
    for (int i = 0; i < steps && a != 0 && a != kI64Max && a != kI64Min; ++i) a = SatMul(a, 5);
    return a;
}

int32_t ClampMass(int64_t v) {
    if (v > MASS_MAX) return MASS_MAX;
    if (v < MASS_MIN) return MASS_MIN;
    return (int32_t)v;
}

int64_t BaseMassOf(GearPtr gear) {
    switch (gear->G) {
        case GG_HOLDER:
        case GG_WEAPONADDON: return 1;
        case GG_PROP:
        case GG_METATERRAIN: return gear->V;
        case GG_REPAIRFUEL:
        case GG_MODIFIER:
        case GG_MECHA:
        case GG_CHARACTER: return 0;
        default: break;
    }
    // Negative kinds leave before the rule table is consulted; a kind whose row has no routine
    // weighs 0.
    if (gear->G < 0) return 0;
    auto mass = RulesOfKind(gear->G).BaseMass;
    return mass ? mass(gear) : 0;
}

int64_t BaseValueOf(GearPtr gear) {
    switch (gear->G) {
        // A module with V = 4 and Stat[1] = 2 costs 4 * 25 + 2 * 35 = 170 before the adjustments
        // of ComponentValue.
        case GG_MODULE: return (int64_t)gear->V * 25 + (int64_t)gear->Stat[1] * 35;
        case GG_COCKPIT: return (int64_t)gear->Stat[1] * 25;
        case GG_HOLDER: return 15;
        case GG_REPAIRFUEL: return gear->V;
        case GG_PROP:
        case GG_METATERRAIN:
        case GG_MECHA:
        case GG_CHARACTER: return 0;
        default: break;
    }
    if (gear->G < 0) return 0;
    auto value = RulesOfKind(gear->G).BaseValue;
    return value ? value(gear) : 0;
}

int16_t BaseComplexityOf(GearPtr gear) {
    switch (gear->G) {
        case GG_MODULE:
        case GG_WEAPON: {
            auto complexity = RulesOfKind(gear->G).Complexity;
            return complexity ? complexity(gear) : 0;
        }
        case GG_MOVESYS: return gear->V;
        default: break;
    }
    // Kinds outside the rule table use no slot, and the remaining ones use exactly one.
    if (gear->G < 0 || gear->G > KINDRULES_HIGHEST) return 0;
    return 1;
}

// The search of ManeuverCost and TargetingCost: the part's bonus.
int64_t CostBase(GearPtr mecha, bool useForm, int16_t (*formBonus)(int16_t), int16_t kind,
                 int16_t subtype, bool fullValue) {
    int64_t score = (useForm && formBonus != nullptr) ? formBonus(mecha->S) : 0;
    score += BaseMVTVScore(mecha);
    // Only installed parts count, not carried ones, and the cockpit barrier setting decides
    // whether parts inside a cockpit are found. A gyroscope adds V - 1, so one with V = 1 gives
    // nothing, while a targeting sensor adds its full V.
    if (GearPtr part = SeekGear(mecha, kind, subtype, false, CHEAT_ENABLECOCKPITBARRIER)) {
        score += fullValue ? part->V : part->V - 1;
    }
    return score;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mass

int32_t ComponentMass(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t m = SatAdd(BaseMassOf(gear), NAttValue(gear->NA, NAG_GEAROPS, NAS_MASSADJUST));
    // The floor comes before the separable unit is added, so a separable gear weighs at least 1
    // however far its adjustment lightens it.
    if (m < 0) m = 0;
    if (SAttValueToInt(gear->SA, "SEPARABLE") > 0) m = SatAdd(m, 1);
    return ClampMass(m);
}

// Walks the chain and recurses into the children, with countSelf telling whether the gears of this
// chain add their own mass. The scale is the one the caller counts in and stays the same all the
// way down.
int32_t TrackMass(GearPtr list, int16_t scale, int16_t mode, bool countSelf) {
    int64_t sum = 0;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        // A gear of mass 2 at scale 3, counted at scale 1, adds 2 * 5 * 5 = 50. A gear of smaller
        // scale adds nothing itself, yet its children are still visited and count if their scale
        // is large enough.
        if (p->Scale >= scale && countSelf) {
            sum = SatAdd(sum, TimesFivePow(ComponentMass(p), p->Scale - scale));
        }
        if (mode == GMMODE_ADDALL) {
            sum = SatAdd(sum, TrackMass(p->SubCom, scale, mode, true));
            sum = SatAdd(sum, TrackMass(p->InvCom, scale, mode, true));
        } else if (mode == GMMODE_INTRINSIC) {
            sum = SatAdd(sum, TrackMass(p->SubCom, scale, mode, true));
        } else {
            // Components inherit countSelf, so installed parts stay uncounted while the walk looks
            // for what they carry. The first carried list switches it to true, and from there on a
            // carried item counts together with its own components.
            sum = SatAdd(sum, TrackMass(p->SubCom, scale, mode, countSelf));
            sum = SatAdd(sum, TrackMass(p->InvCom, scale, mode, true));
        }
    }
    return ClampMass(sum);
}

int32_t GearMass(GearPtr gear) {
    if (gear == nullptr || gear->G < 0) return 0;
    int64_t m = ComponentMass(gear);
    m = SatAdd(m, TrackMass(gear->SubCom, gear->Scale, GMMODE_ADDALL, true));
    m = SatAdd(m, TrackMass(gear->InvCom, gear->Scale, GMMODE_ADDALL, true));
    return ClampMass(m);
}

int32_t IntrinsicMass(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    return ClampMass(SatAdd(ComponentMass(gear),
                            TrackMass(gear->SubCom, gear->Scale, GMMODE_INTRINSIC, true)));
}

int32_t EquipmentMass(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    // False for the components and true for the carried list is what separates the load from the
    // gear's own structure; IntrinsicMass covers the other half.
    return ClampMass(SatAdd(TrackMass(gear->SubCom, gear->Scale, GMMODE_EQUIPMENT, false),
                            TrackMass(gear->InvCom, gear->Scale, GMMODE_EQUIPMENT, true)));
}

// The unit is half a kilogram at scale 0, a tenth of a ton at scale 1 and half a ton at scale 2,
// growing five times per step after that. Mass 5 at scale 0 reads "2.5kg", 35 at scale 1 reads
// "3.5t", and 3 at scale 3 becomes 15 half tons, "7.5t".
std::string MakeMassString(int32_t mass, int16_t scale) {
    if (scale < 0) return BStr(mass) + "!";
    if (scale == 1) return BStr(mass / 10) + "." + BStr(mass % 10) + "t";
    if (scale == 0) return BStr(mass / 2) + "." + BStr((mass % 2) * 5) + "kg";
    const int64_t m = TimesFivePow(mass, scale - 2);
    return BStr(m / 2) + "." + BStr((m % 2) * 5) + "t";
}

std::string MassString(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return std::string();
    const int32_t total = GearMass(gear);
    if (CHEAT_SHOW_COMPONENTMASS) {
        const int32_t own = ComponentMass(gear);
        // The own mass goes in front of the bracketed total only when it is positive and differs
        // from it, so a gear whose children add nothing shows a single figure.
        if (own > 0 && own != total) {
            return MakeMassString(own, gear->Scale) + "(" + MakeMassString(total, gear->Scale) + ")";
        }
    }
    return MakeMassString(total, gear->Scale);
}

int16_t GearDepth(GearPtr gear) {
    int depth = 0;
    for (GearPtr g = gear ? gear->Parent : nullptr; g != nullptr; g = g->Parent) ++depth;
    return Clamp16(depth);
}

// ---------------------------------------------------------------------------
// Complexity

int16_t ComponentComplexity(GearPtr gear) {
    if (gear == nullptr || gear->G < 0) return 0;
    int16_t c = BaseComplexityOf(gear);
    // The reduction needs more than one slot to start from, so a part never becomes free, and
    // modules are excluded from it.
    if (c > 1 && gear->G != GG_MODULE && KIND_HOOKS.PartHasIntrinsic != nullptr &&
        KIND_HOOKS.PartHasIntrinsic(gear, kIntrinsicIntegral)) {
        --c;
    }
    return c;
}

int16_t SubComComplexity(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t sum = 0;
    for (GearPtr c = gear->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c)) continue;
        // A component of smaller scale takes one slot whatever its own complexity.
        sum += c->Scale < gear->Scale ? 1 : ComponentComplexity(c);
        // With the barrier off, CostBase can find parts inside cockpits, and here a gyroscope and
        // a targeting sensor in the cockpit each take a slot of the host. Several of one type
        // still take only one.
        if (!CHEAT_ENABLECOCKPITBARRIER && c->G == GG_COCKPIT) {
            if (SeekGear(c, GG_SUPPORT, kSupportGyroscope, true, false)) ++sum;
            if (SeekGear(c, GG_SENSOR, kSensorTargeting, true, false)) ++sum;
        }
    }
    return Clamp16(sum);
}

bool InGoodModule(GearPtr part) {
    GearPtr master = FindMaster(part);
    GearPtr module = FindModule(part);
    if (master == nullptr || module == nullptr) return false;
    // Only a mecha's form can refuse a module; without the hook, or under another master, every
    // module type is accepted.
    if (master->G == GG_MECHA && KIND_HOOKS.FormAcceptsModule != nullptr &&
        !KIND_HOOKS.FormAcceptsModule(master->S, module->S)) {
        return false;
    }
    // The module itself must be installed; one that is merely carried does not count as working.
    return IsSubCom(module);
}

// ---------------------------------------------------------------------------
// Manoeuvre and targeting

int16_t IntrinsicMVTVMod(GearPtr gear) { return Clamp16(-(int64_t)(IntrinsicMass(gear) / MASSPERMV)); }

// Counts how many whole times the excess load fills the capacity, as a negative number. A mecha
// with V = 5 has capacity 20, so a load of 65 gives 45 / 20 = 2 and a modifier of -2.
int16_t EquipmentMVTVMod(GearPtr gear) {
    int64_t capacity = GearEncumberance(gear);
    if (capacity < 1) capacity = 1;
    int64_t excess = (int64_t)EquipmentMass(gear) - capacity;
    if (excess < 0) excess = 0;
    return Clamp16(-(excess / capacity));
}

int16_t BaseMVTVScore(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t score = Clamp16((int64_t)IntrinsicMVTVMod(gear) + EquipmentMVTVMod(gear));
    GearPtr cockpit = SeekGear(gear, GG_COCKPIT, 0, false);
    // InGoodModule must be tested first: it is true only when a module exists, which makes the
    // FindModule result usable without another null check.
    if (cockpit != nullptr && InGoodModule(cockpit) && FindModule(cockpit)->S == kModuleHead) {
        ++score;
    }
    return Clamp16(score);
}

int16_t ManeuverCost(GearPtr mecha, bool useForm) {
    if (mecha == nullptr || mecha->G != GG_MECHA) return 0;
    int64_t mv = CostBase(mecha, useForm, KIND_HOOKS.FormMVBonus, GG_SUPPORT, kSupportGyroscope, false);
    // Scores above 0 cost no more than 0. The surcharge then falls with the square of the distance
    // to -6: 0 gives 4 * 36 = 144 percent, -2 gives 64. Without the exit at -6 the square would
    // rise again for worse scores.
    if (mv > 0) mv = 0;
    if (mv <= -6) return 0;
    return Clamp16(4 * (mv + 6) * (mv + 6));
}

int16_t TargetingCost(GearPtr mecha, bool useForm) {
    if (mecha == nullptr || mecha->G != GG_MECHA) return 0;
    int64_t tv = CostBase(mecha, useForm, KIND_HOOKS.FormTRBonus, GG_SENSOR, kSensorTargeting, true);
    if (tv > 0) tv = 0;
    if (tv <= -6) return 0;
    const int64_t t = tv + 6;
    // A score of 0 gives 3 * 36 - 12 = 96 percent, -2 gives 48 - 8 = 40 and -5 gives 1.
    return Clamp16(3 * t * t - 2 * t);
}

// ---------------------------------------------------------------------------
// Value

int64_t ComponentValue(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t v = BaseValueOf(gear);
    int64_t a = NAttValue(gear->NA, NAG_GEAROPS, NAS_MASSADJUST);
    // Offsets the extra mass unit ComponentMass adds for a separable gear, so that separability
    // raises the price instead of leaving it unchanged.
    if (SAttValueToInt(gear->SA, "SEPARABLE") > 0) --a;
    if (gear->Scale == 0 && a < 0) a *= 5;
    // Added mass makes the gear cheaper and removed mass dearer. With a = 15, a price of 200
    // becomes 200 * 45 / 60 = 150; with a = -5, 150 becomes 150 * 20 / 15 = 200. At scale 0 that
    // -5 has already become -25, giving 400. A discount never takes a positive price below 1.
    if (a > 0 && v > 0) {
        v = SatMul(v, 60 - a) / 60;
        if (v < 1) v = 1;
    } else if (a < 0) {
        v = SatMul(v, std::llabs(a) + 15) / 15;
    }
    if (NAttValue(gear->NA, NAG_GEAROPS, NAS_MATERIAL) == NAV_BIOTECH) {
        // A mecha has no base price for a percentage to act on, so biotech gives it a flat 250 per
        // point of V; other gears cost half as much again.
        v = gear->G == GG_MECHA ? (int64_t)gear->V * 250 : SatMul(v, 3) / 2;
    }
    if (!IsMasterGear(gear)) {
        const int16_t cc = ComponentComplexity(gear);
        const int16_t sc = SubComComplexity(gear);
        // Each slot its components use beyond the gear's own complexity adds a tenth: with 2 own
        // slots and 5 used, the price is multiplied by 13 / 10.
        if (cc < sc && sc > 0) v = SatMul(v, (int64_t)sc + 10 - cc) / 10;
    }
    // Scaling comes before the intrinsic cost and the fudge value, so those two are added as plain
    // amounts. The transformable surcharge comes last and raises them as well.
    if (v > 0 && gear->Scale > 0) v = TimesFivePow(v, gear->Scale);
    if (KIND_HOOKS.IntrinsicCost != nullptr) v = SatAdd(v, KIND_HOOKS.IntrinsicCost(gear));
    v = SatAdd(v, NAttValue(gear->NA, NAG_GEAROPS, NAS_FUDGE));
    if (SAttValueToInt(gear->SA, "TRANSFORMABLE") > 0) v = SatMul(v, 175) / 100;
    return v;
}

int64_t TrackValue(GearPtr list) {
    int64_t sum = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // A marked gear adds 0 here, but its children are still priced, whereas TrackMass skips
        // the whole subtree.
        sum = SatAdd(sum, ComponentValue(g));
        sum = SatAdd(sum, TrackValue(g->SubCom));
        sum = SatAdd(sum, TrackValue(g->InvCom));
    }
    return sum;
}

int64_t BaseGearValue(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    return SatAdd(SatAdd(ComponentValue(gear), TrackValue(gear->SubCom)), TrackValue(gear->InvCom));
}

int32_t GearValue(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t v = BaseGearValue(gear);
    if (gear->G == GG_MECHA) {
        bool useForm = true;
        if (!GearSAttValue(gear, "ADJUSTMENT_PV").empty()) {
            v = SatMul(v, SAttValueToInt(gear->SA, "ADJUSTMENT_PV")) / 100;
            // An explicit price adjustment replaces the form's bonus in both surcharges.
            useForm = false;
        }
        // The surcharges compound. A base of 1000 with 64 percent for manoeuvre becomes 1640, and
        // 40 percent for targeting on top of that makes 2296.
        v = SatMul(v, (int64_t)ManeuverCost(gear, useForm) + 100) / 100;
        v = SatMul(v, (int64_t)TargetingCost(gear, useForm) + 100) / 100;
    }
    if (v > V_MAX) return V_MAX;
    if (v < V_MIN) return V_MIN;
    return (int32_t)v;
}
