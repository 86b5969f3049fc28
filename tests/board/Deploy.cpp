// Deployment: start tiles by team and home, the party around its entry
// point, doorways, move-mode fallback, one-shot entry settings and ids.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/rnd.h"
#include "kinds/hvmovers.h"
#include "tests/support/boardmake.h"

namespace {

// Puts gears on a test board through DeployMek and checks where they land, in which move mode and
// with which id. Newcomer makes a character that is not yet on the board, Feature gives the scene
// a named rectangle, and Where and Uid read the outcome back from the gear's attributes. Placement
// draws random numbers, so several tests repeat over many seeds and check ranges instead of single
// tiles. The party's entry point and the SCRIPT settings are globals that outlive a deployment, so
// tests that deploy the party more than once reset PC_TEAM_X in between.
class Deploy : public hvtest::BoardTest {
protected:
    // A character of the team, not yet on the board.
    GearPtr Newcomer(int32_t team) {
        GearPtr pc = BodiedCharacter();
        // The gear must leave the fixture's list first, because DeployMek links it into the
        // board's Meks and one gear cannot sit in two lists.
        DelinkGear(gears_, pc);
        SetNAtt(pc->NA, NAG_LOCATION, NAS_TEAM, team);
        return pc;
    }
    // A gear that is off the map reads as X 0, since columns start at 1.
    static Point Where(GearPtr g) {
        return Point{static_cast<int16_t>(NAttValue(g->NA, NAG_LOCATION, NAS_X)),
                     static_cast<int16_t>(NAttValue(g->NA, NAG_LOCATION, NAS_Y)), 0};
    }
    static int32_t Uid(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }
    // A map feature of the scene.
    GearPtr Feature(const std::string& name, int16_t x, int16_t y, int16_t w, int16_t h) {
        // The rectangle is given by corner and size, so 10, 10, 5, 4 spans columns 10 to 14 and
        // rows 10 to 13. Terrain, in contrast, takes two corners.
        GearPtr f = hvtest::AddBareSub(scene, GG_MAPFEATURE);
        SetSAtt(f->SA, "NAME <" + name + ">");
        f->Stat[STAT_XPOS] = x;
        f->Stat[STAT_YPOS] = y;
        f->Stat[STAT_MFWIDTH] = w;
        f->Stat[STAT_MFHEIGHT] = h;
        return f;
    }
};

TEST_F(Deploy, TeamsWithoutTeamGearsTakeTheirQuarter) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        GearPtr two = Newcomer(2);
        DeployMek(gb, two, true);
        const Point a = Where(two);
        // Rows grow towards the south, so team 2 gets the north-east quarter and team 5 the
        // south-west one. Earlier newcomers stay on the board, which means later seeds also place
        // gears among occupied tiles.
        EXPECT_TRUE(a.X >= 26 && a.X <= 50 && a.Y >= 1 && a.Y <= 25) << seed << ": " << a.X << "," << a.Y;
        GearPtr five = Newcomer(5);
        DeployMek(gb, five, true);
        const Point b = Where(five);
        EXPECT_TRUE(b.X >= 1 && b.X <= 25 && b.Y >= 26 && b.Y <= 50) << seed << ": " << b.X << "," << b.Y;
    }
    // With a team gear, anywhere; its standing orders are handed down.
    TeamGear(4)->Stat[STAT_TEAMORDERS] = NAV_PASSIVE;
    GearPtr four = Newcomer(4);
    DeployMek(gb, four, true);
    EXPECT_TRUE(OnTheMap(four));
    EXPECT_EQ(NAttValue(four->NA, NAG_EPISODEDATA, NAS_ORDERS), NAV_PASSIVE);
}

TEST_F(Deploy, ThePartyGathersAroundItsFirstMember) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Zero means that no entry point is set. Without this reset the first member of the next
        // seed would gather around the point left by the previous one.
        PC_TEAM_X = 0;
        GearPtr first = Newcomer(1);
        DeployMek(gb, first, true);
        const Point a = Where(first);
        ASSERT_TRUE(OnTheMap(a.X, a.Y));
        EXPECT_EQ(PC_TEAM_X, a.X) << "the first member marks the entry point";
        EXPECT_EQ(PC_TEAM_Y, a.Y);
        EXPECT_TRUE(a.X <= 25 && a.Y >= 26) << "team 1 starts in the south-west";
        // A negative team, here -3, is gathered with the party just like team 1.
        GearPtr second = Newcomer(-3);
        DeployMek(gb, second, true);
        const Point b = Where(second);
        EXPECT_LE(std::abs(b.X - a.X), 6) << seed;
        EXPECT_LE(std::abs(b.Y - a.Y), 6) << seed;
        EXPECT_EQ(PC_TEAM_X, a.X) << "later members leave it";
    }
}

TEST_F(Deploy, SpotNearSpotTakesThe201stUntested) {
    GearPtr pc = Walker(25, 25, 1);
    // Walls from 15 to 35 cover the whole reach of the search, 19 to 31 both ways, so that no
    // candidate but the reopened centre can be free.
    Terrain(15, 15, 35, 35, 23);
    Terrain(25, 25, 25, 25, 1);
    SeedRandom(8);
    // The counter runs on for the whole program, so only the difference between two readings tells
    // what one call drew.
    const uint64_t before = RandomDrawCount();
    const Point p = FindSpotNearSpot(gb, pc, 25, 25);
    // Only the own tile is free: a candidate on it ends the search early.
    if (!(p.X == 25 && p.Y == 25)) EXPECT_EQ(RandomDrawCount() - before, 201u * 4);
    EXPECT_LE(std::abs(p.X - 25), 6);
    EXPECT_LE(std::abs(p.Y - 25), 6);
    // With the own tile walled too, every candidate is blocked.
    SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 0);
    Terrain(25, 25, 25, 25, 23);
    const uint64_t start = RandomDrawCount();
    FindSpotNearSpot(gb, pc, 25, 25);
    EXPECT_EQ(RandomDrawCount() - start, 201u * 4);
}

TEST_F(Deploy, PropsKeepClearOfDoorwaysDoorsMayNot) {
    // Doorways on every fifth column: only two columns in five are good.
    for (int16_t x = 1; x <= XMAX; x += 5) Terrain(x, 1, x, 50, TERRAIN_THRESHOLD);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        GearPtr prop = hvtest::AddBare(gears_, nullptr, GG_PROP, 0, 5);
        DelinkGear(gears_, prop);
        DeployMek(gb, prop, true);
        const Point p = Where(prop);
        ASSERT_TRUE(OnTheMap(p.X, p.Y));
        EXPECT_NE(gb->Map(p.X, p.Y).Terr, TERRAIN_THRESHOLD);
        // Stepping by two looks at four of the eight directions. The doorway columns run the full
        // height of the map, so the sideways neighbours decide: column 3 is good, while column 2
        // touches the doorway in column 1.
        for (int d = 0; d < 8; d += 2) {
            const int x = p.X + ANGDIR[d].X, y = p.Y + ANGDIR[d].Y;
            if (OnTheMap(x, y)) {
                EXPECT_NE(gb->Map(x, y).Terr, TERRAIN_THRESHOLD) << seed;
            }
        }
    }
    // With nothing but doorways left, a gear that has to keep clear of them finds no good tile at
    // all, while a door still can be placed.
    Terrain(1, 1, 50, 50, TERRAIN_THRESHOLD);
    GearPtr door = hvtest::AddBare(gears_, nullptr, GG_METATERRAIN, GS_METADOOR, 10);
    DelinkGear(gears_, door);
    DeployMek(gb, door, true);
    EXPECT_TRUE(OnTheMap(door)) << "a door stands on a doorway";
    GearPtr pc = Newcomer(0);
    SeedRandom(3);
    const int before = static_cast<int>(RandomDrawCount());
    DeployMek(gb, pc, true);
    EXPECT_GT(static_cast<int>(RandomDrawCount()) - before, 1000) << "no candidate is good: all 1,000 are drawn";
}

TEST_F(Deploy, WheeledMechaSwitchModeOrStayOffForest) {
    Mek wheeled = Battroid();
    RemoveGear(wheeled.mecha->SubCom, wheeled.leftLeg);
    RemoveGear(wheeled.mecha->SubCom, wheeled.rightLeg);
    Sub(wheeled.body, GG_MOVESYS, GS_WHEELS, 10);
    Rescale(wheeled.mecha, 2);
    GearPtr pilot = BodiedCharacter();
    Seat(wheeled, pilot);
    // These two rates are the premise of the test: without legs the mecha cannot walk, so rolling
    // is what it has and forest has to be avoided.
    ASSERT_EQ(BaseMoveRate(wheeled.mecha, MM_WALK), 0);
    ASSERT_GT(BaseMoveRate(wheeled.mecha, MM_ROLL), 0);
    DelinkGear(gears_, wheeled.mecha);
    SetNAtt(wheeled.mecha->NA, NAG_LOCATION, NAS_TEAM, 0);

    // Half the map forest: a roller lands on open ground only.
    Terrain(1, 1, 25, 50, 3);
    SeedRandom(11);
    DeployMek(gb, wheeled.mecha, true);
    Point p = Where(wheeled.mecha);
    // The forest fills columns 1 to 25, so open ground begins at 26.
    EXPECT_GT(p.X, 25);
    EXPECT_EQ(NAttValue(wheeled.mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_ROLL);

    // All forest, hover jets: it is switched to skimming.
    Mek hover = Battroid();
    RemoveGear(hover.mecha->SubCom, hover.leftLeg);
    RemoveGear(hover.mecha->SubCom, hover.rightLeg);
    Sub(hover.body, GG_MOVESYS, GS_WHEELS, 10);
    Sub(hover.body, GG_MOVESYS, GS_HOVERJETS, 10);
    Rescale(hover.mecha, 2);
    Seat(hover, BodiedCharacter());
    ASSERT_GT(BaseMoveRate(hover.mecha, MM_SKIM), 0);
    DelinkGear(gears_, hover.mecha);
    Terrain(1, 1, 50, 50, 3);
    // Rolling finds no tile on this map, so the mecha gets on it only by changing mode, and the
    // hover jets make skimming possible.
    DeployMek(gb, hover.mecha, true);
    EXPECT_TRUE(OnTheMap(hover.mecha));
    EXPECT_EQ(NAttValue(hover.mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_SKIM);
}

TEST_F(Deploy, HomesKeepTheirGears) {
    Feature("Barracks", 10, 10, 5, 4);
    GearPtr inside = Newcomer(2);
    SetSAtt(inside->SA, "HOME <Barracks>");
    // The stay-put test includes the far edge, 10 + 5 = 15 and 10 + 4 = 14, although a gear that
    // is newly placed in the home gets at most (14, 13).
    Place(inside, 15, 14, 2);  // on the far edge: both ends count
    // The facing is set so that the test can tell a gear left alone from one that was placed again
    // on the same tile.
    SetNAtt(inside->NA, NAG_LOCATION, NAS_D, 3);
    DeployMek(gb, inside, true);
    EXPECT_EQ(Where(inside).X, 15);
    EXPECT_EQ(Where(inside).Y, 14);
    EXPECT_EQ(NAttValue(inside->NA, NAG_LOCATION, NAS_D), 3);

    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        GearPtr away = Newcomer(2);
        // The lower-case spelling still has to find the feature named Barracks, so home names
        // match without regard to case.
        SetSAtt(away->SA, "HOME <barracks>");
        Place(away, 40, 40, 2);
        DeployMek(gb, away, true);
        const Point p = Where(away);
        EXPECT_TRUE(p.X >= 10 && p.X <= 14 && p.Y >= 10 && p.Y <= 13) << seed << ": " << p.X << "," << p.Y;
    }
    // A team's home spot.
    GearPtr team = TeamGear(6);
    // Slots 0 and 1 hold the column and the row of the spot, here (30, 5). Guards land within four
    // tiles of it, which reaches row 1 at the least.
    SetNAtt(team->NA, NAG_PARALOCATION, 0, 30);
    SetNAtt(team->NA, NAG_PARALOCATION, 1, 5);
    GearPtr guard = Newcomer(6);
    DeployMek(gb, guard, true);
    EXPECT_LE(std::abs(Where(guard).X - 30), 4);
    EXPECT_LE(std::abs(Where(guard).Y - 5), 4);
    EXPECT_GE(Where(guard).Y, 1);
}

TEST_F(Deploy, EntrySettingsAreUsedOnce) {
    Terrain(40, 40, 40, 40, 39);  // one patch of sand
    // Only one tile has terrain 39, so the landing place is certain. The setting is back to 0
    // afterwards and cannot steer a later arrival.
    SCRIPT_TERRAIN_TO_SEEK = 39;
    GearPtr first = Newcomer(1);
    DeployMek(gb, first, true);
    EXPECT_EQ(Where(first).X, 40);
    EXPECT_EQ(Where(first).Y, 40);
    EXPECT_EQ(SCRIPT_TERRAIN_TO_SEEK, 0);

    // The first arrival has set the entry point to (40, 40), which has to be forgotten before the
    // gate can decide.
    PC_TEAM_X = 0;
    GearPtr gate = Door(20, 20, false);
    gate->S = GS_METATOWN;
    // The gate is found by its destination, so this number has to equal the one in
    // SCRIPT_GATE_TO_SEEK.
    gate->Stat[STAT_DESTINATION] = 7;
    SCRIPT_GATE_TO_SEEK = 7;
    GearPtr second = Newcomer(1);
    DeployMek(gb, second, true);
    EXPECT_EQ(Where(second).X, 20);
    EXPECT_EQ(Where(second).Y, 20);
    EXPECT_EQ(SCRIPT_GATE_TO_SEEK, 0);

    // A solid gate: a free neighbouring tile.
    gate->Stat[STAT_PASS] = -100;
    const Point beside = FindSpotNearGate(gb, second, 7);
    // The larger of the two offsets is 1 for all eight neighbours, diagonals included, and 0 for
    // the gate's own tile.
    EXPECT_EQ(std::max(std::abs(beside.X - 20), std::abs(beside.Y - 20)), 1);
    EXPECT_EQ(FindSpotNearGate(gb, second, 9).X, 0) << "no such gate";

    // The scene's entry spot, once.
    PC_TEAM_X = 0;
    SetNAtt(scene->NA, NAG_PARALOCATION, 0, 33);
    SetNAtt(scene->NA, NAG_PARALOCATION, 1, 34);
    GearPtr third = Newcomer(1);
    DeployMek(gb, third, true);
    EXPECT_EQ(Where(third).X, 33);
    EXPECT_EQ(Where(third).Y, 34);
    // Using the spot clears it in the scene itself, so the next party member no longer starts from
    // it.
    EXPECT_EQ(NAttValue(scene->NA, NAG_PARALOCATION, 0), 0);
}

TEST_F(Deploy, UniqueIds) {
    GearPtr first = Newcomer(0);
    DeployMek(gb, first, false);
    // A new id is one above the highest on the board, and an empty board counts as 1, which gives
    // 2.
    EXPECT_EQ(Uid(first), 2) << "the highest counts as at least 1";
    EXPECT_EQ(Where(first).X, 0) << "off the map";
    EXPECT_EQ(gb->Meks, first);
    GearPtr second = Newcomer(0);
    DeployMek(gb, second, true);
    EXPECT_EQ(Uid(second), 3);

    Mek m = Battroid();
    GearPtr pilot = BodiedCharacter();
    DelinkGear(gears_, m.mecha);
    DelinkGear(gears_, pilot);
    DeployMek(gb, m.mecha, pilot, 2);
    EXPECT_EQ(Uid(m.mecha), 4);
    EXPECT_EQ(Uid(pilot), 5);
    // The pilot is seated inside the mecha, so only the mecha joins the end of the board's list,
    // while both receive an id and the team.
    EXPECT_EQ(pilot->Parent, m.cockpit);
    EXPECT_EQ(NAttValue(pilot->NA, NAG_LOCATION, NAS_TEAM), 2);
    EXPECT_EQ(LastGear(gb->Meks), m.mecha);
    EXPECT_EQ(m.mecha->Parent, nullptr);

    // Without a cockpit the pilot goes on the board by itself, off the map.
    Mek empty = Battroid();
    RemoveGear(empty.body->SubCom, empty.cockpit);
    GearPtr walker = BodiedCharacter();
    DelinkGear(gears_, empty.mecha);
    DelinkGear(gears_, walker);
    DeployMek(gb, empty.mecha, walker, 2);
    // The order is the reverse of the seated case: the pilot gets 6 and the mecha 7, since the
    // pilot joins the board before the mecha is numbered.
    EXPECT_EQ(Uid(walker), 6);
    EXPECT_EQ(Uid(empty.mecha), 7);
    EXPECT_FALSE(OnTheMap(walker));
    EXPECT_TRUE(OnTheMap(empty.mecha));

    GearPtr team = NewGear(nullptr);
    team->G = GG_TEAM;
    DeployMek(gb, team, true);
    EXPECT_FALSE(IsFoundAlongTrack(gb->Meks, team)) << "team gears never join the board";
    // The board did not take the team gear, so it still belongs to the test and has to be freed
    // here.
    DisposeGear(team);
}

}  // namespace
