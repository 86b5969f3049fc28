// Settings of the terminal window of hvarena-gdi: the font (height, cell
// width, face, weight), the window position and the sixteen colours, read
// once from "win.cfg" in the working directory when the window is made and
// never written.  Platform-free, so the reader can be fed from memory.
//
// Invariants: after LoadWinCfg the cell size is at least 1 x 1 pixel and
// the client area of the grid (FONTW * MAXCOL by FONTH * MAXROW) stays
// within the 32,767 pixels a window system can address; COLORTABLE holds
// Windows colour values 0x00BBGGRR.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace crt {

inline constexpr const char* WIN_CONFIG_FILE = "win.cfg";
// The largest width or height of a window's client area, in pixels.
inline constexpr int32_t MAX_CLIENT_PIXELS = 32767;

extern int16_t FONTH, FONTW;      // cell height and width in pixels
extern int32_t WIN_X, WIN_Y;      // window position, -1: centre it
extern std::string FONTNAME;      // face name, at most 255 bytes
extern int16_t FONTWEIGHT;        // 0: the default weight
extern std::array<uint32_t, 16> COLORTABLE;  // 0x00BBGGRR per colour byte

// The colour table before any "COLOR" line.
const std::array<uint32_t, 16>& DefaultColorTable();
// The components of a colour value.
inline uint8_t RedOf(uint32_t c) { return (uint8_t)(c & 0xFF); }
inline uint8_t GreenOf(uint32_t c) { return (uint8_t)((c >> 8) & 0xFF); }
inline uint8_t BlueOf(uint32_t c) { return (uint8_t)((c >> 16) & 0xFF); }

// Sets every setting to its default (the text-entry font settings of the
// configuration), then applies the lines of the text: empty lines and lines
// starting with "%" are skipped, the first word upper-cased is the key,
// unknown keys are ignored.  A font height whose grid of cols x rows would
// pass MAX_CLIENT_PIXELS is refused with a log line.
void LoadWinCfgText(const std::string& text, int16_t cols, int16_t rows);
// The same from "win.cfg" in the working directory; a missing file leaves
// the defaults.
void LoadWinCfg(int16_t cols, int16_t rows);

}  // namespace crt
