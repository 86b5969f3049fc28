// Decisions of computer-driven masters.
//   - orders: one decision per call for a master whose call time has come,
//     ejection from a wrecked mecha, random input for a confused actor
//     (aibrain.cpp);
//   - hot maps: ten cached 50 x 50 cost fields toward goals (visible
//     enemies, one gear, a spot, map edges, a team), shared by every gear of
//     the board and by the player's walk-to-spot command (aibrain_hotmap.cpp);
//   - goal seeking: one movement action toward or away from a hot map's
//     goals, wandering, move mode and mecha form choices (aibrain_goals.cpp).
//
// Invariants: every routine returns at once (false, 0) for a missing gear or
// one marked for disposal.  The AI keeps nothing of its own per gear: orders,
// targets and recharges are the gear's numeric attributes.  The hot-map
// cache lives for the whole run and is shared across boards; ClearHotMaps is
// its only reset.  A decision never leaves the master's call time at or
// below the clock, so no loop can ask the same master forever in one second.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// ---------------------------------------------------------------------------
// Orders

// A pilot's preferred fighting distance band (NAG_PERSONAL), in hot-map
// cost units; 0 = not set.
inline constexpr int16_t NAS_OPTMAX = 6;
inline constexpr int16_t NAS_OPTMIN = 7;

// One decision for a computer-driven master.
void GetAIInput(GearPtr mek, GameBoard* gb);
// A random movement action for a confused actor.
void ConfusedInput(GearPtr mek, GameBoard* gb);
// Copies the order of the master's team (its team gear's STAT_TEAMORDERS,
// else seek and destroy) into the master.
void SetNewOrders(GameBoard* gb, GearPtr mek);
// The order handlers.
void Seek_And_Destroy(GearPtr mek, GameBoard* gb);
void GoTo_Spot(GearPtr mek, GameBoard* gb);
void GoTo_Edge(GearPtr mek, GameBoard* gb);
void Passive(GearPtr mek, GameBoard* gb);
void RunAway(GearPtr mek, GameBoard* gb);
void Follow(GearPtr mek, GameBoard* gb);
// The distance band Seek_And_Destroy keeps: the pilot's own, else averaged
// over the reach and damage of the parts ready to fire (reloading those
// that need ammunition).
void PreferredDistanceBand(GameBoard* gb, GearPtr mek, int16_t& optMax, int16_t& optMin);
// The bail-out decision for a damaged mecha; records its damage for the
// next check.
bool ShouldEject(GearPtr mek, GameBoard* gb);
// Every pilot leaves the mecha and joins the board off the map.
void AI_Eject(GearPtr mek, GameBoard* gb);

// Done by the weapon, lancemate and taunt rules (aibrain_pending.cpp until
// they are built): an attack of opportunity, shedding spent parts, a
// lancemate's useful action and a taunt by label.
void AttackTargetOfOppurtunity(GameBoard* gb, GearPtr mek);
void SelectPurgePartsMode(GearPtr mek, GameBoard* gb);
void LancemateUsefulAction(GearPtr mek, GameBoard* gb);
void NPC_CombatTaunt(GameBoard* gb, GearPtr npc, const std::string& label);
// The weapon and lancemate rules the chips call by name (least forms in
// aibrain_pending.cpp until those rules are built): the score of an
// attacking part against the target, whether firing it spares the
// attacker's allies, the attack itself, a repair (points repaired; a limit
// below 0 means only the fuel limits it) and the two social actions.
int16_t WGoodness(GameBoard* gb, GearPtr part, GearPtr target);
bool SafeToFire(GameBoard* gb, GearPtr mek, GearPtr part, GearPtr target);
void AIAttacker(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target);
int32_t AIRepair(GameBoard* gb, GearPtr npc, GearPtr target, int32_t repairLimit, int16_t skill);
void NPC_Flirtation(GameBoard* gb, GearPtr npc, GearPtr target);
void NPC_Chatting(GameBoard* gb, GearPtr npc, GearPtr target);

// ---------------------------------------------------------------------------
// Hot maps

inline constexpr int16_t NUMFFMAP = 10;
inline constexpr int32_t HOT_MAP_VALIDITY = 10;
inline constexpr int32_t HOT_MAP_LONG_VALIDITY = 100;  // spot and edge maps
inline constexpr int16_t HOT_MAP_UPPERLIMIT = 9999;

// Goal kinds, the order of a hot map's identity.
inline constexpr int16_t ORD_SEEKENEMY = 0;
inline constexpr int16_t ORD_SEEKSINGLEMODEL = 1;
inline constexpr int16_t ORD_SEEKSPOT = 2;
inline constexpr int16_t ORD_SEEKEDGE = 3;
inline constexpr int16_t ORD_SEEKTEAM = 4;
inline constexpr int16_t ORD_SEEKNEARESTEDGE = 5;

// Cost of leaving a tile, by terrain 1..42 (row 0 unused) and hot movement
// mode 0..4 (0: a character on foot); -1: the tile cannot be used in that
// mode.
extern const int16_t HOT_TERR[43][5];

// The slots 1..10 (index 0 unused), tiles 1-based as on the board.
extern int16_t HOTMAP[NUMFFMAP + 1][51][51];
extern int16_t COLDMAP[NUMFFMAP + 1][51][51];
extern int32_t MAPUPDATE[NUMFFMAP + 1];
extern int16_t MAPTEAM[NUMFFMAP + 1];
extern int16_t MAPMOVEMODE[NUMFFMAP + 1];
extern int16_t MAPORDER[NUMFFMAP + 1];

// A valid map of that identity, calculated when none is cached; 0 when mm is
// negative.
int16_t GetHotMap(GameBoard* gb, int16_t key, int16_t mm, int16_t order);
// (Re)fills slot n.
void CalculateHotMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm, int16_t order);
// Every slot invalid.
void ClearHotMaps();
// The gear's movement mode for hot maps (a character walking: 0); -1 for a
// missing gear.
int16_t HotMoveMode(GearPtr mek);
// The cost of leaving a tile of the terrain in the mode; -1 when it cannot
// be used, also for a mode outside 0..4 or a terrain outside 1..42.
int16_t HotTerrainCost(int16_t mm, int16_t terrain);
// Must the flood fill not enter the tile?
bool HotTileBlocksLOS(const GameBoard* gb, int32_t x, int32_t y, int16_t mm);
// Spreads the least costs of slot n from its goal tiles.
void HotMapFloodFill(const GameBoard* gb, int16_t n, int16_t mm);
// The goal seeding of each order.
void Calc_SDMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm);
void Calc_FollowMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm);
void Calc_SpotMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm);
void Calc_EdgeMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm);
void Calc_TeamMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm);
void Calc_NearestEdgeMap(GameBoard* gb, int16_t n, int16_t mm);

// ---------------------------------------------------------------------------
// Moving toward and away from goals

// Chance in percent that SelectHeavyFormMode takes a form, by form 0..8.
inline constexpr int16_t FORMVOLUME[9] = {50, 20, 20, 20, 20, 20, 50, 20, 20};

// One action keeping the gear's hot value in [optMin, optMax) or bringing
// it nearer the goal; false when there was nothing to do.
bool XMoveTowardsGoal(GameBoard* gb, GearPtr mek, int16_t hm, int16_t optMax, int16_t optMin);
// Approach; wander when there is nothing to approach.
void MoveTowardsGoal(GameBoard* gb, GearPtr mek, int16_t hm);
// One action raising the gear's hot value.
void FleeFromGoal(GameBoard* gb, GearPtr mek, int16_t hm);
void Wander(GearPtr mek, GameBoard* gb);
void MillAround(GameBoard* gb, GearPtr mek);
// True when (x, y) is on the map and its terrain is a doorway; false for no
// board.
bool DoorPresent(const GameBoard* gb, int32_t x, int32_t y);
// The fastest legal move mode becomes the gear's mode.
void SelectMoveMode(GearPtr mek, GameBoard* gb);
// A transformable mecha takes its fastest form, or a combat form.
void SelectFastestFormMode(GearPtr mek, GameBoard* gb);
void SelectHeavyFormMode(GearPtr mek, GameBoard* gb);
// One step of walking toward (gx, gy); false when there is nothing more to
// do.
bool Move_Model_Towards_Spot(GearPtr mek, GameBoard* gb, int16_t gx, int16_t gy);

// ---------------------------------------------------------------------------

// Module start ("aibrain"): every hot map invalid.
void InitAiBrainModule();
void FinishAiBrainModule();
