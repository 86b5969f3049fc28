// Use of skills on gears.  Only the count of repairable damage is built yet:
// the chips and the repair menus read it before any repair is carried out.
// The module keeps no state.
#pragma once
#include <cstdint>

#include "core/gears_base.h"

// Repair points the repair skill could spend on the gear and everything
// under it: its structural and armour damage when the skill is the one that
// fixes it (an over-stuffed part counts it SCom/TCom times), the repair cost
// of each of its status effects that skill cures, and the same for every
// component and carried item.  0 for no gear or a freed one.
int32_t TotalRepairableDamage(GearPtr target, int16_t skill);
