// The backpack and field-headquarters screens.  Not built yet: the screens
// that conversations, scripts and the player's turn open only record each
// call (the routine's name and the gear, oldest first) and spend no game
// time.  Built: the appearance pickers, which
// choose a gear's colours, map sprite and portrait from the shipped images;
// installing and extracting parts and loading ammunition; the part editor,
// the part browser and the order of siblings; field repair, shakedown,
// ransacking and the robot-parts picker.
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
// Picks up an item from the actor's tile.
void PCGetItem(GameBoard* GB, GearPtr Mek);

// ---------------------------------------------------------------------------
// The redraw context of the backpack, editor and browser screens: set by a
// screen just before it runs a menu, read by its redraw callback, owning
// nothing.  Every pointer is tracked, so none dangles after its gear or
// board is freed.
extern GameBoard* InfoGB;     // the board painted behind the screen
extern GearPtr InfoGear;      // the gear the information zone describes
extern GearPtr BP_Source;     // the gear whose backpack or tree is shown
extern GearPtr BP_Focus;      // the item an item menu acts on
extern RPGMenu* BP_ActiveMenu;  // the menu whose highlight is described
extern std::string BPRD_Caption;  // the caption over browser and trade menus
// The part browser's last chosen gear and the caller's redraw, painted
// first behind the browser.
extern GearPtr MPB_Gear;
extern RedrawProcedureType MPB_Redraw;

// The item menu of one gear of the backpack.  Not built yet: records its
// call (the item) and does nothing.
void ThisItemWasSelected(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Source, GearPtr Item, bool SubEntry);
void ThisItemWasSelected(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Source, GearPtr Item);
// Behind the menus that act on one item: the board, the backpack frame, the
// long description of BP_Focus and the header.
void FocusOnOneItemRedraw();

// ---------------------------------------------------------------------------
// Handing parts over.

// Puts a loose part into the character's inventory; with a board, a part
// the character cannot carry goes onto the board off the map with the
// character's team (a lancemate's as the player's).
void GivePartToPC(GameBoard* GB, GearPtr Part, GearPtr PC);
// When the character has no free hand left, warns about every other weapon
// that now needs one.
void Check_WeaponsNeedHand(GearPtr PC, GearPtr Item);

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
// Transformation and part separation, as the computer-driven side uses them
// (no menus).  The least forms the AI needs: a form change checks that the
// transformable parts are intact; parts that come off lie on the mecha's
// tile.

// May the transformable mecha change form now?  fieldHQ also admits the
// restricted changes (waits below 0).
bool CheckConversionSystem(GearPtr mek, bool fieldHQ);
// Changes the mecha to the form (1.."TRANSFORMABLE", not the current one)
// and charges the wait; otherwise nothing.
void DoTransformation(GameBoard* GB, GearPtr mek, int16_t newForm);
// Drops every part of the separation set and charges its wait.
void DoPurgeParts(GameBoard* GB, GearPtr mek, int16_t selectMode);
