// Chip runtime states are Lua states; the gear tree holds them as opaque
// pointers so that core code needs no Lua header.
#include "chips/qrl.h"

// Both Lua 5.3 and LuaJIT are C libraries whose lua.h has no C++ guard.
extern "C" {
#include <lua.h>
}

#include "core/errmsg.h"
#include "core/ui4hv.h"

void QRL_Close(void* state, const std::string& fileName) {
    if (state == nullptr) return;
    if (DEBUG_TRACEQRL) ErrorMessage_Fork("TRACE: QRL_close( " + fileName + " ).");
    lua_close(static_cast<lua_State*>(state));
}
