// A waiting menu rests: on frame ticks with nothing new it is neither drawn
// nor presented again, while a key, a message or the pointer gives one new
// frame, and the frame clock still ticks as before.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/gfx/menutest.h"

namespace {

class IdleMenu : public ::testing::Test {
protected:
    void SetUp() override {
        FRAMESKIP = true;
        FRAMEINTERVAL = 33;
        KEYSAMPLINGINTERVAL = 11;
        SLEEPGRANULARITY = 0;
    }
    menutest::MenuFixture fixture;
};

// A fake clock that runs the given actions once the time has passed their
// offsets from the start (each action runs once, in order).
struct ScriptedClock {
    uint64_t start = 500000;
    uint64_t now = start;
    std::vector<std::pair<uint64_t, std::function<void()>>> actions;
    size_t next = 0;
    ScriptedClock() {
        SetInputClock(InputClock{[this] { return now; },
                                 [this](uint32_t ms) {
                                     now += ms;
                                     while (next < actions.size() && now - start >= actions[next].first) {
                                         actions[next++].second();
                                     }
                                 }});
    }
    ~ScriptedClock() { ResetInputClock(); }
};

TEST_F(IdleMenu, AnIdleMenuPresentsAlmostNothingAndOneFrameAfterAKey) {
    menutest::SetZoneLines(5);
    RPGMenu* menu = menutest::NumberedMenu(8);
    ScriptedClock clock;
    uint64_t first = 0, idle = 0, afterKey = 0, afterMessage = 0;
    int16_t phaseAtKey = 0;
    clock.actions = {
        {1, [&] { first = FRAMES_PRESENTED; }},
        // Three seconds of ticks without a key.
        {3000,
         [&] {
             idle = FRAMES_PRESENTED - first;
             phaseAtKey = ANIMATION_PHASE;
             gfxtest::PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
         }},
        {3500,
         [&] {
             afterKey = FRAMES_PRESENTED - first - idle;
             DialogMSG("A message arrives.");
         }},
        {4000,
         [&] {
             afterMessage = FRAMES_PRESENTED - first - idle - afterKey;
             menutest::PushEnter();
         }},
    };
    const uint64_t before = FRAMES_PRESENTED;
    EXPECT_EQ(SelectMenu(menu, nullptr), 2);
    EXPECT_GE(first - before, 1u) << "the menu is shown when it opens";
    EXPECT_LE(idle, 3u) << "frames presented over three idle seconds";
    EXPECT_EQ(afterKey, 1u) << "one new frame after the key";
    EXPECT_EQ(afterMessage, 1u) << "one new frame after a message";
    // The frame clock kept its pace: about one tick per interval.
    EXPECT_NEAR(phaseAtKey, 3000 / 33, 3);
    DisposeRPGMenu(menu);
}

TEST_F(IdleMenu, ATickAfterAChangeRedrawsAndAnIdleTickCountsAsDrawn) {
    FRAMESKIP = false;
    gfxtest::FakeClock clock;
    MarkScreenChanged();
    EXPECT_TRUE(IdleTickNeedsRedraw());
    EXPECT_FALSE(SCREEN_CHANGED) << "the mark is taken";
    FRAMEDRAWDONE = false;
    EXPECT_FALSE(IdleTickNeedsRedraw());
    EXPECT_TRUE(FRAMEDRAWDONE) << "without frame skipping the clock is not held by an idle screen";
    gfxtest::PushMotion();
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    EXPECT_TRUE(SCREEN_CHANGED) << "the pointer moved";
    EXPECT_TRUE(IdleTickNeedsRedraw());
    FRAMESKIP = true;
}

}  // namespace
