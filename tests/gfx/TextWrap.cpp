// Word wrapping over a fake font: letters, digits, "M" and every multibyte
// character are 10 pixels wide, a blank 5, so line widths can be worked out
// by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdltext.h"

namespace {

int32_t FakeWidth(const std::string& text) {
    int32_t w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = (uint8_t)text[i];
        if (b == ' ') {
            w += 5;
        } else if (b < 0x80 || b >= 0xC0) {
            w += 10;  // an ASCII character or the lead byte of a UTF-8 character
        }
    }
    return w;
}

using Lines = std::vector<std::string>;

class TextWrap : public ::testing::Test {
protected:
    void SetUp() override {
        savedEnc = SENC;
        savedHead = PROHIBITATIONHEAD;
        savedTrail = PROHIBITATIONTRAIL;
        I18N_WIDTH_OF_ONE_CHARACTER = std::string(1, 'M');
    }
    void TearDown() override {
        SENC = savedEnc;
        END_OF_WORD_CONTAINS_WHITESPACE = true;
        PROHIBITATIONHEAD = savedHead;
        PROHIBITATIONTRAIL = savedTrail;
    }
    ENC_TYPE savedEnc = SINGLEBYTE;
    std::string savedHead, savedTrail;
};

}  // namespace

TEST_F(TextWrap, ACandidateLineMustLeaveRoomForOneCharacterAndTwoBlanks) {
    // Three 5-letter words are 160 pixels; a fourth measures 160 + 5 + 50 +
    // 10 + 5 = 230, which is not under 230.
    std::string line;
    std::string msg = "aaaaa bbbbb ccccc ddddd eeeee";
    std::string next;
    GetNextLine(line, msg, next, 230, FakeWidth);
    EXPECT_EQ(line, "aaaaa bbbbb ccccc");
    EXPECT_EQ(next, "ddddd");
    EXPECT_EQ(msg, " eeeee");
    line = next;
    GetNextLine(line, msg, next, 231, FakeWidth);
    EXPECT_EQ(line, "ddddd eeeee");
    EXPECT_EQ(next, "");
}

TEST_F(TextWrap, ParagraphsBreakAtWordBoundaries) {
    struct Case {
        const char* text;
        int16_t width;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"aaaaa bbbbb ccccc ddddd eeeee", 230, {"aaaaa bbbbb ccccc", "ddddd eeeee"}},
        {"   aaaaa bbbbb", 230, {"aaaaa bbbbb"}},
        {"", 230, {}},
        {"   \t ", 230, {}},
        // A word wider than the width stands alone, also when it comes first.
        {"aaaaaaaaaaaaaaa bb cc", 100, {"aaaaaaaaaaaaaaa", "bb cc"}},
        {"aa bbbbbbbbbbbbbbb cc", 100, {"aa", "bbbbbbbbbbbbbbb", "cc"}},
        {"aaaaaaaaaaaaaaa", 100, {"aaaaaaaaaaaaaaa"}},
        // Even a width of 0 gives every word a line of its own.
        {"aa bb", 0, {"aa", "bb"}},
        // A carriage return ends its line and is never drawn (the aiming
        // help joins its lines by one and a blank).
        {"aa bb\r cc", 230, {"aa bb", "cc"}},
        {"aa\rbb\r\r cc\r", 230, {"aa", "bb", "cc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(c.text, c.width, FakeWidth), c.lines);
    }
}

TEST_F(TextWrap, LanguagesWithoutBlanksKeepTheLineBreakingRules) {
    SENC = UTF8;
    END_OF_WORD_CONTAINS_WHITESPACE = false;
    PROHIBITATIONHEAD = "\xE3\x80\x82";  // the full-width full stop may not begin a line
    PROHIBITATIONTRAIL = "( < [ {";
    struct Case {
        const char* what;
        std::string text;
        int16_t width;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"characters join without blanks", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 200,
         {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86"}},
        {"an opening bracket moves on to the next line",
         "\xE3\x81\x82\xE3\x81\x84(\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A", 55,
         {"\xE3\x81\x82\xE3\x81\x84", "(\xE3\x81\x86\xE3\x81\x88", "\xE3\x81\x8A"}},
        {"a full stop that does not fit still ends the line",
         "\xE3\x81\x82\xE3\x81\x84\xE3\x80\x82\xE3\x81\x86\xE3\x81\x88", 45,
         {"\xE3\x81\x82\xE3\x81\x84\xE3\x80\x82 ", "\xE3\x81\x86\xE3\x81\x88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapText(c.text, c.width, FakeWidth), c.lines);
    }
}
