// Typed text: the prompt that asks the player for a name or a search text,
// and the font of the graphical program's native text-entry dialog.  The
// typed text never holds "<", ">" or "%" (they would break string attributes
// and file-name escapes).
#pragma once
#include <cstdint>
#include <string>

#include "ui/types.h"

// Font of typed text in the text-entry dialog.  The configuration sets them
// at start-up and writes them back at exit; the dialog only reads them.
extern std::string MSWINGUI_FONTNAME;  // at most 255 bytes, built-in "Terminal"
extern int16_t MSWINGUI_FONTWEIGHT;    // built-in 0
extern int16_t MSWINGUI_FONTSIZE;      // built-in 15

// Asks for a text (at most 255 bytes).  Canceled is set when the player
// cancels, and the result is then empty.
std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText,
                              bool& canceled);
// The same without the flag: a cancel and an empty entry both give "".
std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw, const std::string& initText);
// The same with an empty initial text.
std::string GetStringFromUser(const std::string& prompt, RedrawProcedureType redraw);
