// The map view painting a board, beside a plain reference in the same
// program so that results read as ratios:
//   - "map frame": NFDisplayMap (which ends with RenderMap) of a 50 x 50
//     board of the board tests with walls, hills, water, forest and 40
//     gears, at 800 x 600 with the shipped art;
//   - "plain copies": as many SDL_RenderCopy calls of one 64 x 96 frame as
//     the map frame drew.
// Runs under SDL's dummy video driver with the software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bench/benchdata.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmap.h"
#include "gfx/sdlzones.h"
#include "tests/support/boardmake.h"

namespace {

// The board fixture of the tests, set up outside the test runner.
struct BenchBoard : hvtest::BoardTest {
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    GameBoard* Map() { return gb; }
    void Build() {
        TerrainGrid(10, 10, {"##########", "#........#", "#..ffFF..#", "#........#", "####..####"},
                    {{'#', 23}, {'.', 14}, {'f', 2}, {'F', 3}});
        Terrain(30, 5, 40, 12, 4);
        Terrain(32, 7, 38, 10, 21);
        Terrain(5, 30, 12, 38, 8);
        Terrain(7, 32, 10, 36, 9);
        Terrain(20, 20, 22, 45, 6);
        Terrain(40, 30, 48, 48, 3);
        SeeAll();
        for (int i = 0; i < 40; ++i) {
            const int16_t x = (int16_t)(14 + (i % 10) * 2);
            const int16_t y = (int16_t)(18 + (i / 10) * 3);
            if (i % 4 == 3) {
                Walker(x, y, 1 + i % 3);
            } else {
                FormMecha(x, y, 1 + i % 3, (int16_t)(i % 9), (int16_t)(i % 8));
            }
        }
    }
};

bool OpenWindow() {
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!hvbench::EnterSourceData()) return false;
        DEBUG_MEMORYLEAK = false;
        SDL_RENDERERMODE = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
        InitI18nMsgModule();
        InitTermEncModule();
        InitTextUtilModule();
        Load_I18N_Default();
        InitSdlInitModule();
        InitSdlgfxModule();
        InitSdlMapModule();
        return GAME_RENDERER != nullptr;
    }();
    return open;
}

BenchBoard& Board() {
    static BenchBoard* board = [] {
        auto* b = new BenchBoard;
        b->Up();
        b->Build();
        return b;
    }();
    return *board;
}

// Frames the map frame draws, counted once through the drawing seam.
int DrawsPerFrame() {
    static const int draws = [] {
        int n = 0;
        SetSpriteDrawHook([&n](const SpriteDrawRecord&) { ++n; });
        ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
        RecenterDisplay(25, 25);
        NFDisplayMap(Board().Map());
        SetSpriteDrawHook(nullptr);
        return n;
    }();
    return draws;
}

void BM_MapFrame(benchmark::State& state) {
    if (!OpenWindow()) {
        state.SkipWithError("no window");
        return;
    }
    const int draws = DrawsPerFrame();
    for (auto _ : state) {
        NFDisplayMap(Board().Map());
        SDL_RenderFlush(GAME_RENDERER);
    }
    state.counters["draws"] = draws;
}
BENCHMARK(BM_MapFrame)->Name("map frame")->Unit(benchmark::kMillisecond);

void BM_PlainCopies(benchmark::State& state) {
    if (!OpenWindow()) {
        state.SkipWithError("no window");
        return;
    }
    const int draws = DrawsPerFrame();
    const SensibleSprite* terrain = SpriteEntry(TERRAIN_SPRITE);
    if (terrain == nullptr || terrain->IMG == nullptr) {
        state.SkipWithError("no terrain sheet");
        return;
    }
    const SDL_Rect src{0, 0, 64, 96};
    for (auto _ : state) {
        for (int i = 0; i < draws; ++i) {
            const SDL_Rect dest{(i * 37) % 736, (i * 53) % 504, 64, 96};
            SDL_RenderCopy(GAME_RENDERER, terrain->IMG, &src, &dest);
        }
        SDL_RenderFlush(GAME_RENDERER);
    }
    state.counters["draws"] = draws;
}
BENCHMARK(BM_PlainCopies)->Name("plain copies")->Unit(benchmark::kMillisecond);

}  // namespace
