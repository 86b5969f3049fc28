// The Lua headers of the build's runtime (Lua 5.3 or LuaJIT with the 5.1
// interface) and the few calls whose form differs between the two.
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#if defined(HV_LUA_JIT)
#include <luajit.h>
#endif
}

namespace qrl_lua {

#if defined(HV_LUA_JIT)
inline constexpr bool kIsLuaJit = true;
#else
inline constexpr bool kIsLuaJit = false;
#endif

// Opens one standard library and sets its global (inside a protected call).
inline void OpenLib(lua_State* L, const char* name, lua_CFunction open) {
#if defined(HV_LUA_JIT)
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
#else
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
#endif
}

// Length of a table or string without metamethods.
inline size_t RawLen(lua_State* L, int index) {
#if defined(HV_LUA_JIT)
    return lua_objlen(L, index);
#else
    return lua_rawlen(L, index);
#endif
}

}  // namespace qrl_lua
