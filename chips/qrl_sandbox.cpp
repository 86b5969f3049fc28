// The library set of a chip state.  A chip gets the base library without
// file loading, text chunks only and no finalizers; string, table, math,
// coroutine and utf8 (bit under LuaJIT); os reduced to its clock functions;
// io reduced to opening the chip's own suspend file.  math.random draws from
// the game's runtime generator.  C functions that could run for long out of
// the count hook's reach (pattern matching, string.rep) are bounded.
//
// The Lua C functions here keep no C++ object alive across a Lua call that
// may raise an error: under Lua 5.3 an error unwinds with longjmp.
#include <cstdint>
#include <string>

#include "chips/qrl.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_lua.h"
#include "core/errmsg.h"
#include "core/rnd.h"
#include "platform/paths.h"

namespace {

// Removes a global.
void DropGlobal(lua_State* L, const char* name) {
    lua_pushnil(L);
    lua_setglobal(L, name);
}

// Moves the field of the table on top into the table below it.
void CopyField(lua_State* L, int from, int to, const char* name) {
    lua_getfield(L, from, name);
    lua_setfield(L, to, name);
}

// Replaces the named function of the table (or global) at index with a C
// closure holding the original as its upvalue.
void WrapField(lua_State* L, int table, const char* name, lua_CFunction wrapper) {
    lua_getfield(L, table, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, table, name);
}

// ---- base ------------------------------------------------------------------

// load / loadstring with the mode forced to text.
int SafeLoad(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (n >= 2) {
        lua_pushvalue(L, 2);
    } else {
        lua_pushnil(L);
    }
    lua_pushstring(L, "t");
    if (n >= 4) lua_pushvalue(L, 4);
    lua_call(L, n >= 4 ? 4 : 3, LUA_MULTRET);
    return lua_gettop(L) - n;
}

// setmetatable refusing finalizers: they run during collection and at close
// with the count hook off, so a looping one would hang the game.
int SafeSetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushstring(L, "__gc");
        lua_rawget(L, 2);
        const bool hasGc = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (hasGc) return luaL_error(L, "setmetatable: a chip may not set a __gc metamethod");
    }
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// ---- string ----------------------------------------------------------------

// string.rep with its result bounded by the state's memory limit, and an
// empty result answered at once (the library would loop n times for it).
int SafeRep(lua_State* L) {
    size_t len = 0;
    size_t sepLen = 0;
    luaL_checklstring(L, 1, &len);
    const lua_Integer n = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &sepLen);
    if (n <= 0 || len + sepLen == 0) {
        lua_pushstring(L, "");
        return 1;
    }
    const uint64_t count = static_cast<uint64_t>(n);
    const uint64_t limit = static_cast<uint64_t>(QRL_LIMITS.StateBytes);
    if (count > limit || len > limit || sepLen > limit || len * count + sepLen * (count - 1) > limit) {
        return luaL_error(L, "string.rep: resulting string too large");
    }
    QRL_ChargeWork(L, static_cast<int64_t>((len + sepLen) * count / 64));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// ---- table -------------------------------------------------------------------

// table.move charged by the elements it visits: over plain tables it would
// loop in C out of the hook's reach, for up to 2^63 elements.
int ChargedMove(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    if (last >= first) {
        const uint64_t count = static_cast<uint64_t>(last) - static_cast<uint64_t>(first) + 1;
        QRL_ChargeWork(L, count > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(count));
    }
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

// ---- math ------------------------------------------------------------------

uint64_t DrawBelow(uint64_t range) {
    if (range <= UINT32_MAX) return RandomU32(static_cast<uint32_t>(range));
    const uint64_t high = RandomU32(UINT32_MAX);
    const uint64_t low = RandomU32(UINT32_MAX);
    return ((high << 32) | low) % range;
}

int ChipRandom(lua_State* L) {
    lua_Integer low = 1;
    lua_Integer high = 0;
    switch (lua_gettop(L)) {
        case 0:
            lua_pushnumber(L, static_cast<lua_Number>(RandomU32(UINT32_MAX)) / 4294967296.0);
            return 1;
        case 1:
            high = luaL_checkinteger(L, 1);
            break;
        case 2:
            low = luaL_checkinteger(L, 1);
            high = luaL_checkinteger(L, 2);
            break;
        default: return luaL_error(L, "wrong number of arguments");
    }
    luaL_argcheck(L, low <= high, lua_gettop(L), "interval is empty");
    const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    const uint64_t draw = range == 0 ? (DrawBelow(UINT64_MAX) ^ (DrawBelow(2) << 63)) : DrawBelow(range);
    const lua_Integer value = static_cast<lua_Integer>(static_cast<uint64_t>(low) + draw);
    if constexpr (qrl_lua::kIsLuaJit) {
        lua_pushnumber(L, static_cast<lua_Number>(value));
    } else {
        lua_pushinteger(L, value);
    }
    return 1;
}

// The game's generator is seeded by the game alone.
int ChipRandomSeed(lua_State*) { return 0; }

// ---- io --------------------------------------------------------------------

// The native path of the running chip's suspend file when the name a chip
// passed is that file; kept here between the check and the call.
std::string SUSPEND_PATH;

// True when the name is the running chip's suspend file name (in the game's
// form or the native one); logs the WARNING otherwise.
bool AllowSuspendFile(lua_State* L, const char* routine, const char* name, size_t len) {
    const std::string wanted(name, len);
    const std::string own = GetSuspendFileName(QRL_RunningBoard(L), QRL_RunningGear(L));
    if (!own.empty() && (wanted == own || wanted == NativePath(own))) {
        SUSPEND_PATH = NativePath(own);
        return true;
    }
    std::string shown = wanted.substr(0, 255);
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 32) ch = '?';
    }
    ErrorMessage_Fork(std::string("WARNING: ") + routine + "() refuses the file name \"" + shown +
                      "\": a chip opens its own suspend file only.");
    return false;
}

int RefuseFile(lua_State* L, const char* name) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: a chip opens its own suspend file only", name);
    return 2;
}

// io.open and io.lines on the suspend file alone.
int SafeOpenOrLines(lua_State* L, const char* routine) {
    size_t len = 0;
    const char* name = lua_type(L, 1) == LUA_TSTRING ? lua_tolstring(L, 1, &len) : nullptr;
    if (name == nullptr || !AllowSuspendFile(L, routine, name, len)) return RefuseFile(L, name ? name : "?");
    lua_pushstring(L, SUSPEND_PATH.c_str());
    lua_replace(L, 1);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

// file:write charged to the chip's budget by the bytes written, so a chip
// cannot fill the disk through its suspend file.
int ChargedWrite(lua_State* L) {
    int64_t bytes = 0;
    for (int i = 2; i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) == LUA_TSTRING) bytes += static_cast<int64_t>(qrl_lua::RawLen(L, i));
        else bytes += 32;
    }
    QRL_ChargeWork(L, bytes / 8);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

int SafeIoOpen(lua_State* L) { return SafeOpenOrLines(L, "io.open"); }
int SafeIoLines(lua_State* L) { return SafeOpenOrLines(L, "io.lines"); }

// ---- assembling ------------------------------------------------------------

void OpenBase(lua_State* L) {
#if defined(HV_LUA_JIT)
    qrl_lua::OpenLib(L, "", luaopen_base);
    qrl_lua::OpenLib(L, LUA_TABLIBNAME, luaopen_table);
    qrl_lua::OpenLib(L, LUA_STRLIBNAME, luaopen_string);
    qrl_lua::OpenLib(L, LUA_MATHLIBNAME, luaopen_math);
    qrl_lua::OpenLib(L, LUA_BITLIBNAME, luaopen_bit);
#else
    qrl_lua::OpenLib(L, "_G", luaopen_base);
    qrl_lua::OpenLib(L, LUA_COLIBNAME, luaopen_coroutine);
    qrl_lua::OpenLib(L, LUA_TABLIBNAME, luaopen_table);
    qrl_lua::OpenLib(L, LUA_STRLIBNAME, luaopen_string);
    qrl_lua::OpenLib(L, LUA_MATHLIBNAME, luaopen_math);
    qrl_lua::OpenLib(L, LUA_UTF8LIBNAME, luaopen_utf8);
#endif
    DropGlobal(L, "dofile");
    DropGlobal(L, "loadfile");
    DropGlobal(L, "newproxy");
    lua_getglobal(L, "_G");
    const int g = lua_gettop(L);
    WrapField(L, g, "load", SafeLoad);
    if constexpr (qrl_lua::kIsLuaJit) WrapField(L, g, "loadstring", SafeLoad);
    WrapField(L, g, "setmetatable", SafeSetMetatable);
    lua_pop(L, 1);
}

void OpenReducedOs(lua_State* L) {
    qrl_lua::OpenLib(L, LUA_OSLIBNAME, luaopen_os);
    lua_getglobal(L, LUA_OSLIBNAME);
    const int full = lua_gettop(L);
    lua_newtable(L);
    const int reduced = lua_gettop(L);
    for (const char* name : {"time", "clock", "date", "difftime"}) CopyField(L, full, reduced, name);
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);
}

void OpenReducedIo(lua_State* L) {
    qrl_lua::OpenLib(L, LUA_IOLIBNAME, luaopen_io);
    lua_getglobal(L, LUA_IOLIBNAME);
    const int full = lua_gettop(L);
    lua_newtable(L);
    const int reduced = lua_gettop(L);
    CopyField(L, full, reduced, "type");
    lua_getfield(L, full, "open");
    lua_pushcclosure(L, SafeIoOpen, 1);
    lua_setfield(L, reduced, "open");
    lua_getfield(L, full, "lines");
    lua_pushcclosure(L, SafeIoLines, 1);
    lua_setfield(L, reduced, "lines");
    lua_setglobal(L, LUA_IOLIBNAME);
    lua_pop(L, 1);
    // The file methods: their table is the handles' metatable or its __index.
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_getfield(L, -1, "__index");
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
        }
        lua_getfield(L, -1, "write");
        if (lua_type(L, -1) == LUA_TFUNCTION) {
            lua_pushcclosure(L, ChargedWrite, 1);
            lua_setfield(L, -2, "write");
        } else {
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void ReplaceMathStringAndTable(lua_State* L) {
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_pushcfunction(L, ChipRandom);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, ChipRandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
    lua_getglobal(L, LUA_STRLIBNAME);
    WrapField(L, lua_gettop(L), "rep", SafeRep);
    lua_pop(L, 1);
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_getfield(L, -1, "move");
    const bool hasMove = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 1);
    if (hasMove) WrapField(L, lua_gettop(L), "move", ChargedMove);
    lua_pop(L, 1);
    QRL_InstallPatternFunctions(L);
}

}  // namespace

void QRL_OpenSandbox(lua_State* L) {
    OpenBase(L);
    OpenReducedOs(L);
    OpenReducedIo(L);
    ReplaceMathStringAndTable(L);
}
