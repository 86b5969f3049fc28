// The input loop: key translation and the alias table, mouse codes, time
// events of the frame clock under a fake clock, resizes, the non-blocking
// read, and the redraw event right after a key.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "tests/gfx/gfxtest.h"

namespace {

// Pushes SDL events into the queue and checks which codes the read functions hand back, with a
// replaced clock so that waiting takes no real time. The fixture empties the queue, resets the
// loop and sets the timing globals before a test, because the reads share the alias table, the
// frame flags, the animation phase and the record of the last event. A test first installs its
// clock, then pushes input or moves the time, then reads. The order of the reads matters, since
// what one read returned can change what the next one reports.
class InputLoop : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::OpenGraphics();
        gfxtest::DrainEvents();
        ResetInputLoop();
        // A full copy of the table, taken before the test body runs, because one test empties it
        // and TearDown has to put the entries back.
        savedAlias = KCODEALIAS;
        FRAMESKIP = true;
        SDL_NOTIMEEVENT = false;
        FRAMEINTERVAL = 33;
        KEYSAMPLINGINTERVAL = 11;
        SLEEPGRANULARITY = 0;
        // This is the wait in milliseconds that the non-blocking read is later measured against.
        KEYWAIT = 100;
    }
    void TearDown() override {
        KCODEALIAS = savedAlias;
        FRAMESKIP = true;
        SDL_NOTIMEEVENT = false;
        FRAMEINTERVAL = 33;
        gfxtest::DrainEvents();
    }
    std::array<T_KCODEALIAS, KCODEALIASMAX + 1> savedAlias{};
};

}  // namespace

TEST_F(InputLoop, PushedEventsGiveTheirKeyCodes) {
    gfxtest::FakeClock clock;
    struct Case {
        const char* what;
        std::function<void()> push;
        uint8_t code;
    };
    // The arrow and keypad 5 rows depend on the alias table being filled; without it the same keys
    // give KBD_UP and KBD_KP5. Control codes count from the letter A, so C gives 3. In the row
    // with Q on the position of A the scancode decides, which gives 1.
    const std::vector<Case> cases = {
        {"Up arrow, aliased to the digit", [] { gfxtest::PushKey(SDLK_UP, SDL_SCANCODE_UP); }, '8'},
        {"Ctrl+C", [] { gfxtest::PushKey(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL); }, 3},
        {"Ctrl by key position", [] { gfxtest::PushKey(SDLK_q, SDL_SCANCODE_A, KMOD_RCTRL); }, 1},
        {"keypad 0, no alias", [] { gfxtest::PushKey(SDLK_KP_0, SDL_SCANCODE_KP_0); }, KBD_INSERT},
        {"keypad 5", [] { gfxtest::PushKey(SDLK_KP_5, SDL_SCANCODE_KP_5); }, '5'},
        {"Delete", [] { gfxtest::PushKey(SDLK_DELETE, SDL_SCANCODE_DELETE); }, KBD_DELETE},
        {"keypad period", [] { gfxtest::PushKey(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD); }, KBD_DELETE},
        {"keypad Enter", [] { gfxtest::PushKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER); }, KBD_RET},
        {"F13", [] { gfxtest::PushKey(SDLK_F13, SDL_SCANCODE_F13); }, KBD_F13},
        {"Escape", [] { gfxtest::PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, KBD_ESC},
        {"typed a", [] { gfxtest::PushText("a"); }, 'a'},
        {"left button", [] { gfxtest::PushButton(SDL_BUTTON_LEFT, true); }, RPK_MOUSEBUTTON},
        {"left button released", [] { gfxtest::PushButton(SDL_BUTTON_LEFT, false); }, RPK_MOUSEBUTTONRELEASE},
        {"right button", [] { gfxtest::PushButton(SDL_BUTTON_RIGHT, true); }, RPK_RIGHTBUTTON},
        {"middle button: the key of WheelClick", [] { gfxtest::PushButton(SDL_BUTTON_MIDDLE, true); }, '5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.push();
        // One event is pushed and one code read per row, so a row that left an extra code behind
        // would shift the results of the rows after it.
        EXPECT_EQ(RPGKey(), c.code);
    }
}

TEST_F(InputLoop, RepeatedKeysAreReturnedAgain) {
    gfxtest::FakeClock clock;
    gfxtest::PushText("x");
    gfxtest::PushText("x");
    EXPECT_EQ(RPGKey(), 'x');
    EXPECT_EQ(RPGKey(), 'x');
}

TEST_F(InputLoop, WithoutAliasesTheCursorKeysGiveTheirOwnCodes) {
    gfxtest::FakeClock clock;
    // Default entries leave the table without usable aliases, so the untranslated codes come
    // through; TearDown restores the saved table.
    KCODEALIAS.fill(T_KCODEALIAS{});
    gfxtest::PushKey(SDLK_UP, SDL_SCANCODE_UP);
    EXPECT_EQ(RPGKey(), KBD_UP);
    gfxtest::PushKey(SDLK_KP_5, SDL_SCANCODE_KP_5);
    EXPECT_EQ(RPGKey(), KBD_KP5);
}

TEST_F(InputLoop, NonAsciiTextIsNoNavigationKey) {
    gfxtest::FakeClock clock;
    // "ä" in UTF-8 begins with 0xC3 = 195, the code of Home; it gives no key.
    gfxtest::PushText("\xC3\xA4");
    // The second text gives the read something to return: had the two bytes before it produced a
    // code, that code would arrive in place of the b.
    gfxtest::PushText("b");
    EXPECT_EQ(RPGKey(), 'b');
}

TEST_F(InputLoop, EventsOfOtherWindowsGiveNoCode) {
    gfxtest::FakeClock clock;
    // The id differs from the game window's, so the click is dropped and the read runs on until
    // the next tick.
    gfxtest::PushButton(SDL_BUTTON_LEFT, true, GAME_WINDOWID + 100);
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
}

TEST_F(InputLoop, FrameClockTicksEveryFrameInterval) {
    gfxtest::FakeClock clock;
    std::vector<uint64_t> tickTimes;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
        tickTimes.push_back(clock.now);
    }
    // Starts at 1 because a difference needs a predecessor: five ticks give four gaps of 33 ms.
    for (size_t i = 1; i < tickTimes.size(); ++i) EXPECT_EQ(tickTimes[i] - tickTimes[i - 1], 33u);
    // One step per tick, which adds up to 5 only if the phase stood at 0 when the test began.
    EXPECT_EQ(ANIMATION_PHASE, 5);
}

TEST_F(InputLoop, FrameSkipCatchesUpMissedTicksAtOnce) {
    gfxtest::FakeClock clock;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    const int16_t phase = ANIMATION_PHASE;
    // 200 ms hold six whole intervals of 33 ms (198 ms), so a single time event moves the phase by
    // 6.
    clock.now += 200;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    EXPECT_EQ(ANIMATION_PHASE, phase + 6);
}

TEST_F(InputLoop, AnimationPhaseWrapsAt6000) {
    gfxtest::FakeClock clock;
    // One step below the limit, so the next tick reaches 6000 and wraps to 0.
    ANIMATION_PHASE = 5999;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    EXPECT_EQ(ANIMATION_PHASE, 0);
}

TEST_F(InputLoop, MouseMotionIsReportedAtTheNextTick) {
    gfxtest::FakeClock clock;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    // Pushed after a first tick, so the following tick carries the motion code in place of the
    // time code, and the tick after that is an ordinary one again.
    gfxtest::PushMotion();
    EXPECT_EQ(RPGKey(), RPK_MOUSEMOTION);
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
}

TEST_F(InputLoop, AResizeMakesTheNextRepeatedTickAMotion) {
    gfxtest::FakeClock clock;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    gfxtest::PushResize(700, 500);
    EXPECT_EQ(RPGKey(), RPK_MOUSEMOTION);
    // The event names a window of 700 by 500, yet the screen size the game draws with keeps its
    // 800 by 600.
    EXPECT_EQ(SCREENSIZE_WIDTH, 800);
    EXPECT_EQ(SCREENSIZE_HEIGHT, 600);
}

// A clock whose sleeping can trigger something once enough time has passed.
struct ScriptedClock {
    uint64_t now = 100000;
    uint64_t slept = 0;
    int reads = 0;
    uint64_t triggerAfter = 0;
    std::function<void()> trigger;
    // Both functions capture this object, so it has to stay in place and alive while installed;
    // the destructor puts the normal clock back before the object is gone.
    ScriptedClock() {
        SetInputClock(InputClock{[this] {
                                     // A loop that spins without sleeping
                                     // still gets its trigger, late.
                                     if (++reads > 5000 && trigger) {
                                         trigger();
                                         // Clearing the function after the call makes the trigger
                                         // fire once, whichever of the two paths reaches it first.
                                         trigger = nullptr;
                                     }
                                     return now;
                                 },
                                 [this](uint32_t ms) {
                                     // Sleeping just moves the time forward by the requested
                                     // amount, so a long wait finishes at once and can be measured
                                     // exactly.
                                     now += ms;
                                     slept += ms;
                                     if (trigger && slept >= triggerAfter) {
                                         trigger();
                                         trigger = nullptr;
                                     }
                                 }});
    }
    ~ScriptedClock() { ResetInputClock(); }
};

TEST_F(InputLoop, NoTimeEventReportsOnlyTheFirstTick) {
    ScriptedClock clock;
    SDL_NOTIMEEVENT = true;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    // The ticks of the next 100 ms are dropped; the key typed then comes next.
    clock.slept = 0;
    // Counted from the reset of slept just above, so the time spent on the first tick does not
    // bring the key forward. The read blocks until the trigger types the key, past the ticks due
    // in between.
    clock.triggerAfter = 100;
    clock.trigger = [] { gfxtest::PushText("k"); };
    EXPECT_EQ(RPGKey(), 'k');
    EXPECT_GE(clock.slept, 100u);
}

TEST_F(InputLoop, WithoutFrameSkipAnUnpresentedFrameHoldsTheTickAndTheLoopSleeps) {
    ScriptedClock clock;
    FRAMESKIP = false;
    // Marks a frame as presented so that the first tick may pass; that tick takes the mark back,
    // as the check after the read shows.
    FRAMEDRAWDONE = true;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    EXPECT_FALSE(FRAMEDRAWDONE);
    // No frame presented since the tick: the next tick waits for one, and
    // the loop sleeps meanwhile instead of spinning.
    clock.slept = 0;
    clock.reads = 0;
    clock.triggerAfter = 500;
    clock.trigger = [] { FRAMEDRAWDONE = true; };
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    EXPECT_GE(clock.slept, 500u);
    // A spinning loop would reach its trigger only after more than 5000 clock reads, so a count
    // below 200 shows that the time passed in sleeps.
    EXPECT_LT(clock.reads, 200);
}

TEST_F(InputLoop, NonBlockingReadTimesOutAfterKeyWait) {
    gfxtest::FakeClock clock;
    // Sets the last event to a key, so that the first quiet wait is not taken for one that follows
    // a time-out.
    RPGKEY_LASTEVENT = std::string(1, 'a');
    const uint64_t start = clock.now;
    EXPECT_EQ(RPGKey_NonBlocking(), RPK_TIMEEVENT);
    // The wait lasts exactly KEYWAIT, 100 ms, and not the 33 ms of the frame clock.
    EXPECT_EQ(clock.now - start, 100u);
    // A further quiet wait right after a time-out reports a motion.
    EXPECT_EQ(RPGKey_NonBlocking(), RPK_MOUSEMOTION);
    gfxtest::PushText("z");
    EXPECT_EQ(RPGKey_NonBlocking(), 'z');
}

TEST_F(InputLoop, AfterAKeyTheNextBlockingReadRedrawsAtOnceUnlessMoreInputWaits) {
    gfxtest::FakeClock clock;
    EXPECT_EQ(RPGKey(), RPK_TIMEEVENT);
    const int16_t phase = ANIMATION_PHASE;
    struct Case {
        const char* what;
        bool nonBlockingKey;  // the key was read by the non-blocking read
        bool typedAhead;      // a second key waits behind the first
    };
    const Case cases[] = {
        {"a key alone", false, false},
        {"two keys typed ahead", false, true},
        {"a key of the non-blocking read", true, false},
    };
    for (const Case& c : cases) {
        gfxtest::PushText("a");
        if (c.typedAhead) gfxtest::PushText("b");
        EXPECT_EQ(c.nonBlockingKey ? RPGKey_NonBlocking() : RPGKey(), 'a') << c.what;
        // Taken after the key was read, so that just the reads that follow are measured.
        const uint64_t before = clock.now;
        const uint8_t next = RPGKey();
        if (c.typedAhead) {
            EXPECT_EQ(next, 'b') << c.what << ": the waiting key comes first";
            // The redraw is put off, not lost: it comes once the second key has been read, still
            // without any time passing.
            EXPECT_EQ(RPGKey(), RPK_TIMEEVENT) << c.what;
        } else {
            EXPECT_EQ(next, RPK_TIMEEVENT) << c.what;
        }
        if (c.nonBlockingKey) {
            EXPECT_GT(clock.now, before) << c.what << ": that read's loop redraws by itself; the next waits for its tick";
        } else {
            EXPECT_EQ(clock.now, before) << c.what << ": no wait for the next tick";
        }
    }
    // The three cases give three time events, but the two immediate redraws leave the phase alone,
    // so the total is 1 and not 3.
    EXPECT_EQ(ANIMATION_PHASE, phase + 1) << "only the wait after the non-blocking read moved the frame clock";
}
