// The backpack and field-headquarters screens.  Built: the backpack (the
// inventory and equipment pages and the item menu), the item moves behind
// it (equip, unequip, drop, trade, pick up), the item uses (continuous use,
// item scripts, clue skills, eating), the appearance pickers, which choose a
// gear's colours, map sprite and portrait from the shipped images;
// installing and extracting parts and loading ammunition; the part editor,
// the part browser and the order of siblings; field repair, shakedown,
// ransacking and the robot-parts picker.  Not built yet: the screens that
// only record each call (the routine's name and the gear, oldest first) and
// spend no game time.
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

// The screens use the backpack's redraw context (InfoGB, InfoGear,
// BP_Source, BP_Focus, BP_ActiveMenu, BPRD_Caption).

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

// ---------------------------------------------------------------------------
// The part browser's last chosen gear and the caller's redraw, painted
// first behind the browser (tracked, so it never dangles).
extern GearPtr MPB_Gear;
extern RedrawProcedureType MPB_Redraw;

// ---------------------------------------------------------------------------
// Installing and extracting parts, loading ammunition.  Both kinds of part
// work are Mecha Engineering rolls that cost the worker a mental point and,
// on a board, five reaction times.  The routines without "Frontend" are
// also used by the chips and the computer-driven side and show nothing but
// message-log lines.

// Mecha Engineering, the skill the part work rolls.
inline constexpr int16_t NAS_MECHAENGINEERING = 31;

// The slot menu for the item; installs into the chosen part and reports.
void InstallFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr& Item);
// Fits the carried item into the slot's components; true when installed.
// A bad roll frees the item and sets it to none.
bool InstallItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Slot, GearPtr& Item);
// May the part be taken out of its mecha (with the customisation options)?
bool CanBeExtracted(GearPtr Part);
// Takes the part out of the mecha and reports.
void ExtractFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr& Item);
// Takes the component out for the receiver; true when it left the mecha,
// removed or destroyed (then set to none).
bool ExtractItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Receiver, GearPtr& Item);
// The menu of the character's weapons that take the ammunition.
void InstallAmmoFrontend(GameBoard* GB, GearPtr PC, GearPtr Ammo);
// Loads the magazine; older magazines go to the user's inventory.  True
// for valid gears.
bool InstallAmmo(GameBoard* GB, GearPtr PC, GearPtr Weapon, GearPtr Ammo);
// A live weapon of the kinds that load ammunition (ballistic, missile).
bool NeedAmmo(GearPtr weapon);
// True when the weapon holds ammunition with shots left, loading a spare
// magazine from the user's tree when it does not.  False for missing gears
// and weapons that take no ammunition.
bool ReloadAmmo(GameBoard* GB, GearPtr user, GearPtr weapon);

// ---------------------------------------------------------------------------
// The part editor, the part browser and the order of siblings.

// Any part of the mecha (or the mecha itself) opens its item menu.
void MechaPartEditor(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek);
// A read-only walk through every gear below the gear, with descriptions.
// The debug form also lists disposed gears and has the delete, search
// forward and search backward keys.
void MechaPartBrowser(GearPtr Mek, RedrawProcedureType redraw);
void MechaPartBrowser(GearPtr Mek, bool debug, RedrawProcedureType redraw);
// Lets the player move the part among its siblings (its parent's inventory
// when it lies there, else its components); true when something moved.
bool SwapMenu(UIZone zone, GearPtr Part);
// The same over a list without parent.
bool SwapMenu_NoParent(GearPtr& List, UIZone zone, GearPtr Part);
// One entry per live gear of the list, valued 1.. in list order; the marked
// one as "< name", the others indented.
void BuildSiblingMenu(RPGMenu* menu, GearPtr List, GearPtr Marked);
// Exchanges the places of the two gears in the list.
void SwapParts(GearPtr& List, GearPtr A, GearPtr B);
void MPERedraw();
void PartBrowserRedraw();

// ---------------------------------------------------------------------------
// Field repair, shakedown and ransacking, robot parts.

// Menu values 101..106 stand for the repair skills 1..6 of RepairSkillIndex.
inline constexpr int32_t REPAIR_OPTION_BASE = 100;
// One entry per repair skill the character's pilot has and the item needs.
void AddRepairOptions(RPGMenu* menu, GearPtr PC, GearPtr Item);
// Repairs the target out of the kits of the character and its mecha.
void DoFieldRepair(GameBoard* GB, GearPtr PC, GearPtr Target, int16_t Skill);
// Empties the gear tree onto the spot (cockpits keep what they hold);
// answers the money taken.
int32_t Shakedown(GameBoard* GB, GearPtr Part, int16_t X, int16_t Y);
// Shakes down every wreck, body and open container at the spot.
int32_t Ransack(GameBoard* GB, int16_t X, int16_t Y);
// Up to ten ingredient parts for a robot, taken out of the inventory; none
// when nothing was chosen.
GearPtr SelectRobotParts(GameBoard* GB, GearPtr PC);
void RobotPartRedraw();

// ---------------------------------------------------------------------------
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
