// The projection between tiles and window pixels, the view origin, the
// mouse pointer mapped back to a tile, and the overlay writers' range
// checks.
#include <gtest/gtest.h>

#include <utility>

#include "tests/gfx/maptest.h"

namespace {

// Checks the map's coordinate arithmetic in both directions, then the range rules of the calls
// that fill overlay cells. Most tests set the view first, by RecenterDisplay or by writing ORIGINX
// and ORIGINY, because every projected position is relative to that origin. ScreenX and ScreenY
// give the corner of a tile's cell, and ScreenToMap must lead from a pixel on its floor back to
// the tile. The overlay tests count filled cells by layer, so a stray write shows wherever in the
// layer it lands.
class MapGeometry : public maptest::MapViewTest {
protected:
    static std::pair<int, int> Tile(int32_t px, int32_t py) {
        const Point p = ScreenToMap((int16_t)px, (int16_t)py);
        return {p.X, p.Y};
    }
    static std::pair<int, int> P(int x, int y) { return {x, y}; }
};

TEST_F(MapGeometry, RecenterPutsTheTileInTheMiddle) {
    RecenterDisplay(25, 25);
    // The 64 pixel cell is centred across the 800 pixel window: 400 - 32 = 368. Its bottom edge is
    // at half the height: 236 + 64 = 300.
    EXPECT_EQ(ScreenX(25, 25), 368);
    EXPECT_EQ(ScreenY(25, 25), 236);
    EXPECT_EQ(RelativeX(2, 1), 32);
    EXPECT_EQ(RelativeY(2, 1), 16);
    EXPECT_EQ(RelativeX(1, 2), -32);
}

TEST_F(MapGeometry, TheMiddleOfEveryFloorGivesItsTile) {
    int wrong = 0;
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            // Each tile is centred before it is probed, since a pointer outside the window would
            // be clamped to the edge and give another tile.
            RecenterDisplay(x, y);
            if (Tile(ScreenX(x, y) + 32, ScreenY(x, y) + 48) != P(x, y)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MapGeometry, DiamondCornersAndUpperEdges) {
    for (const auto& [x, y] : {std::pair<int16_t, int16_t>{25, 25}, {3, 40}, {47, 2}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        RecenterDisplay(x, y);
        const int32_t sx = ScreenX(x, y);
        const int32_t sy = ScreenY(x, y);
        // The upper edges fall from (32, 32) to (0, 48) and (64, 48), one pixel down for two
        // across. At 4 across the edge is at 46, so 47 is inside.
        EXPECT_EQ(Tile(sx + 4, sy + 47), P(x, y)) << "inside the left corner";
        EXPECT_EQ(Tile(sx + 60, sy + 47), P(x, y)) << "inside the right corner";
        EXPECT_EQ(Tile(sx + 32, sy + 34), P(x, y)) << "below the top corner";
        // At 14 across the edge is at 48 - 7 = 41, so 38 is above it and belongs to the neighbour.
        EXPECT_EQ(Tile(sx + 14, sy + 38), P(x - 1, y)) << "beyond the upper left edge";
        EXPECT_EQ(Tile(sx + 50, sy + 38), P(x, y - 1)) << "beyond the upper right edge";
    }
}

TEST_F(MapGeometry, PointersOutsideTheMapAreClamped) {
    RecenterDisplay(25, 25);
    EXPECT_EQ(Tile(-100, -100), Tile(0, 0));
    EXPECT_EQ(Tile(5000, 5000), Tile(800, 600));
    // Each axis is clamped by itself: x becomes 0 and y stays 300.
    EXPECT_EQ(Tile(-7, 300), Tile(0, 300));
    MOUSE_X = 400;
    MOUSE_Y = 300;
    EXPECT_TRUE(IsMouseOnMap());
    EXPECT_EQ(P(MouseMapPos().X, MouseMapPos().Y), Tile(400, 300));
    for (const auto& [mx, my] : {std::pair<int, int>{-1, 5}, {801, 5}, {5, -1}, {5, 601}}) {
        MOUSE_X = mx;
        MOUSE_Y = my;
        EXPECT_FALSE(IsMouseOnMap()) << mx << "," << my;
    }
    // The far limits are inclusive: 800 and 600 still count, 801 and 601 do not.
    MOUSE_X = 800;
    MOUSE_Y = 600;
    EXPECT_TRUE(IsMouseOnMap());
}

TEST_F(MapGeometry, OnTheScreenReaches64PixelsPastEachSide) {
    // Tile (1,1) projects onto the origin itself.
    struct Case {
        int32_t ox, oy;
        bool on;
    };
    for (const Case& c : {Case{-64, 0, true}, Case{-65, 0, false}, Case{864, 0, true}, Case{865, 0, false},
                          Case{0, -64, true}, Case{0, -65, false}, Case{0, 664, true}, Case{0, 665, false}}) {
        // Since tile (1, 1) has offset 0, the origin set here is its screen position, and the
        // cases test the limits of -64 to 864 across and -64 to 664 down.
        ORIGINX = c.ox;
        ORIGINY = c.oy;
        EXPECT_EQ(OnTheScreen(1, 1), c.on) << c.ox << "," << c.oy;
    }
    ORIGINX = ORIGINY = 0;
    // The cast picks the overload for gears; a null gear is not on the screen.
    EXPECT_FALSE(OnTheScreen(static_cast<Gear*>(nullptr)));
    GearPtr w = Walker(1, 1, 1);
    EXPECT_TRUE(OnTheScreen(w));
    // The position is unchanged, so the kind alone takes the gear off the screen.
    w->G = -32767;
    EXPECT_FALSE(OnTheScreen(w));
    w->G = GG_CHARACTER;
}

TEST_F(MapGeometry, OutOfRangeWritesChangeNothing) {
    const SpriteRef s = ITEMS_SPRITE;
    // Each call breaks one limit: altitude 6 or -4, layer 8, column 0, row 51.
    AddInstantOverlay(5, 5, 6, OVERLAY_ITEM, 1, s);
    AddInstantOverlay(5, 5, -4, OVERLAY_ITEM, 1, s);
    AddInstantOverlay(5, 5, 0, 8, 1, s);
    AddInstantOverlay(0, 5, 0, OVERLAY_ITEM, 1, s);
    AddInstantOverlay(5, 51, 0, OVERLAY_ITEM, 1, s);
    AddOverlay(5, 5, 6, OVERLAY_ITEM, "default_items.png", "", "x", 64, 64, 1);
    for (int16_t l = 0; l <= NUMOVERLAYLAYERS; ++l) EXPECT_EQ(FilledCells(l), 0) << l;
    // The highest and lowest altitudes are themselves valid, so these writes must succeed.
    AddInstantOverlay(5, 5, HIALT, OVERLAY_ITEM, 2, s);
    AddInstantOverlay(5, 5, LOWALT, OVERLAY_IMAGE, 2, s);
    EXPECT_EQ(FilledCells(OVERLAY_ITEM), 1);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
    AddOverlayIfClear(5, 5, HIALT, OVERLAY_ITEM, 4, TARGETING_SPRITE);
    EXPECT_EQ(Cell(5, 5, HIALT, OVERLAY_ITEM).F, 2) << "a filled cell stays";
    ClearOverlayLayer(OVERLAY_ITEM);
    EXPECT_EQ(FilledCells(OVERLAY_ITEM), 0);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
}

TEST_F(MapGeometry, MouseAtTileMarksOnlyItsTile) {
    AddInstantOverlay(9, 9, 2, OVERLAY_IMAGE, 0, TARGETING_SPRITE);
    // Column 0 is off the map: no new mark is set, yet the old one at (9, 9) is still cleared.
    MouseAtTile(gb, 0, 5);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 0);
    MouseAtTile(gb, 7, 8);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
    EXPECT_EQ(SheetOf(7, 8, 0, OVERLAY_IMAGE), "target64.png");
    EXPECT_EQ(Cell(7, 8, 0, OVERLAY_IMAGE).F, 1);
    // On a hill the marker lies on the hill, at the height the cursor of
    // that tile is drawn (terrain 9 stands at altitude 2).
    gb->Map(7, 8).Terr = 9;
    MouseAtTile(gb, 7, 8);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
    EXPECT_EQ(Cell(7, 8, TERRMAN[9].Altitude, OVERLAY_IMAGE).F, 1);
    // Keeps the check above meaningful: at altitude 0 it would pass even if the terrain's height
    // were ignored.
    EXPECT_GT(TERRMAN[9].Altitude, 0);
}

}  // namespace
