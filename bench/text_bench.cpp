// The SDL2-emulated terminal repainting a whole 80 x 25 screen with
// one-glyph writes in changing colours, as a map repaint does, beside the
// reference: filling the same 2,000 cells with SDL_FillRect alone.  Runs
// under SDL's dummy video driver on the shipped font.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "text/ascii_sdl.h"
#include "text/ascii_sdlinit.h"
#include "text/congfx.h"

namespace {

bool OpenTerminal() {
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (const char* data = std::getenv("HV_SOURCE_DATA")) {
            std::error_code ec;
            std::filesystem::current_path(data, ec);
            if (ec) return false;
        }
        InitI18nMsgModule();
        InitTermEncModule();
        CheckDimensions();
        InitVideoEmu();
        InitAsciiSdlModule();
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

}  // namespace
