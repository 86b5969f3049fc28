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

// ---------------------------------------------------------------------------
// Ammunition, transformation and part separation, as the computer-driven
// side uses them (no menus).  The least forms the AI needs: loading takes
// the first spare magazine the weapon accepts; a form change checks that
// the transformable parts are intact; parts that come off lie on the
// mecha's tile.

// A live weapon of the kinds that load ammunition (ballistic, missile).
bool NeedAmmo(GearPtr weapon);
// True when the weapon holds ammunition with shots left, loading a spare
// magazine carried by the user when it does not.  False for missing gears
// and weapons that take no ammunition.
bool ReloadAmmo(GameBoard* GB, GearPtr user, GearPtr weapon);
// May the transformable mecha change form now?  fieldHQ also admits the
// restricted changes (waits below 0).
bool CheckConversionSystem(GearPtr mek, bool fieldHQ);
// Changes the mecha to the form (1.."TRANSFORMABLE", not the current one)
// and charges the wait; otherwise nothing.
void DoTransformation(GameBoard* GB, GearPtr mek, int16_t newForm);
// Drops every part of the separation set and charges its wait.
void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t selectMode);
