// Modules and modifiers.  A module (kind GG_MODULE) is a body part of a
// mecha or a character: S is its kind (1..NUMMODULE), V its size, Stat 1
// its armour, Stat 2 the resizable flag, Stat 3 the information tier.  A
// modifier (kind GG_MODIFIER) raises a character's statistics or a skill:
// S 1 stat modifier (Stat 1..8 the bonuses), S 2 skill modifier (Stat 1 the
// skill, Stat 2 the bonus); V is its trauma.  This module also holds the
// form-by-module table that says which module kinds work in which mecha
// form, and declares the string-attribute keys of modules.
//
// Invariants: module kinds outside 1..NUMMODULE are never used to index
// CMODULE; the base routines answer 0 for them until the range check makes
// them storage.  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"
#include "kinds/hvmecha.h"

inline constexpr int16_t NUMMODULE = 9;

inline constexpr int16_t GS_BODY = 1;
inline constexpr int16_t GS_HEAD = 2;
inline constexpr int16_t GS_ARM = 3;
inline constexpr int16_t GS_LEG = 4;
inline constexpr int16_t GS_WING = 5;
inline constexpr int16_t GS_TAIL = 6;
inline constexpr int16_t GS_TURRET = 7;
inline constexpr int16_t GS_STORAGE = 8;
inline constexpr int16_t GS_CONVERSION = 9;

// Hit-point codes of module kinds.
inline constexpr uint8_t MHP_NOHP = 0;
inline constexpr uint8_t MHP_EQUALSIZE = 1;
inline constexpr uint8_t MHP_SIZEPLUSONE = 2;
inline constexpr uint8_t MHP_SIZETIMESTWO = 3;
inline constexpr uint8_t MHP_HALFSIZE = 4;

// One module kind: its name and hit-point code.
struct ModuleDesc {
    const char* Name;
    uint8_t MHP;
};

// Module kinds by S 1..NUMMODULE (entry 0 unused).
inline constexpr ModuleDesc CMODULE[NUMMODULE + 1] = {
    {"", MHP_NOHP},
    {"Body", MHP_SIZETIMESTWO},
    {"Head", MHP_HALFSIZE},
    {"Arm", MHP_EQUALSIZE},
    {"Leg", MHP_SIZEPLUSONE},
    {"Wing", MHP_HALFSIZE},
    {"Tail", MHP_EQUALSIZE},
    {"Turret", MHP_HALFSIZE},
    {"Storage", MHP_NOHP},
    {"Conversion", MHP_EQUALSIZE},
};

// Which module kinds work in which form: FORMXMODULE[form][module kind],
// form 0..8, module kind 1..9 (column 0 unused, false).
inline constexpr bool FORMXMODULE[NUMFORM][NUMMODULE + 1] = {
    //      Body  Head   Arm    Leg    Wing   Tail   Turret Stor. Conv.
    {false, true, true,  true,  true,  true,  true,  false, true, true},   // Battroid
    {false, true, true,  false, true,  true,  true,  false, true, true},   // Zoanoid
    {false, true, false, false, false, false, false, true,  true, true},   // GroundHugger
    {false, true, true,  false, true,  false, true,  true,  true, true},   // Arachnoid
    {false, true, false, false, false, true,  false, false, true, true},   // AeroFighter
    {false, true, true,  false, true,  true,  true,  false, true, true},   // Ornithoid
    {false, true, true,  true,  true,  true,  true,  false, true, true},   // Gerwalk
    {false, true, false, false, false, true,  false, true,  true, true},   // HoverFighter
    {false, true, false, false, false, false, false, true,  true, true},   // GroundCar
};

// Module statistics.
inline constexpr int16_t STAT_ARMOR = 1;
inline constexpr int16_t STAT_RESIZABLE = 2;
inline constexpr int16_t STAT_INFOTIER = 3;

// Modifier subtypes and statistics.
inline constexpr int16_t GS_STATMODIFIER = 1;
inline constexpr int16_t GS_SKILLMODIFIER = 2;
inline constexpr int16_t STAT_SKILLTOMODIFY = 1;
inline constexpr int16_t STAT_SKILLMODBONUS = 2;

// String-attribute keys of modules (size adjustments, plugs and receptacles)
// and of the transformation and part-separation rules.
inline constexpr const char* SATT_ADJUSTMENT_DP = "ADJUSTMENT_DP";
inline constexpr const char* SATT_ADJUSTMENT_MASS = "ADJUSTMENT_MASS";
inline constexpr const char* SATT_ADJUSTMENT_CMX = "ADJUSTMENT_CMX";
inline constexpr const char* SATT_ADJUSTMENT_PV = "ADJUSTMENT_PV";
inline constexpr const char* SATT_SUBCOM_RECEPTACLE = "SUBCOM_RECEPTACLE";
inline constexpr const char* SATT_SUBCOM_PLUG = "SUBCOM_PLUG";
inline constexpr const char* SATT_EXARMOR_RECEPTACLE = "EXARMOR_RECEPTACLE";
inline constexpr const char* SATT_EXARMOR_PLUG = "EXARMOR_PLUG";
inline constexpr const char* SATT_SHIELD_RECEPTACLE = "SHIELD_RECEPTACLE";
inline constexpr const char* SATT_SHIELD_PLUG = "SHIELD_PLUG";
inline constexpr const char* SATT_CUSTOM_ENGINE = "CUSTOM_ENGINE";
inline constexpr const char* SATT_CYBERSLOT = "CYBERSLOT";
inline constexpr const char* SATT_TRANSFORMABLE = "TRANSFORMABLE";
inline constexpr const char* SATT_TRANSFORM_CURRENT = "TRANSFORM_CURRENT";
inline constexpr const char* SATT_TRANSFORM_NAME_ = "TRANSFORM_NAME_";
inline constexpr const char* SATT_TRANSFORM_GS_ = "TRANSFORM_GS_";
inline constexpr const char* SATT_TRANSFORM_SDL_SPRITE_ = "TRANSFORM_SDL_SPRITE_";
inline constexpr const char* SATT_TRANSFORM_WAIT_ = "TRANSFORM_WAIT_";
inline constexpr const char* SATT_TRANSFORM_WEAPON_LOCK_ = "TRANSFORM_WEAPON_LOCK_";
inline constexpr const char* SATT_SEPARABLE = "SEPARABLE";
inline constexpr const char* SATT_SEPARATE_NAME_ = "SEPARATE_NAME_";
inline constexpr const char* SATT_SEPARATE_WAIT_ = "SEPARATE_WAIT_";
inline constexpr const char* SATT_SEPARATE_ = "SEPARATE_";
inline constexpr const char* SATT_DESTROYED = "DESTROYED";

// Module kind whose name equals the given one ignoring case; -1 if none.
int16_t LookupModuleCode(const std::string& name);
// Kind initialiser: takes the parent's material.
void InitModule(GearPtr part);
// Base hit points (-1 for a storage module).
int16_t ModuleBaseDamage(GearPtr part);
// Base mass including the armour.
int16_t ModuleBaseMass(GearPtr part);
// Slots the module's components may use.
int16_t ModuleComplexity(GearPtr part);
// The module kind's name; "Unknown" for anything else.
std::string ModuleName(GearPtr part);
// Clamps kind, size, armour, information tier and statistics.
void CheckModuleRange(GearPtr part);
// May the module carry the item (shields and external armour).
bool IsLegalModuleInv(GearPtr slot, GearPtr item);
// May the item be installed in the module.
bool IsLegalModuleSub(GearPtr slot, GearPtr item);

// Price of a modifier gear.
int32_t ModifierCost(GearPtr part);
// Clamps a modifier's subtype, trauma, scale and bonuses.
void CheckModifierRange(GearPtr part);

// Module start: fills the module and modifier rows of the kind table and
// the form-by-module hook.
void InitHvModuleModule();
void FinishHvModuleModule();
