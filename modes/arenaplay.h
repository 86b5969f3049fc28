// The real-time scene loop, the scene player with the deployment and the
// end of a campaign scene, and the arena battle.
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
//
// ScenePlayer owns the board while a campaign scene is played: the board is
// made by DeployJJang, emptied by DelinkJJang (every gear then in the new
// forces, a scene's inventory, or freed) and freed before it returns; a
// scene still linked in the adventure is never freed with the board.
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
// removed gears freed, "END" queued and drained, the chip pause armed for
// the next scene; the scene's result.
int16_t EndSceneLoop(Campaign* camp);
// Purges removed attributes from the board's gears and the adventure once
// the clock is past nextPurge, and sets the next purge 600 seconds on.
void PurgeWhenDue(Campaign* camp, int32_t& nextPurge);
// Drains the board's trigger queue (the drain observer sees it first).
void DrainSceneTriggers(GameBoard* gb);
// The text programs' repaint after a stretch of play (a second of the
// real-time loop, a turn of tactics mode): the whole combat screen when a
// script asked for it (the request is then cleared), else what changed.
// The graphical program repaints every frame and does nothing here.
void RepaintAfterPlay(GameBoard* gb);
// The scene's start, then the step (a pass of the real-time loop or a
// round of tactics mode) while the scene goes on, then the scene's end; the
// scene's result.  Nothing without a board (result 0).
int16_t PlaySceneLoop(Campaign* camp, bool restored, void (*step)(Campaign*, int32_t& nextPurge));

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

// ---- The scene player -------------------------------------------------------------
// The player's master gear's string attribute that tells a save made by
// the autosave of a fresh scene ("<true>") from any other ("<false>").
inline constexpr const char* SATT_AUTOSAVE_LABEL = "AutoSave";

// Plays one campaign scene from its deployment to its end: the board built
// and the forces and the scene's inhabitants placed on it, a fresh scene
// autosaved, the chips of a mecha battle started (or resumed), the tactics
// or the real-time loop, the chips ended, every gear on the board handed
// back (the new forces), the map of a named scene of the adventure kept
// under its name and the board freed.  The scene's result.
int16_t ScenePlayer(Campaign* camp, GearPtr scene, GearPtr& forces, bool restored);
// Builds the campaign's board for the scene (its stored map, else a new
// one) and moves the forces and the scene's real gears onto it; the forces
// list is empty after.  Nothing when the campaign already has a board.
void DeployJJang(Campaign* camp, GearPtr scene, GearPtr& forces);
// Sets every gear's team (lancemates -3, all else 1) and seats each person
// on a board of larger scale in the mecha that names it as pilot, when that
// mecha fits the board and can move.
void PreparePCForces(int16_t scale, GearPtr& forces);
// A lancemate comes onto the map: never in a WORLD or SOLO scene, never
// when it is smaller than the scene's scale allows, and out of action only
// into a TOWN.
bool ShouldDeployLancemate(GameBoard* gb, GearPtr lancemate, GearPtr scene);
// The board's scene gives no time to recover: none, disposed, or no TOWN.
bool NonRecoveryScene(GameBoard* gb);

// ---- The end of a scene -------------------------------------------------------------
// Empties the board: pillage and rescue first, then every gear put away;
// the player's forces for the next scene (the reverse of the board's
// order).  The script's grabbed gear is cleared.
GearPtr DelinkJJang(GameBoard* gb);
// Revives the destroyed members of the player's side with the team's repair
// skills (the player character always, at a price) and unlinks mecha from
// pilots who are gone.  Nothing in a NORESCUE scene.
void PreparePCForDelink(GameBoard* gb);
// The player character takes the money of the beaten masters and the loose
// items on the map, unless the scene forbids it.
void DoPillaging(GameBoard* gb);
// Decides where the gear goes: freed (the variable becomes none), onto the
// head of the forces, into the scene's inventory or to its home scene.
void PutAwayGear(GameBoard* gb, GearPtr& gear, GearPtr& forces);
// A global gear goes back to its home scene (a master joins a fitting team
// there), else to the adventure, else it is freed.
void PutAwayGlobal(GameBoard* gb, GearPtr& gear);
// A gear of the player's side leaves with the player: always from a scene
// of the adventure, from a dynamic scene only a character or a mecha with a
// pilot.
bool ShouldBeMoved(GameBoard* gb, GearPtr gear);
// A destroyed gear is freed unless it is an artifact.
bool ShouldDeleteDestroyed(GameBoard* gb, GearPtr gear);
// The gear belongs to another scene (its home scene number is set).
bool IsGlobalGear(GearPtr gear);

// ---- Scene player test seams ------------------------------------------------------
// Empty in play.  SCENEPLAYER_ENTRY sees every call as it comes in (the
// campaign still as the caller left it).  SCENEPLAYER_PLAY, when set,
// plays the scene in place of the loops: it is told whether the scene was
// restored and whether tactics mode would play it, and answers the result.
extern std::function<void(Campaign*, GearPtr scene, bool restored)> SCENEPLAYER_ENTRY;
extern std::function<int16_t(Campaign*, bool restored, bool tactics)> SCENEPLAYER_PLAY;

void InitArenaPlayModule();
void FinishArenaPlayModule();
// The loop's flags back to their program-start values, the observers and
// the scene player's seams cleared (tests).
void ResetArenaPlayModule();
