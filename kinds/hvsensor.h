// Sensors and electronics: the rules of gears of kinds GG_SENSOR (main
// sensors, targeting computers, ECM suites; V the class 1..10) and
// GG_ELECTRONICS (the personal communicator; V its function level 1..10).
//
// Invariants: a subtype outside its table is read as the first entry, which
// is also what the range check makes of it.  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t GS_MAINSENSOR = 1;
inline constexpr int16_t GS_TARCOM = 2;  // targeting computer
inline constexpr int16_t GS_ECM = 3;
inline constexpr int16_t NUMSENSORTYPE = 3;

inline constexpr int16_t GS_PCS = 1;  // personal communicator
inline constexpr int16_t NUMELECTRONICSTYPE = 1;
// Communicator levels from which each function is offered.
inline constexpr int16_t GV_MEMO = 1;
inline constexpr int16_t GV_EMAIL = 2;
inline constexpr int16_t GV_COMM = 3;
inline constexpr int16_t GV_NEWS = 5;

// "Class <V> Sensor", "... Targeting Computer", "... ECM Suite".
std::string SensorName(GearPtr sensor);
// Hit points: 60 - 5 V for a main sensor, 25 otherwise; -1 for no gear.
int16_t SensorBaseDamage(GearPtr sensor);
// Mass: equal to the hit points (0 for no gear).
int16_t SensorBaseMass(GearPtr sensor);
int32_t SensorValue(GearPtr sensor);
// Subtype 1..3 (else 1), class 1..10, Stat 1 cleared.
void CheckSensorRange(GearPtr sensor);

// "Electronic Device".
std::string ElecName(GearPtr elec);
// 1 hit point; -1 for no gear.
int16_t ElecBaseDamage(GearPtr elec);
// Mass V.
int16_t ElecBaseMass(GearPtr elec);
int32_t ElecValue(GearPtr elec);
// Subtype 1 (else 1), level 1..10.
void CheckElecRange(GearPtr elec);

// Module start: fills the rows of kinds 8 and 14 of the kind table.
void InitHvSensorModule();
void FinishHvSensorModule();
