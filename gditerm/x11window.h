// The terminal window of hvarena-gdi on X11: a fixed-size window "Halvork"
// of FONTW * MAXCOL by FONTH * MAXROW pixels, centred unless win.cfg places
// it, painted from the cell buffer through an off-screen pixmap with an Xft
// font, and fed keys from its key events.  The Xlib and Xft headers stay in
// gditerm/x11window.cpp; everything else sees the window backend record of
// gditerm/crtwindow.h and the few calls below.
//
// Invariants: the window exists between CRTInit and DisposeWindow; it
// cannot be closed from outside ("Please Quit from a game menu.") nor
// resized (it asks for the grid's size back); each cell is painted whole
// (background, then its glyph clipped to it) and only when it differs from
// what the pixmap already shows, so the pixmap always equals the cells
// painted afresh; the window is shown by copying the pixmap.  No display, no window or no font
// ends the program with exit code 255 after a log line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gditerm/crtwindow.h"

namespace crt {

// The X11 backend record; UseX11Window installs it as the terminal's window.
const CrtWindowBackend& X11Backend();
void UseX11Window();
// Called each time a key wait looks for input (before the window's events
// are handled); none: nothing.
void SetKeyWaitHook(void (*hook)());
// Saves the window's image as a PNG file; false when there is no window or
// the file cannot be written.
bool SaveWindowImage(const std::string& file);
// Saves the cell buffer painted afresh into a new image as a PNG file, to
// compare with the window's; false when it cannot.
bool SaveCellsAfreshImage(const std::string& file);

// The character a cell holding these bytes (terminal encoding) shows, in
// UTF-8: bytes below 32 and the box bytes of a single-byte character set
// through the CP437 table.
std::string CellGlyphUtf8(const uint8_t* bytes, int len);
// True when the window draws that cell's character with a mark of its own
// (gditerm/cellmarks.h) instead of the face's glyph: every box line, and a
// triangle or arrow the open face lacks or draws at another advance.
bool CellDrawsOwnMark(const uint8_t* bytes, int len);
// The family of the open face ("" without one).
std::string X11FaceFamily();

// For tests.
// True when an X display can be opened.
bool X11DisplayAvailable();
struct WindowGeometry {
    int X = 0, Y = 0, W = 0, H = 0;       // position and client size
    int MinW = 0, MinH = 0, MaxW = 0, MaxH = 0;  // size hints
    int ScreenW = 0, ScreenH = 0;
    std::string Title;
};
bool X11Geometry(WindowGeometry& g);
// The colour of a pixel of the window as 0xRRGGBB; -1 without a window.
int64_t X11PixelAt(int x, int y);
// Sends a key press of the key symbol with the modifier state (X modifier
// bits: 1 Shift, 4 Control, 16 NumLock) to the window through the server,
// giving the symbol a spare key code when the keyboard has none.
bool X11SendKey(unsigned long keysym, unsigned int state);
// Sends the window manager's close request to the window.
bool X11SendClose();
// Waits until the server has handled every request sent so far.
void X11Sync();
// Cells painted since the window opened.
long X11CellsPainted();
// The pixels of the window's client area (0xRRGGBB, row by row; w x h),
// and the same grid painted afresh from the cell buffer into a new image;
// false when there is no window or its pixels cannot be read.
bool X11WindowPixels(std::vector<uint32_t>& px, int& w, int& h);
bool X11CellsAfreshPixels(std::vector<uint32_t>& px, int& w, int& h);
// "" when every cell of the window shows the pixels of the cells painted
// afresh; else how many cells differ and where the first is.
std::string X11WindowDiffersFromCells();
// Uses the font configuration of that file from now on ("": the
// machine's); the window opened next takes its faces from it.
bool X11UseFontConfiguration(const std::string& file);
// Sizes the window from another client, as a window manager would.
bool X11ResizeFromOutside(int w, int h);

}  // namespace crt
