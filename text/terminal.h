// The one terminal interface the text front end draws and reads keys
// through.  Two terminals implement it: the SDL2-emulated terminal of
// hvarena-tty (text/ascii_sdl) and the GDI-style cell terminal of
// hvarena-gdi (gditerm/w32crt); tests install an in-memory one.  The
// operations below forward to the terminal installed at start-up, so the
// text modules compile once and one test program can drive either.
//
// Coordinates are 1-based cells; window-relative where the terminal's own
// operation is.  Where the two terminals behave differently (wrapping,
// clamping, clearing colour, key translation) the difference is the
// terminal's; the few places where the text modules themselves act
// differently ask TermKind().
#pragma once
#include <cstdint>
#include <string>

// Which terminal is installed.
enum class TerminalKind : uint8_t { Sdl, Gdi };

// A text colour as both terminals take it: the colour byte of the GDI
// terminal and the RGB value of the SDL2 terminal.
struct TermColor {
    uint8_t Byte = 0;
    uint8_t R = 0, G = 0, B = 0;
};
inline bool operator==(const TermColor& a, const TermColor& b) {
    return a.Byte == b.Byte && a.R == b.R && a.G == b.G && a.B == b.B;
}

// The operations of one terminal.  Every entry is set.
struct TerminalOps {
    TerminalKind Kind = TerminalKind::Sdl;
    void (*Window)(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = nullptr;
    void (*GotoXY)(int16_t x, int16_t y) = nullptr;
    int16_t (*WhereX)() = nullptr;
    int16_t (*WhereY)() = nullptr;
    void (*TextColor)(const TermColor& c) = nullptr;
    void (*TextBackground)(const TermColor& c) = nullptr;
    void (*Write)(const std::string& text) = nullptr;
    void (*WriteLn)() = nullptr;
    void (*ClrScr)() = nullptr;
    void (*ClrEol)() = nullptr;
    void (*CursorOn)() = nullptr;
    void (*CursorOff)() = nullptr;
    void (*Delay)(int16_t ms) = nullptr;
    // Shows the finished screen: the SDL2 terminal's flip, the GDI
    // terminal's repaint from its cell buffer.
    void (*Present)() = nullptr;
    // Reads a key.  SDL2 terminal: its key reader (timed or not, text mode
    // or not; text receives a text-input string), key-code aliases applied
    // outside text mode.  GDI terminal: its translated key read, untimed.
    uint8_t (*ReadKey)(bool timed, std::string& text, bool textMode) = nullptr;
    // True when a key waits (GDI terminal; the SDL2 terminal answers false).
    bool (*KeyPressed)() = nullptr;
    // Drops the keys that wait (GDI terminal; nothing on the SDL2 terminal).
    void (*DiscardKeys)() = nullptr;
    // Edits a line at the cursor from the initial text.  GDI terminal: its
    // line editor (terminal encoding in and out).  SDL2 terminal: the text
    // entry that stands in for the edit dialog (system encoding).
    std::string (*GetLine)(const std::string& initial, bool& canceled) = nullptr;
    // Plays a loaded sound by file name (nothing on the GDI terminal).
    void (*PlaySound)(const std::string& name) = nullptr;
};

// Installs the terminal the operations below forward to (the pointer must
// outlive its use); nullptr uninstalls.  With none installed every
// operation does nothing and key reads give Esc.
void InstallTerminal(const TerminalOps* ops);
const TerminalOps* InstalledTerminal();
TerminalKind TermKind();

void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GotoXY(int16_t x, int16_t y);
int16_t WhereX();
int16_t WhereY();
void TextColor(const TermColor& c);
void TextBackground(const TermColor& c);
void Write(const std::string& text);
void WriteLn();
void ClrScr();
void ClrEol();
void CursorOn();
void CursorOff();
void Delay(int16_t ms);
void TermPresent();
uint8_t TermReadKey(bool timed, std::string& text, bool textMode);
bool TermKeyPressed();
void TermDiscardKeys();
std::string TermGetLine(const std::string& initial, bool& canceled);
void TermPlaySound(const std::string& name);
