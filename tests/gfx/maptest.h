// The fixture of the map view tests: a board of the board tests, the game
// window at 800 x 600, and frame-coded test sheets under every map sprite's
// file name (keyed sheets as RGB, the rest with alpha), so a frame read back
// from the screen or the drawing seam names the cell that drew it.  The
// options the map view reads are restored afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmap.h"
#include "gfx/sdlzones.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"

namespace maptest {

// The map sheets: file, frame size, columns, keyed (RGB).
struct TestSheet {
    const char* file;
    int w, h, columns;
    bool keyed;
};

inline void WriteMapSheets() {
    const TestSheet sheets[] = {
        {"big_terrain.png", 64, 96, 42, true},   {"meta_terrain.png", 64, 96, 15, false},
        {"iso_64b.png", 64, 64, 5, false},       {"target64.png", 64, 64, 3, false},
        {"default_items.png", 64, 64, 6, false}, {"terrain_water1.png", 64, 64, 24, false},
        {"terrain_water2.png", 64, 64, 24, false}, {"wall_cap.png", 64, 96, 16, true},
        {"hill_1.png", 64, 96, 16, true},        {"hill_2.png", 64, 96, 16, true},
        {"hill_3.png", 64, 96, 16, true},        {"off_map.png", 16, 16, 6, false},
        {"terrain_door.png", 64, 64, 4, false},  {"minimap.png", 3, 3, 52, false},
    };
    for (const TestSheet& s : sheets) arttest::WriteSheet(s.file, s.w, s.h, s.columns, 1, !s.keyed);
    for (int16_t t = 1; t <= NUMTHINWALLS; ++t) {
        arttest::WriteSheet(THIN_WALL_FILES[(size_t)t], 64, t <= 8 ? 96 : 64, 16, 1, false);
    }
}

class MapViewTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        hvtest::BoardTest::SetUp();
        hvtest::ResetDataCopy();
        WriteMapSheets();
        gfxtest::OpenGraphics();
        DisposeSpriteList(GAME_SPRITES);
        saved_ = Options{DRAWWALLMODE, USE_ALPHA_BLENDING, NAMES_ABOVE_HEADS, DISPLAY_MINI_MAP,
                         DISPLAY_MINI_MAP_WITH_ALL_GEARS, DEBUG_CANSEEALL, ANIMATION_PHASE};
        DRAWWALLMODE = 1;
        USE_ALPHA_BLENDING = true;
        NAMES_ABOVE_HEADS = false;
        DISPLAY_MINI_MAP = false;
        DISPLAY_MINI_MAP_WITH_ALL_GEARS = false;
        DEBUG_CANSEEALL = false;
        ANIMATION_PHASE = 0;
        SCREENSIZE_WIDTH = 800;
        SCREENSIZE_HEIGHT = 600;
        ZONE_MAP = SDL_Rect{0, 0, 800, 600};
        for (auto& column : MINI_MAP) column.fill(0);
        InitSdlMapModule();
        for (int16_t l = 0; l <= NUMOVERLAYLAYERS; ++l) ClearOverlayLayer(l);
        ORIGINX = ORIGINY = 0;
        arttest::ClearToBlack();
    }
    void TearDown() override {
        FinishSdlMapModule();
        DisposeSpriteList(GAME_SPRITES);
        DRAWWALLMODE = saved_.wallMode;
        USE_ALPHA_BLENDING = saved_.alpha;
        NAMES_ABOVE_HEADS = saved_.names;
        DISPLAY_MINI_MAP = saved_.miniMap;
        DISPLAY_MINI_MAP_WITH_ALL_GEARS = saved_.miniMapAll;
        DEBUG_CANSEEALL = saved_.seeAll;
        ANIMATION_PHASE = saved_.phase;
        hvtest::BoardTest::TearDown();
    }

    static const Overlay_Description& Cell(int16_t x, int16_t y, int16_t z, int16_t l) {
        return OverlayCell(x, y, z, l);
    }
    // The file of the cell's sprite; empty for an empty cell.
    static std::string SheetOf(int16_t x, int16_t y, int16_t z, int16_t l) {
        const SensibleSprite* s = SpriteEntry(Cell(x, y, z, l).SPRITE);
        return s == nullptr ? std::string() : s->NAME;
    }
    // Number of filled cells in the layer, over the whole map.
    static int FilledCells(int16_t l) {
        int n = 0;
        for (int16_t x = 1; x <= XMAX; ++x)
            for (int16_t y = 1; y <= YMAX; ++y)
                for (int16_t z = LOWALT; z <= HIALT; ++z) n += Cell(x, y, z, l).SPRITE.Entry != nullptr;
        return n;
    }

private:
    struct Options {
        int16_t wallMode;
        bool alpha, names, miniMap, miniMapAll, seeAll;
        int16_t phase;
    };
    Options saved_{};
};

}  // namespace maptest
