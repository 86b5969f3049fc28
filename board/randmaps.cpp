#include "board/randmaps.h"

#include "core/errmsg.h"

void InitRandMapsModule() { LogModuleStart("randmaps"); }

void FinishRandMapsModule() { LogModuleFinish("randmaps"); }
