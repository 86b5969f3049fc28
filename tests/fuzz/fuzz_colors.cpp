// Fuzz target for colour strings, which come from saved gears (SDL_COLORS,
// TEAM_COLORS) and the colour list: any bytes read as a colour-scheme
// string, as a colour list scanned for every set and as the colour
// chooser's list lines, must give colours without a crash, and the
// recolouring rules must take any colours.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "gfx/colormenu.h"
#include "gfx/sdlgfx.h"

namespace {

// Runs the three per-pixel rules on a pixel with the colours as swaps.
void Recolour(SDL_Color px, const SDL_Color (&swap)[3]) {
    (void)SwapPixelRYGA(px, swap[0], swap[1], swap[2]);
    (void)SwapPixelHSVA(px, swap[0], swap[1], swap[2]);
    (void)ClearPixelBA(px);
}

// Takes colours off the scheme string, three as the cache does and then on
// until it is used up (at most a bounded number of times).
void ReadScheme(std::string scheme, SDL_Color px) {
    SDL_Color swap[3]{};
    for (int n = 0; n < 3 || (!scheme.empty() && n < 300); ++n) {
        GenerateColor(scheme, swap[n % 3]);
        Recolour(px, swap);
    }
    std::array<SDL_Color, 256> palette = ReferencePalette();
    SetSwapRamps(palette, swap[0], swap[1], swap[2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetDebugBuildForTests(false);  // no memory-trace lines
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SDL_Color px = size >= 4 ? SDL_Color{data[0], data[1], data[2], data[3]} : SDL_Color{0, 0, 0, 0};
    ReadScheme(text, px);

    SAttPtr list = ReadStringList(text);
    for (int16_t set = -1; set <= 8; ++set) {
        for (const std::string& member : ColorSetMembers(list, set)) ReadScheme(member, px);
    }
    // Each line as the colour chooser's list reader takes it.
    for (SAttPtr s = list; s != nullptr; s = s->Next) (void)ColorDescFromLine(s->Info);
    DisposeSAtt(list);
    return 0;
}
