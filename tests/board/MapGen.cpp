// The generator: stored maps named by a scene, command texts and terrain
// arguments, placement of child features, specials, gap filling,
// metaterrain, and the shipped styles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/gears.h"
#include "core/rnd.h"
#include "platform/paths.h"
#include "tests/board/mapgen_fixture.h"
#include "tests/support/debugbuild.h"
#include "tests/support/sandbox.h"

namespace {

using hvtest::MapGenTest;
using MapGen = MapGenTest;
using hvtest::AddBareSub;

// RandomMap makes a new board for a scene: it reads the stored map the scene names, or else draws
// from command text, taken from a feature's own PARAM or, by style number, from
// STANDARD_PARAM_LIST. Child features, gap fillers and metaterrain follow, and what is made or
// moved ends up in the scene's gear tree. RenderFeature does the drawing for one feature on the
// fixture's board gb. Styles swaps the list for a small one, so that a terrain number on the board
// tells which text was used. Where places are random, tests run over many seeds and check a rule,
// not a layout. Boards from RandomMap are disposed of by the test.
constexpr const char* SHIPPED_MAP = "MAP_Crossroads.txt";

// The raw text is handed out as well, so that a caller can compare it with what WriteMap produces.
// The check is an EXPECT because a fatal assertion can stand only in a function that returns void.
Location ReadShippedMap(const std::string& name, std::string* bytes = nullptr) {
    const std::string text = hvtest::ReadFile(hvtest::DataDir() + "/Series/" + name);
    if (bytes) *bytes = text;
    std::istringstream in(text);
    bool sound = false;
    Location map = ReadMap(in, sound);
    EXPECT_TRUE(sound) << name;
    return map;
}

TEST_F(MapGen, MapSceneGetsTheShippedMapExactlyAndItsFeaturesUntouched) {
    std::string bytes;
    const Location want = ReadShippedMap(SHIPPED_MAP, &bytes);
    std::ostringstream again;
    WriteMap(want, again);
    EXPECT_EQ(again.str(), bytes) << "the shipped map is as WriteMap writes it";
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) ASSERT_FALSE(want(x, y).Visible) << "no tile seen";
    }

    GearPtr s = NewScene(4);
    SetSAtt(s->SA, std::string("MAP <") + SHIPPED_MAP + ">");
    // Position 0,0 means not placed yet. Drawing the scene would give this feature a place, so a 0
    // left in its statistics afterwards shows that it was passed over.
    GearPtr child = Feature(s, 0, 0, 10, 8, -1);
    // When a feature is drawn its metaterrain moves from the subcomponents to the scene's
    // inventory; on a stored map it has to stay.
    GearPtr meta = AddBareSub(s, GG_METATERRAIN, GS_METASIGN);
    GearPtr proto = Prototype(child, 7);
    GameBoard* b = RandomMap(s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Scene, s);
    EXPECT_TRUE(b->Map == want);
    EXPECT_EQ(child->Stat[STAT_XPOS], 0) << "features are not placed";
    EXPECT_EQ(s->SubCom, child);
    EXPECT_EQ(child->Next, meta) << "metaterrain stays where it was";
    EXPECT_EQ(child->SubCom, proto);
    EXPECT_EQ(s->InvCom, nullptr) << "no door is made";
    DisposeMap(b);
}

TEST_F(MapGen, RefusedMissingOrDamagedMapFilesDrawTheFeaturesOnAFreshBoard) {
    // A damaged copy: the record cut in the middle of its terrain runs.
    std::string bytes = hvtest::ReadFile(hvtest::DataDir() + "/Series/" + SHIPPED_MAP);
    // Half of the file still opens and begins well, so the damage shows only while the terrain is
    // being read.
    hvtest::WriteFile(hvtest::DataDir() + "/Series/MAP_Cut.txt", bytes.substr(0, bytes.size() / 2));
    struct Case {
        const char* name;
        const char* warning;
    };
    // The path "../Series/MAP_Crossroads.txt" leads back to a file that exists, so its refusal
    // comes from the form of the name and not from a failed open. The separators of both systems,
    // a drive letter and the bare parent folder are each tried.
    for (const Case& c : {Case{"..\\MAP_Crossroads.txt", "WARNING: RandomMap refuses"},
                          Case{"../Series/MAP_Crossroads.txt", "WARNING: RandomMap refuses"},
                          Case{"Series\\MAP_Crossroads.txt", "WARNING: RandomMap refuses"},
                          Case{"C:MAP_Crossroads.txt", "WARNING: RandomMap refuses"},
                          Case{"..", "WARNING: RandomMap refuses"},
                          Case{"MAP_Nowhere.txt", "WARNING: RandomMap cannot open"},
                          Case{"MAP_Cut.txt", "WARNING"}}) {
        hvtest::LogCapture log;
        GearPtr s = NewScene(0);
        SetSAtt(s->SA, std::string("MAP <") + c.name + ">");
        SetSAtt(s->SA, "PARAM <FILL 4 0>");
        GameBoard* b = RandomMap(s);
        ASSERT_NE(b, nullptr);
        // The board has 50 x 50 = 2500 tiles; a single one left over from a half-read map would
        // lower the count.
        EXPECT_EQ(CountAll(b, 4), 2500) << c.name << ": the scene is drawn, nothing of the file kept";
        EXPECT_EQ(log.CountPrefix(c.warning), 1) << c.name;
        DisposeMap(b);
    }
}

TEST_F(MapGen, NoSceneDrawsStyleZeroOrTheDefault) {
    Styles("PARAM0 <FILL 4 0>\nPARAMDEFAULT <FILL 7 0>\n");
    GameBoard* b = RandomMap(nullptr);
    EXPECT_EQ(b->Scene, nullptr);
    EXPECT_EQ(CountAll(b, 4), 2500);
    DisposeMap(b);
    // Styles replaces the whole list, so PARAM0 is gone and the default is used.
    Styles("PARAMDEFAULT <FILL 7 0>\n");
    b = RandomMap(nullptr);
    EXPECT_EQ(CountAll(b, 7), 2500);
    DisposeMap(b);
    Styles("");
    b = RandomMap(nullptr);
    EXPECT_EQ(CountAll(b, 1), 2500) << "no command text anywhere: open ground";
    DisposeMap(b);
}

TEST_F(MapGen, GapFillersWithoutASceneAreDrawnButNotRecorded) {
    Styles("PARAM0 <FILL 1 0>\nGAPFILL0 <3>\nPARAM3 <FILL 4 0>\n");
    GameBoard* b = RandomMap(nullptr);
    // Style 0 fills with terrain 1, so terrain 4 can come only from fillers of style 3. With no
    // scene there is no gear for them to hang under.
    EXPECT_GT(CountAll(b, 4), 0);
    EXPECT_EQ(b->Scene, nullptr);
    DisposeMap(b);
}

TEST_F(MapGen, AFeaturesOwnParamWinsOverTheList) {
    Styles("PARAM3 <FILL 4 0>\n");
    // Both features have style 3, but only this one carries its own text, so 7 against 4 shows
    // which source was used for each 5 x 5 block.
    GearPtr own = Feature(scene, 2, 2, 5, 5, 3, "FILL 7 0");
    GearPtr listed = Feature(scene, 20, 2, 5, 5, 3);
    RenderFeature(gb, own);
    RenderFeature(gb, listed);
    EXPECT_EQ(Count(gb, 2, 2, 5, 5, 7), 25);
    EXPECT_EQ(Count(gb, 20, 2, 5, 5, 4), 25);
}

TEST_F(MapGen, TerrainStatisticsOverrideOnlyWithLegalTerrains) {
    struct Case {
        int16_t stat;
        int want;
    };
    // 0 stands for not set, 43 and -2 are no terrains, and 4 is legal. Only the last replaces the
    // 7 of the text.
    for (const Case& c : {Case{0, 7}, Case{43, 7}, Case{-2, 7}, Case{4, 4}}) {
        Terrain(1, 1, XMAX, YMAX, 1);
        GearPtr f = Feature(scene, 5, 5, 10, 10, 0, "FILL 7 0 WALL 15");
        f->Stat[STAT_MFFLOOR] = c.stat;
        RenderAndDrop(f);
        EXPECT_EQ(gb->Map(8, 8).Terr, c.want) << c.stat;
        // The corner belongs to the wall. If the overridden 7 were left in the text, the words
        // after it would be read out of step.
        EXPECT_EQ(gb->Map(5, 5).Terr, 15) << c.stat << ": the number is still consumed";
        RemoveGear(scene->SubCom, f);
    }
    GearPtr f = Feature(scene, 5, 5, 10, 10);
    // With 9 in each statistic, a result of 9 means that one was read and a result of 4 means that
    // the text decided.
    for (int i = 1; i <= NUMGEARSTATS; ++i) f->Stat[i] = 9;
    struct Arg {
        int32_t index;
        int32_t want;
    };
    // Indexes 5 and 8 name a statistic; 0, 9, -1 and 32767 lie outside the range and must not be
    // used to read the array.
    for (const Arg& a : {Arg{0, 4}, Arg{9, 4}, Arg{-1, 4}, Arg{32767, 4}, Arg{5, 9}, Arg{8, 9}}) {
        std::string text = "4 rest";
        EXPECT_EQ(DecideTerrainType(f, text, a.index), a.want) << a.index;
        EXPECT_EQ(text, " rest") << a.index;
    }
    std::string none = "";
    // Without a feature there is no statistic to look at, and the empty text has no number to
    // give.
    EXPECT_EQ(DecideTerrainType(nullptr, none, 5), 0) << "a missing number reads 0";
}

TEST_F(MapGen, UnknownWordsAndStrayNumbersAreSkipped) {
    GearPtr f = Feature(scene, 5, 5, 10, 10, 0, "FILL 2 3 BOGUS 7 WALL 15");
    RenderAndDrop(f);
    // The border of a 10 x 10 block is 100 - 64 = 36 tiles, and the 8 x 8 inside holds the mix of
    // 2 and 3.
    EXPECT_EQ(Count(gb, 5, 5, 10, 10, 15), 36);
    EXPECT_EQ(Count(gb, 6, 6, 8, 8, 2) + Count(gb, 6, 6, 8, 8, 3), 64);
    EXPECT_EQ(CountAll(gb, 7), 0);
}

TEST_F(MapGen, CommandWordsInAnyCase) {
    GearPtr f = Feature(scene, 5, 5, 10, 10, 0, "fill 4 0 Wall 15");
    RenderAndDrop(f);
    EXPECT_EQ(Count(gb, 5, 5, 10, 10, 15), 36);
    EXPECT_EQ(Count(gb, 6, 6, 8, 8, 4), 64);
}

TEST_F(MapGen, RandomlyPlacedSiblingsNeverTouch) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        GearPtr s = NewScene(0);
        SetSAtt(s->SA, "PARAM <FILL 1 0>");
        GearPtr parent = Feature(s, 0, 0, 40, 30, 0, "FILL 14 0");
        std::vector<GearPtr> kids;
        // The widths run from 6 to 9, so the spacing is tried between children of different sizes.
        for (int i = 0; i < 4; ++i) kids.push_back(Feature(parent, 0, 0, 6 + i, 5, 0, "FILL 16 0"));
        GameBoard* b = RandomMap(s);
        for (size_t i = 0; i < kids.size(); ++i) {
            GearPtr a = kids[i];
            // The overlap tests below mean nothing for a child that was left unplaced, so the test
            // stops here.
            ASSERT_TRUE(OnTheMap(a->Stat[STAT_XPOS], a->Stat[STAT_YPOS])) << seed;
            EXPECT_TRUE(RectRectOverlap(a->Stat[STAT_XPOS], a->Stat[STAT_YPOS], a->Stat[STAT_MFWIDTH],
                                        a->Stat[STAT_MFHEIGHT], parent->Stat[STAT_XPOS], parent->Stat[STAT_YPOS],
                                        parent->Stat[STAT_MFWIDTH], parent->Stat[STAT_MFHEIGHT]));
            for (size_t j = i + 1; j < kids.size(); ++j) {
                GearPtr o = kids[j];
                // One rectangle is widened by a tile on each side. A child at X 10 with width 6
                // covers 10 to 15 and is tested as 9 to 16, so a neighbour in the same rows may
                // start at 17 at the earliest, with tile 16 free between them.
                EXPECT_FALSE(RectRectOverlap(a->Stat[STAT_XPOS] - 1, a->Stat[STAT_YPOS] - 1,
                                             a->Stat[STAT_MFWIDTH] + 2, a->Stat[STAT_MFHEIGHT] + 2,
                                             o->Stat[STAT_XPOS], o->Stat[STAT_YPOS], o->Stat[STAT_MFWIDTH],
                                             o->Stat[STAT_MFHEIGHT]))
                    << "seed " << seed << ": a tile lies between siblings";
            }
        }
        DisposeMap(b);
    }
}

TEST_F(MapGen, AChildDrawnIntoACellTakesTheCellsSize) {
    GearPtr parent = Feature(scene, 10, 12, 6, 6, 0, "MITOSE 16 13");
    // The child comes with a place and a size of its own, and both are overwritten by the cell.
    GearPtr child = Feature(parent, 30, 30, 12, 9, 0, "FILL 4 0");
    RenderFeature(gb, parent);
    // The parent covers X 10 to 15 and Y 12 to 17. Its walls take the outer ring, which leaves a
    // cell of 4 x 4 from 11,13.
    EXPECT_EQ(child->Stat[STAT_XPOS], 11);
    EXPECT_EQ(child->Stat[STAT_YPOS], 13);
    EXPECT_EQ(child->Stat[STAT_MFWIDTH], 4);
    EXPECT_EQ(child->Stat[STAT_MFHEIGHT], 4);
    EXPECT_EQ(Count(gb, 11, 13, 4, 4, 4), 16);
}

TEST_F(MapGen, AChildAlreadyOnTheBoardStaysWithoutTests) {
    GearPtr parent = Feature(scene, 10, 10, 20, 20, 0, "FILL 14 0");
    SetSAtt(parent->SA, "SELECTOR <1 0 33>");  // would need fortress wall nearby
    // The place lies outside the parent, which begins at 10,10, so neither the parent's bounds nor
    // its selector may move a child that already has a position.
    GearPtr child = Feature(parent, 2, 3, 4, 4, 0, "FILL 4 0");
    RenderFeature(gb, parent);
    EXPECT_EQ(child->Stat[STAT_XPOS], 2);
    EXPECT_EQ(child->Stat[STAT_YPOS], 3);
    EXPECT_EQ(Count(gb, 2, 3, 4, 4, 4), 16);
}

TEST_F(MapGen, SelectorPlacesChildrenByTerrain) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        // The ground is laid anew for each seed, or the pond of the previous round would still be
        // there.
        Terrain(1, 1, XMAX, YMAX, 1);
        GearPtr parent = Feature(scene, 1, 1, 50, 50, 0, "FILL 1 0 ELLIPSE 0 0 4");
        SetSAtt(parent->SA, "SELECTOR <1 0 4>");
        // The child draws nothing (no legal terrain), so the pond stays.
        GearPtr child = Feature(parent, 0, 0, 4, 4, 0, "SCATTER 0 0 0");
        RenderFeature(gb, parent);
        // With 1 as its second argument RegionClear asks that the rectangle, widened by one tile,
        // touch terrain 4.
        EXPECT_TRUE(RegionClear(gb, 1, 4, child->Stat[STAT_XPOS], child->Stat[STAT_YPOS], 4, 4)) << seed;
        const int x = child->Stat[STAT_XPOS], y = child->Stat[STAT_YPOS];
        // The parent covers 1 to 50 and the child is 4 wide, so X from 2 to 46 keeps it one tile
        // off the edge on both sides.
        EXPECT_GE(x, 2);
        EXPECT_LE(x + 4, 50);
        // The centre of the child, X + 2, is measured against the centre of the board, near which
        // the ellipse lies.
        EXPECT_LT(std::abs(x + 2 - 25), 12) << "the child touches the pond in the middle";
        EXPECT_LT(std::abs(y + 2 - 25), 12);
        RemoveGear(scene->SubCom, parent);
    }
}

TEST_F(MapGen, StartHereAndShowAllInMixedCase) {
    GearPtr f = Feature(scene, 12, 20, 6, 5, 0, "FILL 16 0");
    SetSAtt(f->SA, "SPECIAL <showAll, StartHere>");
    RenderFeature(gb, f);
    // The start is written on the scene and not on the feature: one tile in from the corner 12,20,
    // which is 13,21.
    EXPECT_EQ(NAttValue(scene->NA, NAG_PARALOCATION, 0), 13);
    EXPECT_EQ(NAttValue(scene->NA, NAG_PARALOCATION, 1), 21);
    int seen = 0;
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            // The far edges are exclusive: X 12 to 17 and Y 20 to 24, so 6 x 5 = 30 tiles are
            // seen.
            const bool inside = x >= 12 && x < 18 && y >= 20 && y < 25;
            EXPECT_EQ(gb->Map(x, y).Visible, inside) << x << "," << y;
            seen += gb->Map(x, y).Visible;
        }
    }
    EXPECT_EQ(seen, 30);
    EXPECT_EQ(GetSpecial(f), "SHOWALL, STARTHERE");
}

TEST_F(MapGen, CellSpecialConvertsMitoseDoorsToTheFeaturesPrototype) {
    GearPtr f = Feature(scene, 5, 5, 30, 20, 0, "MITOSE 16 13");
    SetSAtt(f->SA, "SPECIAL <cell>");
    Prototype(f, 6);
    RenderFeature(gb, f);
    const std::vector<GearPtr> doors = Doors(scene);
    // Without a single door the loop below would pass while checking nothing.
    ASSERT_FALSE(doors.empty());
    for (GearPtr d : doors) EXPECT_EQ(d->V, 6);
}

TEST_F(MapGen, GapFillingSkipsSmallFeaturesAndPicksByPosition) {
    Styles("PARAM0 <FILL 4 0>\nPARAM5 <FILL 7 0>\n");
    GearPtr small = Feature(scene, 1, 1, 12, 40, 9, "FILL 14 0");
    SetSAtt(small->SA, "GAPFILL <5>");
    RenderFeature(gb, small);
    EXPECT_EQ(small->SubCom, nullptr) << "12 tiles wide: no gap filling";

    GearPtr big = Feature(scene, 15, 5, 30, 30, 9, "FILL 14 0");
    // Style 0 draws terrain 4 and style 5 draws terrain 7, so the terrain on the board shows which
    // entry was taken, besides the style kept in each filler.
    SetSAtt(big->SA, "GAPFILL <0 5>");
    RenderFeature(gb, big);
    int fillers = 0;
    // Fillers are recorded as subcomponents of the feature whose gaps they fill.
    for (GearPtr g = big->SubCom; g; g = g->Next) {
        EXPECT_EQ(g->G, GG_MAPFEATURE);
        EXPECT_EQ(g->S, 0) << "one entry counts, and it holds 0";
        ++fillers;
    }
    EXPECT_GT(fillers, 0);
    EXPECT_EQ(CountAll(gb, 7), 0);
    EXPECT_GT(Count(gb, 15, 5, 30, 30, 4), 0);
}

TEST_F(MapGen, GapFillersNeverTouchEachOther) {
    Styles("PARAM-1 <FILL 16 0 DWALL 13>\nGAPFILL4 <-1>\nPARAM4 <FILL 6 0>\n");
    GearPtr s = NewScene(4);
    GameBoard* b = RandomMap(s);
    std::vector<GearPtr> f;
    for (GearPtr g = s->SubCom; g; g = g->Next) f.push_back(g);
    EXPECT_GT(f.size(), 3u);
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i]->S, -1);
        for (size_t j = i + 1; j < f.size(); ++j) {
            // Statistics 1 to 4 are the X, the Y, the width and the height. Widening by one tile,
            // as for the placed siblings, demands a free tile between two fillers.
            EXPECT_FALSE(RectRectOverlap(f[i]->Stat[1] - 1, f[i]->Stat[2] - 1, f[i]->Stat[3] + 2, f[i]->Stat[4] + 2,
                                         f[j]->Stat[1], f[j]->Stat[2], f[j]->Stat[3], f[j]->Stat[4]));
        }
    }
    // Each filler is walled by DWALL, which accounts for four doors: five fillers, for example,
    // give 20.
    EXPECT_EQ(Doors(s).size(), 4 * f.size());
    DisposeMap(b);
}

TEST_F(MapGen, MetaterrainSpotsAvoidOccupiedTiles) {
    GearPtr f = Feature(scene, 10, 10, 7, 7, 0, "FILL 16 0");
    std::vector<GearPtr> signs;
    // As many signs as there are free places, so a place used twice must show as a spot missing
    // from the set.
    for (int i = 0; i < 9; ++i) signs.push_back(AddBareSub(f, GG_METATERRAIN, GS_METASIGN));
    RenderFeature(gb, f);
    std::set<std::pair<int, int>> spots;
    for (GearPtr g : signs) {
        // Placing a sign moves it: it leaves the feature's subcomponents and becomes inventory of
        // the scene, with the scene's scale.
        EXPECT_EQ(g->Parent, scene);
        EXPECT_TRUE(IsInvCom(g));
        EXPECT_EQ(g->Scale, scene->V);
        // The feature covers 10 to 16, and the spots keep two tiles off its edge, which leaves 12
        // to 14 in both directions, 3 x 3 = 9 tiles.
        EXPECT_GE(X(g), 12);
        EXPECT_LE(X(g), 14);
        EXPECT_GE(Y(g), 12);
        EXPECT_LE(Y(g), 14);
        spots.insert({X(g), Y(g)});
    }
    EXPECT_EQ(spots.size(), 9u) << "the nine inner tiles, one gear each";
    EXPECT_EQ(f->SubCom, nullptr);
}

TEST_F(MapGen, SceneMetaterrainIsPlacedOnTheBoard) {
    for (int16_t style : {0, 40, 45}) {
        GearPtr s = NewScene(style);
        // On a map feature statistics 2 and 3 are the Y position and the width; odd values there
        // on a scene must not push its sign off the board.
        s->Stat[2] = -30;
        s->Stat[3] = 0;
        GearPtr sign = AddBareSub(s, GG_METATERRAIN, GS_METASIGN);
        GameBoard* b = RandomMap(s);
        EXPECT_EQ(sign->Parent, s);
        EXPECT_TRUE(OnTheMap(X(sign), Y(sign))) << X(sign) << "," << Y(sign);
        EXPECT_GE(X(sign), 3);
        EXPECT_LE(X(sign), 48);
        DisposeMap(b);
    }
}

TEST_F(MapGen, SceneMetaterrainWalledInByLaterFeaturesIsMovedOut) {
    // The scene's own gate is placed before its child features are drawn;
    // a child that walls its spot in would leave the gate unreachable (a
    // town whose exit stood inside a house).  Doors stay in their walls.
    GearPtr s = NewScene(0);
    SetSAtt(s->SA, "PARAM <FILL 1 0>");
    GearPtr gate = AddBareSub(s, GG_METATERRAIN, GS_METATOWN);
    Feature(s, 1, 1, 50, 50, 0, "FILL 23 0");  // walls over the whole board ...
    Feature(s, 40, 40, 6, 6, 0, "FILL 16 0");  // ... but for one room, drawn later
    GameBoard* b = RandomMap(s);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(OnTheMap(X(gate), Y(gate)));
    // The room is the only part that is not wall 23, so standing on 16 means that the gate was
    // moved after the children were drawn.
    EXPECT_EQ(b->Map(X(gate), Y(gate)).Terr, 16) << "the gate stands in the room: " << X(gate) << "," << Y(gate);
    DisposeMap(b);

    // A gate already on open ground is not moved, and no number is drawn.
    GearPtr open = NewScene(0);
    SetSAtt(open->SA, "PARAM <FILL 1 0>");
    GameBoard* c = RandomMap(open);
    // RandomMap has already run, so the gate and the door added by hand are seen only by the
    // direct call of SettleMetaTerrain.
    GearPtr placed = hvtest::AddBare(open->InvCom, open, GG_METATERRAIN, GS_METATOWN);
    SetNAtt(placed->NA, NAG_LOCATION, NAS_X, 7);
    SetNAtt(placed->NA, NAG_LOCATION, NAS_Y, 9);
    GearPtr door = hvtest::AddBare(open->InvCom, open, GG_METATERRAIN, GS_METADOOR);
    SetNAtt(door->NA, NAG_LOCATION, NAS_X, 20);
    SetNAtt(door->NA, NAG_LOCATION, NAS_Y, 20);
    c->Map(20, 20).Terr = 23;
    // Equal counts show that a gate which needs no move uses up no random number, so whatever is
    // drawn afterwards stays the same for a given seed.
    const uint64_t draws = RandomDrawCount();
    SettleMetaTerrain(c);
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(X(placed), 7);
    EXPECT_EQ(Y(placed), 9);
    EXPECT_EQ(X(door), 20) << "a door belongs in its wall";
    DisposeMap(c);
}

TEST_F(MapGen, RenderFeatureOfAnotherKindDrawsNothing) {
    hvtest::LogCapture log;
    GearPtr odd = AddBareSub(scene, GG_METATERRAIN, GS_METASIGN);
    // The gear gets a text that could be drawn, so terrain 4 would show if the kind were not
    // checked.
    SetSAtt(odd->SA, "PARAM <FILL 4 0>");
    RenderFeature(gb, odd);
    EXPECT_EQ(CountAll(gb, 4), 0);
    EXPECT_EQ(log.CountPrefix("WARNING: RenderFeature"), 1);
}

TEST_F(MapGen, OverlapHelpers) {
    // A rectangle at 1 with width 5 covers 1 to 5: tile 5 is inside and tile 6 is not.
    EXPECT_TRUE(RectPointOverlap(1, 1, 5, 5, 5, 1));
    EXPECT_FALSE(RectPointOverlap(1, 1, 5, 5, 6, 1));
    struct Case {
        int x1, y1, w1, h1, x2, y2, w2, h2;
        bool want;
    };
    // In order: one shared corner tile; neighbours without a shared tile; a row and a column that
    // cross though neither holds a corner of the other; a width of 0, which covers nothing; and
    // one rectangle wholly inside the other.
    for (const Case& c : {Case{1, 1, 5, 5, 5, 5, 3, 3, true}, Case{1, 1, 5, 5, 6, 1, 3, 3, false},
                          Case{1, 3, 10, 1, 4, 1, 1, 10, true}, Case{1, 1, 0, 5, 1, 1, 5, 5, false},
                          Case{10, 10, 2, 2, 1, 1, 30, 30, true}}) {
        EXPECT_EQ(RectRectOverlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.want)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    Terrain(10, 10, 10, 10, 4);
    // The rectangle from 11 to 13 is tested as 10 to 14 and so meets the tile 10,10. Moved to 12
    // it begins at 11 and misses it. With -1 the same contact is forbidden, and with 0 nothing is
    // asked.
    EXPECT_TRUE(RegionClear(gb, 1, 4, 11, 11, 3, 3)) << "the widened rectangle touches it";
    EXPECT_FALSE(RegionClear(gb, 1, 4, 12, 12, 3, 3));
    EXPECT_FALSE(RegionClear(gb, -1, 4, 11, 11, 3, 3));
    EXPECT_TRUE(RegionClear(gb, 0, 4, 11, 11, 3, 3));
}

TEST_F(MapGen, EveryShippedStyleDrawsNamedFeaturesQuietly) {
    const std::vector<int> styles = ShippedStyles();
    ASSERT_GE(styles.size(), 10u);
    for (int style : styles) {
        hvtest::LogCapture log;
        GearPtr s = NewScene(static_cast<int16_t>(style));
        for (int i = 0; i < 2; ++i) {
            // Left unplaced, so that each style also has to find room for its children, with names
            // and a chance of locked doors as real scenes may have.
            GearPtr f = Feature(s, 0, 0, 12, 10, static_cast<int16_t>(style));
            SetSAtt(f->SA, "NAME <Block " + std::to_string(i) + ">");
            SetSAtt(f->SA, "NAME_I18N <Block " + std::to_string(i) + ">");
            SetNAtt(f->NA, NAG_NARRATIVE, NAS_LOCKEDDOORCHANCE, 30);
        }
        GameBoard* b = RandomMap(s);
        EXPECT_TRUE(AllLegal(b)) << style;
        for (GearPtr d : Doors(s)) EXPECT_TRUE(OnTheMap(X(d), Y(d))) << style;
        ExpectQuiet(log, "style " + std::to_string(style));
        DisposeMap(b);
    }
    // The shipped list holds the keys the game reads and uses every command.
    for (const char* key : {"PARAMDEFAULT", "PARAM0", "PARAM1", "PARAM-1"}) {
        EXPECT_FALSE(SAttValue(STANDARD_PARAM_LIST, key).empty()) << key;
    }
    std::string all;
    // The spaces around each text, and around the command searched for, make whole words match: "
    // WALL " is not found within OWALL or DWALL.
    for (SAttPtr l = STANDARD_PARAM_LIST; l; l = l->Next) all += " " + RetrieveAString(l->Info) + " ";
    for (const char* cmd : {"FILL", "WALL", "OWALL", "DWALL", "CARVE", "SCATTER", "ELLIPSE", "LATTICE", "MITOSE",
                            "MONKEYMAZE", "MONKEYHOUSE"}) {
        EXPECT_NE(all.find(std::string(" ") + cmd + " "), std::string::npos) << cmd;
    }
    // Every arena menu line names a style the list draws.
    for (SAttPtr l = STANDARD_PARAM_LIST; l; l = l->Next) {
        if (l->Info.rfind("NAME", 0) != 0) continue;
        // What follows the four letters is the style number: an entry that begins with NAME4 asks
        // for a PARAM4 in the same list.
        std::string rest = l->Info.substr(4);
        const int style = ExtractValue(rest);
        EXPECT_FALSE(SAttValue(STANDARD_PARAM_LIST, "PARAM" + std::to_string(style)).empty()) << l->Info;
        EXPECT_FALSE(RetrieveAString(l->Info).empty());
    }
}

// A town of the shipped styles leaves no tile a walker could stand on shut
// away: every open tile (no wall, or a door in a wall) is reached from
// every other, so a shopkeeper placed anywhere can be visited.
TEST_F(MapGen, EveryOpenTileOfAShippedTownCanBeReached) {
    constexpr int16_t TOWN = 4;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        GearPtr s = NewScene(TOWN);
        GameBoard* b = RandomMap(s);
        std::set<std::pair<int, int>> doors;
        for (GearPtr d : Doors(s)) doors.insert({X(d), Y(d)});
        // The position is checked first because the tile may be read only on the board; the search
        // below does step over the edge. A door counts as open whatever the terrain beneath it.
        auto open = [&](int x, int y) {
            return OnTheMap(x, y) && (TERRMAN[b->Map(x, y).Terr].Pass > -100 || doors.count({x, y}) > 0);
        };
        std::vector<std::pair<int, int>> stack;
        std::set<std::pair<int, int>> reached;
        int openTiles = 0;
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) {
                if (!open(x, y)) continue;
                ++openTiles;
                // Only the first open tile found becomes the start. Any one will do, since all
                // others have to be reachable from it.
                if (stack.empty() && reached.empty()) {
                    stack.push_back({x, y});
                    reached.insert({x, y});
                }
            }
        }
        while (!stack.empty()) {
            // The pair is copied before pop_back, since a reference into the stack would no longer
            // be valid after it.
            const auto [x, y] = stack.back();
            stack.pop_back();
            // All eight directions count, so two open tiles that meet only at a corner are
            // connected.
            for (int d = 0; d < 8; ++d) {
                const std::pair<int, int> next{x + ANGDIR[d].X, y + ANGDIR[d].Y};
                // Insert reports whether the tile is new, so each tile is put on the stack once
                // and the search ends.
                if (open(next.first, next.second) && reached.insert(next).second) stack.push_back(next);
            }
        }
        // Only open tiles get into the set, so equal numbers mean that none was left out.
        EXPECT_EQ(static_cast<int>(reached.size()), openTiles) << "seed " << seed;
        DisposeMap(b);
    }
}

TEST_F(MapGen, TitleSceneAndTheArenaFieldFromShippedData) {
    hvtest::LogCapture log;
    for (int16_t style : {0, 1}) {
        GearPtr s = NewScene(style);
        GameBoard* b = RandomMap(s);
        EXPECT_TRUE(AllLegal(b));
        // Terrain 1 on all 2500 tiles is what a board looks like when no command text is found.
        EXPECT_LT(CountAll(b, 1), 2500) << style << ": something is drawn";
        DisposeMap(b);
    }
    GameBoard* b = RandomMap(nullptr);
    EXPECT_TRUE(AllLegal(b));
    DisposeMap(b);
    // The log has been captured since the start of the test, so this covers both styles and the
    // board without a scene.
    ExpectQuiet(log, "title and arena");
}

TEST_F(MapGen, ModuleStartLoadsTheListAndLogs) {
    hvtest::DebugBuildScope debug(true);  // the lines checked are written by debug builds
    // The list is emptied first, so that finding it filled afterwards is the work of
    // InitRandMapsModule.
    ResetRandMapsModule();
    EXPECT_EQ(STANDARD_PARAM_LIST, nullptr);
    hvtest::LogCapture log;
    InitRandMapsModule();
    EXPECT_NE(STANDARD_PARAM_LIST, nullptr);
    FinishRandMapsModule();
    // Finishing has to clear the pointer as well as the entries, as the reset above does, so that
    // the module can be started again.
    EXPECT_EQ(STANDARD_PARAM_LIST, nullptr);
    EXPECT_TRUE(log.Has("DEBUG: randmaps"));
    EXPECT_TRUE(log.Has("DEBUG: randmaps(finalization)"));
}

}  // namespace
