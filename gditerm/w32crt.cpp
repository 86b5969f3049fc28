// The GDI-style terminal's cell buffer, key ring and line editor; the window
// itself sits behind gditerm/crtwindow.h.
#include "gditerm/w32crt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/errmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "gditerm/crtwindow.h"

namespace crt {

int16_t MAXCOL = 80, MAXROW = 25;
std::unique_ptr<uint8_t[]> VIRTUALSCREEN;
std::unique_ptr<uint8_t[]> FGCOL;
std::unique_ptr<uint8_t[]> BGCOL;
int16_t CURRFGC = White, CURRBGC = Black;
int16_t CURSORX = 0, CURSORY = 0;
ClipRect CLIP;
bool BWINDOWCLOSING = true;
uint8_t KEYBUF[KEYBUFSIZE + 1];
bool KEYCHAR[KEYBUFSIZE + 1];
int16_t KEYBUFRP = 0, KEYBUFWP = 0;

namespace {

bool HaveCells() { return !BWINDOWCLOSING && VIRTUALSCREEN != nullptr; }

int CellIndex(int x, int y) { return y * MAXCOL + x; }

void SetCell(int x, int y, const uint8_t* bytes, int n) {
    if (x < 0 || y < 0 || x >= MAXCOL || y >= MAXROW) return;
    const int i = CellIndex(x, y);
    uint8_t* cell = &VIRTUALSCREEN[(size_t)i * MAXMULTIBYTELEN];
    std::memset(cell, 0, MAXMULTIBYTELEN);
    if (n > 0) std::memcpy(cell, bytes, (size_t)std::min(n, MAXMULTIBYTELEN));
    FGCOL[i] = (uint8_t)CURRFGC;
    BGCOL[i] = (uint8_t)CURRBGC;
}

void ClearCell(int x, int y) { SetCell(x, y, nullptr, 0); }

void ClearRowPart(int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) ClearCell(x, y);
}

// After the cursor passed the window's right edge: the next row's start,
// staying on the last row at the bottom (writing never scrolls).
void WrapCursor(bool& hitBottom) {
    if (CURSORX <= CLIP.X2) return;
    CURSORX = CLIP.X1;
    ++CURSORY;
    if (CURSORY > CLIP.Y2) {
        CURSORY = CLIP.Y2;
        hitBottom = true;
    }
}

bool IsTrailByte(uint8_t b, ENC_TYPE enc) {
    switch (enc) {
        case UTF8: return IsUTF8CharTrailByte(b);
        case EUCJP:
        case EUCKR:
        case EUCCN:
        case EUCTW: return IsEUCCharTrailByte(b);
        case SJIS: return IsSJISCharTrailByte(b);
        case CP932: return IsCP932CharTrailByte(b);
        default: return false;
    }
}

// Byte length of the last character of a text in the terminal encoding.
size_t TailCharLength(const std::string& text) {
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        const int16_t n = LengthMBChar((uint8_t)text[i], TENC);
        i += (size_t)std::max<int16_t>(n, 1);
    }
    return text.empty() ? 0 : text.size() - last;
}

// Cells a text in the terminal encoding takes: two per multibyte character.
int CellWidth(const std::string& text) {
    int cells = 0;
    size_t i = 0;
    while (i < text.size()) {
        const int16_t n = LengthMBChar((uint8_t)text[i], TENC);
        cells += n >= 2 ? 2 : 1;
        i += (size_t)std::max<int16_t>(n, 1);
    }
    return cells;
}

}  // namespace

void CRTInit(int16_t columns, int16_t rows) {
    if (BWINDOWCLOSING) {
        MAXCOL = std::max<int16_t>(columns, 1);
        MAXROW = std::max<int16_t>(rows, 1);
        const size_t cells = (size_t)MAXCOL * (size_t)MAXROW;
        VIRTUALSCREEN.reset(new (std::nothrow) uint8_t[cells * MAXMULTIBYTELEN]());
        FGCOL.reset(new (std::nothrow) uint8_t[cells]());
        BGCOL.reset(new (std::nothrow) uint8_t[cells]());
        if (VIRTUALSCREEN == nullptr || FGCOL == nullptr || BGCOL == nullptr) {
            ErrorMessage("ERROR- w32crt. Out of memory.");
            std::exit(255);
        }
        BWINDOWCLOSING = false;
    }
    if (CrtWindow().Open != nullptr) CrtWindow().Open(MAXCOL, MAXROW);
    NormVideo();
}

int DisposeWindow() {
    if (BWINDOWCLOSING) return 0;
    BWINDOWCLOSING = true;
    if (CrtWindow().Close != nullptr) CrtWindow().Close();
    VIRTUALSCREEN.reset();
    FGCOL.reset();
    BGCOL.reset();
    return 0;
}

void RedrawArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!HaveCells()) return;
    if (CrtWindow().Paint != nullptr) CrtWindow().Paint(x1, y1, x2, y2);
}

void RedrawScreen() {
    if (!HaveCells()) return;
    RedrawArea(0, 0, (int16_t)(MAXCOL - 1), (int16_t)(MAXROW - 1));
    if (CrtWindow().Present != nullptr) CrtWindow().Present();
}

void CursorOn() {
    if (!HaveCells()) return;
    if (CrtWindow().CursorBlock != nullptr) CrtWindow().CursorBlock(CURSORX, CURSORY, (uint8_t)CURRFGC);
}

void CursorOff() {}

void NormVideo() {
    TextColor(LightGray);
    TextBackground(Black);
    Window(1, 1, MAXCOL, MAXROW);
    ClrScr();
}

void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ClipRect c{(int16_t)(x1 - 1), (int16_t)(y1 - 1), (int16_t)(x2 - 1), (int16_t)(y2 - 1)};
    if (c.X2 < c.X1) std::swap(c.X1, c.X2);
    if (c.Y2 < c.Y1) std::swap(c.Y1, c.Y2);
    c.X1 = std::max<int16_t>(c.X1, 0);
    c.Y1 = std::max<int16_t>(c.Y1, 0);
    c.X2 = std::min<int16_t>(c.X2, (int16_t)(MAXCOL - 1));
    c.Y2 = std::min<int16_t>(c.Y2, (int16_t)(MAXROW - 1));
    // A window wholly off the grid keeps to its last column or row, so that
    // the cursor never leaves the buffers.
    c.X1 = std::min(c.X1, c.X2);
    c.Y1 = std::min(c.Y1, c.Y2);
    c.X2 = std::max(c.X1, c.X2);
    c.Y2 = std::max(c.Y1, c.Y2);
    CLIP = c;
    CURSORX = CLIP.X1;
    CURSORY = CLIP.Y1;
}

void GotoXY(int16_t x, int16_t y) {
    CURSORX = std::clamp<int16_t>((int16_t)(CLIP.X1 + x - 1), CLIP.X1, CLIP.X2);
    CURSORY = std::clamp<int16_t>((int16_t)(CLIP.Y1 + y - 1), CLIP.Y1, CLIP.Y2);
}

uint8_t WhereX() { return (uint8_t)(CURSORX - CLIP.X1 + 1); }
uint8_t WhereY() { return (uint8_t)(CURSORY - CLIP.Y1 + 1); }

void TextColor(uint8_t b) { CURRFGC = b; }
void TextBackground(uint8_t b) { CURRBGC = b; }

void ClrScr() {
    if (!HaveCells()) return;
    for (int y = CLIP.Y1; y <= CLIP.Y2; ++y) ClearRowPart(y, CLIP.X1, CLIP.X2);
}

void ClrEol() {
    if (!HaveCells()) return;
    ClearRowPart(CURSORY, CURSORX, CLIP.X2);
}

void Write(const std::string& text, bool paint) {
    if (!HaveCells()) return;
    int16_t minX = CURSORX, maxX = CURSORX, firstY = CURSORY, lastY = CURSORY;
    bool hitBottom = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data()) + i;
        const int16_t len = LengthMBChar(bytes[0], TENC);
        if (len >= 2) {
            if (i + (size_t)len > text.size()) break;  // a cut-off character is dropped
            if (CLIP.X1 == CLIP.X2) {
                i += (size_t)len;  // no two cells in a one-column window
                continue;
            }
            if (CURSORX == CLIP.X2) {
                // One cell left: clear it and start the character on the next row.
                ClearCell(CURSORX, CURSORY);
                maxX = std::max(maxX, CURSORX);
                ++CURSORX;
                WrapCursor(hitBottom);
                lastY = CURSORY;
                continue;
            }
            SetCell(CURSORX, CURSORY, bytes, len);
            ClearCell(CURSORX + 1, CURSORY);
            minX = std::min(minX, CURSORX);
            maxX = std::max<int16_t>(maxX, (int16_t)(CURSORX + 1));
            CURSORX = (int16_t)(CURSORX + 2);
            i += (size_t)len;
        } else {
            SetCell(CURSORX, CURSORY, bytes, 1);
            minX = std::min(minX, CURSORX);
            maxX = std::max(maxX, CURSORX);
            ++CURSORX;
            ++i;
        }
        WrapCursor(hitBottom);
        lastY = std::max(lastY, CURSORY);
    }
    if (paint && HaveCells()) {
        if (hitBottom) firstY = CLIP.Y1;
        if (lastY != firstY) {
            minX = CLIP.X1;
            maxX = CLIP.X2;
        }
        RedrawArea(minX, firstY, maxX, lastY);
        if (CrtWindow().Present != nullptr) CrtWindow().Present();
    }
}

void WriteLn(const std::string& text) {
    if (!text.empty()) Write(text);
    CURSORX = CLIP.X1;
    ++CURSORY;
    if (CURSORY > CLIP.Y2) {
        CURSORY = CLIP.Y2;
        ScrollOneLine();
        ClrEol();
    }
}

void ScrollOneLine() {
    if (!HaveCells()) return;
    if (CLIP.Y1 == CLIP.Y2) return;
    for (int y = CLIP.Y1 + 1; y <= CLIP.Y2; ++y) {
        for (int x = CLIP.X1; x <= CLIP.X2; ++x) {
            const int from = CellIndex(x, y), to = CellIndex(x, y - 1);
            std::memcpy(&VIRTUALSCREEN[(size_t)to * MAXMULTIBYTELEN], &VIRTUALSCREEN[(size_t)from * MAXMULTIBYTELEN],
                        MAXMULTIBYTELEN);
            FGCOL[to] = FGCOL[from];
            BGCOL[to] = BGCOL[from];
        }
    }
    ClrEol();
}

void KeyBufPut(uint8_t key, bool typed) {
    const int16_t next = (int16_t)((KEYBUFWP + 1) % (KEYBUFSIZE + 1));
    if (next == KEYBUFRP) return;  // full: the key is lost
    KEYBUF[KEYBUFWP] = key;
    KEYCHAR[KEYBUFWP] = typed;
    KEYBUFWP = next;
}

uint8_t KeyBufGet(bool& typed) {
    if (KeyBufEmpty()) {
        typed = false;
        return 0;
    }
    const uint8_t key = KEYBUF[KEYBUFRP];
    typed = KEYCHAR[KEYBUFRP];
    KEYBUFRP = (int16_t)((KEYBUFRP + 1) % (KEYBUFSIZE + 1));
    return key;
}

bool KeyBufEmpty() { return KEYBUFRP == KEYBUFWP; }

void KeyBufClear() { KEYBUFRP = KEYBUFWP; }

bool KeyPressed() {
    if (KeyBufEmpty() && CrtWindow().PumpOne != nullptr) CrtWindow().PumpOne();
    return !KeyBufEmpty();
}

uint8_t ReadKeyOrig(bool& typed) {
    while (KeyBufEmpty()) {
        if (CrtWindow().PumpAll == nullptr || !CrtWindow().PumpAll(10)) break;
    }
    return KeyBufGet(typed);
}

uint8_t ReadKey() {
    bool typed = false;
    const uint8_t key = ReadKeyOrig(typed);
    if (typed && key >= 128) return 0;
    switch (key) {
        case 3: return 27;
        case 5: return '8';
        case 10: return '-';
        case 11: return '=';
        case 12: return ']';
        case 24: return '2';
        default: return key;
    }
}

void Delay(int16_t ms) {
    if (CrtWindow().Sleep != nullptr) CrtWindow().Sleep(ms);
}

std::string GetLine(const std::string& initial, bool& canceled) {
    std::string buffer = initial;
    canceled = false;
    int len = (int)buffer.size();
    const int16_t x = WhereX(), y = WhereY();
    const int mxl = (CLIP.X2 - CLIP.X1 + 1) - (x - 1) - 3;
    const std::string tail = std::string(1, CARETCHR) + "  ";
    const int cellsLeft = (CLIP.X2 - CLIP.X1 + 1) - (x - 1);
    // The line, the caret and two blanks, then the rest of the row cleared.
    // A full line reaches the window's edge, where the cursor has moved on
    // to the next row's start (the same row in a one-row window): clearing
    // there would wipe the line just shown.
    auto echo = [&](const std::string& text) {
        GotoXY(x, y);
        Write(text, true);
        if (CellWidth(text) < cellsLeft) ClrEol();
    };
    echo(buffer + tail);

    bool havePending = false;
    uint8_t pending = 0;
    bool pendingTyped = false;
    for (;;) {
        bool typed = false;
        uint8_t key = 0;
        if (havePending) {
            key = pending;
            typed = pendingTyped;
            havePending = false;
        } else {
            key = ReadKeyOrig(typed);
            // The window is gone: nothing more will be typed.
            if (!typed && key == 0 && KeyBufEmpty() && CrtWindow().QuitArrived != nullptr &&
                CrtWindow().QuitArrived()) {
                buffer.clear();
                canceled = true;
                break;
            }
        }
        if (!typed) continue;  // special keys do not edit the line
        if (key == 13 || key == 10) break;
        if (key == 27) {
            buffer.clear();
            canceled = true;
            break;
        }
        if (key == 8) {
            const size_t n = TailCharLength(buffer);
            buffer.erase(buffer.size() - n);
            len -= (int)n;
        } else if (key == 21) {
            echo(std::string((size_t)len, ' ') + "   ");
            buffer.clear();
            len = 0;
        } else if (TextISO646_AllowableCheck(key)) {
            if (len < mxl) {
                buffer.push_back((char)key);
                ++len;
            }
        } else if (IsMBCharLeadByte(key, TENC)) {
            const int16_t n = LengthMBChar(key, TENC);
            if (n >= 2) {
                // Only typed trail bytes complete the character; any other
                // key drops the partial character and is handled itself.
                std::string ch(1, (char)key);
                while ((int)ch.size() < n) {
                    bool t = false;
                    const uint8_t next = ReadKeyOrig(t);
                    if (!t || !IsTrailByte(next, TENC)) {
                        pending = next;
                        pendingTyped = t;
                        havePending = t || next != 0;
                        break;
                    }
                    ch.push_back((char)next);
                }
                if ((int)ch.size() == n && len + n < mxl) {
                    buffer += ch;
                    len += n;
                }
            }
        }
        echo(buffer + tail);
    }
    return buffer;
}

void ResetCrt() {
    VIRTUALSCREEN.reset();
    FGCOL.reset();
    BGCOL.reset();
    MAXCOL = 80;
    MAXROW = 25;
    CURRFGC = White;
    CURRBGC = Black;
    CURSORX = CURSORY = 0;
    CLIP = ClipRect{};
    BWINDOWCLOSING = true;
    KEYBUFRP = KEYBUFWP = 0;
}

}  // namespace crt
