// The terminal of hvarena-gdi: a grid of character cells with a text window,
// a cursor, current colours, writing of multibyte text in the terminal
// encoding, clearing and scrolling, a ring of waiting keys and a line editor.
// Output goes into the cell buffer only; the window (gditerm/crtwindow.h)
// shows it when RedrawScreen is called, which the text front end does before
// every key read.
//
// Invariants: coordinates handed in and out are 1-based and relative to the
// text window; the state holds 0-based screen cells.  The window always lies
// inside the grid, and the cursor inside the window, so no cell access leaves
// the buffers.  A cell holds one character's bytes (first byte 0: empty); a
// double-width character fills a cell and leaves the next one empty.  While
// BWINDOWCLOSING is true (before CRTInit and from DisposeWindow on) nothing
// is written, cleared or painted.  The key ring holds at most 63 keys.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace crt {

// Colour bytes of the terminal (indexes of the window's colour table).
inline constexpr uint8_t Black = 0;
inline constexpr uint8_t Blue = 1;
inline constexpr uint8_t Green = 2;
inline constexpr uint8_t Cyan = 3;
inline constexpr uint8_t Red = 4;
inline constexpr uint8_t Magenta = 5;
inline constexpr uint8_t Brown = 6;
inline constexpr uint8_t LightGray = 7;
inline constexpr uint8_t DarkGray = 8;
inline constexpr uint8_t LightBlue = 9;
inline constexpr uint8_t LightGreen = 10;
inline constexpr uint8_t LightCyan = 11;
inline constexpr uint8_t LightRed = 12;
inline constexpr uint8_t LightMagenta = 13;
inline constexpr uint8_t Yellow = 14;
inline constexpr uint8_t White = 15;
inline constexpr uint8_t MAXCOLORTABLE = 15;

inline constexpr int MAXMULTIBYTELEN = 8;   // bytes per cell
inline constexpr int KEYBUFSIZE = 63;       // highest slot of the key ring
inline constexpr char CARETCHR = '_';       // insertion mark of the line editor

struct ClipRect {
    int16_t X1 = 0, Y1 = 0, X2 = 79, Y2 = 24;
};

extern int16_t MAXCOL, MAXROW;              // grid size (80 x 25 before CRTInit)
extern std::unique_ptr<uint8_t[]> VIRTUALSCREEN;  // MAXCOL * MAXROW cells of 8 bytes
extern std::unique_ptr<uint8_t[]> FGCOL;    // text colour byte per cell
extern std::unique_ptr<uint8_t[]> BGCOL;    // background colour byte per cell
extern int16_t CURRFGC, CURRBGC;            // current colours, 15 and 0
extern int16_t CURSORX, CURSORY;            // 0-based screen cell
extern ClipRect CLIP;                       // the text window, 0-based, inclusive
extern bool BWINDOWCLOSING;                 // true: no terminal, nothing drawn
extern uint8_t KEYBUF[KEYBUFSIZE + 1];
extern bool KEYCHAR[KEYBUFSIZE + 1];
extern int16_t KEYBUFRP, KEYBUFWP;

// Creates the terminal of that many cells (buffers, window) and resets it
// with NormVideo.  Out of memory: "ERROR- w32crt. Out of memory." and exit
// code 255.
void CRTInit(int16_t columns, int16_t rows);
// Closes the terminal: frees the buffers; returns the quit code (0).
int DisposeWindow();
// Paints the whole grid and shows it.
void RedrawScreen();
// Paints cells x1..x2 of rows y1..y2 (0-based) into the off-screen image.
void RedrawArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the cursor block at the cursor; CursorOff does nothing (the next
// repaint removes the block).
void CursorOn();
void CursorOff();

// LightGray on Black, the window the whole grid, cleared.
void NormVideo();
// Text window: columns x1..x2, rows y1..y2 (1-based screen cells); reversed
// bounds swapped, clamped to the grid; cursor to its top-left cell.
void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Cursor to window-relative (x, y), clamped into the window.
void GotoXY(int16_t x, int16_t y);
uint8_t WhereX();
uint8_t WhereY();
void TextColor(uint8_t b);
void TextBackground(uint8_t b);
// Clears the window's cells (cursor stays), and the cursor's row from the
// cursor to the window's right edge.
void ClrScr();
void ClrEol();
// Puts the text (terminal encoding) into the cells from the cursor, wrapping
// at the window's right edge and overwriting its last row at the bottom; a
// multibyte character cut off at the text's end is dropped.  With paint the
// touched cells are painted and shown at once.
void Write(const std::string& text, bool paint = false);
// Writes the text (when not empty), then goes to the next row's start,
// scrolling the window at its bottom.
void WriteLn(const std::string& text = std::string());
// Moves the window's rows up by one and clears the cursor's row from the
// cursor.
void ScrollOneLine();

// The key ring: a full ring drops new keys; an empty one gives 0, not typed.
void KeyBufPut(uint8_t key, bool typed);
uint8_t KeyBufGet(bool& typed);
bool KeyBufEmpty();
// Drops every waiting key.
void KeyBufClear();
// True when a key waits (takes one keyboard event first when none does).
bool KeyPressed();
// Waits for a key with its typed flag; 0 once the quit message has arrived
// and no key waits.
uint8_t ReadKeyOrig(bool& typed);
// Waits for a key and translates it: a typed character of 128 or above
// gives 0; Ctrl+C Esc, Ctrl+E "8", line feed "-", Ctrl+K "=", Ctrl+L "]",
// Ctrl+X "2".
uint8_t ReadKey();
// Sleeps (through the window backend).
void Delay(int16_t ms);
// Edits a line at the cursor, starting from the initial text (terminal
// encoding): typed name characters and whole multibyte characters are
// appended while the line has room (window width - (column - 1) - 3 bytes);
// Backspace removes the last whole character, Ctrl+U empties the line, Esc
// returns "" with canceled set, Enter ends.
std::string GetLine(const std::string& initial, bool& canceled);

// Back to the state before CRTInit, for tests: buffers freed, window state,
// colours, cursor and key ring at their initial values.
void ResetCrt();

}  // namespace crt
