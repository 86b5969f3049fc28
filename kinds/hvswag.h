// Supplies: the rules of treasure (GG_SWAG: worth V x 10^S), usable items
// (GG_USABLE: instruments, with a use bonus and a range), repair fuel
// (GG_REPAIRFUEL: S the repair skill it serves, V the amount left) and food
// (GG_CONSUMABLE: V its food value, with a morale boost, an effect value and
// a number of servings).  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t GS_INSTRUMENT = 1;
inline constexpr int16_t NUMUSABLETYPE = 1;
inline constexpr int16_t STAT_USEBONUS = 1;
inline constexpr int16_t STAT_USERANGE = 2;

// Names of usable items by subtype 1..NUMUSABLETYPE (entry 0 unused).
inline constexpr const char* USABLETYPENAME[NUMUSABLETYPE + 1] = {"", "Instrument"};

inline constexpr int16_t STAT_MORALEBOOST = 1;
inline constexpr int16_t STAT_FOODEFFECTVALUE = 2;
inline constexpr int16_t STAT_FOODQUANTITY = 3;

// "Thing".
std::string SwagName(GearPtr swag);
// 1.
int16_t SwagBaseMass(GearPtr swag);
// V x 10 to the power S.
int32_t SwagValue(GearPtr swag);
// Exponent 0..6.
void CheckSwagRange(GearPtr swag);

// The USABLETYPENAME entry.
std::string UsableName(GearPtr item);
// V + 1: the hit points and the mass; 0 for no gear.
int16_t UsableDamage(GearPtr item);
// (10 b^3 + 50 + 5 V) x (range + 5) div 10, b the use bonus.
int16_t UsableValue(GearPtr item);
// Subtype 1 (else 1), V 1..20, bonus 0..5, range 1..10.
void CheckUsableRange(GearPtr item);

// The repair skill's name and " Kit".
std::string RepairFuelName(GearPtr fuel);
// Skill 1..41 (else General Repair).
void CheckRepairFuelRange(GearPtr fuel);

// V x servings div 5.
int16_t FoodMass(GearPtr food);
// The value of one serving (see the rules) times the servings.
int32_t FoodValue(GearPtr food);
// V 0..60, boost -5..10, effect at least 0, servings 1..50.
void CheckFoodRange(GearPtr food);

// Module start: fills the rows of kinds 12, 16, 17 and 18 of the kind table.
void InitHvSwagModule();
void FinishHvSwagModule();
