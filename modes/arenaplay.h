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

// ---- Test observers ---------------------------------------------------------------
// Empty in play.  Tests watching the loop set them: after every master's
// input in CheckMeks (with the master asked), and just before each drain of
// the trigger queue by the loop (the pass's drain and the one after "END").
extern std::function<void(GearPtr)> SCENELOOP_AFTERINPUT;
extern std::function<void(GameBoard*)> SCENELOOP_BEFOREDRAIN;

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

// Tactics mode: the scene played in rounds (see arenaplay_tactics.cpp).
int16_t TacticsMain(Campaign* camp, bool restored);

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
