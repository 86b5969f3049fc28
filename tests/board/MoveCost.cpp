// Where a step leads, what stops it, and how long it takes.
#include <gtest/gtest.h>

#include "kinds/hvmovers.h"
#include "tests/support/boardmake.h"

namespace {

class MoveCost : public hvtest::BoardTest {
protected:
    // The direction is a location attribute, 0 to 7, read when a destination is worked out. From
    // (10, 10), direction 0 leads to (11, 10), 1 to (11, 11) and 2 to (10, 11), so odd directions
    // are diagonals.
    static void Face(GearPtr g, int16_t d) { SetNAtt(g->NA, NAG_LOCATION, NAS_D, d); }
};

TEST_F(MoveCost, LeavingTheMapUnlessNoExit) {
    GearPtr pc = Walker(1, 5, 1);
    EXPECT_FALSE(IsBlocked(pc, gb, 0, 5));
    EXPECT_FALSE(IsBlocked(pc, gb, 1, 5)) << "the own tile";
    // Each pass replaces the scene's SPECIAL value. Together the three spellings require a match
    // that ignores case and finds the word inside a longer value. Columns 0 and 51 lie one step
    // outside a map of 50 columns.
    for (const char* special : {"NOEXIT", "noexit", "Town NoExit"}) {
        SetSAtt(scene->SA, std::string("SPECIAL <") + special + ">");
        EXPECT_TRUE(IsBlocked(pc, gb, 0, 5)) << special;
        EXPECT_TRUE(IsBlocked(pc, gb, 51, 5)) << special;
    }
    // A missing mover counts as blocked even for a tile on the map. IsObstacle answers the other
    // way round and gives false for a missing gear, so callers can't treat the two alike.
    EXPECT_TRUE(IsBlocked(nullptr, gb, 2, 5));
}

TEST_F(MoveCost, ObstaclesByHeightModeAndScale) {
    Piloted flyer = Mecha(5, 5, 1);
    Sub(flyer.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    Move(flyer.mek.mecha, MM_FLY, NAV_NORMSPEED);
    // The height has to be settled first: the two wall checks below depend on the mecha really
    // being at 5. Grounded, it would be stopped by the low wall and the test would fail for the
    // wrong reason.
    ASSERT_EQ(MekAltitude(gb, flyer.mek.mecha), 5);
    EXPECT_FALSE(IsObstacle(gb, flyer.mek.mecha, 12)) << "Low Wall";
    EXPECT_TRUE(IsObstacle(gb, flyer.mek.mecha, 23)) << "Wall";

    Piloted walker = Mecha(8, 8, 1);
    EXPECT_FALSE(IsObstacle(gb, walker.mek.mecha, 4)) << "a mecha walks into Water";
    GearPtr pc = Walker(9, 9, 1);
    EXPECT_TRUE(IsObstacle(gb, pc, 4)) << "a character on foot does not";
    EXPECT_FALSE(IsObstacle(gb, pc, 8)) << "one level up";
    EXPECT_TRUE(IsObstacle(gb, pc, 9)) << "a hill of height 2 stops a gear at 0";
    EXPECT_TRUE(IsObstacle(gb, pc, 12)) << "Low Wall at height 1 stops a walker";
    // Just the mode changes here. The mecha is stopped, so the forest is refused because of
    // rolling itself and not because of any speed.
    Move(walker.mek.mecha, MM_ROLL, NAV_STOP);
    EXPECT_TRUE(IsObstacle(gb, walker.mek.mecha, 3)) << "no rolling into forest";
    GearPtr crate = Item(3, 3);
    EXPECT_TRUE(IsObstacle(gb, crate, 4)) << "a non-master without a mode stays out of water";
    EXPECT_FALSE(IsObstacle(gb, nullptr, 23));
}

TEST_F(MoveCost, BlockersOnTheTile) {
    Piloted mover = Mecha(10, 10, 1);
    Face(mover.mek.mecha, 0);
    Move(mover.mek.mecha, MM_WALK, NAV_NORMSPEED);
    // Heading 0 from (10, 10) gives (11, 10), the tile that the next arrivals are placed on.
    // MoveBlocked looks at this destination, so the blockers must stand there and not on the
    // mover's own tile.
    const Point d = GearDestination(mover.mek.mecha);
    EXPECT_EQ(d.X, 11);
    EXPECT_EQ(d.Y, 10);
    EXPECT_FALSE(MoveBlocked(mover.mek.mecha, gb));
    // The wreck, the character and the live mecha pile up on the same tile and none is taken away.
    // The order therefore matters: the harmless ones come first, and the answer may turn to
    // blocked just when the last one arrives.
    Piloted wreck = Mecha(11, 10, 2, false);
    EXPECT_FALSE(MoveBlocked(mover.mek.mecha, gb)) << "a wreck does not block";
    Walker(11, 10, 2);
    EXPECT_FALSE(MoveBlocked(mover.mek.mecha, gb)) << "a character below the board's scale does not block";
    Mecha(11, 10, 2);
    EXPECT_TRUE(MoveBlocked(mover.mek.mecha, gb));
    GearPtr door = Door(10, 11);
    // Turning to direction 2 moves the destination to (10, 11), away from the mecha that still
    // blocks (11, 10). From here the door alone decides, and setting its pass value to 0 opens it
    // without removing it.
    Face(mover.mek.mecha, 2);
    EXPECT_TRUE(MoveBlocked(mover.mek.mecha, gb)) << "a closed door";
    door->Stat[STAT_PASS] = 0;
    EXPECT_FALSE(MoveBlocked(mover.mek.mecha, gb)) << "an open one";
    // Still facing 2, reverse goes one tile back to row 9, and a stopped gear has its own tile as
    // destination. A null gear yields -1, which is off the map.
    Move(mover.mek.mecha, MM_WALK, NAV_REVERSE);
    EXPECT_EQ(GearDestination(mover.mek.mecha).Y, 9);
    Move(mover.mek.mecha, MM_WALK, NAV_STOP);
    EXPECT_EQ(GearDestination(mover.mek.mecha).Y, 10);
    EXPECT_EQ(GearDestination(nullptr).X, -1);
    (void)wreck;
}

TEST_F(MoveCost, HeavyForestExample) {
    Terrain(10, 10, 10, 10, 8);  // a hill of height 1
    Terrain(11, 10, 11, 11, 3);  // heavy forest
    // A walking mecha at board scale, and the example's 10-second step
    // from a walker whose plain step takes exactly that long.
    Piloted big = Mecha(10, 10, 1);
    Move(big.mek.mecha, MM_WALK, NAV_NORMSPEED);
    const int32_t base = CPHMoveRate(big.mek.mecha, gb->Scale);
    EXPECT_EQ(CalcTerrainMod(big.mek.mecha, gb), 95);
    // The modifier is a percentage on top of the plain step: 95 makes the time base * 195 / 100,
    // in integers. The same rule is checked with round numbers below, where 10 * 195 / 100 is 19.5
    // and becomes 19.
    EXPECT_EQ(CalcMoveTime(big.mek.mecha, gb), base * 195 / 100);
    gb->Scale = 0;
    GearPtr m = Walker(10, 10, 1);
    Move(m, MM_WALK, NAV_NORMSPEED);
    // Searches for the Speed at which a plain step takes 10 seconds, instead of fixing a value
    // that depends on the rate formula. The limit of 20 ends the search if none fits, and the
    // assertion after it catches a rate that jumped past 10.
    for (m->Stat[STAT_SPEED] = 12; m->Stat[STAT_SPEED] < 20 && CPHMoveRate(m, gb->Scale) > 10; ++m->Stat[STAT_SPEED]) {
    }
    ASSERT_EQ(CPHMoveRate(m, gb->Scale), 10);
    const int32_t speed = AdjustedMoveRate(m, MM_WALK, NAV_NORMSPEED);
    Face(m, 0);
    EXPECT_EQ(CalcTerrainMod(m, gb), 95);
    EXPECT_EQ(CalcMoveTime(m, gb), 19);
    // Direction 1 leads to (11, 11), the same forest on the diagonal. The modifier is the same
    // kind of terrain cost, but the longer step raises the time from 19 to 26.
    Face(m, 1);
    EXPECT_EQ(CalcMoveTime(m, gb), 26);
    // Uphill from open ground onto the hill: 25 percent.
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, 9);
    Face(m, 0);
    EXPECT_EQ(CalcTerrainMod(m, gb), 25);
    EXPECT_EQ(CalcMoveTime(m, gb), 12);
    EXPECT_EQ(CalcRelativeSpeed(m, gb), speed * 100 / 125);
    // Metaterrain on the destination adds its passage value.
    GearPtr rubble = Door(10, 10, false);
    // The open door lies on the destination tile, so its 30 joins the 25 for the climb and makes
    // 55.
    rubble->Stat[STAT_PASS] = 30;
    EXPECT_EQ(CalcTerrainMod(m, gb), 55);
    // A flyer pays nothing; off the map costs 200.
    Move(m, MM_FLY, NAV_NORMSPEED);
    EXPECT_EQ(CalcTerrainMod(m, gb), 0);
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, 50);
    // Walking has to be restored before this check, since flying has just been shown to cost 0.
    // Facing 0 from column 50, the destination is column 51.
    Move(m, MM_WALK, NAV_NORMSPEED);
    EXPECT_EQ(CalcTerrainMod(m, gb), 200);
    EXPECT_EQ(CalcTerrainMod(nullptr, gb), 200);
    Move(m, MM_WALK, NAV_STOP);
    EXPECT_EQ(CalcRelativeSpeed(m, gb), 0);
}

TEST_F(MoveCost, SkimmersAndRollers) {
    Terrain(21, 20, 21, 20, 3);  // heavy forest: obscurement 3, ground level
    Terrain(21, 21, 21, 21, 11); // rough ground: +50
    Piloted m = Mecha(20, 20, 1);
    Move(m.mek.mecha, MM_SKIM, NAV_NORMSPEED);
    Face(m.mek.mecha, 0);
    EXPECT_EQ(CalcTerrainMod(m.mek.mecha, gb), 100) << "a skimmer pays for what hides the ground";
    Face(m.mek.mecha, 1);
    EXPECT_EQ(CalcTerrainMod(m.mek.mecha, gb), 0);
    // The same rough tile that costs a skimmer nothing costs a roller 200. In the forest the
    // roller gets -50, the modifier used for tiles it can't enter, which the wall in the next test
    // gives as well.
    Move(m.mek.mecha, MM_ROLL, NAV_NORMSPEED);
    EXPECT_EQ(CalcTerrainMod(m.mek.mecha, gb), 200);
    Face(m.mek.mecha, 0);
    EXPECT_EQ(CalcTerrainMod(m.mek.mecha, gb), -50) << "an obstacle";
}

TEST_F(MoveCost, NeverBelowMinimumTime) {
    gb->Scale = 0;
    Piloted m = Mecha(10, 10, 1);
    Rescale(m.mek.mecha, 2);
    // The floor shows up just when the computed time is very short. With a plain step of at most 5
    // and a modifier of -50, 5 * 50 / 100 leaves 2 at best, so the result has to come from the
    // minimum.
    ASSERT_LE(CPHMoveRate(m.mek.mecha, 0), 5);
    Terrain(11, 10, 11, 10, 23);  // a wall: modifier -50
    Move(m.mek.mecha, MM_WALK, NAV_FULLSPEED);
    Face(m.mek.mecha, 0);
    ASSERT_EQ(CalcTerrainMod(m.mek.mecha, gb), -50);
    EXPECT_EQ(CalcMoveTime(m.mek.mecha, gb), MINMOVETIME);
    // A stopped gear still gets the minimum time, not 0; a null gear is the case that returns 0.
    Move(m.mek.mecha, MM_WALK, NAV_STOP);
    EXPECT_EQ(CalcMoveTime(m.mek.mecha, gb), MINMOVETIME);
    EXPECT_EQ(CalcMoveTime(nullptr, gb), 0);
}

}  // namespace
