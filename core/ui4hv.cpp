#include "core/ui4hv.h"

bool DEBUG_TRACEMACRO = true;
bool DEBUG_TRACEQRL = true;
