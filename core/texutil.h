// String utilities: the toolkit every reader of data, configuration and
// script lines uses (words and values off a line, trimming, bracket and
// preamble extraction, number formatting, case-insensitive matching, message
// templates), and the reversible file-name encoding of player-chosen names.
//
// Invariants: texts are byte strings in the system encoding; a multibyte
// character is never split (the character tests of termenc decide what a
// character is).  Blank means space and tab only.  Upper-casing changes the
// ASCII letters a-z only.  Results that can grow (ReplaceHash, the file-name
// encoders) are cut at 255 bytes.  Routines taking a line "in place" remove
// what they return from it.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Longest text the game keeps; longer results are cut.
inline constexpr size_t MAX_TEXT_LENGTH = 255;

// The text with its ASCII letters upper-cased.
std::string UpCase(std::string s);
// The text between double quotes, as log lines show names.
std::string Quoted(const std::string& s);
// The text cut to at most maxBytes bytes, never inside a multibyte character
// of the system encoding.
std::string CutText(std::string s, size_t maxBytes = MAX_TEXT_LENGTH);

// How ExtractWordForPrint splits multibyte text: true when words of the
// installed language are separated by blanks.  Set at module start from the
// language setting of the same name; an absent setting gives true.
extern bool END_OF_WORD_CONTAINS_WHITESPACE;

// Removes leading blanks; returns how many were removed, except that an
// all-blank line becomes empty and returns its length minus 1.
int16_t DeleteWhiteSpace(std::string& line);
// Removes the first character (a whole multibyte character); a line shorter
// than 2 bytes becomes empty.
void DeleteFirstChar(std::string& line);
// Takes the first word off the line: a run of multibyte characters, or the
// bytes up to the first blank or multibyte character.
std::string ExtractWord(std::string& line);
// The word ExtractWord would take from the line, as a view into it; the line
// is not changed.
std::string_view PeekWord(std::string_view line);
// Takes the first word off the line; every multibyte character is a word of
// its own.  hadBlank: leading blanks were removed; isMultibyte: the word is
// one multibyte character.
std::string ExtractWordForParse(std::string& line, bool& hadBlank, bool& isMultibyte);
// As ExtractWordForParse, but with END_OF_WORD_CONTAINS_WHITESPACE set words
// break at blanks only.
std::string ExtractWordForPrint(std::string& line, bool& hadBlank, bool& isMultibyte);
// Takes the first word off the line as a signed 32-bit integer; 0 when it is
// empty or not a whole number.
int32_t ExtractValue(std::string& line);
// Takes the first word off the line as a truth value; empty reads true, an
// unknown word false.
bool ExtractTF(std::string& line);
// The truth value of the text's first word; the text is unchanged.
bool EvaluateTF(const std::string& text);
// The bytes between the first "(" and the first ")" (or the end).
std::string RetrieveBracketString(const std::string& text);
// The bytes before the first "<", less the one just before it.
std::string RetrieveAPreamble(const std::string& text);

// Decimal text of an integer.
std::string BStr(int64_t v);
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string BStr(T v) {
    return BStr((int64_t)v);
}
// Scientific text of a double.
std::string BStr(double v);
// "True" or "False".
std::string BStr(bool v);
// 16 upper-case hexadecimal digits.
std::string BStr(const void* p);
// Decimal text with "+" in front of values of 0 and above.
std::string SgnStr(int16_t v);
// The absolute value zero-padded to the width, "-" in front when negative.
std::string WideStr(int16_t v, int16_t width);
// -1, 0 or 1.
int16_t Sgn(int32_t v);

// True when every word of the criteria occurs in the description (no case).
bool PartMatchesCriteria(const std::string& desc, const std::string& criteria);
// True when B occurs in A (no case); an empty B occurs nowhere.
bool AStringHasBString(const std::string& a, const std::string& b);
// The 16-bit number written after B (and one separator byte) in A; 0 when
// B is absent or no whole number follows.
int16_t AStringHasBStringNum(const std::string& a, const std::string& b);
// True when the text begins with the head (no case).
bool HeadMatchesString(const std::string& head, const std::string& text);
// A newly allocated zero-terminated copy; the caller owns it.
std::unique_ptr<char[]> QuickPCopy(const std::string& text);
// True for the bytes ! ' , . / : ; ? @.
bool IsPunctuation(uint8_t b);

// Fills the placeholders "#1" to "#4" (never inside a multibyte character).
// An empty value leaves its placeholder in the text; a value starting with
// a zero byte deletes it.
std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2,
                        const std::string& p3, const std::string& p4);
std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2,
                        const std::string& p3);
std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2);
// Replaces the first bare "#" by the value.
std::string ReplaceHash(const std::string& tmpl, const std::string& p1);

// File-name encoding: letters, digits and ( ) - = _ . are kept, every other
// byte becomes "%" and two upper-case hexadecimal digits.  The first byte of
// a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without
// an extension) is escaped too, so no name can open a device.
std::string TextEncode(const std::string& text);
// As TextEncode, but every other byte becomes "_" (not reversible).
std::string TextEncode_(const std::string& text);
// The bytes back from TextEncode's form.
std::string TextDecode(const std::string& text);
// True for the printable ASCII bytes that a typed name may hold (32..126
// without "%", "<" and ">").
bool TextISO646_AllowableCheck(uint8_t b);

// The text with every control byte (below 32) shown as "?", so that a log
// line never carries a zero byte or a line break from data.
std::string MaskControlBytes(std::string text);

// ---------------------------------------------------------------------------
// Reading text files line by line

// Lines of a stream read in blocks.  Each line keeps at most `cap` bytes
// while it is read (the rest of a longer line is skipped, so no line of a
// hostile file is held whole).  Line ends: LF (a CR before it dropped), and
// with crEnds also a lone CR.  When the reader is done, ReleaseTextLines
// hands the bytes read ahead back to the stream, so the caller reads on from
// the line after the last one taken (a stream that cannot seek is read byte
// by byte instead, which reads no byte ahead).
struct TextLineSource {
    std::streambuf* buf = nullptr;
    std::istream* in = nullptr;
    std::string block;
    size_t pos = 0;
    bool seekable = false;
    bool atEnd = false;     // the stream has no bytes left
    bool failed = false;    // the stream reported a read error
    bool crEnds = false;
    size_t cap = MAX_TEXT_LENGTH;
};

TextLineSource OpenTextLines(std::istream& in, size_t cap, bool crEnds);
// The next line; false when the stream has no more (or failed: see .failed).
// `cut` tells whether bytes beyond the cap were skipped.
bool NextTextLine(TextLineSource& src, std::string& line, bool* cut = nullptr);
// Gives the bytes read ahead back to the stream (eofbit set when it was read
// to its end, badbit on a read error).
void ReleaseTextLines(TextLineSource& src);

// Module start: reads END_OF_WORD_CONTAINS_WHITESPACE from the language
// settings.  Runs after the message tables and the encodings.
void InitTextUtilModule();
void FinishTextUtilModule();
// Restores END_OF_WORD_CONTAINS_WHITESPACE to its default (tests).
void ResetTextUtilModule();

// Length of the UTF-8 character that starts at byte i of the text; 0 when
// none starts there whole (a stray continuation byte, a bad lead byte, or a
// character cut off at the end).
size_t Utf8Length(const std::string& text, size_t i);
