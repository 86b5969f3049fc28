// Set-up of the SDL2-emulated terminal of hvarena-tty: SDL, the font with
// its cell size, the window of ScreenColumns x ScreenRows cells, the mixer
// and the sound effects.  Drawing and key reading are text/ascii_sdl.
//
// Invariants: between module start and end the font, the window and its
// surface exist (a start without either ends the program with exit code
// 255 and a line naming what is missing); the window is made at the grid's
// size and not resizable, and when something resizes it all the same (a
// window manager, SDL_SetWindowSize) the grid keeps its size: cell (X, Y)
// covers the pixels from ((X - 1) * CHARWIDTH, (Y - 1) * CHARHEIGHT),
// CHARWIDTH x CHARHEIGHT large, and GAME_SCREEN is taken afresh.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>

#include "chips/qrl_viewer.h"  // QRLVIEWER_WINDOWID, QRL_Viewer_EventDriven
#include "core/ui4hv.h"

inline constexpr const char* TERMINAL_WINDOWNAME = "Halvork Arena ASCII-SDL Version";

extern TTF_Font* GAME_FONT;
extern int16_t GAME_FONTSIZE;
extern std::string ASCII_WIDTH_OF_ONE_CHARACTER;
extern std::string I18N_WIDTH_OF_ONE_CHARACTER;
extern int32_t CHARWIDTH, CHARHEIGHT;      // cell size in pixels
extern int16_t SCREENWIDTH, SCREENHEIGHT;  // window size in cells
extern SDL_Window* GAME_WINDOW;
extern uint32_t GAME_WINDOWID;
extern SDL_Surface* GAME_SCREEN;           // the window's surface; all drawing goes there

// A loaded sound.
struct SensibleSoundEffectList {
    std::string NAME;  // file name in Sound\, at most 255 bytes
    Mix_Chunk* CHUNK = nullptr;
    SensibleSoundEffectList* NEXT = nullptr;
};
extern SensibleSoundEffectList* SOUNDEFFECTLIST;

// Opens SDL, the font, the mixer with the sounds and the window; the cell
// size follows the font.
void InitVideoEmu();
// The first font of the list that opens, trying each entry in each font
// folder (a log line per try); none when none opens.  A size below 1 takes
// the entry's own size.
TTF_Font* SearchAndOpenFont(const std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM>& fontList, int16_t size);
// Loads every file of Sound\ (except ".txt" and ".bak" files) as a sound.
void Load_SoundEffect();
// Frees every loaded sound.
void Dispose_SoundEffect();
// False when no sound device opened: then no sound is loaded and playing
// one does nothing.
bool SoundDeviceOpen();

// Module start runs InitVideoEmu; module end closes the font and the font
// library, frees the sounds, closes the mixer and shuts SDL down.
void InitAsciiSdlInitModule();
void FinishAsciiSdlInitModule();
