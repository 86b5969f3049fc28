// Fuzz target of the terminal window's settings reader: the bytes are read
// as a win.cfg for a grid of 80 x 25 and of 255 x 255 cells; whatever they
// hold, the cells keep at least one pixel, the window stays within the size
// a window system can address and the face name within 255 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gditerm/wincfg.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_wincfg: %s\n", what);
    std::abort();
}

void ReadFor(const std::string& text, int16_t cols, int16_t rows) {
    crt::LoadWinCfgText(text, cols, rows);
    Check(crt::FONTH >= 1 && crt::FONTW >= 1, "a cell without pixels");
    Check((int32_t)crt::FONTH * rows <= crt::MAX_CLIENT_PIXELS, "the window is too high");
    Check((int32_t)crt::FONTW * cols <= crt::MAX_CLIENT_PIXELS, "the window is too wide");
    Check(crt::FONTNAME.size() <= 255, "the face name is too long");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadFor(text, 80, 25);
    ReadFor(text, 255, 255);
    return 0;
}
