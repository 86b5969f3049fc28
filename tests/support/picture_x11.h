// The terminal window of hvarena-gdi read into the shared picture type: the
// window as it shows, and its cell buffer painted afresh into a new image.
// Needs the window of gditerm/x11window.
#pragma once
#include <cstdint>
#include <vector>

#include "gditerm/x11window.h"
#include "tests/support/picture.h"

namespace hvshot {

inline Picture FromPixels(const std::vector<uint32_t>& px, int w, int h) {
    Picture p;
    if (px.size() != (size_t)w * (size_t)h) return p;
    p.W = w;
    p.H = h;
    p.Px = px;
    return p;
}

// The window's client area; empty without a window.
inline Picture X11WindowPicture() {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!crt::X11WindowPixels(px, w, h)) return Picture{};
    return FromPixels(px, w, h);
}

// The window's cells painted afresh; empty without a window.
inline Picture X11CellsAfreshPicture() {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!crt::X11CellsAfreshPixels(px, w, h)) return Picture{};
    return FromPixels(px, w, h);
}

}  // namespace hvshot
