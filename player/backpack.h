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
#include "ui/zones.h"

struct GameBoard;
struct RPGMenu;

extern std::vector<std::pair<std::string, GearPtr>> Backpack_Calls;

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
// ---------------------------------------------------------------------------
// The field headquarters' wargear menu and the routines it shares with the
// character view, the arena headquarters and the scripts.

// The redraw context of the backpack and field-headquarters screens: set by
// a screen just before it runs a menu, read by its redraw callback, owning
// nothing.
extern GameBoard* InfoGB;     // the board painted behind the screen
extern GearPtr InfoGear;      // the gear the information zone describes
extern GearPtr BP_Source;     // the gear list or tree a menu value counts in
extern GearPtr BP_Focus;      // the gear a selector acts for
extern RPGMenu* BP_ActiveMenu;  // the menu whose highlight is described
extern std::string BPRD_Caption;  // the caption over the menu

// The menu of one mecha or loose item of the player's side in LList.
void FHQ_ThisWargearWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Item);
// Hands the loose top-level Item of LList to a master gear of PC's side.
void FHQ_Transfer(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Item);
// A menu of the characters who may pilot the mecha; assigns the chosen one.
void FHQ_SelectPilotForMecha(GameBoard* GB, GearPtr Mek);
// A menu of the player's mecha from which one is assigned to the pilot;
// pets without a character id pilot none.
void FHQ_SelectMechaForPilot(GameBoard* GB, GearPtr Pilot);
void FHQ_AssociatePilotMek(GearPtr Pilot, GearPtr Mek, GearPtr List);
// Asks for a new name ("name_rename"); names stay unique, the design's own
// name or an empty entry removes the rename, a cancel changes nothing.
void Rename_Mecha(GameBoard* GB, GearPtr Mek);
// Asks for a new designation ("desig_redesig"); a cancel keeps it.
void Redesig_Mecha(GameBoard* GB, GearPtr Mek);
// A menu of the chip scripts of both chip folders; the chosen one becomes
// the mecha's chip.  A cancel, or no file at all, keeps the chip it has.
void FHQ_SelectQRL(GameBoard* GB, GearPtr Mek);
void FHQWargearRedraw();
void SelectPilotForMechaRedraw();
void SelectMechaForPilotRedraw();
void FHQ_SelectQRL_Redraw();
void PlainRedraw();

// Screens of the backpack, the part editor and field repair that the
// wargear menu opens (recording stand-ins until built).
void RealBackpack(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr M, bool StartWithInventory);
void LancemateBackpack(GameBoard* GB, GearPtr PC, GearPtr NPC);
void TransferRedraw();
void MechaPartEditor(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek);
bool SwapMenu_NoParent(GearPtr& List, UIZone zone, GearPtr Part);
// Menu values 101..106 stand for the repair skills 1..6 of RepairSkillIndex.
inline constexpr int32_t REPAIR_OPTION_BASE = 100;
void AddRepairOptions(RPGMenu* menu, GearPtr PC, GearPtr Item);
void DoFieldRepair(GameBoard* GB, GearPtr PC, GearPtr Target, int16_t Skill);
// Empties the gear tree onto the spot; answers the money taken.
int32_t Shakedown(GameBoard* GB, GearPtr Part, int16_t X, int16_t Y);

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
// Loads the magazine into the weapon (spent ones go to the user's
// inventory); true for live gears.
bool InstallAmmo(GameBoard* GB, GearPtr user, GearPtr weapon, GearPtr ammo);
// May the transformable mecha change form now?  fieldHQ also admits the
// restricted changes (waits below 0).
bool CheckConversionSystem(GearPtr mek, bool fieldHQ);
// Changes the mecha to the form (1.."TRANSFORMABLE", not the current one)
// and charges the wait; otherwise nothing.
void DoTransformation(GameBoard* GB, GearPtr mek, int16_t newForm);
// Drops every part of the separation set and charges its wait.
void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t selectMode);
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
