#include "modes/arenaplay.h"

#include "core/errmsg.h"

void InitArenaPlayModule() { LogModuleStart("arenaplay"); }

void FinishArenaPlayModule() { LogModuleFinish("arenaplay"); }
