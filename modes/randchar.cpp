#include "modes/randchar.h"

#include "core/errmsg.h"

void GenerateNewPC() {}

void InitRandCharModule() { LogModuleStart("randchar"); }

void FinishRandCharModule() { LogModuleFinish("randchar"); }
