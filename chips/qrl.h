// The chip operations the gear tree needs: closing the Lua state of a gear's
// chip when the gear is freed.  The rest of the chip runtime joins this
// module later.
#pragma once
#include <string>

// Closes a chip's Lua state (none: nothing); with DEBUG_TRACEQRL on it first
// logs "TRACE: QRL_close( <file name> ).".
void QRL_Close(void* state, const std::string& fileName);
