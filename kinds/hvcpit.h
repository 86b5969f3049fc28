// Cockpits: the rules of gears of kind GG_COCKPIT, the seat of a mecha's
// pilot.  S and V are always 0; Stat 1 is the armour 0..2, Stat 2 the scale
// of the pilot it holds, always below the cockpit's own scale; Stat 3..8
// carry nothing.  A cockpit has no hit points of its own (armour only),
// mass equal to its armour and value 25 x armour.  The module keeps no state.
#pragma once
#include <cstdint>

#include "core/gears_base.h"

inline constexpr int16_t STAT_PILOTSCALE = 2;

// The armour (0 for no gear).
int16_t CockpitBaseMass(GearPtr cpit);
// S and V 0, armour 0..2, pilot scale below the cockpit's scale, Stat 3..8 0.
void CheckCpitRange(GearPtr cpit);
// Only a character whose scale is the cockpit's pilot scale.
bool IsLegalCpitSub(GearPtr cpit, GearPtr item);

// Module start: fills the row of kind 3 of the kind table.
void InitHvCpitModule();
void FinishHvCpitModule();
