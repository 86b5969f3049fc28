// A waiting play screen rests: on frame ticks it draws and presents a frame
// only when what it shows changed (a key, water in sight taking its next
// step), an idle tick costs next to nothing beside a drawn frame, and the
// map picture kept between frames is reused exactly while nothing it is
// painted from changes.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "tests/gfx/maptest.h"
#include "tests/support/picture_sdl.h"
#include "ui/frontend.h"
#include "ui/keys.h"

namespace {

class IdlePlay : public maptest::MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        FRAMESKIP = true;
        FRAMEINTERVAL = 33;
        KEYSAMPLINGINTERVAL = 11;
        SLEEPGRANULARITY = 0;
        Terrain(1, 1, 50, 50, 1);
        Terrain(30, 30, 34, 34, 4);  // water, away from the dry corner
        SeeAll();
        ResetInputLoop();
        gfxtest::DrainEvents();
    }
    void TearDown() override {
        KeepMapPicture(true);
        MapViewTest::TearDown();
    }
    // The play screen's wait for the given time: a tick redraws and presents
    // only when FrameTickNeedsRedraw asks for it.  Answers the frames
    // presented.
    uint64_t Rest(gfxtest::FakeClock& clock, uint64_t ms) {
        const uint64_t before = FRAMES_PRESENTED;
        const uint64_t end = clock.now + ms;
        while (clock.now < end) {
            const uint8_t key = RPGKey();
            if ((key == RPK_TIMEEVENT || key == RPK_MOUSEMOTION) && FrameTickNeedsRedraw(gb)) {
                SDLCombatDisplay(gb);
                HVFlip();
            }
        }
        return FRAMES_PRESENTED - before;
    }
    static double CpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
    }
};

TEST_F(IdlePlay, FramesAtRestFollowOnlyWhatChanges) {
    struct Case {
        const char* what;
        Point view;
        bool key;
        uint64_t least, most;  // frames over three seconds after the first
    };
    // Water steps every 5 ticks: 3000 ms / 33 ms / 5 is 18 steps.
    const Case cases[] = {
        {"dry land in sight", {5, 5}, false, 0, 0},
        {"dry land and one key", {5, 5}, true, 1, 1},
        {"water in sight", {32, 32}, false, 16, 19},
    };
    for (const Case& c : cases) {
        ResetInputLoop();
        gfxtest::FakeClock clock;
        RecenterDisplay(c.view.X, c.view.Y);
        EXPECT_GE(Rest(clock, 100), 1u) << c.what << ": the first tick draws the screen";
        const uint64_t paintedBefore = MAP_PICTURES_PAINTED;
        if (c.key) gfxtest::PushText("i");
        const uint64_t frames = Rest(clock, 3000);
        EXPECT_GE(frames, c.least) << c.what;
        EXPECT_LE(frames, c.most) << c.what;
        EXPECT_LE(MAP_PICTURES_PAINTED - paintedBefore, frames) << c.what << ": the map is painted only for a change";
    }
}

TEST_F(IdlePlay, AnIdleTickCostsLessThanADrawnFrame) {
    gfxtest::FakeClock clock;
    RecenterDisplay(5, 5);
    Rest(clock, 100);
    // Ninety idle ticks against one frame drawn from scratch.
    const double idleStart = CpuSeconds();
    ASSERT_EQ(Rest(clock, 3000), 0u);
    const double idle = CpuSeconds() - idleStart;
    KeepMapPicture(false);
    const double drawStart = CpuSeconds();
    constexpr int FRAMES = 3;
    for (int i = 0; i < FRAMES; ++i) {
        MarkScreenChanged();
        SDLCombatDisplay(gb);
        HVFlip();
    }
    const double frame = (CpuSeconds() - drawStart) / FRAMES;
    EXPECT_LT(idle, frame) << "three seconds at rest cost " << idle * 1000 << " ms of CPU, one frame " << frame * 1000
                           << " ms";
}

TEST_F(IdlePlay, TheKeptMapPictureIsReusedExactlyUntilItsCellsChange) {
    GearPtr hero = Walker(8, 8, 1);
    RecenterDisplay(8, 8);
    SDLCombatDisplay(gb);
    const uint64_t painted = MAP_PICTURES_PAINTED;
    SDLCombatDisplay(gb);
    EXPECT_EQ(MAP_PICTURES_PAINTED, painted) << "an unchanged board is copied, not painted";
    const hvshot::Picture kept = hvshot::FromRenderer(GAME_RENDERER);
    KeepMapPicture(false);
    SDLCombatDisplay(gb);
    const hvshot::Picture fresh = hvshot::FromRenderer(GAME_RENDERER);
    ASSERT_FALSE(kept.Empty());
    EXPECT_TRUE(kept.Px == fresh.Px) << "the kept picture equals one painted afresh";
    KeepMapPicture(true);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"the view moves", [] { RecenterDisplay(12, 9); }},
        {"a tile is marked", [] { IndicateTile(nullptr, 12, 9, 0, false); }},
        {"a gear steps", [hero] { SetNAtt(hero->NA, NAG_LOCATION, NAS_X, 9); }},
        {"the wall mode", [] { DRAWWALLMODE = 2; }},
    };
    for (const Change& c : changes) {
        SDLCombatDisplay(gb);
        const uint64_t before = MAP_PICTURES_PAINTED;
        c.apply();
        SDLCombatDisplay(gb);
        EXPECT_EQ(MAP_PICTURES_PAINTED, before + 1) << c.what;
    }
}

}  // namespace
