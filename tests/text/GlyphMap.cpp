// The glyph map: terrain and gear glyphs in their colours, unseen tiles,
// highlights and a whole-map repaint.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/rnd.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "tests/text/glyphmaptest.h"

namespace {

class GlyphMap : public maptest::GlyphBoard {};

using texttest::ExpectGolden;

TEST_F(GlyphMap, TerrainTableAndPalette) {
    // The table has one character per terrain, 1 to 42. An assertion is used so that the test
    // stops here if the length is wrong, before any glyph is compared.
    ASSERT_EQ(std::string(TERRGFX).size(), 42u);
    SeeAll();
    struct Case {
        int16_t terr;
        const char* glyph;
        TermColor color;
    };
    const Case cases[] = {
        {1, ".", {2, 0, 192, 0}},       {4, "=", {9, 127, 127, 255}},  {10, "^", {15, 255, 255, 255}},
        {22, "-", {1, 0, 0, 192}},      {26, "_", {6, 192, 192, 0}},   {36, "$", {13, 255, 0, 255}},
        {39, ".", {14, 255, 255, 127}}, {42, "#", {13, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        // The same cell is reused for every case, so each PlotTerrain has to replace both the
        // glyph and the colour of the one before.
        gb->Map(5, 5).Terr = c.terr;
        PlotTerrain(gb, 5, 5);
        EXPECT_EQ(GlyphAt(5, 5), c.glyph) << c.terr;
        EXPECT_EQ(TERRCOLOR[(size_t)c.terr], c.color) << c.terr;
        EXPECT_EQ(FgAt(5, 5), c.color.Byte) << c.terr;
    }
    // A terrain number from outside the table is a blank cell.
    for (int16_t bad : {int16_t(0), int16_t(43), int16_t(-7), int16_t(32000)}) {
        gb->Map(5, 5).Terr = bad;
        PlotTerrain(gb, 5, 5);
        EXPECT_EQ(GlyphAt(5, 5), " ") << bad;
    }
}

TEST_F(GlyphMap, UnseenTileAndItem) {
    GearPtr item = Item(6, 6);
    // Having seen the item is not enough: while its tile is not visible, the plain repaint leaves
    // the cell blank.
    Seen(item);
    RedrawTile(gb, 6, 6);
    EXPECT_EQ(GlyphAt(6, 6), " ");
    // With the last argument true, the unseen tile becomes a "?" on blue. On the visible tile
    // further down, the same call keeps the item's glyph and only brightens it from grey to white.
    RedrawTileX(gb, 6, 6, true);
    EXPECT_EQ(GlyphAt(6, 6), "?");
    EXPECT_EQ(BgAt(6, 6), Byte(UIColor::Blue));
    gb->Map(6, 6).Visible = true;
    RedrawTile(gb, 6, 6);
    EXPECT_EQ(GlyphAt(6, 6), "-");
    EXPECT_EQ(FgAt(6, 6), Byte(UIColor::NeutralGrey));
    RedrawTileX(gb, 6, 6, true);
    EXPECT_EQ(FgAt(6, 6), Byte(UIColor::StdWhite));
}

TEST_F(GlyphMap, GearGlyphs) {
    SeeAll();
    GearPtr pc = Walker(3, 3, 1);
    Seen(pc);
    gb->Scale = 0;
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), "@") << "the sole team-1 master";
    EXPECT_EQ(FgAt(3, 3), Byte(UIColor::PlayerBlue));
    // A ROGUECHAR text takes the place of "@" as long as the board has the walker's own scale.
    // Setting it to an empty text below switches it off again.
    SetSAtt(pc->SA, "ROGUECHAR <K>");
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), "K");
    SetSAtt(pc->SA, "ROGUECHAR <>");
    GearPtr second = Walker(4, 4, 1);
    Seen(second);
    // The first walker is redrawn although nothing about it changed: the second team-1 master
    // alone turns its "@" into its initial.
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), "T") << "its initial once a second one joins";

    gb->Scale = 2;
    SetSAtt(pc->SA, "ROGUECHAR <K>");
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), "o") << "on foot on a mecha board, even with ROGUECHAR";
    // What counts is the board's scale minus the gear's. The walker is at 0, so a difference of 2
    // or 3 gives "o", and 4 gives ",".
    gb->Scale = 3;
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), "o") << "three scales below";
    gb->Scale = 4;
    DrawMek(gb, pc);
    EXPECT_EQ(GlyphAt(3, 3), ",") << "more than three scales below";
}

TEST_F(GlyphMap, ColoursBySideAndState) {
    SeeAll();
    struct Case {
        int32_t team;
        UIColor color;
    };
    const Case cases[] = {
        {1, UIColor::PlayerBlue}, {2, UIColor::EnemyRed}, {3, UIColor::AllyPurple},
        {-3, UIColor::AllyPurple}, {0, UIColor::NeutralBrown},
    };
    Walker(1, 20, 1);  // a second team-1 master: initials, not "@"
    // Each mecha gets its own column, 2 to 6 on row 8, so none of them can hide another's glyph.
    int16_t x = 2;
    for (const Case& c : cases) {
        Piloted m = Mecha(x, 8, c.team);
        Seen(m.mek.mecha);
        DrawMek(gb, m.mek.mecha);
        EXPECT_EQ(GlyphAt(x, 8), std::string(1, InitialGearName(m.mek.mecha))) << c.team;
        EXPECT_EQ(FgAt(x, 8), Byte(c.color)) << c.team;
        EXPECT_EQ(TeamColor(gb, m.mek.mecha), c.color) << c.team;
        ++x;
    }
    // A missing board or a missing gear falls back to the neutral colour instead of being
    // followed.
    EXPECT_EQ(TeamColor(nullptr, gb->Meks), UIColor::NeutralGrey);
    EXPECT_EQ(TeamColor(gb, nullptr), UIColor::NeutralGrey);

    // Without a pilot a mecha is not operational: its glyph in dark grey.
    Piloted empty = Mecha(10, 8, 2, false);
    Seen(empty.mek.mecha);
    DrawMek(gb, empty.mek.mecha);
    EXPECT_EQ(FgAt(10, 8), Byte(UIColor::DarkGray));
    // Destroyed mecha of any side: "%" in grey.
    for (int32_t team : {1, 2}) {
        Piloted wreck = Mecha(12, 8, team);
        Seen(wreck.mek.mecha);
        SetNAtt(wreck.mek.mecha->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10000);
        // The damage goes to the mecha itself and to each part directly below it, far beyond what
        // they can take, so that it counts as destroyed and not merely as unpiloted or damaged.
        for (GearPtr p = wreck.mek.mecha->SubCom; p != nullptr; p = p->Next) {
            SetNAtt(p->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10000);
        }
        DrawMek(gb, wreck.mek.mecha);
        EXPECT_EQ(GlyphAt(12, 8), "%") << team;
        EXPECT_EQ(FgAt(12, 8), Byte(UIColor::NeutralGrey)) << team;
        // The next wreck stands on the same cell, so this one has to leave the board first, and
        // only after its checks are done.
        RemoveGear(gb->Meks, wreck.mek.mecha);
    }
}

TEST_F(GlyphMap, CloudsAndFire) {
    SeeAll();
    GearPtr cloud = hvtest::AddBare(gb->Meks, nullptr, GG_METATERRAIN, GS_METACLOUD, 1, gb->Scale);
    Place(cloud, 7, 7, 0);
    Seen(cloud);
    SetSAtt(cloud->SA, "NAME <Smoke>");
    DrawMek(gb, cloud);
    EXPECT_EQ(GlyphAt(7, 7), "S");
    EXPECT_EQ(FgAt(7, 7), Byte(UIColor::LightGray));
    // The effect changes the colour alone; the glyph remains the initial of the cloud's name.
    SetSAtt(cloud->SA, "EFFECT <POISON>");
    DrawMek(gb, cloud);
    EXPECT_EQ(FgAt(7, 7), Byte(UIColor::LightGreen));

    GearPtr fire = hvtest::AddBare(gb->Meks, nullptr, GG_METATERRAIN, GS_METAFIRE, 1, gb->Scale);
    Place(fire, 8, 7, 0);
    Seen(fire);
    SetSAtt(fire->SA, "NAME <Fire>");
    const struct {
        int32_t draw;
        UIColor color;
    } draws[] = {{0, UIColor::LightRed}, {2, UIColor::Yellow}, {1, UIColor::LightRed}};
    for (const auto& d : draws) {
        // Fixes the next random number, so it must come right before the drawing that uses it. Of
        // the three values only 2 gives yellow.
        QueueRandomDraws({d.draw});
        DrawMek(gb, fire);
        EXPECT_EQ(FgAt(8, 7), Byte(d.color)) << d.draw;
    }
}

TEST_F(GlyphMap, DisplayMapOfFixtureBoard) {
    SeeAll();
    // The ground goes down first, over the whole board; laid later, it would wipe out the three
    // patches.
    Terrain(1, 1, 50, 50, 1);
    Terrain(10, 3, 20, 3, 23);
    Terrain(5, 10, 8, 12, 4);
    Terrain(30, 5, 33, 9, 2);
    GearPtr pc = Walker(12, 6, 1);
    Seen(pc);
    Piloted enemy = Mecha(25, 8, 2);
    Seen(enemy.mek.mecha);
    SetSAtt(enemy.mek.mecha->SA, "NAME <Ogre>");
    GearPtr item = Item(15, 15);
    Seen(item);
    // Unlike the enemy above, this mecha is never marked as seen, although its tile is visible.
    // The cast below only keeps the unused variable from causing a warning.
    Piloted hidden = Mecha(40, 12, 2);
    (void)hidden;
    gb->Map(20, 15).Visible = false;
    // The golden file depends on this origin. Its two numbers differ, so swapping them would show.
    ORIGINX = 2;
    ORIGINY = 1;
    DisplayMap(gb);
    ExpectGolden(Term().Dump(), "glyphmap_display.txt");
    EXPECT_EQ(FgAt(25, 8), Byte(UIColor::EnemyRed));
}

}  // namespace

namespace {

// The view keeps the hero out of its recentring margins wherever the board
// goes on beyond them: from the first full repaint of a scene, whatever
// origin the last scene left, and on every step of a walk to each edge.
TEST_F(GlyphMap, TheViewFollowsTheHeroToEveryEdge) {
    SeeAll();
    GearPtr hero = Walker(25, 25, 1);
    Seen(hero);
    GFCombatDisplay(gb);
    const std::string glyph = GlyphAt(25, 25);  // a character on a mecha-scale board
    ASSERT_EQ(glyph, "o");
    // Reads the position from the hero's own attributes at each call. Being on the screen is not
    // enough: the hero must also be outside a margin that could still scroll, and must really be
    // drawn there.
    const auto inView = [&](const char* what) {
        const int16_t x = (int16_t)NAttValue(hero->NA, NAG_LOCATION, NAS_X);
        const int16_t y = (int16_t)NAttValue(hero->NA, NAG_LOCATION, NAS_Y);
        EXPECT_TRUE(OnTheScreen(x, y)) << what << " at " << x << "," << y;
        EXPECT_FALSE(NeedsRecentering(x, y)) << what << " at " << x << "," << y << ": in a margin that could scroll";
        EXPECT_EQ(GlyphAt(x, y), glyph) << what << " at " << x << "," << y;
    };
    // Origins a last scene may leave: the hero below, right of or inside it.
    for (const auto& [ox, oy] : {std::pair<int16_t, int16_t>{1, 1}, {4, 33}, {20, 1}, {10, 12}}) {
        // The view is 47 columns by 18 rows. From (1, 1) it ends at row 18 and misses the hero on
        // row 25, from (4, 33) it starts below the hero, and from (10, 12) it covers rows 12 to 29
        // and so includes the hero.
        ORIGINX = ox;
        ORIGINY = oy;
        GFCombatDisplay(gb);
        inView("first repaint");
    }
    struct Walk {
        const char* what;
        int dx, dy;
        int16_t originX, originY;  // the view at the end: at the board's edge
    };
    // Each walk starts where the last one ended: east along row 25, back west to column 1, north
    // to row 1, then south. On a 50 x 50 board the last origins are 50 - 47 + 1 = 4 and 50 - 18 +
    // 1 = 33; -1 means that axis is not checked.
    const Walk walks[] = {{"east", 1, 0, 4, -1}, {"west", -1, 0, 1, -1}, {"north", 0, -1, -1, 1}, {"south", 0, 1, -1, 33}};
    for (const Walk& w : walks) {
        for (;;) {
            const int16_t x = (int16_t)NAttValue(hero->NA, NAG_LOCATION, NAS_X);
            const int16_t y = (int16_t)NAttValue(hero->NA, NAG_LOCATION, NAS_Y);
            const int16_t nx = (int16_t)(x + w.dx), ny = (int16_t)(y + w.dy);
            // Tested before the position is stored, so the hero never leaves the board and the
            // walk ends on its edge.
            if (nx < 1 || nx > XMAX || ny < 1 || ny > YMAX) break;
            // The new position is stored before either repaint, so that the tile left behind is
            // drawn without the hero.
            SetNAtt(hero->NA, NAG_LOCATION, NAS_X, nx);
            SetNAtt(hero->NA, NAG_LOCATION, NAS_Y, ny);
            RedrawTile(gb, x, y);  // as a step repaints the tile left and the gear
            RedrawTile(gb, hero);
            inView(w.what);
        }
        if (w.originX > 0) {
            EXPECT_EQ(ORIGINX, w.originX) << w.what;
        }
        if (w.originY > 0) {
            EXPECT_EQ(ORIGINY, w.originY) << w.what;
        }
    }
}

}  // namespace
