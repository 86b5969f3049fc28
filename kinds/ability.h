// Pilots, skill values, experience and a character's running condition.
// Every rule that asks how good an actor is at a skill goes through
// SkillValue, whether the actor is a character on foot, a mecha (whose
// pilot's skill combines with the mecha's ratings) or a unit of masters.
// This module also finds a gear's pilot, tells whether a gear can act and
// how often, names pilots and lancemates, hands out experience, keeps
// morale, reputation and spent stamina and mental points, gives a character
// the body modules it needs, works out how far a gear reveals the map,
// repairs a part out of a repair budget, and writes the one-line
// description of a mecha shown in shops.
//
// Invariants: every routine accepts no gear and a marked or freed record
// and then answers 0, false, an empty or "Nothing" name, or does nothing
// (PitFix: 32766; MechaDescription: "ERROR: Broken data.").  Morale and
// the personality traits stay within -100..100.  The module's state is the
// list of body-part names and description words Ability_Messages.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// Experience awards.
inline constexpr int32_t XPA_ATTACKHIT = 2;
inline constexpr int32_t XPA_PERMOS = 3;
inline constexpr int32_t XPA_DESTROYMASTER = 45;
inline constexpr int32_t XPA_DESTROYTHING = 1;
inline constexpr int32_t XPA_AVOIDATTACK = 3;
inline constexpr int32_t XPA_GOODREPAIRJOB = 4;
inline constexpr int32_t XPA_GOODCHAT = 1;
inline constexpr int32_t XPA_SK_CRITICAL = 2;
inline constexpr int32_t XPA_SK_BASIC = 1;
inline constexpr int32_t XPA_SK_USEREPAIR = 3;
inline constexpr int16_t CHAT_EXPERIENCE_TARGET = 20;
inline constexpr int16_t MINIMUM_INITIATIVE = 6;

// Communication levels for HasPCommCapability.
inline constexpr int16_t PCC_MEMO = 1;
inline constexpr int16_t PCC_EMAIL = 2;
inline constexpr int16_t PCC_COMM = 3;
inline constexpr int16_t PCC_PHONE = 3;
inline constexpr int16_t PCC_NEWS = 5;

// Results of a repair attempt.
inline constexpr int16_t REPAIR_CRITFAILURE = -1;
inline constexpr int16_t REPAIR_FAILURE = 0;
inline constexpr int16_t REPAIR_SUCCESS = 1;

// The repair skills the repair menus offer.
inline constexpr int16_t NUMREPAIRSKILLS = 6;
inline constexpr int16_t RepairSkillIndex[NUMREPAIRSKILLS + 1] = {0, 15, 16, 20, 22, 23, 24};

// Body-part names and mecha description words, from "GameData\ability.txt".
extern SAttPtr Ability_Messages;

// ---------------------------------------------------------------------------
// Pilots and skill values

// The character controlling the gear's master; none without one.
GearPtr LocatePilot(GearPtr mecha);
// The gear (and for a mecha its pilot) is not destroyed.
bool GearOperational(GearPtr mek);
// A live master other than a prop that is operational.
bool GearActive(GearPtr mek);
// How good the character, mecha or unit is at skill 1..41; 0 when it cannot
// act.
int16_t SkillValue(GearPtr master, int16_t skill);
// Seconds between the gear's actions, 2..60.
int16_t ReactionTime(GearPtr mek);
// The name of the pilot of the part's master, as stored and as shown.
std::string PilotName_ORG(GearPtr part);
std::string PilotName(GearPtr part);
// The lancemate's menu line; a mecha's pilot follows in brackets, by the
// display name of the gear of that name among the board's gears (none: no
// board, the stored name is shown).
std::string LancemateMenuName(GearPtr boardGears, GearPtr m);

// ---------------------------------------------------------------------------
// Experience

void DoleExperience(GearPtr mek, int32_t xpv);
// Experience scaled by the worth of what was beaten.
void DoleExperience(GearPtr mek, GearPtr target, int32_t xpv);
// DoleExperience(mek, xpv), but only when there is no target.
void DoleExperienceFromTarget(GearPtr mek, GearPtr target, int32_t xpv);
// Adds experience toward the skill; true when the rank went up.
bool DoleSkillExperience(GearPtr mek, int16_t skill, int32_t xpv);
// The repair skill that fixes the part; 32766 when nothing can.
int16_t RepairSkillNeeded(GearPtr part);
bool HasSkill(GearPtr pc, int16_t skill);
int16_t SkillRank(GearPtr pc, int16_t skill);
bool HasTalent(GearPtr pc, int16_t talent);
// How many lancemates the pilot can lead.
int16_t LancematePoints(GearPtr pc);

// ---------------------------------------------------------------------------
// Condition, reputation and body

// Morale damage (positive worsens it), for a character or a mecha's pilot.
void AddMoraleDmg(GearPtr pc, int16_t m);
// Changes personality trait r (1..7) by v with its morale effects.
void AddReputation(GearPtr pc, int16_t r, int16_t v);
void AddStaminaDown(GearPtr pc, int16_t sd);
void AddMentalDown(GearPtr pc, int16_t md);
int16_t CurrentStamina(GearPtr pc);
int16_t CurrentMental(GearPtr pc);
bool HasPCommCapability(GearPtr pc, int16_t c);
// Gives a character without components its six body modules.
void ExpandCharacter(GearPtr pc);
// Sizes the resizable body modules to the character.
void ResizeCharacter(GearPtr pc);
// Distance within which the gear reveals the map on a board of the scale.
int16_t MappingRange(GearPtr mek, int16_t scale);
// Repairs the part out of the fixer's money; the structural repair result.
int16_t PitFix(GearPtr part, GearPtr fixer);
// The one-line description of a mecha, at most 255 bytes.
std::string MechaDescription(GearPtr mek);

// Module start ("ability"): loads Ability_Messages.  Finish frees it.
void InitAbilityModule();
void FinishAbilityModule();
// Frees the list (tests).
void ResetAbilityModule();
