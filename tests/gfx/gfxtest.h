// Helpers of the graphical front end's tests: the window opened under SDL's
// dummy video driver with the fonts of the data copy, a fake clock for the
// input loop, and synthetic events of the game window.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlzones.h"

namespace gfxtest {

// The shipped fonts, as the language settings name them.
inline void UseShippedFonts() {
    FONTSEARCHNAME_BIG[1] = FontSearchNameDesc{"VeraBd.ttf", 0, 14};
    FONTSEARCHNAME_SMALL[1] = FontSearchNameDesc{"VeraMoBd.ttf", 0, 11};
}

inline bool& GraphicsOpen() {
    static bool open = false;
    return open;
}

// Ends the graphics modules if the helpers below started them.
inline void CloseGraphics() {
    if (!GraphicsOpen()) return;
    FinishSdlgfxModule();
    FinishSdlInitModule();
    GraphicsOpen() = false;
}

// Ends what the helpers below started, at program exit (also in the child
// of a death test), so the leak checker sees only real leaks.
inline void FinishAtExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    std::atexit([] {
        CloseGraphics();
        FinishTermEncModule();
        FinishI18nMsgModule();
    });
}

// The language tables and text converters of the data copy, once per test
// program (text reaches the font engine through the converters).
inline void StartTextModules() {
    static bool started = false;
    if (started) return;
    FinishAtExit();
    InitI18nMsgModule();
    InitTermEncModule();
    started = true;
}

// Opens the window and runs the graphics start-up (anew when it ran before).
inline void StartGraphics() {
    CloseGraphics();
    StartTextModules();
    UseShippedFonts();
    GraphicsOpen() = true;
    InitVideo();
    InitSdlgfxModule();
}

// StartGraphics unless the graphics are open already.
inline void OpenGraphics() {
    if (!GraphicsOpen()) StartGraphics();
}

// A clock that only sleeping advances.
struct FakeClock {
    uint64_t now = 100000;
    uint64_t slept = 0;
    FakeClock() {
        SetInputClock(InputClock{[this] { return now; },
                                 [this](uint32_t ms) {
                                     now += ms;
                                     slept += ms;
                                 }});
    }
    ~FakeClock() { ResetInputClock(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
};

// Drops every queued event.
inline void DrainEvents() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

inline void PushKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.windowID = GAME_WINDOWID;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
}

inline void PushText(const std::string& text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = GAME_WINDOWID;
    std::strncpy(ev.text.text, text.c_str(), sizeof(ev.text.text) - 1);
    SDL_PushEvent(&ev);
}

inline void PushResize(int w, int h) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = GAME_WINDOWID;
    ev.window.event = SDL_WINDOWEVENT_RESIZED;
    ev.window.data1 = w;
    ev.window.data2 = h;
    SDL_PushEvent(&ev);
}

inline void PushButton(uint8_t button, bool down, uint32_t window = GAME_WINDOWID) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = window;
    ev.button.button = button;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&ev);
}

inline void PushMotion() {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = GAME_WINDOWID;
    SDL_PushEvent(&ev);
}

}  // namespace gfxtest
