// The scene loops, the scene player and the arena battle. Not built yet,
// but for the enemy test the chips share with the scene loop and a record
// of the arena battles the headquarters asks for: its start and finish
// take their place in the start-up order.
#pragma once
#include <vector>

#include "core/gears_base.h"

struct Campaign;

// True as soon as one gear of the list (top level only, in order) is a
// master gear, not destroyed, active and on the map, and its team is neither
// 1 (the player) nor -3 (the player's lancemates).
bool CheckMeks_EnemyAlive(GearPtr list);

// The arena battle of the unit held by the campaign, paid or an exercise.
// Not built yet: each call is recorded (the campaign and the kind), oldest
// first.
struct EnterCombatCall {
    Campaign* Camp = nullptr;
    bool Paid = false;
};
extern std::vector<EnterCombatCall> EnterCombat_Calls;
void EnterCombat(Campaign* camp, bool paid);

void InitArenaPlayModule();
void FinishArenaPlayModule();
