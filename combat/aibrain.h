// Decisions of computer-driven masters.
//   - orders: one decision per call for a master whose call time has come,
//     ejection from a wrecked mecha, random input for a confused actor
//     (aibrain.cpp);
//   - hot maps: ten cached 50 x 50 cost fields toward goals (visible
//     enemies, one gear, a spot, map edges, a team), shared by every gear of
//     the board and by the player's walk-to-spot command (aibrain_hotmap.cpp);
//   - goal seeking: one movement action toward or away from a hot map's
//     goals, wandering, move mode and mecha form choices (aibrain_goals.cpp);
//   - weapon choice: scoring the parts that can attack, blast safety,
//     called shots and bursts, dropping spent purge sets
//     (aibrain_weapons.cpp);
//   - lancemates: repair, flirting, chatting and following, and the taunt
//     lines of every AI gear (aibrain_lancemate.cpp).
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

// ---------------------------------------------------------------------------
// Weapon choice and attacks (aibrain_weapons.cpp)

// Attacks the nearest visible enemy in reach of the longest-reaching ready
// part, once the gear's initiative recharge (NAS_INITRECHARGE) has passed.
void AttackTargetOfOppurtunity(GameBoard* gb, GearPtr mek);
// The ready, safe part in range and arc with the highest score against the
// target; the first found wins ties (components before inventory).
GearPtr SelectBestWeapon(GameBoard* gb, GearPtr mek, GearPtr target);
// The score of one attacking part: twice the skill margin over the
// target's defence plus damage times shots, tripled per step of scale.
int16_t WGoodness(GameBoard* gb, GearPtr part, GearPtr target);
// False for a blast that would reach one of the attacker's allies (the
// attacker included); a character failing its Knowledge roll never checks.
bool SafeToFire(GameBoard* gb, GearPtr mek, GearPtr part, GearPtr target);
// The aim of an AI attack: a called shot (the target's body or least
// armoured component, single shot) or the whole target with the burst the
// weapon allows in atOp.
GearPtr AIAttackAim(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target, int16_t& atOp);
// Makes the attack and sets the initiative recharge to clock + reaction
// time.
void AIAttacker(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target);
// The blast radius 1..16 of an attack of the attacker with the attack
// words at the board's scale (0 for no attacker); owned by the area-attack
// rules (combat/effects.h).
int16_t BlastRadius(GameBoard* gb, GearPtr attacker, const std::string& aList);
// May the part be dropped with its purge set?
bool PartMayBePurged(GearPtr part);
// Drops the last purge set ("SEPARABLE", "SEPARATE_WAIT_n", "SEPARATE_n")
// whose marked parts may all go.
void SelectPurgePartsMode(GearPtr mek, GameBoard* gb);

// ---------------------------------------------------------------------------
// Lancemates, repair and social actions (aibrain_lancemate.cpp)

// Repair skills a lancemate tries, in order: Medicine, First Aid, General
// Repair, Mecha Repair, Bio Technology.
inline constexpr int16_t NUM_AI_REPAIR = 5;
inline constexpr int16_t AI_REPAIR_LIST[NUM_AI_REPAIR] = {16, 20, 23, 15, 22};
// Tasks in NAS_CONTINUOUSORDERS besides a repair (-skill).
inline constexpr int32_t CORD_FLIRT = 1;
inline constexpr int32_t CORD_CHAT = 2;

// The standard taunt lines (GameData\taunts.txt), loaded at module start.
extern SAttPtr NPC_CHATTER_STANDARD;

// One decision of an idle lancemate: go on with its task or choose one
// (repair, flirt, chat), else follow the player's team.
void LancemateUsefulAction(GearPtr mek, GameBoard* gb);
// Repairs with the skill, limited by the repair fuel of the acting gear's
// root and its pilot (repairLimit below 0: the fuel only); the fuel is used
// from the root first.  The points repaired.
int32_t AIRepair(GameBoard* gb, GearPtr npc, GearPtr target, int32_t repairLimit, int16_t skill);
// The ally with the most damage the skill can repair; none.
GearPtr SelectRepairTarget(GameBoard* gb, GearPtr mek, int16_t skill);
// A random active bystander of a third team (not the player's) to talk to,
// attractive to the NPC when asked; none.
GearPtr SelectSocialTarget(GameBoard* gb, GearPtr npc, bool mustBeSexy);
void NPC_Flirtation(GameBoard* gb, GearPtr npc, GearPtr target);
void NPC_Chatting(GameBoard* gb, GearPtr npc, GearPtr target);
// The gear may speak one line for the label (CHAT_ATTACK, CHAT_SAFE,
// CHAT_EJECT); its root's chatter recharge is set.
void NPC_CombatTaunt(GameBoard* gb, GearPtr npc, const std::string& label);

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

// Module start ("aibrain"): every hot map invalid, the standard taunt
// list loaded (a missing file leaves it empty); the end frees the list.
void InitAiBrainModule();
void FinishAiBrainModule();
