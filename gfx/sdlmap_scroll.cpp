// The map operations of the text programs' glyph map, answered by the
// graphical view: it redraws the whole screen every frame and centres
// itself, so a repaint request is a whole-screen redraw and no tile ever
// needs recentring; the clock is part of that redraw.
#include "ui/frontend.h"
#include "ui/mapdisplay.h"

bool NeedsRecentering(int16_t, int16_t) { return false; }

void DisplayMap(GameBoard* board) { SDLCombatDisplay(board); }

void UpdateCombatDisplay(GameBoard*) {}

void GFCombatDisplay(GameBoard* board) { SDLCombatDisplay(board); }
