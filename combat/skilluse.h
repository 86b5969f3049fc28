// Use of skills on gears: the repair skills, which also heal.  The count of
// repairable damage, the spending of repair points over a tree and a
// character's use of a repair skill.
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

struct GameBoard;

inline constexpr int16_t REPAIR_MAX_TRIES = 5;
inline constexpr int16_t REPAIR_MENTAL_STRAIN = 1;

// Spends rp repair points of the skill over the gear, depth first: its own
// structural then armour damage, the status effects the skill cures, then
// its components and its inventory.  rp comes back reduced by what was
// spent; negative: the points still owed on the last gear worked on.
void ApplyRepairPoints(GearPtr target, int16_t skill, int32_t& rp);
// The number subtracted from each repair roll on the target.
int16_t RepairTargetNumber(GearPtr target, int16_t skill);
// A character's use of a repair skill on the target: up to five tries, each
// costing a mental point, at most repairLimit points; the time is charged.
// Returns the repairable damage removed.
int32_t UseRepairSkill(GameBoard* gb, GearPtr pc, GearPtr target, int16_t skill, int32_t repairLimit);
