#include "modes/mapedit.h"

#include "core/errmsg.h"

void EditMap() {}

void InitMapEditModule() { LogModuleStart("mapedit"); }

void FinishMapEditModule() { LogModuleFinish("mapedit"); }
