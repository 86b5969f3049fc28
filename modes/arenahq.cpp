#include "modes/arenahq.h"

#include "core/errmsg.h"

void CreateNewUnit() {}
void LoadUnit() {}

void InitArenaHqModule() { LogModuleStart("arenahq"); }

void FinishArenaHqModule() { LogModuleFinish("arenahq"); }
