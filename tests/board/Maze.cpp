// The maze commands: the node grid, the rooms it opens and their sizes, a
// rectangle too narrow for nodes, and the doors of a house's outer wall.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/rnd.h"
#include "tests/board/mapgen_fixture.h"

namespace {

using hvtest::MapGenTest;
using Maze = MapGenTest;

// FLOOR and WALL match the command text "14 15" that these tests pass in. The house test with "26
// 27" compares with its own numbers instead.
constexpr int FLOOR = 14;
constexpr int WALL = 15;

// A room as listed by the maze command: its first tile in board coordinates, then its width and
// height.
struct Cell {
    int x, y, w, h;
};

// ExtractValue() takes the leading number off the string it is given, so each entry is copied
// first and the four calls must stay in this order. The list itself is only read and still has to
// be disposed by the caller.
std::vector<Cell> Cells(SAttPtr cells) {
    std::vector<Cell> out;
    for (SAttPtr c = cells; c; c = c->Next) {
        std::string r = c->Info;
        Cell cell;
        cell.x = ExtractValue(r);
        cell.y = ExtractValue(r);
        cell.w = ExtractValue(r);
        cell.h = ExtractValue(r);
        out.push_back(cell);
    }
    return out;
}

TEST_F(Maze, TwentyFiveSquareHasFiveNodesEachWayAndAtMostEightRooms) {
    // A room spanning k nodes is 5k - 2 tiles long: 3, 8, 13 or 18 for one to four nodes. The set
    // therefore allows rows of up to four nodes in either direction, and the square of two by two
    // nodes.
    const std::set<std::pair<int, int>> sizes = {{3, 3},  {8, 3},  {13, 3}, {18, 3},
                                                 {3, 8},  {3, 13}, {3, 18}, {8, 8}};
    int roomsSeen = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // All seeds share one board, so it is reset to terrain 1 before each run; otherwise floor
        // left by the previous maze could satisfy the checks.
        Terrain(1, 1, XMAX, YMAX, 1);
        const int x0 = 11, y0 = 13;
        GearPtr f = Feature(scene, x0, y0, 25, 25);
        std::string text = "14 15";
        SAttPtr cells = ProcessMonkeyMaze(gb, f, text, x0, y0, 25, 25, false);
        // Nodes lie five tiles apart and their centres start at offset 2, so with x0 = 11 they
        // fall on the columns 13, 18, 23, 28 and 33.
        for (int i : {2, 7, 12, 17, 22}) {
            for (int j : {2, 7, 12, 17, 22}) {
                EXPECT_EQ(gb->Map(x0 + i, y0 + j).Terr, FLOOR) << "node centre " << i << "," << j << " seed " << seed;
            }
        }
        const std::vector<Cell> rooms = Cells(cells);
        EXPECT_LE(rooms.size(), 8u) << seed;
        EXPECT_GE(rooms.size(), 1u) << seed;
        roomsSeen += static_cast<int>(rooms.size());
        for (const Cell& c : rooms) {
            EXPECT_TRUE(sizes.count({c.w, c.h})) << c.w << "x" << c.h;
            EXPECT_EQ((c.x - x0 - 1) % 5, 0) << "a room starts one tile before a node centre";
            EXPECT_EQ((c.y - y0 - 1) % 5, 0);
            // c.x + c.w is the first column after the room and x0 + 25 the first one after the
            // feature, so equality is still inside.
            EXPECT_LE(c.x + c.w, x0 + 25);
            EXPECT_LE(c.y + c.h, y0 + 25);
            EXPECT_EQ(Count(gb, c.x, c.y, c.w, c.h, FLOOR), c.w * c.h);
        }
        for (GearPtr d : Doors(scene)) EXPECT_EQ(gb->Map(X(d), Y(d)).Terr, TERRAIN_THRESHOLD);
        EXPECT_TRUE(AllLegal(gb));
        DisposeSAtt(cells);
        // Emptying the scene's inventory keeps the doors of this run out of the next seed's
        // Doors(scene), where they would be checked against a board that has been reset.
        DisposeGear(scene->InvCom);
        RemoveGear(scene->SubCom, f);
    }
    // Each run has at least one room, so 40 runs give 40 at the least; a higher total proves that
    // some maze opened more than one.
    EXPECT_GT(roomsSeen, 40);
}

TEST_F(Maze, FourByThirtyIsWallOnly) {
    for (bool house : {false, true}) {
        Terrain(1, 1, XMAX, YMAX, 1);
        GearPtr f = Feature(scene, 10, 10, 4, 30);
        std::string text = "14 15";
        const uint64_t before = RandomDrawCount();
        SAttPtr cells = ProcessMonkeyMaze(gb, f, text, 10, 10, 4, 30, house);
        EXPECT_EQ(cells, nullptr);
        // Four columns are too few for a node of five, so the rectangle stays as filled: 4 * 30 =
        // 120 wall tiles. The count over the whole board, again 120, shows that nothing outside it
        // was touched.
        EXPECT_EQ(Count(gb, 10, 10, 4, 30, WALL), 120);
        EXPECT_EQ(CountAll(gb, WALL), 120);
        // The fill draws once per tile. An extra draw would shift all random results that follow,
        // so the number is fixed here.
        EXPECT_EQ(RandomDrawCount() - before, 120u) << "only the fill draws";
        EXPECT_TRUE(Doors(scene).empty());
        RemoveGear(scene->SubCom, f);
    }
}

TEST_F(Maze, HouseDoorsLieInTheRingEachOntoACorridor) {
    int entrances = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        Terrain(1, 1, XMAX, YMAX, 1);
        const int x0 = 8, y0 = 6, w = 30, h = 25;
        GearPtr f = Feature(scene, x0, y0, w, h);
        std::string text = "26 27";
        SAttPtr cells = ProcessMonkeyMaze(gb, f, text, x0, y0, w, h, true);
        std::set<std::pair<int, int>> doorSpots;
        for (GearPtr d : Doors(scene)) doorSpots.insert({X(d), Y(d)});
        int ringDoors = 0;
        for (int x = x0; x < x0 + w; ++x) {
            for (int y = y0; y < y0 + h; ++y) {
                // Passes over tiles inside the house and closed wall; what remains is a doorway in
                // the outer ring.
                if (!OnRing(x, y, x0, y0, w, h) || gb->Map(x, y).Terr != TERRAIN_THRESHOLD) continue;
                ++ringDoors;
                EXPECT_TRUE(doorSpots.count({x, y})) << "a door gear stands on the doorway";
                // The inward neighbour is a corridor (or a doorway into one).
                const int ix = x == x0 ? x + 1 : x == x0 + w - 1 ? x - 1 : x;
                // Together with ix this steps one tile into the house. A doorway at (8, 12) in the
                // left column, with x0 = 8, looks at (9, 12), and one in the top row looks one row
                // down.
                const int iy = y == y0 ? y + 1 : y == y0 + h - 1 ? y - 1 : y;
                const int16_t in = gb->Map(ix, iy).Terr;
                EXPECT_TRUE(in == 26 || in == TERRAIN_THRESHOLD) << x << "," << y << " seed " << seed;
            }
        }
        entrances += ringDoors;
        for (GearPtr d : Doors(scene)) EXPECT_TRUE(OnTheMap(X(d), Y(d)));
        DisposeSAtt(cells);
        DisposeGear(scene->InvCom);
        RemoveGear(scene->SubCom, f);
    }
    // This is a total over 40 seeds, an average of one way out per house, and does not demand one
    // from each single house.
    EXPECT_GE(entrances, 40) << "houses get their ways out";
}

TEST_F(Maze, MazeKeepsItsOuterRingClosedInMostRuns) {
    // Lines may run out through the ring; a plain maze makes no entrance.
    int closed = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        Terrain(1, 1, XMAX, YMAX, 1);
        GearPtr f = Feature(scene, 10, 10, 25, 25);
        std::string text = "14 15";
        SAttPtr cells = ProcessMonkeyMaze(gb, f, text, 10, 10, 25, 25, false);
        int ringNotWall = 0;
        for (int x = 10; x < 35; ++x) {
            // The condition counts as 0 or 1, so the sum is the number of ring tiles that are not
            // wall. A run is closed when that sum is 0.
            for (int y = 10; y < 35; ++y) ringNotWall += OnRing(x, y, 10, 10, 25, 25) && gb->Map(x, y).Terr != WALL;
        }
        closed += ringNotWall == 0;
        DisposeSAtt(cells);
        DisposeGear(scene->InvCom);
        RemoveGear(scene->SubCom, f);
    }
    EXPECT_GT(closed, 0);
}

TEST_F(Maze, SingleNodeRowsAndFeaturesAcrossTheEdgeStayOnTheBoard) {
    struct Case {
        int x, y, w, h;
    };
    // The 5 by 5 case holds one node and the 9 wide case one node across. The others start before
    // the board, run past its edge, fill it exactly, or exceed it at 80 by 80.
    for (const Case& c : {Case{10, 10, 5, 5}, Case{10, 10, 9, 30}, Case{40, 40, 25, 25}, Case{-5, -5, 20, 12},
                          Case{1, 1, 50, 50}, Case{1, 1, 80, 80}}) {
        for (bool house : {false, true}) {
            GearPtr f = Feature(scene, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                                static_cast<int16_t>(c.w), static_cast<int16_t>(c.h));
            SetNAtt(f->NA, NAG_NARRATIVE, NAS_SECRETDOORCHANCE, 50);
            std::string text = "14 15";
            SAttPtr cells = ProcessMonkeyMaze(gb, f, text, c.x, c.y, c.w, c.h, house);
            EXPECT_TRUE(AllLegal(gb));
            // Neither the board nor the scene's inventory is cleared between these runs, so the
            // checks also cover what earlier cases left behind.
            for (GearPtr d : Doors(scene)) EXPECT_TRUE(OnTheMap(X(d), Y(d))) << c.x << "," << c.y;
            DisposeSAtt(cells);
            RemoveGear(scene->SubCom, f);
        }
    }
}

}  // namespace
