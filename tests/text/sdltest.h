// Helpers of the SDL2-emulated terminal's tests: a terminal opened under
// SDL's dummy drivers on a fresh data copy, with the system and terminal
// encodings chosen, pixels read back from the window surface, and events
// pushed as the window would send them.
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"
#include "core/ui4hv.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "tests/text/texttest.h"
#include "text/ascii_sdl.h"
#include "text/ascii_sdlinit.h"
#include "text/congfx.h"

namespace sdltest {

using texttest::SetLanguageSetting;

// Configuration at its defaults, the encodings set up, the zones fitted; the
// terminal not yet open.
class Env {
public:
    explicit Env(const std::string& system = "UTF-8", const std::string& terminal = "UTF-8",
                 bool defaultCellSamples = true) {
        SetLanguageSetting("SYSTEM_ENCODING", system);
        if (defaultCellSamples) SetLanguageSetting("SDLGFX_I18N_WIDTH_OF_ONE_CHARACTER", "");
        FinishI18nMsgModule();
        InitI18nMsgModule();
        SetProgramKind(ProgramKind::SdlTerminal);
        setenv("HALVORK_LANG", terminal.c_str(), 1);
        InitTermEncModule();
        CheckDimensions();
    }
    ~Env() {
        Close();
        ResetTermEncModule();
        unsetenv("HALVORK_LANG");
        ScreenZone = StoredZone;
        ScreenColumns = 80;
        ScreenRows = 25;
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    void Open() {
        InitAsciiSdlInitModule();
        InitAsciiSdlModule();
        open_ = true;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Close() {
        if (!open_) return;
        FinishAsciiSdlModule();
        FinishAsciiSdlInitModule();
        open_ = false;
    }

private:
    hvtest::ConfigEnv config_;
    bool open_ = false;
};

inline SDL_Color Pixel(int x, int y) {
    SDL_Surface* s = GAME_SCREEN;
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
    uint32_t value = 0;
    std::memcpy(&value, p, (size_t)bpp);
    SDL_UnlockSurface(s);
    SDL_Color c{0, 0, 0, 255};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
}

// True when every pixel of the cell has the colour.
inline bool CellIs(int cx, int cy, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = (cy - 1) * CHARHEIGHT; y < cy * CHARHEIGHT; ++y) {
        for (int x = (cx - 1) * CHARWIDTH; x < cx * CHARWIDTH; ++x) {
            const SDL_Color c = Pixel(x, y);
            if (c.r != r || c.g != g || c.b != b) return false;
        }
    }
    return true;
}

// The cell's pixels, row after row, as 0 (black) or 1.
inline std::vector<int> CellInk(int cx, int cy) {
    std::vector<int> ink;
    for (int y = (cy - 1) * CHARHEIGHT; y < cy * CHARHEIGHT; ++y) {
        for (int x = (cx - 1) * CHARWIDTH; x < cx * CHARWIDTH; ++x) {
            const SDL_Color c = Pixel(x, y);
            ink.push_back(c.r + c.g + c.b > 0 ? 1 : 0);
        }
    }
    return ink;
}

inline void PushKey(SDL_Keycode sym, uint32_t window = GAME_WINDOWID) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.windowID = window;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
    SDL_PushEvent(&ev);
}

inline void PushText(const std::string& text, uint32_t window = GAME_WINDOWID) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = window;
    std::strncpy(ev.text.text, text.c_str(), sizeof(ev.text.text) - 1);
    SDL_PushEvent(&ev);
}

inline void PushButton(uint8_t button, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = GAME_WINDOWID;
    ev.button.button = button;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&ev);
}

inline void PushWheel(int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.windowID = GAME_WINDOWID;
    ev.wheel.x = x;
    ev.wheel.y = y;
    SDL_PushEvent(&ev);
}

inline void PushMotion() {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = GAME_WINDOWID;
    SDL_PushEvent(&ev);
}

}  // namespace sdltest
