#include "chips/qrl_init.h"

#include "core/errmsg.h"

void InitQrlInitModule() { LogModuleStart("qrl_init"); }

void FinishQrlInitModule() { LogModuleFinish("qrl_init"); }
