// Menus on the character grid: the contract operations of ui/menus.h for the
// text programs (the records are built by the shared model of
// ui/menumodel.h), drawing with scroll marks and the page line, the
// selection keys, incremental search, the choosing loop and file menus.
//
// Invariants: a menu is placed by its zone, or by the cell rectangle it was
// created with; it never calls a redraw callback, draws itself when asked
// and clears its own rectangles when it closes (unless RPMNOCLEANUP).
// Active is true only inside SelectMenu.  Every operation leaves the
// terminal window at the whole screen.
#pragma once
#include <cstdint>
#include <string>

#include "text/congfx.h"
#include "ui/menus.h"

// The text of the last search that found an item; offered by the next one.
extern std::string SEARCHPATTERN;

// A new empty menu on a cell rectangle instead of a zone.
RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The menu's rectangle and its description rectangle (X1 0: none).
ZoneRect MenuRect(const RPGMenu* menu);
ZoneRect DescRect(const RPGMenu* menu);
// Columns and rows the items use: one column less with SHOW_MENUSCROLLBAR,
// one row less with SHOW_MENUPAGE, at least 1.
int16_t MenuWidth(const RPGMenu* menu);
int16_t MenuHeight(const RPGMenu* menu);
// The terminal window := the menu's rectangle.
void SetMenuClipZone(const RPGMenu* menu);
// Draws the selected item's description into the description rectangle.
void RPMRefreshDesc(RPGMenu* menu);
// The top row after the selection moved: the selection on the bottom row
// when above the window, else as far down as the items allow.
void RPMReposition(RPGMenu* menu);
// The selection limited to the items and the window placed around it.
void RPMReposition_Center(RPGMenu* menu);
// The selection keys.
void RPMUpKey(RPGMenu* menu);
void RPMDownKey(RPGMenu* menu);
void RPMPgUpKey(RPGMenu* menu);
void RPMPgDownKey(RPGMenu* menu);
void RPMScrollUpKey(RPGMenu* menu);
void RPMScrollDownKey(RPGMenu* menu);
void RPMSearchParentKey(RPGMenu* menu);
void RPMSearchForwardKey(RPGMenu* menu);
void RPMSearchBackwardKey(RPGMenu* menu);
// The search steps without the prompt: from the item after (before) the
// selection, wrapping once round, the first item whose text holds the
// pattern (ASCII letter case ignored) becomes the selection and the pattern
// SEARCHPATTERN; nothing changes when none does.
void SearchMenuForward(RPGMenu* menu, const std::string& pattern);
void SearchMenuBackward(RPGMenu* menu, const std::string& pattern);

void InitConMenusModule();
void FinishConMenusModule();
