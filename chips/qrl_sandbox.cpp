// The library set of a chip state.  A chip gets the base library without
// file loading, text chunks only and no finalizers; string, table, math,
// coroutine and utf8 (bit under LuaJIT); os reduced to its clock functions;
// io reduced to opening the chip's own suspend file.  math.random draws from
// the game's runtime generator.  C functions that could run for long out of
// the count hook's reach (pattern matching, string.rep, the string, utf8 and
// table functions that walk what they are given) are charged by the size
// they handle, and every charge looks at the chip's clock.  The suspend file
// grows to QRL_LIMITS.SuspendFileBytes at most.
//
// The Lua C functions here keep no C++ object alive across a Lua call that
// may raise an error: under Lua 5.3 an error unwinds with longjmp.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

// load / loadstring with the mode forced to text; a text chunk is charged
// by its size (a reader function runs as counted Lua code).
int SafeLoad(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) QRL_ChargeWork(L, static_cast<int64_t>(qrl_lua::RawLen(L, 1)) / 16);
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

// ---- charged by size ---------------------------------------------------------

// How a wrapped library function is charged before it runs (its string
// results are charged after it, by their size).
enum class Cost : int {
    Strings,  // by the bytes of its string arguments and the number of arguments
    Format,   // as Strings, and each byte of its format (argument 1) may cost a conversion
    Range,    // by the elements of its table (or of the range its arguments name)
    Sort,     // by n log n comparisons of its table
    Collect,  // by the memory a collection walks
};

constexpr int64_t BYTES_PER_UNIT = 16;
constexpr int64_t UNITS_PER_ELEMENT = 4;
constexpr int64_t UNITS_PER_FORMAT_BYTE = 4;
constexpr int64_t MAX_UNITS = INT64_MAX / 4;

int64_t Clamp(uint64_t units) {
    return units > static_cast<uint64_t>(MAX_UNITS) ? MAX_UNITS : static_cast<int64_t>(units);
}

// Elements times their cost, saturating: a range may name 2^63 elements.
int64_t ElementUnits(uint64_t count) {
    if (count > static_cast<uint64_t>(MAX_UNITS / UNITS_PER_ELEMENT)) return MAX_UNITS;
    return static_cast<int64_t>(count) * UNITS_PER_ELEMENT + 1;
}

int64_t StringArgUnits(lua_State* L) {
    uint64_t bytes = 0;
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        if (lua_type(L, i) == LUA_TSTRING) bytes += qrl_lua::RawLen(L, i);
    }
    return Clamp(bytes / BYTES_PER_UNIT + static_cast<uint64_t>(n));
}

// An integer argument (clamped to +-2^62), or the fallback when it is absent
// or not a number.
lua_Integer OptInteger(lua_State* L, int index, lua_Integer fallback) {
    if (lua_type(L, index) != LUA_TNUMBER) return fallback;
    constexpr double LIMIT = 4611686018427387904.0;
    const double d = static_cast<double>(lua_tonumber(L, index));
    if (!(d > -LIMIT)) return -static_cast<lua_Integer>(LIMIT);
    if (!(d < LIMIT)) return static_cast<lua_Integer>(LIMIT);
    return static_cast<lua_Integer>(d);
}

// Under Lua 5.3 the table functions take a length from __len, which a chip
// may make answer anything (and something else the second time): such
// tables are refused.
void RefuseLengthMetamethod(lua_State* L) {
    if constexpr (!qrl_lua::kIsLuaJit) {
        if (lua_type(L, 1) == LUA_TTABLE && luaL_getmetafield(L, 1, "__len") != 0) {
            lua_pop(L, 1);
            luaL_error(L, "a chip's table functions take no table with a __len metamethod");
        }
    }
}

// The elements of arguments 1 (table), first (default 1) and last (default
// the table's length): what concat, unpack, insert and remove walk.
int64_t RangeUnits(lua_State* L, int firstArg, int lastArg) {
    RefuseLengthMetamethod(L);
    const lua_Integer length =
        lua_type(L, 1) == LUA_TTABLE ? static_cast<lua_Integer>(qrl_lua::RawLen(L, 1)) : 0;
    const lua_Integer first = firstArg > 0 ? OptInteger(L, firstArg, 1) : 1;
    const lua_Integer last = lastArg > 0 ? OptInteger(L, lastArg, length) : length;
    uint64_t count = static_cast<uint64_t>(length);
    if (last >= first) {
        const uint64_t range = static_cast<uint64_t>(last) - static_cast<uint64_t>(first) + 1;
        if (range > count) count = range;
    }
    return ElementUnits(count);
}

int64_t SortUnits(lua_State* L) {
    RefuseLengthMetamethod(L);
    const uint64_t n = lua_type(L, 1) == LUA_TTABLE ? qrl_lua::RawLen(L, 1) : 0;
    uint64_t log = 1;
    while ((uint64_t{1} << log) < n && log < 63) ++log;
    return ElementUnits(n * log);
}

int64_t CollectUnits(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) {
        const std::string_view option(lua_tostring(L, 1));
        if (option == "count" || option == "isrunning") return 1;
    }
    const int64_t heap = int64_t{lua_gc(L, LUA_GCCOUNT, 0)} * 1024;
    return heap / BYTES_PER_UNIT + 1;
}

// The wrapper: upvalue 1 the library's function, upvalue 2 its Cost; the
// first and last arguments of a range are upvalues 3 and 4.
int ChargedBySize(lua_State* L) {
    int64_t units = 1;
    switch (static_cast<Cost>(lua_tointeger(L, lua_upvalueindex(2)))) {
        case Cost::Strings: units = StringArgUnits(L); break;
        case Cost::Format:
            units = StringArgUnits(L);
            if (lua_type(L, 1) == LUA_TSTRING) {
                units = Clamp(static_cast<uint64_t>(units) + qrl_lua::RawLen(L, 1) * UNITS_PER_FORMAT_BYTE);
            }
            break;
        case Cost::Range:
            units = RangeUnits(L, static_cast<int>(lua_tointeger(L, lua_upvalueindex(3))),
                               static_cast<int>(lua_tointeger(L, lua_upvalueindex(4))));
            break;
        case Cost::Sort: units = SortUnits(L); break;
        case Cost::Collect: units = CollectUnits(L); break;
    }
    QRL_ChargeWork(L, units);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    const int results = lua_gettop(L);
    uint64_t bytes = 0;
    for (int i = 1; i <= results; ++i) {
        if (lua_type(L, i) == LUA_TSTRING) bytes += qrl_lua::RawLen(L, i);
    }
    if (bytes >= BYTES_PER_UNIT) QRL_ChargeWork(L, Clamp(bytes / BYTES_PER_UNIT));
    return results;
}

// One function of a library table (or of the globals, for a null library)
// wrapped with its cost; a function the runtime lacks is left alone.
void Charge(lua_State* L, const char* library, const char* name, Cost cost, int firstArg = 0, int lastArg = 0) {
    lua_getglobal(L, library != nullptr ? library : "_G");
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, name);
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 2);
        return;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(cost));
    lua_pushinteger(L, firstArg);
    lua_pushinteger(L, lastArg);
    lua_pushcclosure(L, ChargedBySize, 4);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// utf8.codes: its iterator skips continuation bytes in C, so each step is
// charged by the distance it moved.  Upvalue 1: the library's iterator.
int ChargedCodesStep(lua_State* L) {
    const size_t len = lua_type(L, 1) == LUA_TSTRING ? qrl_lua::RawLen(L, 1) : 0;
    const lua_Integer from = OptInteger(L, 2, 0);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    const lua_Integer to = lua_gettop(L) > 0 ? OptInteger(L, 1, static_cast<lua_Integer>(len))
                                             : static_cast<lua_Integer>(len);
    const uint64_t moved = to > from ? static_cast<uint64_t>(to - from) : 0;
    QRL_ChargeWork(L, Clamp(moved / BYTES_PER_UNIT + 1));
    return lua_gettop(L);
}

// utf8.codes with its iterator replaced.  Upvalue 1: utf8.codes, 2: the
// charged iterator.
int ChargedCodes(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    if (lua_gettop(L) >= 1 && lua_type(L, 1) == LUA_TFUNCTION) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_replace(L, 1);
    }
    return lua_gettop(L);
}

void ChargeUtf8Codes(lua_State* L) {
    lua_getglobal(L, "utf8");
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "codes");
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 2);
        return;
    }
    // The library's iterator: the first result of codes("").
    lua_pushvalue(L, -1);
    lua_pushstring(L, "");
    lua_call(L, 1, 1);
    lua_pushcclosure(L, ChargedCodesStep, 1);
    lua_pushcclosure(L, ChargedCodes, 2);
    lua_setfield(L, -2, "codes");
    lua_pop(L, 1);
}

void ChargeBySize(lua_State* L) {
    for (const char* name : {"byte", "char", "reverse", "upper", "lower", "sub"}) {
        Charge(L, LUA_STRLIBNAME, name, Cost::Strings);
    }
    for (const char* name : {"format", "pack", "unpack"}) Charge(L, LUA_STRLIBNAME, name, Cost::Format);
    Charge(L, LUA_OSLIBNAME, "date", Cost::Format);
    for (const char* name : {"len", "codepoint", "offset", "char"}) Charge(L, "utf8", name, Cost::Strings);
    ChargeUtf8Codes(L);
    Charge(L, nullptr, "tonumber", Cost::Strings);
    Charge(L, nullptr, "tostring", Cost::Strings);
    Charge(L, nullptr, "collectgarbage", Cost::Collect);
    Charge(L, LUA_TABLIBNAME, "insert", Cost::Range);
    Charge(L, LUA_TABLIBNAME, "remove", Cost::Range);
    Charge(L, LUA_TABLIBNAME, "concat", Cost::Range, 3, 4);
    Charge(L, LUA_TABLIBNAME, "unpack", Cost::Range, 2, 3);
    Charge(L, nullptr, "unpack", Cost::Range, 2, 3);
    Charge(L, LUA_TABLIBNAME, "sort", Cost::Sort);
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
    if (!QRL_MayLog(L)) return false;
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

// The open file of a file handle; none for anything else or a closed file.
// Both runtimes keep the FILE pointer first in a handle.
FILE* OpenFileOf(lua_State* L, int index) {
    void* handle = luaL_testudata(L, index, LUA_FILEHANDLE);
    if (handle == nullptr) return nullptr;
#if defined(HV_LUA_JIT)
    return *static_cast<FILE**>(handle);
#else
    auto* stream = static_cast<luaL_Stream*>(handle);
    return stream->closef != nullptr ? stream->f : nullptr;
#endif
}

// The size the file would reach when the bytes were written at its
// position (or at its end, in append mode): no more than the larger of the
// two plus the bytes.  -1 when the file cannot be measured.
int64_t SizeAfterWrite(FILE* file, int64_t bytes) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, position, SEEK_SET) != 0) return -1;
    return (end > position ? end : position) + bytes;
}

void ReportSuspendFileFull(lua_State* L) {
    if (!QRL_MayLog(L)) return;
    ErrorMessage_Fork("WARNING: Mek(" + GetMekName_for_Trace(QRL_RunningGear(L)) +
                      ") file:write() refused: a chip's suspend file holds at most " +
                      std::to_string(QRL_LIMITS.SuspendFileBytes) + " bytes.");
}

// file:write charged to the chip's budget by the bytes written, and refused
// (nil and a message, as for a failed write) when the suspend file would
// pass its size cap, so a chip cannot fill the disk through it.
int ChargedWrite(lua_State* L) {
    int64_t bytes = 0;
    for (int i = 2; i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) == LUA_TSTRING) bytes += static_cast<int64_t>(qrl_lua::RawLen(L, i));
        else bytes += 32;
    }
    QRL_ChargeWork(L, bytes / 8);
    if (FILE* file = OpenFileOf(L, 1)) {
        const int64_t size = SizeAfterWrite(file, bytes);
        if (size < 0 || size > QRL_LIMITS.SuspendFileBytes) {
            ReportSuspendFileFull(L);
            lua_pushnil(L);
            lua_pushfstring(L, "the suspend file may hold at most %d bytes",
                            static_cast<int>(QRL_LIMITS.SuspendFileBytes));
            return 2;
        }
    }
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
    ChargeBySize(L);
}

}  // namespace

void QRL_OpenSandbox(lua_State* L) {
    OpenBase(L);
    OpenReducedOs(L);
    OpenReducedIo(L);
    ReplaceMathStringAndTable(L);
}
