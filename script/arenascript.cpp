#include "script/arenascript.h"

#include "core/errmsg.h"

void InitArenaScriptModule() { LogModuleStart("arenascript"); }

void FinishArenaScriptModule() { LogModuleFinish("arenascript"); }
