// Text encodings: the byte classes and character lengths of the eight
// encodings the game's text may be held in, the multibyte string helpers
// built on them, the choice of the system encoding (that of the data files)
// and of the terminal encoding (that of the Windows text interfaces), the
// converters between them and to UTF-16, and the reordering of a line for
// right-to-left scripts.
//
// Invariants: the encoding state is set once at module start and read-only
// afterwards (tests may set SENC directly).  Conversions never fail on bad
// bytes: a byte that does not convert is written as the escape "#$XX".
// Every converter is flushed after each conversion, so none carries shift
// state into the next one.
#pragma once
#include <cstdint>
#include <string>

// Kind of an encoding.
enum ENC_TYPE : uint8_t {
    ENC_UNKNOWN = 0,
    SINGLEBYTE = 1,
    EUCJP = 2,
    EUCKR = 3,
    EUCCN = 4,
    EUCTW = 5,
    UTF8 = 6,
    SJIS = 7,
    CP932 = 8,
};

extern ENC_TYPE SENC;                  // system encoding; the one-argument tests use it
extern std::string SYSTEM_CHARSET;     // its name as handed to the converter
extern ENC_TYPE TENC;                  // terminal encoding
extern std::string TERMINAL_CHARSET;   // its name as handed to the converter
extern bool TERMINAL_BIDIRTL;          // front ends reorder lines with Conv_bidiRTL
extern std::string TERMINAL_BIDIRTL_PUNCTUATION;  // separators of Conv_bidiRTL
extern std::string TERMINAL_BIDIRTL_CONVPAIR1;    // mirrored characters, position by
extern std::string TERMINAL_BIDIRTL_CONVPAIR2;    //   position with each other

// Byte classes.
bool IsEUCCharLeadByte(uint8_t b);
bool IsEUCCharTrailByte(uint8_t b);
bool IsUTF8CharLeadByte(uint8_t b);
bool IsUTF8CharTrailByte(uint8_t b);
bool IsSJISCharLeadByte(uint8_t b);
bool IsSJISCharTrailByte(uint8_t b);
bool IsCP932CharLeadByte(uint8_t b);
bool IsCP932CharTrailByte(uint8_t b);
// The lead-byte test of the encoding; false for SINGLEBYTE and ENC_UNKNOWN.
bool IsMBCharLeadByte(uint8_t b, ENC_TYPE enc);
bool IsMBCharLeadByte(uint8_t b);  // in SENC

// Byte length of the character that starts with the byte: 0 is an ordinary
// one-byte character, 1 a stray trail byte, 2..4 a multibyte character.
// Some lead bytes report 0 (0x8E/0x8F in EUC-KR and EUC-CN, 0x8F in EUC-TW);
// every scan steps at least one byte over them.
int16_t LengthEUCJPChar(uint8_t b);
int16_t LengthEUCKRChar(uint8_t b);
int16_t LengthEUCCNChar(uint8_t b);
int16_t LengthEUCTWChar(uint8_t b);
int16_t LengthUTF8Char(uint8_t b);
int16_t LengthSJISChar(uint8_t b);
int16_t LengthCP932Char(uint8_t b);
int16_t LengthMBChar(uint8_t b, ENC_TYPE enc);  // 0 for SINGLEBYTE, ENC_UNKNOWN
int16_t LengthMBChar(uint8_t b);                // in SENC
// LengthMBChar, except that a byte of 0x80 or above of length 0 counts as 1.
int16_t LengthMBChar_bidiRTL(uint8_t b, ENC_TYPE enc);

// Display width in cells (SENC): a multibyte character is 2 cells, a byte
// below 0x80 that is no lead byte 1 cell.
int16_t WidthMBCharStr(const std::string& text);
// The first character of the text (empty for an empty text).
std::string HeadMBChar(const std::string& text);
// The last character of the text (empty for an empty text).
std::string TailMBChar(const std::string& text);

// Kind of the encoding a locale text names ("ja_JP.eucJP", "UTF-8", ...);
// sets the charset name to hand to the converter.  Never ENC_UNKNOWN.
ENC_TYPE Parse_EncType(const std::string& locale, std::string& charset);

// System encoding to UTF-16LE; returns the UTF-16 units written (the two
// zero bytes of the terminator are not counted).
int16_t Conv_ToUni16(const char* src, int16_t srcLen, char* dst, int16_t dstSize);
// Terminal encoding to system encoding; returns the bytes written (the zero
// terminator not counted).
int16_t Conv_FromTEnc(const char* src, int16_t srcLen, char* dst, int16_t dstSize);
// System encoding to terminal encoding; returns the bytes written (the two
// zero bytes of the terminator not counted).
int16_t Conv_ToTEnc(const char* src, int16_t srcLen, char* dst, int16_t dstSize);
// The line reordered for a right-to-left script on a left-to-right terminal.
std::string Conv_bidiRTL(const std::string& text);

// Module start: decides both encodings, reads the right-to-left settings and
// opens the converters; ends the program with exit code 255 when a
// converter cannot be opened.  Runs after the message tables.
void InitTermEncModule();
// Closes the converters.
void FinishTermEncModule();
// Closes the converters and restores the state before module start (tests).
void ResetTermEncModule();
