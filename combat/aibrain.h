// Decisions of computer-driven characters and their standard taunts.  Only
// the tile test that the movement routines and the chips share is built
// yet; its start and finish take their place in the start-up order.
#pragma once
#include <cstdint>

struct GameBoard;

void InitAiBrainModule();
void FinishAiBrainModule();

// True when (x, y) is on the map and its terrain is a doorway; false for no
// board.
bool DoorPresent(const GameBoard* gb, int32_t x, int32_t y);
