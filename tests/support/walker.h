// A walker for scripted play: answers the key that takes the hero one step
// along a shortest path to a named gear of the board, so that a script need
// not know where a random map put things.  The last step of the path goes
// onto the gear's own tile: the bump that talks to a character, uses a prop
// or attacks an enemy.
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"

namespace hvtest {

// The keypad number (1..9 without 5) of the first step of a shortest path
// of eight-way steps from the hero's tile to the tile of the first
// top-level gear of the board named so (case ignored).  Tiles the hero may
// not enter (terrain, and standing gears whether seen or not) are avoided,
// but for doors, which the bump opens;
// the target's tile ends the path.  0 when there is no such gear, no hero, no path, or
// the hero stands on the gear's tile.
int16_t StepToward(const GameBoard* GB, GearPtr hero, const std::string& targetName);
// The key bound to that keypad step in the key map (0 for keypad 0).
uint8_t KeypadKey(int16_t keypad);
// The board and hero of the turn being played (the player's commands keep
// them while the turn runs): the key of the next step toward the target,
// 0 when there is none or no turn is being played.
uint8_t NextStepKey(const std::string& targetName);
// True when the hero of the turn being played stands on the tile of the
// first top-level gear of the board named so (a gate to be entered, say).
bool HeroStandsOn(const std::string& targetName);
// True when that master gear (a character, a mecha) stands beside the hero
// of the turn being played but out of the player's sight: a bump would only meet "Blocked", a search
// finds it.
bool BesideButUnseen(const std::string& targetName);
// True when the player sees the first top-level gear of the board named so
// on the board of the turn being played: a way out (metaterrain) on a tile
// the player's side has seen, a person or mecha that side has spotted.
bool InSight(const std::string& targetName);

}  // namespace hvtest
