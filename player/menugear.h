// Menus of gears: letter hot keys for a built menu.  Screens that let the
// player pick from a list give the lines letters a..z, then A..Z, so that a
// single key chooses; keys bound to directions and menu movement are never
// used as letters, so hot keys do not shadow them.  The module keeps no
// state of its own.
#pragma once
#include <cstdint>

struct RPGMenu;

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
