// The real-time scene loop and the arena battle.
//
// CombatMain plays one scene second by second on the board's game clock:
// each pass purges removed attributes now and then, advances the clock with
// its upkeep, restocks wandering monsters, queues the hourly trigger, moves
// clouds and fires, drains the trigger queue and lets every master gear move
// and act when its times have come.  Who decides a master's action (the
// player, the AI, its chip or chance) is settled by GetMekInput.  A campaign
// scene ends only through the board's quit flag; an arena board (or one
// without a scene) also ends when team 1 or team 2 has no active master.
//
// TacticsMain plays a mecha-scale scene in rounds instead (tactics mode):
// in each round every master of the player's side takes its turn, then
// every other master, each turn played on the clock from the round's start
// to its last second and wound back afterwards, and then the clock moves on
// one round for everyone.  Both loops share the start and the end of a
// scene.
//
// The loop never waits on the wall clock: the pace of play comes from the
// input routines.  The text programs repaint the combat screen here, since
// their front end repaints only what changes; the graphical program
// repaints every frame and gets neither call.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/gears_base.h"

struct Campaign;
struct GameBoard;

// ---- Scene loop state, kept between calls ------------------------------------
// True while a gear outside the player's side is active on the map; set at
// the start of every CheckMeks pass.  False at program start.
extern bool FLAG_ENEMYALIVE;
// True when the control mode of the last GetMekInput call was player input,
// so that a change of mode is announced once.  True at program start; the
// scene player sets it back to true after every scene.
extern bool LASTFLAG_GETPLAYERINPUT;

// ---- The scene loop -------------------------------------------------------------
// Plays the campaign's board until the scene ends; the scene's result
// (DecideCombatOutcome).  restored: the scene was read from a save, so it
// queues "Restore_Start" instead of "Start" and runs no "UPDATE" scripts or
// restock (unless the debug switches ask for them).
int16_t CombatMain(Campaign* camp, bool restored);
int16_t CombatMain(Campaign* camp);
// One pass over the board's masters, in list order, stopping as soon as the
// scene ends: a master on the map moves when its movement time has come and
// is asked for an action when it is active and its call time has come.
void CheckMeks(Campaign* camp);
// Asks the master for its next action: the player (team 1, or forced), the
// AI (other characters), its chip (other mecha, and the player's mecha while
// an enemy is alive on a board of scale 1 or more) or, for a confused
// master, chance.  Announces the change between player input and chips and
// runs the chip pause around the chip turns of team 1.
void GetMekInput(GearPtr mek, Campaign* camp, bool forcePlayer);
// The gear, or a mecha's pilot, is haywire or stoned.
bool Confused(GearPtr mek);
// Go on playing: a campaign scene while its quit flag is clear; an arena
// board (or one without a scene) while the flag is clear and both team 1
// and team 2 have active masters.
bool KeepPlayingSC(GameBoard* gb);
// True as soon as one gear of the list (top level only, in order) is a
// master gear, not destroyed, active and on the map, and its team is neither
// 1 (the player) nor -3 (the player's lancemates): neutral team 0 counts.
bool CheckMeks_EnemyAlive(GearPtr list);
// The scene's result: a campaign scene's return code, silently; on an arena
// board (or one without a scene) 1 when only team 1 has active masters
// ("Player won"), -1 when only team 2 has ("Computer won"), else 0 ("Draw").
int16_t DecideCombatOutcome(GameBoard* gb);
// Rebuilds the board's shadow map, then checks the vision of every present
// master on the map, in list order.
void UniversalVisionCheck(GameBoard* gb);

// ---- What both loops share ------------------------------------------------------
// The scene's start: a full vision check, the AI's cached maps dropped, then
// for a fresh scene "Start", every gear's "UPDATE" script and the restock of
// wandering monsters (and a vision check again); for a restored one
// "Restore_Start" and whatever the debug switches ask for.
void BeginSceneLoop(Campaign* camp, bool restored);
// The scene's end: removed attributes purged, the adventure's disposed and
// removed gears freed, "END" queued and drained; the scene's result.
int16_t EndSceneLoop(Campaign* camp);
// Purges removed attributes from the board's gears and the adventure once
// the clock is past nextPurge, and sets the next purge 600 seconds on.
void PurgeWhenDue(Campaign* camp, int32_t& nextPurge);
// Drains the board's trigger queue (the drain observer sees it first).
void DrainSceneTriggers(GameBoard* gb);

// ---- Tactics mode ---------------------------------------------------------------
// The length of a round in game seconds.  Fixed: a round of no length could
// never end, and there is no setting for it.
inline constexpr int16_t TACTICSROUNDLENGTH = 60;
// Plays the campaign's board in rounds until the scene ends; the scene's
// result (DecideCombatOutcome).  The round's start is kept on the scene
// (NAG_SCENEDATA / NAS_TACTICSTURNSTART), so it survives a save.  restored
// as for CombatMain.
int16_t TacticsMain(Campaign* camp, bool restored);
int16_t TacticsMain(Campaign* camp);
// One master's turn in the current round: second by second from the
// round's start to its last second, the master moves when its movement
// time has come and is asked for an action when its call time has come and
// it can take a turn; the trigger queue is drained after every second.  On
// the player's turn the turn is shown first and the player is asked for the
// master's actions.  An action that sets no later call time lets the clock
// go on all the same (logged once per turn).  The clock is back at the
// round's start afterwards.
void TacticsTurn(Campaign* camp, GearPtr mek, bool playerTurn);
// The gear is present, operational and on the map.
bool CanTakeTurn(GearPtr mek);

// ---- Test observers ---------------------------------------------------------------
// Empty in play.  Tests watching the loops set them: after every master's
// input in CheckMeks and in a tactics turn (with the master asked), and just
// before each drain of the trigger queue by either loop (the pass's or the
// turn's drains and the one after "END").
extern std::function<void(GearPtr)> SCENELOOP_AFTERINPUT;
extern std::function<void(GameBoard*)> SCENELOOP_BEFOREDRAIN;
// The input GetMekInput chose for a master: the player's turn, the AI or
// the master's chip.
enum class MekInputKind { Player, AI, Chip };
// Empty in play.  A test may stand in for the chosen input: called with the
// master, the input chosen and the force-player argument just before that
// input would be asked; true means the hook decided and the input is not
// asked.
extern std::function<bool(GearPtr, MekInputKind, bool)> SCENELOOP_INPUT;

// The arena battle of the unit held by the campaign, paid or an exercise.
// Not built yet: each call is recorded (the campaign and the kind), oldest
// first.
struct EnterCombatCall {
    Campaign* Camp = nullptr;
    bool Paid = false;
};
extern std::vector<EnterCombatCall> EnterCombat_Calls;
void EnterCombat(Campaign* camp, bool paid);

void InitArenaPlayModule();
void FinishArenaPlayModule();
// The loop's flags back to their program-start values, the observers and
// the battle record cleared (tests).
void ResetArenaPlayModule();
