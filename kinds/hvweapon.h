// Weapons, ammunition and weapon add-ons: the rules of gears of kinds
// GG_WEAPON, GG_AMMO and GG_WEAPONADDON (fields, default names, hit points,
// mass, value, complexity, which ammunition and add-ons a weapon takes, the
// firing arc of an attacking part), the damage-class scale, and the
// vocabulary that attacks and status effects are built from: the attack
// attributes and the status-effect table.
//
// Invariants: the tables are constants indexed by the game's own numbers
// from 1 (entry 0 unused and neutral), so AA_NAME[n] is attack attribute n
// and SX_NAME[n] status effect n.  An empty SX_EFFECT_STRING means the
// effect runs nothing at the periodic check.  After the range checks no
// division by zero and no index outside a table can occur.  The module keeps
// no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Weapons (G = GG_WEAPON): S the weapon kind, V the damage class 1..25.

inline constexpr int16_t GS_MELEE = 0;
inline constexpr int16_t GS_EMELEE = 1;
inline constexpr int16_t GS_BALLISTIC = 2;
inline constexpr int16_t GS_BEAMGUN = 3;
inline constexpr int16_t GS_MISSILE = 4;
// Ammunition subtype of grenades (ammunition also uses 2 and 4).
inline constexpr int16_t GS_GRENADE = 5;

// Weapon statistics (index into Stat, 1..8).
inline constexpr int16_t STAT_RANGE = 1;
inline constexpr int16_t STAT_ACCURACY = 2;
inline constexpr int16_t STAT_RECHARGE = 3;
inline constexpr int16_t STAT_BURSTVALUE = 4;
inline constexpr int16_t STAT_GRENADESKILL = 5;  // ammunition only
inline constexpr int16_t STAT_AMMOPRESENT = 7;   // ammunition only
inline constexpr int16_t STAT_MAGAZINE = 8;

// Per-weapon numeric attributes.
inline constexpr int16_t NAG_WEAPONMODIFIER = -3;
inline constexpr int16_t NAS_AMMOSPENT = 0;
inline constexpr int16_t NAS_RECHARGE = 1;
inline constexpr int16_t NAS_SAFETYSWITCH = 2;

// Default weapon names by weapon kind 0..4.
inline constexpr const char* DEFAULTWEAPONNAME[5] = {"Melee Weapon", "Energy Weapon", "Gun", "Beam Gun",
                                                     "Missile Launcher"};

// Weapon add-on subtypes (G = GG_WEAPONADDON): V damage bonus 0..2, Stat 1
// range bonus 0..5, Stat 2 accuracy bonus 0..3, Stat 3 speed bonus 0..3.
inline constexpr int16_t GS_GENERAL_AO = 0;
inline constexpr int16_t GS_GUN_AO = 1;
inline constexpr int16_t GS_HEAVY_AO = 2;
inline constexpr int16_t GS_MELEE_AO = 3;

// Firing arcs.
inline constexpr int16_t ARC_F90 = 0;
inline constexpr int16_t ARC_F180 = 1;
inline constexpr int16_t ARC_360 = 2;

// String-attribute keys: caliber texts of weapons and ammunition.
inline constexpr const char* SATT_CALIBER = "CALIBER";
inline constexpr const char* SATT_CALIBERI18N = "CALIBER_I18N";

// ---------------------------------------------------------------------------
// Attack attributes: keywords of "TYPE" texts and their value factors in
// tenths (10 = x1).  Row n: AA_NAME[n], AA_COST[n].

inline constexpr int16_t NUM_ATTACK_ATTRIBUTES = 22;
inline constexpr int16_t AA_SWARMATTACK = 1;
inline constexpr int16_t AA_BLASTATTACK = 2;
inline constexpr int16_t AA_LINEATTACK = 3;
inline constexpr int16_t AA_SCATTER = 4;
inline constexpr int16_t AA_EXTENDED = 5;
inline constexpr int16_t AA_HYPER = 6;
inline constexpr int16_t AA_ARMORPIERCING = 7;
inline constexpr int16_t AA_MYSTERY = 8;
inline constexpr int16_t AA_THROWN = 9;
inline constexpr int16_t AA_RETURNING = 10;
inline constexpr int16_t AA_ARMORIGNORE = 11;
inline constexpr int16_t AA_INTERCEPT = 12;
inline constexpr int16_t AA_OVERLOAD = 13;
inline constexpr int16_t AA_BRUTAL = 14;
inline constexpr int16_t AA_FLAIL = 15;
inline constexpr int16_t AA_ANTIAIR = 16;
inline constexpr int16_t AA_SMOKE = 17;
inline constexpr int16_t AA_GAS = 18;
inline constexpr int16_t AA_DRONE = 19;
inline constexpr int16_t AA_NOMETAL = 20;
inline constexpr int16_t AA_STRAIN = 21;
inline constexpr int16_t AA_COMPLEX = 22;

inline constexpr const char* AA_NAME[NUM_ATTACK_ATTRIBUTES + 1] = {
    "",          "SWARM",     "BLAST",  "LINE",     "SCATTER",     "EXTEND",    "HYPER",   "ARMORPIERCING",
    "MYSTERY",   "THROWN",    "RETURN", "ARMORIGNORE", "INTERCEPT", "OVERLOAD", "BRUTAL",  "FLAIL",
    "ANTIAIR",   "SMOKE",     "GAS",    "DRONE",    "NOMETAL",     "STRAIN",    "COMPLEX"};
inline constexpr int16_t AA_COST[NUM_ATTACK_ATTRIBUTES + 1] = {
    10, 15, 15, 20, 9, 11, 250, 20, 10, 15, 30, 85, 25, 15, 20, 25, 12, 2, 10, 20, 10, 7, 7};

// Blast ratings 1..MAX_BLAST_RATING and their value factors in tenths.
inline constexpr int16_t MAX_BLAST_RATING = 16;
inline constexpr int16_t BLASTMODCOST[MAX_BLAST_RATING + 1] = {10, 10, 20, 30, 35, 40, 45, 50, 55,
                                                                60, 65, 70, 75, 80, 85, 90, 95};

// ---------------------------------------------------------------------------
// Status effects: numeric attributes of group NAG_STATUSEFFECT, slot = the
// effect number, value = time left (-1 lasting).

inline constexpr int16_t NAG_STATUSEFFECT = 14;
inline constexpr int16_t NUM_STATUS_FX = 25;
inline constexpr int16_t NAS_STONED = 4;
inline constexpr int16_t NAS_HAYWIRE = 5;
inline constexpr int16_t NAS_DEPRESSION = 8;
inline constexpr int16_t NAS_REJECTION = 9;
inline constexpr int16_t NAS_ANEMIA = 11;
inline constexpr int16_t NAS_ANGER = 12;
inline constexpr int16_t NAS_RUST = 18;

// Effect names; an attack whose attributes contain a name carries that
// effect.  Only the all-capital names can match a "TYPE" word for value.
inline constexpr const char* SX_NAME[NUM_STATUS_FX + 1] = {
    "",
    "POISON",
    "BURN",
    "REGEN",
    "STONE",
    "HAYWIRE",
    "Inhuman Visage",
    "Twitchy Hands",
    "Depression",
    "Rejection",
    "Body Aches",
    "Anemia",
    "Irrational Anger",
    "Neural Lag",
    "Major Neural Failure",
    "Cerebrospinal Shock",
    "Toxic Leakage",
    "Shutdown",
    "RUST",
    "STUN",
    "SICKNESS",
    "Half-Blinded",
    "Spinal Injury",
    "Torn Ligaments",
    "Crushed Bones",
    "Heart Injury"};
// Target number of the resistance roll at the periodic check (-1: the time
// left drops by chance instead).
inline constexpr int16_t SX_RESISTTARGET[NUM_STATUS_FX + 1] = {0, 12, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                               0, 0, 0, 0, 0, 10, 4, 20, 0, 0, 0, 0, 0};
// Skill that cures the effect (0 none) and the repair points a cure costs.
inline constexpr int16_t SX_REPSKILL[NUM_STATUS_FX + 1] = {0,  16, 23, 0,  0,  15, 16, 16, 16, 16, 16, 16, 16,
                                                           16, 16, 16, 16, 16, 15, 20, 16, 0,  0,  0,  0,  0};
inline constexpr int32_t SX_REPCOST[NUM_STATUS_FX + 1] = {0,    10,   5,    0,    0,     15,  60, 50, 75,
                                                          100,  120,  150,  500,  1500,  2000, 3000, 4500,
                                                          10000, 100, 1,    20,   0,     0,   0,  0,  0};
// Value factor in tenths when the name is an attack's "TYPE" word.
inline constexpr int16_t SX_COST[NUM_STATUS_FX + 1] = {10, 15, 19, 5,  20, 20, 10, 10, 10, 10, 10, 10, 10,
                                                       10, 10, 10, 10, 10, 95, 12, 15, 10, 10, 10, 10, 10};
// Whether the effect can take hold on a target of material metal, meat or
// biotech (NAV_METAL, NAV_MEAT, NAV_BIOTECH).
inline constexpr bool SX_VUNERABILITY[NUM_STATUS_FX + 1][3] = {
    {false, false, false},                                            // 0 unused
    {false, true, false},  {true, true, true},    {false, true, true},  // 1 POISON, 2 BURN, 3 REGEN
    {false, true, false},  {true, false, false},                      // 4 STONE, 5 HAYWIRE
    {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},  // 6..9
    {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},  // 10..13
    {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},  // 14..17
    {true, false, false},  {false, true, true},   {false, true, false},                         // 18 RUST..20
    {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},  // 21..24
    {false, false, false}};                                                                      // 25
// Effect string run on the bearer at each status check; empty: nothing.
inline constexpr const char* SX_EFFECT_STRING[NUM_STATUS_FX + 1] = {
    "",
    "0 1 0 12 ARMORIGNORE CANRESIST",
    "0 2 0 16 CANRESIST",
    "2 1 20 0",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "1 1 4 5 CanResist",
    "1 1 1 5 CanResist",
    "0 1 0 10 ARMORIGNORE CANRESIST",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    ""};
// Modifiers to statistics 1..8 (index 1..8; index 0 unused) while the effect
// lasts.
inline constexpr int16_t SX_STATMOD[NUM_STATUS_FX + 1][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, -5},    {0, 0, 0, 0, 0, -5, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0, 0, -2},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, -5, 0, 0, 0, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, -5, 0, 0, 0, 0, 0},    {0, -5, 0, -6, -5, -3, -5, -1, -7},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, -5, 0, 0, 0, 0, 0},    {0, -2, -2, -2, -2, -2, -2, -2, -2},
    {0, 0, 0, 0, -7, 0, 2, 0, 0},    {0, -2, -4, -3, 0, 0, 0, 0, 0},  {0, -5, -2, -2, 0, 0, 0, 0, 0},
    {0, -3, -3, -4, 0, -2, 0, 0, 0}, {0, -2, -5, -2, 0, 0, -2, 0, 0}};

// ---------------------------------------------------------------------------
// Routines.  A missing or freed gear gives 0, an empty text, false, or true
// from NotGoodAmmo; initialisers and range checks leave it alone.

// Damage class at a scale: x2 at scale 1, then x5 per further step.
int32_t ScaleDC(int32_t dc, int32_t scale);
// "DC" and the class; at scale above 0 "x" and the scale factor.
std::string DCName(int32_t dc, int32_t scale);

// Kind initialisers: ranges, magazines and recharge of a new weapon; shots
// and name of new ammunition.
void InitWeapon(GearPtr weapon);
void InitAmmo(GearPtr ammo);
// Default names: the damage class and the weapon kind; the damage class,
// caliber, round or missile and shots left.
std::string WeaponName(GearPtr weapon);
std::string AmmoName(GearPtr ammo);

// Base hit points (-1 for a missile launcher), mass and complexity.
int16_t WeaponBaseDamage(GearPtr weapon);
int16_t WeaponBaseMass(GearPtr weapon);
int16_t AmmoBaseDamage(GearPtr ammo);
int16_t AmmoBaseMass(GearPtr ammo);
int16_t WeaponComplexity(GearPtr weapon);

// True when the weapon or the ammunition is caliber-matched rather than
// matched by damage class.
bool CaliberModeFor(GearPtr gear);
// True when the ammunition cannot be used in the weapon.
bool NotGoodAmmo(GearPtr weapon, GearPtr ammo);

// Range checks: clamp every field into its kind's range.
void CheckWeaponRange(GearPtr weapon);
void CheckWeaponAddOnRange(GearPtr addon);
void CheckAmmoRange(GearPtr ammo);

// May the weapon carry the item (an add-on) / hold it as a component.
bool IsLegalWeaponInv(GearPtr weapon, GearPtr item);
bool IsLegalWeaponSub(GearPtr weapon, GearPtr item);

// Value factor in tenths of the gear's "TYPE" words; at least 5.
int32_t AttackAttributeValue(GearPtr gear);
// Prices.
int32_t WeaponValue(GearPtr weapon);
int32_t WeaponAddOnCost(GearPtr addon);
int64_t BaseAmmoValue(GearPtr ammo);
int32_t AmmoValue(GearPtr ammo);

// Firing arc of an attacking part.
int16_t WeaponArc(GearPtr part);
// Seconds the attacker needs before it can attack again: 60 div its speed
// (a weapon's STAT_RECHARGE, 2 for a module or grenade, plus the speed bonus
// of every working add-on it carries), 120 div speed for a beam gun fired
// as a burst (atOp above 0).  A speed below 1 counts as 1; 0 for no gear.
int16_t RechargeTime(GearPtr attacker, int16_t atOp);
// Beam guns and energy-melee weapons can damage beam shields.
bool CanDamageBeamShield(GearPtr weapon);
// True when the gear's status effect n is non-zero.
bool HasStatus(GearPtr gear, int16_t n);

// Module start: fills the rows of kinds 4, 5 and 20 of the kind table.
void InitHvWeaponModule();
void FinishHvWeaponModule();
