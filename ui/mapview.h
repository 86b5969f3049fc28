// The map view services game logic calls by name: where the mouse pointer
// is on the map, the mouse-cursor marker, and how a gear is pictured (its
// sprite sheet, its colour swap string and the colour of its side).  The
// graphical front end implements them over its isometric map; the scripted
// test front end answers what a test set.
#pragma once
#include <string>

#include "board/locale.h"
#include "ui/colors.h"
#include "ui/types.h"

// The tile under the mouse pointer (only X and Y are meaningful; it may lie
// off the map).
Point MouseMapPos();
// True when the pointer lies over the map's rectangle.
bool IsMouseOnMap();
// Clears the indicator layer and marks the tile under the pointer there.
void MouseAtTile(GameBoard* board, int16_t x, int16_t y);
// The colour that marks the gear's side in panels and frames.
UIColor TeamColor(GameBoard* board, Gear* gear);
// The gear's colour swap string: its own, else its team's on a board, else
// (without a board) one of its own colour sets, a machine's paints or a
// person's clothing, skin and hair.  May store one.
std::string TeamColorString(GameBoard* board, Gear* gear);
// The gear's sprite sheet file name; empty for no gear.  May store one.
std::string GearSpriteName(GameBoard* board, Gear* gear);

// ---- The play screen around the map --------------------------------------
// Centres the view on the gear's tile (nothing without a board or a gear).
void FocusOnMek(GameBoard* board, Gear* mek);
// Marks a tile in the indicator layer (earlier marks stay); with primary
// set the view is centred on it.  An altitude outside -3..5 marks at 0.
void IndicateTile(GameBoard* board, int16_t x, int16_t y, int16_t z, bool primary);
// Marks the gear's tile at its altitude when the player sees it and it is on
// the screen or is the player's own.
void IndicateTile(GameBoard* board, Gear* mek, bool primary);
// The map editor's cursor: the tile at its terrain's height, centred.
void IndicateTile(GameBoard* board, int16_t x, int16_t y);
// Tactics mode: announces the turn of the gear's pilot and waits for a key.
void BeginTurn(GameBoard* board, Gear* mek);
// Registers the character whose panel is drawn beside the map, and clears it.
void InitMapDisplay(GameBoard* board, Gear* pc);
void FinalizeMapDisplay();
// Pages through the message history over the play screen.
void DisplayConsoleHistory(GameBoard* board);
