// Benchmarks of sight on the board, each beside a plain reference run in the
// same program so that results read as ratios:
//   - VisionCheck of one master among 45 walking mecha with pilots (two
//     teams, forest, water and walls), beside a plain Bresenham walk over
//     the same pairs both ways summing a plain 50 x 50 obscurement array;
//   - CheckVisibleArea of a mecha mapping 28 tiles on a scale-0 board, on
//     an unseen board (flags cleared outside the timing), beside a plain
//     Bresenham walk from the gear to every tile of the same square;
//   - RandomMap of the woods style and of the town style (with gap
//     filling), beside a plain fill of the 2,500 tiles with one Random(3)
//     draw each.
// The memory trace is off so that debug builds measure the work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchdata.h"
#include "board/locale.h"
#include "board/randmaps.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "tests/support/actingmecha.h"
#include "tests/support/kindmodules.h"

namespace {

using hvtest::ActingPart;

GearPtr Pilot() {
    GearPtr pc = NewGear(nullptr);
    pc->G = GG_CHARACTER;
    InitGear(pc);
    for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
    ActingPart(pc, GG_MODULE, GS_HEAD, 2);
    ActingPart(pc, GG_MODULE, GS_BODY, 4);
    return pc;
}

// A walking Battroid of scale 2 with a pilot in its cockpit.
GearPtr Mecha(int16_t sensor) {
    GearPtr m = NewGear(nullptr);
    m->G = GG_MECHA;
    m->S = GS_BATTROID;
    m->V = 5;
    InitGear(m);
    m->V = 5;
    GearPtr body = ActingPart(m, GG_MODULE, GS_BODY, 5);
    ActingPart(body, GG_SUPPORT, GS_ENGINE, 5);
    ActingPart(body, GG_SUPPORT, GS_GYRO, 1);
    GearPtr cockpit = ActingPart(body, GG_COCKPIT, 0, 0);
    ActingPart(body, GG_SENSOR, GS_MAINSENSOR, sensor);
    ActingPart(m, GG_MODULE, GS_LEG, 5);
    ActingPart(m, GG_MODULE, GS_LEG, 5);
    ActingPart(m, GG_MODULE, GS_ARM, 5);
    Rescale(m, 2);
    InsertSubCom(cockpit, Pilot());
    SetNAtt(m->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
    return m;
}

void Place(GearPtr g, int16_t x, int16_t y, int32_t team) {
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
    SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
}

void Prepare() {
    DEBUG_MEMORYLEAK = false;
    static const bool started = [] {
        // The metaterrain kind reads its defaults from the data folder.
        hvbench::RequireSourceData();
        hvtest::StartKindModules();
        return true;
    }();
    (void)started;
    ResetLocaleModule();
    SeedRandom(77);
}

// Forest patches, a lake and wall lines: the same map for both cases.
void Landscape(GameBoard* gb) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            int16_t t = 1;
            if ((x * 7 + y * 3) % 11 == 0) t = 2;
            if ((x / 5 + y / 5) % 4 == 1 && (x + y) % 3 == 0) t = 3;
            if (x >= 30 && x <= 36 && y >= 8 && y <= 14) t = 4;
            if ((x == 18 && y > 5 && y < 20) || (y == 35 && x > 10 && x < 30 && x % 4 != 0)) t = 23;
            gb->Map(x, y).Terr = t;
        }
    }
}

// The plain obscurement array and a plain Bresenham walk over it.
using PlainMap = std::array<std::array<int16_t, YMAX + 1>, XMAX + 1>;

PlainMap PlainObscurement(const GameBoard* gb) {
    PlainMap m{};
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) m[x][y] = TERRMAN[gb->Map(x, y).Terr].Obscurement;
    }
    return m;
}

int32_t Bresenham(const PlainMap& m, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int32_t sum = 0;
    while (x0 != x1 || y0 != y1) {
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
        sum += m[x0][y0];
    }
    return sum;
}

struct Battle {
    GameBoard* gb = nullptr;
    GearPtr master = nullptr;
    Battle() {
        gb = NewMap();
        gb->Scene = NewGear(nullptr);
        gb->Scene->G = GG_SCENE;
        Landscape(gb);
        for (int i = 0; i < 45; ++i) {
            GearPtr m = Mecha(2);
            int16_t x, y;
            do {
                x = static_cast<int16_t>(1 + Random(XMAX));
                y = static_cast<int16_t>(1 + Random(YMAX));
            } while (TERRMAN[gb->Map(x, y).Terr].Pass < -99);
            Place(m, x, y, i % 2 == 0 ? 2 : 3);
            AppendGear(gb->Meks, m);
        }
        master = gb->Meks;
        UpdateShadowMap(gb);
    }
    ~Battle() { DisposeMap(gb); }
    // Every gear forgets what it was seen by; the removed marks are purged
    // at once, as the scene loop's periodic purge would.
    void ForgetSightings() const {
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) StripNAtt(g, NAG_VISIBILITY);
        Purge_Att(gb->Meks);
    }
};

void BM_VisionCheck_45Mecha(benchmark::State& state) {
    Prepare();
    Battle b;
    for (auto _ : state) {
        state.PauseTiming();
        b.ForgetSightings();
        state.ResumeTiming();
        VisionCheck(b.gb, b.master);
    }
}
BENCHMARK(BM_VisionCheck_45Mecha)->Unit(benchmark::kMicrosecond);

void BM_Reference_BresenhamPairs_45Mecha(benchmark::State& state) {
    Prepare();
    Battle b;
    const PlainMap plain = PlainObscurement(b.gb);
    std::vector<std::pair<int, int>> spots;
    for (GearPtr g = b.gb->Meks; g != nullptr; g = g->Next) {
        spots.emplace_back(NAttValue(g->NA, NAG_LOCATION, NAS_X), NAttValue(g->NA, NAG_LOCATION, NAS_Y));
    }
    for (auto _ : state) {
        int32_t total = 0;
        for (size_t i = 1; i < spots.size(); ++i) {
            total += Bresenham(plain, spots[0].first, spots[0].second, spots[i].first, spots[i].second);
            total += Bresenham(plain, spots[i].first, spots[i].second, spots[0].first, spots[0].second);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Reference_BresenhamPairs_45Mecha)->Unit(benchmark::kMicrosecond);

struct Lookout {
    GameBoard* gb = nullptr;
    GearPtr mecha = nullptr;
    int16_t range = 0;
    Lookout() {
        gb = NewMap();
        gb->Scale = 0;
        Landscape(gb);
        mecha = Mecha(4);
        Place(mecha, 25, 25, 1);
        AppendGear(gb->Meks, mecha);
        range = MappingRange(mecha, gb->Scale);
        UpdateShadowMap(gb);
    }
    ~Lookout() { DisposeMap(gb); }
    void Unseen() const {
        for (auto& column : gb->Map.Tiles) {
            for (Tile& t : column) t.Visible = false;
        }
    }
};

void BM_CheckVisibleArea_Range28(benchmark::State& state) {
    Prepare();
    Lookout l;
    state.counters["MappingRange"] = l.range;
    for (auto _ : state) {
        state.PauseTiming();
        l.Unseen();
        state.ResumeTiming();
        CheckVisibleArea(l.gb, l.mecha);
    }
}
BENCHMARK(BM_CheckVisibleArea_Range28)->Unit(benchmark::kMicrosecond);

void BM_Reference_BresenhamSquare_Range28(benchmark::State& state) {
    Prepare();
    Lookout l;
    const PlainMap plain = PlainObscurement(l.gb);
    const int r = l.range;
    for (auto _ : state) {
        int32_t total = 0;
        for (int x = std::max(1, 25 - r); x <= std::min<int>(XMAX, 25 + r); ++x) {
            for (int y = std::max(1, 25 - r); y <= std::min<int>(YMAX, 25 + r); ++y) total += Bresenham(plain, 25, 25, x, y);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Reference_BresenhamSquare_Range28)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The generator's styles: the shipped list when the data folder holds it,
// else the same two styles written here.
void LoadStyles() {
    if (STANDARD_PARAM_LIST) return;
    STANDARD_PARAM_LIST = LoadStringList(hvbench::SourceData() + "/GameData/randmaps.txt");
    if (!STANDARD_PARAM_LIST) {
        STANDARD_PARAM_LIST = ReadStringList(
            "header\nPARAM2 <FILL 2 1 SCATTER 1 2 3>\nPARAM4 <LATTICE 1 6>\nSELECTOR4 <-1 8 6>\n"
            "GAPFILL4 <-1 -1 -1 6 10>\nPARAM-1 <FILL 16 0 DWALL 13>\nPARAM6 <DWALL 32 MITOSE 28 32>\n"
            "PARAM10 <FILL 2 1 WALL 12>\n");
    }
}

void RandomMapOfStyle(benchmark::State& state, int16_t style) {
    Prepare();
    LoadStyles();
    for (auto _ : state) {
        GearPtr scene = NewGear(nullptr);
        scene->G = GG_SCENE;
        scene->V = DEFAULTSCALE;
        scene->Stat[STAT_MAPGENERATOR] = style;
        GameBoard* gb = RandomMap(scene);
        benchmark::DoNotOptimize(gb->Map(25, 25).Terr);
        DisposeMap(gb);
    }
}

void BM_RandomMap_Woods(benchmark::State& state) { RandomMapOfStyle(state, 2); }
BENCHMARK(BM_RandomMap_Woods)->Unit(benchmark::kMicrosecond);

void BM_RandomMap_TownWithGapFilling(benchmark::State& state) { RandomMapOfStyle(state, 4); }
BENCHMARK(BM_RandomMap_TownWithGapFilling)->Unit(benchmark::kMicrosecond);

void BM_Reference_PlainFill2500(benchmark::State& state) {
    Prepare();
    Location map;
    for (auto _ : state) {
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) map(x, y).Terr = static_cast<int16_t>(Random(3) == 1 ? 2 : 1);
        }
        benchmark::DoNotOptimize(map(25, 25).Terr);
    }
}
BENCHMARK(BM_Reference_PlainFill2500)->Unit(benchmark::kMicrosecond);

}  // namespace
