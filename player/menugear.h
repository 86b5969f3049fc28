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
