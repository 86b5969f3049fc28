// Intrinsic abilities: numeric attributes of group NAG_INTRINSIC on any gear
// (a communicator's memo and e-mail functions, environment sealing, a weapon
// built into another, ...).  Slot = the intrinsic, any non-zero value means
// present.  The module prices them and answers whether a gear has one.
//
// Invariants: INTRINSIC_VALUE is indexed by slot 1..NUMINTRINSIC (entry 0
// unused); attributes of other slots cost nothing.  The module keeps no
// state.
#pragma once
#include <cstdint>

#include "core/gears_base.h"

inline constexpr int16_t NAG_INTRINSIC = 18;
inline constexpr int16_t NUMINTRINSIC = 7;
inline constexpr int16_t NAS_MEMO = 1;
inline constexpr int16_t NAS_EMAIL = 2;
inline constexpr int16_t NAS_NEWS = 3;
inline constexpr int16_t NAS_PHONE = 4;
inline constexpr int16_t NAS_ENVIROSEALED = 5;
inline constexpr int16_t NAS_INTEGRAL = 6;
inline constexpr int16_t NAS_PERSONADEX = 7;

// Price of each intrinsic, by slot.
inline constexpr int32_t INTRINSIC_VALUE[NUMINTRINSIC + 1] = {0, 200, 300, 400, 500, 100, 0, 250};

// The sum of the prices of the gear's intrinsics; 0 for no gear.
int32_t IntrinsicCost(GearPtr gear);
// True when the gear has intrinsic n; false for no gear.
bool PartHasIntrinsic(GearPtr gear, int16_t n);

// Module start: sets the intrinsic hooks of the kind table.
void InitHvIntrinsicModule();
void FinishHvIntrinsicModule();
