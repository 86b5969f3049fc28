// The backpack and field-headquarters screens.  Not built yet: the three
// screens that conversations and scripts open only record each call (the
// routine's name and the gear, oldest first).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;

extern std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

// A menu of the player's mecha from which one is assigned to the pilot.
void FHQ_SelectMechaForPilot(GameBoard* GB, GearPtr Pilot);
// A portrait picker for the gear ("SDL_PORTRAIT").
void SelectPortrait(GameBoard* GB, GearPtr G);
// Asks for a new name for the gear ("name_rename").
void Rename_Mecha(GameBoard* GB, GearPtr G);
