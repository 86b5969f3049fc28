// The drifting view behind the title menu: the picture built from the
// design sheets found, the path of six closed legs, the view standing still
// without a tick, flyers aloft over their shadows, and a cache cleaned while
// the picture is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/gfx/maptest.h"
#include "tests/support/logcapture.h"
#include "ui/title.h"

namespace {

class TitleScreen : public maptest::MapViewTest {
protected:
    void SetUp() override {
        maptest::MapViewTest::SetUp();
        SeedRandom(99);
        for (const auto& e : std::filesystem::directory_iterator("Image")) {
            const std::string n = e.path().filename().string();
            for (const char* head : {"btr_", "zoa_", "ghu_", "ara_", "aer_", "orn_", "ger_", "hov_", "gca_"})
                if (n.rfind(head, 0) == 0) std::filesystem::remove(e.path());
        }
    }
    // Master cells of the picture: [altitude] counts.
    static int Masters(int16_t z) {
        int n = 0;
        for (int16_t x = 1; x <= XMAX; ++x)
            for (int16_t y = 1; y <= YMAX; ++y) n += Cell(x, y, z, OVERLAY_MASTER).SPRITE.Entry != nullptr;
        return n;
    }
    static int AllMasters() {
        int n = 0;
        for (int16_t z = LOWALT; z <= HIALT; ++z) n += Masters(z);
        return n;
    }
};

TEST_F(TitleScreen, WithoutDesignSheetsTheMapStandsAlone) {
    hvtest::LogCapture log;
    PrepOpening();
    EXPECT_EQ(log.Count("No sprite data was found."), 1);
    EXPECT_EQ(AllMasters(), 0);
    EXPECT_GT(FilledCells(OVERLAY_TERRAIN), 2000);
    EXPECT_EQ(ORIGINX, 80);
    EXPECT_EQ(ORIGINY, -260);
    arttest::DrawRecorder rec;
    RedrawOpening();
    EXPECT_FALSE(rec.Of("big_terrain.png").empty());
}

TEST_F(TitleScreen, FlyersStandAloftOverTheirShadows) {
    arttest::WriteSheet("hov_skimmer.png", 64, 64, 8, 1, true);
    PrepOpening();
    EXPECT_GT(Masters(HIALT), 0);
    int checked = 0;
    for (int16_t x = 1; x <= XMAX; ++x)
        for (int16_t y = 1; y <= YMAX; ++y) {
            const Overlay_Description& m = Cell(x, y, HIALT, OVERLAY_MASTER);
            if (m.SPRITE.Entry == nullptr) continue;
            const SensibleSprite* s = SpriteEntry(m.SPRITE);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->NAME, "hov_skimmer.png");
            EXPECT_FALSE(s->COLOR.empty()) << "random colours";
            EXPECT_LT(m.F, 5);
            // The shadow lies on the ground of the tile (below the water
            // surface, or on a hill of at most 2).
            bool shadow = false;
            for (int16_t z = LOWALT; z <= 2; ++z) shadow |= Cell(x, y, z, OVERLAY_SHADOW).F == DEFAULT_SHADOW;
            EXPECT_TRUE(shadow) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 0);
    EXPECT_LE(checked, 25);
}

TEST_F(TitleScreen, TheViewDriftsAlongAClosedPath) {
    PrepOpening();
    RedrawOpening();
    EXPECT_EQ(ORIGINX, 80) << "no tick: the view stays";
    EXPECT_EQ(ORIGINY, -260);
    int32_t lastX = 0, lastY = 0;
    int legsSeen = 0;
    int16_t lastLeg = OPENING_PHASE;
    for (int step = 0; step < 20000 && legsSeen < 7; ++step) {
        ANIMATION_PHASE = (int16_t)((ANIMATION_PHASE + 1) % 6000);
        RedrawOpening();
        if (step > 0) {
            EXPECT_LE(std::abs(ORIGINX - lastX), 2) << "step " << step;
            EXPECT_LE(std::abs(ORIGINY - lastY), 2) << "step " << step;
            if (std::abs(ORIGINX - lastX) > 2 || std::abs(ORIGINY - lastY) > 2) break;
        }
        lastX = ORIGINX;
        lastY = ORIGINY;
        if (OPENING_PHASE != lastLeg) {
            EXPECT_EQ(OPENING_PHASE, lastLeg % NUMLEG + 1);
            lastLeg = OPENING_PHASE;
            ++legsSeen;
        }
    }
    EXPECT_GE(legsSeen, 7) << "after leg 6 comes leg 1";
    const int16_t phase = ANIMATION_PHASE;
    const int32_t x = ORIGINX;
    RedrawOpening();
    EXPECT_EQ(ANIMATION_PHASE, phase);
    EXPECT_EQ(ORIGINX, x);
}

TEST_F(TitleScreen, NeverDrawsASpriteTheCacheFreed) {
    arttest::WriteSheet("btr_buruburu.png", 64, 64, 8, 1, true);
    PrepOpening();
    ASSERT_GT(AllMasters(), 0);
    arttest::DrawRecorder rec;
    RedrawOpening();
    EXPECT_FALSE(rec.Of("btr_buruburu.png").empty());
    CleanSpriteList();  // another screen cleans the cache while the picture is kept
    rec.Clear();
    RedrawOpening();
    EXPECT_TRUE(rec.Of("btr_buruburu.png").empty());
    EXPECT_FALSE(rec.Of("big_terrain.png").empty());
    // Nothing is faded by the translucency rule (the water keeps its own
    // texture alpha).
    for (const auto& r : rec.All()) {
        if (r.Sheet.rfind("terrain_water", 0) == 0) continue;
        EXPECT_EQ(r.Alpha, 255) << r.Sheet;
    }
}

}  // namespace
