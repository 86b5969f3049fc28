// The input loop: the only place the program waits.  RPGKey turns the SDL
// event queue into one-byte key codes and, while nothing happens, turns the
// millisecond clock into frame ticks (RPK_TIMEEVENT), so that every screen
// waiting in it repaints once per tick.  Only events of the game window give
// codes; those of the chip viewer's window go to the viewer.
//
// The loop sleeps between polls (never longer than KEYSAMPLINGINTERVAL at
// once) and only spins in the last SLEEPGRANULARITY milliseconds before a
// deadline; a tick that cannot be delivered yet (frame skipping off and no
// frame presented since the last tick) does not make it spin either.
#include <SDL.h>

#include <algorithm>

#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltextentry.h"
#include "gfx/sdlzones.h"
#include "platform/scriptedkeys.h"
#include "platform/termination.h"

int16_t ANIMATION_PHASE = 0;
uint64_t LAST_CLOCK_UPDATE = 0;
bool FRAMEDRAWDONE = false;
int32_t MOUSE_X = 0;
int32_t MOUSE_Y = 0;
std::string RPGKEY_LASTEVENT;

namespace {

constexpr int NO_RESULT = -1;
constexpr int ANIMATION_PHASES = 6000;

InputClock clock;
bool fakeClock = false;
// A key or button was returned: the next blocking read with nothing queued
// answers with a time event at once, so the waiting screen shows the key's
// effect without waiting for the next frame tick.  The frame clock and
// ANIMATION_PHASE are not moved by it.
bool redrawOnNextRead = false;

bool EventQueued() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

int64_t Now() { return (int64_t)InputClockNow(); }

void Sleep(int64_t ms) {
    if (ms <= 0) return;
    if (clock.sleep) {
        clock.sleep((uint32_t)ms);
    } else {
        SDL_Delay((uint32_t)ms);
    }
}

// Whether the video driver can wait for its events (a window system); the
// dummy drivers would poll every millisecond instead.
bool DriverWaitsForEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

// Sleeps up to ms, waking early when an event arrives (it stays queued),
// so a key pressed meanwhile is read at once.  A fake clock just sleeps.
void SleepUnlessEvent(int64_t ms) {
    if (ms <= 0) return;
    if (fakeClock || clock.sleep || !DriverWaitsForEvents()) {
        Sleep(ms);
        return;
    }
    SDL_WaitEventTimeout(nullptr, (int)ms);
}

// Waits up to ms for an event (polls when ms is 0).  With a fake clock the
// queue is polled once and the fake clock then advanced.
bool NextEvent(SDL_Event& ev, int64_t ms) {
    if (ms <= 0) return SDL_PollEvent(&ev) != 0;
    if (fakeClock) {
        if (SDL_PollEvent(&ev) != 0) return true;
        Sleep(ms);
        return false;
    }
    return SDL_WaitEventTimeout(&ev, (int)ms) != 0;
}


// The code of a key press; NO_RESULT for keys that give none here (printable
// keys arrive as text input).
int KeyDownCode(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE: return KBD_BS;
        case SDLK_TAB: return KBD_TAB;
        case SDLK_RETURN: return KBD_RET;
        case SDLK_ESCAPE: return KBD_ESC;
        case SDLK_DELETE: return KBD_DELETE;
        case SDLK_F1: return KBD_F1;
        case SDLK_F2: return KBD_F2;
        case SDLK_F3: return KBD_F3;
        case SDLK_F4: return KBD_F4;
        case SDLK_F5: return KBD_F5;
        case SDLK_F6: return KBD_F6;
        case SDLK_F7: return KBD_F7;
        case SDLK_F8: return KBD_F8;
        case SDLK_F9: return KBD_F9;
        case SDLK_F10: return KBD_F10;
        case SDLK_F11: return KBD_F11;
        case SDLK_F12: return KBD_F12;
        case SDLK_F13: return KBD_F13;
        case SDLK_F14: return KBD_F14;
        case SDLK_F15: return KBD_F15;
        case SDLK_INSERT: return KBD_INSERT;
        case SDLK_HOME: return KBD_HOME;
        case SDLK_PAGEUP: return KBD_PGUP;
        case SDLK_END: return KBD_END;
        case SDLK_PAGEDOWN: return KBD_PGDN;
        case SDLK_RIGHT: return KBD_RIGHT;
        case SDLK_LEFT: return KBD_LEFT;
        case SDLK_DOWN: return KBD_DOWN;
        case SDLK_UP: return KBD_UP;
        case SDLK_KP_DIVIDE: return '/';
        case SDLK_KP_MULTIPLY: return '*';
        case SDLK_KP_MINUS: return '-';
        case SDLK_KP_PLUS: return '+';
        case SDLK_KP_ENTER: return KBD_RET;
        case SDLK_KP_1: return KBD_END;
        case SDLK_KP_2: return KBD_DOWN;
        case SDLK_KP_3: return KBD_PGDN;
        case SDLK_KP_4: return KBD_LEFT;
        case SDLK_KP_5: return KBD_KP5;
        case SDLK_KP_6: return KBD_RIGHT;
        case SDLK_KP_7: return KBD_HOME;
        case SDLK_KP_8: return KBD_UP;
        case SDLK_KP_9: return KBD_PGUP;
        case SDLK_KP_0: return KBD_INSERT;
        case SDLK_KP_PERIOD: return KBD_DELETE;
        case SDLK_KP_EQUALS: return '=';
        default: break;
    }
    // Ctrl + letter by key position (a US layout's letter at that place).
    if ((key.keysym.mod & KMOD_CTRL) != 0 && key.keysym.scancode >= SDL_SCANCODE_A &&
        key.keysym.scancode <= SDL_SCANCODE_Z) {
        return KBD_CTRL_A + (key.keysym.scancode - SDL_SCANCODE_A);
    }
    return NO_RESULT;
}

// The code of one event of the game window; NO_RESULT when it gives none.
int GameWindowCode(const SDL_Event& ev, bool& mouseMoved) {
    switch (ev.type) {
        case SDL_TEXTINPUT: {
            // A character whose first byte is 128 or more (any non-ASCII
            // character in UTF-8) would read as a cursor or keypad code;
            // outside the text-entry prompt it is no key at all.
            const auto first = (uint8_t)ev.text.text[0];
            if (first == 0 || first >= 128) return NO_RESULT;
            return first;
        }
        case SDL_KEYDOWN: return KeyDownCode(ev.key);
        case SDL_MOUSEWHEEL:
            if (ev.wheel.y > 0) return KEYMAP[KMC_BUTTONWUP].KCODE;
            if (ev.wheel.y < 0) return KEYMAP[KMC_BUTTONWDOWN].KCODE;
            if (ev.wheel.x > 0) return KEYMAP[KMC_BUTTONWRIGHT].KCODE;
            if (ev.wheel.x < 0) return KEYMAP[KMC_BUTTONWLEFT].KCODE;
            return NO_RESULT;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) return RPK_MOUSEBUTTON;
            if (ev.button.button == SDL_BUTTON_MIDDLE) return KEYMAP[KMC_BUTTONMIDDLE].KCODE;
            if (ev.button.button == SDL_BUTTON_RIGHT) return RPK_RIGHTBUTTON;
            return NO_RESULT;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT) return RPK_MOUSEBUTTONRELEASE;
            return NO_RESULT;
        case SDL_MOUSEMOTION: mouseMoved = true; return NO_RESULT;
        case SDL_WINDOWEVENT:
            if (HandleWindowResize(ev)) mouseMoved = true;
            return NO_RESULT;
        default: return NO_RESULT;
    }
}

// One pass of the frame clock (blocking reads only); RPK_TIMEEVENT when one
// or more ticks passed.
int FrameClock() {
    // An interval below 1 ms would never let a tick end.
    const int64_t interval = std::max<int64_t>(FRAMEINTERVAL, 1);
    int64_t now = Now();
    if (LAST_CLOCK_UPDATE == 0) LAST_CLOCK_UPDATE = (uint64_t)(now - interval);
    int64_t last = (int64_t)LAST_CLOCK_UPDATE;
    if (now < last + interval - SLEEPGRANULARITY) {
        const int64_t t = last + interval - now;
        if (t > 0) SleepUnlessEvent(std::min<int64_t>(t, KEYSAMPLINGINTERVAL));
        now = Now();
    }
    int result = NO_RESULT;
    while (now >= last + interval - 1 && (FRAMESKIP || FRAMEDRAWDONE)) {
        last += interval;
        ANIMATION_PHASE = (int16_t)((ANIMATION_PHASE + 1) % ANIMATION_PHASES);
        FRAMEDRAWDONE = false;
        result = RPK_TIMEEVENT;
    }
    LAST_CLOCK_UPDATE = (uint64_t)last;
    if (result == NO_RESULT && now >= last + interval - 1) {
        // A tick is due but waits for the next presented frame: sleep rather
        // than spin until then.
        SleepUnlessEvent(std::max<int64_t>(KEYSAMPLINGINTERVAL, 1));
    }
    return result;
}

uint8_t ApplyKeyCodeAlias(uint8_t code) {
    for (const T_KCODEALIAS& pair : KCODEALIAS) {
        if (pair.KCODE_FROM == KBD_ERROR) break;
        if (pair.KCODE_FROM == code) return pair.KCODE_TO;
    }
    return code;
}

uint8_t InputLoop(bool nonBlocking) {
    bool mouseMoved = false;
    int result = NO_RESULT;
    if (nonBlocking) LAST_CLOCK_UPDATE = (uint64_t)Now();
    if (!nonBlocking && redrawOnNextRead) {
        redrawOnNextRead = false;
        // Keys already on their way (typed ahead, or scripted) come first.
        FeedScriptedKeysWhenIdle();
        if (!EventQueued()) {
            RPGKEY_LASTEVENT = std::string(1, (char)RPK_TIMEEVENT);
            return RPK_TIMEEVENT;
        }
    }

    while (result == NO_RESULT) {
        // A termination request (SIGTERM, SIGINT) ends the program here,
        // where it waits.
        PlatformHandleTermination();
        FeedScriptedKeysWhenIdle();
        int64_t wait = 0;
        if (nonBlocking) {
            const int64_t now = Now();
            const int64_t deadline = (int64_t)LAST_CLOCK_UPDATE + KEYWAIT;
            if (now < deadline - SLEEPGRANULARITY) {
                wait = deadline - now;
                if (wait > 0) wait = std::min<int64_t>(wait, KEYSAMPLINGINTERVAL);
            } else {
                mouseMoved = true;
                result = RPK_TIMEEVENT;
            }
        }

        SDL_Event ev;
        const bool gotEvent = NextEvent(ev, wait);
        bool ownEvent = false;
        if (gotEvent) {
            const uint32_t window = EventWindow(ev);
            if (QRLVIEWER_WINDOWID >= 0 && (int64_t)window == QRLVIEWER_WINDOWID) {
                QRL_Viewer_EventDriven(ev);
                ownEvent = true;
            } else if (GAME_WINDOWID != 0 && window == GAME_WINDOWID) {
                ownEvent = true;
                SDL_GetMouseState(&MOUSE_X, &MOUSE_Y);
                const int code = GameWindowCode(ev, mouseMoved);
                if (code != NO_RESULT) result = code;
                // Anything the window reports may change what the screen
                // shows (a key, the pointer, an uncovered or resized window).
                if (code != NO_RESULT || ev.type == SDL_MOUSEMOTION || ev.type == SDL_WINDOWEVENT) {
                    MarkScreenChanged();
                }
            }
        }
        if (!ownEvent && !nonBlocking) result = FrameClock();

        if (result == NO_RESULT) continue;
        const std::string code(1, (char)(uint8_t)result);
        if (code != RPGKEY_LASTEVENT) {
            RPGKEY_LASTEVENT = code;
        } else if (result == RPK_TIMEEVENT) {
            // A tick right after a tick: report a pending movement instead,
            // or (blocking, SDL_NOTIMEEVENT) wait on for real input.
            if (mouseMoved) {
                mouseMoved = false;
                result = RPK_MOUSEMOTION;
            } else if (SDL_NOTIMEEVENT && !nonBlocking) {
                result = NO_RESULT;
            }
        }
    }
    if (!nonBlocking && result != RPK_TIMEEVENT && result != RPK_MOUSEMOTION) redrawOnNextRead = true;
    return ApplyKeyCodeAlias((uint8_t)result);
}

}  // namespace

uint32_t EventWindow(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return ev.key.windowID;
        case SDL_TEXTINPUT: return ev.text.windowID;
        case SDL_TEXTEDITING: return ev.edit.windowID;
        case SDL_MOUSEMOTION: return ev.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ev.button.windowID;
        case SDL_MOUSEWHEEL: return ev.wheel.windowID;
        case SDL_WINDOWEVENT: return ev.window.windowID;
        default: return 0;
    }
}

bool HandleWindowResize(const SDL_Event& ev) {
    if (ev.type != SDL_WINDOWEVENT || ev.window.event != SDL_WINDOWEVENT_RESIZED) return false;
    // The window never gets smaller than the design size.
    SCREENSIZE_WIDTH = (int16_t)std::max<int32_t>(ev.window.data1, SCREENWIDTH);
    SCREENSIZE_HEIGHT = (int16_t)std::max<int32_t>(ev.window.data2, SCREENHEIGHT);
    if (GAME_WINDOW != nullptr) SDL_SetWindowSize(GAME_WINDOW, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT);
    FitScreenCanvas();
    Recalc_DynamicRect();
    MarkScreenChanged();
    return true;
}

namespace {

// One key of HV_SCRIPTED_KEYS as an event of the game window: a printable
// key as typed text (as the keyboard delivers it), any other by its SDL key
// name, with an optional "Ctrl+" in front.
bool PushNamedKey(const std::string& token) {
    std::string name = token;
    uint16_t mod = KMOD_NONE;
    if (name.size() > 5 && SDL_strncasecmp(name.c_str(), "Ctrl+", 5) == 0) {
        mod = KMOD_LCTRL;
        name.erase(0, 5);
    }
    SDL_Keycode sym = name.size() == 1 ? (SDL_Keycode)(uint8_t)name[0] : SDL_GetKeyFromName(name.c_str());
    if (mod != KMOD_NONE && sym >= 'A' && sym <= 'Z') sym = sym - 'A' + 'a';
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Event ev{};
    if (mod == KMOD_NONE && sym >= 32 && sym <= 126) {
        ev.type = SDL_TEXTINPUT;
        ev.text.windowID = GAME_WINDOWID;
        ev.text.text[0] = (char)sym;
        return SDL_PushEvent(&ev) == 1;
    }
    ev.type = SDL_KEYDOWN;
    ev.key.windowID = GAME_WINDOWID;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    // Ctrl+letter is read by key position; a video driver without a key
    // layout knows no position, so take the US one.
    if (ev.key.keysym.scancode == SDL_SCANCODE_UNKNOWN && sym >= 'a' && sym <= 'z') {
        ev.key.keysym.scancode = (SDL_Scancode)(SDL_SCANCODE_A + (sym - 'a'));
    }
    ev.key.keysym.mod = mod;
    return SDL_PushEvent(&ev) == 1;
}

bool scriptedKeysStartedOnce = false;

// The game window, and the chip viewer's window beside it in the file
// ViewerPictureName gives.
bool SaveScriptedShot(const std::string& file) {
    const bool saved = SaveScreenshot(file) >= 0;
    if (QRLVIEWER_WINDOWID >= 0) QRL_Viewer_SavePicture(ViewerPictureName(file));
    return saved;
}

void ReportScriptedProblem(const std::string& line) { ErrorMessage(line); }

}  // namespace

void PushScriptedKeys() {
    if (scriptedKeysStartedOnce) return;
    scriptedKeysStartedOnce = true;
    if (SDL_getenv("HV_SCRIPTED_KEYS") == nullptr || GAME_WINDOWID == 0) return;
    ScriptedKeyTarget target{PushNamedKey, SaveScriptedShot, ReportScriptedProblem};
    target.FirstShotFromEnvironment = false;  // SaveScriptedScreenshot takes it
    StartScriptedKeys(target);
}

void ResetScriptedKeys() {
    scriptedKeysStartedOnce = false;
    FinishScriptedKeys();
}

uint64_t InputClockNow() {
    if (clock.now) return clock.now();
    return SDL_GetTicks64();
}

void SetInputClock(InputClock c) {
    clock = std::move(c);
    fakeClock = (bool)clock.now;
}

void ResetInputClock() {
    clock = InputClock{};
    fakeClock = false;
}

void ResetInputLoop() {
    ANIMATION_PHASE = 0;
    LAST_CLOCK_UPDATE = 0;
    FRAMEDRAWDONE = false;
    MOUSE_X = 0;
    MOUSE_Y = 0;
    RPGKEY_LASTEVENT.clear();
    redrawOnNextRead = false;
    SCREEN_CHANGED = true;
    ResetAnimationSteps();
}

uint8_t RPGKey() { return InputLoop(false); }

uint8_t RPGKey_NonBlocking() { return InputLoop(true); }
