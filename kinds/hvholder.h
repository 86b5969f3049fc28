// Holders: the rules of gears of kind GG_HOLDER, the hands and mounting
// points in which a master carries weapons (and, on a mounting point,
// movement systems).  A holder's V is always 1 and its statistics carry
// nothing; it has 1 hit point, mass 1 and value 15.  The module keeps no
// state.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"

inline constexpr int16_t GS_HAND = 0;
inline constexpr int16_t GS_MOUNT = 1;  // mounting point

// "Hand" or "Mounting Point".
std::string HolderName(GearPtr holder);
// Subtype 0..1 (else mounting point), V 1, statistics cleared.
void CheckHolderRange(GearPtr holder);
// A hand holds weapons, a mounting point weapons and movement systems, of
// the holder's own scale.
bool IsLegalHolderInv(GearPtr holder, GearPtr item);

// Module start: fills the row of kind 7 of the kind table.
void InitHvHolderModule();
void FinishHvHolderModule();
