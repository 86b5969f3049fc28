// Text entry of the graphical front end: GetStringFromUser (ui/textentry.h)
// as a prompt box drawn in the game window over SDL's text input, which
// carries the text of the system's input methods as well as plain typing.
// The box sits in ZONE_TEXTINPUTBIGBOX: the prompt above, the edit line
// below it.
//
// Rules kept: "<", ">" and "%" are never taken into the text (they would
// break string attributes and file-name escapes); Ctrl+U empties the line;
// an initial text starts selected, so the first key typed replaces it;
// Escape gives "" with the cancel flag; Enter gives the text cleaned of
// every byte that is neither an allowed ASCII character nor part of a
// complete multibyte character, at most MAXTEXTBUF - 1 bytes.
#pragma once
#include <cstdint>
#include <string>

// Most bytes the edit line holds.
inline constexpr int MAXTEXTBUF = 255;

// The text as Enter hands it back: the first MAXTEXTBUF - 1 bytes, with
// every byte removed that is not an allowed ASCII character or part of a
// multibyte character of the system encoding that lies whole inside them.
std::string CleanEnteredText(const std::string& text);
// Appends typed text (UTF-8, as SDL delivers it) to the edit line: refused
// ASCII characters are dropped, other characters are kept whole, and a
// character that does not fit in MAXTEXTBUF bytes is dropped whole.
void AppendTypedText(std::string& line, const std::string& typed);
// Removes the last character (a multibyte character whole).
void RemoveLastCharacter(std::string& line);

// Hands the next scripted key (platform/scriptedkeys.h) to the window when
// no key of its own is waiting in the event queue; every key wait of the
// SDL programs calls it, so a wait step holds back exactly the keys after it.
void FeedScriptedKeysWhenIdle();
