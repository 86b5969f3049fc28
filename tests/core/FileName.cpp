// File-name encoding of player-chosen names: the escapes, their reversal,
// the 255-byte cut, device names and the typed-character filter.
#include <gtest/gtest.h>

#include "core/texutil.h"

namespace {

// TextEncode writes a byte outside the set as "%" and two upper-case hex digits, so a space (0x20)
// becomes "%20". TextEncode_ puts one underscore per such byte, which loses the byte, so only the
// first form is decoded again. "%" is escaped too, or decoding would take it for an escape.
TEST(FileName, EncodeEscapesEveryByteOutsideTheAllowedSet) {
    struct Case {
        std::string name, encoded, underscored;
    };
    const Case cases[] = {
        {"Aki Tanaka", "Aki%20Tanaka", "Aki_Tanaka"},
        {"100%", "100%25", "100_"},
        {"Jr.", "Jr.", "Jr."},
        {"(a-b)=c_d", "(a-b)=c_d", "(a-b)=c_d"},
        {"a<b>", "a%3Cb%3E", "a_b_"},
        {"\xE3\x81\x82", "%E3%81%82", "___"},  // each byte of a character on its own
        {std::string("a\0b", 3), "a%00b", "a_b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextEncode(c.name), c.encoded) << c.name;
        EXPECT_EQ(TextEncode_(c.name), c.underscored) << c.name;
        EXPECT_EQ(TextDecode(c.encoded), c.name) << c.encoded;
    }
}

TEST(FileName, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += (char)b;
    // Slices of 64 bytes grow to at most 64 * 3 = 192 characters, which stays below the 255 cut;
    // all 256 bytes at once could lose their tail.
    for (size_t from = 0; from < all.size(); from += 64) {
        const std::string part = all.substr(from, 64);
        EXPECT_EQ(TextDecode(TextEncode(part)), part);
    }
}

// Escaping the first letter is enough to break a device name: "C" is 0x43, so "CON" becomes
// "%43ON", and decoding restores it. The part before the first dot decides, whatever the case, so
// "NUL.txt" is changed and "A.CON" is not.
TEST(FileName, ReservedDeviceNamesNeverComeOutAsThemselves) {
    struct Case {
        std::string name, encoded;
    };
    const Case cases[] = {
        {"CON", "%43ON"},       {"con", "%63on"},         {"Prn", "%50rn"},
        {"AUX", "%41UX"},       {"NUL.txt", "%4EUL.txt"}, {"COM1", "%43OM1"},
        {"lpt9.a.b", "%6Cpt9.a.b"},
        // Only the device names themselves are touched.
        {"CONAN", "CONAN"},     {"COM0", "COM0"},         {"LPT10", "LPT10"},
        {"Nully", "Nully"},     {"A.CON", "A.CON"},       {"COM", "COM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextEncode(c.name), c.encoded) << c.name;
        EXPECT_EQ(TextDecode(c.encoded), c.name) << c.name;
    }
}

TEST(FileName, LongEncodingIsCutAt255) {
    std::string name;
    for (int i = 0; i < 45; ++i) name += "\xE3\x81";  // 90 multibyte bytes
    // 90 bytes at three characters each make 270. The cut at 255 falls exactly after the 85th
    // escape, so decoding gives the first 85 bytes, even though that splits a pair.
    const std::string encoded = TextEncode(name);
    EXPECT_EQ(encoded.size(), 255u);
    EXPECT_EQ(TextDecode(encoded), name.substr(0, 85));
    EXPECT_EQ(TextEncode_(std::string(300, 'x')).size(), 255u);
}

// A single hex digit is accepted only at the end of the text: "%4" there gives byte 4, while "%4z"
// stays as typed because a non-hex character follows.
TEST(FileName, DecodeReadsEitherCaseAndShortOrBrokenEscapes) {
    struct Case {
        std::string encoded, decoded;
    };
    const Case cases[] = {
        {"%4a", "J"},
        {"%4A", "J"},
        {"abc%4", std::string("abc\x04")},
        {"abc%", "abc%"},        // a lone "%" at the end stays
        {"%zz1", "%zz1"},        // not hexadecimal: kept as it stands
        {"%4z", "%4z"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextDecode(c.encoded), c.decoded) << c.encoded;
}

TEST(FileName, TypedCharacterFilterKeepsEscapeAndAttributeDelimitersOut) {
    // The values are int so that a failure prints a number and not a character.
    const std::pair<int, bool> cases[] = {
        {0, false},   {31, false},  {32, true},  {'a', true},   {'~', true},  {'%', false},
        {'<', false}, {'>', false}, {127, false}, {0x80, false}, {0xFF, false},
    };
    for (const auto& [b, allowed] : cases) EXPECT_EQ(TextISO646_AllowableCheck((uint8_t)b), allowed) << b;
}

}  // namespace
