// String utilities: word splitting in every kind of encoding, values and
// truth words, trimming, brackets and preambles, number texts, matching and
// message templates.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "core/termenc.h"
#include "core/texutil.h"

namespace {

// Runs a test body with the system encoding switched, restoring it after.
struct SystemEncoding {
    // The member initializer runs before the constructor body, so the old encoding is stored
    // before SENC is overwritten.
    ENC_TYPE saved = SENC;
    explicit SystemEncoding(ENC_TYPE enc) { SENC = enc; }
    // Leaving the scope restores SENC on every path, also after a failed ASSERT. Instances may
    // nest, since each puts back what it found.
    ~SystemEncoding() { SENC = saved; }
};

// All words of a line, taken with ExtractWord until the line is empty.
std::vector<std::string> Words(std::string line) {
    // The line is taken by value, so the caller's text survives. The cap of 100 words turns an
    // ExtractWord that stops consuming its input into a failed comparison instead of an endless
    // loop.
    std::vector<std::string> words;
    while (!line.empty() && words.size() < 100) words.push_back(ExtractWord(line));
    return words;
}

using Strings = std::vector<std::string>;

// Blanks before a word are dropped with it, while those behind it stay: "  TAKE  5" gives "TAKE"
// and leaves "  5". An empty line gives an empty word.
TEST(Text, ExtractWordLeavesTheBlankForTheNextCall) {
    SystemEncoding enc(SINGLEBYTE);
    std::string line = "  TAKE  5";
    EXPECT_EQ(ExtractWord(line), "TAKE");
    EXPECT_EQ(line, "  5");
    EXPECT_EQ(ExtractWord(line), "5");
    EXPECT_EQ(line, "");
    EXPECT_EQ(ExtractWord(line), "");
}

TEST(Text, ExtractWordKeepsMultibyteCharactersWhole) {
    struct Case {
        ENC_TYPE enc;
        std::string line;
        Strings words;
    };
    const std::string a8 = "\xE3\x81\x82", i8 = "\xE3\x81\x84";  // UTF-8
    const std::string aJ = "\xA4\xA2", iJ = "\xA4\xA4";            // EUC-JP
    const std::string kanaJ = "\x8E\xB1", rareJ = "\x8F\xB0\xA1";  // EUC-JP 2 and 3 bytes
    const std::string aS = "\x82\xA0", iS = "\x82\xA2";            // Shift-JIS
    // The trail bytes 5C and 40 lie in the ASCII range. A splitter that judged each byte alone
    // would end the word in the middle of these characters.
    const std::string soS = "\x83\x5C";                            // trail byte "\"
    const std::string tabS = "\x83\x40";                           // trail byte "@"
    // Literals are broken after a hex escape where a hex digit follows, because the escape takes
    // every hex digit it meets: "\x82abc" would be one escape too large for a char.
    const Case cases[] = {
        // Single-byte: high bytes are ordinary letters.
        {SINGLEBYTE, "\xE3\x81\x82" "abc def", {"\xE3\x81\x82" "abc", "def"}},
        {SINGLEBYTE, "a\tb", {"a", "b"}},
        // A run of multibyte characters is one word; a letter ends it.
        {UTF8, a8 + i8 + "abc", {a8 + i8, "abc"}},
        {UTF8, "abc" + a8, {"abc", a8}},
        {UTF8, "x " + a8 + " " + i8, {"x", a8, i8}},
        {UTF8, a8 + "\xBF" "b", {a8, "\xBF" "b"}},  // a stray trail byte is no lead
        {EUCJP, aJ + iJ + "abc", {aJ + iJ, "abc"}},
        {EUCJP, kanaJ + rareJ + " x", {kanaJ + rareJ, "x"}},
        {EUCJP, "ab" + aJ, {"ab", aJ}},
        {SJIS, aS + iS + "abc", {aS + iS, "abc"}},
        {SJIS, "abc" + aS, {"abc", aS}},
        {SJIS, soS + tabS + " x", {soS + tabS, "x"}},
        {CP932, "\xF0\x40" "a", {"\xF0\x40", "a"}},  // F0 leads only in CP932
        {SJIS, "\xF0\x40" "a", {"\xF0\x40" "a"}},
        // Lead bytes of length 0 still move the scan on.
        {EUCKR, "\x8E\x8E" "ab", {"\x8E\x8E", "ab"}},
        {EUCCN, "\x8F", {"\x8F"}},
        {EUCTW, "\x8F\xA1\xA1 \x8E\xA2\xA1\xA1", {"\x8F\xA1\xA1", "\x8E\xA2\xA1\xA1"}},
        // A character cut at the end of the line is taken as far as it goes.
        {UTF8, "ab " + a8.substr(0, 2), {"ab", a8.substr(0, 2)}},
    };
    for (const Case& c : cases) {
        // Built anew for each case and destroyed at the end of the pass, so no case inherits the
        // encoding of the one before.
        SystemEncoding enc(c.enc);
        EXPECT_EQ(Words(c.line), c.words) << "encoding " << (int)c.enc << ": " << c.line;
    }
}

// The two splitters differ only while END_OF_WORD_CONTAINS_WHITESPACE is true. "ab" + a + " c"
// then parses into three words but prints as two; with the flag false, printing splits between
// multibyte characters too.
TEST(Text, ParseSplitsEveryMultibyteCharacterPrintOnlyAtBlanks) {
    struct Case {
        ENC_TYPE enc;
        bool printAtBlanks;
        std::string line;
        Strings parse;     // words of ExtractWordForParse
        Strings print;     // words of ExtractWordForPrint
        // One flag for each word in parse, in the same order: true where the word is a multibyte
        // character. SINGLEBYTE expects false even for high bytes.
        std::vector<bool> parseMultibyte;
    };
    const std::string a = "\xE3\x81\x82", i = "\xE3\x81\x84";
    const Case cases[] = {
        {UTF8, true, a + i, {a, i}, {a + i}, {true, true}},
        {UTF8, true, "ab" + a + " c", {"ab", a, "c"}, {"ab" + a, "c"}, {false, true, false}},
        {UTF8, false, a + i + " c", {a, i, "c"}, {a, i, "c"}, {true, true, false}},
        {SJIS, true, "\x82\xA0\x82\xA2", {"\x82\xA0", "\x82\xA2"}, {"\x82\xA0\x82\xA2"}, {true, true}},
        {EUCJP, true, "x\xA4\xA2", {"x", "\xA4\xA2"}, {"x\xA4\xA2"}, {false, true}},
        {EUCKR, true, "\x8E\x8F", {"\x8E", "\x8F"}, {"\x8E\x8F"}, {true, true}},
        {SINGLEBYTE, true, a, {a}, {a}, {false}},
    };
    for (const Case& c : cases) {
        SystemEncoding enc(c.enc);
        // This switch is global and SystemEncoding does not cover it, so every case sets it for
        // itself before either splitter runs.
        END_OF_WORD_CONTAINS_WHITESPACE = c.printAtBlanks;
        std::string line = c.line;
        Strings parse;
        std::vector<bool> multibyte;
        bool hadBlank = false, isMB = false;
        while (!line.empty() && parse.size() < 20) {
            parse.push_back(ExtractWordForParse(line, hadBlank, isMB));
            multibyte.push_back(isMB);
        }
        EXPECT_EQ(parse, c.parse) << c.line;
        EXPECT_EQ(multibyte, c.parseMultibyte) << c.line;
        // The parse loop has eaten the line, so it is filled again before the print splitter gets
        // its turn.
        line = c.line;
        Strings print;
        while (!line.empty() && print.size() < 20) print.push_back(ExtractWordForPrint(line, hadBlank, isMB));
        EXPECT_EQ(print, c.print) << c.line;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so this reset is reached
    // even after a mismatch.
    ResetTextUtilModule();
}

TEST(Text, SplitWordReportsLeadingBlanks) {
    SystemEncoding enc(UTF8);
    std::string line = "  ab cd";
    // isMB starts as true and hadBlank as false, the opposite of what the first call must report.
    // A call that left them untouched would fail the checks.
    bool hadBlank = false, isMB = true;
    EXPECT_EQ(ExtractWordForParse(line, hadBlank, isMB), "ab");
    EXPECT_TRUE(hadBlank);
    EXPECT_FALSE(isMB);
    EXPECT_EQ(line, " cd");
    EXPECT_EQ(ExtractWordForParse(line, hadBlank, isMB), "cd");
    EXPECT_TRUE(hadBlank);
    // A line of one blank counts as none: DeleteWhiteSpace reports length - 1.
    line = " ";
    EXPECT_EQ(ExtractWordForParse(line, hadBlank, isMB), "");
    EXPECT_FALSE(hadBlank);
}

// The result is the number of blanks removed as long as other text follows: "  a b" gives 2. A
// line of blanks alone gives one less, so "   " gives 2 although three are removed. Trailing
// blanks stay and are not counted.
TEST(Text, DeleteWhiteSpaceCounts) {
    struct Case {
        std::string line, rest;
        int16_t result;
    };
    const Case cases[] = {
        {"   ", "", 2}, {" ", "", 0}, {"", "", 0}, {"  a b", "a b", 2}, {"\t x", "x", 2}, {"a ", "a ", 0},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(DeleteWhiteSpace(line), c.result) << '"' << c.line << '"';
        EXPECT_EQ(line, c.rest) << '"' << c.line << '"';
    }
}

TEST(Text, DeleteFirstCharRemovesOneWholeCharacter) {
    struct Case {
        ENC_TYPE enc;
        std::string line, rest;
    };
    // An empty line stays empty, and a character cut short by the end of the line goes entirely:
    // UTF-8 E3 81 leaves nothing. EUCKR 8E, a lead byte of length 0, still takes one byte away, so
    // 8E A1 leaves A1.
    const Case cases[] = {
        {UTF8, "\xE3\x81\x82" "b", "b"},   {UTF8, "ab", "b"},          {UTF8, "a", ""},
        {UTF8, "", ""},                    {UTF8, "\xE3\x81", ""},     {SINGLEBYTE, "\xE3\x81", "\x81"},
        {EUCKR, "\x8E\xA1", "\xA1"},       {EUCTW, "\x8E\xA2\xA1\xA1x", "x"},
    };
    for (const Case& c : cases) {
        SystemEncoding enc(c.enc);
        std::string line = c.line;
        DeleteFirstChar(line);
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// The first word is removed whether or not it is a number, and the whole word must parse: "5x"
// gives 0 and an empty rest. Values outside int32_t give 0 and are not clamped, as 2147483648
// shows. A result of 0 therefore does not tell a real zero from bad input.
TEST(Text, ExtractValueReadsWholeNumbersOnly) {
    struct Case {
        std::string line;
        int32_t value;
        std::string rest;
    };
    const Case cases[] = {
        {"12 x", 12, " x"},         {"  -7", -7, ""},          {"+3", 3, ""},
        {"abc 5", 0, " 5"},         {"", 0, ""},               {"5x", 0, ""},
        {"-", 0, ""},               {"2147483647", INT32_MAX, ""}, {"-2147483648", INT32_MIN, ""},
        {"2147483648", 0, ""},      {"99999999999999999999", 0, ""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(ExtractValue(line), c.value) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

TEST(Text, ExtractTFTable) {
    // The first letter decides, in either case: T and Y are true, F and N false, hence "Tuesday"
    // and "Nope". Among the numbers here just "1" and "-1" are true; "2" and "+1" are not. No word
    // at all counts as true.
    const std::pair<std::string, bool> cases[] = {
        {"", true},      {"   ", true},   {"TRUE", true}, {"false", false}, {"Tuesday", true},
        {"f", false},    {"yes", true},   {"No", false},  {"Nope", false},  {"yup", true},
        {"-1", true},    {"1", true},     {"0", false},   {"2", false},     {"maybe", false},
        {"+1", false},   {"on", false},
    };
    for (const auto& [word, value] : cases) {
        std::string line = word;
        EXPECT_EQ(ExtractTF(line), value) << '"' << word << '"';
        EXPECT_EQ(EvaluateTF(word), value) << '"' << word << '"';
    }
    std::string line = "yes no";
    EXPECT_TRUE(ExtractTF(line));
    EXPECT_FALSE(ExtractTF(line));
    // Both words are used up by now, so this call reads an empty line and gets the true that
    // stands for no word.
    EXPECT_TRUE(ExtractTF(line));
}

TEST(Text, BracketsAndPreambles) {
    // The text runs from the first "(" to the first ")", or to the end if no ")" exists. A ")"
    // ahead of the "(" yields nothing, as in ")x(y".
    const std::pair<std::string, std::string> brackets[] = {
        {"Gun (Heavy", "Heavy"}, {"a(b)c", "b"}, {"(b)c)", "b"}, {")x(y", ""}, {"none", ""}, {"()", ""},
    };
    for (const auto& [text, inside] : brackets) EXPECT_EQ(RetrieveBracketString(text), inside) << text;
    // The head stops one character short of the "<", whatever that character is. "NAME <Bob>"
    // loses its blank, but "KEY<x>" loses a letter and gives "KE".
    const std::pair<std::string, std::string> preambles[] = {
        {"NAME <Bob>", "NAME"}, {"KEY<x>", "KE"}, {"a<x>", ""}, {"<x>", ""}, {"no value", ""},
    };
    for (const auto& [text, head] : preambles) EXPECT_EQ(RetrieveAPreamble(text), head) << text;
}

TEST(Text, NumberTexts) {
    // The width counts digits and leaves out the sign, so -7 at width 3 takes four characters. It
    // is a minimum: 1234 at width 2 is not cut.
    EXPECT_EQ(WideStr(7, 3), "007");
    EXPECT_EQ(WideStr(-7, 3), "-007");
    EXPECT_EQ(WideStr(1234, 2), "1234");
    EXPECT_EQ(WideStr(0, 0), "0");
    EXPECT_EQ(WideStr(-32768, 6), "-032768");
    {
        SystemEncoding enc(SJIS);  // digits are one cell in every encoding
        EXPECT_EQ(WideStr(5, 3), "005");
    }
    EXPECT_EQ(SgnStr(0), "+0");
    EXPECT_EQ(SgnStr(12), "+12");
    EXPECT_EQ(SgnStr(-5), "-5");
    // The value lies outside 16 bits on purpose. Narrowed to int16_t, -40000 would wrap to 25536
    // and the sign would come out as 1.
    EXPECT_EQ(Sgn(-40000), -1);
    EXPECT_EQ(Sgn(0), 0);
    EXPECT_EQ(Sgn(70000), 1);
    EXPECT_EQ(BStr(-42), "-42");
    // INT64_MIN has no positive counterpart in 64 bits, so a conversion that negated the number
    // first would overflow here.
    EXPECT_EQ(BStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(BStr((int16_t)7), "7");
    EXPECT_EQ(BStr(true), "True");
    EXPECT_EQ(BStr(false), "False");
    EXPECT_EQ(BStr(1.5), "1.500000e+00");
    // Pointers print as 16 uppercase hex digits, padded with zeros and without a prefix, and null
    // follows the same form.
    EXPECT_EQ(BStr((const void*)nullptr), "0000000000000000");
    EXPECT_EQ(BStr((const void*)0xABCDEFull), "0000000000ABCDEF");
}

TEST(Text, CaseInsensitiveMatching) {
    // Each word of the criteria must occur somewhere in the name, in any order. Criteria of blanks
    // alone ask for nothing and match everything.
    EXPECT_TRUE(PartMatchesCriteria("Heavy Laser Rifle", "laser heavy"));
    EXPECT_FALSE(PartMatchesCriteria("Heavy Laser Rifle", "laser cannon"));
    EXPECT_TRUE(PartMatchesCriteria("anything", "  "));
    EXPECT_TRUE(AStringHasBString("Laser Gun", "GUN"));
    EXPECT_FALSE(AStringHasBString("Laser Gun", "rifle"));
    // An empty search text is never found here, whereas an empty head in HeadMatchesString below
    // does match.
    EXPECT_FALSE(AStringHasBString("Laser Gun", ""));
    EXPECT_TRUE(HeadMatchesString("arm", "ARMOR"));
    EXPECT_FALSE(HeadMatchesString("armor", "arm"));
    EXPECT_TRUE(HeadMatchesString("", "x"));

    struct Case {
        std::string a, b;
        int16_t value;
    };
    // The word behind the key must be a whole number that fits int16_t, so "5x" and 99999 give 0.
    // A missing key gives 0 as well, and callers cannot tell these apart from a stored zero.
    const Case nums[] = {
        {"SPEED 5", "speed", 5},      {"SPEED", "speed", 0},       {"SPEED x", "speed", 0},
        {"SPEED ", "speed", 0},       {"ARMOR -3 X", "armor", -3}, {"A SPEED:12", "speed", 12},
        {"SPEED 5x", "speed", 0},     {"SPEED 99999", "speed", 0}, {"SPEED -", "speed", 0},
        {"RANGE 4", "speed", 0},      {"SPEED  7", "speed", 7},
    };
    for (const Case& c : nums) EXPECT_EQ(AStringHasBStringNum(c.a, c.b), c.value) << c.a;
}

TEST(Text, PunctuationAndCopies) {
    for (char c : std::string("!',./:;?@")) EXPECT_TRUE(IsPunctuation((uint8_t)c)) << c;
    // The explicit length of 12 keeps the zero byte and the A1 behind it; without it the string
    // would end at the zero. The cast to uint8_t keeps A1 from being passed as a negative value
    // where char is signed.
    for (char c : std::string("\"#-_()a0 \t\0\xA1", 12)) EXPECT_FALSE(IsPunctuation((uint8_t)c)) << (int)c;
    const std::string text("a\0b", 3);
    const auto copy = QuickPCopy(text);
    // memcmp is needed because a string comparison would stop at the inner zero. Four bytes cover
    // the three of the text and the terminator after them.
    EXPECT_EQ(std::memcmp(copy.get(), "a\0b\0", 4), 0);
}

TEST(Text, ReplaceHashFillsNumberedPlaceholders) {
    struct Case {
        std::string tmpl, p1, p2, expected;
    };
    // A "#" without a digit that has a value stays as text. In "##1" the first one is kept and
    // "#1" is then replaced, giving "#x".
    const Case cases[] = {
        {"#1 hits #2!", "Ann", "Bob", "Ann hits Bob!"},
        {"#1 hits #2!", "Ann", "", "Ann hits #2!"},                   // an empty value is kept out
        {"#1 hits #2!", "Ann", std::string(1, '\0'), "Ann hits !"},   // a zero byte deletes
        {"#2#1#1", "a", "b", "baa"},
        {"#5 #0 ##1 #", "x", "y", "#5 #0 #x #"},
        {"#3 and #4", "x", "y", "#3 and #4"},
        {"#1", "#2", "z", "#2"},                                       // values are not rescanned
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceHash(c.tmpl, c.p1, c.p2), c.expected) << c.tmpl;
    // The number of values passed sets which digits are placeholders: with three values "#4" stays
    // as it is, with four it is filled.
    EXPECT_EQ(ReplaceHash("#1#2#3#4", "a", "b", "c"), "abc#4");
    EXPECT_EQ(ReplaceHash("#4#3#2#1", "a", "b", "c", "d"), "dcba");
}

TEST(Text, ReplaceHashNeverLooksInsideACharacter) {
    // In UTF-8 the byte E3 announces three bytes, so E3, "#" and "1" are copied as one character
    // and no placeholder is seen.
    const std::string tmpl = "\xE3#1x";  // a lead byte swallows the placeholder
    {
        SystemEncoding enc(UTF8);
        EXPECT_EQ(ReplaceHash(tmpl, "P", "Q"), tmpl);
        EXPECT_EQ(ReplaceHash("\xE3\x81\x82#1", "P", "Q"), "\xE3\x81\x82P");
    }
    {
        SystemEncoding enc(SINGLEBYTE);
        EXPECT_EQ(ReplaceHash(tmpl, "P", "Q"), "\xE3Px");
    }
    {
        SystemEncoding enc(EUCKR);  // a lead byte of length 0 is an ordinary byte
        EXPECT_EQ(ReplaceHash("\x8E#1", "P", "Q"), "\x8EP");
    }
}

TEST(Text, ReplaceHashCutsAt255WithoutSplittingACharacter) {
    SystemEncoding enc(UTF8);
    std::string longValue;
    for (int i = 0; i < 100; ++i) longValue += "\xE3\x81\x82";
    // "x" and 84 characters of 3 bytes make 253. One more would reach 256 and pass the limit of
    // 255, so it is left out whole.
    const std::string out = ReplaceHash("x#1", longValue, "");
    EXPECT_EQ(out.size(), 253u);  // 1 + 84 whole characters
    EXPECT_EQ(out, "x" + longValue.substr(0, 252));
    EXPECT_EQ(ReplaceHash("#1", std::string(300, 'a'), "").size(), 255u);
    EXPECT_EQ(ReplaceHash("#", std::string(300, 'a')).size(), 255u);
}

// With a single value the digit has no meaning: just the "#" is replaced and the "1" of "#1 left"
// remains, giving "31 left". Later hashes stay.
TEST(Text, OneValueReplaceHashTakesTheFirstBareHash) {
    const std::pair<std::string, std::string> cases[] = {
        {"# of #", "3 of #"}, {"#1 left", "31 left"}, {"none", "none"}, {"#", "3"},
    };
    for (const auto& [tmpl, expected] : cases) EXPECT_EQ(ReplaceHash(tmpl, "3"), expected) << tmpl;
}

}  // namespace

// No encoding is set here. The expected word comes from ExtractWord itself, so the two must agree
// under whichever encoding is current, also for empty, blank and cut-off lines.
TEST(Text, PeekWordSeesTheWordExtractWordTakes) {
    const std::vector<std::string> lines = {"",          "   ",        "word",         "  two words", "\tNAME <x>",
                                            "KEY<v> rest", "a\tb",     "\xE3\x81\x82\xE3\x81\x84 x", "x\xE3\x81\x82",
                                            "\xE3\x81",  "  \xC3\xA9t\xC3\xA9 "};
    for (const std::string& line : lines) {
        // ExtractWord removes the word it returns, so it works on a copy and PeekWord sees the
        // full line.
        std::string copy = line;
        EXPECT_EQ(std::string(PeekWord(line)), ExtractWord(copy)) << line;
    }
}
