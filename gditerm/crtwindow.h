// The seam between the terminal's cell buffer (gditerm/w32crt) and the window
// that shows it.  The cell buffer owns every rule of writing, clearing and
// key handling; a window backend only opens and closes a window, paints
// cells from the buffer, presents them, turns its input events into keys of
// the key ring and sleeps.  Backends: the in-memory one (gditerm/crtmemory)
// for headless runs and tests; the X11 window comes later.
#pragma once
#include <cstdint>
#include <string>

struct CrtWindowBackend {
    // Opens the window for a grid of that many cells; false when it cannot.
    bool (*Open)(int16_t cols, int16_t rows) = nullptr;
    // Paints cells x1..x2 of rows y1..y2 (0-based) from the cell buffer into
    // the off-screen image.
    void (*Paint)(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = nullptr;
    // Shows the off-screen image in the window.
    void (*Present)() = nullptr;
    // Draws the cursor block straight onto the window in the colour byte.
    void (*CursorBlock)(int16_t x, int16_t y, uint8_t color) = nullptr;
    // Takes at most one keyboard event and puts its key into the key ring.
    void (*PumpOne)() = nullptr;
    // Handles every waiting event (keys into the ring); waits up to waitMs
    // when none is waiting.  False once the quit message has arrived.
    bool (*PumpAll)(int16_t waitMs) = nullptr;
    // True once the quit message has arrived.
    bool (*QuitArrived)() = nullptr;
    // Sleeps that many milliseconds.
    void (*Sleep)(int16_t ms) = nullptr;
    // A modal box with the text and caption.
    void (*MessageBox)(const std::string& text, const std::string& caption) = nullptr;
    // Closes the window; the quit message follows.
    void (*Close)() = nullptr;
};

// The backend the terminal uses from now on (the in-memory one when none was
// set).  The pointer must outlive its use.
void SetCrtWindowBackend(const CrtWindowBackend* backend);
const CrtWindowBackend& CrtWindow();
