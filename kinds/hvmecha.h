// Mecha: the rules of gears of kind GG_MECHA, and the tables of mecha forms
// that the movement rules, ratings, prices and descriptions read.  A mecha's
// S is its form (0..NUMFORM-1), V its size (1..10), Scale 2 once
// initialised; its Stat fields carry nothing.
//
// Invariants: the form tables are indexed by form from 0; readers hold the
// form in 0..NUMFORM-1 before indexing (the range check does the same to the
// gear).  The module keeps no state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t NUMFORM = 9;

inline constexpr int16_t GS_BATTROID = 0;
inline constexpr int16_t GS_ZOANOID = 1;
inline constexpr int16_t GS_GROUNDHUGGER = 2;
inline constexpr int16_t GS_ARACHNOID = 3;
inline constexpr int16_t GS_AEROFIGHTER = 4;
inline constexpr int16_t GS_ORNITHOID = 5;
inline constexpr int16_t GS_GERWALK = 6;
inline constexpr int16_t GS_HOVERFIGHTER = 7;
inline constexpr int16_t GS_GROUNDCAR = 8;

// Form names by form 0..8.
inline constexpr const char* FORMNAME[NUMFORM] = {
    "Battroid",  "Zoanoid", "GroundHugger", "Arachnoid", "AeroFighter",
    "Ornithoid", "Gerwalk", "HoverFighter", "GroundCar"};
// Manoeuvre bonus of each form.
inline constexpr int16_t FORMMVBONUS[NUMFORM] = {1, 2, -1, 0, -5, -1, -3, -3, -1};
// Targeting bonus of each form.
inline constexpr int16_t FORMTRBONUS[NUMFORM] = {1, -1, 2, 1, -1, -2, 0, 0, 1};

// True when a form is in 0..NUMFORM-1.
inline constexpr bool IsMechaForm(int form) { return form >= 0 && form < NUMFORM; }

// Kind initialiser: mecha scale.
void InitMecha(GearPtr mek);
// Default name: the form name; "Not A Mecha" for any other gear.
std::string MechaName(GearPtr mek);
// Clamps form, size and statistics.
void CheckMechaRange(GearPtr mek);
// May part be a component of the mecha.
bool IsLegalMechaSubCom(GearPtr mek, GearPtr part);
// The trait text used to match armour fits: the form name.
std::string MechaTraitDesc(GearPtr mek);

// Module start: fills the mecha row of the kind table and the form hooks.
void InitHvMechaModule();
void FinishHvMechaModule();
