// The "win.cfg" reader of the terminal window.
#include "gditerm/wincfg.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/errmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "ui/textentry.h"

namespace crt {

// The initial width already follows the rule in SetFontHeight: 15 / 2 + 1 = 8. Loading replaces
// all of these values, and PrepareFont changes the font settings again when the face cannot be
// opened.
int16_t FONTH = 15, FONTW = 8;
int32_t WIN_X = -1, WIN_Y = -1;
std::string FONTNAME = "Terminal";
int16_t FONTWEIGHT = 0;
// Calling the function, whose table is a local static, means the colours exist whenever this
// initialiser runs.
std::array<uint32_t, 16> COLORTABLE = DefaultColorTable();

namespace {

// Blue goes in the high byte: Rgb(0, 0, 192) is 0x00C00000.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return b * 65536u + g * 256u + r; }

constexpr int16_t BUILTIN_FONTH = 15;

// True when cells of that height (and the width that follows from it) keep
// the grid's client area addressable.
bool HeightFits(int32_t h, int16_t cols, int16_t rows) {
    // The upper bound also keeps an accepted height within the int16_t that SetFontHeight takes.
    if (h < 1 || h > MAX_CLIENT_PIXELS) return false;
    const int64_t w = h / 2 + 1;
    // With 80 x 25 cells the width decides: height 817 gives 409 * 80 = 32720 and fits, 818 gives
    // 410 * 80 = 32800 and is refused.
    return (int64_t)h * rows <= MAX_CLIENT_PIXELS && w * cols <= MAX_CLIENT_PIXELS;
}

void SetFontHeight(int16_t h) {
    FONTH = h;
    FONTW = (int16_t)(h / 2 + 1);
}

void Defaults(int16_t cols, int16_t rows) {
    int32_t h = MSWINGUI_FONTSIZE;
    if (!HeightFits(h, cols, rows)) h = BUILTIN_FONTH;
    SetFontHeight((int16_t)h);
    char buffer[1024];
    const int16_t n = Conv_FromTEnc(MSWINGUI_FONTNAME.data(), (int16_t)std::min<size_t>(MSWINGUI_FONTNAME.size(), 255),
                                    buffer, (int16_t)sizeof buffer);
    FONTNAME = n > 0 ? std::string(buffer, (size_t)n) : MSWINGUI_FONTNAME;
    // Cut again because the conversion can change the byte length.
    FONTNAME = FONTNAME.substr(0, 255);
    WIN_X = WIN_Y = -1;
    FONTWEIGHT = MSWINGUI_FONTWEIGHT;
    COLORTABLE = DefaultColorTable();
}

// The remaining words joined by single blanks.
std::string JoinedWords(std::string& line) {
    std::string out;
    for (std::string w = ExtractWord(line); !w.empty(); w = ExtractWord(line)) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// The line is taken by value because each extraction removes what it reads, so the values must be
// read in file order.
void ApplyLine(std::string line, int16_t cols, int16_t rows) {
    const std::string key = UpCase(ExtractWord(line));
    if (key == "FONTHEIGHT") {
        const int32_t n = ExtractValue(line);
        if (n <= 0) return;
        // Checked before the narrowing cast; on refusal FONTH and FONTW stay a matching pair.
        if (!HeightFits(n, cols, rows)) {
            ErrorMessage_Fork("win.cfg: FONTHEIGHT " + std::to_string(n) + " makes the window larger than " +
                              std::to_string(MAX_CLIENT_PIXELS) + " pixels; kept " + std::to_string(FONTH) + ".");
            return;
        }
        SetFontHeight((int16_t)n);
    } else if (key == "FONTNAME") {
        FONTNAME = JoinedWords(line).substr(0, 255);
    } else if (key == "WINPOS_X") {
        const int32_t n = ExtractValue(line);
        // One positive coordinate is enough for MyMain to treat the window as placed; the other
        // then stays -1 instead of being centred.
        if (n > 0) WIN_X = n;
    } else if (key == "WINPOS_Y") {
        const int32_t n = ExtractValue(line);
        if (n > 0) WIN_Y = n;
    } else if (key == "FONTWEIGHT") {
        const int32_t n = ExtractValue(line);
        if (n >= 1 && n <= 900) FONTWEIGHT = (int16_t)n;
    } else if (key == "COLOR") {
        const int32_t index = ExtractValue(line);
        // The first value is the blue component, as in a Windows colour value.
        const auto a = (uint32_t)ExtractValue(line);
        const auto b = (uint32_t)ExtractValue(line);
        const auto c = (uint32_t)ExtractValue(line);
        // "COLOR 4 0 0 192" stores 192 in the low byte, a red. An index outside 0..15 changes
        // nothing.
        if (index >= 0 && index <= 15) COLORTABLE[(size_t)index] = a * 65536u + b * 256u + c;
    }
}

}  // namespace

const std::array<uint32_t, 16>& DefaultColorTable() {
    static const std::array<uint32_t, 16> table{
        Rgb(0, 0, 0),       Rgb(0, 0, 192),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(192, 0, 0),     Rgb(128, 0, 128), Rgb(128, 96, 0),  Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    return table;
}

void LoadWinCfgText(const std::string& text, int16_t cols, int16_t rows) {
    // Must come first: settings the text omits then hold defaults, not values of an earlier load.
    Defaults(cols, rows);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so CRLF line ends can leave a carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '%') continue;
        ApplyLine(line, cols, rows);
    }
}

void LoadWinCfg(int16_t cols, int16_t rows) {
    std::ifstream file(WIN_CONFIG_FILE, std::ios::binary);
    if (!file) {
        Defaults(cols, rows);
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    LoadWinCfgText(text.str(), cols, rows);
}

}  // namespace crt
