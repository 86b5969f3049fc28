// Messages, keys, text entry and the pager of the text screens: the message
// log at the foot of the screen, wrapped and centred texts in zones, key
// reading on either terminal, directions, typed text, the full-screen pager,
// the standard message table and the line breaker the text screens share.
//
// Invariants: Console_History holds at most CONSOLE_HISTORY_LENGTH lines,
// oldest first, each "> " and a message; it lives from module start to
// exit.  Nothing here takes a redraw callback: each operation draws what it
// shows once and leaves the window at the whole screen.  Text handed in is
// in the system encoding; on the GDI terminal it is converted to the
// terminal encoding just before it is written, and typed text is converted
// back once.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"
#include "ui/colors.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/textentry.h"
#include "ui/title.h"
#include "ui/zones.h"

inline constexpr int CONSOLE_HISTORY_LENGTH = 240;

extern SAttPtr Console_History;  // the message log
extern SAttPtr Text_Messages;    // "GameData\messages.txt"

// Draws the tail of the message log, wrapped, in the dialog zone; the
// newest line on its bottom row.
void RedrawConsole();
// Clears the rectangle (or zone) and word-wraps the message into it.
void GameMsg(const std::string& msg, int16_t x1, int16_t y1, int16_t x2, int16_t y2, UIColor color);
void GameMsg(const std::string& msg, int zone, UIColor color);
// Clears the zone and writes the message centred in it.
void CMessage(const std::string& msg, int zone, UIColor color);
// A direction from the key map's direction keys: 0..7, 8 for any other key
// (and for the centre, Space and Enter), -1 for Esc, "QuitGame" and "Eject".
int16_t DirKey();
// The pager's page: the lines from line T (-1: the end) on the rows above
// the prompt; T is limited to the list.
void DisplayTextHere(SAttPtr lines, int16_t& T);
// Moves words from the message into the line until the line is full; the
// first word that did not fit is left in nextWord.  Characters that may not
// begin a line hang at the end of a full line, and a character that may not
// end one moves on to the next.
void GetNextLine(std::string& line, std::string& msg, std::string& nextWord, int16_t width);
// Writes the text at the cursor (a leading byte 0, the mark of a
// continuation line, is not shown).
void WriteMBCharStr(const std::string& text, int16_t width);
// Bytes of the longest prefix of the text that fits in that many cells.
int16_t MBCharTrimedLength(const std::string& text, int16_t cells);
// The map glyph of a gear: the first byte of its name (of its untranslated
// name when the shown one begins with a multibyte character); 0 for no gear,
// a gear marked for disposal or an empty name.
char InitialGearName(GearPtr gear);

// Module start: "DEBUG: context", the message table loaded, the message log
// empty and registered; module end frees both.
void InitContextModule();
void FinishContextModule();
