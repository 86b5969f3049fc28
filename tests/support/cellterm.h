// An in-memory terminal for the text front end's tests: a grid of cells of
// any size that the text modules draw on through text/terminal.h, keys from
// a queue, and dumps of the text (UTF-8, box and arrow bytes through the
// CP437 table) and of the colours.
//
// Two kinds, as the two programs have: Sdl keeps the SDL2 terminal's rules
// on its own grid (no wrapping, writes cut at the window's edge, an
// unclamped cursor, clears to black, key-code aliases applied by the key
// reader); Gdi is the real cell terminal of gditerm/w32crt over its
// in-memory window.  An untimed key read that finds the queue empty fails
// the test at once (and reads Esc, so loops end); a timed one gives
// RPK_TIMEEVENT.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/termenc.h"
#include "core/ui4hv.h"
#include "gditerm/crtmemory.h"
#include "gditerm/crtterminal.h"
#include "gditerm/w32crt.h"
#include "text/cp437.h"
#include "text/terminal.h"
#include "ui/keys.h"

namespace hvtest {

namespace cellterm_detail {

struct Cell {
    std::string bytes;   // empty: nothing drawn
    bool cont = false;   // right half of a two-cell character
    TermColor fg, bg;
};

struct QueuedKey {
    uint8_t key;
    std::string text;
};

struct SdlGrid {
    int cols = 80, rows = 25;
    std::vector<Cell> cells;
    int x = 1, y = 1;                 // cursor, screen cells
    int wx = 1, wy = 1, ww = 80, wh = 25;  // window
    TermColor fg{7, 192, 192, 192}, bg{};
    std::deque<QueuedKey> keys;
    int presents = 0, delays = 0;
    std::vector<std::string> sounds;
    std::function<void()> onKeyRead;

    Cell* At(int cx, int cy) {
        if (cx < 1 || cy < 1 || cx > cols || cy > rows) return nullptr;
        return &cells[(size_t)((cy - 1) * cols + (cx - 1))];
    }
    bool InWindow(int cx, int cy) const { return cx >= wx && cx < wx + ww && cy >= wy && cy < wy + wh; }
    void Blacken(int cx, int cy) {
        if (Cell* c = At(cx, cy)) *c = Cell{};
    }
};

inline SdlGrid& Grid() {
    static SdlGrid grid;
    return grid;
}

inline uint8_t AliasKey(uint8_t code) {
    for (const T_KCODEALIAS& pair : KCODEALIAS) {
        if (pair.KCODE_FROM == KBD_ERROR) break;
        if (pair.KCODE_FROM == code) return pair.KCODE_TO;
    }
    return code;
}

inline void SdlWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SdlGrid& g = Grid();
    g.wx = (uint8_t)x1;
    g.wy = (uint8_t)y1;
    g.ww = (uint8_t)(x2 - x1 + 1);
    g.wh = (uint8_t)(y2 - y1 + 1);
    g.x = g.wx;
    g.y = g.wy;
}
inline void SdlGotoXY(int16_t x, int16_t y) {
    Grid().x = (uint8_t)(Grid().wx + x - 1);
    Grid().y = (uint8_t)(Grid().wy + y - 1);
}
inline int16_t SdlWhereX() { return (int16_t)(Grid().x - Grid().wx + 1); }
inline int16_t SdlWhereY() { return (int16_t)(Grid().y - Grid().wy + 1); }
inline void SdlTextColor(const TermColor& c) { Grid().fg = c; }
inline void SdlTextBackground(const TermColor& c) { Grid().bg = c; }
inline void SdlWrite(const std::string& text) {
    SdlGrid& g = Grid();
    const int width = WidthMBCharStr(text);
    if (g.InWindow(g.x, g.y)) {
        // Only the characters that fit in the window are written.
        const int right = g.wx + g.ww - 1;
        int cx = g.x;
        size_t i = 0;
        while (i < text.size()) {
            const int16_t n = LengthMBChar((uint8_t)text[i]);
            const int cells = n >= 2 ? 2 : 1;
            if (cx + cells - 1 > right) break;
            if (Cell* c = g.At(cx, g.y)) *c = Cell{text.substr(i, n >= 2 ? (size_t)n : 1), false, g.fg, g.bg};
            if (cells == 2) {
                if (Cell* c = g.At(cx + 1, g.y)) *c = Cell{std::string(), true, g.fg, g.bg};
            }
            cx += cells;
            i += n >= 2 ? (size_t)n : 1;
        }
    }
    g.x = (uint8_t)(g.x + width);
}
inline void SdlWriteLn() {
    Grid().x = Grid().wx;
    Grid().y = (uint8_t)(Grid().y + 1);
}
inline void SdlClrScr() {
    SdlGrid& g = Grid();
    for (int cy = g.wy; cy < g.wy + g.wh; ++cy)
        for (int cx = g.wx; cx < g.wx + g.ww; ++cx) g.Blacken(cx, cy);
    g.x = g.wx;
    g.y = g.wy;
}
inline void SdlClrEol() {
    SdlGrid& g = Grid();
    for (int cx = g.x; cx < g.wx + g.ww; ++cx) g.Blacken(cx, g.y);
}
inline void SdlNothing() {}
inline void SdlDelay(int16_t) { ++Grid().delays; }
inline void SdlPresent() { ++Grid().presents; }
inline uint8_t SdlReadKey(bool timed, std::string& text, bool textMode) {
    SdlGrid& g = Grid();
    ++g.presents;
    if (g.onKeyRead) g.onKeyRead();
    if (g.keys.empty()) {
        if (timed) return RPK_TIMEEVENT;
        ADD_FAILURE() << "an untimed key read found no key queued";
        return KBD_ESC;
    }
    QueuedKey k = g.keys.front();
    g.keys.pop_front();
    text = k.text;
    return textMode ? k.key : AliasKey(k.key);
}
inline bool SdlKeyPressed() { return false; }
inline std::string SdlGetLine(const std::string& initial, bool& canceled) {
    std::string line = initial;
    canceled = false;
    for (;;) {
        std::string text;
        const uint8_t k = SdlReadKey(false, text, true);
        if (k == KBD_RET) return line;
        if (k == KBD_ESC) {
            canceled = true;
            return std::string();
        }
        if (k == KBD_BS) {
            if (!line.empty()) line.erase(line.size() - TailMBChar(line).size());
        } else if (k == KBD_UNICODE_FLAG) {
            line += text;
        } else if (k >= 32 && k < 127) {
            line.push_back((char)k);
        }
    }
}
inline void SdlPlaySound(const std::string& name) { Grid().sounds.push_back(name); }

inline const TerminalOps& SdlOps() {
    static const TerminalOps ops{TerminalKind::Sdl, SdlWindow,  SdlGotoXY,     SdlWhereX,   SdlWhereY,
                                 SdlTextColor,      SdlTextBackground, SdlWrite, SdlWriteLn, SdlClrScr,
                                 SdlClrEol,         SdlNothing, SdlNothing,    SdlDelay,    SdlPresent,
                                 SdlReadKey,        SdlKeyPressed, SdlNothing, SdlGetLine,  SdlPlaySound};
    return ops;
}

inline std::function<void()>& GdiKeyHook() {
    static std::function<void()> hook;
    return hook;
}
inline void CallGdiKeyHook() {
    if (GdiKeyHook()) GdiKeyHook()();
}

inline bool StarveFails() {
    ADD_FAILURE() << "an untimed key read found no key queued";
    return true;
}

// A cell's bytes as UTF-8 for the dump.
inline std::string CellUtf8(const std::string& bytes, ENC_TYPE enc) {
    if (bytes.empty()) return " ";
    if (bytes.size() == 1) {
        const uint8_t b = (uint8_t)bytes[0];
        if (b >= 32 && b < 127) return bytes;
        if (enc == SINGLEBYTE || enc == ENC_UNKNOWN) return SingleByteToUtf8(b);
        const uint32_t cp = Cp437ToUnicode(b);
        return cp != 0 ? Utf8Of(cp) : std::string("?");
    }
    return enc == UTF8 ? bytes : std::string("??");
}

}  // namespace cellterm_detail

class CellTerm {
public:
    explicit CellTerm(TerminalKind kind, int cols = 80, int rows = 25) : kind_(kind), cols_(cols), rows_(rows) {
        using namespace cellterm_detail;
        if (kind == TerminalKind::Gdi) {
            crt::ResetCrt();
            crtmem::Reset();
            SetCrtWindowBackend(&crtmem::Backend());
            crtmem::SetStarveHandler(StarveFails);
            crt::CRTInit((int16_t)cols, (int16_t)rows);
            InstallTerminal(&GdiTerminal());
        } else {
            Grid() = SdlGrid{};
            SdlGrid& g = Grid();
            g.cols = cols;
            g.rows = rows;
            g.ww = cols;
            g.wh = rows;
            g.cells.assign((size_t)(cols * rows), Cell{});
            InstallTerminal(&SdlOps());
        }
    }
    ~CellTerm() {
        InstallTerminal(nullptr);
        cellterm_detail::GdiKeyHook() = nullptr;
        if (kind_ == TerminalKind::Gdi) {
            crt::DisposeWindow();
            crt::ResetCrt();
            crtmem::Reset();
        }
    }
    CellTerm(const CellTerm&) = delete;
    CellTerm& operator=(const CellTerm&) = delete;

    TerminalKind Kind() const { return kind_; }

    // Queues a key the player types while the program waits (typed: a
    // character, else a special key of the GDI terminal).
    void Key(uint8_t key, bool typed = true) {
        if (kind_ == TerminalKind::Gdi) {
            crtmem::QueueKey(key, typed);
        } else {
            cellterm_detail::Grid().keys.push_back({key, std::string()});
        }
    }
    // Queues a key already waiting when the program next looks (GDI).
    void KeyAhead(uint8_t key, bool typed = true) {
        if (kind_ == TerminalKind::Gdi) {
            crtmem::QueueKey(key, typed, true);
        } else {
            Key(key, typed);
        }
    }
    // Queues every byte as a typed key.
    void Keys(const std::string& text) {
        for (char c : text) Key((uint8_t)c);
    }
    // Queues a text-input event of the SDL2 terminal: KBD_UNICODE_FLAG with
    // the text.
    void TextInput(const std::string& text) {
        cellterm_detail::Grid().keys.push_back({KBD_UNICODE_FLAG, text});
    }
    // Runs the callback each time the program waits for a key (to look at
    // the screen a modal loop shows).
    void OnKeyRead(std::function<void()> callback) {
        if (kind_ == TerminalKind::Gdi) {
            cellterm_detail::GdiKeyHook() = std::move(callback);
            crtmem::SetKeyWaitHook(cellterm_detail::CallGdiKeyHook);
        } else {
            cellterm_detail::Grid().onKeyRead = std::move(callback);
        }
    }
    int PendingKeys() const {
        return kind_ == TerminalKind::Gdi ? crtmem::Pending() : (int)cellterm_detail::Grid().keys.size();
    }

    int Presents() const { return kind_ == TerminalKind::Gdi ? crtmem::Presents() : cellterm_detail::Grid().presents; }
    int Delays() const { return kind_ == TerminalKind::Gdi ? crtmem::Delays() : cellterm_detail::Grid().delays; }
    const std::vector<std::string>& Sounds() const { return cellterm_detail::Grid().sounds; }

    // The cell's character as UTF-8 (" " when empty), and its colour bytes.
    std::string TextAt(int x, int y) const {
        std::string bytes;
        bool cont = false;
        Raw(x, y, bytes, cont, nullptr, nullptr);
        return cont ? std::string() : cellterm_detail::CellUtf8(bytes, Encoding());
    }
    uint8_t FgAt(int x, int y) const {
        uint8_t fg = 0;
        std::string bytes;
        bool cont = false;
        Raw(x, y, bytes, cont, &fg, nullptr);
        return fg;
    }
    uint8_t BgAt(int x, int y) const {
        uint8_t bg = 0;
        std::string bytes;
        bool cont = false;
        Raw(x, y, bytes, cont, nullptr, &bg);
        return bg;
    }
    // The background byte the window shows the cell in: on the GDI
    // terminal an empty cell is painted in the background current at the
    // repaint (crt::CURRBGC), any other cell in its own.
    uint8_t ShownBgAt(int x, int y) const {
        if (kind_ == TerminalKind::Gdi && EmptyAt(x, y)) return (uint8_t)crt::CURRBGC;
        return BgAt(x, y);
    }
    bool EmptyAt(int x, int y) const {
        std::string bytes;
        bool cont = false;
        Raw(x, y, bytes, cont, nullptr, nullptr);
        return bytes.empty() && !cont;
    }
    // Row y as UTF-8, trailing blanks removed.
    std::string Row(int y) const {
        std::string out;
        for (int x = 1; x <= cols_; ++x) out += TextAt(x, y);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    // Every row, one a line.
    std::string Dump() const {
        std::string out;
        for (int y = 1; y <= rows_; ++y) out += Row(y) + "\n";
        return out;
    }
    // The text colour of every cell with a visible character as a hex digit,
    // "." elsewhere; one row a line, trailing dots removed.
    std::string ColorDump() const {
        std::string out;
        for (int y = 1; y <= rows_; ++y) {
            std::string row;
            for (int x = 1; x <= cols_; ++x) {
                const std::string t = TextAt(x, y);
                if (t.empty()) continue;
                row += (t == " ") ? '.' : "0123456789ABCDEF"[FgAt(x, y) & 15];
            }
            while (!row.empty() && row.back() == '.') row.pop_back();
            out += row + "\n";
        }
        return out;
    }

private:
    ENC_TYPE Encoding() const { return kind_ == TerminalKind::Gdi ? TENC : SENC; }

    void Raw(int x, int y, std::string& bytes, bool& cont, uint8_t* fg, uint8_t* bg) const {
        bytes.clear();
        cont = false;
        if (x < 1 || y < 1 || x > cols_ || y > rows_) return;
        if (kind_ == TerminalKind::Gdi) {
            if (crt::VIRTUALSCREEN == nullptr) return;
            const int i = (y - 1) * crt::MAXCOL + (x - 1);
            const uint8_t* cell = &crt::VIRTUALSCREEN[(size_t)i * crt::MAXMULTIBYTELEN];
            if (cell[0] != 0) {
                const int16_t n = LengthMBChar(cell[0], TENC);
                bytes.assign(reinterpret_cast<const char*>(cell), (size_t)std::max<int16_t>(n, 1));
            } else if (x > 1) {
                const uint8_t* left = cell - crt::MAXMULTIBYTELEN;
                cont = left[0] != 0 && LengthMBChar(left[0], TENC) >= 2;
            }
            if (fg != nullptr) *fg = crt::FGCOL[i];
            if (bg != nullptr) *bg = crt::BGCOL[i];
        } else {
            cellterm_detail::Cell* c = cellterm_detail::Grid().At(x, y);
            bytes = c->bytes;
            cont = c->cont;
            if (fg != nullptr) *fg = c->fg.Byte;
            if (bg != nullptr) *bg = c->bg.Byte;
        }
    }

    TerminalKind kind_;
    int cols_, rows_;
};

}  // namespace hvtest
