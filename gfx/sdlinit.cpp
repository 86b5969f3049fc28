// The video module: game window, renderer and font engine.
#include "gfx/sdlinit.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

SDL_Texture* screenCanvas = nullptr;
int canvasW = 0;
int canvasH = 0;

void DropScreenCanvas() {
    if (screenCanvas != nullptr) SDL_DestroyTexture(screenCanvas);
    screenCanvas = nullptr;
    canvasW = 0;
    canvasH = 0;
}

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
    // The configured size and place held to the screen (a size beyond it
    // can stop the window from opening at all).  The dummy driver has no
    // screen to fit: there only the limit of any window applies.
    int w = SCREENSIZE_WIDTH, h = SCREENSIZE_HEIGHT;
    SDL_Rect usable{};
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver != nullptr && std::string(driver) != "dummy";
    const ScreenArea screen = real && SDL_GetDisplayUsableBounds(0, &usable) == 0
                                  ? ScreenArea{usable.x, usable.y, usable.w, usable.h}
                                  : ScreenArea{};
    if (!DOFULLSCREEN) FitWindowToScreen(screen, 1, 1, w, h, x, y, SCREENPOS_X != -1 && SCREENPOS_Y != -1);
    SCREENSIZE_WIDTH = static_cast<int16_t>(w);
    SCREENSIZE_HEIGHT = static_cast<int16_t>(h);
    GAME_WINDOW = SDL_CreateWindow(WINDOWNAME, x, y, w, h, flags);
    MOUSE_POINTER = nullptr;
    if (GAME_WINDOW == nullptr) StopWithLibraryError("SDL_CreateWindow() failed. : ");

    GAME_RENDERER = SDL_CreateRenderer(GAME_WINDOW, -1, SDL_RENDERERMODE);
    if (GAME_RENDERER == nullptr) StopWithLibraryError("SDL_CreateRenderer() failed. : ");

    GAME_WINDOWID = SDL_GetWindowID(GAME_WINDOW);
    FitScreenCanvas();

    if (DOFULLSCREEN) MOUSE_POINTER = CreateTextureFromImg_WithColorKey(NativePath("Image\\cosplay_pointer.png"));

    TTF_Init();
}

SDL_Texture* ScreenCanvas() { return screenCanvas; }

void DrawOnScreen() {
    if (GAME_RENDERER != nullptr) SDL_SetRenderTarget(GAME_RENDERER, screenCanvas);
}

void FitScreenCanvas() {
    if (GAME_RENDERER == nullptr) return;
    SDL_SetRenderTarget(GAME_RENDERER, nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(GAME_RENDERER, &w, &h) != 0 || w <= 0 || h <= 0 ||
        (screenCanvas != nullptr && w == canvasW && h == canvasH)) {
        DrawOnScreen();
        return;
    }
    SDL_Texture* fresh = nullptr;
    if (SDL_RenderTargetSupported(GAME_RENDERER) == SDL_TRUE) {
        fresh = SDL_CreateTexture(GAME_RENDERER, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (fresh != nullptr) {
        SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(GAME_RENDERER, fresh);
        SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
        SDL_RenderClear(GAME_RENDERER);
        // What stood on screen stays until the screen redraws at its new size.
        if (screenCanvas != nullptr) {
            const SDL_Rect kept{0, 0, std::min(w, canvasW), std::min(h, canvasH)};
            SDL_RenderCopy(GAME_RENDERER, screenCanvas, &kept, &kept);
        }
    }
    DropScreenCanvas();
    if (fresh != nullptr) {
        screenCanvas = fresh;
        canvasW = w;
        canvasH = h;
    }
    DrawOnScreen();
}

void PresentScreenCanvas(SDL_Texture* pointer, int x, int y) {
    if (GAME_RENDERER == nullptr) return;
    if (screenCanvas != nullptr) {
        SDL_SetRenderTarget(GAME_RENDERER, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(GAME_RENDERER, &w, &h);
        // Black where a window grown since the last frame reaches past it.
        if (w > canvasW || h > canvasH) {
            SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 0, 255);
            SDL_RenderClear(GAME_RENDERER);
        }
        const SDL_Rect shown{0, 0, std::min(w, canvasW), std::min(h, canvasH)};
        SDL_RenderCopy(GAME_RENDERER, screenCanvas, &shown, &shown);
    }
    // The pointer goes on the window's copy only, so it never stays behind
    // on the canvas where it stood a frame before.
    if (pointer != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(pointer, nullptr, nullptr, &w, &h);
        const SDL_Rect dest{x, y, w, h};
        SDL_RenderCopy(GAME_RENDERER, pointer, nullptr, &dest);
    }
    SDL_RenderPresent(GAME_RENDERER);
    if (screenCanvas != nullptr) FitScreenCanvas();
}

DrawingInto::DrawingInto(SDL_Texture* target) {
    if (GAME_RENDERER == nullptr) return;
    previous_ = SDL_GetRenderTarget(GAME_RENDERER);
    SDL_RenderGetViewport(GAME_RENDERER, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(GAME_RENDERER) == SDL_TRUE;
    if (clipped_) SDL_RenderGetClipRect(GAME_RENDERER, &clip_);
    SDL_SetRenderTarget(GAME_RENDERER, target == nullptr ? screenCanvas : target);
}

DrawingInto::~DrawingInto() {
    if (GAME_RENDERER == nullptr) return;
    SDL_SetRenderTarget(GAME_RENDERER, previous_);
    SDL_RenderSetViewport(GAME_RENDERER, &viewport_);
    SDL_RenderSetClipRect(GAME_RENDERER, clipped_ ? &clip_ : nullptr);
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
    DropScreenCanvas();
    if (GAME_RENDERER != nullptr) SDL_DestroyRenderer(GAME_RENDERER);
    if (GAME_WINDOW != nullptr) SDL_DestroyWindow(GAME_WINDOW);
    GAME_RENDERER = nullptr;
    GAME_WINDOW = nullptr;
    GAME_WINDOWID = 0;
    SDL_Quit();
}
