// The board form of the extended gear description: the description itself
// lives with the gear kinds, which cannot see the board record; the board
// only lends its clock, against which a weapon's recharge is measured.
#include "board/locale.h"
#include "kinds/damage.h"

std::string ExtendedDescription(const GameBoard* gb, GearPtr gear, bool showExtras) {
    return ExtendedDescriptionAt(gb != nullptr ? gb->ComTime : 0, gear, showExtras);
}
