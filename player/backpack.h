// The backpack and field-headquarters screens.  Not built yet: the screens
// that conversations, scripts and the player's turn open only record each
// call (the routine's name and the gear, oldest first) and spend no game
// time.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/gears_base.h"
#include "ui/types.h"

struct GameBoard;

extern std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

// A menu of the player's mecha from which one is assigned to the pilot.
void FHQ_SelectMechaForPilot(GameBoard* GB, GearPtr Pilot);
// A portrait picker for the gear ("SDL_PORTRAIT").
void SelectPortrait(GameBoard* GB, GearPtr G);
// Asks for a new name for the gear ("name_rename").
void Rename_Mecha(GameBoard* GB, GearPtr G);
// Picks up an item from the actor's tile.
void PCGetItem(GameBoard* GB, GearPtr Mek);
// Browses the parts of the master's tree.
void MechaPartBrowser(GearPtr Mek, RedrawProcedureType redraw);
// The developer's browser over a whole tree (debug: disposed gears shown).
void MechaPartBrowser(GearPtr Root, bool debug, RedrawProcedureType redraw);
