// The drawing commands and their door routines: walls with gaps and doors,
// fills, scatter, ellipse, lattice, carve, rooms by splitting, locked and
// secret doors, door names and prototypes, and the terrain guards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/rnd.h"
#include "tests/board/mapgen_fixture.h"

namespace {

using hvtest::MapGenTest;
using DrawCommands = MapGenTest;

// Runs drawing commands on a fresh board and counts the resulting tiles and doors. A command
// string sits on a feature, Render carries it out inside the feature's rectangle, and the board is
// then read back with Count, CountAll and Doors. Other tests call helpers such as AddDoor,
// LocalWall, ProcessMitose or ConvertDoors directly. Doors are told apart by V: 5 is a plain door,
// another value is a copy of a prototype. Tests that loop over seeds or cases remove the feature
// and repaint or empty what they count, so that one round does not leak into the next.
TEST_F(DrawCommands, WallWritesOnlyTheRingOfTenBySix) {
    GearPtr f = Feature(scene, 5, 5, 10, 6, 0, "WALL 15");
    RenderAndDrop(f);
    // The ring of a 10 by 6 rectangle has 2 * 10 + 2 * 6 - 4 = 28 tiles, the corners being shared
    // by two sides. Comparing the whole board with the rectangle shows that nothing was written
    // outside.
    EXPECT_EQ(CountAll(gb, 15), 28);
    EXPECT_EQ(Count(gb, 5, 5, 10, 6, 15), 28);
    for (int x = 5; x < 15; ++x) {
        for (int y = 5; y < 11; ++y) EXPECT_EQ(gb->Map(x, y).Terr == 15, OnRing(x, y, 5, 5, 10, 6)) << x << "," << y;
    }
    EXPECT_TRUE(Doors(scene).empty());
}

TEST_F(DrawCommands, OWallLeavesOneGapPerSideNeverOnACorner) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Ground 11 is neither wall nor gap. A ring tile that the command failed to write would
        // stay 11 and fail the check, instead of passing as a gap of terrain 1.
        Terrain(1, 1, XMAX, YMAX, 11);
        GearPtr f = Feature(scene, 5, 5, 10, 6, 0, "OWALL 15");
        Render(f);
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 5; x < 15; ++x) {
            for (int y = 5; y < 11; ++y) {
                if (!OnRing(x, y, 5, 5, 10, 6)) continue;
                const int16_t t = gb->Map(x, y).Terr;
                ASSERT_TRUE(t == 15 || t == 1) << x << "," << y;
                if (t != 1) continue;
                EXPECT_FALSE((x == 5 || x == 14) && (y == 5 || y == 10)) << "no gap on a corner";
                // Each comparison adds 0 or 1. As corners are ruled out above, a gap counts for
                // exactly one side, so a total of four and one per side belong together.
                top += y == 5;
                bottom += y == 10;
                left += x == 5;
                right += x == 14;
            }
        }
        EXPECT_EQ(top + bottom + left + right, 4) << seed;
        EXPECT_TRUE(top == 1 && bottom == 1 && left == 1 && right == 1) << seed;
        RemoveGear(scene->SubCom, f);
    }
}

TEST_F(DrawCommands, DWallMakesFourPlainDoorsOnThresholds) {
    GearPtr f = Feature(scene, 5, 5, 10, 6, 0, "DWALL 15");
    Render(f);
    EXPECT_EQ(Count(gb, 5, 5, 10, 6, TERRAIN_THRESHOLD), 4);
    const std::vector<GearPtr> doors = Doors(scene);
    ASSERT_EQ(doors.size(), 4u);
    for (GearPtr d : doors) {
        EXPECT_EQ(gb->Map(X(d), Y(d)).Terr, TERRAIN_THRESHOLD);
        EXPECT_TRUE(OnRing(X(d), Y(d), 5, 5, 10, 6));
        EXPECT_EQ(d->V, 5) << "a plain door";
        EXPECT_EQ(d->Scale, 0) << "doors keep scale 0";
        EXPECT_EQ(d->Stat[STAT_LOCK], 0);
    }
}

TEST_F(DrawCommands, WithoutAFeatureOWallAndDWallDrawAClosedRing) {
    Styles("PARAM0 <DWALL 15>\nPARAM1 <OWALL 15>\n");
    // The number picks the style line, PARAM0 or PARAM1. Without a feature there is nothing to
    // take door settings from, so both commands fall back to the plain ring of 28 tiles.
    for (int32_t style : {0, 1}) {
        Terrain(1, 1, XMAX, YMAX, 1);
        SAttPtr cells = TheRenderer(gb, nullptr, 5, 5, 10, 6, style);
        EXPECT_EQ(cells, nullptr);
        EXPECT_EQ(CountAll(gb, 15), 28) << style;
    }
    EXPECT_TRUE(Doors(scene).empty());
}

TEST_F(DrawCommands, DWallCopiesTheFeaturesPrototypeWhileMitoseMakesPlainDoors) {
    GearPtr f = Feature(scene, 5, 5, 20, 12, 0, "DWALL 15 MITOSE 16 13");
    // V 9 marks the copies, since plain doors have 5. Both commands run on the same feature, yet
    // only the wall's doors may take up the prototype.
    Prototype(f, 9);
    SAttPtr cells = Render(f);
    // MITOSE hands back its rooms as a list that belongs to the caller.
    DisposeSAtt(cells);
    int copies = 0, plain = 0;
    for (GearPtr d : Doors(scene)) {
        if (d->V == 9) {
            ++copies;
            EXPECT_EQ(GearSAttValue(d, "NAME"), "Prototype");
            EXPECT_TRUE(OnRing(X(d), Y(d), 5, 5, 20, 12));
        } else {
            ++plain;
            EXPECT_EQ(d->V, 5);
            EXPECT_FALSE(OnRing(X(d), Y(d), 5, 5, 20, 12)) << "MITOSE doors lie inside";
        }
    }
    EXPECT_EQ(copies, 4);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(SeekCurrentLevelGear(f->SubCom, GG_METATERRAIN, GS_METADOOR), nullptr)
        << "the prototype is disposed once the feature is drawn";
}

TEST_F(DrawCommands, FillWithoutSecondaryPaintsEveryTileAndDrawsOncePerTile) {
    GearPtr f = Feature(scene, 3, 4, 7, 5, 0, "FILL 4 0");
    const uint64_t before = RandomDrawCount();
    Render(f);
    EXPECT_EQ(Count(gb, 3, 4, 7, 5, 4), 35);
    EXPECT_EQ(CountAll(gb, 4), 35);
    // The draw is made for all 7 * 5 = 35 tiles, even though with a second terrain of 0 its result
    // changes nothing.
    EXPECT_EQ(RandomDrawCount() - before, 35u) << "one Random(3) per tile";
}

TEST_F(DrawCommands, FillWithSecondaryGivesAboutAThird) {
    GearPtr f = Feature(scene, 1, 1, 50, 50, 0, "FILL 1 2");
    Render(f);
    const int second = CountAll(gb, 2);
    EXPECT_EQ(second + CountAll(gb, 1), 2500);
    // A third of 2500 is about 833. The bounds lie more than five standard deviations away, so the
    // seed hardly matters.
    EXPECT_GT(second, 700);
    EXPECT_LT(second, 970);
}

TEST_F(DrawCommands, ScatterOverTheSecondTerrainTurnsHitsIntoTheThird) {
    Terrain(10, 10, 19, 19, 2);
    GearPtr f = Feature(scene, 10, 10, 10, 10, 0, "SCATTER 1 2 3");
    Render(f);
    // The field consists of terrain 2 alone, so each hit falls on the second terrain and gives 3.
    // Terrain 1 would show up only if a hit had ignored what was there before.
    EXPECT_EQ(Count(gb, 10, 10, 10, 10, 1), 0);
    EXPECT_GT(Count(gb, 10, 10, 10, 10, 3), 0);
    EXPECT_EQ(Count(gb, 10, 10, 10, 10, 2) + Count(gb, 10, 10, 10, 10, 3), 100);
}

TEST_F(DrawCommands, EllipseOnNineByNine) {
    Terrain(1, 1, XMAX, YMAX, 11);
    GearPtr f = Feature(scene, 5, 5, 9, 9, 0, "ELLIPSE 7 4 21");
    Render(f);
    // The rectangle spans 5 to 13 both ways, so (9, 9) is its exact middle. Its corners lie
    // outside the ellipse and keep the old ground, while the side middles just touch the outer
    // terrain.
    EXPECT_EQ(gb->Map(9, 9).Terr, 21) << "the centre takes the inner terrain";
    for (auto [x, y] : {std::pair{5, 5}, {13, 5}, {5, 13}, {13, 13}}) EXPECT_EQ(gb->Map(x, y).Terr, 11) << "corner";
    for (auto [x, y] : {std::pair{9, 5}, {9, 13}, {5, 9}, {13, 9}}) EXPECT_EQ(gb->Map(x, y).Terr, 7) << "side middle";
    // Outside the rectangle 2500 - 81 = 2419 tiles have to keep terrain 11. The rest of the count
    // comes from the corners inside it.
    EXPECT_EQ(CountAll(gb, 11), 2500 - 81 + Count(gb, 5, 5, 9, 9, 11));
}

TEST_F(DrawCommands, EllipseSkipsIllegalTerrainsOneByOne) {
    Terrain(1, 1, XMAX, YMAX, 11);
    hvtest::LogCapture log;
    // 99 and 0 each drop only their own ring. The outer terrain is painted right through to the
    // centre, so the missing rings leave no hole, and no warning is logged.
    GearPtr f = Feature(scene, 5, 5, 9, 9, 0, "ELLIPSE 7 99 0");
    Render(f);
    EXPECT_EQ(gb->Map(9, 9).Terr, 7) << "no inner or middle terrain: the outer one reaches the centre";
    EXPECT_EQ(log.CountPrefix("WARNING"), 0);
}

TEST_F(DrawCommands, LatticeDrawsLinesFourWideOverTheField) {
    GearPtr f = Feature(scene, 1, 1, 50, 50, 0, "LATTICE 1 6");
    Render(f);
    EXPECT_EQ(CountAll(gb, 1) + CountAll(gb, 6), 2500);
    // The first line lies at least nine tiles in, both ways.
    for (int i = 1; i <= 9; ++i) {
        // Row 1 would show a vertical line in columns 1 to 9, and column 1 a horizontal line in
        // rows 1 to 9.
        EXPECT_EQ(gb->Map(i, 1).Terr, 1) << i;
        EXPECT_EQ(gb->Map(1, i).Terr, 1) << i;
    }
    EXPECT_GT(CountAll(gb, 6), 0);
}

TEST_F(DrawCommands, CarveLeavesAtMostHalfWall) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        GearPtr f = Feature(scene, 5, 5, 30, 20, 0, "CARVE 17 0 31");
        Render(f);
        // The command keeps opening tiles until the wall share has come down to 50 percent. With a
        // second terrain of 0, floor and wall together make up all 30 * 20 = 600 tiles.
        EXPECT_LE(WallCoverage(gb, 5, 5, 30, 20, 31), 50) << seed;
        EXPECT_EQ(Count(gb, 5, 5, 30, 20, 17) + Count(gb, 5, 5, 30, 20, 31), 600);
        RemoveGear(scene->SubCom, f);
    }
}

TEST_F(DrawCommands, CarveWithFloorEqualToWallStopsWithAWarning) {
    hvtest::LogCapture log;
    GearPtr f = Feature(scene, 5, 5, 20, 20, 0, "CARVE 31 0 31");
    Render(f);
    // Carving replaces wall with the same terrain, so the share stays at 100 percent and the goal
    // is out of reach. The command has to give up by itself, and it says so once.
    EXPECT_EQ(log.CountPrefix("WARNING: CARVE stopped"), 1);
    EXPECT_EQ(Count(gb, 5, 5, 20, 20, 31), 400);
}

TEST_F(DrawCommands, MitoseOnSixBySixYieldsOneCellOfFourByFour) {
    GearPtr f = Feature(scene, 10, 12, 6, 6);
    std::string text = "16 13";
    SAttPtr cells = ProcessMitose(gb, f, text, 10, 12, 6, 6);
    ASSERT_EQ(NumSAtts(cells), 1);
    // A room is written as column, row, width and height. The outer ring is kept free, so a 6 by 6
    // area at (10, 12) leaves 4 by 4 at (11, 13), too small to be split again.
    EXPECT_EQ(cells->Info, "11 13 4 4");
    EXPECT_EQ(Count(gb, 11, 13, 4, 4, 16), 16);
    // The area has 36 tiles and the room takes 16, which leaves 20 on the ring with their old
    // terrain.
    EXPECT_EQ(Count(gb, 10, 12, 6, 6, 1), 20) << "the outer ring is left unchanged";
    DisposeSAtt(cells);
}

TEST_F(DrawCommands, MitoseRoomsCoverTheInteriorBetweenWalls) {
    GearPtr f = Feature(scene, 3, 3, 30, 20);
    std::string text = "16 13";
    SAttPtr cells = ProcessMitose(gb, f, text, 3, 3, 30, 20);
    EXPECT_GT(NumSAtts(cells), 1);
    for (SAttPtr c = cells; c; c = c->Next) {
        // ExtractValue cuts each number off the front of its string, so it works on a copy and the
        // list keeps its text for the failure message.
        std::string r = c->Info;
        // Declarators in one declaration are evaluated from left to right, so the four calls read
        // column, row, width and height in that order.
        const int x = ExtractValue(r), y = ExtractValue(r), w = ExtractValue(r), h = ExtractValue(r);
        EXPECT_EQ(Count(gb, x, y, w, h, 16), w * h) << c->Info;
    }
    for (GearPtr d : Doors(scene)) EXPECT_EQ(gb->Map(X(d), Y(d)).Terr, TERRAIN_THRESHOLD);
    DisposeSAtt(cells);
}

TEST_F(DrawCommands, LockChanceOfAHundredLocksFeatureDoorsButNeverMitoseDoors) {
    struct Case {
        const char* param;
        int32_t chance;
        bool mitose;
    };
    for (const Case& c : {Case{"DWALL 15", 100, false}, Case{"MONKEYMAZE 14 15", 100, false},
                          Case{"MITOSE 16 13", 100, true}, Case{"DWALL 15", 0, false}}) {
        GearPtr f = Feature(scene, 2, 2, 30, 25, 0, c.param);
        SetNAtt(f->NA, NAG_NARRATIVE, NAS_LOCKEDDOORCHANCE, c.chance);
        RenderAndDrop(f);
        const std::vector<GearPtr> doors = Doors(scene);
        EXPECT_FALSE(doors.empty()) << c.param;
        for (GearPtr d : doors) {
            // A chance of 100 locks the doors of DWALL and MONKEYMAZE, but MITOSE doors stay open
            // whatever the feature says.
            if (c.mitose || c.chance == 0) {
                EXPECT_EQ(d->Stat[STAT_LOCK], 0) << c.param;
            } else {
                EXPECT_GE(d->Stat[STAT_LOCK], 5) << c.param;
                EXPECT_LE(d->Stat[STAT_LOCK], 29) << c.param;
            }
        }
        GearPtr inv = scene->InvCom;
        DisposeGear(inv);
        // DisposeGear was given a local copy of the pointer, so the scene's own one has to be
        // cleared here. Otherwise the next case would walk through freed doors.
        scene->InvCom = nullptr;
        RemoveGear(scene->SubCom, f);
    }
}

TEST_F(DrawCommands, SecretDoorTakesTheFirstWallNeighbourEastFirst) {
    GearPtr f = Feature(scene, 5, 5, 10, 10);
    SetNAtt(f->NA, NAG_NARRATIVE, NAS_SECRETDOORCHANCE, 100);
    Terrain(11, 10, 11, 10, 23);  // east
    Terrain(10, 11, 10, 11, 15);  // south
    AddDoor(gb, f, nullptr, 10, 10);
    // Both neighbours are walls, but the east one is asked first, so the door's tile is disguised
    // as 23 and not as 15.
    EXPECT_EQ(gb->Map(10, 10).Terr, 23);
    ASSERT_EQ(Doors(scene).size(), 1u);
    EXPECT_GE(Doors(scene)[0]->Stat[STAT_METAVISIBILITY], 5);
    EXPECT_LE(Doors(scene)[0]->Stat[STAT_METAVISIBILITY], 29);
}

TEST_F(DrawCommands, LocalWallTable) {
    Terrain(20, 19, 20, 19, 14);  // north of (20, 20): stone floor
    Terrain(1, 2, 1, 2, 17);      // south of (1, 1)
    Terrain(2, 1, 2, 1, 16);      // east of (1, 1)
    Terrain(31, 30, 31, 30, 29);  // east of (30, 30)
    Terrain(30, 29, 30, 29, 15);  // north of (30, 30)
    struct Case {
        int x, y, want;
    };
    // At (1, 1) terrain 16 in the east does not count as wall, so the search goes on to 17 in the
    // south. At (30, 30) the east has a wall, and 29 wins over 15 in the north. (50, 50) has two
    // neighbours off the board and open ground on the others, which gives 1.
    for (const Case& c : {Case{20, 20, 14}, Case{1, 1, 17}, Case{30, 30, 29}, Case{50, 50, 1}}) {
        EXPECT_EQ(LocalWall(gb, c.x, c.y), c.want) << c.x << "," << c.y;
    }
}

TEST_F(DrawCommands, WallCoverageCountsOnlyTilesOnTheBoard) {
    Terrain(46, 46, 50, 50, 15);
    // The rectangle reaches to 65, but only its 5 by 5 tiles on the board count, and all 25 are
    // wall. Dividing by the full 400 would give 6 percent.
    EXPECT_EQ(WallCoverage(gb, 46, 46, 20, 20, 15), 100) << "off-board tiles are no wall and not counted";
    EXPECT_EQ(WallCoverage(gb, 41, 46, 10, 5, 15), 50);
    // No tile of this rectangle is on the board, so the share is 0 and there is no division by
    // zero.
    EXPECT_EQ(WallCoverage(gb, 60, 60, 5, 5, 15), 0);
}

TEST_F(DrawCommands, DoorsNamedAfterTheFeature) {
    GearPtr both = Feature(scene, 5, 5, 10, 6);
    SetSAtt(both->SA, "NAME <Armoury>");
    SetSAtt(both->SA, "NAME_I18N <Arsenal>");
    GearPtr plainName = Feature(scene, 20, 5, 10, 6);
    SetSAtt(plainName->SA, "NAME <Depot>");
    GearPtr onlyI18n = Feature(scene, 35, 5, 10, 6);
    SetSAtt(onlyI18n->SA, "NAME_I18N <Hangar>");
    hvtest::LogCapture log;
    AddDoor(gb, both, nullptr, 6, 5);
    AddDoor(gb, plainName, nullptr, 21, 5);
    AddDoor(gb, onlyI18n, nullptr, 36, 5);
    const std::vector<GearPtr> d = Doors(scene);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(GearSAttValue(d[0], "NAME"), "Door of Armoury");
    EXPECT_EQ(GearSAttValue(d[0], "NAME_I18N"), "Door of Arsenal");
    EXPECT_EQ(GearSAttValue(d[1], "NAME"), "Door of Depot");
    // With only NAME_I18N on the feature, both names of the door are built from it, and no notice
    // is logged. A feature with only NAME causes the single notice.
    EXPECT_EQ(GearSAttValue(d[2], "NAME"), "Door of Hangar");
    EXPECT_EQ(GearSAttValue(d[2], "NAME_I18N"), "Door of Hangar");
    EXPECT_EQ(log.Count("NOTICE: There is no NAME_I18N at AddDoor(). The name of the door is \"Depot\"."), 1);
    EXPECT_EQ(log.CountPrefix("NOTICE"), 1);
}

TEST_F(DrawCommands, ConvertDoorsReplacesPlainDoorsNearTheRectangleOnly) {
    GearPtr proto = Prototype(scene, 8);
    for (auto [x, y] : {std::pair{10, 10}, {14, 9}, {9, 12}}) AddDoor(gb, nullptr, nullptr, x, y);
    AddDoor(gb, nullptr, nullptr, 30, 30);
    GearPtr outside = Doors(scene).back();
    // The rectangle spans columns 10 to 13 and rows 10 to 12. (14, 9) and (9, 12) lie one tile
    // beyond it and are converted too, as doors stand in the walls around a room, while (30, 30)
    // is too far away.
    ConvertDoors(gb, proto, 10, 10, 4, 3);
    std::set<std::pair<int, int>> copies;
    int plainInside = 0;
    for (GearPtr d : Doors(scene)) {
        if (d->V == 8) copies.insert({X(d), Y(d)});
        else if (d != outside) ++plainInside;
    }
    EXPECT_EQ(copies, (std::set<std::pair<int, int>>{{10, 10}, {14, 9}, {9, 12}}));
    EXPECT_EQ(plainInside, 0);
    bool outsideKept = false;
    for (GearPtr d : Doors(scene)) outsideKept |= d == outside;
    EXPECT_TRUE(outsideKept);
    EXPECT_EQ(outside->V, 5);
}

TEST_F(DrawCommands, IllegalTerrainSkipsTheCommandButConsumesItsNumbers) {
    struct Case {
        const char* param;
        int ringTerrain;  // terrain of tile (5, 5) afterwards
        int warnings;
    };
    // The WALL after a skipped command can be read only if that command has taken its own numbers
    // off the text. Tile (5, 5) is the feature's corner, so it shows 15 when the wall was drawn.
    // FILL 4 77 differs: a bad second terrain is dropped silently and 4 is still painted.
    for (const Case& c : {Case{"FILL 0 0 WALL 15", 15, 1}, Case{"FILL 43 2 WALL 15", 15, 1},
                          Case{"FILL -5 0 WALL 15", 15, 1}, Case{"WALL 99 FILL 4 0", 4, 1},
                          Case{"FILL 4 77", 4, 0}, Case{"CARVE 0 0 31 WALL 15", 15, 1},
                          Case{"LATTICE 1 0 WALL 15", 15, 1}, Case{"MITOSE 16 50 WALL 15", 15, 1},
                          Case{"MONKEYMAZE 0 15 WALL 15", 15, 1}}) {
        Terrain(1, 1, XMAX, YMAX, 1);
        hvtest::LogCapture log;
        GearPtr f = Feature(scene, 5, 5, 10, 10, 0, c.param);
        RenderAndDrop(f);
        EXPECT_EQ(gb->Map(5, 5).Terr, c.ringTerrain) << c.param;
        EXPECT_EQ(log.CountPrefix("WARNING"), c.warnings) << c.param;
        EXPECT_TRUE(AllLegal(gb)) << c.param;
        RemoveGear(scene->SubCom, f);
    }
}

}  // namespace
