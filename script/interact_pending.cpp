// Stand-ins, defined weak, for routines that other modules own: the
// conversation status panel, play screen and tile repaint of the front ends
// that do not draw them yet.  A module that defines the routine itself
// replaces the stand-in at link time; once every owner has its own, this
// file goes.
#include "board/locale.h"
#include "script/interact.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

__attribute__((weak)) void DisplayInteractStatus(GameBoard*, Gear*, int16_t React, int16_t) { CHAT_REACT = React; }

// The in-play screen behind the modal screens and the repaint of one tile.
__attribute__((weak)) void SDLCombatDisplay(GameBoard*) {}

__attribute__((weak)) void RedrawTile(GameBoard*, Gear*) {}
