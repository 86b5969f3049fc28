#include "combat/aibrain.h"

#include "core/errmsg.h"

void InitAiBrainModule() { LogModuleStart("aibrain"); }

void FinishAiBrainModule() { LogModuleFinish("aibrain"); }
