// Hot maps: least costs toward the goals of each order, the terrain table,
// the ten cached slots and their validity, and the flood fill against the
// plain sweeps on random boards and a maze.
#include <gtest/gtest.h>

#include "combat/aibrain.h"
#include "tests/combat/aitest.h"
#include "tests/support/hotmapref.h"

namespace {

// Asks for cached cost maps and then reads single tiles whose least cost can be worked out by
// hand. A request returns a slot number, which indexes the cost grid, the obstacle grid COLDMAP
// and the expiry times in MAPUPDATE. Slots outlive the request that filled them, so a test that
// changes terrain or sight and asks for the same map again must clear them first. A cost of 9999
// marks a tile with no way to a goal.
class HotMap : public hvtest::AiTest {};

constexpr int16_t WATER = 4, LOW_WALL = 12, RESIDENTIAL_WALL = 13, WALL = 23;

TEST_F(HotMap, OpenGroundCostsTwoPerStepAndOneMoreDiagonally) {
    for (int16_t mm = 0; mm <= 4; ++mm) {
        SCOPED_TRACE(mm);
        ClearHotMaps();
        const int16_t s = SpotMap(20, 20, mm);
        // Slot 0 means that no map was given, so the test stops here before it uses the number as
        // an index.
        ASSERT_GE(s, 1);
        EXPECT_EQ(Hot(s, 20, 20), 0);
        EXPECT_EQ(Hot(s, 22, 20), 4) << "two steps straight";
        EXPECT_EQ(Hot(s, 21, 21), 3) << "one diagonal step";
        // Two diagonal steps at 3 each beat four straight ones at 2 each, which would cost 8.
        EXPECT_EQ(Hot(s, 22, 22), 6) << "two diagonal steps";
        EXPECT_EQ(COLDMAP[s][20][20], 0);
    }
}

TEST_F(HotMap, TheTerrainTableByMode) {
    struct Case {
        int16_t terrain, mm, expected;
        const char* why;
    };
    const Case cases[] = {
        {WATER, 0, 9999, "a character on foot cannot use water"},
        {WATER, 1, 5, "a walking mecha pays 5 to leave water"},
        {WATER, 4, 2, "a flyer pays 2"},
        {LOW_WALL, 1, 9999, "a low wall only in fly mode"},
        {LOW_WALL, 3, 9999, "a low wall only in fly mode"},
        {LOW_WALL, 4, 2, "a flyer crosses a low wall"},
        {RESIDENTIAL_WALL, 4, 9999, "high walls stop flyers too"},
        {6, 2, 1, "rolling on pavement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Modes repeat between the cases, and the slot key holds no terrain. Without clearing, the
        // low wall in mode 1 would still read the 5 cached for water.
        ClearHotMaps();
        gb->Map(11, 10).Terr = c.terrain;
        // The goal is the western neighbour of the changed tile, so one straight step separates
        // them and the tile's cost is the terrain's own cost.
        const int16_t s = SpotMap(10, 10, c.mm);
        EXPECT_EQ(Hot(s, 11, 10), c.expected);
    }
    // The table takes the terrain index first and the mode second, while HotTerrainCost takes the
    // mode first.
    EXPECT_EQ(HOT_TERR[22][1], 5);
    EXPECT_EQ(HOT_TERR[40][2], -1);
}

TEST_F(HotMap, SlotsAreKeyedByKeyModeAndOrder) {
    const int16_t walk = SpotMap(10, 10, 1);
    const int16_t fly = SpotMap(10, 10, 4);
    EXPECT_NE(walk, fly) << "two modes take two slots";
    EXPECT_EQ(SpotMap(10, 10, 1), walk) << "the same identity is found again";
    EXPECT_EQ(GetHotMap(gb, 10 * 51 + 10, -1, ORD_SEEKSPOT), 0) << "a negative mode has no map";
}

TEST_F(HotMap, AnEleventhRequestReplacesTheSlotThatExpiresFirst) {
    for (int16_t k = 0; k < NUMFFMAP; ++k) {
        // Moving the clock with each request staggers the expiry times: the map made at time k is
        // valid until k + 10.
        gb->ComTime = k;
        EXPECT_EQ(GetHotMap(gb, k, 1, ORD_SEEKTEAM), k + 1);
    }
    EXPECT_EQ(MAPUPDATE[1], 10);
    EXPECT_EQ(GetHotMap(gb, 99, 1, ORD_SEEKTEAM), 1) << "slot 1 is valid until 10, the earliest";
    // Slot 1 was just refilled at time 9 and now lasts until 19, so slot 2, valid until 11, is the
    // next to go.
    EXPECT_EQ(GetHotMap(gb, 98, 1, ORD_SEEKTEAM), 2);
    ClearHotMaps();
    EXPECT_EQ(GetHotMap(gb, 50, 1, ORD_SEEKTEAM), 1);
    EXPECT_EQ(GetHotMap(gb, 51, 1, ORD_SEEKTEAM), 2);
    EXPECT_EQ(GetHotMap(gb, 52, 1, ORD_SEEKTEAM), 3);
}

TEST_F(HotMap, ASpotMapLastsOneHundredSeconds) {
    gb->ComTime = 1000;
    const int16_t s = SpotMap(10, 10, 1);
    EXPECT_EQ(MAPUPDATE[s], 1100);
    // The expiry time itself still counts as valid; the map is stale only once the clock has
    // passed it.
    gb->ComTime = 1100;
    EXPECT_EQ(SpotMap(10, 10, 1), s);
    EXPECT_EQ(MAPUPDATE[s], 1100) << "still valid: not recalculated";
    gb->ComTime = 1101;
    const int16_t again = SpotMap(10, 10, 1);
    EXPECT_EQ(MAPUPDATE[again], 1201) << "recalculated";
    // Maps whose goals move last ten seconds.
    EXPECT_EQ(MAPUPDATE[GetHotMap(gb, 1, 1, ORD_SEEKTEAM)], 1111);
}

TEST_F(HotMap, AGoalUnderAWallKeepsZeroAndFeedsItsNeighbours) {
    gb->Map(10, 10).Terr = WALL;
    const int16_t s = SpotMap(10, 10, 1);
    // The goal's own terrain is not applied: the wall would bar any other tile, yet here the cost
    // stays 0 and spreads outward as usual.
    EXPECT_EQ(Hot(s, 10, 10), 0);
    EXPECT_EQ(Hot(s, 11, 10), 2);
    EXPECT_EQ(Hot(s, 9, 9), 3);
}

TEST_F(HotMap, EnemiesCountOnlyWhenTheTeamSeesThem) {
    GearPtr enemy = Walker(30, 30, 2);
    GearPtr own = Walker(5, 5, 1);
    int16_t s = GetHotMap(gb, 1, 0, ORD_SEEKENEMY);
    for (int x = 1; x <= XMAX; ++x)
        for (int y = 1; y <= YMAX; ++y) ASSERT_EQ(Hot(s, x, y), 9999) << "no enemy seen";
    EXPECT_EQ(COLDMAP[s][30][30], 1) << "the enemy still stands in the way";
    EXPECT_EQ(COLDMAP[s][5][5], 1);
    // The clock has not moved, so the map made before the sighting would still be valid and would
    // be handed back unchanged.
    ClearHotMaps();
    Spot(enemy, 1);
    s = GetHotMap(gb, 1, 0, ORD_SEEKENEMY);
    EXPECT_EQ(Hot(s, 30, 30), 0);
    // The way from (30, 30) to (5, 5) is 25 diagonal steps. The walker standing on the last tile
    // shows only in COLDMAP and adds nothing to this cost.
    EXPECT_EQ(Hot(s, 5, 5), 25 * 3);
    (void)own;
}

TEST_F(HotMap, GoalsOfTheOtherOrders) {
    GearPtr target = Walker(20, 20, 3);
    SetNAtt(target->NA, NAG_EPISODEDATA, NAS_UID, 7);
    Door(25, 25);
    // What the second argument means depends on the order: a unit id here, then a team, then a
    // facing.
    int16_t s = GetHotMap(gb, 7, 0, ORD_SEEKSINGLEMODEL);
    EXPECT_EQ(Hot(s, 20, 20), 0);
    EXPECT_EQ(COLDMAP[s][25][25], 1) << "a closed door stands in the way";
    s = GetHotMap(gb, 3, 0, ORD_SEEKTEAM);
    EXPECT_EQ(Hot(s, 22, 20), 4);
    s = GetHotMap(gb, 1, 0, ORD_SEEKEDGE);  // facing 1 points south-east
    EXPECT_EQ(Hot(s, 50, 5), 0);
    EXPECT_EQ(Hot(s, 5, 50), 0);
    // Two straight steps lead from x = 48 to the edge at x = 50.
    EXPECT_EQ(Hot(s, 48, 5), 4);
    EXPECT_EQ(Hot(s, 1, 1), 49 * 2) << "49 straight steps to the nearer of the two edges";
    s = GetHotMap(gb, 0, 0, ORD_SEEKNEARESTEDGE);
    EXPECT_EQ(Hot(s, 1, 25), 0);
    EXPECT_EQ(Hot(s, 25, 3), 4);
    s = GetHotMap(gb, 99, 0, ORD_SEEKEDGE);
    EXPECT_EQ(Hot(s, 50, 5), 9999) << "a direction outside 0..7 points at no edge";
}

TEST_F(HotMap, AnOrderOutOfRangeLogsItsLine) {
    // The bad order still takes a slot; its map simply has no goals, so it stays at 9999.
    const int16_t s = GetHotMap(gb, 1, 1, 6);
    EXPECT_TRUE(Log.Has("ERROR: aibrain: CalculateHotMap(): ORDER is out of range."));
    EXPECT_EQ(Hot(s, 1, 1), 9999);
}

TEST_F(HotMap, ModesTerrainsAndFormsOutOfRangeAreSkipped) {
    EXPECT_EQ(HotTerrainCost(5, 1), -1);
    EXPECT_EQ(HotTerrainCost(-1, 1), -1);
    EXPECT_EQ(HotTerrainCost(1, 0), -1);
    EXPECT_EQ(HotTerrainCost(1, 43), -1);
    EXPECT_EQ(HotTerrainCost(1, 1), 2);
    // A stored move mode outside 0..4: every tile but the goal is barred.
    GearPtr odd = Walker(5, 5, 1);
    SetAct(odd, NAS_MOVEMODE, 9);
    int16_t s = SpotMap(10, 10, HotMoveMode(odd));
    EXPECT_EQ(Hot(s, 10, 10), 0);
    EXPECT_EQ(Hot(s, 11, 10), 9999);
    // A terrain number outside 1..42 on a tile bars that tile.
    ClearHotMaps();
    gb->Map(11, 10).Terr = 99;
    s = SpotMap(10, 10, 1);
    EXPECT_EQ(Hot(s, 11, 10), 9999);
    // The straight way would cost 4; passing (11, 10) diagonally on either side takes two steps of
    // 3.
    EXPECT_EQ(Hot(s, 12, 10), 6) << "around the barred tile";
    // A form code outside 0..8 from design text is skipped.
    Piloted m = Mecha(20, 20, 2);
    SetSAtt(m.mek.mecha->SA, "TRANSFORMABLE <2>");
    SetSAtt(m.mek.mecha->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(m.mek.mecha->SA, "TRANSFORM_WAIT_1_2 <10>");
    SetSAtt(m.mek.mecha->SA, "TRANSFORM_GS_1 <0>");
    SetSAtt(m.mek.mecha->SA, "TRANSFORM_GS_2 <40>");
    for (int i = 0; i < 20; ++i) {
        SelectHeavyFormMode(m.mek.mecha, gb);
        SelectFastestFormMode(m.mek.mecha, gb);
    }
    EXPECT_EQ(SAttValueToInt(m.mek.mecha->SA, "TRANSFORM_CURRENT"), 1) << "form 2 has no valid code";
}

TEST_F(HotMap, TheFloodFillGivesTheLeastCostsOfTheSweeps) {
    for (uint32_t seed : {1u, 2u, 3u, 17u, 4242u}) {
        hvtest::RandomTerrain(gb, seed);
        for (int16_t mm = 0; mm <= 4; ++mm) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " mode " << mm);
            ClearHotMaps();
            // The remainder keeps the goal within 1..50: seed 17 gives x = 18 and y = 1 + 119 % 50
            // = 20. The goal may land on a barred tile, which is allowed.
            const int16_t x = int16_t(1 + seed % 50), y = int16_t(1 + (seed * 7) % 50);
            const int16_t s = SpotMap(x, y, mm);
            const hvtest::HotGrid ref = hvtest::SweepHotMap(gb, mm, {Point{x, y, 0}});
            // Differences are counted so that a broken fill reports one failure for each board and
            // mode instead of one for each tile.
            int differ = 0;
            for (int i = 1; i <= XMAX; ++i)
                for (int j = 1; j <= YMAX; ++j) differ += Hot(s, i, j) != ref[i][j];
            EXPECT_EQ(differ, 0);
        }
    }
    hvtest::SerpentineMaze(gb);
    // The maze replaces the terrain under maps that may still be valid, so they have to go before
    // the next request.
    ClearHotMaps();
    const int16_t s = SpotMap(1, 1, 1);
    const hvtest::HotGrid ref = hvtest::SweepHotMap(gb, 1, {Point{1, 1, 0}});
    int differ = 0;
    for (int i = 1; i <= XMAX; ++i)
        for (int j = 1; j <= YMAX; ++j) differ += Hot(s, i, j) != ref[i][j];
    EXPECT_EQ(differ, 0);
    // On open ground the same trip would take 48 diagonal steps and one straight, 146 in all.
    // Staying below 9999 proves that the far end was reached.
    EXPECT_GT(Hot(s, 49, 50), 2000) << "the way winds through the whole maze";
    EXPECT_LT(Hot(s, 49, 50), 9999);
    hvtest::HotGrid dij = hvtest::BlankHotGrid();
    // This comparison covers the whole grid, border included, so both references must also leave
    // the tiles outside the board alike.
    hvtest::DijkstraHotMap(hvtest::HotStepCosts(gb, 1), {Point{1, 1, 0}}, dij);
    EXPECT_EQ(dij, ref) << "the benchmark's reference agrees";
}

}  // namespace
