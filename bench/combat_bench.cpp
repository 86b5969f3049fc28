// Benchmarks of the combat rules, each beside a plain reference run in the
// same program so that results read as ratios:
//   - HotMap: CalculateHotMap of a spot map on an open 50 x 50 board and on
//     a serpentine maze, beside a plain Dijkstra search with a binary heap
//     on the same grid and step costs (the cost grid built inside the timing
//     as the hot map builds its own); a GetHotMap cache hit beside a plain
//     scan of ten slot records for the same identity.
// The memory trace is off so that debug builds measure the work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "board/locale.h"
#include "combat/aibrain.h"
#include "core/pseudosmartpointer.h"
#include "tests/support/hotmapref.h"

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
