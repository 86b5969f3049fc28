// The graphics module of the graphical front end: what every screen needs
// once the window is open (the two text fonts, the standard messages, the
// message log, the colour list, the sound device), the frame (present and
// clear), and the input loop that turns the SDL event queue, the mouse and
// the frame clock into the one-byte key codes the game logic reads; the
// sprite cache with its recolouring, the framed boxes and screen layouts,
// and the sound effects.
//
// Invariants: after the module start both fonts are open and the standard
// message list holds at least one line (otherwise the program has stopped
// with exit code 1); the message log never holds more than
// CONSOLE_HISTORY_LENGTH live lines; ANIMATION_PHASE stays in 0..5999.
// Implementation files: sdlgfx.cpp (start-up, frame, messages, colours),
// sdlgfx_input.cpp (input loop), sdlgfx_console.cpp (message log),
// sdlgfx_sprites.cpp (sprite cache, frame drawing, colour schemes),
// sdlgfx_recolour.cpp (recolouring rules), sdlgfx_boxes.cpp (boxes and
// screen layouts), sdlgfx_sound.cpp (sound effects).
//
// Sprite cache invariants: GAME_SPRITES lists every live entry, newest
// first, each with a serial no other entry ever had; a SpriteRef is live
// exactly while its entry is in the list with the same serial, so a freed
// entry is never drawn or read through a reference kept elsewhere.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ui4hv.h"
#include "ui/colors.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/sprites.h"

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
// it should redraw and present, that is when the screen was marked changed
// or an animation step the last presented frame showed has moved on;
// otherwise the tick counts as a presented (unchanged) frame, so the frame
// clock runs on as if it had been drawn.
bool IdleTickNeedsRedraw();
// The animation step a picture shows: ANIMATION_PHASE div ticksPerStep
// (below 1 counts as 1).  The frame being drawn is noted as showing that
// step, so that a waiting screen draws again once the step moves on and
// rests in between (water, blinking markers, panel indicators).
int32_t AnimationStep(int16_t ticksPerStep);
// Whether the last presented frame showed an animation step that has moved
// on since (tests and the play screen's tick).
bool ShownAnimationMoved();
// Forgets the animation steps noted so far (with ResetInputLoop).
void ResetAnimationSteps();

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
// Starts the scripted keys of the environment variable HV_SCRIPTED_KEYS
// (platform/scriptedkeys.h), once per run (the first menu shown calls it),
// so that a smoke test can drive the real program.  The input loop then
// hands them to the game window one at a time as events: a one-character
// entry is typed text, a longer one an SDL key name ("Down", "Return",
// "Escape", "Keypad 0"), "Ctrl+" in front adds the Control key; "Wait:<ms>"
// holds back the rest, "Shot:<file>" saves the screen.  Unknown names are
// logged and skipped.
void PushScriptedKeys();
// Drops what is left of the list and lets PushScriptedKeys start it again
// (tests).
void ResetScriptedKeys();

// ---------------------------------------------------------------------------
// Sprite cache and colour schemes

// Colour sets: the position (from 1) of a set's membership flag in a line
// of the colour list.
inline constexpr int16_t CS_CLOTHING = 1;
inline constexpr int16_t CS_SKIN = 2;
inline constexpr int16_t CS_HAIR = 3;
inline constexpr int16_t CS_PRIMARYMECHA = 4;
inline constexpr int16_t CS_SECONDARYMECHA = 5;
inline constexpr int16_t CS_DETAILING = 6;

// One cached picture: a sheet of W x H frames, left to right, then row by
// row, loaded from NAME and recoloured by COLOR (empty: as loaded).
struct SensibleSprite {
    std::string NAME;             // the file name as requested
    std::string COLOR;            // colour-scheme string; empty when not recoloured
    int16_t W = 0;                // frame size, set by every ConfirmSprite
    int16_t H = 0;
    bool ALPHA_BLENDING = false;  // the file had an alpha channel
    SDL_Texture* IMG = nullptr;   // none when the file was missing or unreadable
    SensibleSprite* NEXT = nullptr;
    uint64_t SERIAL = 0;          // what references to this entry carry
};

// The cache, newest entry first.
extern SensibleSprite* GAME_SPRITES;
// Interface sheets taken at start-up: the text cursor (8 x 16 frames), the
// box border (8 x 8) and the box backdrop (16 x 16).
extern SpriteRef CURSOR_SPRITE;
extern SpriteRef INFOBOX_BORDER;
extern SpriteRef INFOBOX_BACKDROP;

// The live entry a reference names; none when it is stale or empty.
SensibleSprite* SpriteEntry(SpriteRef ref);
// A reference to an entry of the cache; empty when it is not in the cache.
SpriteRef SpriteRefOf(const SensibleSprite* entry);
// The first entry with exactly this name and colour string (bytes, case).
SensibleSprite* LocateSpriteByNameColor(const std::string& name, const std::string& color);
// Makes a new entry at the head of the cache: finds the file (as named,
// then in Image\), loads and recolours it.  A name that is absolute or
// climbs out with ".." is refused with a WARNING line and gets no picture;
// a picture that is not found logs "Sprite data "name" is not found."
SensibleSprite* AddSprite(const std::string& name, const std::string& color, int16_t w, int16_t h);
// Unlinks and frees one entry; an entry not in the cache is logged and
// nothing changes (the argument is never read).
void RemoveSprite(const SensibleSprite* member);
// Frees the entries from list to the end of its chain and empties list.
void DisposeSpriteList(SensibleSprite*& list);
// Number of entries in the cache.
int NumSprites();

// Takes the next three numbers off the front of a colour-scheme string
// (shortening it) as red, green and blue; above 255 counts as 255, a
// missing, non-numeric or negative number as 0.
void GenerateColor(std::string& colorString, SDL_Color& color);
// The colours of a colour list that belong to the set (the text between
// "<" and ">" of every line longer than 6 characters flagged "+" at the
// set's position), in list order.
std::vector<std::string> ColorSetMembers(SAtt* list, int16_t colorSet);

// Frame drawing.  A frame size of 0 or less, a negative frame or a texture
// of no width draws nothing.  DrawAnimImageRGBA takes the frame from the
// lower half of the sheet.
void DrawAnimImage(SDL_Texture* image, int16_t w, int16_t h, int16_t frame, const SDL_Rect& myDest);
void DrawAnimImageRGBA(SDL_Texture* image, int16_t w, int16_t h, int16_t frame, const SDL_Rect& myDest);
// Frame of the sprite at (myDest.x, myDest.y) in the frame's own size.
void DrawSprite(SpriteRef spr, const SDL_Rect& myDest, int16_t frame);
// The same translucently: alpha sheets from their lower half, others at
// ALPHA_LEVEL.
void DrawAlphaSprite(SpriteRef spr, const SDL_Rect& myDest, int16_t frame);

// What one frame drawing copies, as the recording seam reports it.
struct SpriteDrawRecord {
    std::string Sheet;    // the entry's NAME; empty for a bare texture
    std::string Color;    // the entry's COLOR
    int16_t Frame = 0;
    SDL_Rect Source{};    // before the library clips it to the texture
    SDL_Rect Dest{};
    SDL_Rect Clip{};      // the renderer's clip rectangle; w 0 when none
    uint8_t Alpha = 255;  // the texture's alpha modulation while drawn
    bool LowerHalf = false;
};
// Called for every frame actually drawn (tests); none to stop.
using SpriteDrawHook = std::function<void(const SpriteDrawRecord&)>;
void SetSpriteDrawHook(SpriteDrawHook hook);
bool SpriteDrawHookInstalled();

// ---------------------------------------------------------------------------
// Recolouring (the per-pixel rules are plain functions)

// V x I div 200, capped at 255 (a negative product counts as 0).
uint8_t ScaleColorValue(int16_t v, int16_t i);
// Exact-ramp swap: black stays, pure red, yellow (R = G) and green shades
// take the swap colour scaled by their intensity; others stay.
SDL_Color SwapPixelRYGA(SDL_Color px, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
// Hue swap: unsaturated pixels turn grey of their value, saturated pure
// blue turns transparent, the rest take the swap colour of their hue class.
SDL_Color SwapPixelHSVA(SDL_Color px, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
// Pure blue of any intensity and black turn transparent.
SDL_Color ClearPixelBA(SDL_Color px);
// The reference palette: grey, red, yellow and green ramps of 64 shades.
std::array<SDL_Color, 256> ReferencePalette();
// Entries 64..255 of a palette laid out like the reference palette become
// the scaled swap ramps.
void SetSwapRamps(std::array<SDL_Color, 256>& palette, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
// A new paletted copy of an image without alpha, its ramps swapped and
// palette index 0 (pure blue) transparent; none when it cannot be made.
SDL_Surface* MakeSwapBitmap(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
// Swaps the ramps of an image's own reference-style palette in place.
void RedefinePalette(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
// New 32-bit copies of an alpha image with the rule applied to every pixel;
// none when the copy cannot be made.
SDL_Surface* MakeSwapBitmapRYGA(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
SDL_Surface* MakeSwapBitmapHSVA(SDL_Surface* image, SDL_Color rSwap, SDL_Color ySwap, SDL_Color gSwap);
SDL_Surface* MakeSwapBitmapBA(SDL_Surface* image);

// ---------------------------------------------------------------------------
// Boxes, borders and screen layouts

// Border thickness, how far the backdrop reaches under it, backdrop tile.
inline constexpr int16_t BORDER_WIDTH = 8;
inline constexpr int16_t HALF_DAT = 4;
inline constexpr int16_t TEX_WIDTH = 16;

// The rectangle grown by the amounts on every side.
SDL_Rect GrowRect(const SDL_Rect& r, int16_t growX, int16_t growY);
// Fills the rectangle grown by one pixel with opaque black.
void ClearExtendedBorder(const SDL_Rect& dest);
// Fills the whole window with opaque black: the clean ground of a screen
// whose panels do not cover the window.
void ClearWholeScreen();
// Tiles the rectangle with one frame of the sprite, the grid moved by the
// offsets (a scrolling view); nothing for a stale sprite.
void FillRectWithSprite(const SDL_Rect& myRect, SpriteRef mySprite, int16_t myFrame, int16_t offX, int16_t offY);
void FillRectWithSprite(const SDL_Rect& myRect, SpriteRef mySprite, int16_t myFrame);
// A framed panel around the box: the backdrop reaches 4 pixels under an
// 8-pixel border drawn outside the box from the border sheet.
void InfoBox(const SDL_Rect& myBox);

// The message-log box of the in-play layout for a line skip of GAME_FONT:
// max(110, line skip x SDL_CHANGE_DIALOGHEIGHT + 1) high (110 when that
// option is 0 or less), 780 wide, centred, 10 pixels above the bottom.
SDL_Rect WizardDialogBox(int32_t lineSkip);

// ---------------------------------------------------------------------------
// Sound effects (sdlgfx_sound.cpp)

// One loaded sound; the list is headed by SOUNDEFFECTLIST, newest first.
struct SensibleSoundEffectList {
    std::string NAME;            // the file name within Sound\ as listed
    Mix_Chunk* CHUNK = nullptr;  // the decoded sample
    SensibleSoundEffectList* NEXT = nullptr;
};
extern SensibleSoundEffectList* SOUNDEFFECTLIST;

// Decodes every file of Sound\ but those ending ".txt" or ".bak" (exact
// case); a file that fails to decode is logged and left out.
void Load_SoundEffect();
// Frees every sample and record.
void Dispose_SoundEffect();
// False when no sound device opened at start-up: then no sound is loaded
// and playing one does nothing.
bool SoundDeviceOpen();

// ---------------------------------------------------------------------------
// Module start and end

// Start: zones, the emptied sprite cache with the cursor, fonts, standard
// messages, message log, sleep calibration, colour list, the box sheets,
// the in-play layout, the sound device and the sounds; stops the program
// with exit code 1 when a font or the standard message file is missing.
// Runs after the video module.  The end frees the sounds before closing
// the sound device, then the sprite cache, the fonts and the lists.
void InitSdlgfxModule();
void FinishSdlgfxModule();
