// Set-up of the SDL2-emulated terminal: SDL, font, window, mixer, sounds.
#include "text/ascii_sdlinit.h"

#include <algorithm>
#include <cstdlib>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "platform/paths.h"
#include "text/ascii_sdl.h"
#include "text/congfx.h"

TTF_Font* GAME_FONT = nullptr;
int16_t GAME_FONTSIZE = 0;
std::string ASCII_WIDTH_OF_ONE_CHARACTER;
std::string I18N_WIDTH_OF_ONE_CHARACTER;
// These sizes hold only until InitVideoEmu has measured the font.
int32_t CHARWIDTH = 8, CHARHEIGHT = 16;
int16_t SCREENWIDTH = 80, SCREENHEIGHT = 25;
SDL_Window* GAME_WINDOW = nullptr;
uint32_t GAME_WINDOWID = 0;
SDL_Surface* GAME_SCREEN = nullptr;
SensibleSoundEffectList* SOUNDEFFECTLIST = nullptr;

namespace {

// Set only by a successful Mix_OpenAudio; it decides whether sounds are loaded and whether the
// mixer is closed at the end.
bool mixerOpen = false;

[[noreturn]] void StopStartUp(const std::string& line) {
    ErrorMessage(line);
    std::exit(255);
}

// Pixel size of a text in the font, and its width per cell.
void TextCellSize(const std::string& sample, int32_t& width, int32_t& height) {
    int w = 0, h = 0;
    const auto text = New_Conv_ToUni16(sample);
    // Needs GAME_FONT open. A failed measurement counts as 0 x 0, which InitVideoEmu raises to a
    // cell of at least one pixel.
    if (TTF_SizeUNICODE(GAME_FONT, text.get(), &w, &h) != 0) w = h = 0;
    const int cells = std::max<int>(WidthMBCharStr(sample), 1);
    // Whole-pixel division rounds down: a two-cell sample 17 pixels wide gives 8 per cell.
    width = w / cells;
    height = h;
}

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

TTF_Font* SearchAndOpenFont(const std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM>& fontList, int16_t size) {
    for (int i = 0; i < MAXFONTSEARCHNAMENUM; ++i) {
        const FontSearchNameDesc& entry = fontList[(size_t)i];
        if (entry.FONTFILE.empty()) continue;
        const int pt = size >= 1 ? size : entry.FONTSIZE;
        // Folders are the inner loop, so an earlier font entry found in the last folder wins over
        // a later entry in the first. The order of the list is the order of preference.
        for (int d = 0; d < MAXFONTSEARCHDIRNUM; ++d) {
            const std::string& dir = FONTSEARCHDIR[(size_t)d];
            const std::string path = dir.empty() ? entry.FONTFILE : dir + "\\" + entry.FONTFILE;
            ErrorMessage_Fork("[Name:" + std::to_string(i) + ";Dir:" + std::to_string(d + 1) + "]=" + path);
            if (TTF_Font* font = TTF_OpenFontIndex(NativePath(path).c_str(), pt, entry.FONTFACE)) return font;
        }
    }
    return nullptr;
}

void Load_SoundEffect() {
    SOUNDEFFECTLIST = nullptr;
    SAttPtr files = CreateFileList("Sound\\*.*");
    for (SAttPtr f = files; f != nullptr; f = f->Next) {
        const std::string& name = f->Info;
        // Names of one or two bytes are passed over, which also covers "." and ".."; playback
        // ignores names that short as well.
        if (name.size() <= 2 || EndsWith(name, ".txt") || EndsWith(name, ".bak")) continue;
        auto* record = new SensibleSoundEffectList;
        Trace_MemoryLeak("Load_SoundEffect() New", record);
        record->NAME = CutText(name, MAX_TEXT_LENGTH);
        record->CHUNK = Mix_LoadWAV(NativePath("Sound\\" + name).c_str());
        // One unreadable file is logged and its record freed, and loading goes on with the next.
        if (record->CHUNK == nullptr) {
            ErrorMessage("SDL_mixer error at Mix_LoadWAV(" + name + ") : " + Mix_GetError());
            Trace_MemoryLeak("Load_SoundEffect() Dispose", record);
            delete record;
            continue;
        }
        // Each record goes to the front, so the list runs in reverse order of the file list.
        record->NEXT = SOUNDEFFECTLIST;
        SOUNDEFFECTLIST = record;
    }
    DisposeSAtt(files);
}

void Dispose_SoundEffect() {
    while (SOUNDEFFECTLIST != nullptr) {
        // The link is read before its record is deleted.
        SensibleSoundEffectList* next = SOUNDEFFECTLIST->NEXT;
        Trace_MemoryLeak("Dispose_SoundEffect() Dispose", SOUNDEFFECTLIST);
        Mix_FreeChunk(SOUNDEFFECTLIST->CHUNK);
        delete SOUNDEFFECTLIST;
        SOUNDEFFECTLIST = next;
    }
}

bool SoundDeviceOpen() { return mixerOpen; }

void InitVideoEmu() {
    ASCII_WIDTH_OF_ONE_CHARACTER = I18N_Settings("SDLGFX_ASCII_WIDTH_OF_ONE_CHARACTER", "M");
    I18N_WIDTH_OF_ONE_CHARACTER = I18N_Settings("SDLGFX_I18N_WIDTH_OF_ONE_CHARACTER", "MM");
    // The grid size is copied once. CheckDimensions has to run before this for its result to
    // count; otherwise the window gets the initial 80 x 25.
    SCREENWIDTH = ScreenColumns;
    SCREENHEIGHT = ScreenRows;
    GAME_FONTSIZE = FONTSIZE_BIG;

    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    TTF_Init();

    GAME_FONT = SearchAndOpenFont(FONTSEARCHNAME_BIG, GAME_FONTSIZE);
    // The terminal cannot draw a single cell without a font.
    if (GAME_FONT == nullptr) StopStartUp("ERROR: ascii_sdlinit: no terminal font could be opened.");

    // Without a sound device the game plays on silently: one line says so
    // and no sound is loaded.
    mixerOpen = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) == 0;
    if (mixerOpen) {
        // Up to 16 sounds can play at the same time.
        Mix_AllocateChannels(16);
        Load_SoundEffect();
    } else {
        ErrorMessage(std::string("No audio device: sounds are off (") + Mix_GetError() + ").");
    }

    // The cell takes the wider of the two widths per cell, but its height from the second sample
    // alone. If "M" measures 9 pixels and "MM" 20, CHARWIDTH is max(9, 20 / 2) = 10, and 80
    // columns make a window 800 pixels wide. The window can therefore be created only after the
    // font is measured.
    int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    TextCellSize(ASCII_WIDTH_OF_ONE_CHARACTER, w1, h1);
    TextCellSize(I18N_WIDTH_OF_ONE_CHARACTER, w2, h2);
    CHARWIDTH = std::max<int32_t>(std::max(w1, w2), 1);
    CHARHEIGHT = std::max<int32_t>(h2, 1);

    GAME_WINDOW = SDL_CreateWindow(TERMINAL_WINDOWNAME, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   SCREENWIDTH * CHARWIDTH, SCREENHEIGHT * CHARHEIGHT, 0);
    if (GAME_WINDOW == nullptr) {
        StopStartUp(std::string("ERROR: ascii_sdlinit: the terminal window could not be created. : ") +
                    SDL_GetError());
    }
    GAME_WINDOWID = SDL_GetWindowID(GAME_WINDOW);
    // The surface belongs to the window: it is not freed by hand, and the pointer is void once the
    // window is destroyed.
    GAME_SCREEN = SDL_GetWindowSurface(GAME_WINDOW);
    if (GAME_SCREEN == nullptr) {
        StopStartUp(std::string("ERROR: ascii_sdlinit: the terminal window has no surface. : ") + SDL_GetError());
    }
}

void InitAsciiSdlInitModule() {
    LogModuleStart("ascii_sdlinit");
    InitVideoEmu();
}

void FinishAsciiSdlInitModule() {
    LogModuleFinish("ascii_sdlinit");
    // The order matters from here on: the font is closed before TTF_Quit, the sounds are freed
    // before the mixer closes, and SDL_Quit comes last because the others still rest on it.
    FreeGlyphCache();
    if (GAME_FONT != nullptr) TTF_CloseFont(GAME_FONT);
    GAME_FONT = nullptr;
    TTF_Quit();
    Dispose_SoundEffect();
    if (mixerOpen) Mix_CloseAudio();
    mixerOpen = false;
    if (GAME_WINDOW != nullptr) SDL_DestroyWindow(GAME_WINDOW);
    GAME_WINDOW = nullptr;
    GAME_SCREEN = nullptr;
    GAME_WINDOWID = 0;
    SDL_Quit();
}
