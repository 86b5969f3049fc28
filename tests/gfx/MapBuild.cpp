// The picture of a board: walls whose pieces join, the floor beside a wall,
// the wall modes, shadows of flyers, doors, clouds, unseen tiles, and cells
// whose recoloured sprite the cache freed.
#include <gtest/gtest.h>

#include "kinds/hvprop.h"
#include "tests/gfx/maptest.h"
#include "tests/support/logcapture.h"

namespace {

// Writes terrain, gears and clouds onto a board, lets NFDisplayMap turn them into cells, and
// checks the sheet, frame and blending of those cells. A cell is addressed by tile, altitude and
// layer, so one tile can hold ground, a wall or hill, a shadow and a mecha at once. Changes to the
// board, the wall mode or the visibility show up after the next NFDisplayMap, which is why tests
// call it again after a change. RenderMap draws from the cells as they stand, without building
// them anew.
class MapBuild : public maptest::MapViewTest {
protected:
    void SetUp() override {
        maptest::MapViewTest::SetUp();
        // Tiles that were not seen would show the unknown marker instead of their terrain; the
        // test of unseen tiles takes this back.
        SeeAll();
        RecenterDisplay(25, 25);
    }
    // Walls '#' (terrain 23), floors '.' (terrain 14), threshold 't',
    // forests 'f' and 'F', dirt 'd', hills '1'..'3', low wall 'l'.
    const std::map<char, int16_t> legend{{'#', 23}, {'.', 14}, {'t', 19}, {'f', 2}, {'F', 3},
                                         {'d', 17}, {'1', 8},  {'2', 9},  {'3', 10}, {'l', 12}};
    bool Empty(int16_t x, int16_t y) {
        // Goes through the altitudes and layers of the tile and gives up at the first sprite, so
        // one leftover piece anywhere is enough to fail an Empty check.
        for (int16_t z = LOWALT; z <= HIALT; ++z)
            for (int16_t l = 0; l <= NUMCONSTANTLAYERS; ++l)
                if (Cell(x, y, z, l).SPRITE.Entry != nullptr) return false;
        return true;
    }
    GearPtr Meta(int16_t x, int16_t y, int16_t kind, int16_t frame) {
        GearPtr g = Thing(x, y, GG_METATERRAIN, kind);
        // The picture is stored on the gear itself, and the tests find this number again as the
        // frame of the cell.
        SetNAtt(g->NA, NAG_DISPLAY, NAS_PRIMARYFRAME, frame);
        return g;
    }
};

TEST_F(MapBuild, EnclosedWallsAndTheCornerDrawNothing) {
    // The middle tile (11, 11) has walls around it except for the threshold below, which counts as
    // a wall here. The corner (10, 10) has walls just to its right and below.
    TerrainGrid(10, 10, {"###", "###", "#t#"}, legend);
    TerrainGrid(1, 1, {"##", "##"}, legend);
    NFDisplayMap(gb);
    EXPECT_TRUE(Empty(11, 11)) << "walls or a threshold all round";
    EXPECT_TRUE(Empty(1, 1)) << "off the map counts as wall";
    EXPECT_FALSE(Empty(10, 10));
    EXPECT_EQ(SheetOf(10, 10, 0, OVERLAY_THINWALL), "wall_default.png");
    EXPECT_EQ(Cell(10, 10, 0, OVERLAY_THINWALL).F, 4 + 8) << "walls right and below";
    EXPECT_EQ(SheetOf(10, 10, 0, OVERLAY_TOUPEE), "wall_cap.png");
    // The cap numbers its frames differently from the wall: the same neighbours give 12 for the
    // wall and 4 for its cap.
    EXPECT_EQ(Cell(10, 10, 0, OVERLAY_TOUPEE).F, 4);
    EXPECT_TRUE(Cell(10, 10, 0, OVERLAY_THINWALL).USEALPHA);
    EXPECT_TRUE(Cell(10, 10, 0, OVERLAY_TOUPEE).USEALPHA);
    EXPECT_FALSE(Cell(10, 10, 0, OVERLAY_TERRAIN).USEALPHA);
    // The frame can still be computed for an enclosed wall, although the build puts nothing in
    // that cell.
    EXPECT_EQ(WallCapFrame(gb, 11, 11), 15);
}

TEST_F(MapBuild, TheFloorBesideAWallIsBorrowed) {
    struct Case {
        const char* rows[2];  // (X, Y+1) and (X+1, Y+1) below the wall at X, Y; (X+1, Y) beside it
        int16_t frame;
    };
    // The diagonal tile is asked first: floor 14 there gives frame 13 even with dirt below. With a
    // threshold on the diagonal, dirt 17 below gives 16. Forests and thresholds lend nothing, so
    // the third case falls back to frame 5, while in the fourth the floor beside the wall gives
    // 13.
    for (const Case& c : {Case{{"#f", "d."}, 13}, Case{{"#f", "dt"}, 16}, Case{{"#t", "Ff"}, 5},
                          Case{{"#.", "Ff"}, 13}}) {
        // The grid's rows: Y = 20 holds the wall and (21, 20); Y = 21 the two below.
        TerrainGrid(20, 20, {c.rows[0], c.rows[1]}, legend);
        NFDisplayMap(gb);
        EXPECT_EQ(SheetOf(20, 20, 0, OVERLAY_TERRAIN), "big_terrain.png");
        EXPECT_EQ(Cell(20, 20, 0, OVERLAY_TERRAIN).F, c.frame) << c.rows[0] << "/" << c.rows[1];
    }
}

TEST_F(MapBuild, WallModes) {
    TerrainGrid(20, 20, {"#l."}, legend);
    // Mode 2 depends on blending: without it walls are left out, with it they are drawn
    // translucent. Mode 3, tested last, leaves them out although blending is still on.
    DRAWWALLMODE = 2;
    USE_ALPHA_BLENDING = false;
    NFDisplayMap(gb);
    EXPECT_TRUE(Empty(20, 20));
    EXPECT_TRUE(Empty(21, 20)) << "a low wall too";
    EXPECT_FALSE(Empty(22, 20));
    // Terrain is stored with 9 added, so wall 23 becomes 32, well apart from the 1 that marks an
    // enemy mecha.
    EXPECT_EQ(MINI_MAP[20][20], 23 + 9) << "the mini-map still shows it";
    USE_ALPHA_BLENDING = true;
    NFDisplayMap(gb);
    EXPECT_TRUE(Cell(20, 20, 0, OVERLAY_TERRAIN).USEALPHA);
    EXPECT_EQ(SheetOf(20, 20, 0, OVERLAY_THINWALL), "wall_default.png");
    DRAWWALLMODE = 3;
    NFDisplayMap(gb);
    EXPECT_TRUE(Empty(20, 20));
}

TEST_F(MapBuild, HillsWaterAndToupees) {
    // The middle hill of height 2 has lower ground on its four sides. The left hill of height 1
    // has height 2 to its right and below, which adds 4 and 8.
    TerrainGrid(30, 30, {"121", "2.2"}, legend);
    gb->Map(35, 35).Terr = 4;
    gb->Map(36, 35).Terr = 22;
    gb->Map(40, 40).Terr = 3;
    gb->Map(1, 1).Terr = 8;
    // Set before the build, because the water frame is fixed when the cell is filled.
    ANIMATION_PHASE = 10;
    NFDisplayMap(gb);
    // A hill stands on open ground: the ground below, the hill over it.
    EXPECT_EQ(SheetOf(31, 30, 0, OVERLAY_TOUPEE), "hill_2.png");
    EXPECT_EQ(Cell(31, 30, 0, OVERLAY_TOUPEE).F, 0) << "no neighbour reaches height 2";
    EXPECT_EQ(SheetOf(30, 30, 0, OVERLAY_TOUPEE), "hill_1.png");
    EXPECT_EQ(Cell(30, 30, 0, OVERLAY_TOUPEE).F, 4 + 8);
    EXPECT_EQ(Cell(1, 1, 0, OVERLAY_TOUPEE).F, 1 + 2) << "off the map counts as high";
    EXPECT_TRUE(Cell(30, 30, 0, OVERLAY_TOUPEE).USEALPHA);
    EXPECT_EQ(SheetOf(30, 30, 0, OVERLAY_TERRAIN), "big_terrain.png");
    EXPECT_EQ(Cell(30, 30, 0, OVERLAY_TERRAIN).F, 0);
    EXPECT_FALSE(Cell(30, 30, 0, OVERLAY_TERRAIN).USEALPHA);
    EXPECT_EQ(SheetOf(35, 35, 0, OVERLAY_TERRAIN), "terrain_water1.png");
    EXPECT_EQ(SheetOf(35, 35, 0, OVERLAY_TOUPEE), "terrain_water2.png");
    EXPECT_EQ(Cell(35, 35, 0, OVERLAY_TERRAIN).F, 2) << "even X + Y, phase 10";
    // The even tile shows frame 2, so this one is at 2 + 4 = 6, and the frames of terrain 22 begin
    // at 16, which makes 22.
    EXPECT_EQ(Cell(36, 35, 0, OVERLAY_TERRAIN).F, 16 + 6) << "odd X + Y runs four frames ahead";
    EXPECT_EQ(SheetOf(40, 40, 0, OVERLAY_TOUPEE), "iso_64b.png");
    EXPECT_EQ(Cell(40, 40, 0, OVERLAY_TOUPEE).F, 1);
    EXPECT_EQ(Cell(40, 40, 0, OVERLAY_TERRAIN).F, 2);
}

TEST_F(MapBuild, GearsFlyersAndShadows) {
    DEBUG_CANSEEALL = true;  // the enemy counts as seen
    gb->Map(30, 30).Terr = 9;  // a hill of height 2
    Piloted flyer = FormMecha(30, 30, 2, 4, 3, true);
    Piloted walker = FormMecha(31, 30, 1, 0, 7);
    NFDisplayMap(gb);
    EXPECT_EQ(SheetOf(30, 30, 5, OVERLAY_MASTER), "aer_wraith.png");
    // The frame is the facing plus 1, wrapped at 8: 3 gives 4, and 7 gives 0 for the walker.
    EXPECT_EQ(Cell(30, 30, 5, OVERLAY_MASTER).F, 4) << "facing 3";
    // The shadow lies on the hill at altitude 2 while the mecha itself is drawn at 5; the enemy
    // marker sits in the cell at altitude 0.
    EXPECT_EQ(SheetOf(30, 30, 2, OVERLAY_SHADOW), "default_items.png");
    EXPECT_EQ(Cell(30, 30, 2, OVERLAY_SHADOW).F, DEFAULT_SHADOW);
    EXPECT_EQ(Cell(30, 30, 0, OVERLAY_MASTER).SUBICON, SI_ENEMY);
    EXPECT_EQ(MINI_MAP[30][30], 1);
    EXPECT_EQ(Cell(31, 30, 0, OVERLAY_MASTER).F, 0) << "facing 7";
    EXPECT_EQ(Cell(31, 30, 0, OVERLAY_MASTER).SUBICON, SI_ALLY);
    // Building the map also writes to the gear: a mecha without a sprite gets one picked and
    // recorded in its attributes.
    EXPECT_EQ(SAttValue(walker.mek.mecha->SA, "SDL_SPRITE"), "btr_buruburu.png") << "chosen and stored";
    const SensibleSprite* s = SpriteEntry(Cell(30, 30, 5, OVERLAY_MASTER).SPRITE);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->COLOR, SAttValue(flyer.mek.mecha->SA, "SDL_COLORS"));
    EXPECT_EQ(Cell(31, 30, 0, OVERLAY_MASTER).NAME, PilotName(walker.mek.mecha));
    // A mecha with nothing left of it lies as wreckage; a dead character as
    // remains.
    GearPtr wreck = Thing(32, 30, GG_MECHA, 0, 2);
    ASSERT_FALSE(NotDestroyed(wreck));
    GearPtr dead = Walker(33, 30, 2);
    for (GearPtr part = dead->SubCom; part != nullptr; part = part->Next)
        SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1000);
    ASSERT_FALSE(NotDestroyed(dead));
    // The wreck and the dead character were added after the first build, so the cells have to be
    // filled again.
    NFDisplayMap(gb);
    EXPECT_EQ(Cell(32, 30, 0, OVERLAY_ITEM).F, DEFAULT_WRECKAGE);
    EXPECT_EQ(Cell(33, 30, 0, OVERLAY_ITEM).F, DEFAULT_DEAD_THING);
    EXPECT_EQ(Cell(32, 30, 0, OVERLAY_MASTER).SUBICON, 0);
}

TEST_F(MapBuild, DoorsAndClouds) {
    TerrainGrid(15, 15, {".#", "..", ".."}, legend);
    GearPtr walled = Door(15, 15, true);
    Door(15, 17, true);
    NFDisplayMap(gb);
    EXPECT_EQ(SheetOf(15, 15, 0, OVERLAY_METATERRAIN), "terrain_door.png");
    // Two facts add up to the frame: 1 for a wall beside the door and 2 for an open door. Closed
    // on floor is 0, and open beside a wall is 3.
    EXPECT_EQ(Cell(15, 15, 0, OVERLAY_METATERRAIN).F, 1) << "closed, wall beside";
    EXPECT_EQ(Cell(15, 17, 0, OVERLAY_METATERRAIN).F, 0) << "closed, floor beside";
    walled->Stat[STAT_PASS] = 0;
    NFDisplayMap(gb);
    EXPECT_EQ(Cell(15, 15, 0, OVERLAY_METATERRAIN).F, 3) << "open, wall beside";

    Meta(18, 18, GS_METACLOUD, 7);
    // A second cloud on the same tile, with another frame, shows that the first one found keeps
    // the cell.
    Meta(18, 18, GS_METACLOUD, 9);
    Meta(19, 19, GS_METAFIRE, 11);
    NFDisplayMap(gb);
    for (int16_t a = 0; a <= HIALT; ++a) {
        EXPECT_EQ(SheetOf(18, 18, a, OVERLAY_METATERRAIN), "meta_terrain.png") << a;
        EXPECT_EQ(Cell(18, 18, a, OVERLAY_METATERRAIN).F, 7) << "the first cloud fills every altitude " << a;
    }
    // Fire reaches altitude 1 but not 2, unlike the cloud, which fills the whole column.
    EXPECT_EQ(Cell(19, 19, 1, OVERLAY_METATERRAIN).F, 11);
    EXPECT_EQ(SheetOf(19, 19, 2, OVERLAY_METATERRAIN), "");
}

TEST_F(MapBuild, UnseenTilesHideWhatLiesThereButNotSeenMasters) {
    SeeAll(false);
    Item(5, 5);
    Meta(5, 5, GS_METAFIRE, 11);
    Piloted own = FormMecha(5, 5, 1, 0);
    Piloted hidden = FormMecha(6, 6, 2, 0);
    NFDisplayMap(gb);
    EXPECT_EQ(SheetOf(5, 5, 0, OVERLAY_TERRAIN), "default_items.png");
    EXPECT_EQ(Cell(5, 5, 0, OVERLAY_TERRAIN).F, DEFAULT_UNKNOWN);
    EXPECT_EQ(SheetOf(5, 5, 0, OVERLAY_ITEM), "");
    EXPECT_EQ(SheetOf(5, 5, 0, OVERLAY_METATERRAIN), "");
    EXPECT_EQ(SheetOf(5, 5, 0, OVERLAY_MASTER), "btr_buruburu.png") << "the player's own mecha is seen";
    EXPECT_EQ(SheetOf(6, 6, 0, OVERLAY_MASTER), "") << "an unseen enemy";
    EXPECT_EQ(MINI_MAP[7][7], 0);
    // Lifts the limits on sight for the next build, so the same board now shows the enemy and the
    // item that were held back.
    DEBUG_CANSEEALL = true;
    NFDisplayMap(gb);
    EXPECT_EQ(SheetOf(6, 6, 0, OVERLAY_MASTER), "btr_buruburu.png");
    EXPECT_EQ(SheetOf(5, 5, 0, OVERLAY_ITEM), "default_items.png");
    (void)own;
    (void)hidden;
}

TEST_F(MapBuild, AFreedRecolouredSpriteIsNeverDrawn) {
    arttest::WriteSheet("btr_buruburu.png", 64, 64, 8, 1, true);
    DEBUG_CANSEEALL = true;
    Piloted m = FormMecha(25, 25, 2, 0);
    NFDisplayMap(gb);
    // The cell keeps a reference that SpriteEntry looks up, so this proves that the sprite is
    // alive before the cache is cleaned.
    ASSERT_NE(SpriteEntry(Cell(25, 25, 0, OVERLAY_MASTER).SPRITE), nullptr);
    arttest::DrawRecorder rec;
    RenderMap();
    EXPECT_EQ(rec.Of("btr_buruburu.png").size(), 1u);
    // The map is not rebuilt afterwards, so the cells still refer to the freed sprite and the next
    // RenderMap has to notice that by itself.
    CleanSpriteList();
    rec.Clear();
    RenderMap();
    EXPECT_TRUE(rec.Of("btr_buruburu.png").empty());
    EXPECT_FALSE(rec.Of("big_terrain.png").empty()) << "uncoloured map sprites stay";
    (void)m;
}

TEST_F(MapBuild, NoBoardDoesNothingAndTheLayerOfIndicatorsStays) {
    // One mark goes to the indicator layer and one to a layer that a build refills. A call without
    // a board leaves both; a build with one clears the second and keeps the first.
    AddInstantOverlay(3, 3, 0, OVERLAY_IMAGE, 0, TARGETING_SPRITE);
    AddInstantOverlay(3, 3, 0, OVERLAY_ITEM, 0, TARGETING_SPRITE);
    arttest::DrawRecorder rec;
    NFDisplayMap(nullptr);
    EXPECT_TRUE(rec.All().empty());
    EXPECT_EQ(FilledCells(OVERLAY_ITEM), 1);
    NFDisplayMap(gb);
    EXPECT_EQ(FilledCells(OVERLAY_ITEM), 0);
    EXPECT_EQ(FilledCells(OVERLAY_IMAGE), 1);
}

TEST_F(MapBuild, EditorSamples) {
    struct Case {
        int16_t pen;
        const char* sheet;
        int16_t frame;
    };
    // Plain ground uses the pen less 1, so 23 gives 22 and 1 gives 0; the negative pen shows frame
    // 0. Pens 21 and 22 take frames 8 and 16 of the two water sheets.
    for (const Case& c : {Case{9, "hill_2.png", 0}, Case{-3, "big_terrain.png", 0}, Case{4, "terrain_water1.png", 0},
                          Case{21, "terrain_water2.png", 8}, Case{22, "terrain_water1.png", 16},
                          Case{23, "big_terrain.png", 22}, Case{1, "big_terrain.png", 0}}) {
        arttest::DrawRecorder rec;
        MapEditTileInfo(c.pen, SDL_Rect{100, 100, 64, 96});
        // Filtered by sheet, because a sample may be made of more than one picture.
        const auto drawn = rec.Of(c.sheet);
        ASSERT_FALSE(drawn.empty()) << c.pen;
        EXPECT_EQ(drawn[0].Frame, c.frame) << c.pen;
        EXPECT_EQ(drawn[0].Dest.x, 100);
    }
}

}  // namespace
