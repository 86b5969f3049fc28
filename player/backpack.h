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

// Handing parts over and taking them out of mecha.  Least forms until the
// backpack is built: each records its call (name and part) and does what
// its callers rely on.
// Puts the loose part into the character's inventory when there is no
// board or the character can carry it; otherwise the part gets the
// character's team (a lancemate's -3 as 1) and joins the board off the map.
void GivePartToPC(GameBoard* GB, GearPtr Part, GearPtr PC);
// May the installed part be taken out of its mecha?  Never supports,
// cockpits, master gears, parts without a parent or of a personal-scale
// parent, modifiers, body modules, parts holding a cockpit and integral
// parts, unless the matching customisation switch allows it.
bool CanBeExtracted(GearPtr Part);
