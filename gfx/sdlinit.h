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

// Module start runs InitVideo; module end destroys the pointer picture,
// stops the font engine, destroys the renderer and window and stops SDL.
void InitSdlInitModule();
void FinishSdlInitModule();
