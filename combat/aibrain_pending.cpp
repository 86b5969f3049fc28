// Do-nothing forms of the weapon-choice, lancemate and taunt rules, which
// the order handlers already call: a computer-driven gear moves but does
// not yet attack, help its allies or speak.  Replaced, file and all, when
// those rules are built.
#include "combat/aibrain.h"

void AttackTargetOfOppurtunity(GameBoard*, GearPtr) {}

void SelectPurgePartsMode(GearPtr, GameBoard*) {}

void LancemateUsefulAction(GearPtr, GameBoard*) {}

void NPC_CombatTaunt(GameBoard*, GearPtr, const std::string&) {}
