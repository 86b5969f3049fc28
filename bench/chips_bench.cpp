// Benchmarks of the chip runtime, each beside a reference case in the same
// program: a decision of a one-step chip against the same Lua function called
// on an unguarded state (the count hook's cost), 1000 host calls with their
// argument and reference checks against 1000 calls of a Lua function, and
// opening a chip (sandbox, script, host API, start entry) against a bare
// state with every standard library.
// Also: a chip battle of six default-chip mecha of the shipped designs for
// 600 game seconds (counter: game seconds per wall second) against the same
// battle of AI-driven mecha; one default-chip decision against the same
// choice written in C++, and against the same decision without the wall
// clock; one Mek_G call against an empty protected call.
// The battle and the decision read a copy of the shipped data (HV_SOURCE_DATA,
// else the source tree's data/).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benchdata.h"
#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_init.h"
#include "chips/qrl_lua.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/effects.h"
#include "combat/se.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "tests/support/actingmecha.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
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
        // The data copy of the test sandbox (the default chip, the designs),
        // with the bench's own chips beside it.
        // Without the shipped data the battles have no one to fight and
        // would only log.
        hvbench::RequireSourceData();
        hvtest::ResetDataCopy();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path("/", ec);
            std::filesystem::remove_all(hvtest::Root(), ec);
        });
        return true;
    }();
    (void)ready;
    // At every case's start: a case that runs a scene makes the data copy
    // afresh (without the bench's chips) and resets the chip folders.
    CONFIG_DIRECTORY = "";
    InitQrlInitModule();
    const std::filesystem::path folder = std::filesystem::path(hvtest::DataDir()) / "LuaData";
    std::filesystem::create_directories(folder);
    for (auto [name, source] : {std::pair{"QRLone", ONE_STEP}, {"QRLhost", HOST_CALLS}}) {
        std::ofstream(folder / (std::string(name) + ".lua")) << source;
    }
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

// ---- One decision -------------------------------------------------------

// A default-chip mecha facing east with two loaded guns, an enemy it sees
// far out of reach: every decision looks, checks its ammunition, finds no
// weapon to fire or turn for, and sets off toward the enemy.
struct DecisionScene {
    GameBoard* board = NewMap();
    GearPtr mecha = nullptr, enemy = nullptr;
    DecisionScene() {
        board->Scale = 2;
        mecha = hvtest::ActingMecha(board, 10, 10, 2, "Bo");
        enemy = hvtest::ActingMecha(board, 40, 10, 3, "Bo");
        SetNAtt(enemy->NA, NAG_VISIBILITY, 2, NAV_SPOTTED);
        QRL_Start(mecha, board);
    }
    ~DecisionScene() {
        QRL_Destroy(mecha, board);
        DisposeMap(board);
    }
};

void StartCombatTables() {
    static const bool started = [] {
        hvtest::StartKindModules();
        InitI18nMsgModule();
        InitSeModule();
        ResetActionModule();
        InitEffectsModule();
        InitAbilityModule();
        return true;
    }();
    (void)started;
}

void BM_DefaultChipDecision(benchmark::State& state) {
    Prepare();
    StartCombatTables();
    DecisionScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(GetQRLInput(scene.mecha, scene.board));
}
BENCHMARK(BM_DefaultChipDecision);

// Reference for the cost of the clock: the same decision on a chip opened
// without a wall-clock bound (no clock read, the count hook every 1000
// instructions instead of every 100).
void BM_ReferenceDecisionUnclocked(benchmark::State& state) {
    Prepare();
    StartCombatTables();
    const QRL_Limits saved = QRL_LIMITS;
    QRL_LIMITS.MillisecondsPerCall = 0;
    QRL_LIMITS.MillisecondsPerDecision = 0;
    {
        DecisionScene scene;
        for (auto _ : state) benchmark::DoNotOptimize(GetQRLInput(scene.mecha, scene.board));
    }
    QRL_LIMITS = saved;
}
BENCHMARK(BM_ReferenceDecisionUnclocked);

// The weapons and modules of the list tree, parts before their own parts.
void Attackers(GearPtr list, std::vector<GearPtr>& out) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == GG_WEAPON || g->G == GG_MODULE) out.push_back(g);
        Attackers(g->SubCom, out);
        Attackers(g->InvCom, out);
    }
}

// The default chip's choice in C++, with the same rule calls and the same
// attribute traffic per step (mode, tag and count).
void DefaultChoiceInCpp(GameBoard* gb, GearPtr m) {
    auto step = [m](const char* tag) {
        SetSAtt(m->SA, "QRL_ChipMode <0>");
        SetSAtt(m->SA, std::string("QRL_TAG <") + tag + ">");
        SetSAtt(m->SA, "QRL_ChipMode_LoopCount <1>");
    };
    step("RELOAD");
    const int32_t team = NAttValue(m->NA, NAG_LOCATION, NAS_TEAM);
    GearPtr target = nullptr;
    int16_t best = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (IsMasterGear(g) && GearActive(g) && OnTheMap(g) && AreEnemies(gb, m, g) && TeamCanSeeTarget(gb, team, g)) {
            const int16_t r = Range(gb, m, g);
            if (target == nullptr || r < best) {
                target = g;
                best = r;
            }
        }
    }
    if (target == nullptr) return;
    std::vector<GearPtr> weapons;
    Attackers(m->SubCom, weapons);
    Attackers(m->InvCom, weapons);
    step("FIRE");
    for (GearPtr w : weapons) {
        if (NeedAmmo(w) && LocateGoodAmmo(w) == nullptr) ReloadAmmo(gb, m, w);
    }
    step("TURN");
    GearPtr fire = nullptr;
    int16_t score = 0;
    for (GearPtr w : weapons) {
        if (ReadyToFire(gb, m, w, true, true, true) && RangeArcCheck(gb, m, w, target) && SafeToFire(gb, m, w, target)) {
            const int16_t s = WGoodness(gb, w, target);
            if (fire == nullptr || s > score) {
                fire = w;
                score = s;
            }
        }
    }
    if (fire != nullptr) {
        AIAttacker(gb, m, fire, target);
        return;
    }
    step("MOVE");
    for (GearPtr w : weapons) {
        if (ReadyToFire(gb, m, w, true, true, true) && RangeCheck(gb, m, w, target) && !RangeArcCheck(gb, m, w, target)) {
            return;
        }
    }
    for (GearPtr w : weapons) {
        if (RangeCheck(gb, m, w, target)) return;
    }
    step("0000");
    if (MoveLegal(m, NAV_NORMSPEED, gb->ComTime)) PrepAction(gb, m, NAV_NORMSPEED);
    benchmark::DoNotOptimize(MoveBlocked(m, gb));
    SetSAtt(m->SA, "QRL_ChipMode <4>");
}

// Reference: the same choice written in C++.
void BM_ReferenceDecisionInCpp(benchmark::State& state) {
    Prepare();
    StartCombatTables();
    DecisionScene scene;
    for (auto _ : state) DefaultChoiceInCpp(scene.board, scene.mecha);
}
BENCHMARK(BM_ReferenceDecisionInCpp);

// ---- One host call --------------------------------------------------------

// Mek_G(gear) called from C through a protected call, as a chip's Lua code
// reaches it.
void BM_MekGCall(benchmark::State& state) {
    Prepare();
    Scene scene("QRLone");
    auto* L = static_cast<lua_State*>(scene.mecha->QRL);
    for (auto _ : state) {
        lua_getglobal(L, "Mek_G");
        lua_pushlightuserdata(L, scene.mecha);
        benchmark::DoNotOptimize(lua_pcall(L, 1, 1, 0));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_MekGCall);

int EmptyFunction(lua_State*) { return 0; }

// Reference: an empty C function through the same protected call.
void BM_ReferenceEmptyPcall(benchmark::State& state) {
    Prepare();
    Scene scene("QRLone");
    auto* L = static_cast<lua_State*>(scene.mecha->QRL);
    if (L == nullptr) return state.SkipWithError("the chip did not open");
    lua_register(L, "bench_empty", EmptyFunction);
    for (auto _ : state) {
        lua_getglobal(L, "bench_empty");
        lua_pushlightuserdata(L, scene.mecha);
        benchmark::DoNotOptimize(lua_pcall(L, 1, 1, 0));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_ReferenceEmptyPcall);

// ---- Battles ------------------------------------------------------------

// An open map of plain ground, written as a map record file.
std::string OpenMapFile() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/bench-battle.map");
}

constexpr const char* DESIGNS[6] = {"Kestrel", "Prowler", "Bulwark", "Skylance", "Warthorn", "Wisp"};

// Six mecha in teams 2 and 3 for 600 game seconds, chip-driven or AI-driven;
// the setup is not timed.
void RunBattle(benchmark::State& state, bool chips) {
    Prepare();
    const std::string map = OpenMapFile();
    for (auto _ : state) {
        state.PauseTiming();
        {
            hvtest::SceneHarness h(11);
            h.Seed(11);
            h.BuildMapBoard(map, 2);
            h.Board()->CampaignName = "Arena";
            for (int i = 0; i < 6; ++i) {
                h.PlaceDesign(std::string(DESIGNS[i]) + ".txt", DESIGNS[i], i % 2 == 0 ? 12 : 38,
                              static_cast<int16_t>(16 + 6 * (i / 2)), i % 2 == 0 ? 2 : 3, "Mecha Pilot",
                              i % 2 == 0 ? 0 : 4);
            }
            h.StartScene();
            if (chips) h.StartChips();
            h.ChipDriven = chips;
            state.ResumeTiming();
            if (chips) {
                h.RunRealTime(600);
            } else {
                h.RunAIOnly(600);
            }
            state.PauseTiming();
            h.EndChips(1);
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(600, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ChipBattle600(benchmark::State& state) { RunBattle(state, true); }
BENCHMARK(BM_ChipBattle600)->Unit(benchmark::kMillisecond);

// Reference: the same battle, every mecha asking the AI (outside the real
// loop, which hands mecha only to their chips).
void BM_ReferenceAIBattle600(benchmark::State& state) { RunBattle(state, false); }
BENCHMARK(BM_ReferenceAIBattle600)->Unit(benchmark::kMillisecond);

}  // namespace
