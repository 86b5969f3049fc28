// The map operations game logic calls by name beside the tile repaint of
// ui/frontend.h: scrolling the view, whole-map repaints, the clock, the
// colour of a gear's side, the tile cursor, the turn notice and the message
// history.  The text front end implements them over its glyph map; the
// graphical front end over its isometric view.
#pragma once
#include <cstdint>

#include "ui/colors.h"
#include "ui/types.h"

// Moves the view so that the tile is central, never past the board's edge.
void RecenterDisplay(int16_t x, int16_t y);
// True when the tile lies near an edge of the view that can still scroll.
bool NeedsRecentering(int16_t x, int16_t y);
// Repaints the whole map with its border.
void DisplayMap(GameBoard* board);
// Prints the game clock.
void UpdateCombatDisplay(GameBoard* board);
// The map, then the clock.
void GFCombatDisplay(GameBoard* board);
// The colour of the gear's side as the player sees it.
UIColor TeamColor(GameBoard* board, Gear* gear);
// Centres the view on the gear and repaints the map.
void FocusOnMek(GameBoard* board, Gear* mek);
// Highlights the tile (scrolling to it first when needed) and leaves the
// cursor there.
void IndicateTile(GameBoard* board, int16_t x, int16_t y);
// Tactics mode: announces the turn of the gear's pilot and waits for a key.
void BeginTurn(GameBoard* board, Gear* mek);
// Pages through the message history over the play screen.
void DisplayConsoleHistory(GameBoard* board);
