#include "script/interact.h"

#include "core/errmsg.h"

int16_t ReactionScore(GearPtr, GearPtr, GearPtr) { return 0; }

void CheckMechaEquipped(GameBoard*) {}

void InitInteractModule() { LogModuleStart("interact"); }

void FinishInteractModule() { LogModuleFinish("interact"); }
