// Damage state, activity and ratings: how many hit points and armour points
// a gear has left, whether a gear (and a whole mecha or character) still
// works, how much of a tree is intact, which working part of a kind is best,
// the damage class and ammunition of an attack and the attack attributes it
// carries, the manoeuvre, targeting, sensor and stealth ratings of a mecha,
// and permanent injuries and cyberware.  Applying damage is done by the
// combat rules; they record it in the NAG_DAMAGE group declared here and
// leave the result flags of the last application in the DAMAGE_ globals.
//
// Invariants: every routine accepts no gear and a marked or freed record
// (G below -32766) and answers neutrally: 0, false, none, an empty text
// (MechaStealthRating: 5).  Figures are recomputed from the tree on every
// call.  The module's state is the description list DAMAGE_STRINGS and the
// result flags.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

// ---------------------------------------------------------------------------
// Damage attributes and result flags of the last damage application.

inline constexpr int16_t NAG_DAMAGE = 12;
inline constexpr int16_t NAS_STRUCDAMAGE = 0;
inline constexpr int16_t NAS_ARMORDAMAGE = 1;
inline constexpr int16_t NAS_OUTOFACTION = 2;
inline constexpr int16_t NAS_RESURRECTIONS = 3;

extern bool DAMAGE_EJECTROLL;
extern bool DAMAGE_EJECTOK;
extern bool DAMAGE_PILOTDIED;
extern int32_t DAMAGE_DAMAGEDONE;
extern int32_t DAMAGE_OVERKILL;
extern int16_t DAMAGE_ITERATIONS;
extern bool DAMAGE_AMMOEXPLOSION;

// Permanent injuries: cyberware slot and status effect, by injury 1..5
// (entry 0 unused).
inline constexpr int16_t NUM_PERM_INJURIES = 5;
inline constexpr const char* PERM_INJURY_SLOT[NUM_PERM_INJURIES + 1] = {"",         "EYES",     "SPINE",
                                                                        "MUSCULATURE", "SKELETON", "HEART"};
inline constexpr int16_t PERM_INJURY_LIST[NUM_PERM_INJURIES + 1] = {0, 21, 22, 23, 24, 25};

// Rating penalties.
inline constexpr int16_t MVSENSORPENALTY = 1;
inline constexpr int16_t MVGYROPENALTY = 6;
inline constexpr int16_t TRSENSORPENALTY = 5;
// Damage bonus of a Zoanoid's close-combat attacks.
inline constexpr int16_t ZOADMGBONUS = 2;

// Description texts of gears, from "GameData\damage.txt"; empty when the
// file is missing.
extern SAttPtr DAMAGE_STRINGS;

// ---------------------------------------------------------------------------
// Hit points, destruction and activity

// Hit points left: the maximum when that is 0 or less (-1: no hit points),
// else the maximum less the damage taken, not below 0.
int32_t GearCurrentDamage(GearPtr gear);
// Armour left, not below 0; 0 for an abstract gear.
int16_t GearCurrentArmor(GearPtr gear);
// The armour a panel shows for a part: its own plus that of the external
// armour carried directly in its inventory (one level deep), at most and
// left.  0 for none.
int32_t MaxTArmor(GearPtr part);
int32_t CurrentTArmor(GearPtr part);
// Percent of the hit points of the whole tree left; 0 without hit points.
int16_t PercentDamaged(GearPtr gear);
// True while the gear works.  For a mecha, engineCheck asks for a working
// engine where custom engines are allowed (see damage.cpp).
bool NotDestroyed(GearPtr gear, bool engineCheck = true);
bool Destroyed(GearPtr gear);
// The gear and every gear above it work.
bool PartActive(GearPtr gear);

// Damage of one hit of the damage class at the scale (runtime generator).
int16_t RollDamage(int16_t dc, int16_t scale);

// ---------------------------------------------------------------------------
// Counting and finding working parts

// Working gears of the sibling list (no descent).
int16_t NumActiveGears(GearPtr list);
// The n-th working sibling (n below 1 counts as 1; past the end the last).
GearPtr FindActiveGear(GearPtr list, int16_t n);
// Size points of the working parts of the kind below the master, each
// scaled by the share of its hit points left.
int16_t CountActivePoints(GearPtr master, int16_t kind, int16_t subtype);
// Working parts of the kind below the master.
int16_t CountActiveParts(GearPtr master, int16_t kind, int16_t subtype);
// Parts of the kind below the master, working or not.
int16_t CountTotalParts(GearPtr master, int16_t kind, int16_t subtype);
// The best (highest V) working part of the kind among the master's
// components; with the cockpit barrier nothing installed in a cockpit.
GearPtr SeekActiveIntrinsic(GearPtr master, int16_t kind, int16_t subtype, bool cockpitBarrier);
GearPtr SeekActiveIntrinsic(GearPtr master, int16_t kind, int16_t subtype);
// The best working part of the kind among components and carried items.
GearPtr SeekNDPart(GearPtr master, int16_t kind, int16_t subtype);

// ---------------------------------------------------------------------------
// Ratings

// Heat the mecha can take before its ratings suffer.
int16_t OverloadCapacity(GearPtr mecha);
// Manoeuvre and targeting ratings of a mecha: at most 0, +1 for biotech.
int16_t MechaManeuver(GearPtr mecha);
int16_t MechaTargeting(GearPtr mecha);
int16_t MechaSensorRating(GearPtr mecha);
// How hard the gear is to spot: at least 5.
int16_t MechaStealthRating(GearPtr gear);
// Function level of the gear's best personal communicator; 0 without.
int16_t PCommRating(GearPtr gear);

// ---------------------------------------------------------------------------
// Attacks

// The weapon's burst setting 1..4.
int16_t WeaponBVSetting(GearPtr weapon);
// Damage class of an attack with the part (the attack option changes
// nothing).
int16_t WeaponDC(GearPtr part, int16_t attackOption = 0);
// The ammunition loaded in the weapon; none.
GearPtr LocateGoodAmmo(GearPtr weapon);
// Spare ammunition carried below the master that the weapon can load.
GearPtr SearchGoodAmmo(GearPtr master, GearPtr weapon);
// Shots left in the loaded ammunition.
int16_t AmmoRemaining(GearPtr weapon);
// The attack-attribute text of an attack with the part (weapon, loaded
// ammunition and add-ons), at most 255 bytes.
std::string WeaponAttackAttributes(GearPtr part);
// Attack attribute n (1..22) is in the text.
bool HasAttackAttribute(const std::string& attributes, int16_t n);
// The number written after attribute n; 10 when none; 0 when absent.
int16_t HasAttackAttributeNum(const std::string& attributes, int16_t n);
bool HasAreaEffect(const std::string& attributes);
bool HasAreaEffect(GearPtr part);
bool NonDamagingAttack(const std::string& attributes);
bool NoCalledShots(const std::string& attributes, int16_t attackOption);
// The range doubled once per scale step above 0.
int16_t ScaleRange(int16_t range, int16_t scale);

// ---------------------------------------------------------------------------
// Descriptions (damage_desc.cpp): the one-line technical texts of gears that
// panels, shops and scripts show.  Fixed words come from DAMAGE_STRINGS and
// the standard messages, names through the name translation.  Every text is
// cut to 255 bytes, never inside a character; no gear (or a marked one)
// gives an empty text, and a missing description key an empty piece.

// The damage class at the gear's scale; for a weapon a blank and the
// translated default name of its kind.
std::string BasicWeaponDesc(GearPtr gear);
// Scale, range bands, accuracy, speed, burst, shots, attack attributes and
// caliber of a weapon or ammunition, then the firing arc of any gear.
std::string WeaponDescription(GearPtr gear);
// The add-on's kind, its non-zero bonuses and its attack attributes.
std::string WAODescription(GearPtr addon);
// The functions of a personal communicator of that level.
std::string PCSDescription(int16_t level);
std::string MoveSysDescription(GearPtr movesys);
// "+2 Reflexes, -1 Body, 5 Trauma."; a skill modifier "<skill> +3.".
std::string ModifierDescription(GearPtr modifier);
std::string ShieldDescription(GearPtr shield);
std::string UsableDescription(GearPtr item);
std::string RepairFuelDescription(GearPtr fuel);
// The names of the gear's intrinsics, joined by ", ".
std::string IntrinsicsDescription(GearPtr gear);

struct GameBoard;
// The full description: the kind's text (and its components'), intrinsics,
// complexity, form, purge modes, the recharge left with
// CHEAT_SHOW_WEAPONRECHARGE, and with showExtras the scale, size and price
// the CHEAT_SHOW_ options ask for.  The recharge left is measured against
// the board's clock (no board: 0).  Defined beside the board record
// (board/locale_desc.cpp), whose layer this one cannot see.
std::string ExtendedDescription(const GameBoard* gb, GearPtr gear, bool showExtras = true);
// The same against a clock reading instead of a board.
std::string ExtendedDescriptionAt(int32_t comTime, GearPtr gear, bool showExtras = true);

// ---------------------------------------------------------------------------
// Injuries and cyberware

// Gives the character a random lasting injury and removes the cyberware
// of the injured slot.
void ApplyPerminantInjury(GearPtr pc);
// Cyberware installed in a slot heals that slot's injury.
void ApplyCyberware(GearPtr pc, GearPtr cyber);

// Module start ("damage"): loads DAMAGE_STRINGS.  Finish frees it.
void InitDamageModule();
void FinishDamageModule();
// Frees the list and clears the result flags (tests).
void ResetDamageModule();
