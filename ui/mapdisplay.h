// The map operations game logic calls by name beside those of ui/mapview.h
// and the tile repaint of ui/frontend.h: scrolling the view, whole-map
// repaints and the clock.  The text front end implements them over its
// glyph map; the graphical front end, which redraws and centres its view
// every frame, answers them with a whole-screen redraw.
#pragma once
#include <cstdint>

#include "ui/mapview.h"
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
