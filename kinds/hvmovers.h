// Movement systems: the rules of gears of kind GG_MOVESYS (wheels, tracks,
// jets and thrusters).  S is the system kind (1..NUMMOVESYS), V its size
// (at least 1); the Stat fields carry nothing.
//
// Invariants: MOVESYSMAN is indexed by kind from 1 and is never read with a
// kind outside 1..NUMMOVESYS.  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t NUMMOVESYS = 6;

inline constexpr int16_t GS_WHEELS = 1;
inline constexpr int16_t GS_TRACKS = 2;
inline constexpr int16_t GS_HOVERJETS = 3;
inline constexpr int16_t GS_FLIGHTJETS = 4;
// Kind 5 (arc thrusters) has no constant.
inline constexpr int16_t GS_OVERCHARGERS = 6;

// One movement-system kind: its name, hit points per size (0: always one
// hit point) and cost per size.
struct MoveSysDesc {
    const char* Name;
    int16_t DMG;
    int16_t COST;
};

// Movement-system kinds by S 1..NUMMOVESYS (entry 0 unused).
inline constexpr MoveSysDesc MOVESYSMAN[NUMMOVESYS + 1] = {
    {"", 0, 0},
    {"Wheels", 1, 10},
    {"Tracks", 2, 10},
    {"Hover Jets", 0, 45},
    {"Flight Jets", 0, 65},
    {"Arc Thrusters", 0, 100},
    {"Overchargers", 0, 30},
};

// Base hit points; -1 for no gear.
int16_t MoveSysBaseDamage(GearPtr part);
// Base mass, equal to the base hit points.
int16_t MoveSysBaseMass(GearPtr part);
// Default name, e.g. "Class 3 Wheels".
std::string MoveSysName(GearPtr part);
// Price.
int32_t MoveSysValue(GearPtr part);
// Clamps kind, size and statistics.
void CheckMoverRange(GearPtr part);

// Module start: fills the movement-system row of the kind table.
void InitHvMoversModule();
void FinishHvMoversModule();
