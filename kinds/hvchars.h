// Characters: the rules of gears of kind GG_CHARACTER (player characters,
// NPCs, monsters and robots).  The eight statistics are the gear's Stat
// fields; skills, talents, description, experience, money and condition are
// numeric attributes in the groups declared here.  This module also keeps
// the registry of character names already in use, generates random names,
// rolls random statistics, and holds the skill and talent tables with the
// rules for skill slots, skill costs and learning talents.
//
// Invariants: tables indexed by statistic (1..8), skill (1..NUMSKILL) or
// talent (1..NUMTALENT) keep an unused entry 0 so that the game's numbers
// index them directly.  The name registry holds upper-cased names, each at
// most once; it is the module's only state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Statistics (index into Stat).

inline constexpr int16_t STAT_REFLEXES = 1;
inline constexpr int16_t STAT_BODY = 2;
inline constexpr int16_t STAT_SPEED = 3;
inline constexpr int16_t STAT_PERCEPTION = 4;
inline constexpr int16_t STAT_CRAFT = 5;
inline constexpr int16_t STAT_EGO = 6;
inline constexpr int16_t STAT_KNOWLEDGE = 7;
inline constexpr int16_t STAT_CHARM = 8;
inline constexpr int16_t NUM_CHAR_STATS = 8;

// The level above which a random statistic roll slows down.
inline constexpr int16_t NORMALMAXSTATVALUE = 14;

// Statistic names by index 1..8 (entry 0 is empty).
inline constexpr const char* StatName[NUM_CHAR_STATS + 1] = {
    "", "Reflexes", "Body", "Speed", "Perception", "Craft", "Ego", "Knowledge", "Charm"};

// ---------------------------------------------------------------------------
// Numeric-attribute groups and slots of characters.

// Slot n (1..NUMSKILL) is the rank of skill n.
inline constexpr int16_t NAG_SKILL = 1;
inline constexpr int16_t NAS_FREESKILLPOINTS = -1;
inline constexpr int16_t NAS_FREESTATPOINTS = -2;

inline constexpr int16_t NAG_CHARDESCRIPTION = 3;
inline constexpr int16_t NAS_GENDER = 0;
inline constexpr int16_t NAV_MALE = 0;
inline constexpr int16_t NAV_FEMALE = 1;
inline constexpr int16_t NAV_NONBINARY = 2;
inline constexpr int16_t NAV_UNDEFINED = 3;
inline constexpr int16_t NAS_DAGE = 1;  // age offset: below 0 young, 20 and more old
inline constexpr int16_t NAS_CHARTYPE = 2;
inline constexpr int16_t NAV_CTPRIMARY = 0;
inline constexpr int16_t NAV_CTLANCEMATE = 1;
inline constexpr int16_t NAS_ROMANCETYPE = 3;
inline constexpr int16_t NAV_RT_NOONE = 0;
inline constexpr int16_t NAV_RT_MALE = 1;
inline constexpr int16_t NAV_RT_FEMALE = 2;
inline constexpr int16_t NAV_RT_ANYONE = 3;
inline constexpr int16_t NAS_SENTIENCE = 4;
inline constexpr int16_t NAV_ISCHARACTER = 0;
inline constexpr int16_t NAV_ISMONSTER = 1;
// Personality traits sit in slots -1..-7, each -100..100: positive leans
// toward the first name of its pair, negative toward the second.
inline constexpr int16_t NAS_HEROIC = -1;
inline constexpr int16_t NAS_LAWFUL = -2;
inline constexpr int16_t NAS_SOCIABLE = -3;
inline constexpr int16_t NAS_EASYGOING = -4;
inline constexpr int16_t NAS_CHEERFUL = -5;
inline constexpr int16_t NAS_RENOWNED = -6;
inline constexpr int16_t NAS_PRAGMATIC = -7;
inline constexpr int16_t NUM_PERSONALITY_TRAITS = 7;

inline constexpr int16_t NAG_EXPERIENCE = 4;
inline constexpr int16_t NAS_TOTALXP = 0;
inline constexpr int16_t NAS_SPENTXP = 1;
inline constexpr int16_t NAS_CREDITS = 2;
inline constexpr int16_t NAS_FACXP = 3;
inline constexpr int16_t NAS_FACLEVEL = 4;
// Slot NAS_SKILL_XP_BASE + n holds the experience collected toward skill n.
inline constexpr int16_t NAS_SKILL_XP_BASE = 100;

inline constexpr int16_t NAG_CONDITION = 9;
inline constexpr int16_t NAS_STAMINADOWN = 0;
inline constexpr int16_t NAS_MENTALDOWN = 1;
inline constexpr int16_t NAS_HUNGER = 2;
inline constexpr int16_t NAS_MORALEDAMAGE = 3;
inline constexpr int16_t NAS_OVERLOAD = 4;
inline constexpr int16_t NAS_CYBERTRAUMA = 5;
inline constexpr int16_t MORALE_HPREGEN = 5;
inline constexpr int16_t MORALE_REPSMALL = 10;
inline constexpr int16_t MORALE_REPBIG = 30;
inline constexpr int16_t FOOD_MORALE_FACTOR = 15;
inline constexpr int16_t HUNGER_PENALTY_STARTS = 70;

// Slot n counts the training improvements of statistic n.
inline constexpr int16_t NAG_STATIMPROVEMENTLEVEL = 11;

// Slot n (1..NUMTALENT) is non-zero when the character has talent n.
inline constexpr int16_t NAG_TALENT = 16;

// Personality trait names by trait 1..7 (entry 0 empty); trait t lives in
// slot -t of NAG_CHARDESCRIPTION.
struct PTraitNames {
    const char* Positive;
    const char* Negative;
};
inline constexpr PTraitNames PTraitName[NUM_PERSONALITY_TRAITS + 1] = {
    {"", ""},
    {"Heroic", "Villainous"},
    {"Lawful", "Chaotic"},
    {"Sociable", "Shy"},
    {"Easygoing", "Passionate"},
    {"Cheerful", "Melancholy"},
    {"Renowned", "Wangtta"},
    {"Pragmatic", "Spiritual"},
};

// Gender names by NAS_GENDER value 0..3.
inline constexpr const char* GenderName[4] = {"Male", "Female", "Nonbinary", "Undefined"};

// Random-name tables: the syllables in draw order (some appear twice and
// so are drawn twice as often), the vowels and the consonants.
inline constexpr int NUM_NAME_SYLLABLES = 120;
extern const char* const NameSyllables[NUM_NAME_SYLLABLES];
inline constexpr int NUM_NAME_VOWELS = 6;
inline constexpr const char NameVowels[NUM_NAME_VOWELS + 1] = "AEIOUY";
inline constexpr int NUM_NAME_CONSONANTS = 21;
inline constexpr const char NameConsonants[NUM_NAME_CONSONANTS + 1] = "BCDFGHJKLMNPQRSTVWXYZ";

// ---------------------------------------------------------------------------
// Skills.

inline constexpr int16_t NUMSKILL = 41;

// Mecha systems that also count when a skill is used in a mecha.
inline constexpr uint8_t MS_MANEUVER = 1;
inline constexpr uint8_t MS_TARGETING = 2;
inline constexpr uint8_t MS_SENSOR = 3;

// Non-combat uses of a skill.
inline constexpr uint8_t USAGE_REPAIR = 1;
inline constexpr uint8_t USAGE_CLUE = 2;
inline constexpr uint8_t USAGE_PERFORMANCE = 3;
inline constexpr uint8_t USAGE_ROBOTICS = 4;
inline constexpr uint8_t USAGE_DOMINATEANIMAL = 5;
inline constexpr uint8_t USAGE_PICKPOCKETS = 6;

// One row of the skill table: name, governing statistic (1..8), mecha
// system (0 none or MS_*), non-combat usage (0 none or USAGE_*).  Named
// apart from SkillDesc, the character creator's skill description line.
struct SkillRecord {
    const char* Name;
    uint8_t Stat;
    uint8_t MekSys;
    uint8_t Usage;
};

// The skill table by skill number 1..NUMSKILL (entry 0 is empty).
extern const SkillRecord SKILLMAN[NUMSKILL + 1];

inline constexpr int16_t NAS_AWARENESS = 11;
inline constexpr int16_t NAS_INITIATIVE = 12;
inline constexpr int16_t NAS_VITALITY = 13;
inline constexpr int16_t NAS_MECHAREPAIR = 15;
inline constexpr int16_t NAS_ELECTRONICWARFARE = 17;
inline constexpr int16_t NAS_SPOTWEAKNESS = 18;
inline constexpr int16_t NAS_STEALTH = 25;
inline constexpr int16_t NAS_WEIGHTLIFTING = 33;
inline constexpr int16_t NAS_PERFORMANCE = 35;
inline constexpr int16_t NAS_RESISTANCE = 36;
inline constexpr int16_t NAS_INVESTIGATION = 37;
inline constexpr int16_t NAS_LEADERSHIP = 39;
inline constexpr int16_t NAS_PICKPOCKETS = 41;

// Experience cost of reaching skill level n, for n 1..15 (entry 0 unused).
inline constexpr int16_t SKILL_CHART_LEVELS = 15;
inline constexpr int32_t Chart[SKILL_CHART_LEVELS + 1] = {
    0, 100, 100, 200, 300, 400, 500, 800, 1300, 2100, 3400, 5500, 8900, 14400, 23300, 37700};

// ---------------------------------------------------------------------------
// Talents.

inline constexpr int16_t NUMTALENT = 28;

inline constexpr int16_t NAS_STRENGTHOFFAITH = 1;
inline constexpr int16_t NAS_BODYBUILDER = 2;
inline constexpr int16_t NAS_SCIENTIFICMETHOD = 3;
inline constexpr int16_t NAS_PRESENCE = 4;
inline constexpr int16_t NAS_KUNGFU = 5;
inline constexpr int16_t NAS_HAPKIDO = 6;
inline constexpr int16_t NAS_ANATOMIST = 7;
inline constexpr int16_t NAS_HARDASNAILS = 8;
inline constexpr int16_t NAS_STUNTDRIVING = 9;
inline constexpr int16_t NAS_SAVANT = 10;
inline constexpr int16_t NAS_BISHOUNEN = 11;
inline constexpr int16_t NAS_DIPLOMATIC = 12;
inline constexpr int16_t NAS_BORNTOFLY = 13;
inline constexpr int16_t NAS_SUREFOOTED = 14;
inline constexpr int16_t NAS_ROADHOG = 15;
inline constexpr int16_t NAS_SCAVENGER = 16;
inline constexpr int16_t NAS_IDEALIST = 17;
inline constexpr int16_t NAS_BUSINESSSENSE = 18;
inline constexpr int16_t NAS_ANIMALTRAINER = 19;
inline constexpr int16_t NAS_JACKOFALL = 20;
inline constexpr int16_t NAS_COMBATMEDIC = 21;
inline constexpr int16_t NAS_RAGE = 22;
inline constexpr int16_t NAS_NINJITSU = 23;
inline constexpr int16_t NAS_HULLDOWN = 24;
inline constexpr int16_t NAS_GATECRASHER = 25;
inline constexpr int16_t NAS_EXTROPIAN = 26;
inline constexpr int16_t NAS_CYBERPSYCHO = 27;
inline constexpr int16_t NAS_SNIPER = 28;

// A talent's prerequisite.  Code above 0: skill Code at rank Value or more.
// Code -1..-8: statistic -Code at Value or more.  Code below -8: trait
// slot Code + 8 of NAG_CHARDESCRIPTION, at most Value when Value is
// negative, else at least Value.  Code 0 or Value 0: none.
struct TalentPrereq {
    int16_t Code;
    int16_t Value;
};

// Prerequisites by talent 1..NUMTALENT (entry 0 unused).
extern const TalentPrereq TALENT_PREREQ[NUMTALENT + 1];

// ---------------------------------------------------------------------------
// Character rules.

// Kind initialiser: scale 0, material meat.
void InitChar(GearPtr pc);
// Damage capacity of a character whose current Body is cbod.
int16_t CharBaseDamage(GearPtr pc, int16_t cbod);
// Maximum stamina and mental points.
int16_t CharStamina(GearPtr pc);
int16_t CharMental(GearPtr pc);
// Stamina and mental points left, never below 0.
int16_t CharCurrentStamina(GearPtr pc);
int16_t CharCurrentMental(GearPtr pc);
// May part be a component of a character.
bool IsLegalCharSub(GearPtr spc, GearPtr part);
// The text for one personality trait at a level, e.g. "Very Heroic".
std::string PersonalityTraitDesc(int16_t trait, int16_t level, bool i18n);
// The keyword line that plot and conversation matching read.
std::string NPCTraitDesc(GearPtr npc);
// One line on the character's age (offset + 20), gender and job, by the
// message "JobAgeGenderDesc"; at most 255 bytes, empty for no gear or a
// removed one.  An undefined gender reads as the translation of the empty
// name, a gender outside 0..3 as no text.
std::string JobAgeGenderDesc(GearPtr npc);

// Used-name registry.
// Adds the upper-cased name unless it is already there.
void Set_Check_DuplicateNames(const std::string& name);
// True when the upper-cased name is registered.
bool Check_DuplicateNames(const std::string& name);
// Removes the registered entry equal to the upper-cased name, if any.
void Remove_Check_DuplicateNames(const std::string& name);
// Empties the registry.
void Purge_Check_DuplicateNames();

// A new name not in the registry, entered into it.
std::string RandomName();
// Spends pts random points on the character's statistics.
void RollStats(GearPtr pc, int16_t pts);
// New unattached characters with random statistics, a random name and the
// mecha (pilot) or personal combat (soldier) skills at the given rank.
GearPtr RandomPilot(int16_t statPoints, int16_t skillRank);
GearPtr RandomSoldier(int16_t statPoints, int16_t skillRank);

// Skill and talent rules.
// How many skills have a rank above 0.
int16_t NumberOfSkills(GearPtr pc);
// How many skills the character can keep without a cost surcharge.
int16_t NumberOfSkillSlots(GearPtr pc);
// The percentage added to skill costs when the character knows n skills.
int16_t TooManySkillsPenalty(GearPtr pc, int16_t n);
// The experience needed to raise a skill from currentLevel by one.
int32_t SkillAdvCost(GearPtr pc, int16_t currentLevel);
// May the character learn talent t now.
bool CanLearnTalent(GearPtr pc, int16_t t);
// How many talents the character may still choose (can be negative).
int16_t NumFreeTalents(GearPtr pc);
// Gives talent t and its immediate statistic effects.
void ApplyTalent(GearPtr pc, int16_t t);
// Raises three different random statistics by one.
void ApplyIdealism(GearPtr pc);

// Module start: registers the name registry with the tracked pointers and
// fills the character row of the kind table.  Finish frees the registry.
void InitHvCharsModule();
void FinishHvCharsModule();
// Empties the name registry (tests).
void ResetHvCharsModule();
