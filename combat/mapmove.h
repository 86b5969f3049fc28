// Movement of masters one step at a time: when the clock reaches a master's
// movement time the scene loop (both its real-time loop and its tactics
// turn, in every program) calls ProcessMovement, which carries out one tile
// or one eighth of a turn of the master's order and then does what the map
// view needs: a vision check after a move on the map, the message and the
// trigger "NU" + team when the master left the map, a message after a fall
// or a crash, and the repaint of the tiles that changed.
//
// Invariants: each call advances a master by at most one step or turn; a
// stopped master's movement time is pushed 1000 seconds on whenever it is
// looked at; a move that cannot be made ends in a stop or a crash, never an
// error.  A step off the map makes no fall roll, so leaving always gives the
// message and "NU".
#pragma once
#include <cstdint>

#include "core/gears_base.h"

struct GameBoard;

// Results of EnactMovement.
inline constexpr int16_t EMR_BLOCKED = -2;  // the way was blocked and the master stopped
inline constexpr int16_t EMR_CRASH = -1;    // the master crashed
// 0: nothing was done; 1: a step or turn was carried out.

// One movement step of the master; true when the map view should show it
// (a step was attempted and the master was seen on screen before or is now).
bool ProcessMovement(GameBoard* gb, GearPtr mek);
// Decides whether the step can happen and performs it.
int16_t EnactMovement(GameBoard* gb, GearPtr mek);
// Moves the master one tile; true when a message was shown.
bool DoMoveTile(GearPtr mek, GameBoard* gb);
// Turns the master one heading step.
void DoTurn(GearPtr mek, GameBoard* gb);
// Target number of the roll after a fall from altitude alt0 to alt1.
int16_t CrashTarget(int16_t alt0, int16_t alt1, int16_t order);

// Module start and end ("mapmove"): log lines only.
void InitMapMoveModule();
void FinishMapMoveModule();
