// The SDL2-emulated terminal: text window, drawing, key reader, sounds.
#include "text/ascii_sdl.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/errmsg.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "text/ascii_sdlentry.h"
#include "text/ascii_sdlinit.h"
#include "text/congfx.h"
#include "text/conscript.h"
#include "text/cp437.h"
#include "ui/keys.h"

SDL_Color VG_FGCOLOR{192, 192, 192, 0};
SDL_Color VG_BGCOLOR{0, 0, 0, 0};
uint8_t VG_X = 1, VG_Y = 1;
VGfx_Rect VG_WINDOW;
std::string RPGKEY_LASTEVENT;
uint32_t LAST_CLOCK_UPDATE = 0;
bool (*VIEWER_EVENT_HANDLER)(const SDL_Event& event) = QRL_Viewer_EventDriven;

namespace {

// Rendered characters by character, colour and rendering mode.
std::unordered_map<std::string, SDL_Surface*> glyphCache;
int glyphRenders = 0;
// A map repaint needs a few hundred glyphs; a cache that grows past this is
// emptied rather than kept without bound.
constexpr size_t GLYPH_CACHE_LIMIT = 4096;
// The pixel format the kept glyphs were converted to.
uint32_t glyphFormat = SDL_PIXELFORMAT_UNKNOWN;

char RenderMode() { return SDL_AAFONT_SHADED ? 'S' : (SDL_AAFONT ? 'B' : 'P'); }

// One cell of the screen as last written: its character (empty for a
// cleared cell), colours, and whether it is the right half of a two-cell
// character.  The window's pixels are always this buffer painted, so that
// the screen can be painted afresh whenever the window asks for it.
struct TermCell {
    std::string Ch;
    SDL_Color Fg{0, 0, 0, 0};
    SDL_Color Bg{0, 0, 0, 0};
    bool Cont = false;
};
std::vector<TermCell> cells;
int gridW = 0, gridH = 0;

void EnsureGrid() {
    const int w = std::max<int>(SCREENWIDTH, 1), h = std::max<int>(SCREENHEIGHT, 1);
    if (w == gridW && h == gridH) return;
    gridW = w;
    gridH = h;
    cells.assign((size_t)(w * h), TermCell{});
}

TermCell* CellAt(int x, int y) {
    EnsureGrid();
    if (x < 1 || y < 1 || x > gridW || y > gridH) return nullptr;
    return &cells[(size_t)((y - 1) * gridW + (x - 1))];
}

uint32_t MapColor(SDL_Surface* target, const SDL_Color& c) { return SDL_MapRGB(target->format, c.r, c.g, c.b); }
uint32_t MapColor(const SDL_Color& c) { return MapColor(GAME_SCREEN, c); }

void FillCells(int x, int y, int w, int h, const SDL_Color& c) {
    if (GAME_SCREEN == nullptr || w <= 0 || h <= 0) return;
    SDL_Rect r{(x - 1) * CHARWIDTH, (y - 1) * CHARHEIGHT, w * CHARWIDTH, h * CHARHEIGHT};
    SDL_FillRect(GAME_SCREEN, &r, MapColor(c));
}

const SDL_Color BLACK{0, 0, 0, 0};

bool TerminalIsSingleByte() { return TENC == SINGLEBYTE || TENC == ENC_UNKNOWN; }

// The text as UTF-16 for the font.  On a single-byte terminal character set
// the box, edge and arrow bytes of the frames stand for their CP437
// characters, not for Latin-1 letters or control codes.
std::unique_ptr<uint16_t[]> TextForFont(const std::string& text) {
    if (!TerminalIsSingleByte()) return New_Conv_ToUni16(text);
    auto out = std::make_unique<uint16_t[]>(WCLEN / 2);
    size_t used = 0;
    const size_t room = WCLEN / 2 - 1;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        const auto part = New_Conv_ToUni16(run);
        for (size_t k = 0; part[k] != 0 && used < room; ++k) out[used++] = part[k];
        run.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const auto b = (uint8_t)text[i];
        const int16_t n = LengthMBChar(b);
        if (n >= 2 && i + (size_t)n <= text.size()) {
            run.append(text, i, (size_t)n);
            i += (size_t)n;
            continue;
        }
        const uint32_t cp = (b < 32 || b >= 128) ? Cp437ToUnicode(b) : 0;
        if (cp != 0) {
            flush();
            if (used < room) out[used++] = (uint16_t)cp;
        } else {
            run.push_back((char)b);
        }
        ++i;
    }
    flush();
    out[used] = 0;
    return out;
}

// The text rendered as it stands (already reordered for a right-to-left
// terminal where that applies).
SDL_Surface* RenderAsGiven(TTF_Font* font, const std::string& text, SDL_Color color) {
    if (font == nullptr || text.empty()) return nullptr;
    const auto uni = TextForFont(text);
    if (uni[0] == 0) return nullptr;
    color.a = 255;
    if (SDL_AAFONT_SHADED) return TTF_RenderUNICODE_Shaded(font, uni.get(), color, SDL_Color{0, 0, 0, 255});
    if (SDL_AAFONT) return TTF_RenderUNICODE_Blended(font, uni.get(), color);
    return TTF_RenderUNICODE_Solid(font, uni.get(), color);
}

// The kept surface of one character in a colour, rendered on first use in
// the screen's format.
SDL_Surface* Glyph(const std::string& ch, const SDL_Color& fg) {
    if (GAME_SCREEN == nullptr) return nullptr;
    if (GAME_SCREEN->format->format != glyphFormat) {
        FreeGlyphCache();
        glyphFormat = GAME_SCREEN->format->format;
    }
    std::string key = ch;
    key.push_back('\0');
    key.push_back((char)fg.r);
    key.push_back((char)fg.g);
    key.push_back((char)fg.b);
    key.push_back(RenderMode());
    if (const auto it = glyphCache.find(key); it != glyphCache.end()) return it->second;
    SDL_Surface* glyph = RenderAsGiven(GAME_FONT, ch, fg);
    if (glyph == nullptr) return nullptr;
    // Kept glyphs are stored in the screen's own format and run-length
    // encoded, so that each later blit is a plain keyed copy.
    if (RenderMode() != 'B') {
        if (SDL_Surface* converted = SDL_ConvertSurface(glyph, GAME_SCREEN->format, 0)) {
            SDL_FreeSurface(glyph);
            glyph = converted;
        }
        SDL_SetSurfaceRLE(glyph, 1);
    }
    if (glyphCache.size() >= GLYPH_CACHE_LIMIT) {
        FreeGlyphCache();
        glyphFormat = GAME_SCREEN->format->format;
    }
    glyphCache.emplace(key, glyph);
    ++glyphRenders;
    return glyph;
}

// The bytes of the character at i, and whether it takes two cells (a
// multibyte character does, every other byte one cell).
size_t CharBytesAt(const std::string& text, size_t i) {
    const auto b = (uint8_t)text[i];
    const int16_t n = LengthMBChar(b);
    if (n == 0 || (b < 0x80 && !IsMBCharLeadByte(b))) return 1;
    return std::min<size_t>((size_t)n, text.size() - i);
}
bool IsWideLead(const std::string& text, size_t i) {
    const auto b = (uint8_t)text[i];
    const int16_t n = LengthMBChar(b);
    return !(n == 0 || (b < 0x80 && !IsMBCharLeadByte(b)));
}

// Paints one cell (a two-cell character from its left cell) onto the
// surface: its background, then its glyph centred in its cells and cut to
// them.  What a cell shows so depends on that cell alone.
void PaintCell(SDL_Surface* target, int x, int y) {
    const TermCell* c = CellAt(x, y);
    if (target == nullptr || c == nullptr || c->Cont) return;
    const TermCell* next = CellAt(x + 1, y);
    const int span = next != nullptr && next->Cont ? 2 : 1;
    SDL_Rect r{(x - 1) * CHARWIDTH, (y - 1) * CHARHEIGHT, span * CHARWIDTH, CHARHEIGHT};
    SDL_FillRect(target, &r, MapColor(target, c->Ch.empty() ? BLACK : c->Bg));
    if (c->Ch.empty()) return;
    SDL_Surface* glyph = Glyph(c->Ch, c->Fg);
    if (glyph == nullptr) return;
    SDL_Rect saved;
    SDL_GetClipRect(target, &saved);
    SDL_SetClipRect(target, &r);
    SDL_Rect dest{r.x + (r.w - glyph->w) / 2, r.y, 0, 0};
    SDL_BlitSurface(glyph, nullptr, target, &dest);
    SDL_SetClipRect(target, &saved);
}

// A cell about to be overwritten stops being half of a two-cell
// character: the other half becomes a blank in that character's colours.
void Unpair(int x, int y) {
    TermCell* c = CellAt(x, y);
    if (c == nullptr) return;
    if (c->Cont) {
        c->Cont = false;
        if (TermCell* lead = CellAt(x - 1, y)) {
            c->Fg = lead->Fg;
            c->Bg = lead->Bg;
            lead->Ch = " ";
            PaintCell(GAME_SCREEN, x - 1, y);
        }
        c->Ch = " ";
    }
    if (TermCell* next = CellAt(x + 1, y); next != nullptr && next->Cont) {
        next->Cont = false;
        next->Ch = " ";
        next->Fg = c->Fg;
        next->Bg = c->Bg;
        PaintCell(GAME_SCREEN, x + 1, y);
    }
}

// Writes one character of one or two cells at the cell, in the current
// colours.
void PutCell(int x, int y, const std::string& ch, int width) {
    if (CellAt(x, y) == nullptr || CellAt(x + width - 1, y) == nullptr) return;
    Unpair(x, y);
    if (width == 2) Unpair(x + 1, y);
    *CellAt(x, y) = TermCell{ch, VG_FGCOLOR, VG_BGCOLOR, false};
    if (width == 2) *CellAt(x + 1, y) = TermCell{std::string(), VG_FGCOLOR, VG_BGCOLOR, true};
    PaintCell(GAME_SCREEN, x, y);
}

// Clears the cells of a rectangle to black.
void ClearCells(int x, int y, int w, int h) {
    for (int cy = y; cy < y + h; ++cy) {
        for (int cx = x; cx < x + w; ++cx) {
            TermCell* c = CellAt(cx, cy);
            if (c == nullptr) continue;
            Unpair(cx, cy);
            *c = TermCell{};
        }
    }
    FillCells(x, y, w, h, BLACK);
}

// The whole screen painted from the cells; pixels beyond the grid (a window
// made larger than the terminal) are black.
void PaintAllCells(SDL_Surface* target) {
    if (target == nullptr) return;
    SDL_FillRect(target, nullptr, MapColor(target, BLACK));
    for (int y = 1; y <= gridH; ++y)
        for (int x = 1; x <= gridW; ++x) PaintCell(target, x, y);
}

// Takes the window's surface afresh (a resized window has a new one) and
// paints the screen into it.
void RefitSurface() {
    if (GAME_WINDOW == nullptr) return;
    GAME_SCREEN = SDL_GetWindowSurface(GAME_WINDOW);
    EnsureGrid();
    PaintAllCells(GAME_SCREEN);
}

bool SurfaceIsStale() {
    if (GAME_SCREEN == nullptr) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(GAME_WINDOW, &w, &h);
    return w != GAME_SCREEN->w || h != GAME_SCREEN->h;
}

uint32_t EventWindow(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return ev.key.windowID;
        case SDL_TEXTINPUT: return ev.text.windowID;
        case SDL_TEXTEDITING: return ev.edit.windowID;
        case SDL_MOUSEMOTION: return ev.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ev.button.windowID;
        case SDL_MOUSEWHEEL: return ev.wheel.windowID;
        case SDL_WINDOWEVENT: return ev.window.windowID;
        default: return 0;
    }
}

// The code of a key-down; 0 for keys without one.
uint8_t KeyDownCode(SDL_Keycode sym, bool textMode) {
    switch (sym) {
        case SDLK_BACKSPACE: return KBD_BS;
        case SDLK_TAB: return KBD_TAB;
        case SDLK_RETURN: return KBD_RET;
        case SDLK_ESCAPE: return KBD_ESC;
        case SDLK_DELETE: return KBD_DELETE;
        case SDLK_INSERT: return KBD_INSERT;
        case SDLK_HOME: return KBD_HOME;
        case SDLK_PAGEUP: return KBD_PGUP;
        case SDLK_END: return KBD_END;
        case SDLK_PAGEDOWN: return KBD_PGDN;
        case SDLK_RIGHT: return KBD_RIGHT;
        case SDLK_LEFT: return KBD_LEFT;
        case SDLK_DOWN: return KBD_DOWN;
        case SDLK_UP: return KBD_UP;
        case SDLK_KP_ENTER: return KBD_RET;
        case SDLK_F13: return KBD_F13;
        case SDLK_F14: return KBD_F14;
        case SDLK_F15: return KBD_F15;
        default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return (uint8_t)(KBD_F1 + (sym - SDLK_F1));
    if (textMode) return 0;
    switch (sym) {
        case SDLK_KP_DIVIDE: return '/';
        case SDLK_KP_MULTIPLY: return '*';
        case SDLK_KP_MINUS: return '-';
        case SDLK_KP_PLUS: return '+';
        case SDLK_KP_EQUALS: return '=';
        case SDLK_KP_1: return KBD_END;
        case SDLK_KP_2: return KBD_DOWN;
        case SDLK_KP_3: return KBD_PGDN;
        case SDLK_KP_4: return KBD_LEFT;
        case SDLK_KP_5: return KBD_KP5;
        case SDLK_KP_6: return KBD_RIGHT;
        case SDLK_KP_7: return KBD_HOME;
        case SDLK_KP_8: return KBD_UP;
        case SDLK_KP_9: return KBD_PGUP;
        case SDLK_KP_0: return KBD_INSERT;
        case SDLK_KP_PERIOD: return KBD_DELETE;
        default: return 0;
    }
}

uint8_t ApplyKeyCodeAlias(uint8_t code) {
    for (const T_KCODEALIAS& pair : KCODEALIAS) {
        if (pair.KCODE_FROM == KBD_ERROR) break;
        if (pair.KCODE_FROM == code) return pair.KCODE_TO;
    }
    return code;
}

// One event of the terminal window: the key string it gives (empty for
// none), the text of a non-ASCII text input in text mode, and whether the
// mouse moved.
void HandleEvent(const SDL_Event& ev, bool textMode, std::string& a, std::string& text, bool& mouseMoved) {
    switch (ev.type) {
        case SDL_TEXTINPUT: {
            const std::string typed(ev.text.text, strnlen(ev.text.text, sizeof ev.text.text));
            const auto first = typed.empty() ? (uint8_t)0 : (uint8_t)typed[0];
            if (first == 0 || first >= 128) {
                // Outside text mode the lead byte of a non-ASCII character
                // would read as a cursor key: such input is ignored there.
                if (textMode) {
                    text = typed;
                    a = std::string(1, (char)KBD_UNICODE_FLAG);
                }
            } else {
                a = typed;
            }
            break;
        }
        case SDL_KEYDOWN:
            if (const uint8_t code = KeyDownCode(ev.key.keysym.sym, textMode); code != 0) a = std::string(1, (char)code);
            break;
        case SDL_MOUSEWHEEL: {
            uint8_t code = 0;
            if (ev.wheel.x > 0) code = KEYMAP[KMC_BUTTONWRIGHT].KCODE;
            if (ev.wheel.x < 0) code = KEYMAP[KMC_BUTTONWLEFT].KCODE;
            if (ev.wheel.y > 0) code = KEYMAP[KMC_BUTTONWUP].KCODE;
            if (ev.wheel.y < 0) code = KEYMAP[KMC_BUTTONWDOWN].KCODE;
            if (code != 0) a = std::string(1, (char)code);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) a = std::string(1, (char)RPK_MOUSEBUTTON);
            if (ev.button.button == SDL_BUTTON_MIDDLE) a = std::string(1, (char)KEYMAP[KMC_BUTTONMIDDLE].KCODE);
            if (ev.button.button == SDL_BUTTON_RIGHT) a = std::string(1, (char)RPK_RIGHTBUTTON);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT) a = std::string(1, (char)RPK_MOUSEBUTTONRELEASE);
            break;
        case SDL_MOUSEMOTION: mouseMoved = true; break;
        default: break;
    }
}

// The longest an untimed read sleeps in one wait; events wake it at once.
constexpr int IDLE_WAIT_MS = 250;

}  // namespace

namespace vg {

bool InWindow(int x, int y) {
    return x >= VG_WINDOW.X && x < VG_WINDOW.X + VG_WINDOW.W && y >= VG_WINDOW.Y && y < VG_WINDOW.Y + VG_WINDOW.H;
}

void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    VG_WINDOW = VGfx_Rect{(uint8_t)x1, (uint8_t)y1, (uint8_t)(x2 - x1 + 1), (uint8_t)(y2 - y1 + 1)};
    VG_X = (uint8_t)x1;
    VG_Y = (uint8_t)y1;
}

void GotoXY(int16_t x, int16_t y) {
    VG_X = (uint8_t)(VG_WINDOW.X + x - 1);
    VG_Y = (uint8_t)(VG_WINDOW.Y + y - 1);
}

int16_t WhereX() { return (int16_t)(VG_X - VG_WINDOW.X + 1); }
int16_t WhereY() { return (int16_t)(VG_Y - VG_WINDOW.Y + 1); }

void TextColor(const TermColor& c) { VG_FGCOLOR = SDL_Color{c.R, c.G, c.B, 0}; }
void TextBackground(const TermColor& c) { VG_BGCOLOR = SDL_Color{c.R, c.G, c.B, 0}; }

void Write(const std::string& text) {
    const int width = WidthMBCharStr(text);
    if (InWindow(VG_X, VG_Y) && !text.empty()) {
        // Each character goes into its own cells, and nothing is written past
        // the window's right edge, so that no text runs over a frame.
        const std::string shown = TERMINAL_BIDIRTL ? Conv_bidiRTL(text) : text;
        const int right = std::min<int>(VG_WINDOW.X + VG_WINDOW.W - 1, SCREENWIDTH);
        int x = VG_X;
        size_t i = 0;
        while (i < shown.size()) {
            const size_t n = CharBytesAt(shown, i);
            const int cells = n > 1 || IsWideLead(shown, i) ? 2 : 1;
            if (x + cells - 1 > right) break;
            PutCell(x, VG_Y, shown.substr(i, n), cells);
            x += cells;
            i += n;
        }
    }
    VG_X = (uint8_t)(VG_X + width);
}

void WriteLn() {
    VG_X = VG_WINDOW.X;
    VG_Y = (uint8_t)(VG_Y + 1);
}

void ClrScr() {
    ClearCells(VG_WINDOW.X, VG_WINDOW.Y, VG_WINDOW.W, VG_WINDOW.H);
    VG_X = VG_WINDOW.X;
    VG_Y = VG_WINDOW.Y;
}

void ClrEol() { ClearCells(VG_X, VG_Y, VG_WINDOW.X + VG_WINDOW.W - VG_X, 1); }

void CursorOn() {}

void Delay(int16_t ms) { SDL_Delay((uint32_t)std::max<int16_t>(ms, 0)); }

}  // namespace vg

void DoFlip() {
    if (GAME_WINDOW == nullptr) return;
    // A window resized since the last picture has a new surface, which
    // must be taken and painted before anything shows again.
    if (SurfaceIsStale()) RefitSurface();
    if (SDL_UpdateWindowSurface(GAME_WINDOW) != 0) {
        RefitSurface();
        SDL_UpdateWindowSurface(GAME_WINDOW);
    }
}

void RepaintTerminal() {
    RefitSurface();
    DoFlip();
}

std::unique_ptr<uint16_t[]> New_Conv_ToUni16(const std::string& text) {
    auto buffer = std::make_unique<uint16_t[]>(WCLEN / 2);
    const auto length = (int16_t)std::min<size_t>(text.size(), 32767);
    Conv_ToUni16(text.data(), length, reinterpret_cast<char*>(buffer.get()), WCLEN);
    return buffer;
}

SDL_Surface* I18N_TTF_RenderText(TTF_Font* font, const std::string& text, SDL_Color color) {
    return RenderAsGiven(font, TERMINAL_BIDIRTL ? Conv_bidiRTL(text) : text, color);
}

void FreeGlyphCache() {
    for (auto& [key, surface] : glyphCache) SDL_FreeSurface(surface);
    glyphCache.clear();
    glyphRenders = 0;
    glyphFormat = SDL_PIXELFORMAT_UNKNOWN;
}

SDL_Surface* PaintTerminalAfresh() {
    if (GAME_SCREEN == nullptr) return nullptr;
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, GAME_SCREEN->w, GAME_SCREEN->h,
                                                        GAME_SCREEN->format->BitsPerPixel, GAME_SCREEN->format->format);
    PaintAllCells(fresh);
    return fresh;
}

bool SaveTerminalCells(const std::string& file) {
    SDL_Surface* fresh = PaintTerminalAfresh();
    const bool saved = fresh != nullptr && IMG_SavePNG(fresh, file.c_str()) == 0;
    SDL_FreeSurface(fresh);
    return saved;
}

std::string TerminalCellsFile(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? file.substr(0, dot) : file) + ".cells.png";
}

bool SaveTerminalShot(const std::string& file) {
    DoFlip();  // a resize not yet taken is taken first
    return SaveTerminalScreen(file) && SaveTerminalCells(TerminalCellsFile(file));
}

int GlyphRenders() { return glyphRenders; }

uint8_t RPGKey_Raw(bool timed, std::string& text, bool textMode) {
    bool mouseMoved = false;
    DoFlip();
    std::string a;
    text.clear();
    if (timed) LAST_CLOCK_UPDATE = SDL_GetTicks();
    do {
        // A scripted key is handed over only once the last one has been read.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) == 0) FeedScriptedKeys();
        int wait = 0;
        if (timed) {
            const uint32_t now = SDL_GetTicks();
            const int64_t deadline = (int64_t)LAST_CLOCK_UPDATE + KEYWAIT - SLEEPGRANULARITY;
            if ((int64_t)now < deadline) {
                wait = (int)std::min<int64_t>((int64_t)LAST_CLOCK_UPDATE + KEYWAIT - now, KEYSAMPLINGINTERVAL);
            } else {
                a = std::string(1, (char)RPK_TIMEEVENT);
            }
        }
        SDL_Event ev;
        int got = 0;
        if (!timed) {
            got = SDL_WaitEventTimeout(&ev, IDLE_WAIT_MS);  // no busy polling while idle
        } else if (wait >= 1) {
            got = SDL_WaitEventTimeout(&ev, wait);
        } else {
            got = SDL_PollEvent(&ev);
        }
        if (got != 0) {
            const uint32_t window = EventWindow(ev);
            if (QRLVIEWER_WINDOWID >= 0 && (int64_t)window == QRLVIEWER_WINDOWID) {
                if (VIEWER_EVENT_HANDLER != nullptr) VIEWER_EVENT_HANDLER(ev);
            } else if (window != 0 && window == GAME_WINDOWID && ev.type == SDL_WINDOWEVENT) {
                // A resized window is painted afresh at once, an uncovered
                // one shown again.
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RepaintTerminal();
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) DoFlip();
            } else if (window != 0 && window == GAME_WINDOWID) {
                HandleEvent(ev, textMode, a, text, mouseMoved);
            }
        }
        if (!a.empty()) {
            if (a != RPGKEY_LASTEVENT) {
                RPGKEY_LASTEVENT = a;
            } else if (a[0] == (char)RPK_TIMEEVENT) {
                if (mouseMoved) {
                    mouseMoved = false;
                    a = std::string(1, (char)RPK_MOUSEMOTION);
                } else if (SDL_NOTIMEEVENT) {
                    a.clear();
                    // Wait a whole interval for the next one instead of
                    // spinning on an expired one.
                    LAST_CLOCK_UPDATE = SDL_GetTicks();
                }
            }
        }
    } while (a.empty());
    const uint8_t key = (uint8_t)a[0];
    return textMode ? key : ApplyKeyCodeAlias(key);
}

uint8_t RPGKey_Raw() {
    std::string text;
    return RPGKey_Raw(false, text, false);
}

bool PushScriptedSdlKey(const std::string& name) {
    std::string key = name;
    uint16_t mod = KMOD_NONE;
    if (key.size() > 5 && SDL_strncasecmp(key.c_str(), "Ctrl+", 5) == 0) {
        mod = KMOD_LCTRL;
        key.erase(0, 5);
    }
    SDL_Keycode sym = key.size() == 1 ? (SDL_Keycode)(uint8_t)key[0] : SDL_GetKeyFromName(key.c_str());
    if (mod != KMOD_NONE && sym >= 'A' && sym <= 'Z') sym = sym - 'A' + 'a';
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Event ev{};
    if (mod == KMOD_NONE && sym >= 32 && sym <= 126) {
        ev.type = SDL_TEXTINPUT;
        ev.text.windowID = GAME_WINDOWID;
        ev.text.text[0] = (char)sym;
        return SDL_PushEvent(&ev) == 1;
    }
    ev.type = SDL_KEYDOWN;
    ev.key.windowID = GAME_WINDOWID;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ev.key.keysym.mod = mod;
    return SDL_PushEvent(&ev) == 1;
}

bool ResizeTerminalWindow(int width, int height) {
    if (GAME_WINDOW == nullptr || width < 1 || height < 1) return false;
    SDL_SetWindowSize(GAME_WINDOW, width, height);
    return true;
}

bool SaveTerminalScreen(const std::string& file) {
    return GAME_SCREEN != nullptr && IMG_SavePNG(GAME_SCREEN, file.c_str()) == 0;
}

void PlaySoundEffect_Direct_Raw(const std::string& name) {
    if (name.size() < 3 || !SoundDeviceOpen()) return;
    for (SensibleSoundEffectList* s = SOUNDEFFECTLIST; s != nullptr; s = s->NEXT) {
        if (s->NAME == name) {
            Mix_PlayChannel(-1, s->CHUNK, 0);
            return;
        }
    }
    ErrorMessage_Fork("A sound effect file " + Quoted(name) + " was not found.");
}

void ClrZone_Raw(int zone) {
    const ZoneRect& r = ScreenZone[zone];
    vg::Window(r.X1, r.Y1, r.X2, r.Y2);
    VG_BGCOLOR = BLACK;
    vg::ClrScr();
    vg::Window(1, 1, ScreenColumns, ScreenRows);
}

void ClrScreen_Raw() {
    vg::Window(1, 1, ScreenColumns, ScreenRows);
    EnsureGrid();
    cells.assign(cells.size(), TermCell{});
    if (GAME_SCREEN != nullptr) SDL_FillRect(GAME_SCREEN, nullptr, MapColor(BLACK));
    VG_X = 1;
    VG_Y = 1;
}

namespace {

uint8_t ReadKeyOp(bool timed, std::string& text, bool textMode) { return RPGKey_Raw(timed, text, textMode); }
bool NoKeyWaits() { return false; }
void Nothing() {}

const TerminalOps ops{TerminalKind::Sdl, vg::Window,   vg::GotoXY,    vg::WhereX,  vg::WhereY,   vg::TextColor,
                      vg::TextBackground, vg::Write,   vg::WriteLn,   vg::ClrScr,  vg::ClrEol,   vg::CursorOn,
                      Nothing,            vg::Delay,   DoFlip,        ReadKeyOp,   NoKeyWaits,   Nothing,
                      SdlLineEntry,       PlaySoundEffect_Direct_Raw};

}  // namespace

const TerminalOps& SdlTerminal() { return ops; }

void InitAsciiSdlModule() {
    LogModuleStart("ascii_sdl");
    InstallTerminal(&SdlTerminal());
    ClrScreen_Raw();
}

void FinishAsciiSdlModule() {
    LogModuleFinish("ascii_sdl");
    if (InstalledTerminal() == &SdlTerminal()) InstallTerminal(nullptr);
    FreeGlyphCache();
}
