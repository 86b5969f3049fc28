#include "modes/services.h"

#include "core/errmsg.h"

void InitServicesModule() { LogModuleStart("services"); }

void FinishServicesModule() { LogModuleFinish("services"); }
