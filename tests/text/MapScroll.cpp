// Scrolling the glyph map: the zone's size, recentring, the margins that
// trigger it, the view following the player's gear, the tile cursor and
// the clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/text/glyphmaptest.h"

namespace {

class MapScroll : public maptest::GlyphBoard {};

TEST_F(MapScroll, ZoneOfTheDefaultScreen) {
    EXPECT_EQ(ScreenZone[ZONE_MAP].X1, 2);
    EXPECT_EQ(ScreenZone[ZONE_MAP].X2, 48);
    EXPECT_EQ(ScreenZone[ZONE_MAP].Y1, 2);
    EXPECT_EQ(ScreenZone[ZONE_MAP].Y2, 19);
    EXPECT_EQ(MapDisplayWidth(), 47);
    EXPECT_EQ(MapDisplayHeight(), 18);
    ORIGINX = 3;
    ORIGINY = 5;
    EXPECT_EQ(ScreenX(3), 2);
    EXPECT_EQ(ScreenY(5), 2);
    EXPECT_TRUE(OnTheScreen(49, 22));
    EXPECT_FALSE(OnTheScreen(50, 22));
    EXPECT_FALSE(OnTheScreen(2, 5));
    EXPECT_FALSE(OnTheScreen(3, 23));
    EXPECT_FALSE(OnTheScreen(static_cast<Gear*>(nullptr)));
}

TEST_F(MapScroll, RecenterDisplay) {
    const struct {
        int16_t x, y, ox, oy;
    } cases[] = {{1, 1, 1, 1}, {50, 50, 4, 33}, {25, 25, 2, 16}, {-20, 99, 1, 33}};
    for (const auto& c : cases) {
        RecenterDisplay(c.x, c.y);
        EXPECT_EQ(ORIGINX, c.ox) << c.x << "," << c.y;
        EXPECT_EQ(ORIGINY, c.oy) << c.x << "," << c.y;
    }
}

TEST_F(MapScroll, MarginsThatRecentre) {
    // Screen column 3 is board column 2 at origin 1, or origin + 1.
    const struct {
        int16_t originX;
        int16_t screenColumn;
        bool recentres;
    } cases[] = {
        {1, 3, false}, {2, 3, true},  {3, 3, true},  {2, 4, false}, {2, 43, false},
        {3, 44, true}, {4, 44, false}, {1, 47, true}, {4, 47, false}, {1, 40, false},
    };
    for (const auto& c : cases) {
        ORIGINX = c.originX;
        ORIGINY = 1;
        const int16_t x = (int16_t)(c.screenColumn - ScreenZone[ZONE_MAP].X1 + ORIGINX);
        EXPECT_EQ(NeedsRecentering(x, 10), c.recentres) << c.originX << " column " << c.screenColumn;
    }
    ORIGINX = 1;
    ORIGINY = 2;
    EXPECT_TRUE(NeedsRecentering(10, 3)) << "row 3 while the view can scroll up";
    ORIGINY = 33;
    EXPECT_FALSE(NeedsRecentering(10, 48)) << "bottom of the board";
}

TEST_F(MapScroll, PlayerGearIsFollowed) {
    SeeAll();
    GearPtr pc = Walker(44, 10, 1);
    Seen(pc);
    RedrawTile(gb, pc);
    EXPECT_EQ(ORIGINX, 4) << "column 44 scrolls the view";
    EXPECT_EQ(GlyphAt(44, 10), "o");
    // Another side's gear at the edge repaints its tile only.
    RecenterDisplay(1, 1);
    Piloted enemy = Mecha(46, 10, 2);
    Seen(enemy.mek.mecha);
    RedrawTile(gb, enemy.mek.mecha);
    EXPECT_EQ(ORIGINX, 1);
    EXPECT_EQ(Term().TextAt(ScreenX(46), ScreenY(10)), std::string(1, InitialGearName(enemy.mek.mecha)));
}

TEST_F(MapScroll, IndicateTileLeavesTheCursor) {
    SeeAll();
    IndicateTile(gb, 30, 12);
    EXPECT_EQ(WhereX(), ScreenX(30));
    EXPECT_EQ(WhereY(), ScreenY(12));
    EXPECT_EQ(BgAt(30, 12), TERRCOLOR[1].Byte) << "highlighted: reversed";
    IndicateTile(gb, 50, 50);
    EXPECT_EQ(ORIGINX, 4);
    EXPECT_EQ(ORIGINY, 33);
    EXPECT_EQ(WhereX(), ScreenX(50));
    EXPECT_EQ(WhereY(), ScreenY(50));
    // An unseen gear of another side is not indicated.
    Piloted enemy = Mecha(20, 40, 2);
    GotoXY(1, 1);
    IndicateTile(gb, enemy.mek.mecha);
    EXPECT_EQ(WhereX(), 1);
}

TEST_F(MapScroll, MarkedTileLeavesNoBackgroundForTheEmptyCells) {
    // The GDI window shows empty cells (cleared zones, such as the panels
    // right of the map) in the background current at the repaint before a
    // key read.  A reversed mark must not leave its colour behind.
    front_.reset();
    front_ = std::make_unique<texttest::Front>(TerminalKind::Gdi);
    struct Case {
        bool seen;
        uint8_t markBg;
    };
    const Case cases[] = {
        {true, TERRCOLOR[1].Byte},  // grass: green
        {false, Byte(UIColor::Blue)},  // an unseen tile: "?" on blue
    };
    for (const Case& c : cases) {
        gb->Map(30, 12).Visible = c.seen;
        ClrZone(ZONE_INFO);
        IndicateTile(gb, 30, 12);
        EXPECT_EQ(BgAt(30, 12), c.markBg) << c.seen;
        const ZoneRect& info = ScreenZone[ZONE_INFO];
        ASSERT_TRUE(Term().EmptyAt(info.X1, info.Y1));
        EXPECT_EQ(Term().ShownBgAt(info.X1, info.Y1), Byte(UIColor::Black)) << c.seen;
        EXPECT_EQ(Term().ShownBgAt(info.X2, info.Y2), Byte(UIColor::Black)) << c.seen;
    }
}

TEST_F(MapScroll, ClockCentredInItsZone) {
    gb->ComTime = 3725;
    UpdateCombatDisplay(gb);
    const ZoneRect& z = ScreenZone[ZONE_CLOCK];
    const std::string clock = TimeString(3725);
    std::string row = Term().Row(z.Y1).substr((size_t)(z.X1 - 1));
    while (!row.empty() && row.front() == ' ') row.erase(row.begin());
    EXPECT_EQ(row, clock);
    int left = z.X1;
    while (left <= z.X2 && Term().TextAt(left, z.Y1) == " ") ++left;
    const int right = left + (int)clock.size() - 1;
    EXPECT_LE(std::abs((left - z.X1) - (z.X2 - right)), 1) << "as many cells each side";
    EXPECT_EQ(Term().FgAt(left, z.Y1), Byte(UIColor::White));
}

}  // namespace
