// The screen side of attacks and effects (the sound names are in
// combat/se): the attacker is given away to its enemies, the attack or
// effect is resolved, and its history is played back event by event:
// messages to the log, then sounds, then animations.  Keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// An attack by the attacker (a master) with the weapon on the target gear;
// nothing unless all three are live.
void AttackerFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr weapon, GearPtr target, int16_t atOp);
// The same against the map spot x, y at altitude z.
void AttackerFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr weapon, int16_t x, int16_t y, int16_t z,
                      int16_t atOp);
// Applies the effect string from the attacker (may be none) to the target
// with the description, then plays its history; nothing unless the target
// is live.
void EffectFrontEnd(GameBoard* gb, GearPtr attacker, GearPtr target, const std::string& fxString,
                    const std::string& fxDesc);
// An explosion at a random tile, then its history.
void RandomExplosion(GameBoard* gb);
// Plays back the attack history from event 0 until an event with neither
// messages nor animations.
void Display_Effect_History(GameBoard* gb);
// Shows the messages and plays the sounds of event n; true when there was a
// message.
bool DisplayAnnouncements(int16_t n);

void InitArenaCfeModule();
void FinishArenaCfeModule();
