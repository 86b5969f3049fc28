#include "script/interact.h"

#include "core/errmsg.h"

void InitInteractModule() { LogModuleStart("interact"); }

void FinishInteractModule() { LogModuleFinish("interact"); }
