// Forwarding of the terminal operations to the installed terminal.
#include "text/terminal.h"

#include "ui/keys.h"

namespace {
// Keeps one pointer to a table of terminal operations, and the free functions below pass their
// arguments on to the matching entry. The pointer is tested on each call, so drawing code may run
// before a terminal is installed. The entries are not tested, so a table has to be complete when
// it goes in.
const TerminalOps* installed = nullptr;
}

void InstallTerminal(const TerminalOps* ops) { installed = ops; }
const TerminalOps* InstalledTerminal() { return installed; }
TerminalKind TermKind() { return installed != nullptr ? installed->Kind : TerminalKind::Sdl; }

void Window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (installed != nullptr) installed->Window(x1, y1, x2, y2);
}
void GotoXY(int16_t x, int16_t y) {
    if (installed != nullptr) installed->GotoXY(x, y);
}
// Cells count from 1, so without a terminal the cursor reads as standing in the first column.
int16_t WhereX() { return installed != nullptr ? installed->WhereX() : 1; }
int16_t WhereY() { return installed != nullptr ? installed->WhereY() : 1; }
void TextColor(const TermColor& c) {
    if (installed != nullptr) installed->TextColor(c);
}
void TextBackground(const TermColor& c) {
    if (installed != nullptr) installed->TextBackground(c);
}
void Write(const std::string& text) {
    if (installed != nullptr) installed->Write(text);
}
void WriteLn() {
    if (installed != nullptr) installed->WriteLn();
}
void ClrScr() {
    if (installed != nullptr) installed->ClrScr();
}
void ClrEol() {
    if (installed != nullptr) installed->ClrEol();
}
void CursorOn() {
    if (installed != nullptr) installed->CursorOn();
}
void CursorOff() {
    if (installed != nullptr) installed->CursorOff();
}
void Delay(int16_t ms) {
    if (installed != nullptr) installed->Delay(ms);
}
void TermPresent() {
    if (installed != nullptr) installed->Present();
}
// Clearing first keeps the text of an earlier key out of this result, whichever branch runs.
uint8_t TermReadKey(bool timed, std::string& text, bool textMode) {
    text.clear();
    return installed != nullptr ? installed->ReadKey(timed, text, textMode) : KBD_ESC;
}
bool TermKeyPressed() { return installed != nullptr && installed->KeyPressed(); }
void TermDiscardKeys() {
    if (installed != nullptr) installed->DiscardKeys();
}
// With no terminal the edit counts as canceled, which lets the caller tell it from an empty line
// that was entered.
std::string TermGetLine(const std::string& initial, bool& canceled) {
    if (installed == nullptr) {
        canceled = true;
        return std::string();
    }
    return installed->GetLine(initial, canceled);
}
void TermPlaySound(const std::string& name) {
    if (installed != nullptr) installed->PlaySound(name);
}
