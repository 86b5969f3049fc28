// The looker, target selection and the chip pause.  Not built yet: the
// routines the player's turn calls only record each call (the routine's name
// and the gear, oldest first) and spend no game time.  The chip-pause flags
// that pass between the scene loop, the player's turn and the pause live
// here.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/gears_base.h"

struct GameBoard;

// Pause before the next chip turn of the player's mecha.
extern bool FLAG_GETMEKINPUT_FORCED2PAUSE;
// The chip pause is wanted again.
extern bool FLAG_PAUSE_LOOKAROUND4QRL;

extern std::vector<std::pair<std::string, GearPtr>> GFLooker_Calls;

// Looks around the map from the actor.
void LookAround(GameBoard* GB, GearPtr Mek);
// The panel of what stands on the tile.
void DisplayTileInfo(GameBoard* GB, int16_t X, int16_t Y, bool full);

// Clears the record and the flags (tests).
void ResetGFLookerModule();
