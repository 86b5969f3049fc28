// The event-script interpreter: runs the scripts stored on gears word by
// word, expands script macros, lets grab words choose the gear that later
// commands act on, dispatches the 99 command words to their handlers, and
// computes the value expressions that commands take as numbers.
//
//   - module state, start and finish, the interpreter loop, macros and the
//     error reports (arenascript.cpp);
//   - the table of command words and the exit, jump and trigger-control
//     handlers (arenascript_words.cpp);
//   - value expressions and the value routines (arenascript_values.cpp).
//
// Invariants: every script level works on its own copy of its text; what
// the levels share is the module state below.  A runaway script (a loop, a
// self-recursive macro, nesting without end) is stopped by the bounds below:
// each stop writes one "ERROR:" script error and drops whatever of the
// outermost script was left; the next outermost script starts afresh.
// ScriptValue leaves Grabbed_Gear as it found it.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;
struct RPGMenu;

// ---------------------------------------------------------------------------
// Module state

// Script macros ("GameData\aslmacro.txt") and value macros
// ("GameData\asvmacro.txt"): lines "NAME <expansion>".
extern SAttPtr Script_Macros;
extern SAttPtr Value_Macros;
// Nesting depth of running scripts; 0 at rest.
extern int16_t NestLevel_Of_InvokeEvent;
// Error context: the script being run, the text a jump continued with, the
// text right after the last macro expansion.
extern std::string Debug_Cmd_Org;
extern std::string Debug_Cmd_Org2;
extern std::string Debug_Cmd_Org3;
// The pending dynamic-encounter scene built by scripts; tracked.
extern GearPtr SCRIPT_DynamicEncounter;
// The plot and story that take the place of a deleted one while the
// outermost script runs; cleared when it ends.
extern GearPtr Current_PlotMaster;
extern GearPtr Current_StoryMaster;
// The conversation: its menu (set while one runs), its player, its partner
// and the partner before a SETNPC, its rumour list, the no-join flag.
extern RPGMenu* IntMenu;
extern GearPtr I_PC;
extern GearPtr I_NPC;
extern GearPtr I_NPC_org;
extern SAttPtr I_Rumors;
extern bool NoJoin;
// Some script deleted gears of the adventure tree; some script changed what
// the map shows (true at start).
extern bool NeedGC;
extern bool Require_GFCombatDisplay;
// The redraw context of the module's modal screens.
extern GearPtr ASRD_InfoGear;
extern GameBoard* ASRD_GameBoard;

// The saved grabbed gears of nested value expressions: slots 0..512.
inline constexpr int16_t MAX_OLD_GRABBED_GEAR_STACKLEVEL = 512;
extern GearPtr Old_Grabbed_Gear[MAX_OLD_GRABBED_GEAR_STACKLEVEL + 1];
extern int16_t Old_Grabbed_Gear_StackLevel;

// Bounds of one outermost script.
inline constexpr int32_t MAX_SCRIPT_WORDS = 10000;
inline constexpr int32_t MAX_SCRIPT_EXPANSIONS = 1000;
inline constexpr int16_t MAX_INVOKEEVENT_DEPTH = 64;

// ---------------------------------------------------------------------------
// The interpreter

// Runs the script with the board and source gear (either may be none).  The
// trigger text is the caller's own, so that "BLOCK" and "ACCEPT" reach it.
void InvokeEvent(std::string event, GameBoard* GB, GearPtr source, std::string& trigger);
// Replaces the parameters of the expansion ("?" the next one taken from the
// front of the text, "!" the last one again) and puts the result in front of
// what is left of the text.  Answers true when the result had to be cut to
// 255 bytes.
bool InitiateMacro(std::string& event, const std::string& protoMacro);
// The expansion of the named macro of the list (names compare without
// case); false when the list has no such macro.
bool FindMacro(SAttPtr list, const std::string& name, std::string& expansion);

// The handler name of a command word ("ProcessExit" for "EXIT"); empty for a
// word that is not one of the 99.
std::string CommandHandlerName(const std::string& word);
// True when the word is a command word whose handler exists.
bool IsBuiltCommand(const std::string& word);
// Number of command words in the table (99).
int CommandWordCount();
// Runs the handler of the upper-cased command word with the arguments its
// entry lists; false when the word is no command word or its handler is not
// built yet (the interpreter then reports it as unknown).
bool RunCommandWord(const std::string& cmd, std::string& event, GameBoard* GB, GearPtr& source,
                    std::string& trigger);

// The exit, jump and trigger-control handlers.
void ProcessExit(std::string& event, GameBoard* GB, GearPtr source);
void ProcessForceExit(std::string& event, GameBoard* GB, GearPtr source);
void ProcessReturn(GameBoard* GB);
void ProcessGoto(std::string& event, GearPtr source);
void ProcessBlock(std::string& trigger);
void ProcessAccept(std::string& trigger);
// End the scene with a return code: the first request stands (later ones are
// reported in debug builds); the forced form always replaces it.
void AS_SetExit(GameBoard* GB, int32_t code);
void AS_SetForceExit(GameBoard* GB, int32_t code);

// The source's string attribute under the key; for a metaterrain gear
// without one, its kind's default.  Empty for no source or a marked one.
std::string AS_GetString(GearPtr source, const std::string& key);

// Frees the pending dynamic encounter.
void Dispose_SCRIPT_DynamicEncounter();

// ---------------------------------------------------------------------------
// Error reports and traces

// "In "NAME", " and, with a command word, "ASL:"WORD", ".
std::string Make_ErrorMessage_ASL(GearPtr source, const std::string& cmd);
// The three context lines, built from the rest of the script text.
std::string Make_ErrorMessage_ASL_Context1(const std::string& rest);
std::string Make_ErrorMessage_ASL_Context2(const std::string& rest);
std::string Make_ErrorMessage_ASL_Context3(const std::string& rest);
// Writes a script error: the message, the source text and the three context
// lines; to the error log and the message log in debug builds, to the
// message log only in release builds.
void ReportScriptError(const std::string& message, GearPtr source, const std::string& cmd,
                       const std::string& rest);
// Debug-build traces of the grabbed gear and of the pending encounter.
void Show_DebugMessage_Grabbed_Gear(const std::string& label);
void Show_DebugMessage_SCRIPT_DynamicEncounter(const std::string& label);

// Starts the bounds afresh for a new outermost script (nothing running).
void BeginScriptRun();
// True once the running outermost script was stopped by a bound; every
// further word of it is dropped.
bool ScriptRunStopped();
// Stops the running outermost script after one script error.
void StopScriptRun(const std::string& message, GearPtr source, const std::string& cmd, const std::string& rest);
// Stops the running outermost script after writing the line to the message
// log (a stop whose message is not in the script-error form).
void StopScriptRunWithLine(const std::string& line);
// Counts one macro expansion against the bound; false (after stopping the
// script) when the bound is passed.
bool CountScriptExpansion(GearPtr source, const std::string& cmd, const std::string& rest);
// Counts one word against the bound; false (after stopping) when passed.
bool CountScriptWord(GearPtr source, const std::string& cmd, const std::string& rest);
// Reports a text that a macro expansion cut to 255 bytes (once per
// outermost script).
void ReportScriptCut(GearPtr source, const std::string& cmd, const std::string& rest);

// ---------------------------------------------------------------------------
// Value expressions

// Removes one value expression from the front of the text and answers its
// value (0 for anything that is not a value).  Grabbed_Gear is the same
// before and after the call.
int32_t ScriptValue(std::string& event, GameBoard* GB, GearPtr source);

// Value routines.
int32_t FindRandomMekID(GameBoard* GB, int16_t team);
int32_t FindRandomPilotID(GameBoard* GB, int16_t team);
int32_t FindRootUID(GameBoard* GB, int32_t uid);
int32_t FindFacMem(int32_t fid, GameBoard* GB, GearPtr scene);
int32_t FindFacScene(int32_t fid, GearPtr scene);
int32_t NumPCMeks(GameBoard* GB);
int32_t FindPCScale(GameBoard* GB);
int32_t FindHostileFactions(GameBoard* GB, GearPtr source);
int32_t Calculate_Threat_Points(int32_t level, int32_t percent);
int32_t Calculate_Reward_Value(GameBoard* GB, int32_t threatLevel, int32_t percent);
int32_t SV_Range(GameBoard* GB, int32_t uid1, int32_t uid2);
int32_t SV_PCSkillVal(GameBoard* GB, int16_t skill);
std::string SceneName(GameBoard* GB, int16_t sceneNumber);
// The parameter count of a word taken as a macro parameter: the standard
// value functions' fixed counts, else one per "?" of the value macro of
// that name.
int ParameterCount(const std::string& word);

// ---------------------------------------------------------------------------

// Module start: the error contexts, the grabbed-gear stack and the module
// variables set and registered with the tracked-pointer registry, then the
// two macro lists loaded.  The end frees the pending encounter and the lists.
void InitArenaScriptModule();
void FinishArenaScriptModule();
// Frees the macro lists and the pending encounter and sets every module
// variable to its start value, without logging or registering (tests).
void ResetArenaScriptModule();
