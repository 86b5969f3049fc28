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

// What the last aim chose: the tile and the gear on it (none for a bare
// tile).
extern int16_t LOOKER_X, LOOKER_Y;
extern GearPtr LOOKER_GEAR;

// Aiming (recorded with the weapon): reads one key; Escape cancels (false).  Any other key chooses the
// actor's remembered target (NAS_TARGET) when the board holds it, else the
// bare tile LOOKER_X, LOOKER_Y as it stands.  Weapon, CallShot and AtOp
// come back unchanged.
bool SelectTarget(GameBoard* GB, GearPtr PC, GearPtr& Weapon, bool& CallShot, int16_t& AtOp);

// Looks around the map from the actor.
void LookAround(GameBoard* GB, GearPtr Mek);
// The panel of what stands on the tile.
void DisplayTileInfo(GameBoard* GB, int16_t X, int16_t Y, bool full);

// Clears the record and the flags (tests).
void ResetGFLookerModule();
