// The screen side of attacks and effects (the sound names are in
// combat/se): the attacker is given away to its enemies, the attack or
// effect is resolved, and its history is played back event by event:
// messages to the log, then sounds, then animations.  Also the things that
// happen as game time passes on a board:
//   - the game clock and its upkeep: clock triggers, cooling, healing,
//     hunger, cyberware strain, status effects (arenacfe_clock.cpp);
//   - clouds and fires drifting, ageing, spreading and burning
//     (arenacfe_clouds.cpp).
// Keeps no state between calls: everything lives in the board and in the
// gears' attributes.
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
// Does the effect string run anything?  Empty and "-" (the status table's
// and the designs' word for none) run nothing.
bool EffectStringRuns(const std::string& fxString);
// An explosion at a random tile, then its history.
void RandomExplosion(GameBoard* gb);
// Plays back the attack history from event 0 until an event with neither
// messages nor animations.
void Display_Effect_History(GameBoard* gb);
// Shows the messages and plays the sounds of event n; true when there was a
// message.
bool DisplayAnnouncements(int16_t n);

// ---------------------------------------------------------------------------
// The game clock and its upkeep (arenacfe_clock.cpp)

// A point of stamina or mental recovery is this many points of the maximum.
inline constexpr int16_t STAMINA_CHANCE = 30;
// The cyberware disfunctions, rows 1..12 (row 0 unused): the status effect
// a row causes and the trauma a random draw must beat to cause it.
inline constexpr int16_t NUM_DISFUNCTIONS = 12;
inline constexpr int16_t DIS_INDEX[NUM_DISFUNCTIONS + 1] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
inline constexpr int16_t DIS_COST[NUM_DISFUNCTIONS + 1] = {0, 30, 35, 45, 50, 55, 60, 65, 70, 80, 85, 90, 95};

// One second of game time: the clock triggers, then every 10 s the cooling,
// every 600 s the regeneration check and, when doStatus, at clock mod 180 =
// 97 the status-effect check.
void AdvanceGameClock(GameBoard* GB, bool DoStatus);
// time seconds of AdvanceGameClock without status checks; nothing for 0 or
// less.
void QuickTime(GameBoard* GB, int32_t Time);
// Every live mecha at the top of the board's gears loses a point of
// overload.
void ReduceOverload(GameBoard* GB);
// Healing, recovery, hunger, morale drift and cyberware strain of the gears
// of the list and everything in them.
void RegenerationCheck(GearPtr MList);
// Cyberware strain of a character: trauma and, past 72, disfunctions.
void CyberneticsCheck(GearPtr PC);
// Status effects act on the active gears at the top of the board and wear
// off.
void StatusEffectCheck(GameBoard* GB);

// ---------------------------------------------------------------------------
// Clouds and fires (arenacfe_clouds.cpp)

// One pass over the board's clouds and fires: one cloud and one fire kept
// per tile, effects applied to the gears beside them, clouds aged and
// drifted, fires smoking, spreading, burning the terrain and dying out.
void BrownianMotion(GameBoard* GB);
// The cloud's or fire's effect string applied to every other live gear on
// the tile; nothing for an empty or "-" effect.
void MetaEffect(GameBoard* GB, GearPtr MT, int16_t X, int16_t Y);

void InitArenaCfeModule();
void FinishArenaCfeModule();
