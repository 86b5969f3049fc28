// The graphics module: start-up and finish, the font search, the sleep
// calibration, the frame (present, clear), the standard messages and the
// drawing colours of the colour names.
#include "gfx/sdlgfx.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "gfx/sdlinit.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "platform/paths.h"

TTF_Font* GAME_FONT = nullptr;
TTF_Font* INFO_FONT = nullptr;
SAtt* TEXT_MESSAGES = nullptr;
SAtt* CONSOLE_HISTORY = nullptr;
SAtt* MASTERCOLORLIST = nullptr;
std::string I18N_WIDTH_OF_ONE_CHARACTER = "M";

namespace {

constexpr const char* COLOR_LIST_FILE = "GameData\\sdl_colors.txt";

// Sound device: 22050 Hz, signed 16-bit little-endian, stereo, 4096-sample
// chunks, 16 mixing channels.
constexpr int AUDIO_RATE = 22050;
constexpr int AUDIO_CHANNELS = 2;
constexpr int AUDIO_CHUNK = 4096;
constexpr int MIXING_CHANNELS = 16;
// Alpha of the box backdrop while TRANSPARENT_INTERFACE is on.
constexpr uint8_t BACKDROP_ALPHA = 224;

bool audioOpen = false;

const std::array<const char*, 4> SYSTEM_FONT_FOLDERS = {
    "/usr/share/fonts/truetype/ttf-bitstream-vera",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/truetype",
    "/usr/local/share/fonts",
};

// The fixed colours of the terminal colour names (the sixteen colours of a
// character terminal), and of the text programs' own interface colour.
SDL_Color TerminalColor(UIColor color) {
    switch (color) {
        case UIColor::TerrainGreen: return {0, 170, 0, 255};
        case UIColor::Black: return {0, 0, 0, 255};
        case UIColor::Blue: return {0, 0, 170, 255};
        case UIColor::Green: return {0, 170, 0, 255};
        case UIColor::Cyan: return {0, 170, 170, 255};
        case UIColor::Red: return {170, 0, 0, 255};
        case UIColor::Magenta: return {170, 0, 170, 255};
        case UIColor::Brown: return {170, 85, 0, 255};
        case UIColor::LightGray: return {170, 170, 170, 255};
        case UIColor::DarkGray: return {85, 85, 85, 255};
        case UIColor::LightBlue: return {85, 85, 255, 255};
        case UIColor::LightGreen: return {85, 255, 85, 255};
        case UIColor::LightCyan: return {85, 255, 255, 255};
        case UIColor::LightRed: return {255, 85, 85, 255};
        case UIColor::LightMagenta: return {255, 85, 255, 255};
        case UIColor::Yellow: return {255, 255, 85, 255};
        default: return {255, 255, 255, 255};
    }
}

TTF_Font* TryFont(const std::string& path, int16_t face, int size, int candidate, int folder) {
    ErrorMessage_Fork("[Name:" + std::to_string(candidate) + ";Dir:" + std::to_string(folder) + "]=" + path);
    return TTF_OpenFontIndex(path.c_str(), size, face);
}

[[noreturn]] void StopStartUp(const std::string& line) {
    ErrorMessage(line);
    std::exit(1);
}

}  // namespace

const std::array<const char*, 4>& SystemFontFolders() { return SYSTEM_FONT_FOLDERS; }

TTF_Font* SearchAndOpenFont(const std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM>& fontInfo,
                            int16_t argPtSize) {
    for (int i = 0; i < MAXFONTSEARCHNAMENUM; ++i) {
        const FontSearchNameDesc& candidate = fontInfo[(size_t)i];
        if (candidate.FONTFILE.empty()) continue;
        const int size = argPtSize > 0 ? argPtSize : candidate.FONTSIZE;
        for (int j = 0; j < MAXFONTSEARCHDIRNUM; ++j) {
            const std::string& folder = FONTSEARCHDIR[(size_t)j];
            const std::string path =
                folder.empty() ? NativePath(candidate.FONTFILE) : NativePath(folder + "\\" + candidate.FONTFILE);
            if (TTF_Font* font = TryFont(path, candidate.FONTFACE, size, i, j + 1)) return font;
        }
        // The folders of this system come after the configured ones, each
        // counted on from them in the log line.
        for (size_t k = 0; k < SYSTEM_FONT_FOLDERS.size(); ++k) {
            const std::string path = std::string(SYSTEM_FONT_FOLDERS[k]) + "/" + NativePath(candidate.FONTFILE);
            if (TTF_Font* font = TryFont(path, candidate.FONTFACE, size, i, MAXFONTSEARCHDIRNUM + 1 + (int)k)) {
                return font;
            }
        }
    }
    return nullptr;
}

void CheckSleepGranularity() {
    if (SLEEPGRANULARITY >= 0) return;
    int64_t elapsed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t start = SDL_GetTicks64();
        for (uint32_t ms = 0; ms < 40; ms += 2) SDL_Delay(ms);
        elapsed = (int64_t)(SDL_GetTicks64() - start);
    }
    // Forty is twice the number of calls: the measured overshoot is halved.
    const int64_t granularity = (elapsed - 380) / 40;
    if (SLEEPGRANULARITY < -1) {
        const double exact = (double)(elapsed - 380) / 40.0;
        const auto digit = [exact](int scale) {
            const int64_t v = (int64_t)(exact * scale) % 10;
            return std::to_string(v < 0 ? -v : v);
        };
        ErrorMessage("Granularity of SDL_Delay is " + std::to_string((int64_t)exact) + "." + digit(10) + digit(100) +
                     digit(1000) + " [ms] .");
    }
    SLEEPGRANULARITY = (int16_t)granularity;
    LAST_CLOCK_UPDATE = 0;
}

bool SCREEN_CHANGED = true;
uint64_t FRAMES_PRESENTED = 0;

namespace {

// The step lengths (in ticks, bit n for n ticks; longer steps share bit 31)
// that the frame being drawn shows, and those of the frame last presented
// with the phase it was presented at.
uint32_t drawingSteps = 0;
uint32_t shownSteps = 0;
int16_t shownPhase = 0;

uint32_t StepBit(int16_t ticksPerStep) { return 1u << std::clamp<int>(ticksPerStep, 1, 31); }

}  // namespace

void MarkScreenChanged() { SCREEN_CHANGED = true; }

int32_t AnimationStep(int16_t ticksPerStep) {
    if (ticksPerStep < 1) ticksPerStep = 1;
    drawingSteps |= StepBit(ticksPerStep);
    return ANIMATION_PHASE / ticksPerStep;
}

bool ShownAnimationMoved() {
    for (int n = 1; n <= 31; ++n) {
        if ((shownSteps & (1u << n)) != 0 && ANIMATION_PHASE / n != shownPhase / n) return true;
    }
    return false;
}

void ResetAnimationSteps() {
    drawingSteps = 0;
    shownSteps = 0;
    shownPhase = 0;
}

bool IdleTickNeedsRedraw() {
    if (SCREEN_CHANGED || ShownAnimationMoved()) {
        // Taken here, not by HVFlip: a change marked while the frame is
        // drawn (an animation) asks for the next frame too.
        SCREEN_CHANGED = false;
        return true;
    }
    FRAMEDRAWDONE = true;
    return false;
}

void HVFlip() {
    SDL_PumpEvents();
    FRAMEDRAWDONE = true;
    ++FRAMES_PRESENTED;
    shownSteps = drawingSteps;
    drawingSteps = 0;
    shownPhase = ANIMATION_PHASE;
    PresentScreenCanvas(MOUSE_POINTER, MOUSE_X, MOUSE_Y);
}

void ClrZone(const SDL_Rect& z) {
    if (GAME_RENDERER == nullptr) return;
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
    SDL_RenderFillRect(GAME_RENDERER, &z);
}

void ClrZone(UIZone zone) { ClrZone(ZoneRect(zone)); }

void ClrScreen() {
    if (GAME_RENDERER == nullptr) return;
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
    SDL_RenderFillRect(GAME_RENDERER, nullptr);
}

SDL_Color ColorOf(UIColor color) {
    const auto index = (size_t)color;
    if (index < COLORTABLE.size()) {
        const RGBAColor& c = *COLORTABLE[index].DATAPTR;
        // Configured colours carry alpha 0; text and fills are drawn opaque.
        return SDL_Color{c.r, c.g, c.b, 255};
    }
    return TerminalColor(color);
}

std::string MsgString(const std::string& key) { return SAttValue(TEXT_MESSAGES, key); }

void LoadStandardMessages() {
    DisposeSAtt(TEXT_MESSAGES);
    TEXT_MESSAGES = LoadStringList(NativePath(STANDARD_MESSAGE_FILE));
}

void InitSdlgfxModule() {
    LogModuleStart("sdlgfx");
    I18N_WIDTH_OF_ONE_CHARACTER = I18N_Settings("SDLGFX_I18N_WIDTH_OF_ONE_CHARACTER", "M");
    Reset_DynamicRect();
    Recalc_DynamicRect();
    DisposeSpriteList(GAME_SPRITES);
    CURSOR_SPRITE = ConfirmSprite("cursor.png", "", 8, 16);

    ForgetRenderedText();
    GAME_FONT = SearchAndOpenFont(FONTSEARCHNAME_BIG, FONTSIZE_BIG);
    INFO_FONT = SearchAndOpenFont(FONTSEARCHNAME_SMALL, FONTSIZE_SMALL);
    LoadStandardMessages();
    DisposeSAtt(CONSOLE_HISTORY);
    if (GAME_FONT == nullptr || INFO_FONT == nullptr) StopStartUp("No fonts were found.");
    if (TEXT_MESSAGES == nullptr) StopStartUp("Standard_Message_File was not found.");
    Attach_SmartPointer("Console_History: SAttPtr", &CONSOLE_HISTORY);

    ANIMATION_PHASE = 0;
    CheckSleepGranularity();
    LAST_CLOCK_UPDATE = 0;

    DisposeSAtt(MASTERCOLORLIST);
    MASTERCOLORLIST = LoadStringList(NativePath(COLOR_LIST_FILE));

    INFOBOX_BORDER = ConfirmSprite("sys_boxborder.png", "", 8, 8);
    INFOBOX_BACKDROP = ConfirmSprite("sys_boxbackdrop.png", "", 16, 16);
    // Panel backgrounds let the map show through.
    const SensibleSprite* backdrop = SpriteEntry(INFOBOX_BACKDROP);
    if (TRANSPARENT_INTERFACE && backdrop != nullptr && backdrop->IMG != nullptr) {
        SDL_SetTextureAlphaMod(backdrop->IMG, BACKDROP_ALPHA);
    }
    SetupWizardDisplay();

    // The game plays on without sound when the device does not open; one
    // line says so, and no sound is loaded.
    audioOpen = Mix_OpenAudio(AUDIO_RATE, AUDIO_S16LSB, AUDIO_CHANNELS, AUDIO_CHUNK) == 0;
    if (audioOpen) {
        Mix_AllocateChannels(MIXING_CHANNELS);
        Load_SoundEffect();
    } else {
        ErrorMessage(std::string("No audio device: sounds are off (") + Mix_GetError() + ").");
    }
}

bool SoundDeviceOpen() { return audioOpen; }

void FinishSdlgfxModule() {
    LogModuleFinish("sdlgfx");
    // The samples go before the device that may still be playing them.
    Dispose_SoundEffect();
    if (audioOpen) Mix_CloseAudio();
    audioOpen = false;
    DisposeSpriteList(GAME_SPRITES);
    CURSOR_SPRITE = SpriteRef{};
    INFOBOX_BORDER = SpriteRef{};
    INFOBOX_BACKDROP = SpriteRef{};
    ForgetRenderedText();
    if (GAME_FONT != nullptr) TTF_CloseFont(GAME_FONT);
    if (INFO_FONT != nullptr) TTF_CloseFont(INFO_FONT);
    GAME_FONT = nullptr;
    INFO_FONT = nullptr;
    DisposeSAtt(TEXT_MESSAGES);
    DisposeSAtt(CONSOLE_HISTORY);
    DisposeSAtt(MASTERCOLORLIST);
}

// Reads the frame as drawn (the canvas when there is one: the pointer of the
// full-screen mode is not on it).
long SaveScreenshot(const std::string& path) {
    DrawOnScreen();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(GAME_RENDERER, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return -1;
    long lit = -1;
    if (SDL_RenderReadPixels(GAME_RENDERER, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
        lit = 0;
        for (int y = 0; y < h; ++y) {
            const auto* rowPixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                                      (size_t)y * (size_t)shot->pitch);
            for (int x = 0; x < w; ++x) {
                if ((rowPixels[x] & 0x00FFFFFFu) != 0) ++lit;
            }
        }
        if (IMG_SavePNG(shot, path.c_str()) != 0) lit = -1;
    }
    SDL_FreeSurface(shot);
    return lit;
}

void SaveScriptedScreenshot() {
    static bool saved = false;
    if (saved) return;
    saved = true;
    const char* path = SDL_getenv("HV_SCREENSHOT");
    if (path == nullptr || *path == '\0' || GAME_RENDERER == nullptr) return;
    if (SaveScreenshot(path) < 0) ErrorMessage(std::string("HV_SCREENSHOT: cannot save \"") + path + "\"");
}
