// The scene loops and the scene player. Not built yet, but for the enemy
// test the chips share with the scene loop: its start and finish take their
// place in the start-up order.
#pragma once
#include "core/gears_base.h"

// True as soon as one gear of the list (top level only, in order) is a
// master gear, not destroyed, active and on the map, and its team is neither
// 1 (the player) nor -3 (the player's lancemates).
bool CheckMeks_EnemyAlive(GearPtr list);

void InitArenaPlayModule();
void FinishArenaPlayModule();
