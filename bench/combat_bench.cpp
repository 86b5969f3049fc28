// Benchmarks of the combat rules, each beside a plain reference run in the
// same program so that results read as ratios:
//   - HotMap: CalculateHotMap of a spot map on an open 50 x 50 board and on
//     a serpentine maze, beside a plain Dijkstra search with a binary heap
//     on the same grid and step costs (the cost grid built inside the timing
//     as the hot map builds its own); a GetHotMap cache hit beside a plain
//     scan of ten slot records for the same identity.
//   - QuickTime: a day of skipped time on a board of 50 shipped mecha with
//     pilots (about 1,500 gears), beside a plain loop reading one numeric
//     attribute of each of the 50 mecha once a second for a day.  It runs in
//     the shipped data folder (HV_SOURCE_DATA, else the source tree's data/) with the gear-kind
//     modules and the design lists started.
// The memory trace is off so that debug builds measure the work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/benchdata.h"
#include "board/locale.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "tests/support/hotmapref.h"
#include "tests/support/kindmodules.h"

namespace {

constexpr int16_t SPOT_X = 25, SPOT_Y = 25;

GameBoard* OpenBoard() {
    DEBUG_MEMORYLEAK = false;
    return NewMap();
}

GameBoard* MazeBoard() {
    GameBoard* gb = OpenBoard();
    hvtest::SerpentineMaze(gb);
    return gb;
}

void CalculateOn(benchmark::State& state, GameBoard* gb, int16_t x, int16_t y) {
    const int16_t key = static_cast<int16_t>(y * 51 + x);
    for (auto _ : state) {
        CalculateHotMap(gb, 1, key, 1, ORD_SEEKSPOT);
        benchmark::DoNotOptimize(HOTMAP[1][1][1]);
    }
    DisposeMap(gb);
}

void DijkstraOn(benchmark::State& state, GameBoard* gb, int16_t x, int16_t y) {
    hvtest::HotGrid h = hvtest::BlankHotGrid();
    for (auto _ : state) {
        UpdateShadowMap(gb);
        const hvtest::HotGrid cost = hvtest::HotStepCosts(gb, 1);
        hvtest::DijkstraHotMap(cost, {Point{x, y, 0}}, h);
        benchmark::DoNotOptimize(h[1][1]);
    }
    DisposeMap(gb);
}

void BM_HotMap_CalculateOpen(benchmark::State& state) { CalculateOn(state, OpenBoard(), SPOT_X, SPOT_Y); }
void BM_HotMap_ReferenceDijkstraOpen(benchmark::State& state) { DijkstraOn(state, OpenBoard(), SPOT_X, SPOT_Y); }
// The maze's goal lies at one end of the winding way.
void BM_HotMap_CalculateMaze(benchmark::State& state) { CalculateOn(state, MazeBoard(), 1, 1); }
void BM_HotMap_ReferenceDijkstraMaze(benchmark::State& state) { DijkstraOn(state, MazeBoard(), 1, 1); }

void BM_HotMap_CacheHit(benchmark::State& state) {
    GameBoard* gb = OpenBoard();
    ClearHotMaps();
    // Nine other maps fill the slots first, so the hit is found in the
    // last slot.
    for (int16_t k = 0; k < NUMFFMAP - 1; ++k) GetHotMap(gb, k, 1, ORD_SEEKTEAM);
    const int16_t key = SPOT_Y * 51 + SPOT_X;
    GetHotMap(gb, key, 1, ORD_SEEKSPOT);
    for (auto _ : state) benchmark::DoNotOptimize(GetHotMap(gb, key, 1, ORD_SEEKSPOT));
    ClearHotMaps();
    DisposeMap(gb);
}

// The same search over ten plain records.
void BM_HotMap_ReferenceSlotScan(benchmark::State& state) {
    struct Slot {
        int32_t update;
        int16_t key, mode, order;
    };
    std::array<Slot, NUMFFMAP> slots{};
    for (int16_t k = 0; k < NUMFFMAP; ++k) slots[k] = {100, k, 1, ORD_SEEKTEAM};
    slots[NUMFFMAP - 1] = {100, SPOT_Y * 51 + SPOT_X, 1, ORD_SEEKSPOT};
    int32_t clock = 0;
    benchmark::DoNotOptimize(clock);
    const int16_t key = SPOT_Y * 51 + SPOT_X;
    for (auto _ : state) {
        int found = 0;
        for (int t = 0; t < NUMFFMAP; ++t) {
            const Slot& s = slots[t];
            if (clock <= s.update && s.key == key && s.mode == 1 && s.order == ORD_SEEKSPOT) found = t + 1;
        }
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK(BM_HotMap_CalculateOpen);
BENCHMARK(BM_HotMap_ReferenceDijkstraOpen);
BENCHMARK(BM_HotMap_CalculateMaze);
BENCHMARK(BM_HotMap_ReferenceDijkstraMaze);
BENCHMARK(BM_HotMap_CacheHit);
BENCHMARK(BM_HotMap_ReferenceSlotScan);

namespace {

// ===========================================================================
// The game clock: QuickTime of a day (a block of its own)

void Prepare() {
    static const bool started = [] {
        hvbench::RequireSourceData();
        DEBUG_MEMORYLEAK = false;
        DEBUG_TRACEMACRO = false;
        SetDebugBuildForTests(false);
        hvtest::StartKindModules();
        InitI18nMsgModule();
        InitHvParserModule();
        return true;
    }();
    (void)started;
}

int CountTree(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) n += 1 + CountTree(g->SubCom) + CountTree(g->InvCom);
    return n;
}


// A board of 50 shipped mecha, each with a pilot from the archetypes in its
// cockpit; a few of them overloaded, so that the clock has cooling to do.
struct ClockBoard {
    GameBoard* GB = nullptr;
    int Gears = 0;
    ClockBoard() {
        Prepare();
        GB = NewMap();
        GB->Scene = NewGear(nullptr);
        GB->Scene->G = GG_SCENE;
        GB->Scene->S = 1;
        const char* designs[] = {"Bulwark.txt", "Kestrel.txt", "Prowler.txt",
                                 "Skylance.txt", "Warthorn.txt", "Wisp.txt"};
        for (int i = 0; i < 50; ++i) {
            GearPtr m = LoadFile(designs[i % 6], DESIGN_DIRECTORY);
            if (m == nullptr) continue;
            DisposeGear(m->Next);
            GearPtr pilot = LoadNewNPC("Mecha Pilot");
            if (pilot != nullptr && !BoardMecha(m, pilot)) DisposeGear(pilot);
            SetNAtt(m->NA, NAG_LOCATION, NAS_X, 1 + i % 50);
            SetNAtt(m->NA, NAG_LOCATION, NAS_Y, 1 + i / 10);
            SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, 1 + i % 2);
            AppendGear(GB->Meks, m);
        }
        Gears = CountTree(GB->Meks);
    }
    ~ClockBoard() { DisposeMap(GB); }
    void Reset() {
        GB->ComTime = 0;
        DisposeSAtt(GB->Trig);
        int i = 0;
        for (GearPtr m = GB->Meks; m != nullptr; m = m->Next, ++i)
            SetNAtt(m->NA, NAG_CONDITION, NAS_OVERLOAD, i % 10 == 0 ? 40 : 0);
    }
};

void BM_QuickTime_Day_50Mecha(benchmark::State& state) {
    ClockBoard b;
    for (auto _ : state) {
        state.PauseTiming();
        b.Reset();
        state.ResumeTiming();
        QuickTime(b.GB, AP_DAY);
        benchmark::DoNotOptimize(b.GB->ComTime);
    }
    state.counters["gears"] = b.Gears;
}
BENCHMARK(BM_QuickTime_Day_50Mecha)->Unit(benchmark::kMillisecond);

// Reference: one numeric attribute of each of the 50 mecha read once a
// second for a day.
void BM_Reference_QuickTime_ReadOneAttribute(benchmark::State& state) {
    ClockBoard b;
    b.Reset();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t t = 0; t < AP_DAY; ++t)
            for (GearPtr m = b.GB->Meks; m != nullptr; m = m->Next)
                sum += NAttValue(m->NA, NAG_CONDITION, NAS_OVERLOAD);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["gears"] = b.Gears;
}
BENCHMARK(BM_Reference_QuickTime_ReadOneAttribute)->Unit(benchmark::kMillisecond);

// ===========================================================================

}  // namespace
