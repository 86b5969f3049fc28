// Line stepping, the shadow map, blocking and obscurement.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/rnd.h"
#include "core/ui4hv.h"
#include "tests/support/boardmake.h"

namespace {

// The line switch is a global that changes how SolveLine steps. Each test starts with it off, may
// turn it on freely, and has the found value restored afterwards.
class Sight : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        saved_ = CHEAT_FIX_SOLVELINE;
        CHEAT_FIX_SOLVELINE = false;
    }
    void TearDown() override {
        CHEAT_FIX_SOLVELINE = saved_;
        BoardTest::TearDown();
    }
    // Heights are passed separately from the tiles. The result is the obscurement gathered along
    // the line, or -1 when sight is blocked or an end is off the map, so 0 means a clear view.
    int16_t Obs(int x1, int y1, int z1, int x2, int y2, int z2) { return CalcObscurement(x1, y1, z1, x2, y2, z2, gb); }
    bool saved_ = false;
};

TEST_F(Sight, SolveLineExamples) {
    // X is the longer axis and moves a full tile for each step. After one step of three, Y has
    // gained a third and rounds back to 1.
    Point p = SolveLine(1, 1, 4, 2, 1);
    EXPECT_EQ(p.X, 2);
    EXPECT_EQ(p.Y, 1);
    p = SolveLine(5, 5, 1, 5, 1);
    EXPECT_EQ(p.X, 4);
    EXPECT_EQ(p.Y, 5);
    // With both ends on one tile there is no direction to follow, and any step must return that
    // tile.
    p = SolveLine(3, 3, 3, 3, 4);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 3);

    CHEAT_FIX_SOLVELINE = true;
    // With the switch on, height can be the leading axis. Here Z covers 4 and X just 1, so the
    // first step raises Z by one and moves X by a quarter, which rounds to none.
    p = SolveLine(3, 3, 0, 4, 4, 2, 1);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 3);
    EXPECT_EQ(p.Z, 1);
    // Halves go to the even neighbour: +1.5 gives 2, -1.5 gives -2, and
    // +0.5 and -0.5 give 0.
    p = SolveLine(10, 10, 0, 11, 9, 2, 3);
    EXPECT_EQ(p.X, 12);
    EXPECT_EQ(p.Y, 8);
    EXPECT_EQ(p.Z, 3);
    p = SolveLine(10, 10, 0, 11, 9, 2, 1);
    EXPECT_EQ(p.X, 10);
    EXPECT_EQ(p.Y, 10);
    EXPECT_EQ(p.Z, 1);
    p = SolveLine(10, 10, 0, 15, 15, 2, 5);  // 2.5 in Z goes to 2
    EXPECT_EQ(p.Z, 2);
    EXPECT_EQ(SolveLine_Get_MaxN(1, 1, 0, 2, 2, 4), 4);
    CHEAT_FIX_SOLVELINE = false;
    EXPECT_EQ(SolveLine_Get_MaxN(1, 1, 0, 2, 2, 4), 1) << "heights count only with the switch";
}

TEST_F(Sight, MaxNReachesTheEnd) {
    // The fixed seed makes a failing line repeatable. The coordinates cover the 50 by 50 map, and
    // the heights run from -3 to 5.
    SeedRandom(2024);
    for (bool fixed : {false, true}) {
        CHEAT_FIX_SOLVELINE = fixed;
        for (int i = 0; i < 2000; ++i) {
            const int x1 = 1 + Random(50), y1 = 1 + Random(50), z1 = -3 + Random(9);
            const int x2 = 1 + Random(50), y2 = 1 + Random(50), z2 = -3 + Random(9);
            const int n = SolveLine_Get_MaxN(x1, y1, z1, x2, y2, z2);
            // The step count must land exactly on the far tile; one too few would stop a line
            // short of its target.
            const Point p = SolveLine(x1, y1, z1, x2, y2, z2, n);
            ASSERT_EQ(p.X, x2) << fixed << " " << x1 << "," << y1 << "," << z1 << " " << x2 << "," << y2 << "," << z2;
            ASSERT_EQ(p.Y, y2) << fixed;
            // Without the switch the height follows its own stepping, which
            // ends on the far height when that is no steeper than the line.
            if (fixed || std::abs(z2 - z1) <= n) {
                ASSERT_EQ(p.Z, z2) << fixed;
            }
            const Point flat = SolveLine(x1, y1, x2, y2, SolveLine_Get_MaxN(x1, y1, 0, x2, y2, 0));
            ASSERT_EQ(flat.X, x2);
            ASSERT_EQ(flat.Y, y2);
        }
    }
}

TEST_F(Sight, RangedSteps) {
    EXPECT_EQ(SolveLine_Get_RangedN(1, 1, 5, 1, 7), 7) << "without the switch: the range";
    CHEAT_FIX_SOLVELINE = true;
    // With the switch on, a range is a distance and must be turned into steps along the longest
    // axis. From (1, 1) to (4, 5) that axis is 4 and the length 5, so range 10 needs 4 * 10 / 5 =
    // 8 steps. The result doesn't fall below 1.
    EXPECT_EQ(SolveLine_Get_RangedN(1, 1, 1, 1, 7), 1) << "one point";
    EXPECT_EQ(SolveLine_Get_RangedN(1, 1, 5, 1, 7), 7);
    EXPECT_EQ(SolveLine_Get_RangedN(1, 1, 4, 5, 10), 8) << "ceil(4 x 10 / 5)";
    EXPECT_EQ(SolveLine_Get_RangedN(1, 1, 0, 2, 2, 0, 0), 1) << "M x range below L";
}

TEST_F(Sight, ForestWallAndFarTile) {
    for (bool fixed : {false, true}) {
        CHEAT_FIX_SOLVELINE = fixed;
        // Repaints the whole map, because the first pass leaves low walls on the line that would
        // block the forest case of the second.
        Terrain(1, 1, 50, 50, 1);
        Terrain(12, 10, 12, 10, 2);  // light forest
        EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), 2) << fixed;
        Terrain(12, 10, 12, 10, 23);  // a wall between
        EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), -1) << fixed;
        Terrain(12, 10, 12, 10, 1);
        // What stands on the far tile doesn't count, so a wall can itself be seen. The same wall
        // one stretch nearer has just blocked the line.
        Terrain(14, 10, 14, 10, 23);  // the wall is the far tile
        EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), 0) << fixed;
        Terrain(14, 10, 14, 10, 12);  // a low wall blocks only at height 0 or below
        Terrain(12, 10, 12, 10, 12);
        EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), -1) << fixed;
        EXPECT_EQ(Obs(10, 10, 2, 14, 10, 2), 0) << fixed;
    }
    EXPECT_EQ(Obs(10, 10, 0, 10, 10, 0), 0) << "one tile: nothing between";
    EXPECT_EQ(Obs(0, 10, 0, 10, 10, 0), -1) << "off the map";
    EXPECT_EQ(Obs(10, 10, 0, 10, 51, 0), -1);
}

TEST_F(Sight, LineRisingToAFlyerGathersNothingAboveTheTerrain) {
    Terrain(11, 10, 19, 10, 2);  // light forest all the way
    // Nine tiles lie between columns 10 and 20, each adding 2, which makes 18. Counting either end
    // tile would change the sum if it held forest.
    EXPECT_EQ(Obs(10, 10, 0, 20, 10, 0), 18) << "two walkers gather every forest tile";
    EXPECT_EQ(Obs(10, 10, 0, 20, 10, 5), 0) << "the line rises off the forest at once";
    // Gears: a walker and a flyer five levels up.
    GearPtr walker = Walker(10, 10, 1);
    GearPtr high = Walker(20, 10, 2);
    // Both gears stand on the ground, so the result equals the flat query above. This checks that
    // the gear overloads take tile and height from the gears themselves.
    EXPECT_EQ(CalcObscurement(walker, high, gb), 18);
    EXPECT_EQ(CalcObscurement(walker, 20, 10, gb), 18) << "to the tile's surface";
    EXPECT_EQ(CalcObscurement(walker, 0, 10, gb), -1);
    EXPECT_EQ(CalcObscurement(nullptr, high, gb), -1);
}

TEST_F(Sight, ShadowMapFollowsMetaterrain) {
    gb->ComTime = 10;
    // The door and the smoke are placed before the first query, which builds the shadow map from
    // what is on the board at that moment.
    GearPtr door = Door(12, 10);
    GearPtr smoke = Door(30, 10, false);
    smoke->S = 2;  // a cloud
    smoke->Stat[STAT_ALTITUDE] = 2;
    smoke->Stat[STAT_OBSCUREMENT] = 3;
    EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), -1) << "a closed door blocks; the first query builds the map";
    EXPECT_EQ(SHADOW_MAP_UPDATE, 10);
    EXPECT_TRUE(TileBlocksLOS(gb, 12, 10, 5));
    EXPECT_TRUE(TileBlocksLOS(gb, 12, 10, 9)) << "heights are clamped to 5";
    // One smoke tile lies between the ends and adds its 3. At height 3 the line passes over its
    // top of 2 and gathers nothing.
    EXPECT_EQ(Obs(28, 10, 0, 32, 10, 0), 3) << "smoke adds along the surface";
    EXPECT_EQ(Obs(28, 10, 3, 32, 10, 3), 0) << "and nothing above its top";

    // Wrecking the door doesn't touch the map. The map is stamped with the clock, 10 here, and
    // queries reuse it until the clock differs.
    Wreck(door);
    EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), -1) << "within the same second the old map holds";
    gb->ComTime = 11;
    EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), 0) << "once the clock moves, sight opens";

    // Clearing the damage makes the door whole again. The clock still stands at 11, so the query
    // would use the old map without the explicit rebuild.
    SetNAtt(door->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 0);
    UpdateShadowMap(gb);
    EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), -1);
    Wreck(door);
    UpdateShadowMap(gb);
    EXPECT_EQ(Obs(10, 10, 0, 14, 10, 0), 0) << "or as soon as the map is rebuilt";

    ResetLocaleModule();
    EXPECT_EQ(SHADOW_MAP_UPDATE, -1);
    // The map is indexed from 0, so [29][9] is the smoke's tile (30, 10). Heights can be negative
    // and are shifted by LOWSHADOW to make an index. This cell had smoke in it before the reset.
    EXPECT_EQ(SHADOW_MAP[29][9][0 - LOWSHADOW], 0) << "a reset clears the map";
}

TEST_F(Sight, CoverAndSwitchedLineAtTheObserver) {
    GearPtr inForest = Walker(5, 5, 1);
    Terrain(5, 5, 5, 5, 2);
    // Cover looks at the gear's own tile, which the line queries leave out.
    EXPECT_TRUE(IsInCover(gb, inForest));
    GearPtr inWater = Walker(7, 7, 1);
    Terrain(7, 7, 7, 7, 4);
    EXPECT_TRUE(IsInCover(gb, inWater)) << "below the surface";
    GearPtr open = Walker(9, 9, 1);
    EXPECT_FALSE(IsInCover(gb, open));
    GearPtr smoke = Door(9, 9, false);
    smoke->Stat[STAT_OBSCUREMENT] = 2;
    // The clock hasn't moved since the smoke was placed, so the map has to be rebuilt by hand for
    // the smoke to count.
    UpdateShadowMap(gb);
    EXPECT_TRUE(IsInCover(gb, open)) << "smoke on the tile";
    EXPECT_FALSE(IsInCover(gb, nullptr));

    // With the switch: a line climbing out of the observer's own tile is
    // not blocked by what stands there at or below the observer.
    CHEAT_FIX_SOLVELINE = true;
    Terrain(20, 20, 20, 20, 1);
    EXPECT_EQ(Obs(20, 20, 0, 21, 20, 4), 0);
    // The allowance is for the observer's own tile: a wall on the tile between still blocks a
    // level line with the switch on.
    Terrain(22, 20, 22, 20, 23);
    EXPECT_EQ(Obs(21, 20, 0, 23, 20, 0), -1);
}

}  // namespace
