// The video module: game window, renderer and font engine.
#include "gfx/sdlinit.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "gfx/sdlmap.h"
#include "gfx/sdltext.h"
#include "platform/paths.h"

SDL_Window* GAME_WINDOW = nullptr;
uint32_t GAME_WINDOWID = 0;
SDL_Renderer* GAME_RENDERER = nullptr;
uint32_t SDL_VIDEOMODEFLAG = VIDEOMODE_RESIZABLE;
SDL_Texture* MOUSE_POINTER = nullptr;

namespace {
[[noreturn]] void StopWithLibraryError(const std::string& what) {
    ErrorMessage(what + SDL_GetError());
    std::exit(255);
}
}  // namespace

void InitVideo() {
    if (SCREENSIZE_WIDTH <= 0) SCREENSIZE_WIDTH = 800;
    if (SCREENSIZE_HEIGHT <= 0) SCREENSIZE_HEIGHT = 600;

    // A start that fails leaves no window; the window test below reports it.
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    // The input loop takes one event per pass; without this SDL would end
    // every pump cycle with an empty poll, so a key pushed meanwhile would
    // wait one pass behind a frame tick.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");

    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    uint32_t flags = 0;
    if (DOFULLSCREEN) {
        SDL_VIDEOMODEFLAG = VIDEOMODE_FULLSCREEN;
        flags = SDL_WINDOW_FULLSCREEN;
    } else {
        SDL_VIDEOMODEFLAG = VIDEOMODE_RESIZABLE;
        flags = SDL_WINDOW_RESIZABLE;
        if (SCREENPOS_X != -1 && SCREENPOS_Y != -1) {
            x = SCREENPOS_X;
            y = SCREENPOS_Y;
        }
    }
    GAME_WINDOW = SDL_CreateWindow(WINDOWNAME, x, y, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT, flags);
    MOUSE_POINTER = nullptr;
    if (GAME_WINDOW == nullptr) StopWithLibraryError("SDL_CreateWindow() failed. : ");

    GAME_RENDERER = SDL_CreateRenderer(GAME_WINDOW, -1, SDL_RENDERERMODE);
    if (GAME_RENDERER == nullptr) StopWithLibraryError("SDL_CreateRenderer() failed. : ");

    GAME_WINDOWID = SDL_GetWindowID(GAME_WINDOW);

    if (DOFULLSCREEN) MOUSE_POINTER = CreateTextureFromImg_WithColorKey(NativePath("Image\\cosplay_pointer.png"));

    TTF_Init();
}

SDL_Texture* CreateTextureFromImg_WithColorKey(const std::string& fileName) {
    SDL_Surface* image = IMG_Load(fileName.c_str());
    if (image == nullptr) return nullptr;
    SDL_SetColorKey(image, SDL_TRUE, SDL_MapRGB(image->format, 0, 0, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GAME_RENDERER, image);
    SDL_FreeSurface(image);
    return texture;
}

void InitSdlInitModule() {
    LogModuleStart("sdlinit");
    InitVideo();
}

void FinishSdlInitModule() {
    LogModuleFinish("sdlinit");
    if (MOUSE_POINTER != nullptr) {
        SDL_DestroyTexture(MOUSE_POINTER);
        MOUSE_POINTER = nullptr;
    }
    TTF_Quit();
    // The kept map picture and texts are textures of this renderer.
    ForgetMapPicture();
    ForgetRenderedText();
    if (GAME_RENDERER != nullptr) SDL_DestroyRenderer(GAME_RENDERER);
    if (GAME_WINDOW != nullptr) SDL_DestroyWindow(GAME_WINDOW);
    GAME_RENDERER = nullptr;
    GAME_WINDOW = nullptr;
    GAME_WINDOWID = 0;
    SDL_Quit();
}
