// Benchmarks of the combat rules, each beside a plain reference run in the
// same program so that results read as ratios.
//
// The benchmarks run in the shipped data folder (HV_BENCH_DATA, else
// ./data) with every gear-kind module and the design lists started; the
// memory trace and the debug traces are off so that debug builds measure
// the work, not the log.  Run one family with --benchmark_filter, e.g.
// --benchmark_filter=QuickTime.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "tests/support/kindmodules.h"

namespace {

void Prepare() {
    static const bool started = [] {
        const char* env = std::getenv("HV_BENCH_DATA");
        std::error_code ignored;
        std::filesystem::current_path(env != nullptr ? env : "data", ignored);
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

// ===========================================================================
// The game clock: QuickTime of a day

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
