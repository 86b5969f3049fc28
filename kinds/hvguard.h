// Shields and external armour: the rules of gears of kind GG_SHIELD (a
// physical or beam shield carried by an arm; V its class 1..10, Stat 1 its
// bonus) and GG_EXARMOR (armour worn over a module; S the module kind it
// covers, V its class 0..10, an optional "FITS" criteria text naming the
// masters it fits).  Neither has hit points of its own: both only add
// armour.
//
// Invariants: an armour subtype outside 1..NUMMODULE is never used as a
// table index (names read it as storage, as the range check makes it).  The
// module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t GS_PHYSICALSHIELD = 0;
inline constexpr int16_t GS_ENERGYSHIELD = 1;
inline constexpr int16_t NUMSHIELDTYPE = 2;
inline constexpr int16_t STAT_SHIELDBONUS = 1;

// Criteria text of the masters an external armour fits.
inline constexpr const char* SATT_FITS = "FITS";

// "Class <V> Shield" or "Class <V> Beam Shield".
std::string ShieldName(GearPtr shield);
// Physical: V + bonus, at least 1; beam: 1.
int16_t ShieldBaseMass(GearPtr shield);
// 25 V (physical) or 75 V (beam), adjusted by the bonus.
int32_t ShieldValue(GearPtr shield);
// Subtype 0..1 (else 0), class 1..10, bonus -5..5.
void CheckShieldRange(GearPtr shield);
// A physical shield may carry weapons as components; a beam shield nothing.
bool IsLegalShieldSub(GearPtr shield, GearPtr item);

// "Class <V> <module kind> Armor".
std::string ArmorName(GearPtr armor);
// 2 V.
int16_t ArmorBaseMass(GearPtr armor);
// 5 V^3 + 10 V^2 + 35 V.
int32_t ArmorValue(GearPtr armor);
// Module kind 1..9 (else storage), class 0..10.
void CheckArmorRange(GearPtr armor);
// Weapons, movement systems and electronics may be built into armour.
bool IsLegalArmorSub(GearPtr armor, GearPtr item);
// True when the master's trait text (form name of a mecha, trait text of a
// character, empty otherwise) matches the armour's "FITS" criteria.
bool ArmorFitsMaster(GearPtr armor, GearPtr master);

// Module start: fills the rows of kinds 10 and 11 of the kind table and the
// armour-fit hook.
void InitHvGuardModule();
void FinishHvGuardModule();
