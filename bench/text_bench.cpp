// The SDL2-emulated terminal repainting a whole 80 x 25 screen with
// one-glyph writes in changing colours, as a map repaint does, beside the
// reference: filling the same 2,000 cells with SDL_FillRect alone.  Runs
// under SDL's dummy video driver on the shipped font.  Also the glyph map
// redrawn on an in-memory terminal beside plain cell writes (below).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bench/benchdata.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "text/ascii_sdl.h"
#include "text/ascii_sdlinit.h"
#include "text/congfx.h"
#include "text/conmap.h"

#include <vector>

#include "board/locale.h"
#include "core/gears.h"

namespace {

bool OpenTerminal() {
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!hvbench::EnterSourceData()) return false;
        InitI18nMsgModule();
        InitTermEncModule();
        CheckDimensions();
        InitVideoEmu();
        InitAsciiSdlModule();
        // The terminal and SDL are closed at the end, as the program does.
        std::atexit([] {
            FinishAsciiSdlModule();
            FinishAsciiSdlInitModule();
        });
        return GAME_SCREEN != nullptr;
    }();
    return open;
}

const TermColor COLORS[4] = {{2, 0, 128, 0}, {14, 255, 255, 0}, {9, 0, 0, 255}, {7, 192, 192, 192}};
const char* GLYPHS[4] = {".", "#", "=", "^"};

void SdlTerminal_FullScreen(benchmark::State& state) {
    if (!OpenTerminal()) {
        state.SkipWithError("no terminal");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        for (int y = 1; y <= 25; ++y) {
            for (int x = 1; x <= 80; ++x) {
                const int k = (x * 7 + y * 3 + frame) & 3;
                vg::GotoXY((int16_t)x, (int16_t)y);
                vg::TextColor(COLORS[k]);
                vg::Write(GLYPHS[(x + y) & 3]);
            }
        }
        ++frame;
    }
    state.SetLabel("full screen");
}
BENCHMARK(SdlTerminal_FullScreen);

void SdlTerminal_PlainFills(benchmark::State& state) {
    if (!OpenTerminal()) {
        state.SkipWithError("no terminal");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 80; ++x) {
                const TermColor& c = COLORS[(x * 7 + y * 3 + frame) & 3];
                SDL_Rect r{x * CHARWIDTH, y * CHARHEIGHT, CHARWIDTH, CHARHEIGHT};
                SDL_FillRect(GAME_SCREEN, &r, SDL_MapRGB(GAME_SCREEN->format, c.R, c.G, c.B));
            }
        }
        ++frame;
    }
    state.SetLabel("plain fills");
}
BENCHMARK(SdlTerminal_PlainFills);

// ---------------------------------------------------------------------------
// The glyph map on an in-memory terminal of 100 x 60 cells (so the map zone
// is 50 x 50): DisplayMap of a 50 x 50 board, all seen, with 40 gears,
// beside the reference of the same 2,500 cells each written with a cursor
// move, both colours and a one-byte write.

struct MemCell {
    char glyph = ' ';
    TermColor fg, bg;
};
struct MemScreen {
    std::vector<MemCell> cells = std::vector<MemCell>(100 * 60);
    int x = 1, y = 1;
    TermColor fg, bg;
};
MemScreen& Mem() {
    static MemScreen screen;
    return screen;
}
void MemWindow(int16_t, int16_t, int16_t, int16_t) {}
void MemGotoXY(int16_t x, int16_t y) {
    Mem().x = x;
    Mem().y = y;
}
int16_t MemWhereX() { return (int16_t)Mem().x; }
int16_t MemWhereY() { return (int16_t)Mem().y; }
void MemTextColor(const TermColor& c) { Mem().fg = c; }
void MemTextBackground(const TermColor& c) { Mem().bg = c; }
void MemWrite(const std::string& text) {
    MemScreen& m = Mem();
    for (char ch : text) {
        if (m.x >= 1 && m.x <= 100 && m.y >= 1 && m.y <= 60) m.cells[(size_t)((m.y - 1) * 100 + m.x - 1)] = {ch, m.fg, m.bg};
        ++m.x;
    }
}
void MemNothing() {}
void MemDelay(int16_t) {}
uint8_t MemReadKey(bool, std::string&, bool) { return 27; }
bool MemKeyPressed() { return false; }
std::string MemGetLine(const std::string& initial, bool& canceled) {
    canceled = true;
    return initial;
}
void MemPlaySound(const std::string&) {}
const TerminalOps MEM_OPS{TerminalKind::Sdl, MemWindow, MemGotoXY, MemWhereX, MemWhereY, MemTextColor,
                          MemTextBackground, MemWrite, MemNothing, MemNothing, MemNothing, MemNothing, MemNothing,
                          MemDelay, MemNothing, MemReadKey, MemKeyPressed, MemNothing, MemGetLine, MemPlaySound};

// Installs the memory screen at 100 x 60 for one benchmark, and puts the
// screen size and terminal back after it.
class MemMap {
public:
    MemMap() : previous_(InstalledTerminal()), cols_(SCREENCOLUMNS), rows_(SCREENROWS) {
        SCREENCOLUMNS = 100;
        SCREENROWS = 60;
        CheckDimensions();
        InstallTerminal(&MEM_OPS);
        ORIGINX = 1;
        ORIGINY = 1;
        gb = NewMap();
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) {
                gb->Map(x, y).Terr = (int16_t)(1 + (x * 7 + y * 3) % NUMTERR);
                gb->Map(x, y).Visible = true;
            }
        }
        for (int i = 0; i < 40; ++i) {
            GearPtr g = NewGear(nullptr);
            g->G = GG_PROP;
            SetSAtt(g->SA, "NAME <Crate>");
            SetNAtt(g->NA, NAG_LOCATION, NAS_X, 1 + (i * 13) % XMAX);
            SetNAtt(g->NA, NAG_LOCATION, NAS_Y, 1 + (i * 29) % YMAX);
            SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, i == 0 ? 1 : 2);
            SetNAtt(g->NA, NAG_VISIBILITY, 1, 1);
            AppendGear(gb->Meks, g);
        }
    }
    ~MemMap() {
        DisposeMap(gb);
        InstallTerminal(previous_);
        SCREENCOLUMNS = cols_;
        SCREENROWS = rows_;
        CheckDimensions();
    }
    bool Fits() const { return MapDisplayWidth() == 50 && MapDisplayHeight() == 50; }
    GameBoard* gb = nullptr;

private:
    const TerminalOps* previous_;
    uint8_t cols_, rows_;
};

void GlyphMap_MapRedraw(benchmark::State& state) {
    MemMap map;
    if (!map.Fits()) {
        state.SkipWithError("map zone is not 50 x 50");
        return;
    }
    for (auto _ : state) {
        DisplayMap(map.gb);
        benchmark::DoNotOptimize(Mem().cells.data());
    }
    state.SetLabel("map redraw");
}
BENCHMARK(GlyphMap_MapRedraw);

void GlyphMap_PlainFill(benchmark::State& state) {
    MemMap map;
    if (!map.Fits()) {
        state.SkipWithError("map zone is not 50 x 50");
        return;
    }
    const std::string glyph = ".";
    for (auto _ : state) {
        for (int16_t x = 0; x < 50; ++x) {
            for (int16_t y = 0; y < 50; ++y) {
                const TermColor& c = TERRCOLOR[(size_t)(1 + (x * 7 + y * 3) % NUMTERR)];
                GotoXY((int16_t)(x + 2), (int16_t)(y + 2));
                TextColor(c);
                TextBackground(TermColor{});
                Write(glyph);
            }
        }
        benchmark::DoNotOptimize(Mem().cells.data());
    }
    state.SetLabel("plain fill");
}
BENCHMARK(GlyphMap_PlainFill);

}  // namespace
