// Use of skills on gears and on the world: the repair skills, which also
// heal (the count of repairable damage, the spending of repair points over
// a tree and a character's use of a repair skill); performance, playing an
// instrument to an audience for money (skilluse_perform.cpp); robotics,
// building a robot from salvaged parts (skilluse_robotics.cpp).
// The module keeps no state; robot names stay in the used-name registry.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// Repair points the repair skill could spend on the gear and everything
// under it: its structural and armour damage when the skill is the one that
// fixes it (an over-stuffed part counts it SCom/TCom times), the repair cost
// of each of its status effects that skill cures, and the same for every
// component and carried item.  0 for no gear or a freed one.
int32_t TotalRepairableDamage(GearPtr target, int16_t skill);

struct GameBoard;

inline constexpr int16_t REPAIR_MAX_TRIES = 5;
inline constexpr int16_t REPAIR_MENTAL_STRAIN = 1;

// Spends rp repair points of the skill over the gear, depth first: its own
// structural then armour damage, the status effects the skill cures, then
// its components and its inventory.  rp comes back reduced by what was
// spent; negative: the points still owed on the last gear worked on.
void ApplyRepairPoints(GearPtr target, int16_t skill, int32_t& rp);
// The number subtracted from each repair roll on the target.
int16_t RepairTargetNumber(GearPtr target, int16_t skill);
// A character's use of a repair skill on the target: up to five tries, each
// costing a mental point, at most repairLimit points; the time is charged.
// Returns the repairable damage removed.
int32_t UseRepairSkill(GameBoard* gb, GearPtr pc, GearPtr target, int16_t skill, int32_t repairLimit);

// ---------------------------------------------------------------------------
// Performance (skilluse_perform.cpp)

// A listener's boredom (NAG_PERSONAL): raises the target of later
// performances for that listener.
inline constexpr int16_t NAS_PERFORMANCEPENALTY = 8;
// Queued for every listener who liked a performance.
inline constexpr const char* TRIGGER_APPLAUSE = "APPLAUSE";

// The undamaged instrument with the highest use bonus among the gear's
// direct inventory (the first wins a tie); none.
GearPtr SeekBestInstrument(GearPtr pc);
// The character plays to the non-hostile characters in the instrument's
// range: experience, applause and money for a good show (the money earned),
// 0 for nothing earned, -1 for a bad show (with lost morale) or bad
// arguments.
int32_t UsePerformance(GameBoard* gb, GearPtr pc, GearPtr instrument);

// ---------------------------------------------------------------------------
// Robotics (skilluse_robotics.cpp)

// The letters of robot names, 1..30 (index 0 unused).
inline constexpr const char* LETTERS = " ABCDEFGHIJKLMNOPQRSTUVWXYZCPDR";
// Skills a robot may gain as extras, 1..NUM_ROBOT_SKILL (index 0 unused).
inline constexpr int16_t NUM_ROBOT_SKILL = 11;
inline constexpr int16_t ROBOT_SKILL[NUM_ROBOT_SKILL + 1] = {0, 11, 12, 15, 16, 18, 20, 23, 25, 29, 31, 32};

// A robot name of letter-and-digit groups joined by "-" (QX7-512), not used
// before, entered in the used-name registry.
std::string RandomRobotName();
// Points to raise a statistic that was already raised currentVal times.
int16_t StatImprovementCost(int16_t currentVal);
// Buys statistics 1..7 of the robot at random with the points, none past
// maxStat; stops after 100 draws that could buy nothing.  The points left
// (may be below 0).
int16_t RobotStats(GearPtr robot, int32_t pts, int16_t maxStat);
// The builder turns the ingredients into a new robot (a character gear
// linked nowhere), or none.  The ingredients are always consumed: each is
// built into the robot or freed, and the caller's pointer is cleared, also
// when no robot can be built.
GearPtr UseRobotics(GameBoard* gb, GearPtr pc, GearPtr& ingredients);

// Module start and end ("skilluse"): only the debug lines.
void InitSkillUseModule();
void FinishSkillUseModule();
