// The generator over many seeds and over malformed command texts: every
// run returns, the board holds only terrains 1..42 and every door stands on
// the board.
#include <gtest/gtest.h>

#include <string>

#include "core/rnd.h"
#include "tests/board/mapgen_fixture.h"

namespace {

using hvtest::MapGenTest;
using MapGenRobust = MapGenTest;

// The ASSERT_ macros return from this helper only, so the first bad tile or door ends the check
// while the calling test goes on to dispose the board and take its next seed.
void ExpectSound(const GameBoard* b, GearPtr sc, const std::string& what) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            const int16_t t = b->Map(x, y).Terr;
            ASSERT_TRUE(t >= 1 && t <= NUMTERR) << what << " at " << x << "," << y << ": " << t;
        }
    }
    for (GearPtr d : MapGenTest::Doors(sc)) {
        ASSERT_TRUE(OnTheMap(MapGenTest::X(d), MapGenTest::Y(d))) << what;
    }
}

TEST_F(MapGenRobust, HundredSeedsOfEveryShippedStyleAsSceneAndAsFeature) {
    const std::vector<int> styles = ShippedStyles();
    ASSERT_FALSE(styles.empty());
    for (int style : styles) {
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            // The factor 7919 keeps the seeds of different styles apart: two pairs of seed and
            // style meet only if the styles differ by a multiple of 7919. Adding 10 keeps small
            // negative styles from wrapping in the cast; seed 1 with style -1 gives 7919 + 9 =
            // 7928.
            SeedRandom(seed * 7919 + static_cast<uint64_t>(style + 10));
            GearPtr s = NewScene(static_cast<int16_t>(style));
            GameBoard* b = RandomMap(s);
            ASSERT_NE(b, nullptr);
            ExpectSound(b, s, "scene of style " + std::to_string(style));
            DisposeMap(b);

            s = NewScene(0);
            // The scene's own PARAM gives it a plain fill, so the style under test acts through
            // the feature alone.
            SetSAtt(s->SA, "PARAM <FILL 1 0>");
            GearPtr f = Feature(s, 0, 0, 25, 15, static_cast<int16_t>(style));
            Prototype(f, 7);
            b = RandomMap(s);
            ExpectSound(b, s, "feature of style " + std::to_string(style));
            // The feature was created at 0, 0, while columns and rows start at 1, so this passes
            // only once RandomMap() has written a real position into the gear.
            EXPECT_TRUE(OnTheMap(f->Stat[STAT_XPOS], f->Stat[STAT_YPOS]));
            DisposeMap(b);
        }
    }
}

TEST_F(MapGenRobust, MalformedTextsNeverBreakTheBoard) {
    // x, y, w and h are the feature's rectangle. An empty selector or gapfill means that the
    // attribute is not set at all, which is a different input from an attribute with bad numbers
    // in it.
    struct Case {
        const char* param;
        int16_t x, y, w, h;
        const char* selector;
        const char* gapfill;
    };
    // The rows cover terrains outside 1..42, commands with too few numbers, rectangles of one or
    // three tiles, and rectangles across the edge, such as 45 + 25 = 70 on a board of 50. The rows
    // with 32767 push the far edge to 65534, which no int16_t can hold, so the edge has to be
    // worked out in a wider type.
    const Case cases[] = {
        {"FILL 0", 5, 5, 20, 20, "", ""},
        {"FILL 43 43", 5, 5, 20, 20, "", ""},
        {"FILL -5 -5 WALL -5 DWALL 0 OWALL 43", 5, 5, 20, 20, "", ""},
        {"FILL", 5, 5, 20, 20, "", ""},
        {"FILL 4 3 DWALL", 5, 5, 20, 20, "", ""},
        {"MONKEYHOUSE 26", 5, 5, 20, 20, "", ""},
        {"CARVE 15 0 15", 5, 5, 30, 30, "", ""},
        {"CARVE 15 15 15", 2, 2, 3, 3, "", ""},
        {"CARVE 17 0 31", 45, 45, 25, 25, "", ""},
        {"MITOSE 16 13", 10, 10, 1, 1, "", ""},
        {"MITOSE 16 13", 10, 1, 2, 50, "", ""},
        {"MITOSE 16 13", 1, 10, 50, 2, "", ""},
        {"MITOSE 16 13 MONKEYMAZE 14 15 DWALL 13", 40, 40, 25, 25, "", ""},
        {"LATTICE 1 6 SCATTER 43 -1 99 ELLIPSE 0 0 0", -10, -10, 30, 30, "", ""},
        {"FILL 2 1", 1, 1, 50, 50, "1 0 4", "-1 -1"},
        {"FILL 2 1", 1, 1, 50, 50, "1 9 4", "-1 0 -1"},
        {"FILL 2 1", 1, 1, 50, 50, "-1 7 43", "0 0 0"},
        {"FILL 2 1", 1, 1, 50, 50, "1 5", "-1 -1 -1 -1 -1 -1 -1 -1 -1"},
        {"FILL 6 0", 3, 3, 40, 40, "", "-1 999 -32768 40000 8 7 6 5"},
        {"12 34 FILL", 5, 5, 10, 10, "", ""},
        {"   ", 5, 5, 10, 10, "", ""},
        {"WALL 15", 32767, 32767, 32767, 32767, "", ""},
        {"SCATTER 1 2 3 MITOSE 16 13 MONKEYHOUSE 26 27", -32768, -32768, 32767, 32767, "", ""},
    };
    // These three styles are the ones used below: 0 by the scene, -1 and 8 by the two children.
    // The feature under test brings its own PARAM text from the table.
    Styles("PARAM-1 <FILL 16 0 DWALL 13>\nPARAM0 <FILL 14 0>\nPARAM8 <MONKEYHOUSE 26 27>\n");
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            // Seeding at the start of each run makes it independent of the cases before it, so a
            // failing row gives the same board when run alone.
            SeedRandom(seed);
            const std::string what = std::string(c.param) + " / " + c.selector + " / " + c.gapfill;
            GearPtr s = NewScene(0);
            GearPtr f = Feature(s, c.x, c.y, c.w, c.h, 0, c.param);
            if (*c.selector) SetSAtt(f->SA, std::string("SELECTOR <") + c.selector + ">");
            if (*c.gapfill) SetSAtt(f->SA, std::string("GAPFILL <") + c.gapfill + ">");
            SetNAtt(f->NA, NAG_NARRATIVE, NAS_SECRETDOORCHANCE, 40);
            SetNAtt(f->NA, NAG_NARRATIVE, NAS_LOCKEDDOORCHANCE, 40);
            Prototype(f, 7);
            // Children, placed into the feature's cells or at random.
            Feature(f, 0, 0, 6, 5, -1);
            // At 40 by 40 this child is larger than many of the parents, the 3 by 3 one for
            // instance, so it also tries a child that cannot fit into its parent.
            Feature(f, 0, 0, 40, 40, 8);
            GameBoard* b = RandomMap(s);
            ASSERT_NE(b, nullptr) << what;
            ExpectSound(b, s, what);
            DisposeMap(b);
        }
    }
}

TEST_F(MapGenRobust, MalformedSceneStyles) {
    // Only style 0 has lines of its own here, with terrain 0 and a WALL without a number. The
    // styles 1, -32768 and 32767 find no line with their number, which leaves PARAMDEFAULT as the
    // only general entry.
    Styles("PARAM0 <FILL 0 0 WALL>\nSELECTOR0 <1 -40 9>\nGAPFILL0 <0>\nPARAMDEFAULT <CARVE 1 1 1>\n");
    for (int16_t style : {0, 1, -32768, 32767}) {
        GearPtr s = NewScene(style);
        // The three features are 5, 15 and 25 tiles wide and share the scene's style, so each text
        // is read both for a scene and for features.
        for (int i = 0; i < 3; ++i) Feature(s, 0, 0, static_cast<int16_t>(5 + 10 * i), 7, style);
        GameBoard* b = RandomMap(s);
        ExpectSound(b, s, "style " + std::to_string(style));
        DisposeMap(b);
    }
}

}  // namespace
