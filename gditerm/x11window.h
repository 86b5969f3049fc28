// The terminal window of hvarena-gdi on X11: a fixed-size window "Halvork"
// of FONTW * MAXCOL by FONTH * MAXROW pixels, centred unless win.cfg places
// it, painted from the cell buffer through an off-screen pixmap with an Xft
// font, and fed keys from its key events.  The Xlib and Xft headers stay in
// gditerm/x11window.cpp; everything else sees the window backend record of
// gditerm/crtwindow.h and the few calls below.
//
// Invariants: the window exists between CRTInit and DisposeWindow; it
// cannot be closed from outside ("Please Quit from a game menu."); cells are
// painted only when they differ from what the pixmap already shows; the
// window is shown by copying the pixmap.  No display, no window or no font
// ends the program with exit code 255 after a log line.
#pragma once
#include <cstdint>
#include <string>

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

// What a cell holding these bytes (terminal encoding) is drawn as, in UTF-8:
// bytes below 32 and the box bytes of a single-byte character set through
// the CP437 table, and a box or arrow character the open font has no glyph
// for as its ASCII stand-in.
std::string CellGlyphUtf8(const uint8_t* bytes, int len);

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

}  // namespace crt
