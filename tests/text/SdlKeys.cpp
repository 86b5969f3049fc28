// The SDL2-emulated terminal's key reader: events to key codes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/text/sdltest.h"
#include "ui/keys.h"

namespace {

using namespace sdltest;

// Pushes made-up SDL events into the queue and checks which key code the terminal's reader makes
// of them, in plain and text mode, with and without a time-out. Env sets up the terminal, and its
// window must be open before events are pushed, as they carry window ids. Read wraps the reader
// for tests that don't need the typed text; it takes the text mode first and the timed flag
// second, the reverse of the reader's order. Some tests change global handlers or flags and put
// them back at the end.
uint8_t Read(bool textMode = false, bool timed = false) {
    std::string text;
    return RPGKey_Raw(timed, text, textMode);
}

TEST(SdlKeys, EventsToKeyCodes) {
    Env env;
    env.Open();
    struct Case {
        const char* name;
        std::function<void()> push;
        bool textMode;
        uint8_t key;
    };
    // A marker after the event shows that the event itself gave no key.
    const auto marked = [](std::function<void()> push) {
        // push is captured by value because the returned function runs after the parameter is
        // gone. The marker also gives the untimed read something to return; without it, an ignored
        // event would leave the read waiting.
        return [push] {
            push();
            PushText("z");
        };
    };
    // Outside text mode the movement keys become digits, so Home is '7' and keypad 8 is '8'.
    // Printable keys are expected from SDL's text events, not from key-downs; otherwise one press
    // of "a" would count twice. In text mode the same holds for keypad digits.
    const std::vector<Case> cases = {
        {"Home", [] { PushKey(SDLK_HOME); }, false, '7'},
        {"Home in text mode", [] { PushKey(SDLK_HOME); }, true, KBD_HOME},
        {"keypad 8", [] { PushKey(SDLK_KP_8); }, false, '8'},
        {"keypad 8 in text mode", marked([] { PushKey(SDLK_KP_8); }), true, 'z'},
        {"keypad Enter", [] { PushKey(SDLK_KP_ENTER); }, false, KBD_RET},
        {"F13", [] { PushKey(SDLK_F13); }, false, KBD_F13},
        {"text a", [] { PushText("a"); }, false, 'a'},
        {"key-down of a", marked([] { PushKey(SDLK_a); }), false, 'z'},
        {"wheel up", [] { PushWheel(0, 1); }, false, '['},
        {"wheel up and right", [] { PushWheel(1, 1); }, false, '['},
        {"middle button", [] { PushButton(SDL_BUTTON_MIDDLE, true); }, false, KEYMAP[KMC_BUTTONMIDDLE].KCODE},
        {"right button", [] { PushButton(SDL_BUTTON_RIGHT, true); }, false, RPK_RIGHTBUTTON},
        {"left button", [] { PushButton(SDL_BUTTON_LEFT, true); }, false, RPK_MOUSEBUTTON},
        {"left release", [] { PushButton(SDL_BUTTON_LEFT, false); }, false, RPK_MOUSEBUTTONRELEASE},
        {"right release", marked([] { PushButton(SDL_BUTTON_RIGHT, false); }), false, 'z'},
        {"typed e-acute outside text mode", marked([] { PushText("\xC3\xA9"); }), false, 'z'},
        {"another window's key", marked([] { PushKey(SDLK_HOME, GAME_WINDOWID + 7); }), false, 'z'},
    };
    for (const Case& c : cases) {
        c.push();
        EXPECT_EQ(Read(c.textMode), c.key) << c.name;
        // Removes what a case left in the queue, such as a marker that was not read, so it can't
        // become the next case's key.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST(SdlKeys, NonAsciiTextInTextMode) {
    Env env;
    env.Open();
    PushText("\xC3\xA9");
    std::string text;
    // One byte can't hold the character, so the key code is just a flag and the two UTF-8 bytes
    // come back through text.
    EXPECT_EQ(RPGKey_Raw(false, text, true), KBD_UNICODE_FLAG);
    EXPECT_EQ(text, "\xC3\xA9");
}

TEST(SdlKeys, TimeOutsStayTimeOutsUntilTheMouseMoves) {
    Env env;
    env.Open();
    EXPECT_EQ(Read(false, true), RPK_TIMEEVENT) << "no input";
    EXPECT_EQ(Read(false, true), RPK_TIMEEVENT) << "again: a time-out is no mouse motion";
    PushMotion();
    EXPECT_EQ(Read(false, true), RPK_MOUSEMOTION) << "after a real motion";
    // The motion is reported once; with nothing new in the queue, the read times out again.
    EXPECT_EQ(Read(false, true), RPK_TIMEEVENT);
}

TEST(SdlKeys, TimedReadReturnsAKeyAtOnce) {
    Env env;
    env.Open();
    PushText("k");
    const uint32_t start = SDL_GetTicks();
    EXPECT_EQ(Read(false, true), 'k');
    // The key is already queued, so the read must not sit out its time limit first. The unsigned
    // difference stays right even if the tick counter wraps.
    EXPECT_LT(SDL_GetTicks() - start, 90u);
}

TEST(SdlKeys, ViewerWindowEventsGoToTheViewer) {
    Env env;
    env.Open();
    // Static, so the handler below can count without capturing anything. It is set to zero
    // separately because a static keeps its value if the test runs again in the same process.
    static int viewerEvents = 0;
    viewerEvents = 0;
    VIEWER_EVENT_HANDLER = [](const SDL_Event&) {
        ++viewerEvents;
        return true;
    };
    // An id different from the game window's, so the reader can tell whose event it is.
    QRLVIEWER_WINDOWID = GAME_WINDOWID + 3;
    PushKey(SDLK_HOME, GAME_WINDOWID + 3);
    PushText("z");
    EXPECT_EQ(Read(), 'z') << "the viewer's event gives no key";
    EXPECT_EQ(viewerEvents, 1);
    // Both globals go back to their normal values; a later test would otherwise still send events
    // to the counting handler.
    VIEWER_EVENT_HANDLER = QRL_Viewer_EventDriven;
    QRLVIEWER_WINDOWID = -1;
}

TEST(SdlKeys, NoTimeEventDropsRepeatedTimeOuts) {
    Env env;
    env.Open();
    SDL_NOTIMEEVENT = true;
    EXPECT_EQ(Read(false, true), RPK_TIMEEVENT) << "the first time-out is reported";
    // A single shot after 350 ms: returning 0 keeps the timer from being set again. The read below
    // has no other input, so it must last until this text arrives.
    const SDL_TimerID timer = SDL_AddTimer(
        350,
        [](uint32_t, void*) -> uint32_t {
            PushText("q");
            return 0;
        },
        nullptr);
    const uint32_t start = SDL_GetTicks();
    EXPECT_EQ(Read(false, true), 'q') << "the repeated time-outs were dropped";
    // The timer starts slightly before the clock is read, so the limit is 50 ms below its delay.
    EXPECT_GE(SDL_GetTicks() - start, 300u);
    SDL_RemoveTimer(timer);
    SDL_NOTIMEEVENT = false;
}

TEST(SdlKeys, UntimedWaitSleepsUntilAnEvent) {
    Env env;
    env.Open();
    const SDL_TimerID timer = SDL_AddTimer(
        300,
        [](uint32_t, void*) -> uint32_t {
            PushText("w");
            return 0;
        },
        nullptr);
    // std::clock measures processor time, not elapsed time. A loop polling through the 300 ms wait
    // would use up to about 0.3 s, twice the limit below, while a sleeping wait uses hardly any.
    const std::clock_t cpu = std::clock();
    EXPECT_EQ(Read(), 'w');
    const double busy = (double)(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_LT(busy, 0.15) << "waiting for events, not polling at full speed";
    SDL_RemoveTimer(timer);
}

}  // namespace
