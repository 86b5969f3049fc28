// Support systems: the rules of gears of kind GG_SUPPORT, the gyroscope,
// engine and conversion equipment of a mecha.  V is the size 1..10, Stat 1
// the armour 0..2, Stat 2 the engine subtype (high output or not).  An
// engine belongs to its body: unless the master allows custom engines, the
// range check gives it its parent's size and scale.  The module keeps no
// state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t GS_GYRO = 1;
inline constexpr int16_t GS_ENGINE = 2;
inline constexpr int16_t GS_CONVEQP = 3;  // conversion equipment
inline constexpr int16_t NUMSUPPORTTYPE = 3;

inline constexpr int16_t STAT_ENGINESUBTYPE = 2;
inline constexpr int16_t EST_HIGHOUTPUT = 1;

// Names by subtype 1..3 (entry 0 unused).
inline constexpr const char* SUPNAME[NUMSUPPORTTYPE + 1] = {"", "Gyroscope", "Engine", "ConvEqp"};

// The SUPNAME entry.
std::string SupportName(GearPtr part);
// 1 (gyroscope, conversion equipment) or 3 (engine); -1 for no gear.
int16_t SupportBaseDamage(GearPtr part);
// The armour, plus (V + 9) div 10 for conversion equipment.
int16_t SupportBaseMass(GearPtr part);
int32_t SupportValue(GearPtr part);
// Subtype 1..3 (else 1); size and scale (see above); armour 0..2.
void CheckSupportRange(GearPtr part);

// Module start: fills the row of kind 9 of the kind table.
void InitHvSupportModule();
void FinishHvSupportModule();
