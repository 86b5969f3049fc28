// Menus of the graphical front end: the contract operations of ui/menus.h
// (the model itself is ui/menumodel.h), drawing a menu with its scroll
// indicator, page line and description, the modal selection loop with its
// navigation, search, hot-key and mouse rules, file menus, and the text
// pager.
//
// Invariants: a menu is drawn from its record alone, every frame; ISMENUACTIVE
// and the menu's Active flag are true only while SelectMenu runs;
// TEMPORARY_SELECTITEM is set only while DisplayMenu calls the redraw
// callback.  Implementation files: sdlmenus.cpp (display, selection,
// navigation), sdlmenus_files.cpp (file menus, pager); text entry is
// sdltextentry.cpp.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "ui/frontend.h"
#include "ui/menus.h"

struct SAtt;

// The last search text that found a line; offered by the next search.
extern std::string SEARCHPATTERN;

// Lines the menu shows: its zone's height in line skips of GAME_FONT, less
// the page line when SHOW_MENUPAGE is on, at least 1.
int16_t MenuHeight(RPGMenu* menu);
// Draws the highlighted item's description into the description zone.
void RPMRefreshDesc(RPGMenu* menu);

// Moving the top line after the selection changed (two-argument form), and
// clamping the selection with minimal scrolling (one-argument form).
void RPMReposition(RPGMenu* menu, bool fullScroll);
void RPMReposition(RPGMenu* menu);
// Clamps the selection and places the window around it.
void RPMReposition_Center(RPGMenu* menu);
// Navigation steps; only the first two use fullScroll.
void RPMUpKey(RPGMenu* menu, bool fullScroll);
void RPMDownKey(RPGMenu* menu, bool fullScroll);
void RPMPgUpKey(RPGMenu* menu, bool fullScroll);
void RPMPgDownKey(RPGMenu* menu, bool fullScroll);
void RPMScrollUpKey(RPGMenu* menu, bool fullScroll);
void RPMScrollDownKey(RPGMenu* menu, bool fullScroll);
// Searches: forward and backward by a typed text, and up to the parent line.
void RPMSearchForwardKey(RPGMenu* menu);
void RPMSearchBackwardKey(RPGMenu* menu);
void RPMSearchParentKey(RPGMenu* menu);
// The search steps without the prompt: the first line, in search order,
// whose text holds the pattern (ASCII case ignored); the selection and
// SEARCHPATTERN change only when one is found.
void SearchMenuForward(RPGMenu* menu, const std::string& pattern);
void SearchMenuBackward(RPGMenu* menu, const std::string& pattern);

// The background of the pager's menu form: boxes over the text and prompt
// zones and the prompt.
void MoreTextRedraw();
// The display lines of a string list broken to the pager's text zone.
int NumMoreTextLines(SAtt* list);
// The first line a pager opens at: -1 asks for the last page; the result
// lies in 1..lineCount (1 for no lines).
int16_t MoreTextStartLine(int16_t firstLine, int lineCount, int page);
// The pager's reading of a key: keys bound to menu movement become the
// direction digits the pager acts on.
uint8_t MoreTextKey(uint8_t key);
// One movement key of the pager form applied to the first line (kept in
// 1..lineCount); true when it turned a page, which is drawn at once.
bool MoreTextStep(uint8_t key, int16_t& firstLine, int lineCount, int page);
// The page line below a menu's rows: "(top-selected-last/count)".
std::string RPMPageLine(RPGMenu* menu);
// Forgets that SelectFile labelled the menu (its record is going).
void ForgetLabelledMenu(const RPGMenu* menu);

// Module start sets ISMENUACTIVE false; both write the module's log lines.
void InitSdlMenusModule();
void FinishSdlMenusModule();
// Restores SEARCHPATTERN, ISMENUACTIVE and the labelled file menus (tests).
void ResetSdlMenusModule();
