#include "combat/arenacfe.h"

#include "core/errmsg.h"

void InitArenaCfeModule() { LogModuleStart("arenacfe"); }

void FinishArenaCfeModule() { LogModuleFinish("arenacfe"); }
