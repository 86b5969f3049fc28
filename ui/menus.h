// Menus: every choice the player makes goes through an RPGMenu, a list of text
// lines with a value each, an optional description per line, hot keys and the
// zone the menu is drawn in.  Logic creates a menu, fills it, runs it with
// SelectMenu and frees it; the menu belongs to the routine that created it and
// owns its items and keys.  Invariants: FirstItem is a singly linked list in
// display order holding NumItem items; FirstKey is a singly linked list of
// hot keys, newest first.  TopItem and SelectItem are positions from 1 that
// the building and sorting operations never shift: drawing and selection
// clamp them into range.
//
// Item texts carry two conventions: a text whose first byte is 0 is a
// sub-item (a line belonging to the item before it; the marker is never
// shown), and a letter label "a) " in front of a text is added by the gear
// menus and stripped by the operations that search texts.
#pragma once
#include <cstdint>
#include <string>

#include "ui/colors.h"
#include "ui/types.h"
#include "ui/zones.h"

// Menu modes (RPGMenu::Mode), set by callers right after creation.
inline constexpr uint8_t RPMNORMAL = 0;
inline constexpr uint8_t RPMNOCANCEL = 1;   // Escape, Backspace, right button do not cancel
inline constexpr uint8_t RPMNOCLEANUP = 2;  // text front ends only; else as RPMNORMAL

struct RPGMenuItem {
    int16_t Indent = -1;     // nesting level given by the caller, -1 when none
    std::string Msg;         // the line's text (at most 255 bytes)
    int32_t Value = 0;       // what SelectMenu returns for this line
    std::string Desc;        // shown in the description zone while highlighted
    RPGMenuItem* Next = nullptr;
};

struct RPGMenuKey {
    uint8_t K = 0;           // the key code, as RPGKey returns it
    int16_t Value = 0;       // what SelectMenu returns when K is pressed
    RPGMenuKey* Next = nullptr;
};

struct RPGMenu {
    bool Active = false;     // true only while SelectMenu runs on this menu
    UIColor ItemColor = UIColor::MenuItem;
    UIColor SelColor = UIColor::MenuSelect;
    UIColor DTexColor = UIColor::MenuItem;
    UIZone Menu_Zone = UIZone::None;
    UIZone Desc_Zone = UIZone::None;  // None: the menu has no description zone
    uint8_t Mode = RPMNORMAL;
    int16_t TopItem = 1;
    int16_t SelectItem = 1;
    int16_t NumItem = 0;
    RPGMenuItem* FirstItem = nullptr;
    RPGMenuKey* FirstKey = nullptr;
};

// True while SelectMenu runs; the item under the highlight meanwhile (none
// otherwise).  Redraw callbacks read both.
extern bool ISMENUACTIVE;
extern RPGMenuItem* TEMPORARY_SELECTITEM;

// A new empty menu in the zone (description text in the item colour).
RPGMenu* CreateRPGMenu(UIColor itemColor, UIColor selColor, UIZone zone);
// The highlighted item's description is shown in this zone from now on.
void AttachMenuDesc(RPGMenu* menu, UIZone zone);
// Appends an item (indent -1 and an empty description when not given).
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                            const std::string& desc);
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value, const std::string& desc);
RPGMenuItem* AddRPGMenuItem(RPGMenu* menu, const std::string& msg, int32_t value);
// Inserts an item at the head; TopItem and SelectItem keep their numbers.
RPGMenuItem* AddRPGMenuItem_Top(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                const std::string& desc);
// Same as AddRPGMenuItem_Top.
RPGMenuItem* PushRPGMenuItemFront(RPGMenu* menu, int16_t indent, const std::string& msg, int32_t value,
                                  const std::string& desc);
// Adds a hot key that makes SelectMenu return the value at once.
void AddRPGMenuKey(RPGMenu* menu, uint8_t key, int16_t value);
// The item at position i (1 = head, i of 1 or less the head); none past the end.
RPGMenuItem* RPMLocateByPosition(RPGMenu* menu, int16_t i);
// The last item of a non-empty item list.
RPGMenuItem* LastMenuItem(RPGMenuItem* first);
// The highlighted item's value; 0 when there is none.
int32_t CurrentMenuItemValue(RPGMenu* menu);
// Frees every item; hot keys, zones, colours and mode stay.
void ClearMenu(RPGMenu* menu);
// Unlinks and frees one item of the menu.
void RemoveRPGMenuItem(RPGMenu* menu, RPGMenuItem* item);
// Frees the whole item list from the given item on and empties the variable.
void DisposeRPGMenuItem(RPGMenuItem*& first);
// Frees the menu with its items and keys and clears the variable.
void DisposeRPGMenu(RPGMenu*& menu);
// Sorts the items by text, ignoring letter case.
void RPMSortAlpha(RPGMenu* menu);
// Sorts groups of an item and the sub-items under it by the item's text.
void RPMSortAlpha_WithSubItem(RPGMenu* menu);
// Highlights the first item with the value and returns it; none (selection
// unchanged) when no item has it.
RPGMenuItem* SetItemByValue(RPGMenu* menu, int32_t value);
// Highlights the n-th item (clamped into 1..NumItem) and scrolls to it.
void SetItemByPosition(RPGMenu* menu, int16_t n);
// Draws the menu without running it.
void DisplayMenu(RPGMenu* menu, RedrawProcedureType redraw);
// For menus that line up a column after their labels: the text's width in
// the menu font and the zone's width, in pixels in the graphical program and
// in character cells in the text programs.
int32_t MenuTextWidth(const std::string& msg);
int32_t MenuZoneWidth(UIZone zone);
// In the graphical program an item's text after a tab is a column of its
// own, right-aligned where a shop's prices end (the zone less the scroll
// bar and 5 pixels), so that numbers after labels line up although the
// menu font is proportional.
inline constexpr char MENU_COLUMN_TAB = '\t';
// The text, blanks, then the tail: an offer whose price (the tail) lines up
// near the menu's right edge as this front end measures lines (the
// graphical program the whole line against the zone less the scroll bar
// and 5 pixels, the text programs "*) " and the text against the zone less
// 12 cells).  A text too long for the room gets no blanks.
std::string PadMenuLine(const RPGMenu* menu, const std::string& text, const std::string& tail);
// Runs the menu: the chosen item's or hot key's value, -1 when cancelled
// (unless the menu's mode refuses cancelling).
int32_t SelectMenu(RPGMenu* menu, RedrawProcedureType redraw);
// One item per file matching the pattern (text: the decoded name, value
// counting up from firstValue, description: the name as found); returns the
// next unused value.
int32_t BuildFileMenu(RPGMenu* menu, const std::string& pattern, int32_t firstValue = 1);
// Runs a file menu: the chosen file's name, empty when cancelled.
std::string SelectFile(RPGMenu* menu, RedrawProcedureType redraw);
