// Menus of gears: gear numbers by tree position and letter hot keys for a
// built menu.
//
// A gear's number is its place in a depth-first, pre-order walk below a
// master: the master is 0, each gear comes before its carried list (InvCom),
// which comes before its installed list (SubCom).  Gears marked for disposal
// take no number and hide their subtree unless a lookup is told to count
// them.  Screens that let the player pick a gear use the number as the item
// value; the campaign save stores the current scene as one.
//
// Screens that let the player pick from a list give the lines letters a..z,
// then A..Z, so that a single key chooses; keys bound to directions and menu
// movement are never used as letters, so hot keys do not shadow them.  The
// module keeps no state of its own.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct RPGMenu;
struct GameBoard;

// The gear with that number below the master (a number below 1: the master
// itself); none when no gear has it.  In debug builds the walk runs to the
// end and, in the error log only: a missing (or disposed) master and a
// number no gear has are ERROR lines; with a tag, a found gear gives a TRACE
// line and a total other than expectedCount an ERROR line.  Release builds
// log nothing and stop at the match.
GearPtr LocateGearByNumber(GearPtr master, int32_t number, bool includeDisposed = false,
                           int32_t expectedCount = 0, const std::string& tag = std::string());
// The part's number below the master; 0 for the master itself; -1 when
// either is missing or disposed or the part does not lie below the master.
int32_t FindGearIndex(GearPtr master, GearPtr part);
// How many gears lie below the master (so the highest number); -1 for a
// missing or disposed master.  With a tag, debug builds log a TRACE line of
// the count (error log only).
int32_t CountGearIndex(GearPtr master, bool includeDisposed = false, const std::string& tag = std::string());

// ---- Menu builders -------------------------------------------------------
// Each appends to a menu the caller made and owns, never clearing it, and
// gives item values that are gear numbers below the master; the count it
// answers is what a debug lookup expects (LocateGearByNumber's
// expectedCount).  Labels are cut at 255 bytes.  A missing or disposed
// master adds nothing.

// Every gear of the kind below the master (and the master itself when it is
// of that kind, value 0), as "number:name"; gears below a cockpit are
// counted but never listed.  Pass a typed kind (int16_t): a plain bool
// picks the part-browser form below.
void BuildGearMenu(RPGMenu* menu, GearPtr master, int16_t kind);
// The part browser's tree of the master and everything below it, indented
// three blanks a level, "+" before carried and ">" before installed gears;
// gears of kind -1 unlisted; the installed parts of a cockpit unlisted while
// CHEAT_ENABLECOCKPITBARRIER holds.  Debug mode also visits disposed gears
// and the master's following siblings and marks each line with its kind
// ("*", "D", "A" or a blank) after "alive:seen:"; every value is then the
// number that LocateGearByNumber finds with disposed gears counted.
// Answers the number of gears visited minus 1 (-1 for a missing master).
int32_t BuildGearMenu(RPGMenu* menu, GearPtr master, bool debug = false);
// The equipment screen: what the master's parts and carried items carry
// (not the master's own carried list), each line naming where it is.
// Answers the number of gears below the master.
int32_t BuildEquipmentMenu(RPGMenu* menu, GearPtr master);
// The inventory screen: the master's carried list with item labels and,
// with showSubItems, sub-item lines for what lies inside each item.
// Answers CountGearIndex of the master (0 for a missing one).
int32_t BuildInventoryMenu(RPGMenu* menu, GearPtr master, bool showSubItems);
// The parts of the master the item can be equipped on (legal and active).
// Answers the number of gears below the master.
int32_t BuildSlotMenu(RPGMenu* menu, GearPtr master, GearPtr item);
// The master (value 0) and its parts the item can be installed into
// (installMode: by complexity) or loaded into (otherwise).  Answers the
// number of gears below the master.
int32_t BuildSubMenu(RPGMenu* menu, GearPtr master, GearPtr item, bool installMode, bool showSubItems);

// The label of an item in the inventory, slot and install menus: the full
// name with the damage class of a weapon, the armour of a shield or
// external armour, the rounds left of ammunition or the servings of a
// consumable; empty for a missing gear.
std::string ItemLabel(GearPtr gear);
// The inventory's label: ItemLabel followed by the selling, dropping and
// transfer locks the gear carries.
std::string InventoryLabel(GearPtr gear);

// The next weapon after the current one (none or disposed: from the first)
// that is ready to fire and, with a range above 0, reaches that far; after
// the last it starts again from the first; with none usable the current
// weapon.  None for a missing master.
GearPtr FindNextWeapon(GameBoard* GB, GearPtr master, GearPtr current, int16_t range);

// Reserved key-map commands whose keys AlphaKeyMenu leaves alone, in the
// order they are tested.
inline constexpr int MENUKEY_TABLE_MAX = 20;
extern const int MENUKEY_TABLE[MENUKEY_TABLE_MAX];

// Gives the items of a built menu letter labels and hot keys: every item in
// list order gets the next free letter, ")" and a blank in front of its text
// and a hot key for its value; after "Z" the label is "*" and no key is
// given.  A sub-item (text beginning with the byte 0) gets three blanks in
// place of the marker and no letter.  With KEYBIND_ROGUEMOVE on, the
// roguelike movement letters b h j k l n u y are passed over.
void AlphaKeyMenu(RPGMenu* menu);

void InitMenuGearModule();
void FinishMenuGearModule();
