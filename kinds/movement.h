// Movement rates and legality: how fast a master (mecha or character) moves
// in each of the four move modes, how the chosen movement action changes
// that, how long one tile and one jump take, which mode a master uses by
// default, and whether a movement action is allowed.  Speeds come from the
// form, the mass and the working legs, wheels, tracks, wings, jets and
// gyroscope, softened by speed limits above which every gain counts half.
//
// Invariants: every routine accepts no gear and a marked one and answers 0,
// an empty text or false.  A mass below 1 counts as 1, so no division by
// zero can occur, and every speed fits its result type (16-bit speeds are
// capped at 32767).  Only GearUp writes anything: the master's move mode.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// Move modes, in the master's (NAG_ACTION, NAS_MOVEMODE).
inline constexpr int16_t NUMMOVEMODE = 4;
inline constexpr int16_t MM_WALK = 1;
inline constexpr int16_t MM_ROLL = 2;
inline constexpr int16_t MM_SKIM = 3;
inline constexpr int16_t MM_FLY = 4;
inline constexpr const char* MOVEMODENAME[NUMMOVEMODE + 1] = {"", "Walk", "Roll", "Skim", "Fly"};

inline constexpr int16_t NAG_ACTION = -2;
inline constexpr int16_t NAS_MOVEMODE = 0;
inline constexpr int16_t NAS_MOVEACTION = 1;
inline constexpr int16_t NAS_MOVEETA = 2;
inline constexpr int16_t NAS_MOVESTART = 3;
inline constexpr int16_t NAS_CALLTIME = 4;
inline constexpr int16_t NAS_TIMELIMIT = 5;
inline constexpr int16_t NAS_JUMPRECHARGE = 6;
inline constexpr int16_t NAS_SPEEDOMETER = 7;

// Movement actions, in (NAG_ACTION, NAS_MOVEACTION).
inline constexpr int16_t NAV_STOP = 0;
inline constexpr int16_t NAV_NORMSPEED = 1;
inline constexpr int16_t NAV_FULLSPEED = 2;
inline constexpr int16_t NAV_TURNLEFT = 3;
inline constexpr int16_t NAV_TURNRIGHT = 4;
inline constexpr int16_t NAV_REVERSE = 5;
inline constexpr int16_t NAV_HOVER = 6;
inline constexpr int16_t NUMMOVEACTION = 5;

inline constexpr int16_t JUMP_RECHARGE_TIME = 100;
inline constexpr int16_t CLICKSPERROUND = 60;

// Which modes each form may use, by form 0..8 and mode 1..4 (column 0
// unused), and the soft speed limit of each.
inline constexpr bool FORMXMODE[9][NUMMOVEMODE + 1] = {
    {false, true, true, true, true},    {false, true, false, false, true}, {false, false, true, true, false},
    {false, true, false, false, true},  {false, false, false, false, true}, {false, true, false, false, true},
    {false, true, false, true, true},   {false, false, false, true, true}, {false, false, true, false, false}};
inline constexpr int16_t FORMSPEEDLIMIT[9][NUMMOVEMODE + 1] = {
    {0, 200, 100, 150, 150}, {0, 200, 0, 0, 200}, {0, 200, 150, 200, 0}, {0, 200, 0, 0, 100},
    {0, 200, 0, 0, 300},     {0, 200, 0, 0, 300}, {0, 60, 0, 300, 250},  {0, 200, 0, 300, 250},
    {0, 200, 200, 0, 0}};
// Thrust per size of movement-system kinds 1..6 for skim and fly.
struct MoveSysThrust {
    int16_t Skim;
    int16_t Fly;
};
inline constexpr MoveSysThrust MSYSXMODE[7] = {{0, 0}, {0, 0}, {0, 0}, {75, 10}, {0, 90}, {80, 80}, {7, 7}};

inline constexpr int16_t TMWALKSPEED = 240;
inline constexpr int16_t TMROLLSPEED = 360;
inline constexpr int16_t ZOAWALKBONUS = 20;
inline constexpr int16_t MINWALKSPEED = 20;
inline constexpr int16_t CHARWALKMULTIPLIER = 4;
inline constexpr int16_t CHARROLLMULTIPLIER = 5;
inline constexpr int16_t THRUST_PER_WING = 80;
inline constexpr int16_t CHARATHRUSTPERWING = 90;
inline constexpr int16_t MINJUMPSPEED = 30;
inline constexpr int16_t MINFLIGHTSPEED = 150;
inline constexpr int16_t SPEEDLIMIT = 50;
inline constexpr int16_t OVERCHARGE_THRUST = 125;
inline constexpr int16_t OCSPEEDLIMIT = 20;
inline constexpr int16_t MINCPH = 2;

int32_t CountThrustPoints(GearPtr gear, int16_t mode, int16_t scale);
int16_t NeededLegPoints(GearPtr master);
int16_t NeededWheelPoints(GearPtr master);
int16_t CalcWalk(GearPtr master);
int16_t CalcRoll(GearPtr master);
int32_t CalcSkim(GearPtr master);
int32_t FlightThrust(GearPtr master);
int32_t CalcFly(GearPtr master, bool minimumSpeed);
int32_t OverchargeBonus(GearPtr master);
// Speed in the mode after the soft limits; the one-argument form uses the
// master's current mode.
int16_t BaseMoveRate(GearPtr master, int16_t mode);
int16_t BaseMoveRate(GearPtr master);
int16_t CalcMaxTurnRate(GearPtr master);
int16_t AdjustedMoveRate(GearPtr master, int16_t mode, int16_t action);
int16_t Speedometer(GearPtr master);
std::string MoveDesc(GearPtr master, int16_t mode);
// Sets the move mode to the first mode with a speed (none: removed).
void GearUp(GearPtr master);
// Seconds per tile on a board of the scale.
int16_t CPHMoveRate(GearPtr master, int16_t boardScale);
// Seconds a jump lasts; 0 for a gear that flies or cannot leave the ground.
int16_t JumpTime(GearPtr master);
bool MoveLegal(GearPtr master, int16_t mode, int16_t action, int32_t clockTime);
bool MoveLegal(GearPtr master, int16_t action, int32_t clockTime);
bool HasAtLeastOneValidMoveMode(GearPtr master);

// Module start and end ("movement"): log lines only.
void InitMovementModule();
void FinishMovementModule();
