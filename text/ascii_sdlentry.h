// Text entry on the SDL2-emulated terminal, in place of the operating
// system's edit dialog: a line editor on the current row of the text window
// fed by SDL's text input, which carries the text of input methods as well
// as plain typing.
//
// Rules kept: the text is held and returned in the system encoding
// (converted once from the UTF-8 of text input); "<", ">" and "%" and
// control characters are never taken; at most MAXEDITBYTES bytes, and a
// character that does not fit whole is dropped whole; Backspace removes one
// whole character; Enter ends; Esc gives "" with canceled set.
#pragma once
#include <string>

inline constexpr size_t MAXEDITBYTES = 255;

// Appends the text-input text (UTF-8) to the line (system encoding) by the
// rules above.
void AppendEnteredText(std::string& line, const std::string& utf8);
// Edits a line on the text window's first row from the initial text.
std::string SdlLineEntry(const std::string& initial, bool& canceled);
// The edit dialog's stand-in: the box is the terminal's text window (the
// caller has set it); position, size and title are those the dialog was
// asked for and are not needed on the terminal.
std::string EditBox(int windowX, int windowY, int x, int y, int w, int h, const std::string& title,
                    const std::string& initial, bool& canceled);
