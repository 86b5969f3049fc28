// What happens to gears in combat and how long their actions take.
//   - damage on a gear tree: armour layers, hit points, overkill to a
//     mecha's body, concussion, ejection, ammunition blasts and the
//     destruction triggers (action.cpp);
//   - movement orders and game time charged to masters and parts
//     (action_time.cpp);
//   - whether a weapon may attack now, its firing arc, its reach and the
//     line of fire (action_ready.cpp).
//
// Invariants: a missing or marked gear is never an error: every routine
// answers 0, false or does nothing.  The DAMAGE_ result flags (declared with
// the damage state) and the three lists below describe only the most recent
// DamageGear call; every DamageGear call resets them first.  Damage totals
// and overkill are 32-bit and saturate.  Destroyed parts stay in the tree;
// only the triggers and the lists record the event.  The readiness checks
// change nothing, except that a part's busy time that has passed is removed.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

struct GameBoard;

// ---------------------------------------------------------------------------
// Damage

inline constexpr int16_t EJECTDAMAGE = 10;
inline constexpr int16_t MISSILECONCUSSION = 3;
inline constexpr int16_t MELEECONCUSSION = 3;
inline constexpr int16_t MODULECONCUSSION = 7;
inline constexpr int16_t DAMAGEPILOTCHANCE = 75;
inline constexpr int16_t DAMAGEINVENTORYCHANCE = 25;

// Trigger prefixes; a trigger is the prefix and a decimal number.
inline constexpr const char* TRIGGER_UNITELIMINATED2 = "TD";
inline constexpr const char* TRIGGER_NPCELIMINATED = "UTD";
inline constexpr const char* TRIGGER_NUMBEROFUNITS = "NU";
inline constexpr const char* TRIGGER_TEAMMOVEMENT = "TM";

// Plain lists filled by the last DamageGear call: display names of the
// parts destroyed, names of the ammunition that blew up, and one sound name
// per destroyed part or blast in the order they happened.
extern SAttPtr Destroyed_Parts_List;
extern SAttPtr Exploding_Parts_List;
extern SAttPtr SoundEffect_List;

// N hits (below 1: one) of damage class dmg with margin of success mos and
// the attack attributes atAt on the part; weapon (or none) is the attacking
// weapon or module.  Returns the damage done and leaves the result flags.
int32_t DamageGear(GameBoard* gb, GearPtr part, GearPtr weapon, int16_t dmg, int16_t mos, int16_t n,
                   const std::string& atAt);
// One hit of dmg points, already rolled, at the scale; the damage that went
// into the part and its components.
int32_t RealDamageGear(GameBoard* gb, GearPtr part, int32_t dmg, int16_t mos, int16_t scale,
                       const std::string& atAt);
// One armour layer: the part's external armour, then its own armour, take
// their share of the hit and stop what they can.
void StagedPenetration(GearPtr part, int32_t& dmg, int16_t& mos, int16_t scale, const std::string& atAt);
// Puts dmg points on one part, capped at what it has left (the excess is
// overkill unless the part lies in a storage module).
void ApplyDamage(GameBoard* gb, GearPtr part, int32_t dmg);
// Records dmg points on one part and raises the triggers of everything that
// stops operating; true when the part worked before (or force) and still
// is not destroyed.
bool TakeDamage(GameBoard* gb, GearPtr part, int32_t dmg, bool force);
// A uniformly chosen module among the siblings; none without one.
GearPtr SelectRandomModule(GearPtr list);
int16_t ConcussionDamageAmount(GearPtr part, GearPtr weapon, int16_t dmg, int16_t scale);
int16_t ApplyConcussion(GameBoard* gb, GearPtr part, int16_t cdc, bool autoDamage);
// The pilots among the siblings (and below them) try to get out of a part
// that was just destroyed.
void EjectionCheck(GameBoard* gb, GearPtr list);
// Ammunition with shots left that was destroyed blows up.
void AmmoExplosion(GearPtr part);
// True when the gear's maximum hit points fell below maxHPBefore (0: the
// gear was not operating); msg receives the announcement, empty when
// nothing is to be shown.
bool Check_DrainMaxHP(GameBoard* gb, GearPtr mek, int32_t maxHPBefore, std::string& msg);
// A moving master crashes: damage by move mode and speed, then it stops.
void Crash(GameBoard* gb, GearPtr mek);

// ---------------------------------------------------------------------------
// Actions and game time

// Seconds until a master that is stopped again is asked again.
inline constexpr int16_t STOPPED_RECALL_TIME = 12;

// Sets a new movement order for a master; an illegal order falls back to
// stop (or from stop to normal speed), and crashes when that is illegal too.
void PrepAction(GameBoard* gb, GearPtr mek, int16_t action);
// Writes the timing of an order without legality checks.
void DoActionSetup(GameBoard* gb, GearPtr mek, int16_t action);
// Charges d seconds to the master that owns the gear; with a board the
// master is stopped and its call time runs on from the clock at the least.
void WaitAMinute(GameBoard* gb, GearPtr mek, int16_t d);
// Charges d seconds to the part itself (a weapon being reloaded).
void WaitAMinute_Part(GameBoard* gb, GearPtr part, int16_t d);
// True when the part is free; a busy time that has passed is removed.
bool Check_WaitAMinute_Part(GameBoard* gb, GearPtr part);

// ---------------------------------------------------------------------------
// Weapon readiness, range and arcs

// Carried loose by its master, not held or mounted.
bool InGeneralInventory(GearPtr part);
// Must the weapon be thrown to reach the tile?
bool MustBeThrown(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t tx, int32_t ty);
// May the weapon attack now?  user (the master firing) may be none.
bool ReadyToFire(GameBoard* gb, GearPtr user, GearPtr weapon, bool checkForm, bool checkAmmo, bool checkTime);
bool ReadyToFire(GameBoard* gb, GearPtr user, GearPtr weapon);
// False when a part between the weapon and its master locks its weapons in
// the current form.
bool CheckTransformWeapon(GearPtr weapon);
// Does the firing arc a from (x0, y0) facing d0 cover (x1, y1)?
bool ArcCheck(int32_t x0, int32_t y0, int16_t d0, int32_t x1, int32_t y1, int16_t a);
bool ArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t x, int32_t y);
bool ArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target);
// Does the weapon reach, fired or thrown?
bool RangeCheck(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t x, int32_t y, int32_t z);
bool RangeCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target);
// Arc, reach and an open line of fire together.
bool RangeArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, int32_t x, int32_t y, int32_t z);
bool RangeArcCheck(GameBoard* gb, GearPtr master, GearPtr weapon, GearPtr target);

// ---------------------------------------------------------------------------

// Module start ("action"): the three lists empty and tracked.  Finish frees
// them.
void InitActionModule();
void FinishActionModule();
// Frees the lists and clears the damage result flags (tests).
void ResetActionModule();
