// The backpack and field-headquarters screens.  Not built yet: the screens
// that conversations, scripts and the player's turn open only record each
// call (the routine's name and the gear, oldest first) and spend no game
// time.  Built: the appearance pickers, which choose a gear's colours, map
// sprite and portrait from the shipped images.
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
// The appearance pickers.  Colours and sprite exist only in the graphical
// program; the portrait picker everywhere, with a preview only there.
// The colour chooser on the gear's portrait (a character) or sprite (any
// other gear); a chosen colour string is stored as "SDL_COLORS".
void SelectColors(GearPtr G, RedrawProcedureType redraw);
// A file menu of the map sprites for the gear's gender; the choice is stored
// as "SDL_SPRITE".
void SelectSprite(GearPtr G, RedrawProcedureType redraw);
// A file menu of the portraits for the gear's gender, previewed in the
// gear's team colours; the choice is stored as "SDL_PORTRAIT".
void SelectPortrait(GameBoard* GB, GearPtr G);
// The board and gear of the running portrait picker (none otherwise), read
// by its redraw callback; tracked, so they never dangle.
extern GameBoard* SP_GB;
extern GearPtr SP_M;
// The portrait picker's redraw callback, apart from the character view's.
namespace pickers {
void CharViewRedraw();
}

// Module start registers the pickers' redraw context.
void InitBackpackModule();
void FinishBackpackModule();
// Asks for a new name for the gear ("name_rename").
void Rename_Mecha(GameBoard* GB, GearPtr G);
// Picks up an item from the actor's tile.
void PCGetItem(GameBoard* GB, GearPtr Mek);
// Browses the parts of the master's tree.
void MechaPartBrowser(GearPtr Mek, RedrawProcedureType redraw);
// The developer's browser over a whole tree (debug: disposed gears shown).
void MechaPartBrowser(GearPtr Root, bool debug, RedrawProcedureType redraw);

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
