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
// message log only in release builds.  A serious error goes to the error
// log as a serious one (the GDI programs also show it in a message box).
void ReportScriptError(const std::string& message, GearPtr source, const std::string& cmd,
                       const std::string& rest, bool serious = false);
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
// Trigger dispatch

// The conversation persona every lancemate speaks with ("lmtactics.txt" in
// "GameData\"); none when the file is missing.
extern GearPtr Lancemate_Tactics_Persona;
// Most batches one HandleTriggers call drains: a handler that queues its own
// trigger again would otherwise keep the drain going for ever.
inline constexpr int32_t MAX_TRIGGER_BATCHES = 1000;

// Drains the board's trigger queue batch by batch until it stays empty, each
// trigger offered to the adventure tree and then to the scene; then marks
// the gears scripts deleted.  Nothing without a scene; while a conversation
// runs the queue is left alone (one "ERROR:" line).
void HandleTriggers(GameBoard* GB);
// Offers the trigger to every eligible gear of the sibling list (plots,
// factions, stories and adventures, their inventories first; every live gear
// when checkAll is true) until a script empties it.  True when a script ran.
bool CheckTriggerAlongPath(std::string& trigger, GameBoard* GB, GearPtr plot, bool checkAll);
// Runs the source's script stored under the trigger; true when there was one.
bool TriggerGearScript(GameBoard* GB, GearPtr source, std::string& trigger);
// "TRIGGER base n": queues base + n in decimal on the board (GOAL 5 queues
// GOAL5); nothing without a board.
void ProcessTrigger(std::string& event, GameBoard* GB, GearPtr source);
// With NeedGC set and an adventure found: marks every gear a script deleted
// for disposal and clears NeedGC.
void DoScriptGC(GameBoard* GB);

// ---------------------------------------------------------------------------
// Script messages

// True for an empty condition; else true when the condition script leaves
// its trigger "ACCEPT".
bool ConditionAccepted(const std::string& condition, GameBoard* GB, GearPtr source);
// One accepted variant of the source's message under the key, formatted;
// empty when the message's own condition says no or nothing is accepted.
std::string ScriptMessage(const std::string& key, GameBoard* GB, GearPtr source);
// ScriptMessage of the prefix followed by the number.
std::string GetTheMessage(const std::string& prefix, int32_t number, GameBoard* GB, GearPtr source);
// The text with its escape words (\PC, \VAL, \SPR ...) filled in.
std::string FormatMessageString(const std::string& text, GameBoard* GB, GearPtr source);
// The title of rank 0..8 (clamped) in the faction; the standard title when
// the faction is not found.
std::string FactionRankName(GameBoard* GB, GearPtr source, int32_t factionID, int32_t rank);
// The player's title in the player's faction.
std::string PCRankName(GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Memo browser and yes-no prompt (arenascript_memo.cpp)

// The text the memo screens show in the memo text zone (at most 255 bytes).
extern std::string ASRD_MemoMessage;
// Redraw callbacks: the play screen of ASRD_GameBoard (when set); the memo
// screen adds the memo frame and ASRD_MemoMessage.
void ArenaScriptRedraw();
void MemoPageRedraw();
// Pages through every memo under the attribute key, in tree order from the
// adventure down; one "_None" line when there is none.
void BrowseMemoType(GameBoard* GB, const std::string& Tag);
// The yes-no prompt: true for yes.  The no text is offered only when it
// differs from the yes text; a non-empty yes text cannot be cancelled.
bool YesNoMenu(GameBoard* GB, const std::string& Prompt, const std::string& YesMsg, const std::string& NoMsg);

// ---------------------------------------------------------------------------
// Conditions

// The test passed: an "ELSE" and its label that follow are skipped.
void IfSuccess(std::string& event);
// The test failed: with "ELSE label" the script goes on with the source's
// text under the label, else it ends.
void IfFailure(std::string& event, GearPtr source);

void ProcessIfGInPlay(std::string& event, GearPtr source);
void ProcessIfGOK(std::string& event, GearPtr source);
void ProcessIfGExists(std::string& event, GearPtr source);
void ProcessIfGSexy(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfGArchEnemy(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfGArchAlly(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfFaction(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfScene(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfKeyItem(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfEqual(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfNotEqual(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfGreater(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfStoryless(std::string& event, GearPtr source);
void ProcessIfYesNo(std::string& event, GameBoard* GB, GearPtr source);
void ProcessIfNoObjections(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Message and attribute commands

// True while a SETNPC waits for the EMAIL (or the end of the outermost
// script, outside a conversation) that gives the speaker back.
extern bool SetNPC_Pending;

void ProcessSetNPC(std::string& event, GameBoard* GB, GearPtr source);
void ProcessPrint(std::string& event, GameBoard* GB, GearPtr source);
void ProcessAlert(std::string& event, GameBoard* GB, GearPtr source);
void ProcessMemo(std::string& event, GameBoard* GB, GearPtr source);
void ProcessNews(std::string& event, GameBoard* GB, GearPtr source);
void ProcessEMail(std::string& event, GameBoard* GB, GearPtr source);
void ProcessHistory(std::string& event, GameBoard* GB, GearPtr source);
void ProcessValueMessage(std::string& event, GameBoard* GB, GearPtr source);

void ProcessGSetNAtt(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGAddNAtt(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGSetStat(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGAddStat(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGSetSAtt(std::string& event, GearPtr source);

// ---------------------------------------------------------------------------
// Chat commands (arenascript_chat.cpp)

void ProcessSay(std::string& event, GameBoard* GB, GearPtr source);
void ProcessSayAnything(GearPtr source);
void ProcessAddChat(std::string& event, GameBoard* GB, GearPtr source);
void ProcessCompose(std::string& event, GameBoard* GB, GearPtr source);
void ProcessNewChat();
void ProcessNoJoin();
void ProcessEndChat();
void ProcessForceChat(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Character development commands (arenascript_character.cpp)

void ProcessXPV(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGSkillXP(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGMental(GameBoard* GB);
void ProcessGQuitLance(GameBoard* GB);
void ProcessGSkillLevel(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGAbsoluteLevel(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGMoraleDmg(std::string& event, GameBoard* GB, GearPtr source);
void ProcessLoseRenown(GameBoard* GB);
void ProcessBonding(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Gear placement commands (arenascript_placement.cpp)

// The source is passed by reference: deleting the grabbed gear may delete
// the source, and the rest of the script then runs without one.
void ProcessDeleteGG(GearPtr& source);
void ProcessMoveGG(std::string& event, GameBoard* GB, GearPtr source);
void ProcessDeployGG(std::string& event, GameBoard* GB, GearPtr source);
void ProcessDeployGGOnMap(GameBoard* GB);
void ProcessDynaGG(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGiveGG(GameBoard* GB);
void ProcessGNewPart(std::string& event, GameBoard* GB, GearPtr source);
void ProcessMechaPrize(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Battle commands (arenascript_battle.cpp)

void ProcessAttack(std::string& event, GameBoard* GB, GearPtr source);
void ProcessSalvage(GameBoard* GB);
void ProcessRetreat(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGRunAway(GameBoard* GB);
void ProcessAirRaidSiren(GameBoard* GB);
void ProcessBomb(GameBoard* GB);

// ---------------------------------------------------------------------------
// Victory record (arenascript_victory.cpp)

// Announces the victory, writes the hero's record into the user folder
// (the hero's name encoded for file names + ".txt", "out.txt" without a
// hero), marks the adventure won (S 1) and pages the record.  A record that
// cannot be written leaves an earlier one whole and logs one ERROR line.
void ProcessVictory(GameBoard* GB);

// ---------------------------------------------------------------------------
// Dynamic encounters (arenascript_encounter.cpp)

// A new pending encounter (the old one freed): two teams, the map scale,
// the number and faction of the board's scene; with a board the scene ends
// with code 0 and the clock moves on by 1800 + 5 x RollStep(35) seconds.
void BuildGenericEncounter(GameBoard* GB, int16_t scale);
// The character joins the scene on the team, in its "MECHA" design when
// that fits the scene's scale (a larger one is freed), else on foot.
void InsertNPCIntoDynamicScene(GearPtr NPC, GearPtr Scene, int16_t Team);
// Monster points of a TMSTOCKD budget: P at least 5, then P*P/250 + P/5.
int32_t TMStockDPoints(int32_t points);
void ProcessNewD(std::string& event, GameBoard* GB, GearPtr source);
void ProcessLoadD(std::string& event, GameBoard* GB, GearPtr source);
void ProcessTStockD(std::string& event, GameBoard* GB, GearPtr source);
void ProcessWMecha(std::string& event, GameBoard* GB, GearPtr source);
void ProcessTMStockD(std::string& event, GameBoard* GB, GearPtr source);
void ProcessEncounter(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Scene and service commands (arenascript_scene.cpp; TRIGGER above)

void ProcessSeekTerr(std::string& event, GameBoard* GB, GearPtr source);
void ProcessSeekGate(std::string& event, GameBoard* GB, GearPtr source);
void ProcessShop(std::string& event, GameBoard* GB, GearPtr source);
void ProcessSchool(std::string& event, GameBoard* GB, GearPtr source);
void ProcessExpressDelivery(GameBoard* GB);
void ProcessShuttle(GameBoard* GB);
void ProcessTime(std::string& event, GameBoard* GB, GearPtr source);
void ProcessTransform(std::string& event, GameBoard* GB, GearPtr source);
void ProcessMoreText(std::string& event, GameBoard* GB, GearPtr source);
void ProcessMoreMemo(std::string& event, GameBoard* GB);
void ProcessUpdateProps(GameBoard* GB);
void ProcessDrawTerr(std::string& event, GameBoard* GB, GearPtr source);
void ProcessMagicMap(GameBoard* GB);
void ProcessSoundEffect(std::string& event);

// ---------------------------------------------------------------------------
// Story commands (arenascript_story.cpp)

// Replaces the plot by its sub-plot number n (a component plot of that
// subtype, which takes over its elements and V and is placed in the holder's
// inventory), or ends it when there is none; the old plot becomes kind -1.
void AdvancePlot(GameBoard* GB, GearPtr holder, GearPtr plot, int16_t n);
// Offers "CLEANUP" to the story's arcs, then hands its plots to the
// adventure (marked for disposal when there is no adventure).
void CleanupStoryPlots(GameBoard* GB, GearPtr story);
// A story read from the pattern placed for the source: into a faction's
// inventory with the faction as its first element, into the adventure with
// a scene as its first element, into a story, or into the adventure.
bool AS_StoryInsertion(GameBoard* GB, GearPtr source, const std::string& pattern);

void ProcessAdvancePlot(std::string& event, GameBoard* GB, GearPtr source);
void ProcessEndStory(GameBoard* GB, GearPtr source);
void ProcessPurgeStory(GameBoard* GB, GearPtr source);
void ProcessStoryLine(std::string& event, GameBoard* GB, GearPtr source);
void ProcessBatchLoadPlot(std::string& trigger, std::string& event, GameBoard* GB, GearPtr source);
void ProcessXRanPlot(std::string& event, GameBoard* GB, GearPtr source);
void ProcessStartStory(std::string& event, GameBoard* GB, GearPtr source);
void ProcessGlobalStoryPattern(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------
// Faction and team commands (arenascript_faction.cpp)

// The scene descriptions a dispossessed character's new home is looked for
// by (the first followed by its faction id), and a garrison member's side.
inline constexpr const char* NEW_HOME_TYPE1 = "Town !M ";
inline constexpr const char* NEW_HOME_TYPE2 = "Town !M 0";
inline constexpr const char* GARRISON_TEAM_TYPE = "TEAMDATA <ally sd>";

// The characters of the list (and inside gears that are not characters, or
// that are the player's or lancemates) whose faction is neither 0 nor the
// new one leave for a safe home.
void ScanForDisposessed(GameBoard* GB, GearPtr& list, GearPtr oldScene, int16_t factionID);
// The character leaves the list for a town of its own faction (else one of
// no faction), joining a like team there; without a town it is marked for
// disposal where it stands.
void RemoveToSafeHome(GameBoard* GB, GearPtr& list, GearPtr NPC, GearPtr oldScene);
// Three new "Mecha Pilot" characters of the faction in the scene's
// inventory, each with a fresh character id and a team of the scene.
void AddNewGarrison(GameBoard* GB, GearPtr scene, int16_t factionID);

void ProcessTeamOrders(std::string& event, GameBoard* GB, GearPtr source);
void ProcessTReputation(std::string& event, GameBoard* GB, GearPtr source);
void ProcessSetSceneFaction(std::string& event, GameBoard* GB, GearPtr source);
void ProcessDeleteFaction(std::string& event, GameBoard* GB, GearPtr source);

// ---------------------------------------------------------------------------

// Module start: the error contexts, the grabbed-gear stack and the module
// variables set and registered with the tracked-pointer registry, then the
// two macro lists loaded.  The end frees the pending encounter and the lists.
void InitArenaScriptModule();
void FinishArenaScriptModule();
// Frees the macro lists and the pending encounter and sets every module
// variable to its start value, without logging or registering (tests).
void ResetArenaScriptModule();

// ---------------------------------------------------------------------------
// Argument kinds (arenascript_args.cpp)
//
// What each word reads from the script text, for tools that walk scripts
// without running them.  A command word's kinds are blank-separated, in
// reading order:
//   V         a value expression
//   W         a plain word
//   L         a label: the key of a script of the source
//   E         an optional "ELSE" and label (the word is a test)
//   Mmsg      a message number n: the text "msg"+n of the source
//   R         a reply number n: "PROMPT"+n and "RESULT"+n of the source
//   G         a key of the standard message file
//   O         a team order name and the values that order takes
//   K         the key of a string of the source (a text), or, with what the
//             string names: K:Series a file pattern of the series folder,
//             K:Design one of the design folder, K:Text a file of the
//             series folder, K:Part an item, monster or archetype name
// False for a word that is no command word.
bool CommandArgumentKinds(const std::string& word, std::string& kinds);
int CommandArgumentRows();
// The value expressions a value word or a grab word reads; -1 for a word
// that is none.
int ValueWordArguments(const std::string& word);
int GrabWordArguments(const std::string& word);
// The command word at that row of the command table (0 ..
// CommandWordCount() - 1); empty outside.
std::string CommandWordAt(int index);
// The values the team order of that name (upper case) takes; -1 for no
// order.
int TeamOrderArguments(const std::string& name);
