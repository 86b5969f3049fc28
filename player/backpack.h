// The backpack and field-headquarters screens.  Built: the backpack (the
// inventory and equipment pages and the item menu), the item moves behind
// it (equip, unequip, drop, trade, pick up), the item uses (continuous use,
// item scripts, clue skills, eating) and the appearance pickers, which
// choose a gear's colours, map sprite and portrait from the shipped images.
// Not built yet: the screens that only record each call (the routine's name
// and the gear, oldest first) and spend no game time.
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
// Changing form and purging parts (no front end in the first four).
// May the mecha change form now?  A usable change from the current form
// (restricted ones, waits below 0, only when allowed) and every
// transformable part outside cockpits fit to change.
bool CheckConversionSystem(GearPtr mek, bool allowRestricted);
// May this part take part in a change of form?  Parts that are not
// transformable always may; others need intact, big enough conversion
// equipment and carry only conversion armour and shields that plug in.
bool Check(GearPtr part);
// Changes the mecha to the form (1.."TRANSFORMABLE", not the current one):
// sprite, form numbers and subtypes; parts whose form value is negative
// come off onto the board after the root.  Charges the wait's absolute
// value; out of range does nothing.
void DoTransformation(GameBoard* GB, GearPtr mek, int16_t form);
// Drops every part marked "SEPARATE_<mode>" (not inside a cockpit's
// installed list) and charges the mode's wait, also when nothing came off.
void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t mode);
// The form and purge menus of the player; allowRestricted admits the
// negative-wait changes (the backpack and the shops, not the field).
void UserTransformation(GameBoard* GB, GearPtr mek, bool allowRestricted);
void UserPurgeParts(GameBoard* GB, GearPtr mek);
// Redraw of both menus (graphical program).
void TransformationRedraw();
// Handing parts over and taking them out of mecha.  Least forms until the
// backpack is built: each records its call (name and part) and does what
// its callers rely on.
// May the installed part be taken out of its mecha?  Never supports,
// cockpits, master gears, parts without a parent or of a personal-scale
// parent, modifiers, body modules, parts holding a cockpit and integral
// parts, unless the matching customisation switch allows it.
bool CanBeExtracted(GearPtr Part);

// ---------------------------------------------------------------------------
// The backpack screen: the owner's inventory page (its own carried list)
// beside its equipment page (what its parts hold or wear), and the item
// menu of the actions that make sense for one gear.  Entries carry the
// gear's number below the owner; the pages' own commands are below 0.

// The module state of the screen (one copy: the screen is modal).  The
// gear and board pointers are tracked, so a freed owner, item or board
// leaves none behind.
extern RPGMenu* InvRPM;
extern RPGMenu* EqpRPM;
extern int32_t InvRPM_MaxNum;
extern int32_t EqpRPM_MaxNum;
extern bool ForceQuit;        // an item use ended the screen at once
extern GameBoard* InfoGB;     // the board behind the screen
extern GearPtr BP_Source;     // the gear whose backpack is shown
extern GearPtr BP_Focus;      // the item of the open item menu
extern RPGMenu* BP_ActiveMenu;  // the page the information zone describes
extern GearPtr InfoGear;      // the gear the information zone describes

// The backpack of the character on the board; nothing without a board.
void BackpackMenu(GameBoard* GB, GearPtr PC, bool StartWithInventory);
// A lancemate's backpack handled by the character (needs a board).
void LancemateBackpack(GameBoard* GB, GearPtr PC, GearPtr NPC);
// The screen.  GB may be none; LList receives dropped items and holds the
// trading partners; PC does the handling; Source is the owner shown.
void RealBackpack(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, bool StartWithInventory);
// One page's loop; Source changes when the player steps to another
// character.  True when the player left the backpack.
bool DoInvMenu(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr& Source);
bool DoEqpMenu(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr& Source);
void CreateInvMenu(GearPtr Source);
void CreateEqpMenu(GearPtr Source);
// Both pages, inventory first.
void UpdateBackpack(GearPtr Source);
// The item menu; a sub-entry offers only the exit.
void ThisItemWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, GearPtr Item, bool SubEntry);
void ThisItemWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, GearPtr Item);
// The next or previous master of the player's side on the board, wrapping
// around (lancemates without a character id only with includePets).
GearPtr FindNextPC(GameBoard* GB, GearPtr Current, bool IncludePets);
GearPtr FindPrevPC(GameBoard* GB, GearPtr Current, bool IncludePets);
// Redraw callbacks of the graphical program.
void PlainRedraw();
void InvRedraw();
void EqpRedraw();
void FocusOnOneItemRedraw();
// Registers the screen's gear and board pointers with the tracked-pointer
// registry (module start) and clears the state.
void InitBackpackScreens();
// Clears the screen's state and frees its pages.
void ResetBackpackScreens();

// ---------------------------------------------------------------------------
// Moving items: equip, unequip, drop, trade, pick up.  Results go to the
// message log; equipping, unequipping and picking up cost one reaction time
// of the character when a board is given.

// Trading outside a safe area reaches this many tiles.
inline constexpr int16_t UNSAFE_TRANSFER_RANGE = 10;
// Picking up an item with an item id queues this + the id.
inline constexpr const char* TRIGGER_GETITEM = "GET";
// The caption above the receiver menu of a trade.
extern std::string BPRD_Caption;

void EquipItemFrontend(GameBoard* GB, GearPtr PC, GearPtr Item);
void EquipItem(GameBoard* GB, GearPtr PC, GearPtr Slot, GearPtr Item);
void UnequipFrontend(GameBoard* GB, GearPtr PC, GearPtr Item);
void UnequipItem(GameBoard* GB, GearPtr PC, GearPtr Item);
// Puts the loose part into the character's inventory when there is no
// board or the character can carry it; otherwise the part gets the
// character's team (a lancemate's -3 as 1) and joins the board off the map.
void GivePartToPC(GameBoard* GB, GearPtr Part, GearPtr PC);
// Puts the item on the ground where the character's root stands.
void DropFrontEnd(GearPtr PC, GearPtr Item);
void DropAllFrontEnd(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr List);
void DropEqpAllFrontEnd(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Master);
GearPtr TradeFrontEnd_GetDest(GameBoard* GB, GearPtr PC, GearPtr Item, GearPtr LList);
void TradeFrontEnd(GameBoard* GB, GearPtr PC, GearPtr Item, GearPtr LList);
void TradeAllFrontend(GameBoard* GB, GearPtr PC, GearPtr List, GearPtr LList);
void TradeEqpAllFrontend(GameBoard* GB, GearPtr PC, GearPtr Master, GearPtr LList);
// The get command: picks up an item (or a whole pile) from the actor's tile.
void PCGetItem(GameBoard* GB, GearPtr PC);
GearPtr SelectVisibleItem(GameBoard* GB, GearPtr PC, int16_t X, int16_t Y, bool& PickAll);
// True when the character has no working hand.
bool Handless(GearPtr PC);
// Warns about the weapons other than Item that need a hand none is free for.
void Check_WeaponsNeedHand(GearPtr PC, GearPtr Item);
void GetItemRedraw();
void TransferRedraw();

// ---------------------------------------------------------------------------
// Using items.

// The largest delay charged in one call.
inline constexpr int32_t WAITTIME_MAX = 32767;

void StartContinuousUseItem(GameBoard* GB, GearPtr PC, GearPtr Item);
void UseScriptItem(GameBoard* GB, GearPtr PC, GearPtr Item, const std::string& Trigger);
void UseSkillOnItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Item);
void EatItem(GameBoard* GB, GearPtr PC, GearPtr Item);

// ---------------------------------------------------------------------------
// Part work the item menu reaches (installing and extracting parts, field
// repair, reordering, ransacking).
void InstallFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr Item);
void ExtractFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr Item);
void InstallAmmoFrontend(GameBoard* GB, GearPtr PC, GearPtr Ammo);
void AddRepairOptions(RPGMenu* menu, GearPtr PC, GearPtr Item);
void DoFieldRepair(GameBoard* GB, GearPtr PC, GearPtr Item, int16_t Skill);
bool SwapMenu(UIZone Zone, GearPtr Part);
// Empties the wrecks and bodies at the spot onto it; the money found.
int32_t Ransack(GameBoard* GB, int16_t X, int16_t Y);
