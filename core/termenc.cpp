// Text encodings: byte classes, character lengths, multibyte helpers, the
// choice of encodings at start-up and the converters between them.
#include "core/termenc.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"

ENC_TYPE SENC = ENC_UNKNOWN;
std::string SYSTEM_CHARSET;
ENC_TYPE TENC = ENC_UNKNOWN;
std::string TERMINAL_CHARSET;
bool TERMINAL_BIDIRTL = false;
std::string TERMINAL_BIDIRTL_PUNCTUATION;
std::string TERMINAL_BIDIRTL_CONVPAIR1;
std::string TERMINAL_BIDIRTL_CONVPAIR2;

namespace {
const iconv_t NO_CONVERTER = (iconv_t)-1;
iconv_t ICONV_ENC2TENC = NO_CONVERTER;
iconv_t ICONV_TENC2ENC = NO_CONVERTER;
iconv_t ICONV_ENC2UTF16 = NO_CONVERTER;
iconv_t ICONV_UTF16TOENC = NO_CONVERTER;

constexpr bool In(uint8_t b, uint8_t lo, uint8_t hi) { return b >= lo && b <= hi; }

// Bytes of the character starting at pos: at least one, never past the end.
size_t CharBytes(const std::string& text, size_t pos) {
    const size_t n = (size_t)LengthMBChar((uint8_t)text[pos]);
    if (n == 0) return 1;
    return n < text.size() - pos ? n : text.size() - pos;
}
}  // namespace

bool IsEUCCharLeadByte(uint8_t b) { return In(b, 0xA1, 0xFE) || b == 0x8E || b == 0x8F; }
bool IsEUCCharTrailByte(uint8_t b) { return In(b, 0xA1, 0xFE); }
bool IsUTF8CharLeadByte(uint8_t b) { return In(b, 0xC0, 0xF7); }
bool IsUTF8CharTrailByte(uint8_t b) { return In(b, 0x80, 0xBF); }
bool IsSJISCharLeadByte(uint8_t b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEF); }
bool IsSJISCharTrailByte(uint8_t b) { return In(b, 0x40, 0x7E) || In(b, 0x80, 0xFC); }
bool IsCP932CharLeadByte(uint8_t b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xFC); }
bool IsCP932CharTrailByte(uint8_t b) { return In(b, 0x40, 0x7E) || In(b, 0x80, 0xFC); }

bool IsMBCharLeadByte(uint8_t b, ENC_TYPE enc) {
    switch (enc) {
        case EUCJP:
        case EUCKR:
        case EUCCN:
        case EUCTW: return IsEUCCharLeadByte(b);
        case UTF8: return IsUTF8CharLeadByte(b);
        case SJIS: return IsSJISCharLeadByte(b);
        case CP932: return IsCP932CharLeadByte(b);
        case SINGLEBYTE:
        case ENC_UNKNOWN: break;
    }
    return false;
}

bool IsMBCharLeadByte(uint8_t b) { return IsMBCharLeadByte(b, SENC); }

// In the EUC tables every trail byte is also a lead byte, so no EUC byte
// has the stray-trail length 1.
int16_t LengthEUCJPChar(uint8_t b) {
    if (!IsEUCCharLeadByte(b)) return 0;
    return b == 0x8F ? 3 : 2;
}

int16_t LengthEUCKRChar(uint8_t b) {
    if (!IsEUCCharLeadByte(b) || b == 0x8E || b == 0x8F) return 0;
    return 2;
}

int16_t LengthEUCCNChar(uint8_t b) { return LengthEUCKRChar(b); }

int16_t LengthEUCTWChar(uint8_t b) {
    if (!IsEUCCharLeadByte(b) || b == 0x8F) return 0;
    return b == 0x8E ? 4 : 2;
}

int16_t LengthUTF8Char(uint8_t b) {
    if (In(b, 0xC0, 0xDF)) return 2;
    if (In(b, 0xE0, 0xEF)) return 3;
    if (In(b, 0xF0, 0xF7)) return 4;
    return IsUTF8CharTrailByte(b) ? 1 : 0;
}

int16_t LengthSJISChar(uint8_t b) {
    if (IsSJISCharLeadByte(b)) return 2;
    return IsSJISCharTrailByte(b) ? 1 : 0;
}

int16_t LengthCP932Char(uint8_t b) {
    if (IsCP932CharLeadByte(b)) return 2;
    return IsCP932CharTrailByte(b) ? 1 : 0;
}

int16_t LengthMBChar(uint8_t b, ENC_TYPE enc) {
    switch (enc) {
        case EUCJP: return LengthEUCJPChar(b);
        case EUCKR: return LengthEUCKRChar(b);
        case EUCCN: return LengthEUCCNChar(b);
        case EUCTW: return LengthEUCTWChar(b);
        case UTF8: return LengthUTF8Char(b);
        case SJIS: return LengthSJISChar(b);
        case CP932: return LengthCP932Char(b);
        case SINGLEBYTE:
        case ENC_UNKNOWN: break;
    }
    return 0;
}

int16_t LengthMBChar(uint8_t b) { return LengthMBChar(b, SENC); }

int16_t LengthMBChar_bidiRTL(uint8_t b, ENC_TYPE enc) {
    const int16_t n = LengthMBChar(b, enc);
    return (n == 0 && b >= 0x80) ? 1 : n;
}

// The Shift-JIS tables make the ASCII letters trail bytes of length 1; they
// are still ordinary one-cell characters when they stand on their own, so
// a byte below 0x80 that is no lead byte is measured as one cell.
int16_t WidthMBCharStr(const std::string& text) {
    int width = 0;
    size_t p = 0;
    while (p < text.size()) {
        const uint8_t b = (uint8_t)text[p];
        const int16_t n = LengthMBChar(b);
        if (n == 0 || (b < 0x80 && !IsMBCharLeadByte(b))) {
            p += 1;
            width += 1;
        } else {
            p += (size_t)n;
            width += 2;
        }
    }
    return (int16_t)width;
}

std::string HeadMBChar(const std::string& text) {
    if (text.empty()) return std::string();
    return text.substr(0, CharBytes(text, 0));
}

std::string TailMBChar(const std::string& text) {
    size_t last = 0;
    size_t lastLen = 0;
    size_t p = 0;
    while (p < text.size()) {
        last = p;
        lastLen = CharBytes(text, p);
        p += lastLen;
    }
    return text.substr(last, lastLen);
}

namespace {

[[noreturn]] void SetupFailed(const std::string& otherSide, const std::string& otherName) {
    ErrorMessage("termenc initialization failed. (system encoding " + Quoted(SYSTEM_CHARSET) + ", " + otherSide +
                 " encoding " + Quoted(otherName) + ")");
    std::exit(255);
}

// A fixed prefix followed by the setting (nothing for an absent one).
std::string SettingAfter(const char* prefix, const char* key) {
    std::string text = prefix;
    text += I18N_Settings(key, "");
    return text;
}

// True when the locale text's codeset can be converted from and to.
bool LocaleNamesKnownCharset(const std::string& locale) {
    std::string text = locale;
    if (UpCase(text) == "C") return true;
    std::string charset;
    Parse_EncType(text, charset);
    const iconv_t probe = iconv_open("UTF-8", charset.c_str());
    if (probe == NO_CONVERTER) return false;
    iconv_close(probe);
    return true;
}

// The locale text naming the terminal encoding: the environment first, then
// the language settings, the system encoding last.
std::string TerminalLocale() {
    static constexpr const char* VARIABLES[] = {"HALVORK_LANG", "LC_ALL", "LC_MESSAGES", "LOCALE", "LANGUAGE", "LANG"};
    std::string locale;
    for (const char* name : VARIABLES) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // Desktop sessions often set a variable without a codeset (LANGUAGE
        // holds a list of languages such as "en_US:en"); one whose codeset
        // the converter does not know is passed over, so that it cannot stop
        // the game, and the next source is tried.  HALVORK_LANG is the
        // game's own setting: it is taken as it is, and a codeset that
        // cannot be opened ends the set-up.
        if (std::string_view(name) != "HALVORK_LANG" && !LocaleNamesKnownCharset(value)) {
            ErrorMessage_Fork(std::string("WARNING: termenc: ") + name + "=" + Quoted(value) +
                              " names no known encoding; it is ignored.");
            continue;
        }
        locale = value;
        break;
    }
    static constexpr const char* SETTINGS[] = {"TERMINAL_ENCODING_DEFAULT_MSWIN", "TERMINAL_ENCODING_DEFAULT",
                                               "SYSTEM_ENCODING"};
    for (const char* key : SETTINGS) {
        if (!locale.empty()) break;
        locale = I18N_Settings(key, "");
    }
    if (UpCase(locale) == "C") locale = "ISO8859-1";
    return locale;
}

// Opens both terminal converters.  CP932's vendor characters exist in EUC-JP
// only in its "EUCJP-MS" variant, so that name is tried first for the EUC-JP
// side of such a pair.
void OpenTerminalConverters() {
    std::string sys = SYSTEM_CHARSET;
    std::string term = TERMINAL_CHARSET;
    bool variant = false;
    if (SENC == CP932 && TENC == EUCJP) {
        term = "EUCJP-MS";
        variant = true;
    } else if (SENC == EUCJP && TENC == CP932) {
        sys = "EUCJP-MS";
        variant = true;
    }
    ICONV_ENC2TENC = iconv_open(term.c_str(), sys.c_str());
    ICONV_TENC2ENC = iconv_open(sys.c_str(), term.c_str());
    if (variant && ICONV_ENC2TENC == NO_CONVERTER && ICONV_TENC2ENC == NO_CONVERTER) {
        ICONV_ENC2TENC = iconv_open(TERMINAL_CHARSET.c_str(), SYSTEM_CHARSET.c_str());
        ICONV_TENC2ENC = iconv_open(SYSTEM_CHARSET.c_str(), TERMINAL_CHARSET.c_str());
    }
    if (ICONV_ENC2TENC == NO_CONVERTER || ICONV_TENC2ENC == NO_CONVERTER) SetupFailed("terminal", TERMINAL_CHARSET);
}

void Close(iconv_t& cd) {
    if (cd != NO_CONVERTER) iconv_close(cd);
    cd = NO_CONVERTER;
}

void CloseConverters() {
    Close(ICONV_UTF16TOENC);
    Close(ICONV_ENC2UTF16);
    Close(ICONV_TENC2ENC);
    Close(ICONV_ENC2TENC);
}

// How one of the three conversions uses the shared loop.
struct ConvRules {
    int16_t reserve;      // bytes kept back for the terminator
    size_t stopBelow;     // conversion stops when less room than this is left
    bool escapePairs;     // escape two input bytes at a time when two are left
    bool escapeThrough;   // the escape text goes through the converter
};

// Converts as much as fits, writing "#$XX" for every byte the converter
// refuses; the rest of the input is dropped once the room runs low.  The
// terminator (reserve zero bytes) is always written when the buffer can
// hold it.  Returns the bytes written, terminator not counted.
int16_t Convert(iconv_t cd, const ConvRules& rules, const char* src, int16_t srcLen, char* dst, int16_t dstSize) {
    if (dst == nullptr || dstSize < rules.reserve) return 0;
    char* out = dst;
    size_t outLeft = (size_t)(dstSize - rules.reserve);
    if (cd != NO_CONVERTER && src != nullptr && srcLen > 0) {
        char* in = const_cast<char*>(src);
        size_t inLeft = (size_t)srcLen;
        while (inLeft > 0) {
            const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
            const int err = errno;
            if (outLeft < rules.stopBelow) break;
            if (inLeft == 0) break;
            // A full output buffer is not a refused byte.
            if (done == (size_t)-1 && err == E2BIG) break;
            const size_t take = (rules.escapePairs && inLeft >= 2) ? 2 : 1;
            std::string escape = "#$";
            for (size_t k = 0; k < take; ++k) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", (unsigned)(uint8_t)in[k]);
                escape += hex;
            }
            if (rules.escapeThrough) {
                char* esc = escape.data();
                size_t escLeft = escape.size();
                iconv(cd, &esc, &escLeft, &out, &outLeft);
            } else if (escape.size() <= outLeft) {
                std::memcpy(out, escape.data(), escape.size());
                out += escape.size();
                outLeft -= escape.size();
            }
            in += take;
            inLeft -= take;
        }
        iconv(cd, nullptr, nullptr, &out, &outLeft);
    }
    std::memset(out, 0, (size_t)rules.reserve);
    return (int16_t)((size_t)(dstSize - rules.reserve) - outLeft);
}
}  // namespace

ENC_TYPE Parse_EncType(const std::string& locale, std::string& charset) {
    const size_t dot = locale.find('.');
    std::string name = UpCase(dot == std::string::npos ? locale : locale.substr(dot + 1));
    const size_t dash = name.find('-');
    if (dash != std::string::npos) {
        const std::string head = name.substr(0, dash);
        if (head == "SINGLEBYTE" || head == "MULTIBYTE" || head == "2BYTE") name.erase(0, dash + 1);
    }
    charset = name;
    if (name.empty() || name == "SINGLEBYTE") {
        charset = "ISO8859-1";
        return SINGLEBYTE;
    }
    if (name == "EUCJP" || name == "EUC-JP") return EUCJP;
    if (name == "EUCKR" || name == "EUC-KR") return EUCKR;
    if (name == "EUCCN" || name == "EUC-CN") return EUCCN;
    if (name == "EUCTW" || name == "EUC-TW") return EUCTW;
    if (name == "UTF-8") return UTF8;
    if (name == "SJIS" || name == "SHIFT-JIS" || name == "SHIFT_JIS") return SJIS;
    if (name == "CP932" || name == "MS932") return CP932;
    return SINGLEBYTE;
}

int16_t Conv_ToUni16(const char* src, int16_t srcLen, char* dst, int16_t dstSize) {
    const int16_t bytes = Convert(ICONV_ENC2UTF16, {2, 16, false, true}, src, srcLen, dst, dstSize);
    return (int16_t)(bytes / 2);
}

int16_t Conv_FromTEnc(const char* src, int16_t srcLen, char* dst, int16_t dstSize) {
    return Convert(ICONV_TENC2ENC, {1, 8, true, false}, src, srcLen, dst, dstSize);
}

int16_t Conv_ToTEnc(const char* src, int16_t srcLen, char* dst, int16_t dstSize) {
    return Convert(ICONV_ENC2TENC, {2, 16, false, true}, src, srcLen, dst, dstSize);
}

// Special characters (multibyte ones, separators and mirrored brackets)
// come out in reverse order; each run of ordinary bytes between them keeps
// its own order, so Latin words and numbers stay readable.
std::string Conv_bidiRTL(const std::string& text) {
    std::string result;
    std::string run;
    size_t p = 0;
    while (p < text.size()) {
        const int16_t n = LengthMBChar_bidiRTL((uint8_t)text[p], TENC);
        const size_t len = std::min(n > 0 ? (size_t)n : 1, text.size() - p);
        std::string ch = text.substr(p, len);
        bool special = n > 0;
        size_t k = 0;
        if (TERMINAL_BIDIRTL_PUNCTUATION.find(ch) != std::string::npos) {
            special = true;
        } else if ((k = TERMINAL_BIDIRTL_CONVPAIR1.find(ch)) != std::string::npos) {
            ch = TERMINAL_BIDIRTL_CONVPAIR2.substr(k, len);
            special = true;
        } else if ((k = TERMINAL_BIDIRTL_CONVPAIR2.find(ch)) != std::string::npos) {
            ch = TERMINAL_BIDIRTL_CONVPAIR1.substr(k, len);
            special = true;
        }
        if (special) {
            result = ch + run + result;
            run.clear();
        } else {
            run += ch;
        }
        p += len;
    }
    return run + result;
}

void InitTermEncModule() {
    LogModuleStart("termenc");
    ResetTermEncModule();
    SENC = Parse_EncType(I18N_Settings("SYSTEM_ENCODING", ""), SYSTEM_CHARSET);
    TENC = Parse_EncType(TerminalLocale(), TERMINAL_CHARSET);

    // An absent setting leaves the reordering off: left-to-right languages
    // need not name it.
    const std::string bidi = I18N_Settings("TERMINAL_ENCODING_CONV_bidiRTL", "");
    TERMINAL_BIDIRTL = !bidi.empty() && EvaluateTF(bidi);
    TERMINAL_BIDIRTL_PUNCTUATION = SettingAfter(" ", "bidiRTL_CONVERT_PUNCTUATION");
    TERMINAL_BIDIRTL_CONVPAIR1 = SettingAfter("< ", "bidiRTL_CONVERT_CHAR_PAIR1");
    TERMINAL_BIDIRTL_CONVPAIR2 = SettingAfter("> ", "bidiRTL_CONVERT_CHAR_PAIR2");

    OpenTerminalConverters();
    // The GDI program draws no fonts, so it needs no UTF-16 converters.
    if (CurrentProgramKind() != ProgramKind::Gdi) {
        ICONV_ENC2UTF16 = iconv_open("UTF-16LE", SYSTEM_CHARSET.c_str());
        ICONV_UTF16TOENC = iconv_open(SYSTEM_CHARSET.c_str(), "UTF-16LE");
        if (ICONV_ENC2UTF16 == NO_CONVERTER || ICONV_UTF16TOENC == NO_CONVERTER) SetupFailed("unicode", "UTF-16LE");
    }
}

void FinishTermEncModule() {
    LogModuleFinish("termenc");
    CloseConverters();
}

void ResetTermEncModule() {
    CloseConverters();
    SENC = ENC_UNKNOWN;
    SYSTEM_CHARSET.clear();
    TENC = ENC_UNKNOWN;
    TERMINAL_CHARSET.clear();
    TERMINAL_BIDIRTL = false;
    TERMINAL_BIDIRTL_PUNCTUATION.clear();
    TERMINAL_BIDIRTL_CONVPAIR1.clear();
    TERMINAL_BIDIRTL_CONVPAIR2.clear();
}
