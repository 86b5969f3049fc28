// The graphics module of the graphical front end: what every screen needs
// once the window is open (the two text fonts, the standard messages, the
// message log, the colour list, the sound device), the frame (present and
// clear), and the input loop that turns the SDL event queue, the mouse and
// the frame clock into the one-byte key codes the game logic reads.
//
// Invariants: after the module start both fonts are open and the standard
// message list holds at least one line (otherwise the program has stopped
// with exit code 1); the message log never holds more than
// CONSOLE_HISTORY_LENGTH live lines; ANIMATION_PHASE stays in 0..5999.
// Implementation files: sdlgfx.cpp (start-up, frame, messages, colours),
// sdlgfx_input.cpp (input loop), sdlgfx_console.cpp (message log).
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui4hv.h"
#include "ui/colors.h"
#include "ui/frontend.h"
#include "ui/keys.h"

struct SAtt;

// ---------------------------------------------------------------------------
// Module state

extern TTF_Font* GAME_FONT;  // big font: menus, messages, the message log
extern TTF_Font* INFO_FONT;  // small font: information panels, map names
extern SAtt* TEXT_MESSAGES;    // GameData\messages.txt
extern SAtt* CONSOLE_HISTORY;  // the message log, oldest line first
extern SAtt* MASTERCOLORLIST;  // GameData\sdl_colors.txt
// Text whose width the word wrap keeps free as a margin.
extern std::string I18N_WIDTH_OF_ONE_CHARACTER;

inline constexpr int CONSOLE_HISTORY_LENGTH = MESSAGE_LOG_MAX_LINES;

// Frame clock and mouse, kept by the input loop.
extern int16_t ANIMATION_PHASE;      // 0..5999, one step per frame tick
extern uint64_t LAST_CLOCK_UPDATE;   // ms of the last frame tick; 0 = not started
extern bool FRAMEDRAWDONE;           // a frame was presented since the last tick
extern int32_t MOUSE_X;
extern int32_t MOUSE_Y;
extern std::string RPGKEY_LASTEVENT; // the last code returned, one byte; empty at start

// Whether the screen may show something new since the last frame drawn on
// a tick.  Set by every key, button, wheel or pointer event of the game
// window, a window event (resize, uncovering), a message, and a redraw or
// timer animation whose picture changes with time (it calls
// MarkScreenChanged while it draws); taken by IdleTickNeedsRedraw.  A
// waiting screen repaints on a frame tick only while it is set, so an idle
// screen costs no drawing.
extern bool SCREEN_CHANGED;
// Frames presented by HVFlip since the start (tests and the smoke run).
extern uint64_t FRAMES_PRESENTED;
void MarkScreenChanged();
// Asked by a waiting screen on a frame tick: true (and the mark taken) when
// it should redraw and present; otherwise the tick counts as a presented
// (unchanged) frame, so the frame clock runs on as if it had been drawn.
bool IdleTickNeedsRedraw();

// ---------------------------------------------------------------------------
// Start-up, frame and messages

// The first font of the candidates that opens: candidates in order, each
// tried in every folder of FONTSEARCHDIR and then in the system font
// folders; each attempt is logged.  Arg_PtSize above 0 overrides the
// candidates' sizes.  None when no font opens.
TTF_Font* SearchAndOpenFont(const std::array<FontSearchNameDesc, MAXFONTSEARCHNAMENUM>& fontInfo,
                            int16_t argPtSize);
// Folders of the system searched after FONTSEARCHDIR (native paths).
const std::array<const char*, 4>& SystemFontFolders();
// Measures the sleep granularity of SDL_Delay when SLEEPGRANULARITY < 0.
void CheckSleepGranularity();
// Fills a rectangle with opaque black.
void ClrZone(const SDL_Rect& z);
// The drawing colour of a colour name (always opaque).
SDL_Color ColorOf(UIColor color);
// Loads GameData\messages.txt into TEXT_MESSAGES (tests and start-up).
void LoadStandardMessages();

// ---------------------------------------------------------------------------
// Message log

// Draws the newest log lines into ZONE_DIALOG, newest at the bottom.
void RedrawConsole();
// Empties the message log (the title menu does this for every new game).
void ClearConsoleHistory();
// Number of live lines in the log and the n-th of them (from 1), for tests
// and the history pager.
int NumConsoleLines();
std::string ConsoleLine(int n);

// ---------------------------------------------------------------------------
// Input loop seams

// The clock the input loop reads and the sleep it uses.  Tests install a
// fake clock that sleeping advances; while it is installed, a wait for an
// event polls once and then sleeps on the fake clock.
struct InputClock {
    std::function<uint64_t()> now;
    std::function<void(uint32_t)> sleep;
};
void SetInputClock(InputClock clock);
// Back to SDL's millisecond clock and SDL_Delay.
void ResetInputClock();
// The current time of the input loop's clock.
uint64_t InputClockNow();
// Restores the frame clock, the mouse and the last event to their start
// values (tests).
void ResetInputLoop();
// The window an event belongs to; 0 for events of no window.
uint32_t EventWindow(const SDL_Event& ev);
// Follows a resize of the game window (never below the design size) and
// rescales the zones; false for any other event.
bool HandleWindowResize(const SDL_Event& ev);
// Saves the renderer's picture as a PNG file; answers how many pixels are
// not black, -1 when it could not be read or saved.
long SaveScreenshot(const std::string& path);
// Saves the frame drawn so far to the PNG file named by the environment
// variable HV_SCREENSHOT, once per run (the first menu shown calls it before
// presenting), so that a smoke test can keep a picture of the real program.
void SaveScriptedScreenshot();
// Pushes the keys listed in the environment variable HV_SCRIPTED_KEYS as
// events of the game window, once per run (the first menu shown calls it),
// so that a smoke test can drive the real program.  The list is separated
// by commas; a one-character entry is typed text, a longer one an SDL key
// name ("Down", "Return", "Escape", "Keypad 0"), "Ctrl+" in front adds the
// Control key.  Unknown names are logged and skipped.
void PushScriptedKeys();
// Lets PushScriptedKeys push its list again (tests).
void ResetScriptedKeys();

// ---------------------------------------------------------------------------
// Module start and end

// Start: fonts, standard messages, message log, sleep calibration, colour
// list, zones and the sound device; stops the program with exit code 1
// when a font or the standard message file is missing.  Runs after the
// video module.
void InitSdlgfxModule();
void FinishSdlgfxModule();
