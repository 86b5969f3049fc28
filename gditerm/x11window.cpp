// The terminal window on X11.  The window's state keeps the names of the
// terminal's Windows design: MYHWND the window, BACKBMP the off-screen
// pixmap, BACKHDC its drawing context, MYFONT the font, MyWndProc the event
// handler, MyMain the opening, PrepareFont and DestroyFont.
#include "gditerm/x11window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/Xft/Xft.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/errmsg.h"
#include "core/termenc.h"
#include "gditerm/cellmarks.h"
#include "gditerm/pngfile.h"
#include "gditerm/w32crt.h"
#include "gditerm/wincfg.h"
#include "platform/timing.h"
#include "text/cp437.h"
#include "ui/keys.h"

namespace crt {

// The drawing context of the off-screen image: a GC for copying and an Xft
// draw for text and fills.
struct BackDC {
    GC Gc = nullptr;
    XftDraw* Draw = nullptr;
};

Display* DPY = nullptr;
::Window MYHWND = 0;
Pixmap BACKBMP = 0;
BackDC BACKHDC;
XftFont* MYFONT = nullptr;

namespace {

XftDraw* windowDraw = nullptr;  // for the cursor block, drawn on the window itself
GC markGc = nullptr;            // for the window's own marks on the pixmap
std::array<XftColor, 16> xftColors{};
bool colorsAllocated = false;
Atom wmDeleteWindow = 0;
XIM inputMethod = nullptr;
XIC inputContext = nullptr;
bool quitArrived = false;
void (*keyWaitHook)() = nullptr;
long cellsPainted = 0;

// What a cell of the pixmap shows, to skip cells that have not changed.
enum class Shown : uint8_t { Unknown, Empty, Blank, Narrow, Wide, Covered };
struct ShownCell {
    Shown Kind = Shown::Unknown;
    uint8_t Fg = 0, Bg = 0;
    uint8_t Bytes[MAXMULTIBYTELEN] = {};
};
std::vector<ShownCell> shown;

iconv_t toUtf8 = (iconv_t)-1, fromUtf8 = (iconv_t)-1;

void ForgetShownCells() {
    shown.assign((size_t)MAXCOL * (size_t)MAXROW, ShownCell{});
}

// The converter between the terminal encoding and UTF-8 (for the
// multibyte encodings other than UTF-8 itself).
std::string Convert(iconv_t& cd, const char* to, const char* from, const std::string& text) {
    if (cd == (iconv_t)-1) cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return std::string();
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == (size_t)-1) return std::string();
    out.resize(out.size() - outLeft);
    return out;
}

// A byte of a single-byte character set as UTF-8: the CP437 box bytes the
// screens write through that table; any other byte in the terminal's own
// character set (so 0x80 is the euro sign in CP1252 and 0xA4 in
// ISO-8859-15), Latin-1 where the converter does not know the set.
std::string SingleByteCellUtf8(uint8_t b) {
    static std::string tableCharset;
    static std::array<std::string, 128> upper;
    if (b < 128 || Cp437ToUnicode(b) != 0) return SingleByteToUtf8(b);
    if (tableCharset != TERMINAL_CHARSET || upper[0].empty()) {
        tableCharset = TERMINAL_CHARSET;
        iconv_t cd = TERMINAL_CHARSET.empty() ? (iconv_t)-1 : iconv_open("UTF-8", TERMINAL_CHARSET.c_str());
        for (int i = 0; i < 128; ++i) {
            std::string& out = upper[(size_t)i];
            out = Utf8Of((uint32_t)(128 + i));
            if (cd == (iconv_t)-1) continue;
            char in = (char)(128 + i);
            char buffer[8];
            char* src = &in;
            char* dst = buffer;
            size_t inLeft = 1, outLeft = sizeof buffer;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &inLeft, &dst, &outLeft) != (size_t)-1) out.assign(buffer, sizeof buffer - outLeft);
        }
        if (cd != (iconv_t)-1) iconv_close(cd);
    }
    return upper[(size_t)(b - 128)];
}

// A cell's bytes (terminal encoding) as UTF-8 for the font.  A byte below
// 32 is a control code in every encoding; the screens write the CP437
// arrows there (the map's edge markers), so such a byte goes through the
// CP437 table whatever the character set (one with no picture draws
// nothing), as do the box bytes of a single-byte character set.
std::string CellUtf8(const uint8_t* bytes, int len) {
    const std::string text(reinterpret_cast<const char*>(bytes), (size_t)len);
    if (len == 1 && bytes[0] < 32) {
        const uint32_t cp = Cp437ToUnicode(bytes[0]);
        return cp != 0 ? Utf8Of(cp) : std::string();
    }
    switch (TENC) {
        case UTF8: return text;
        case SINGLEBYTE:
        case ENC_UNKNOWN: return len == 1 ? SingleByteCellUtf8(bytes[0]) : text;
        default: return Convert(toUtf8, "UTF-8", TERMINAL_CHARSET.c_str(), text);
    }
}

// The code point of a text of one character of three UTF-8 bytes or
// fewer; 0 for any other text.
uint32_t SingleCodePoint(const std::string& utf8) {
    const auto b = [&](size_t i) { return (uint32_t)(uint8_t)utf8[i]; };
    if (utf8.size() == 1 && b(0) < 0x80) return b(0);
    if (utf8.size() == 2 && (b(0) & 0xE0) == 0xC0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (utf8.size() == 3 && (b(0) & 0xF0) == 0xE0) {
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    }
    return 0;
}

int faceAdvance = 0;  // the single advance of the open face

int AdvanceOf(XftFont* font, FcChar32 cp) {
    XGlyphInfo g;
    XftTextExtents32(DPY, font, &cp, 1, &g);
    return g.xOff;
}

// The window draws its own box lines always, and its own triangles and
// arrows when the face has none or draws them at another advance than its
// letters.
bool OwnMarkFor(uint32_t cp) {
    if (IsBoxLineCodePoint(cp)) return true;
    if (!IsPointerCodePoint(cp)) return false;
    return XftCharExists(DPY, MYFONT, cp) == False || AdvanceOf(MYFONT, cp) != faceAdvance;
}

// Typed text (UTF-8) in the terminal encoding.
std::string TypedInTerminalEncoding(const std::string& utf8) {
    switch (TENC) {
        case UTF8: return utf8;
        case SINGLEBYTE:
        case ENC_UNKNOWN: {
            if (TERMINAL_CHARSET.empty()) return utf8;
            const std::string out = Convert(fromUtf8, TERMINAL_CHARSET.c_str(), "UTF-8", utf8);
            return out;
        }
        default: return Convert(fromUtf8, TERMINAL_CHARSET.c_str(), "UTF-8", utf8);
    }
}

void AllocateColors() {
    Visual* visual = DefaultVisual(DPY, DefaultScreen(DPY));
    Colormap cmap = DefaultColormap(DPY, DefaultScreen(DPY));
    for (size_t i = 0; i < xftColors.size(); ++i) {
        const uint32_t c = COLORTABLE[i];
        XRenderColor rc{(unsigned short)(RedOf(c) * 257), (unsigned short)(GreenOf(c) * 257),
                        (unsigned short)(BlueOf(c) * 257), 0xFFFF};
        XftColorAllocValue(DPY, visual, cmap, &rc, &xftColors[i]);
    }
    colorsAllocated = true;
}

void FreeColors() {
    if (!colorsAllocated) return;
    Visual* visual = DefaultVisual(DPY, DefaultScreen(DPY));
    Colormap cmap = DefaultColormap(DPY, DefaultScreen(DPY));
    for (XftColor& c : xftColors) XftColorFree(DPY, visual, cmap, &c);
    colorsAllocated = false;
}

const XftColor& ColorOfByte(int b) { return xftColors[(size_t)(b & MAXCOLORTABLE)]; }

// fontconfig's weight for a Windows weight (1..900; 0 the default).
int FontconfigWeight(int16_t weight) {
    if (weight <= 0) return FC_WEIGHT_REGULAR;
    return FcWeightFromOpenType(std::min<int>(weight, 1000));
}

// The face "Terminal" names: DejaVu Sans Mono, which the set-up installs
// (Debian's fonts-dejavu-core): fixed pitch, with the box-drawing
// characters, arrows and triangles, and every Latin letter the shipped
// texts can hold.  Any other name is a face of the font configuration.
constexpr const char* TERMINAL_FACE = "DejaVu Sans Mono";

std::string FaceOfName(const std::string& name) {
    return name == "Terminal" ? std::string(TERMINAL_FACE) : name.substr(0, 31);
}

// True when one of the matched pattern's families is the face asked for:
// the font configuration gives some other face for a name it does not have.
bool IsFamily(FcPattern* match, const std::string& face) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.c_str())) == 0) return true;
    }
    return false;
}

// The rendering settings are the window's own, not the machine's: grey
// anti-aliasing with slight hinting, no sub-pixel colours, outlines only.
void PinRendering(FcPattern* p) {
    const char* bools[] = {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBEDDED_BITMAP};
    const FcBool values[] = {FcTrue, FcTrue, FcFalse, FcFalse};
    for (size_t i = 0; i < 4; ++i) {
        FcPatternDel(p, bools[i]);
        FcPatternAddBool(p, bools[i], values[i]);
    }
    FcPatternDel(p, FC_HINT_STYLE);
    FcPatternAddInteger(p, FC_HINT_STYLE, FC_HINT_SLIGHT);
    FcPatternDel(p, FC_RGBA);
    FcPatternAddInteger(p, FC_RGBA, FC_RGBA_NONE);
    FcPatternDel(p, FC_LCD_FILTER);
    FcPatternAddInteger(p, FC_LCD_FILTER, FC_LCD_NONE);
}

// The face at that pixel size, or none when the configuration does not
// have it.
XftFont* OpenFaceAt(const std::string& face, double pixels, int16_t weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
    FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    FcPattern* match = XftFontMatch(DPY, DefaultScreen(DPY), pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return nullptr;
    if (!IsFamily(match, face)) {
        FcPatternDestroy(match);
        return nullptr;
    }
    PinRendering(match);
    XftFont* font = XftFontOpenPattern(DPY, match);  // owns the pattern from now on
    if (font == nullptr) FcPatternDestroy(match);
    return font;
}

// The advance every printable ASCII character of the face has; 0 when
// they differ (a proportional face).
int SingleAdvance(XftFont* font) {
    const int advance = AdvanceOf(font, 'M');
    for (FcChar32 c = 32; c < 127; ++c) {
        if (XftCharExists(DPY, font, c) == False || AdvanceOf(font, c) != advance) return 0;
    }
    return advance;
}

// The face sized to the cell: its line (ascent and descent) within the
// cell's height, as a Windows font of that height is, and its advance
// within the cell's width.  None when the face is not there or has not
// one advance for every character.
XftFont* OpenFont(const std::string& name, int16_t height, int16_t width, int16_t weight) {
    const std::string face = FaceOfName(name);
    double pixels = height;
    for (int attempt = 0; attempt < 6; ++attempt) {
        XftFont* font = OpenFaceAt(face, pixels, weight);
        if (font == nullptr) return nullptr;
        const int advance = SingleAdvance(font);
        if (advance == 0) {
            ErrorMessage_Fork("WARNING: w32crt. The face \"" + face + "\" has not one advance for every character.");
            XftFontClose(DPY, font);
            return nullptr;
        }
        const int line = font->ascent + font->descent;
        if ((line <= height && advance <= width) || pixels <= 4) {
            faceAdvance = advance;
            return font;
        }
        XftFontClose(DPY, font);
        // Smaller by the larger overshoot, and a little more each time the
        // rounding of the face's metrics keeps it too large.
        const double scale = std::min((double)height / line, (double)width / advance);
        pixels = std::max(4.0, pixels * std::min(scale, 0.98) - attempt * 0.25);
    }
    return nullptr;
}

void MessageBoxX(const std::string& text, const std::string& caption) { ErrorMessage_Fork(caption + ": " + text); }

void DestroyFont() {
    if (MYFONT == nullptr) return;
    XftFontClose(DPY, MYFONT);
    MYFONT = nullptr;
}

// The font at FONTH pixels and FONTWEIGHT; failing that "Terminal" 16 x 8
// at the default weight.  No font at all ends the program.
bool PrepareFont() {
    MYFONT = OpenFont(FONTNAME, FONTH, FONTW, FONTWEIGHT);
    if (MYFONT != nullptr) return true;
    ErrorMessage_Fork("WARNING: w32crt. The face \"" + FaceOfName(FONTNAME) +
                      "\" is not installed or has not one advance; \"Terminal\" is used.");
    FONTH = 16;
    FONTW = 8;
    FONTNAME = "Terminal";
    FONTWEIGHT = 0;
    MYFONT = OpenFont(FONTNAME, FONTH, FONTW, FONTWEIGHT);
    if (MYFONT == nullptr) {
        ErrorMessage_Fork(std::string("w32crt. The face \"") + TERMINAL_FACE +
                          "\" is missing: the set-up installs it (Debian's fonts-dejavu-core).");
    }
    return MYFONT != nullptr;
}

int ClientWidth() { return FONTW * MAXCOL; }
int ClientHeight() { return FONTH * MAXROW; }

// The window's "create": the off-screen image and its drawing context, the
// font, the colours.
bool CreateBackImage() {
    const int screen = DefaultScreen(DPY);
    // The font first: its fallback sets the cell size the image has.
    if (!PrepareFont()) return false;
    BACKBMP = XCreatePixmap(DPY, MYHWND, (unsigned)ClientWidth(), (unsigned)ClientHeight(),
                            (unsigned)DefaultDepth(DPY, screen));
    BACKHDC.Gc = XCreateGC(DPY, BACKBMP, 0, nullptr);
    markGc = XCreateGC(DPY, BACKBMP, 0, nullptr);
    BACKHDC.Draw = XftDrawCreate(DPY, BACKBMP, DefaultVisual(DPY, screen), DefaultColormap(DPY, screen));
    windowDraw = XftDrawCreate(DPY, MYHWND, DefaultVisual(DPY, screen), DefaultColormap(DPY, screen));
    AllocateColors();
    XSetForeground(DPY, BACKHDC.Gc, BlackPixel(DPY, screen));
    XFillRectangle(DPY, BACKBMP, BACKHDC.Gc, 0, 0, (unsigned)ClientWidth(), (unsigned)ClientHeight());
    ForgetShownCells();
    return true;
}

void DestroyBackImage() {
    DestroyFont();
    if (windowDraw != nullptr) XftDrawDestroy(windowDraw);
    windowDraw = nullptr;
    if (BACKHDC.Draw != nullptr) XftDrawDestroy(BACKHDC.Draw);
    if (BACKHDC.Gc != nullptr) XFreeGC(DPY, BACKHDC.Gc);
    if (markGc != nullptr) XFreeGC(DPY, markGc);
    markGc = nullptr;
    BACKHDC = BackDC{};
    if (BACKBMP != 0) XFreePixmap(DPY, BACKBMP);
    BACKBMP = 0;
    FreeColors();
    shown.clear();
}

void OpenInputMethod() {
    // The input method is opened in the environment's character type, so
    // that it composes what the player's keyboard is set up for; the game
    // itself goes on in the character type it had.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr || XSupportsLocale() == False) std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("");
    inputMethod = XOpenIM(DPY, nullptr, nullptr, nullptr);
    if (inputMethod == nullptr) {
        XSetLocaleModifiers("@im=none");
        inputMethod = XOpenIM(DPY, nullptr, nullptr, nullptr);
    }
    if (inputMethod != nullptr) {
        inputContext = XCreateIC(inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                 MYHWND, XNFocusWindow, MYHWND, nullptr);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

void CloseInputMethod() {
    if (inputContext != nullptr) XDestroyIC(inputContext);
    inputContext = nullptr;
    if (inputMethod != nullptr) XCloseIM(inputMethod);
    inputMethod = nullptr;
}

void SetFixedSize(int w, int h, bool placed) {
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize | PSize | (placed ? USPosition : PPosition);
    hints->min_width = hints->max_width = hints->width = w;
    hints->min_height = hints->max_height = hints->height = h;
    hints->x = WIN_X;
    hints->y = WIN_Y;
    XSetWMNormalHints(DPY, MYHWND, hints);
    XFree(hints);
}

// The special keys of the keyboard: the codes of the navigation, function
// and keypad keys; 0 for keys that bring a typed character or nothing.
int SpecialKeyCode(KeySym sym) {
    if (sym >= XK_F1 && sym <= XK_F20) return KBD_F1 + (int)(sym - XK_F1);
    if (sym >= XK_F21 && sym <= XK_F24) return -1;  // ignored
    switch (sym) {
        case XK_KP_Begin:
        case XK_Clear: return KBD_KP5;
        case XK_Prior:
        case XK_KP_Prior: return KBD_PGUP;
        case XK_Next:
        case XK_KP_Next: return KBD_PGDN;
        case XK_End:
        case XK_KP_End: return KBD_END;
        case XK_Home:
        case XK_KP_Home: return KBD_HOME;
        case XK_Left:
        case XK_KP_Left: return KBD_LEFT;
        case XK_Up:
        case XK_KP_Up: return KBD_UP;
        case XK_Right:
        case XK_KP_Right: return KBD_RIGHT;
        case XK_Down:
        case XK_KP_Down: return KBD_DOWN;
        case XK_Insert:
        case XK_KP_Insert: return KBD_INSERT;
        case XK_Delete:
        case XK_KP_Delete:
        case XK_KP_Decimal: return KBD_DELETE;
        case XK_KP_Separator: return ',';
        default: return 0;
    }
}

// A key symbol that stands for a character, as UTF-8: Latin-1 symbols are
// their code points, Unicode symbols carry theirs; "" for any other.
std::string SymbolText(KeySym sym) {
    if (sym >= 0x20 && sym <= 0x7E) return std::string(1, (char)sym);
    if (sym >= 0xA0 && sym <= 0xFF) return Utf8Of((uint32_t)sym);
    if ((sym & 0xFF000000UL) == 0x01000000UL) return Utf8Of((uint32_t)(sym & 0xFFFFFF));
    return std::string();
}

// The typed text of a key press (UTF-8): through the input method when
// there is one, else the plain lookup.  Text the lookup cannot give in the
// current character type is taken from the key symbol.
std::string TypedText(XKeyEvent& ev, KeySym& sym) {
    char buffer[64];
    int n = 0;
    if (inputContext != nullptr) {
        Status status = 0;
        n = Xutf8LookupString(inputContext, &ev, buffer, (int)sizeof buffer, &sym, &status);
        if (status != XLookupChars && status != XLookupBoth) n = 0;
        if (status == XLookupChars) sym = NoSymbol;
        if (status == XLookupNone || status == XBufferOverflow) return std::string();
    } else {
        n = XLookupString(&ev, buffer, (int)sizeof buffer, &sym, nullptr);
        if (n > 0 && (uint8_t)buffer[0] >= 0x80) n = 0;  // in the character type, not UTF-8
    }
    if (n > 0) return std::string(buffer, (size_t)n);
    return SymbolText(sym);
}

void HandleKeyPress(XKeyEvent& ev) {
    KeySym sym = NoSymbol;
    const std::string typed = TypedText(ev, sym);
    const int code = SpecialKeyCode(sym);
    if (code > 0) {
        KeyBufPut((uint8_t)code, false);
        return;
    }
    if (code < 0) return;
    // Ctrl+Enter brings a line feed, as the Windows keyboard does.
    if ((sym == XK_Return || sym == XK_KP_Enter) && (ev.state & ControlMask) != 0) {
        KeyBufPut(KBD_LF, true);
        return;
    }
    if (sym == XK_KP_Enter && typed.empty()) {
        KeyBufPut(KBD_RET, true);
        return;
    }
    // One key per byte of the character in the terminal encoding, as
    // double-byte characters arrive in a Windows character message.
    for (char c : TypedInTerminalEncoding(typed)) KeyBufPut((uint8_t)c, true);
}

// The grid's size is fixed for the run, and the window has no sizing
// border: a window manager that sizes it anyway (maximising, tiling) is
// asked once per size for the grid's size back.  Whatever size the window
// has, the grid is shown at its top-left and the rest is the window's black
// background, so nothing of an earlier picture stays.
int lastConfiguredW = 0, lastConfiguredH = 0;
void KeepClientSize(int w, int h) {
    if (w == lastConfiguredW && h == lastConfiguredH) return;
    lastConfiguredW = w;
    lastConfiguredH = h;
    if (w == ClientWidth() && h == ClientHeight()) return;
    XResizeWindow(DPY, MYHWND, (unsigned)ClientWidth(), (unsigned)ClientHeight());
    XClearArea(DPY, MYHWND, 0, 0, 0, 0, True);
}

// The window's event handler.
void MyWndProc(XEvent& ev) {
    switch (ev.type) {
        case Expose:
            if (BACKBMP != 0) {
                XCopyArea(DPY, BACKBMP, MYHWND, BACKHDC.Gc, ev.xexpose.x, ev.xexpose.y, (unsigned)ev.xexpose.width,
                          (unsigned)ev.xexpose.height, ev.xexpose.x, ev.xexpose.y);
            }
            break;
        case ClientMessage:
            if ((Atom)ev.xclient.data.l[0] == wmDeleteWindow) {
                // The player cannot close the terminal: the game ends from
                // its own menu, which writes what needs writing.
                if (!BWINDOWCLOSING) MessageBoxX("Please Quit from a game menu.", "Sorry");
            }
            break;
        case ConfigureNotify: KeepClientSize(ev.xconfigure.width, ev.xconfigure.height); break;
        case KeyPress: HandleKeyPress(ev.xkey); break;
        case MappingNotify: XRefreshKeyboardMapping(&ev.xmapping); break;
        default: break;
    }
}

void HandleEvent(XEvent& ev) {
    if (XFilterEvent(&ev, None) == True) return;
    // Events left over from a window closed before this one.
    if (ev.type != MappingNotify && ev.xany.window != MYHWND) return;
    MyWndProc(ev);
}

// At the end of the run: the connection, then the font configuration's
// caches.
void CloseDisplay() {
    if (DPY == nullptr) return;
    CloseInputMethod();
    DestroyBackImage();
    XCloseDisplay(DPY);
    DPY = nullptr;
    FcFini();
}

[[noreturn]] void Abort(const std::string& line) {
    ErrorMessage(line);
    std::exit(255);
}

// Opening the window.
bool MyMain(int16_t cols, int16_t rows) {
    LoadWinCfg(cols, rows);
    if (DPY == nullptr) {
        DPY = XOpenDisplay(nullptr);
        if (DPY == nullptr) Abort("ERROR- w32crt. cannot open the X display.");
        std::atexit(CloseDisplay);
    }
    quitArrived = false;
    lastConfiguredW = lastConfiguredH = 0;
    const int screen = DefaultScreen(DPY);
    MYHWND = XCreateSimpleWindow(DPY, RootWindow(DPY, screen), 0, 0, 10, 10, 0, BlackPixel(DPY, screen),
                                 BlackPixel(DPY, screen));
    if (MYHWND == 0) Abort("ERROR- w32crt. cannot create the window.");
    XStoreName(DPY, MYHWND, "Halvork");
    XClassHint* cls = XAllocClassHint();
    cls->res_name = const_cast<char*>("hvarena-gdi");
    cls->res_class = const_cast<char*>("HVWindow");
    XSetClassHint(DPY, MYHWND, cls);
    XFree(cls);
    wmDeleteWindow = XInternAtom(DPY, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(DPY, MYHWND, &wmDeleteWindow, 1);
    XSelectInput(DPY, MYHWND, KeyPressMask | ExposureMask | StructureNotifyMask | FocusChangeMask);
    if (!CreateBackImage()) {
        MessageBoxX("failed to create font. program will be aborted.", "Sorry");
        DisposeWindow();
        std::exit(255);
    }
    OpenInputMethod();

    const int w = ClientWidth(), h = ClientHeight();
    const bool placed = !(WIN_X == -1 && WIN_Y == -1);
    if (!placed) {
        WIN_X = (DisplayWidth(DPY, screen) - w) / 2;
        WIN_Y = (DisplayHeight(DPY, screen) - h) / 2;
    }
    SetFixedSize(w, h, placed);
    XMoveResizeWindow(DPY, MYHWND, WIN_X, WIN_Y, (unsigned)w, (unsigned)h);
    XMapWindow(DPY, MYHWND);
    XFlush(DPY);
    return true;
}

bool Open(int16_t cols, int16_t rows) {
    if (MYHWND != 0) return true;  // the window stays for the whole run
    return MyMain(cols, rows);
}

}  // namespace

std::string CellGlyphUtf8(const uint8_t* bytes, int len) { return CellUtf8(bytes, len); }

bool CellDrawsOwnMark(const uint8_t* bytes, int len) {
    const uint32_t cp = SingleCodePoint(CellUtf8(bytes, len));
    return DPY != nullptr && MYFONT != nullptr && OwnMarkFor(cp);
}

namespace {

void SetCellClip(int px, int py, int width) {
    XRectangle r{(short)px, (short)py, (unsigned short)width, (unsigned short)FONTH};
    XftDrawSetClipRectangles(BACKHDC.Draw, 0, 0, &r, 1);
    XSetClipRectangles(DPY, markGc, 0, 0, &r, 1, Unsorted);
}

void DrawMark(const CellMark& mark, int px, int py, uint8_t fg) {
    XSetForeground(DPY, markGc, ColorOfByte(fg).pixel);
    for (const MarkRect& r : mark.Rects) {
        if (r.W > 0 && r.H > 0) XFillRectangle(DPY, BACKBMP, markGc, px + r.X, py + r.Y, (unsigned)r.W, (unsigned)r.H);
    }
    for (const MarkTriangle& t : mark.Triangles) {
        XPoint pts[3];
        for (int i = 0; i < 3; ++i) pts[i] = XPoint{(short)(px + t.X[i]), (short)(py + t.Y[i])};
        XFillPolygon(DPY, BACKBMP, markGc, pts, 3, Convex, CoordModeOrigin);
        // The outline too, so that a thin triangle keeps its edges.
        XPoint loop[4] = {pts[0], pts[1], pts[2], pts[0]};
        XDrawLines(DPY, BACKBMP, markGc, loop, 4, CoordModeOrigin);
    }
}

// Paints one cell (and, for a double-width character, the one after it):
// its whole rectangle in its background, then its glyph or mark, clipped
// to the rectangle, so that no part of a glyph reaches a neighbour and
// each cell's pixels depend on its own contents only.
void PaintCell(int x, int y, const uint8_t* bytes, int len, uint8_t fg, uint8_t bg, bool wide) {
    const int px = x * FONTW, py = y * FONTH;
    const int width = wide ? 2 * FONTW : FONTW;
    SetCellClip(px, py, width);
    XftDrawRect(BACKHDC.Draw, &ColorOfByte(bg), px, py, (unsigned)width, (unsigned)FONTH);
    if (len == 0 || (len == 1 && bytes[0] == ' ')) return;
    const std::string utf8 = CellUtf8(bytes, len);
    if (utf8.empty()) return;
    const uint32_t cp = SingleCodePoint(utf8);
    if (OwnMarkFor(cp)) {
        DrawMark(MarkOf(cp, FONTW, FONTH), px, py, fg);
        return;
    }
    const auto* text = reinterpret_cast<const FcChar8*>(utf8.data());
    int tx = px;
    if (!wide) {
        // A single-byte character is centred on its cell.
        XGlyphInfo extents;
        XftTextExtentsUtf8(DPY, MYFONT, text, (int)utf8.size(), &extents);
        tx = px + FONTW / 2 - extents.xOff / 2;
    }
    XftDrawStringUtf8(BACKHDC.Draw, &ColorOfByte(fg), MYFONT, tx, py + MYFONT->ascent, text, (int)utf8.size());
}

bool SameShown(const ShownCell& a, Shown kind, uint8_t fg, uint8_t bg, const uint8_t* bytes) {
    if (a.Kind != kind || a.Bg != bg) return false;
    if (kind == Shown::Empty || kind == Shown::Blank || kind == Shown::Covered) return true;
    return a.Fg == fg && std::memcmp(a.Bytes, bytes, MAXMULTIBYTELEN) == 0;
}

void Remember(int index, Shown kind, uint8_t fg, uint8_t bg, const uint8_t* bytes) {
    ShownCell& s = shown[(size_t)index];
    s.Kind = kind;
    s.Fg = fg;
    s.Bg = bg;
    std::memcpy(s.Bytes, bytes, MAXMULTIBYTELEN);
}

// Cells x1..x2 of rows y1..y2 from the cell buffer into the pixmap: an
// empty cell shows the current background, a blank its own; a multibyte
// character is drawn left-aligned over its cell and the next one.
void Paint(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (BWINDOWCLOSING || MYFONT == nullptr || BACKHDC.Draw == nullptr || VIRTUALSCREEN == nullptr) return;
    x1 = std::max<int16_t>(x1, 0);
    y1 = std::max<int16_t>(y1, 0);
    x2 = std::min<int16_t>(x2, (int16_t)(MAXCOL - 1));
    y2 = std::min<int16_t>(y2, (int16_t)(MAXROW - 1));
    static const uint8_t none[MAXMULTIBYTELEN] = {};
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int i = y * MAXCOL + x;
            const uint8_t* bytes = &VIRTUALSCREEN[(size_t)i * MAXMULTIBYTELEN];
            const uint8_t fg = FGCOL[i], bg = BGCOL[i];
            if (bytes[0] == 0) {
                const auto fill = (uint8_t)CURRBGC;
                if (SameShown(shown[(size_t)i], Shown::Empty, 0, fill, none)) continue;
                PaintCell(x, y, none, 0, 0, fill, false);
                Remember(i, Shown::Empty, 0, fill, none);
                ++cellsPainted;
                continue;
            }
            if (bytes[0] == ' ') {
                if (SameShown(shown[(size_t)i], Shown::Blank, 0, bg, none)) continue;
                PaintCell(x, y, none, 0, 0, bg, false);
                Remember(i, Shown::Blank, 0, bg, none);
                ++cellsPainted;
                continue;
            }
            const int16_t len = LengthMBChar(bytes[0], TENC);
            if (len > 1) {
                const int n = std::min<int>(len, MAXMULTIBYTELEN);
                const bool hasNext = x + 1 < MAXCOL;
                const bool same = SameShown(shown[(size_t)i], Shown::Wide, fg, bg, bytes) &&
                                  (!hasNext || SameShown(shown[(size_t)i + 1], Shown::Covered, 0, bg, none));
                if (!same) {
                    PaintCell(x, y, bytes, n, fg, bg, hasNext);
                    Remember(i, Shown::Wide, fg, bg, bytes);
                    if (hasNext) Remember(i + 1, Shown::Covered, 0, bg, none);
                    ++cellsPainted;
                }
                ++x;  // the next cell is covered
                continue;
            }
            if (SameShown(shown[(size_t)i], Shown::Narrow, fg, bg, bytes)) continue;
            PaintCell(x, y, bytes, 1, fg, bg, false);
            Remember(i, Shown::Narrow, fg, bg, bytes);
            ++cellsPainted;
        }
    }
}

void Present() {
    if (DPY == nullptr || MYHWND == 0 || BACKBMP == 0) return;
    XCopyArea(DPY, BACKBMP, MYHWND, BACKHDC.Gc, 0, 0, (unsigned)ClientWidth(), (unsigned)ClientHeight(), 0, 0);
    XFlush(DPY);
}

void CursorBlock(int16_t x, int16_t y, uint8_t color) {
    if (windowDraw == nullptr) return;
    XftDrawRect(windowDraw, &ColorOfByte(color), x * FONTW, y * FONTH, (unsigned)FONTW, (unsigned)FONTH);
    XFlush(DPY);
}

// One keyboard event, when one waits.
void PumpOne() {
    if (DPY == nullptr || MYHWND == 0) return;
    XEvent ev;
    if (XCheckWindowEvent(DPY, MYHWND, KeyPressMask | KeyReleaseMask, &ev)) HandleEvent(ev);
}

// Every waiting event; none waiting: the 10 ms sleep.
bool PumpAll(int16_t waitMs) {
    if (quitArrived || DPY == nullptr || MYHWND == 0) return false;
    if (keyWaitHook != nullptr) keyWaitHook();
    if (!KeyBufEmpty()) return true;
    if (XPending(DPY) == 0) {
        PlatformSleepMs((uint32_t)std::max<int16_t>(waitMs, 1));
        return true;
    }
    while (XPending(DPY) > 0) {
        XEvent ev;
        XNextEvent(DPY, &ev);
        HandleEvent(ev);
    }
    return true;
}

bool QuitArrived() { return quitArrived; }

void Sleep(int16_t ms) {
    if (ms > 0) PlatformSleepMs((uint32_t)ms);
}

// The window's "destroy": the font, the pixmap and its context, the window.
void Close() {
    if (DPY == nullptr) return;
    CloseInputMethod();
    DestroyBackImage();
    if (MYHWND != 0) XDestroyWindow(DPY, MYHWND);
    MYHWND = 0;
    XFlush(DPY);
    // The connection stays for the rest of the run: the font and render
    // libraries keep per-connection caches that a second connection at the
    // same address would find stale.
    if (toUtf8 != (iconv_t)-1) iconv_close(toUtf8);
    if (fromUtf8 != (iconv_t)-1) iconv_close(fromUtf8);
    toUtf8 = fromUtf8 = (iconv_t)-1;
    quitArrived = true;
}

const CrtWindowBackend backend{Open, Paint, Present, CursorBlock, PumpOne, PumpAll, QuitArrived, Sleep, MessageBoxX,
                               Close};

// A key code that brings the key symbol: the keyboard's own, else a spare
// code given the symbol.
KeyCode KeyCodeFor(KeySym sym) {
    KeyCode code = XKeysymToKeycode(DPY, sym);
    if (code != 0) return code;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(DPY, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(DPY, (KeyCode)minCode, maxCode - minCode + 1, &perCode);
    for (int c = maxCode; c >= minCode && code == 0; --c) {
        bool spare = true;
        for (int k = 0; k < perCode; ++k) spare = spare && map[(c - minCode) * perCode + k] == NoSymbol;
        if (spare) code = (KeyCode)c;
    }
    XFree(map);
    if (code == 0) return 0;
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(DPY, code, 2, syms, 1);
    XSync(DPY, False);
    // Take the mapping change before the key arrives.
    XEvent ev;
    while (XCheckTypedEvent(DPY, MappingNotify, &ev)) XRefreshKeyboardMapping(&ev.xmapping);
    return code;
}

}  // namespace

const CrtWindowBackend& X11Backend() { return backend; }
void UseX11Window() { SetCrtWindowBackend(&backend); }
void SetKeyWaitHook(void (*hook)()) { keyWaitHook = hook; }

namespace {

// An X error while reading the window's pixels (a window off the screen or
// not shown) makes the read fail instead of ending the program.
bool readFailed = false;
int NoteReadError(Display*, XErrorEvent*) {
    readFailed = true;
    return 0;
}

// The pixels of a drawable as 0xRRGGBB, row by row; empty when they cannot
// be read.
std::vector<uint32_t> ReadPixels(Drawable d, int w, int h) {
    std::vector<uint32_t> px;
    XSync(DPY, False);
    readFailed = false;
    auto* previous = XSetErrorHandler(NoteReadError);
    XImage* image = XGetImage(DPY, d, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    XSync(DPY, False);
    XSetErrorHandler(previous);
    if (image == nullptr || readFailed) {
        if (image != nullptr) XDestroyImage(image);
        return px;
    }
    Visual* visual = DefaultVisual(DPY, DefaultScreen(DPY));
    auto channel = [](unsigned long p, unsigned long mask) {
        if (mask == 0) return 0u;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long max = mask >> shift;
        return (unsigned)(((p & mask) >> shift) * 255 / max);
    };
    px.resize((size_t)w * (size_t)h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            px[(size_t)y * (size_t)w + (size_t)x] = (channel(p, visual->red_mask) << 16) |
                                                    (channel(p, visual->green_mask) << 8) |
                                                    channel(p, visual->blue_mask);
        }
    }
    XDestroyImage(image);
    return px;
}

}  // namespace

bool X11WindowPixels(std::vector<uint32_t>& px, int& w, int& h) {
    px.clear();
    if (DPY == nullptr || MYHWND == 0 || BACKBMP == 0) return false;
    w = ClientWidth();
    h = ClientHeight();
    px = ReadPixels(MYHWND, w, h);
    return !px.empty();
}

bool X11CellsAfreshPixels(std::vector<uint32_t>& px, int& w, int& h) {
    px.clear();
    if (DPY == nullptr || MYHWND == 0 || BACKBMP == 0 || MYFONT == nullptr) return false;
    w = ClientWidth();
    h = ClientHeight();
    // The same painting into a new image that has shown nothing yet.
    const int screen = DefaultScreen(DPY);
    const Pixmap keptBmp = BACKBMP;
    XftDraw* const keptDraw = BACKHDC.Draw;
    std::vector<ShownCell> keptShown;
    keptShown.swap(shown);
    const long keptCount = cellsPainted;
    BACKBMP = XCreatePixmap(DPY, MYHWND, (unsigned)w, (unsigned)h, (unsigned)DefaultDepth(DPY, screen));
    BACKHDC.Draw = XftDrawCreate(DPY, BACKBMP, DefaultVisual(DPY, screen), DefaultColormap(DPY, screen));
    GC fill = XCreateGC(DPY, BACKBMP, 0, nullptr);
    XSetForeground(DPY, fill, BlackPixel(DPY, screen));
    XFillRectangle(DPY, BACKBMP, fill, 0, 0, (unsigned)w, (unsigned)h);
    XFreeGC(DPY, fill);
    ForgetShownCells();
    Paint(0, 0, (int16_t)(MAXCOL - 1), (int16_t)(MAXROW - 1));
    px = ReadPixels(BACKBMP, w, h);
    XftDrawDestroy(BACKHDC.Draw);
    XFreePixmap(DPY, BACKBMP);
    BACKBMP = keptBmp;
    BACKHDC.Draw = keptDraw;
    shown.swap(keptShown);
    cellsPainted = keptCount;
    return !px.empty();
}

std::string X11WindowDiffersFromCells() {
    std::vector<uint32_t> shownPx, fresh;
    int w = 0, h = 0, fw = 0, fh = 0;
    // What the window shows; before the window is on the screen, the image
    // it will show.
    if (!X11WindowPixels(shownPx, w, h)) {
        if (DPY == nullptr || BACKBMP == 0) return "there is no window";
        w = ClientWidth();
        h = ClientHeight();
        shownPx = ReadPixels(BACKBMP, w, h);
        if (shownPx.empty()) return "the window's pixels cannot be read";
    }
    if (!X11CellsAfreshPixels(fresh, fw, fh)) return "the cells cannot be painted afresh";
    long cells = 0;
    int firstCol = -1, firstRow = -1;
    for (int row = 0; row < MAXROW; ++row) {
        for (int col = 0; col < MAXCOL; ++col) {
            bool same = true;
            for (int y = row * FONTH; y < (row + 1) * FONTH && same; ++y) {
                for (int x = col * FONTW; x < (col + 1) * FONTW && same; ++x) {
                    same = shownPx[(size_t)y * (size_t)w + (size_t)x] == fresh[(size_t)y * (size_t)w + (size_t)x];
                }
            }
            if (same) continue;
            if (cells++ == 0) {
                firstCol = col + 1;
                firstRow = row + 1;
            }
        }
    }
    if (cells == 0) return std::string();
    return std::to_string(cells) + " cells differ from the cells painted afresh, the first at column " +
           std::to_string(firstCol) + ", row " + std::to_string(firstRow);
}

namespace {

bool WritePixels(const std::string& file, const std::vector<uint32_t>& px, int w, int h) {
    std::vector<uint8_t> rgb(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        rgb[i * 3] = (uint8_t)(px[i] >> 16);
        rgb[i * 3 + 1] = (uint8_t)(px[i] >> 8);
        rgb[i * 3 + 2] = (uint8_t)px[i];
    }
    return WritePngRgb(file, w, h, rgb);
}

}  // namespace

bool SaveWindowImage(const std::string& file) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // What the window shows; its off-screen image when the window cannot
    // be read (not on the screen).
    if (!X11WindowPixels(px, w, h)) {
        if (DPY == nullptr || BACKBMP == 0) return false;
        w = ClientWidth();
        h = ClientHeight();
        px = ReadPixels(BACKBMP, w, h);
        if (px.empty()) return false;
    }
    return WritePixels(file, px, w, h);
}

bool SaveCellsAfreshImage(const std::string& file) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    return X11CellsAfreshPixels(px, w, h) && WritePixels(file, px, w, h);
}

std::string X11FaceFamily() {
    if (MYFONT == nullptr) return std::string();
    FcChar8* family = nullptr;
    if (FcPatternGetString(MYFONT->pattern, FC_FAMILY, 0, &family) != FcResultMatch) return std::string();
    return reinterpret_cast<const char*>(family);
}

bool X11UseFontConfiguration(const std::string& file) {
    if (file.empty()) unsetenv("FONTCONFIG_FILE");
    else setenv("FONTCONFIG_FILE", file.c_str(), 1);
    return FcInitReinitialize() == FcTrue;
}

bool X11ResizeFromOutside(int w, int h) {
    if (DPY == nullptr || MYHWND == 0) return false;
    // Another client (a window manager) sizes the window: a second
    // connection does what the window's own requests would not.
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr) return false;
    XResizeWindow(other, MYHWND, (unsigned)w, (unsigned)h);
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

bool X11DisplayAvailable() {
    // The connection made to look is kept for the window: a server that
    // resets when its last client leaves refuses connections for a moment.
    if (DPY != nullptr) return true;
    DPY = XOpenDisplay(nullptr);
    if (DPY == nullptr) return false;
    std::atexit(CloseDisplay);
    return true;
}

bool X11Geometry(WindowGeometry& g) {
    if (DPY == nullptr || MYHWND == 0) return false;
    XSync(DPY, False);
    XWindowAttributes attrs;
    if (XGetWindowAttributes(DPY, MYHWND, &attrs) == 0) return false;
    ::Window child = 0;
    XTranslateCoordinates(DPY, MYHWND, attrs.root, 0, 0, &g.X, &g.Y, &child);
    g.W = attrs.width;
    g.H = attrs.height;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(DPY, MYHWND, &hints, &supplied) != 0) {
        g.MinW = hints.min_width;
        g.MinH = hints.min_height;
        g.MaxW = hints.max_width;
        g.MaxH = hints.max_height;
    }
    g.ScreenW = DisplayWidth(DPY, DefaultScreen(DPY));
    g.ScreenH = DisplayHeight(DPY, DefaultScreen(DPY));
    char* name = nullptr;
    if (XFetchName(DPY, MYHWND, &name) != 0 && name != nullptr) {
        g.Title = name;
        XFree(name);
    }
    return true;
}

int64_t X11PixelAt(int x, int y) {
    if (DPY == nullptr || MYHWND == 0) return -1;
    XSync(DPY, False);
    XImage* image = XGetImage(DPY, MYHWND, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XColor c;
    c.pixel = p;
    XQueryColor(DPY, DefaultColormap(DPY, DefaultScreen(DPY)), &c);
    return ((int64_t)(c.red >> 8) << 16) | ((int64_t)(c.green >> 8) << 8) | (int64_t)(c.blue >> 8);
}

bool X11SendKey(unsigned long keysym, unsigned int state) {
    if (DPY == nullptr || MYHWND == 0) return false;
    const KeyCode code = KeyCodeFor(keysym);
    if (code == 0) return false;
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.display = DPY;
    ev.xkey.window = MYHWND;
    ev.xkey.root = DefaultRootWindow(DPY);
    ev.xkey.subwindow = None;
    ev.xkey.time = CurrentTime;
    ev.xkey.same_screen = True;
    ev.xkey.keycode = code;
    ev.xkey.state = state;
    return XSendEvent(DPY, MYHWND, True, KeyPressMask, &ev) != 0;
}

bool X11SendClose() {
    if (DPY == nullptr || MYHWND == 0) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = MYHWND;
    ev.xclient.message_type = XInternAtom(DPY, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)wmDeleteWindow;
    ev.xclient.data.l[1] = CurrentTime;
    return XSendEvent(DPY, MYHWND, False, NoEventMask, &ev) != 0;
}

void X11Sync() {
    if (DPY != nullptr) XSync(DPY, False);
}

long X11CellsPainted() { return cellsPainted; }

}  // namespace crt
