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

// ---- Test observers ---------------------------------------------------------------
// Empty in play.  Tests watching the loop set them: after every master's
// input in CheckMeks (with the master asked), and just before each drain of
// the trigger queue by the loop (the pass's drain and the one after "END").
extern std::function<void(GearPtr)> SCENELOOP_AFTERINPUT;
extern std::function<void(GameBoard*)> SCENELOOP_BEFOREDRAIN;

void InitArenaPlayModule();
void FinishArenaPlayModule();
// The loop's flags back to their program-start values and the observers
// cleared (tests).
void ResetArenaPlayModule();
