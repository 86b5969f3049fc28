// The video module of the graphical front end: opens the game window, its
// renderer and the font engine, and closes them at exit.  Every front-end
// drawing operation uses GAME_RENDERER; the input loop picks the events of
// GAME_WINDOWID and hands those of QRLVIEWER_WINDOWID to the chip viewer.
//
// Invariants: after InitVideo the window and renderer exist (otherwise the
// program has stopped with exit code 255) and SCREENSIZE_WIDTH x
// SCREENSIZE_HEIGHT is the size the window was opened with.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "chips/qrl_viewer.h"  // QRLVIEWER_WINDOWID, QRL_Viewer_EventDriven

inline constexpr const char* WINDOWNAME = "Halvork Arena SDL Version";

// Window flags the window was created with.
inline constexpr uint32_t VIDEOMODE_FULLSCREEN = 1;
inline constexpr uint32_t VIDEOMODE_RESIZABLE = 32;

extern SDL_Window* GAME_WINDOW;
extern uint32_t GAME_WINDOWID;
extern SDL_Renderer* GAME_RENDERER;
extern uint32_t SDL_VIDEOMODEFLAG;
// The pointer picture drawn at each frame in full-screen mode; none otherwise.
extern SDL_Texture* MOUSE_POINTER;

// Opens the window and the renderer and starts the font engine; stops the
// program with exit code 255 when the window or the renderer cannot be made.
void InitVideo();
// Loads an image file as a texture for GAME_RENDERER with pure blue (0, 0,
// 255) transparent; none when the file cannot be loaded.
SDL_Texture* CreateTextureFromImg_WithColorKey(const std::string& fileName);

// The persistent canvas every frame is drawn into: a target texture of the
// window's size.  After a present the window's own back buffer holds
// nothing reliable on accelerated renderers, so a screen drawn over the last
// frame (a menu without a redraw callback) draws over the canvas, and
// HVFlip copies it to the window, adds the pointer there and presents.
// None where the renderer cannot draw into textures: frames then go
// straight into the window.
SDL_Texture* ScreenCanvas();
// Makes the canvas (or the window without one) the drawing target again.
void DrawOnScreen();
// Gives the canvas the window's drawing size (made anew on a change,
// keeping what the old one showed) and makes it the drawing target.
void FitScreenCanvas();
// Copies the canvas to the window, draws the pointer picture (when given)
// at x, y on top, presents, and goes back to drawing on the canvas.
void PresentScreenCanvas(SDL_Texture* pointer, int x, int y);

// Draws into a texture (nullptr: the screen) while it lives; then the target
// before is set again with its viewport and clip rectangle, which changing
// targets would otherwise reset.
class DrawingInto {
public:
    explicit DrawingInto(SDL_Texture* target);
    ~DrawingInto();
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    SDL_Texture* previous_ = nullptr;
    SDL_Rect viewport_{};
    SDL_Rect clip_{};
    bool clipped_ = false;
};

// Module start runs InitVideo; module end destroys the pointer picture,
// stops the font engine, destroys the renderer and window and stops SDL.
void InitSdlInitModule();
void FinishSdlInitModule();
