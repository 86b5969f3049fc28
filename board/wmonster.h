// Random opposition bought from a budget: wandering monsters drawn from the
// monster list (WMonList) and weighted by how well their "TYPE" words match
// a wanted type; mecha bought from the design files with pilots of fitting
// skill; foot soldiers rolled up and armed from the personal equipment file.
// The scene loop restocks monsters on the board; scripts and the arena stock
// scenes before they are played.
//
// Invariants: every monster and every mecha bought costs at least 1 point,
// so every budget runs out; a design or equipment file that cannot be read
// is logged and passed over, never fatal.  Draws come from the runtime
// generator in a fixed order (tests queue them).  Lists returned belong to
// the caller.  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// The smallest per-mecha value limit when a scene is stocked with mecha.
inline constexpr int32_t MINPOINTVALUE = 65000;

// How well the type words match the criteria: 0 without a matching word,
// else 2 to the power (matching words - 1); a word matches when it occurs
// in the criteria (case ignored).
int16_t MatchWeight(const std::string& criteria, const std::string& typeWords);
// A copy of a monster of threat at most threatLimit and scale at most scale,
// weighted by MatchWeight; when none matches, any monster of the list.
// None only when the list holds none.
GearPtr GenerateMonster(int32_t threatLimit, int16_t scale, const std::string& criteria);
// Places up to four new monsters of the team on the board while points are
// left (Random(5) of them).
void AddRandomMonsters(GameBoard* gb, GearPtr team, int32_t points);
// Tops up every team of the board's scene whose monsters on the board fall
// short of its wandering-monster budget.
void RestockRandomMonsters(GameBoard* gb);
// Fills the scene's inventory with monsters of the team until the points
// are spent (or, with one WARNING, the list gives none).
void StockSceneWithMonsters(GearPtr scene, int32_t points, int16_t team, const std::string& criteria);
// The mecha designs of Design\*.txt worth at most the limit: entries
// "value index <file>"; the cheapest design alone when none fits.
SAttPtr GenerateMechaList(int32_t valueLimit);
// Mecha bought from the design list for the budget, each with a pilot in
// its cockpit; the last bought first.  Entries that no longer load are
// dropped from the list.
GearPtr PurchaseForces(SAttPtr& designList, int32_t budget);
// Buys mecha for the budget and deploys them on the board as team 2.
void SelectEnemyForces(GameBoard* gb, SAttPtr& designList, int32_t budget);
// Mecha of the team bought for the budget, into the scene's inventory.
void StockSceneWithMeks(GearPtr scene, int32_t budget, int16_t team);
// Armed foot soldiers of the team bought for the budget, into the scene's
// inventory.
void StockSceneWithSoldiers(GearPtr scene, int32_t budget, int16_t team);
// Mecha on a scene of mecha scale (V not 0), soldiers on a personal one.
void StockSceneWithEnemies(GearPtr scene, int32_t budget, int16_t team);

// Module start and end ("wmonster").
void InitWMonsterModule();
void FinishWMonsterModule();
