// Painting the overlay map, read back through the drawing seam and from the
// screen with frame-coded sheets: tall and short frames on one floor line,
// the translucency ellipse, edge markers, names and the mini-map.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/gfx/maptest.h"
#include "tests/support/logcapture.h"

namespace {

using arttest::R;

class MapRender : public maptest::MapViewTest {
protected:
    // Pixels of the rectangle that are not black.
    static int LitPixels(int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const SDL_Color c = arttest::ReadPixel(x, y);
                n += c.r + c.g + c.b > 0;
            }
        return n;
    }
    // Places a side marker on the tile (a master standing there).
    static void Marker(int16_t x, int16_t y, int16_t side) { OverlayCell(x, y, 0, OVERLAY_MASTER).SUBICON = side; }
};

TEST_F(MapRender, TallAndShortFramesShareTheirBottomLine) {
    RecenterDisplay(25, 25);
    AddInstantOverlay(25, 25, 0, OVERLAY_TERRAIN, 6, TERRAIN_SPRITE);
    AddInstantOverlay(25, 25, 0, OVERLAY_ITEM, 3, ITEMS_SPRITE);
    AddInstantOverlay(25, 25, 2, OVERLAY_MASTER, 1, ITEMS_SPRITE);
    arttest::DrawRecorder rec;
    RenderMap();
    const auto terrain = rec.Of("big_terrain.png");
    const auto items = rec.Of("default_items.png");
    ASSERT_EQ(terrain.size(), 1u);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(R(terrain[0].Dest), std::make_tuple(368, 236 - 32, 64, 96));
    EXPECT_EQ(R(items[0].Dest), std::make_tuple(368, 236, 64, 64));
    EXPECT_EQ(terrain[0].Dest.y + terrain[0].Dest.h, items[0].Dest.y + items[0].Dest.h);
    EXPECT_EQ(items[1].Dest.y, 236 - 2 * ALTITUDE_HEIGHT) << "raised 20 pixels per level";
    // Painted in order: terrain first, then the item over it.
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(368 + 32, 236 + 40)), 3);
    EXPECT_EQ(arttest::FrameOfColor(arttest::ReadPixel(368 + 32, 236 - 30)), 1) << "the raised master over both";
    EXPECT_FALSE(SDL_RenderIsClipEnabled(GAME_RENDERER));
}

TEST_F(MapRender, WallModeOneFadesOnlyInsideTheEllipse) {
    RecenterDisplay(25, 25);
    for (const auto& [x, y] : {std::pair<int16_t, int16_t>{25, 25}, {31, 25}}) {
        AddInstantOverlay(x, y, 0, OVERLAY_THINWALL, 2, THIN_WALL_SPRITES[1]);
        OverlayCell(x, y, 0, OVERLAY_THINWALL).USEALPHA = true;
    }
    struct Case {
        int16_t mode;
        bool alpha;
        int middle, edge;  // alpha of the middle and the edge wall; -1 not drawn
    };
    for (const Case& c : {Case{1, true, ALPHA_LEVEL, 255}, Case{0, true, 255, 255}, Case{2, true, ALPHA_LEVEL, ALPHA_LEVEL},
                          Case{4, true, -1, -1}, Case{1, false, 255, 255}}) {
        SCOPED_TRACE(c.mode);
        DRAWWALLMODE = c.mode;
        USE_ALPHA_BLENDING = c.alpha;
        arttest::DrawRecorder rec;
        RenderMap();
        const auto walls = rec.Of("wall_earth.png");
        int middle = -1, edge = -1;
        for (const auto& w : walls) (w.Dest.x == 368 ? middle : edge) = w.Alpha;
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(edge, c.edge);
    }
}

TEST_F(MapRender, EdgeMarkersFollowTheDirection) {
    // Two and a half screens to the left, one row up: the left edge.
    RecenterDisplay(40, 10);
    Marker(10, 40, SI_ENEMY);
    arttest::DrawRecorder rec;
    RenderMap();
    EXPECT_EQ(OFF_MAP_MODELS[OM_WEST][7], SI_ENEMY);
    auto marks = rec.Of("off_map.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(R(marks[0].Dest), std::make_tuple(8, 600 * 8 / 18, 16, 16));
    EXPECT_EQ(marks[0].Frame, 0);
    ClearOverlayLayer(OVERLAY_MASTER);

    // Straight below the middle: the middle of the bottom edge.
    RecenterDisplay(25, 25);
    ORIGINX += 32;
    Marker(39, 39, SI_ALLY);
    ANIMATION_PHASE = 5;
    rec.Clear();
    RenderMap();
    EXPECT_EQ(OFF_MAP_MODELS[OM_NORTH][8], SI_ALLY);
    marks = rec.Of("off_map.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(R(marks[0].Dest), std::make_tuple(800 * 9 / 18, 600 - 16, 16, 16));
    EXPECT_EQ(marks[0].Frame, 2 + 3) << "the alternate phase";
    ClearOverlayLayer(OVERLAY_MASTER);

    // The diagonals: DY = DX below counts for the right edge, DY = -DX above
    // for the top edge.  Tile (1,1) projects onto the origin.
    Marker(1, 1, SI_NEUTRAL);
    struct Case {
        int32_t ox, oy;
        int16_t quad, n;
    };
    for (const Case& c : {Case{900, 800, OM_EAST, 16}, Case{900, -200, OM_SOUTH, 16}, Case{-100, -200, OM_SOUTH, 0},
                          Case{-100, 800, OM_WEST, 16}, Case{400, 900, OM_NORTH, 8}}) {
        ORIGINX = c.ox;
        ORIGINY = c.oy;
        RenderMap();
        int found = 0;
        for (int16_t q = 1; q <= 4; ++q)
            for (int16_t n = 0; n <= NUMOMM; ++n)
                if (OFF_MAP_MODELS[(size_t)q][(size_t)n] != 0) found = q * 100 + n;
        EXPECT_EQ(found / 100, c.quad) << c.ox << "," << c.oy;
        EXPECT_EQ(found % 100, c.n) << c.ox << "," << c.oy;
    }
}

TEST_F(MapRender, NamesOnlyWhenSwitchedOn) {
    RecenterDisplay(25, 25);
    AddOverlay(25, 25, 0, OVERLAY_MASTER, "default_items.png", "", "Kestrel Vance", 64, 64, 2);
    AddOverlay(26, 24, 0, OVERLAY_MASTER, "default_items.png", "", "", 64, 64, 2);
    RenderMap();
    EXPECT_EQ(LitPixels(368 + 32, 236 - 10, 90, 10), 0);
    NAMES_ABOVE_HEADS = true;
    arttest::ClearToBlack();
    RenderMap();
    EXPECT_GT(LitPixels(368 + 32, 236 - 10, 90, 10), 0);
    // The empty name of the other cell writes nothing above it.
    EXPECT_EQ(LitPixels(ScreenX(26, 24) + 40, ScreenY(26, 24) - 10, 24, 10), 0);
}

TEST_F(MapRender, MiniMapFramesAndBlinking) {
    MINI_MAP[1][1] = 10;
    MINI_MAP[2][1] = 5;
    MINI_MAP[3][1] = 103;
    arttest::DrawRecorder rec;
    RenderMap();
    EXPECT_TRUE(rec.Of("minimap.png").empty()) << "off by default";
    DISPLAY_MINI_MAP = true;
    const auto frameAt = [&rec](int x, int y) {
        for (const auto& r : rec.Of("minimap.png"))
            if (r.Dest.x == 8 + 3 * x && r.Dest.y == 8 + 3 * y) return (int)r.Frame;
        return -1;
    };
    for (int16_t phase : {0, 5, 10}) {
        ANIMATION_PHASE = phase;
        rec.Clear();
        RenderMap();
        EXPECT_EQ(rec.Of("minimap.png").size(), 2500u);
        EXPECT_EQ(frameAt(1, 1), 10);
        EXPECT_EQ(frameAt(2, 1), phase == 5 ? 6 : 5);
        EXPECT_EQ(frameAt(3, 1), 3);
        EXPECT_EQ(frameAt(4, 4), 0);
    }
}

TEST_F(MapRender, AMissingMiniMapSheetIsReportedAndDrawsNothing) {
    FinishSdlMapModule();
    DisposeSpriteList(GAME_SPRITES);
    std::filesystem::remove("Image/minimap.png");
    {
        hvtest::LogCapture log;
        InitSdlMapModule();
        EXPECT_EQ(log.Count("Sprite of minimap is not found."), 1);
    }
    SDL_Texture* water = SpriteEntry(WATER_SPRITE1)->IMG;
    uint8_t a = 0;
    SDL_GetTextureAlphaMod(water, &a);
    EXPECT_EQ(a, 150);
    DISPLAY_MINI_MAP = true;
    MINI_MAP[1][1] = 10;
    arttest::DrawRecorder rec;
    RenderMap();
    EXPECT_TRUE(rec.Of("minimap.png").empty());
}

}  // namespace
