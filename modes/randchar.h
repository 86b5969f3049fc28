// The character creator and character files.  A new player character is
// built step by step on the character-generation screen, interactively
// (regular mode) or with random choices (easy mode): mode, gender, age, a
// family history from the parents' jobs, statistics, a job, skills, romance,
// traits, a portrait and a name.  GenerateNewPC saves it as a character file
// for later campaigns and the arena.
//
// Module state: the character under construction (RCPC, tracked so that it
// never dangles) and the texts of the current step, which the redraw
// callbacks of the graphical program read.  The text programs have no
// callbacks; the creator shows the texts itself after each step.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Modes, budgets and tables.

inline constexpr int16_t MODE_EASY = 0;
inline constexpr int16_t MODE_REGULAR = 1;
// Skill experience a parent's job spreads over the job's skills.
inline constexpr int32_t PARENTAL_XP = 210;
// Total experience a parent without a skilled job gives instead.
inline constexpr int32_t PARENTAL_PLAIN_XP = 140;

inline constexpr int16_t RC_STAT_POINTS = 100;
inline constexpr int16_t RC_SKILL_POINTS = 50;
inline constexpr int32_t RC_START_CASH = 35000;

// The eight statistics at 10: the easy-mode base.
inline constexpr int16_t BASESTATPTS = 80;
// The highest skill level the skill screen sells.
inline constexpr int16_t MAXSTARTINGSKILL = 5;
// Cumulative skill-point cost of levels 1..MAXSTARTINGSKILL (entry 0 unused).
inline constexpr int16_t POINTSFORLEVEL[MAXSTARTINGSKILL + 1] = {0, 1, 2, 4, 7, 11};
inline constexpr int16_t NUMBEGINNERSKILLS = 13;
// Awareness, Initiative, Vitality, Survival, Mecha Repair, Spot Weakness,
// First Aid, Shopping, General Repair, Stealth, Athletics, Concentration,
// Weight Lifting.
inline constexpr int16_t BEGINNERSKILLS[NUMBEGINNERSKILLS] = {11, 12, 13, 14, 15, 18, 20, 21, 23, 25, 26, 30, 33};

// The job list: a string list, each line a job name, a blank and a bracket
// of skill numbers ("Mecha Pilot <5 1 10>").
inline constexpr const char* RC_JOB_FILE = "Series\\RCJobs.txt";
// The portrait every new character of the graphical program starts with.
inline constexpr const char* RC_SILHOUETTE = "por_x_silhouette.png";

// ---------------------------------------------------------------------------
// Module state.

extern GearPtr RCPC;                 // the character under construction; none outside the creator
extern std::string RCPromptMessage;  // prompt line of the current step
extern std::string RCDescMessage;    // description text of the current step
extern std::string RCCaption;        // caption (points or picks left); drawn when not empty
extern std::string RCHintMessage;    // hint in a framed box; drawn when not empty
extern int16_t RC_NumPickedSkills;   // skills the character would have (skill screen)

// ---------------------------------------------------------------------------
// The creator.

// A new character, or none when the player cancels the mode or gender menu
// or gives an empty name.  The caller owns the gear.
GearPtr CharacterCreator();
// Runs the creator and saves the character it makes (with the version it
// was made by) as a character file, asking again while it cannot be
// written; the gear is freed afterwards.
void GenerateNewPC();

// Writes the gear list (from its first gear) as a character file named
// after the list's first live primary character: SAVE_CHARACTER_BASE +
// TextEncode(name + ".txt"), through a temporary file renamed over the old
// one.  Nothing without such a character; a failed write is logged (one
// ERROR line) and the old file stays.  True when a file was written.
bool SaveChar(GearPtr list);
// SaveChar, and when a character was not written the player is told
// ("SaveChar" "Cannot save", with the character's name).
bool SaveCharOrTell(GearPtr list);
// SaveCharOrTell until the file is written or the player, asked after each
// failure, chooses to leave the character unsaved: a full disk never loses
// a character without the player's word.  False when nothing was written.
bool SaveCharUntilDone(GearPtr list);

// "[" + governing statistic + "] " + the skill's description message, for
// skills 1..41; empty for any other number.
std::string SkillDesc(int16_t n);

// The steps of the creator, each on RCPC's screen.
// Rolls the parents' jobs and writes the background sentence ("BIO1");
// interactive: the player may reject it and roll again.  Then each parent's
// job adds its skill experience (or plain experience).
void GenerateFamilyHistory(GearPtr pc, bool interactive);
// Romance menu (cancel counts as no one).
void SetRomance(GearPtr pc);
// Up to three trait picks of +25 or -25.
void SetTraits(GearPtr pc);
// Portrait browser over the gender's portraits; an empty list keeps the
// portrait the character has.  Kept apart from the appearance pickers of
// the field headquarters, which share the routine's name.
namespace randchar {
void SelectSprite(GearPtr pc);
}

// Redraw callbacks of the graphical program: the sheet of RCPC and the step
// texts; the skill screen's caption turns red while the picked skills cost
// a surcharge.
void RandCharRedraw();
void SkillsRedraw();

// ---------------------------------------------------------------------------
// Statistic, job and skill points.

// Regular statistic screen: points are spent one at a time on the
// highlighted statistic (two each from an allocation of 15 up).
void AllocateStatPoints(GearPtr pc, int16_t points);
// Easy statistics: every statistic 10, the rest spread at random.
void EasyStatPoints(GearPtr pc, int16_t points);
// The statistic screen's row text: padded name and value.
std::string StatSelectorMsg(GearPtr pc, int16_t stat, int16_t allocated);

// One line of the job list, read once by ReadJobLine: the name before the
// bracket and up to JOB_MAX_NUMBERS numbers of the bracket, as written (not
// yet range-checked).
struct JobLine {
    std::string Name;
    std::vector<int32_t> Numbers;
};
inline constexpr size_t JOB_MAX_NUMBERS = 64;
// How many numbers of the bracket a parent's job is read for.
inline constexpr size_t JOB_PARENT_NUMBERS = 8;
// Reads the numbers of a bracket text (blank-separated; a word that is no
// whole number reads 0).  At most JOB_MAX_NUMBERS are kept.
std::vector<int32_t> ReadJobNumbers(const std::string& bracket);
// Splits a job line into its name and bracket numbers; false (job left
// empty) for a line without a name or without a "<".
bool ReadJobLine(const std::string& line, JobLine& job);
// The valid skill numbers (1..41) among the first `count` numbers.
std::vector<int16_t> JobSkills(const JobLine& job, size_t count = JOB_MAX_NUMBERS);
// The job list's lines that read as jobs, in file order (empty for a
// missing file).
std::vector<std::string> LoadJobList();

// Credits of a job's bracket: (5 - n) x 20000 for n < 5 valid skill
// numbers, else 0.
int32_t JobCashBonus(const std::string& bracket);
// The job's credits, +1 in each of its skills and "JOB <name>"; a line that
// reads as no job changes nothing.
void ApplyJobBonus(GearPtr pc, int32_t& cash, const std::string& line);
// A random job of the list; none (no job step) for an empty list.
void RandomJob(GearPtr pc, int32_t& cash);
// The job menu; cancel takes a random job, an empty list no job at all.
void SelectJob(GearPtr pc, int32_t& cash);
// "<job>: <skill> +1, ..., +$<credits>" for the job menu.
std::string JobDescription(const std::string& line);

// Regular skill screen: levels bought one at a time on the highlighted
// skill, up to MAXSTARTINGSKILL; unspent points become experience.
void AllocateSkillPoints(GearPtr pc, int16_t points);
// Skills whose level or purchase is above 0.
int16_t NumPickedSkills(GearPtr pc, const int16_t purchases[]);
// The skill screen's row text: padded name and level.
std::string SkillSelectorMsg(GearPtr pc, int16_t skill, int16_t bought);
// Easy skills: piloting, dodge and conversation, three mecha and three
// personal combat skills, then beginner skills; leftovers become experience.
void RandomSkillPoints(GearPtr pc, int16_t points);
// The wished level lowered until the points left pay for it; 0 when none
// are left.
int16_t CheckLevel(int16_t wished, int16_t pointsLeft);

// ---------------------------------------------------------------------------
// The screen, shared by the creator's steps.

struct RPGMenu;
// True in the graphical program, the only one with redraw callbacks.
bool RCGraphical();
// A new menu of the character-generation menu zone, descriptions in the
// description zone.
RPGMenu* RCCreateMenu();
// The label made ready for a column of values: in the graphical program
// followed by the menu's column tab (the values line up right-aligned;
// blanks in its proportional font would leave them ragged), in the others
// padded with blanks to 12 cells.
std::string RCPadLabel(const std::string& label);
// The text programs show the step's texts and the sheet themselves before a
// menu; the graphical program leaves it to the callbacks.
void RCShowStep();

void InitRandCharModule();
void FinishRandCharModule();
// Clears RCPC and the step texts (tests).
void ResetRandCharModule();
