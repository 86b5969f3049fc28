// Text encodings: byte classes and character lengths of every encoding,
// display widths, the first and last character, locale parsing, the choice
// of encodings at start-up, the escaping conversions and the right-to-left
// reordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/version.h"
#include "core/termenc.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "tests/support/sandbox.h"
#include "tests/support/logcapture.h"

namespace {

// Switches the system encoding for one scope. The old value is stored by the member initialiser,
// which runs before the constructor body changes SENC, and the destructor puts it back even when
// an assertion leaves the test early.
struct SystemEncoding {
    ENC_TYPE saved = SENC;
    explicit SystemEncoding(ENC_TYPE enc) { SENC = enc; }
    ~SystemEncoding() { SENC = saved; }
};

// The order matters: the nine columns of the tables in the next two tests are matched to it by
// index.
constexpr ENC_TYPE ALL_KINDS[] = {ENC_UNKNOWN, SINGLEBYTE, EUCJP, EUCKR, EUCCN, EUCTW, UTF8, SJIS, CP932};

TEST(Encoding, CharacterLengthsByEncoding) {
    // Bytes chosen at the edges of every class; columns follow ALL_KINDS.
    struct Row {
        uint8_t b;
        int16_t len[9];
    };
    // A 0 marks an ordinary byte. Trail bytes standing alone count as 1 in UTF8, SJIS and CP932.
    // The same byte can differ widely: 0x8E opens two bytes in EUCJP and four in EUCTW but is
    // ordinary in EUCKR. From 0xF0 to 0xFC only CP932 of the two Japanese pair encodings sees a
    // lead byte.
    const Row rows[] = {
        //      unk SB  EJ  EK  EC  ET  U8  SJ  932
        {0x20, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x3F, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x40, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {'A', {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {0x7E, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {0x7F, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x80, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {0x81, {0, 0, 0, 0, 0, 0, 1, 2, 2}},
        {0x8E, {0, 0, 2, 0, 0, 4, 1, 2, 2}},
        {0x8F, {0, 0, 3, 0, 0, 0, 1, 2, 2}},
        {0x9F, {0, 0, 0, 0, 0, 0, 1, 2, 2}},
        {0xA0, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {0xA1, {0, 0, 2, 2, 2, 2, 1, 1, 1}},
        {0xBF, {0, 0, 2, 2, 2, 2, 1, 1, 1}},
        {0xC0, {0, 0, 2, 2, 2, 2, 2, 1, 1}},
        {0xDF, {0, 0, 2, 2, 2, 2, 2, 1, 1}},
        {0xE0, {0, 0, 2, 2, 2, 2, 3, 2, 2}},
        {0xEF, {0, 0, 2, 2, 2, 2, 3, 2, 2}},
        {0xF0, {0, 0, 2, 2, 2, 2, 4, 1, 2}},
        {0xF7, {0, 0, 2, 2, 2, 2, 4, 1, 2}},
        {0xF8, {0, 0, 2, 2, 2, 2, 0, 1, 2}},
        {0xFC, {0, 0, 2, 2, 2, 2, 0, 1, 2}},
        {0xFD, {0, 0, 2, 2, 2, 2, 0, 0, 0}},
        {0xFE, {0, 0, 2, 2, 2, 2, 0, 0, 0}},
        {0xFF, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        for (size_t k = 0; k < 9; ++k) {
            EXPECT_EQ(LengthMBChar(r.b, ALL_KINDS[k]), r.len[k]) << std::hex << (int)r.b << " kind " << k;
            // The form without an encoding reads SENC, so it is checked against the same column
            // with SENC switched for one pass of the loop.
            SystemEncoding enc(ALL_KINDS[k]);
            EXPECT_EQ(LengthMBChar(r.b), r.len[k]);
        }
    }
}

TEST(Encoding, LeadBytesByEncoding) {
    struct Row {
        uint8_t b;
        bool lead[9];
    };
    // Being a lead byte and having a length are separate questions: 0x8E leads in EUCKR and EUCCN
    // although its length there is 0, and 0xA1 has length 1 in SJIS without being a lead byte.
    const Row rows[] = {
        //      unk SB EJ EK EC ET U8 SJ 932
        {'A', {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x81, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {0x8E, {0, 0, 1, 1, 1, 1, 0, 1, 1}},
        {0xA1, {0, 0, 1, 1, 1, 1, 0, 0, 0}},
        {0xC0, {0, 0, 1, 1, 1, 1, 1, 0, 0}},
        {0xE0, {0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {0xF0, {0, 0, 1, 1, 1, 1, 1, 0, 1}},
        {0xF8, {0, 0, 1, 1, 1, 1, 0, 0, 1}},
        {0xFE, {0, 0, 1, 1, 1, 1, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        for (size_t k = 0; k < 9; ++k) {
            EXPECT_EQ(IsMBCharLeadByte(r.b, ALL_KINDS[k]), r.lead[k]) << std::hex << (int)r.b << " kind " << k;
        }
    }
    // Each pair takes a byte inside the trail range and one outside it. 0x7F is the gap within the
    // SJIS range, and 0xFD lies just past the end of the CP932 one.
    EXPECT_TRUE(IsEUCCharTrailByte(0xFE));
    EXPECT_FALSE(IsEUCCharTrailByte(0x8E));
    EXPECT_TRUE(IsUTF8CharTrailByte(0x80));
    EXPECT_FALSE(IsUTF8CharTrailByte(0xC0));
    EXPECT_TRUE(IsSJISCharTrailByte(0x40));
    EXPECT_FALSE(IsSJISCharTrailByte(0x7F));
    EXPECT_TRUE(IsCP932CharTrailByte(0xFC));
    EXPECT_FALSE(IsCP932CharTrailByte(0xFD));
}

TEST(Encoding, BidiLengthCountsHighOrdinaryBytes) {
    EXPECT_EQ(LengthMBChar(0xF8, UTF8), 0);
    // Bytes above ASCII that the plain form calls ordinary count as one here, while real lead
    // bytes keep their length and ASCII keeps 0.
    EXPECT_EQ(LengthMBChar_bidiRTL(0xF8, UTF8), 1);
    EXPECT_EQ(LengthMBChar_bidiRTL(0x8F, EUCKR), 1);
    EXPECT_EQ(LengthMBChar_bidiRTL(0xE3, UTF8), 3);
    EXPECT_EQ(LengthMBChar_bidiRTL('a', UTF8), 0);
    EXPECT_EQ(LengthMBChar_bidiRTL(0xE9, SINGLEBYTE), 1);
}

TEST(Encoding, DisplayWidthCountsMultibyteCharactersTwice) {
    const std::string a8 = "\xE3\x81\x82";
    struct Case {
        ENC_TYPE enc;
        std::string text;
        int16_t width;
    };
    // A multibyte character takes two cells whatever its length in bytes, so the EUCJP row is 2 +
    // 2 + 1 = 5. Literals such as "\xA1" "a" are written in two parts because a hex escape would
    // otherwise take the letter as another digit.
    const Case cases[] = {
        {UTF8, a8 + a8 + a8, 6},
        {UTF8, a8 + a8 + "ab", 6},
        {UTF8, "\xBF", 2},                      // a stray trail byte is a character of its own
        {UTF8, "\xE3\x81", 2},                  // a cut character
        {SJIS, "abc 12@", 7},                   // ASCII is one cell although 40..7E are trail bytes
        {CP932, "\x83\x5C" "x", 3},
        {SJIS, "\xA6", 2},                      // a half-width kana byte (no lead) stays 2
        {EUCJP, "\x8E\xB1\x8F\xB0\xA1" "a", 5},
        {EUCKR, "\x8E\x8F" "a", 3},              // lead bytes of length 0 are one cell each
        {EUCTW, "\x8E\xA2\xA1\xA1", 2},
        {SINGLEBYTE, a8 + "a", 4},
        {ENC_UNKNOWN, a8, 3},
        {UTF8, "", 0},
    };
    for (const Case& c : cases) {
        SystemEncoding enc(c.enc);
        EXPECT_EQ(WidthMBCharStr(c.text), c.width) << "kind " << (int)c.enc << ": " << c.text;
    }
}

TEST(Encoding, FirstAndLastCharacter) {
    const std::string a8 = "\xE3\x81\x82";
    struct Case {
        ENC_TYPE enc;
        std::string text, head, tail;
    };
    // In the EUCKR row 0x8E has length 0 and so stands alone as the head, which leaves the pair
    // after it as the tail. A text that is one cut character is both head and tail, and an empty
    // text gives two empty results.
    const Case cases[] = {
        {UTF8, "ab" + a8, "a", a8},
        {UTF8, a8 + "b", a8, "b"},
        {UTF8, "ab\xC3", "a", "\xC3"},          // a cut character: its lead byte alone
        {UTF8, "\xE3\x81", "\xE3\x81", "\xE3\x81"},
        {EUCKR, "\x8E\xA1\xA1", "\x8E", "\xA1\xA1"},
        {SINGLEBYTE, a8, "\xE3", "\x82"},
        {UTF8, "", "", ""},
    };
    for (const Case& c : cases) {
        SystemEncoding enc(c.enc);
        EXPECT_EQ(HeadMBChar(c.text), c.head) << c.text;
        EXPECT_EQ(TailMBChar(c.text), c.tail) << c.text;
    }
}

TEST(Encoding, LocaleTextNamesTheEncoding) {
    struct Case {
        std::string locale, charset;
        ENC_TYPE kind;
    };
    // The codeset is the part after the first ".", or the whole text when there is none, less a
    // prefix such as "MULTIBYTE-" and in upper case. Names that are not recognised count as
    // single-byte, which includes "UTF8" without its hyphen. An empty text gives ISO8859-1.
    const Case cases[] = {
        {"ja_JP.eucJP", "EUCJP", EUCJP},
        {"en_US.UTF-8", "UTF-8", UTF8},
        {"ru_RU.KOI8-R", "KOI8-R", SINGLEBYTE},
        {"MULTIBYTE-EUC-KR", "EUC-KR", EUCKR},
        {"2BYTE-EUC-CN", "EUC-CN", EUCCN},
        {"SINGLEBYTE-ISO8859-1", "ISO8859-1", SINGLEBYTE},
        {"zh_TW.euc-tw", "EUC-TW", EUCTW},
        {"ja_JP.SJIS", "SJIS", SJIS},
        {"shift_jis", "SHIFT_JIS", SJIS},
        {"Shift-JIS", "SHIFT-JIS", SJIS},
        {"ms932", "MS932", CP932},
        {"CP932", "CP932", CP932},
        {"", "ISO8859-1", SINGLEBYTE},
        {"SingleByte", "ISO8859-1", SINGLEBYTE},
        {"a.b.c", "B.C", SINGLEBYTE},            // the part after the first "."
        {"UTF8", "UTF8", SINGLEBYTE},
    };
    for (const Case& c : cases) {
        // A starting value that no row expects shows that the call really writes the codeset.
        std::string charset = "unset";
        EXPECT_EQ(Parse_EncType(c.locale, charset), c.kind) << c.locale;
        EXPECT_EQ(charset, c.charset) << c.locale;
    }
}

// Sets the right-to-left tables as the settings would.
struct BidiTables {
    ENC_TYPE savedTenc = TENC;
    explicit BidiTables(ENC_TYPE tenc, const std::string& punct, const std::string& pair1, const std::string& pair2) {
        TENC = tenc;
        TERMINAL_BIDIRTL_PUNCTUATION = " " + punct;
        // The two pair tables are matched by position: in "< ([" and "> )]" the "<" faces ">", "("
        // faces ")" and "[" faces "]". The blank in second place stands for itself, and both
        // strings must keep the same length.
        TERMINAL_BIDIRTL_CONVPAIR1 = "< " + pair1;
        TERMINAL_BIDIRTL_CONVPAIR2 = "> " + pair2;
    }
    ~BidiTables() {
        TENC = savedTenc;
        TERMINAL_BIDIRTL_PUNCTUATION.clear();
        TERMINAL_BIDIRTL_CONVPAIR1.clear();
        TERMINAL_BIDIRTL_CONVPAIR2.clear();
    }
};

TEST(Encoding, RightToLeftReordersRunsAndMirrorsBrackets) {
    const std::string a = "\xD7\x90", b = "\xD7\x91";  // two Hebrew letters
    BidiTables tables(UTF8, ".,", "([", ")]");
    // Runs change places but a Latin word or a number keeps its own order, so "ab cd" becomes "cd
    // ab" and "42" stays "42". Hebrew letters are reversed one by one. "(word)" looks unchanged
    // because its brackets swap places and are mirrored as well.
    const std::pair<std::string, std::string> cases[] = {
        {"ab cd", "cd ab"},
        {"(word)", "(word)"},
        {"x<y", "y>x"},
        {a + b, b + a},
        {a + " 42.", ".42 " + a},
        {"[" + a + "]", "[" + a + "]"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& [line, shown] : cases) EXPECT_EQ(Conv_bidiRTL(line), shown) << line;
}

// The locale variables, cleared for a test and restored after it.
struct Environment {
    static constexpr const char* NAMES[] = {"HALVORK_LANG", "LC_ALL", "LC_MESSAGES", "LOCALE", "LANGUAGE", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
    Environment() {
        for (const char* name : NAMES) {
            // The value is copied before the variable is removed, since the pointer from getenv
            // need not stay valid afterwards.
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
            unsetenv(name);
        }
    }
    ~Environment() {
        // All names are cleared first, so a variable that the test set but that did not exist
        // before is gone too.
        for (const char* name : NAMES) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
};

// The lookup lines logged while it lives.
struct LookupLog {
    hvtest::LogCapture log;
    std::vector<std::string> Lines() const { return log.LinesStartingWith("I18N_"); }
};

// Starts the message tables and the encodings on the given settings, with
// HALVORK_LANG set when the locale is not empty.
void StartEncodings(const std::string& settings, const std::string& locale) {
    hvtest::ResetDataCopy();
    hvtest::WriteFile(NativePath("GameData\\I18N_settings.txt"), "%%% settings\n" + settings);
    if (!locale.empty()) setenv("HALVORK_LANG", locale.c_str(), 1);
    ResetI18nMsgModule();
    InitI18nMsgModule();
    InitTermEncModule();
}

// Undoes StartEncodings in the opposite order and brings back the settings file that it replaced.
void StopEncodings() {
    ResetTermEncModule();
    ResetI18nMsgModule();
    hvtest::ResetDataCopy();
}

TEST(Encoding, TerminalEncodingComesFromTheFirstLocaleVariable) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> env;
        std::string charset;
        ENC_TYPE kind;
    };
    // The rows fix both the order of the variables and what counts as an answer. LC_ALL wins over
    // LANG, and LC_MESSAGES over LOCALE and LANG. "C" in either case means ISO8859-1. An empty
    // LANGUAGE, or one that names no codeset, lets LANG decide.
    const Case cases[] = {
        {{{"HALVORK_LANG", "ja_JP.eucJP"}}, "EUCJP", EUCJP},
        {{{"HALVORK_LANG", "C"}}, "ISO8859-1", SINGLEBYTE},
        {{{"HALVORK_LANG", "c"}}, "ISO8859-1", SINGLEBYTE},
        {{{"HALVORK_LANG", "en_US.UTF-8"}}, "UTF-8", UTF8},
        {{{"HALVORK_LANG", "ru_RU.KOI8-R"}}, "KOI8-R", SINGLEBYTE},
        {{{"HALVORK_LANG", "MULTIBYTE-EUC-KR"}}, "EUC-KR", EUCKR},
        {{{"LANG", "ja_JP.SJIS"}, {"LC_ALL", "en_US.UTF-8"}}, "UTF-8", UTF8},
        {{{"LANG", "ja_JP.SJIS"}, {"LANGUAGE", ""}}, "SJIS", SJIS},  // empty counts as unset
        {{{"LANG", "C"}, {"LOCALE", "zh_CN.EUC-CN"}, {"LC_MESSAGES", "zh_TW.EUC-TW"}}, "EUC-TW", EUCTW},
        // A variable naming no known codeset is passed over, never fatal.
        {{{"LANGUAGE", "en_US:en"}, {"LANG", "en_US.UTF-8"}}, "UTF-8", UTF8},
        {{{"LANG", "en_US"}}, "CP932", CP932},
    };
    for (const Case& c : cases) {
        Environment env;
        for (const auto& [name, value] : c.env) setenv(name, value, 1);
        // The default of CP932 is expected by the last row only, so a variable that was wrongly
        // skipped in any other row would show. The locale argument is empty because the row has
        // already set its variables.
        StartEncodings("SYSTEM_ENCODING <UTF-8>\nTERMINAL_ENCODING_DEFAULT <CP932>\n", "");
        EXPECT_EQ(TERMINAL_CHARSET, c.charset) << c.charset;
        EXPECT_EQ(TENC, c.kind) << c.charset;
        EXPECT_EQ(SENC, UTF8);
        EXPECT_EQ(SYSTEM_CHARSET, "UTF-8");
        StopEncodings();
    }
}

TEST(Encoding, LocaleVariableWithoutAKnownCodesetIsPassedOverWithAWarning) {
    // A desktop session's LANGUAGE list names no codeset; the game must still
    // start, on the next source of the terminal encoding.
    Environment env;
    setenv("LANGUAGE", "en_US:en", 1);
    LookupLog log;
    // Only the MSWIN default is set besides the system encoding, so EUC-JP can come from nowhere
    // but that setting.
    StartEncodings("SYSTEM_ENCODING <UTF-8>\nTERMINAL_ENCODING_DEFAULT_MSWIN <EUC-JP>\n", "");
    EXPECT_EQ(TERMINAL_CHARSET, "EUC-JP");
    EXPECT_EQ(TENC, EUCJP);
    const std::vector<std::string>& lines = PlatformDebugOutputLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "WARNING: termenc: LANGUAGE=\"en_US:en\" names no known encoding; it is ignored."),
              1);
    StopEncodings();
}

TEST(Encoding, WithoutLocaleTheSettingsThenTheSystemEncodingDecide) {
    struct Case {
        std::string settings, charset;
        ENC_TYPE kind;
        std::vector<std::string> misses;  // the first lines logged
    };
    // The search asks for the MSWIN default, then the general default, then takes the system
    // encoding. Each setting that is absent logs a line, so the lines show how far the search
    // went: none, one or two.
    const Case cases[] = {
        {"SYSTEM_ENCODING <EUC-JP>\nTERMINAL_ENCODING_DEFAULT_MSWIN <CP932>\nTERMINAL_ENCODING_DEFAULT <UTF-8>\n",
         "CP932", CP932, {}},
        {"SYSTEM_ENCODING <EUC-JP>\nTERMINAL_ENCODING_DEFAULT <UTF-8>\n", "UTF-8", UTF8,
         {"I18N_Settings: \"TERMINAL_ENCODING_DEFAULT_MSWIN\" not found."}},
        {"SYSTEM_ENCODING <EUC-JP>\n", "EUC-JP", EUCJP,
         {"I18N_Settings: \"TERMINAL_ENCODING_DEFAULT_MSWIN\" not found.",
          "I18N_Settings: \"TERMINAL_ENCODING_DEFAULT\" not found."}},
    };
    for (const Case& c : cases) {
        Environment env;
        LookupLog log;
        StartEncodings(c.settings, "");
        EXPECT_EQ(TERMINAL_CHARSET, c.charset);
        EXPECT_EQ(TENC, c.kind);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_GE(lines.size(), c.misses.size());
        // Only as many lines as the row lists are compared, because lookups after the encoding
        // search may log more. The assertion above keeps the end iterator inside the vector.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + (long)c.misses.size()), c.misses);
        StopEncodings();
    }
}

TEST(Encoding, RightToLeftIsOffUnlessTheSettingTurnsItOn) {
    struct Case {
        std::string settings;
        bool on;
        std::string punct, pair1, pair2;
    };
    // The blank, "<" and ">" entries are there in every row, even with the feature off, and the
    // settings add to them and do not replace them. "yes" turns the feature on just as TRUE does.
    const Case cases[] = {
        {"", false, " ", "< ", "> "},
        {"TERMINAL_ENCODING_CONV_bidiRTL <FALSE>\n", false, " ", "< ", "> "},
        {"TERMINAL_ENCODING_CONV_bidiRTL <TRUE>\nbidiRTL_CONVERT_PUNCTUATION <.,>\n"
         "bidiRTL_CONVERT_CHAR_PAIR1 <([>\nbidiRTL_CONVERT_CHAR_PAIR2 <)]>\n",
         true, " .,", "< ([", "> )]"},
        {"TERMINAL_ENCODING_CONV_bidiRTL <yes>\n", true, " ", "< ", "> "},
    };
    for (const Case& c : cases) {
        Environment env;
        StartEncodings("SYSTEM_ENCODING <UTF-8>\n" + c.settings, "C");
        EXPECT_EQ(TERMINAL_BIDIRTL, c.on) << c.settings;
        EXPECT_EQ(TERMINAL_BIDIRTL_PUNCTUATION, c.punct);
        EXPECT_EQ(TERMINAL_BIDIRTL_CONVPAIR1, c.pair1);
        EXPECT_EQ(TERMINAL_BIDIRTL_CONVPAIR2, c.pair2);
        StopEncodings();
    }
}

TEST(Encoding, ShippedSettingsStartCleanly) {
    Environment env;
    LookupLog log;
    hvtest::ResetDataCopy();
    ResetI18nMsgModule();
    InitI18nMsgModule();
    InitTermEncModule();
    EXPECT_EQ(SENC, UTF8);
    EXPECT_EQ(TENC, UTF8);
    EXPECT_FALSE(TERMINAL_BIDIRTL);
    // An empty log means that every setting the start-up asks for is found in the shipped file.
    EXPECT_TRUE(log.Lines().empty());
    // Called here on encodings that are running, before StopEncodings resets them.
    FinishTermEncModule();
    StopEncodings();
}

// Converts with one of the three routines into a buffer of the given size,
// checking that the terminator follows the written bytes.
using ConvFn = int16_t (*)(const char*, int16_t, char*, int16_t);
std::string Run(ConvFn fn, const std::string& in, int16_t size, int terminator, int unit = 1) {
    // The buffer is four bytes longer than the size told to the routine and filled with a marker.
    // The spare bytes let the checks read past the end safely, and the marker at `size` shows
    // whether the routine wrote there.
    std::vector<char> buf((size_t)size + 4, '\x55');
    const int16_t n = fn(in.data(), (int16_t)in.size(), buf.data(), size);
    // The routines return a count of characters or bytes without the terminator. For 16-bit text
    // one unit is two bytes, so "ab" returns 2 and fills 4.
    const size_t bytes = (size_t)n * (size_t)unit;
    for (int k = 0; k < terminator; ++k) EXPECT_EQ(buf[bytes + (size_t)k], '\0') << "terminator byte " << k;
    EXPECT_EQ(buf[(size_t)size], '\x55') << "wrote past the buffer";
    return std::string(buf.data(), bytes);
}

// The shorthands differ in the terminator they expect: two zero bytes after terminal text and
// 16-bit text, one after system text.
std::string ToTEnc(const std::string& in, int16_t size = 200) { return Run(Conv_ToTEnc, in, size, 2); }
std::string FromTEnc(const std::string& in, int16_t size = 200) { return Run(Conv_FromTEnc, in, size, 1); }
std::string ToUni16(const std::string& in, int16_t size = 200) { return Run(Conv_ToUni16, in, size, 2, 2); }

// Builds the expected 16-bit text for ASCII input, low byte first, so "a" becomes 61 00.
std::string Utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(Encoding, ConversionsEscapeWhatDoesNotConvert) {
    Environment env;
    {
        StartEncodings("SYSTEM_ENCODING <UTF-8>\n", "C");
        // The accented e exists in ISO8859-1 and becomes E9. The euro sign does not, so each of
        // its three bytes is written as "#$" and two hex digits.
        EXPECT_EQ(ToTEnc("a\xC3\xA9\xE2\x82\xAC" "b"), "a\xE9#$E2#$82#$AC" "b");
        EXPECT_EQ(FromTEnc("a\xE9" "b"), "a\xC3\xA9" "b");
        const std::string text = "Zo\xC3\xAB & Ann";
        EXPECT_EQ(FromTEnc(ToTEnc(text)), text);
        // An escape survives the way back as its own text.
        EXPECT_EQ(FromTEnc(ToTEnc("\xE2\x82\xAC")), "#$E2#$82#$AC");
        EXPECT_EQ(ToUni16("ab"), Utf16("ab"));
        // The length is given because the text contains a zero byte, at which a plain literal
        // would end.
        EXPECT_EQ(ToUni16("\xC3\xA9"), std::string("\xE9\0", 2));
        StopEncodings();
    }
    {
        StartEncodings("SYSTEM_ENCODING <EUC-JP>\n", "en_US.UTF-8");
        // A cut character at the end: the rest converts, the lead byte is escaped.
        EXPECT_EQ(ToTEnc("\xA4\xA2\xA4"), "\xE3\x81\x82#$A4");
        EXPECT_EQ(FromTEnc("\xE3\x81\x82"), "\xA4\xA2");
        StopEncodings();
    }
    {
        StartEncodings("SYSTEM_ENCODING <ISO8859-1>\n", "en_US.UTF-8");
        // Terminal bytes are escaped in pairs, a last single byte alone.
        EXPECT_EQ(FromTEnc("x\xE2\x82\xAC"), "x#$E282#$AC");
        EXPECT_EQ(FromTEnc("\xFF\xFE"), "#$FFFE");
        StopEncodings();
    }
}

TEST(Encoding, ConversionsStopWhenTheRoomRunsLow) {
    Environment env;
    StartEncodings("SYSTEM_ENCODING <UTF-8>\n", "C");
    // 38 bytes of room: three 8-byte escapes, then less than 16 bytes are left.
    EXPECT_EQ(ToUni16(std::string(100, '\xFF'), 40), Utf16("#$FF#$FF#$FF"));
    // Two of the ten bytes are kept for the terminator, which leaves 8. FromTEnc keeps one, so 9
    // fit.
    EXPECT_EQ(ToTEnc(std::string(100, 'a'), 10), std::string(8, 'a'));
    EXPECT_EQ(FromTEnc(std::string(100, 'a'), 10), std::string(9, 'a'));
    EXPECT_EQ(ToTEnc("", 2), "");
    // A size of 1 has room for the terminator only, so the result is empty but still ended
    // properly.
    EXPECT_EQ(FromTEnc("abc", 1), "");
    // Too small for the terminator: nothing is written at all.
    char one = '\x55';
    EXPECT_EQ(Conv_ToTEnc("abc", 3, &one, 1), 0);
    EXPECT_EQ(one, '\x55');
    StopEncodings();
}

TEST(Encoding, EucJpBesideCp932UsesTheVendorVariant) {
    Environment env;
    StartEncodings("SYSTEM_ENCODING <EUC-JP>\n", "ja_JP.CP932");
    // The circled digit is a vendor character that plain EUC-JP does not contain. It converts both
    // ways only if the EUC-JP side is opened in its vendor form.
    EXPECT_EQ(FromTEnc("\x87\x40"), "\xAD\xA1");  // a circled digit one
    EXPECT_EQ(ToTEnc("\xAD\xA1"), "\x87\x40");
    StopEncodings();
}

TEST(Encoding, GdiProgramHasNoUnicodeConverters) {
    Environment env;
    // The kind matters only while the encodings start, so it is set back at once. The conversions
    // below run under the ordinary kind and still show what the start-up chose.
    SetProgramKind(ProgramKind::Gdi);
    StartEncodings("SYSTEM_ENCODING <UTF-8>\n", "C");
    SetProgramKind(ProgramKind::SdlTerminal);
    // Only the 16-bit conversion is absent, and it returns empty text; conversion to the terminal
    // encoding still works.
    EXPECT_EQ(ToUni16("abc"), "");
    EXPECT_EQ(ToTEnc("abc"), "abc");
    StopEncodings();
}

TEST(Encoding, StartUpWithAnUnknownSystemEncodingEndsWith255) {
    // The program's own start-up steps up to the encodings, on the shipped
    // data with its system encoding renamed to one that no converter knows.
    Environment env;
    hvtest::ResetDataCopy();
    const std::string settingsFile = NativePath("GameData\\I18N_settings.txt");
    std::string settings = hvtest::ReadFile(settingsFile);
    const size_t at = settings.find("SYSTEM_ENCODING <UTF-8>");
    // Without this stop, a missing setting would make replace throw on a position outside the
    // text.
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, std::strlen("SYSTEM_ENCODING <UTF-8>"), "SYSTEM_ENCODING <NO-SUCH-CODESET>");
    hvtest::WriteFile(settingsFile, settings);
    // An old log is removed so that the checks on its first and last lines see this run alone.
    std::filesystem::remove(LOGFILE);
    std::string prog = "hvarena";
    std::string user = hvtest::Root() + "/user-encoding";
    // The arguments need writable characters, so they point into two strings that outlive the
    // call.
    char* argv[] = {prog.data(), user.data(), nullptr};
    const std::string line =
        "termenc initialization failed. (system encoding \"NO-SUCH-CODESET\", terminal encoding \"UTF-8\")";
    // The start-up runs in a child process, so its exit and its half-started modules do not touch
    // the test program. What it writes to disk does remain, and the log is read afterwards for
    // that reason.
    EXPECT_EXIT(
        {
            InitErrMsgModule();
            InitVersionModule();
            InitPseudoSmartPointerModule();
            InitGearsBaseModule(2, argv);
            InitGearsModule();
            InitI18nMsgModule();
            InitTermEncModule();
        },
        ::testing::ExitedWithCode(255),
        IsDebugBuild() ? "" : "termenc initialization failed\\. \\(system encoding \"NO-SUCH-CODESET\", terminal encoding \"UTF-8\"\\)");
    // In a debug build the message goes to the log file and the pattern above is empty; otherwise
    // the pattern checks the error output. The log must open with the first module's line and end
    // with the failure straight after "termenc", which shows that nothing started later.
    if (IsDebugBuild()) {
        const std::string log = hvtest::ReadFile(LOGFILE);
        EXPECT_EQ(log.rfind("DEBUG: errmsg\n", 0), 0u);
        EXPECT_TRUE(log.ends_with("DEBUG: termenc\n" + line + "\n")) << log;
    }
    hvtest::ResetDataCopy();
}

TEST(Encoding, UnknownEncodingEndsTheProgramWith255) {
    struct Case {
        std::string settings, locale, line;
    };
    // The expected lines are regular expressions, so their brackets and full stops are escaped.
    // The message names both encodings, which tells whether the system or the terminal side was
    // the unknown one.
    const Case cases[] = {
        {"SYSTEM_ENCODING <NO-SUCH-CODESET>\n", "en_US.UTF-8",
         "termenc initialization failed\\. \\(system encoding \"NO-SUCH-CODESET\", terminal encoding "
         "\"UTF-8\"\\)"},
        // A locale variable naming an unknown codeset is passed over, so the
        // failure comes from the setting the search falls back to.
        {"SYSTEM_ENCODING <UTF-8>\nTERMINAL_ENCODING_DEFAULT <xx_YY.NO-SUCH>\n", "xx_YY.NO-SUCH",
         "termenc initialization failed\\. \\(system encoding \"UTF-8\", terminal encoding \"NO-SUCH\"\\)"},
    };
    for (const Case& c : cases) {
        Environment env;
        // No StopEncodings is needed, as the modules were started only in the child process that
        // ended.
        EXPECT_EXIT(StartEncodings(c.settings, c.locale), ::testing::ExitedWithCode(255), c.line);
    }
}

TEST(Encoding, ABogusHalvorkLangEndsTheSetUpWith255) {
    // The game's own variable is not passed over like the system's locale
    // variables: the settings would give a usable encoding, but the set-up
    // ends on the codeset it names.
    Environment env;
    EXPECT_EXIT(StartEncodings("SYSTEM_ENCODING <UTF-8>\nTERMINAL_ENCODING_DEFAULT <UTF-8>\n", "xx_YY.BOGUS"),
                ::testing::ExitedWithCode(255),
                "termenc initialization failed\\. \\(system encoding \"UTF-8\", terminal encoding \"BOGUS\"\\)");
    // The same text in LANG is passed over with a warning.
    setenv("LANG", "xx_YY.BOGUS", 1);
    LookupLog log;
    // HALVORK_LANG was set in the child process only, so it is absent here and LANG is the one
    // variable left to look at.
    StartEncodings("SYSTEM_ENCODING <UTF-8>\nTERMINAL_ENCODING_DEFAULT <UTF-8>\n", "");
    EXPECT_EQ(TERMINAL_CHARSET, "UTF-8");
    StopEncodings();
}

}  // namespace
