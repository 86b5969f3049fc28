// Benchmarks of the chip runtime, each beside a reference case in the same
// program: a decision of a one-step chip against the same Lua function called
// on an unguarded state (the count hook's cost), 1000 host calls with their
// argument and reference checks against 1000 calls of a Lua function, and
// opening a chip (sandbox, script, host API, start entry) against a bare
// state with every standard library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "chips/qrl_lua.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"

namespace {

constexpr const char* ONE_STEP =
    "function qrl_chip_start() end function qrl_chip_destroy() end "
    "function qrl_chip0000(m, gb) SetChipMode(gb, m, 4) return '0000' end";
constexpr const char* HOST_CALLS =
    "function qrl_chip_start() end function qrl_chip_destroy() end "
    "function qrl_chip0000(m, gb) for i = 1, 1000 do SetChipMode(gb, m, 0) end SetChipMode(gb, m, 4) "
    "return '0000' end";
constexpr const char* LUA_CALLS =
    "function f(m, gb, x) return x ~= nil end "
    "function qrl_chip0000(m, gb) for i = 1, 1000 do f(gb, m, 0) end return '0000' end";

void Prepare() {
    static const bool ready = [] {
        DEBUG_MEMORYLEAK = false;
        SetDebugBuildForTests(false);
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "hv-bench-chips";
        std::filesystem::create_directories(root / "LuaData");
        std::filesystem::current_path(root);
        CONFIG_DIRECTORY = "";
        InitQrlInitModule();
        for (auto [name, source] : {std::pair{"QRLone", ONE_STEP}, {"QRLhost", HOST_CALLS}}) {
            std::ofstream(root / "LuaData" / (std::string(name) + ".lua")) << source;
        }
        return true;
    }();
    (void)ready;
}

// A board with the chip's mecha.
struct Scene {
    GameBoard* board = NewMap();
    GearPtr mecha = nullptr;
    explicit Scene(const char* chip) {
        mecha = AddGear(board->Meks, nullptr);
        mecha->G = GG_MECHA;
        SetSAtt(mecha->SA, std::string("QRL <") + chip + ">");
        QRL_Start(mecha, board);
    }
    ~Scene() {
        QRL_Destroy(mecha, board);
        DisposeMap(board);
    }
};

// A bare state with every standard library; under LuaJIT with its compiler
// off, as chips run, so the ratios show the guards alone.
lua_State* BareState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
#if defined(HV_LUA_JIT)
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
#endif
    return L;
}

// The chip's step as GetQRLInput calls it (one host call, SetChipMode, in
// it), without the enemy test.
void BM_ChipStep(benchmark::State& state) {
    Prepare();
    Scene scene("QRLone");
    auto* L = static_cast<lua_State*>(scene.mecha->QRL);
    for (auto _ : state) {
        lua_getglobal(L, "qrl_chip0000");
        lua_pushlightuserdata(L, scene.mecha);
        lua_pushlightuserdata(L, scene.board);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 1, 0));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_ChipStep);

// Reference: the same function on a bare state.
void BM_ReferenceBareStep(benchmark::State& state) {
    lua_State* L = BareState();
    luaL_dostring(L, "function qrl_chip0000(m, gb) return '0000' end");
    for (auto _ : state) {
        lua_getglobal(L, "qrl_chip0000");
        lua_pushnil(L);
        lua_pushnil(L);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 1, 0));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_ReferenceBareStep);

// 1000 host calls with their argument and reference checks.
void BM_HostCalls1000(benchmark::State& state) {
    Prepare();
    Scene scene("QRLhost");
    auto* L = static_cast<lua_State*>(scene.mecha->QRL);
    for (auto _ : state) {
        lua_getglobal(L, "qrl_chip0000");
        lua_pushlightuserdata(L, scene.mecha);
        lua_pushlightuserdata(L, scene.board);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 1, 0));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_HostCalls1000);

// Reference: 1000 calls of a Lua function on a bare state.
void BM_ReferenceLuaCalls1000(benchmark::State& state) {
    lua_State* L = BareState();
    luaL_dostring(L, LUA_CALLS);
    for (auto _ : state) {
        lua_getglobal(L, "qrl_chip0000");
        lua_pushnil(L);
        lua_pushnil(L);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 1, 0));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_ReferenceLuaCalls1000);

// Opening a chip: sandbox, script, host API and start entry, then closing.
void BM_ChipOpen(benchmark::State& state) {
    Prepare();
    GameBoard* board = NewMap();
    GearPtr mecha = AddGear(board->Meks, nullptr);
    mecha->G = GG_MECHA;
    SetSAtt(mecha->SA, "QRL <QRLone>");
    for (auto _ : state) {
        QRL_Start(mecha, board);
        QRL_Destroy(mecha, board);
    }
    DisposeMap(board);
}
BENCHMARK(BM_ChipOpen);

// Reference: a bare state with every standard library and the same script.
void BM_ReferenceBareOpen(benchmark::State& state) {
    for (auto _ : state) {
        lua_State* L = BareState();
        luaL_dostring(L, ONE_STEP);
        lua_close(L);
    }
}
BENCHMARK(BM_ReferenceBareOpen);

}  // namespace
