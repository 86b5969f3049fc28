// The SDL2-emulated terminal of hvarena-tty: a text window with a cursor and
// colours over the window surface of text/ascii_sdlinit, text drawn with the
// TrueType font, and the key reader that turns SDL events into key codes.
//
// Rules kept: coordinates are 1-based cells; the cursor is held in screen
// cells and never clamped; every write advances the cursor by the text's
// width, but only the characters that fit in the text window are written,
// so that no text runs over a frame beside its zone; clears fill black, not
// the background colour.  The terminal keeps a buffer of its cells (the
// character, its colours, the right halves of two-cell characters), and
// each character is painted into its own cells, centred and cut to them:
// the window's pixels are always that buffer painted, so a resized window
// (the grid keeps its size) is painted afresh from it.  The rendered
// surfaces of the characters are kept per character, colour and rendering
// mode, so repainting a map renders each glyph once.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>

#include "text/terminal.h"

inline constexpr int WCLEN = 576;  // bytes of a UTF-16 text buffer

struct VGfx_Rect {
    uint8_t X = 1, Y = 1, W = 80, H = 25;
};

extern SDL_Color VG_FGCOLOR;     // 192, 192, 192
extern SDL_Color VG_BGCOLOR;     // 0, 0, 0
extern uint8_t VG_X, VG_Y;       // cursor cell, screen coordinates
extern VGfx_Rect VG_WINDOW;      // the text window
extern std::string RPGKEY_LASTEVENT;   // the last key string delivered
extern uint32_t LAST_CLOCK_UPDATE;     // start of the current timed key wait
// Receives the events of the chip viewer's window (QRL_Viewer_EventDriven
// unless a test replaces it).
extern bool (*VIEWER_EVENT_HANDLER)(const SDL_Event& event);

// The terminal operations (namespace vg: the plain names are the forwarders
// of text/terminal.h).
namespace vg {
void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GotoXY(int16_t x, int16_t y);
int16_t WhereX();
int16_t WhereY();
void TextColor(const TermColor& c);
void TextBackground(const TermColor& c);
void Write(const std::string& text);
void WriteLn();
void ClrScr();
void ClrEol();
void CursorOn();
void Delay(int16_t ms);
// True when the cell lies inside the text window.
bool InWindow(int x, int y);
}  // namespace vg

// Presents the window surface.
void DoFlip();
// The key reader: presents the screen, then waits for a key (timed: at most
// KEYWAIT milliseconds, then RPK_TIMEEVENT).  In text mode a text-input
// string of non-ASCII text arrives as KBD_UNICODE_FLAG with the string in
// text, and the keypad gives no codes; outside text mode key-code aliases
// are applied once.
uint8_t RPGKey_Raw(bool timed, std::string& text, bool textMode);
uint8_t RPGKey_Raw();
// A scripted key (text/conscript.h) as an event of the terminal window: a
// printable key as typed text, any other by its SDL key name, "Ctrl+" in
// front adds the Control key.  False for unknown names.
bool PushScriptedSdlKey(const std::string& name);
// Saves the window surface as a PNG file; false when it cannot.
bool SaveTerminalScreen(const std::string& file);
// A new surface of the window surface's size and format with the cell
// buffer painted afresh (the caller frees it); none without a window.
SDL_Surface* PaintTerminalAfresh();
// Saves the cell buffer painted afresh as a PNG file; false when it cannot.
bool SaveTerminalCells(const std::string& file);
// The file name beside a screenshot for its cells painted afresh:
// "shot.png" gives "shot.cells.png".
std::string TerminalCellsFile(const std::string& file);
// A scripted screenshot: the window's pixels, and beside them the cells
// painted afresh, so that the two can be compared.
bool SaveTerminalShot(const std::string& file);
// Takes the window's surface afresh, paints every cell into it and shows it
// (after a resize).
void RepaintTerminal();
// Resizes the window to the pixel size (a scripted "Resize:" step); false
// for a size below one pixel.
bool ResizeTerminalWindow(int width, int height);
// Plays the first loaded sound of exactly that name once; names shorter than
// 3 bytes are ignored; an unknown name is logged.
void PlaySoundEffect_Direct_Raw(const std::string& name);
void ClrZone_Raw(int zone);
void ClrScreen_Raw();
// A new UTF-16 copy of the text (WCLEN bytes, zero-terminated).
std::unique_ptr<uint16_t[]> New_Conv_ToUni16(const std::string& text);
// A new surface with the text rendered (solid, shaded on black, or blended,
// by the anti-aliasing options; reordered for right-to-left terminals; box
// and arrow bytes of a single-byte character set through the CP437 table).
SDL_Surface* I18N_TTF_RenderText(TTF_Font* font, const std::string& text, SDL_Color color);
// Frees the kept glyph surfaces.
void FreeGlyphCache();
// Glyph surfaces rendered since the last FreeGlyphCache (for tests).
int GlyphRenders();

// The SDL2-emulated terminal as the text front end's terminal.
const TerminalOps& SdlTerminal();

// Module start: "DEBUG: ascii_sdl", the screen cleared.
void InitAsciiSdlModule();
void FinishAsciiSdlModule();
