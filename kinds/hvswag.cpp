// Supplies: see hvswag.h.
#include "kinds/hvswag.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "kinds/hvchars.h"

namespace {

// Holds the rules for treasure, usable items, repair fuel and food: names, mass, price and range
// checks. InitHvSwagModule enters them into four rows of the kind table, filling just the entries
// each kind has a rule for. The name and price functions cope with an out-of-range subtype or
// exponent themselves, so they can be called before the range check has run.
constexpr int16_t kGeneralRepair = 23;

int32_t SwagMassRow(GearPtr g) { return SwagBaseMass(g); }
int64_t SwagValueRow(GearPtr g) { return SwagValue(g); }
int32_t UsableMassRow(GearPtr g) { return UsableDamage(g); }
int64_t UsableValueRow(GearPtr g) { return UsableValue(g); }
int32_t FoodMassRow(GearPtr g) { return FoodMass(g); }
int64_t FoodValueRow(GearPtr g) { return FoodValue(g); }

}  // namespace

std::string SwagName(GearPtr swag) { return GearPresent(swag) ? "Thing" : ""; }

int16_t SwagBaseMass(GearPtr swag) { return GearPresent(swag) ? 1 : 0; }

int32_t SwagValue(GearPtr swag) {
    if (!GearPresent(swag)) return 0;
    int64_t value = swag->V;
    const int16_t exponent = std::clamp<int16_t>(swag->S, 0, 6);
    // V 5 with exponent 3 gives 5000. The product is kept in 64 bits because a large V with
    // exponent 6 passes the 32-bit range; Clamp32 then limits it.
    for (int i = 0; i < exponent; ++i) value *= 10;
    return Clamp32(value);
}

void CheckSwagRange(GearPtr swag) {
    if (!GearPresent(swag)) return;
    // Only the exponent is corrected; V is left as it is, even when negative.
    swag->S = std::clamp<int16_t>(swag->S, 0, 6);
}

std::string UsableName(GearPtr item) {
    if (!GearPresent(item)) return "";
    const int16_t kind = (item->S >= 1 && item->S <= NUMUSABLETYPE) ? item->S : GS_INSTRUMENT;
    return USABLETYPENAME[kind];
}

int16_t UsableDamage(GearPtr item) {
    if (!GearPresent(item)) return 0;
    // The sum is formed in 32 bits, so the largest V stays at the 16-bit limit and does not wrap.
    return Clamp16((int32_t)item->V + 1);
}

int16_t UsableValue(GearPtr item) {
    if (!GearPresent(item)) return 0;
    const int64_t b = item->Stat[STAT_USEBONUS];
    // The division comes last to keep the fraction: bonus 2, V 4 and range 4 give (80 + 50 + 20) x
    // 9 / 10 = 135.
    return Clamp16((10 * b * b * b + 50 + 5 * (int64_t)item->V) * (item->Stat[STAT_USERANGE] + 5) / 10);
}

void CheckUsableRange(GearPtr item) {
    if (!GearPresent(item)) return;
    if (item->S < 1 || item->S > NUMUSABLETYPE) item->S = GS_INSTRUMENT;
    item->V = std::clamp<int16_t>(item->V, 1, 20);
    item->Stat[STAT_USEBONUS] = std::clamp<int16_t>(item->Stat[STAT_USEBONUS], 0, 5);
    item->Stat[STAT_USERANGE] = std::clamp<int16_t>(item->Stat[STAT_USERANGE], 1, 10);
}

std::string RepairFuelName(GearPtr fuel) {
    if (!GearPresent(fuel)) return "";
    // The same fallback as in CheckRepairFuelRange, so the name does not change when the check
    // later corrects the skill.
    const int16_t skill = (fuel->S >= 1 && fuel->S <= NUMSKILL) ? fuel->S : kGeneralRepair;
    return std::string(SKILLMAN[skill].Name) + " Kit";
}

void CheckRepairFuelRange(GearPtr fuel) {
    if (!GearPresent(fuel)) return;
    if (fuel->S < 1 || fuel->S > NUMSKILL) fuel->S = kGeneralRepair;
}

int16_t FoodMass(GearPtr food) {
    if (!GearPresent(food)) return 0;
    // Rounded down after multiplying by the servings: V 10 with 3 servings weighs 6, but V 1 with
    // 4 servings weighs 0.
    return Clamp16((int64_t)food->V * food->Stat[STAT_FOODQUANTITY] / 5);
}

int32_t FoodValue(GearPtr food) {
    if (!GearPresent(food)) return 0;
    const int64_t base = (int64_t)food->V + food->Stat[STAT_FOODEFFECTVALUE];
    const int64_t boost = food->Stat[STAT_MORALEBOOST];
    int64_t serving;
    // A positive boost adds a premium that shrinks as food value grows: V 20, effect 0 and boost 2
    // give 20 + 2 x 110 = 240 a serving. Zero or less takes off a tenth per point, with half the
    // base as the floor: boost -2 on base 20 gives 16.
    if (boost > 0)
        serving = base + boost * (150 - 2 * (int64_t)food->V);
    else
        serving = std::max((boost + 10) * base / 10, base / 2);
    return Clamp32(serving * food->Stat[STAT_FOODQUANTITY]);
}

void CheckFoodRange(GearPtr food) {
    if (!GearPresent(food)) return;
    food->V = std::clamp<int16_t>(food->V, 0, 60);
    food->Stat[STAT_MORALEBOOST] = std::clamp<int16_t>(food->Stat[STAT_MORALEBOOST], -5, 10);
    if (food->Stat[STAT_FOODEFFECTVALUE] < 0) food->Stat[STAT_FOODEFFECTVALUE] = 0;
    food->Stat[STAT_FOODQUANTITY] = std::clamp<int16_t>(food->Stat[STAT_FOODQUANTITY], 1, 50);
}

void InitHvSwagModule() {
    LogModuleStart("hvswag");
    if (KindRules* row = EditRulesOfKind(GG_SWAG)) {
        row->DefaultName = SwagName;
        row->CheckRange = CheckSwagRange;
        row->BaseMass = SwagMassRow;
        row->BaseValue = SwagValueRow;
    }
    if (KindRules* row = EditRulesOfKind(GG_USABLE)) {
        row->DefaultName = UsableName;
        row->CheckRange = CheckUsableRange;
        row->BaseMass = UsableMassRow;
        row->BaseValue = UsableValueRow;
        row->BaseDamage = UsableDamage;
    }
    // Repair fuel gets no mass or value function here, and food below gets no name; those entries
    // keep what the row already holds.
    if (KindRules* row = EditRulesOfKind(GG_REPAIRFUEL)) {
        row->DefaultName = RepairFuelName;
        row->CheckRange = CheckRepairFuelRange;
    }
    if (KindRules* row = EditRulesOfKind(GG_CONSUMABLE)) {
        row->CheckRange = CheckFoodRange;
        row->BaseMass = FoodMassRow;
        row->BaseValue = FoodValueRow;
    }
}

void FinishHvSwagModule() { LogModuleFinish("hvswag"); }
