// Adapter from the terminal interface to the cell terminal's operations.
#include "gditerm/crtterminal.h"

#include "gditerm/w32crt.h"

namespace {

// Fills one table of function pointers with thin forwarders, so that the text front end drives the
// cell terminal in crt. No state is kept here: cursor, colours, cells and key ring all belong to
// crt. Write changes cells without painting them, and Present then paints the whole grid and shows
// it.
void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { crt::Window(x1, y1, x2, y2); }
void GotoXY(int16_t x, int16_t y) { crt::GotoXY(x, y); }
int16_t WhereX() { return crt::WhereX(); }
int16_t WhereY() { return crt::WhereY(); }
void TextColor(const TermColor& c) { crt::TextColor(c.Byte); }
void TextBackground(const TermColor& c) { crt::TextBackground(c.Byte); }
void Write(const std::string& text) { crt::Write(text, false); }
void WriteLn() { crt::WriteLn(); }
void ClrScr() { crt::ClrScr(); }
void ClrEol() { crt::ClrEol(); }
void CursorOn() { crt::CursorOn(); }
void CursorOff() { crt::CursorOff(); }
void Delay(int16_t ms) { crt::Delay(ms); }
void Present() { crt::RedrawScreen(); }
uint8_t ReadKey(bool, std::string&, bool) { return crt::ReadKey(); }
bool KeyPressed() { return crt::KeyPressed(); }
// KeyPressed pumps at most one event once the ring is empty, so the loop empties the ring, then
// takes waiting events singly, and ends without blocking.
void DiscardKeys() {
    while (crt::KeyPressed()) {
        bool typed = false;
        crt::KeyBufGet(typed);
    }
}
std::string GetLine(const std::string& initial, bool& canceled) { return crt::GetLine(initial, canceled); }
void PlaySound(const std::string&) {}

// Initialised by position, so the order must follow the fields of TerminalOps.
const TerminalOps ops{TerminalKind::Gdi, Window,  GotoXY,   WhereX,    WhereY,     TextColor,   TextBackground,
                      Write,             WriteLn, ClrScr,   ClrEol,    CursorOn,   CursorOff,   Delay,
                      Present,           ReadKey, KeyPressed, DiscardKeys, GetLine, PlaySound};

}  // namespace

const TerminalOps& GdiTerminal() { return ops; }
