// Typed text on both terminals.
#include <gtest/gtest.h>

#include "tests/text/texttest.h"

namespace {

using texttest::Front;

TEST(TextPrompt, GdiShowsTheFirstCellsOfALongInitialText) {
    Front front(TerminalKind::Gdi, "UTF-8", "UTF-8");
    hvtest::CellTerm& term = front.Term();
    std::string initial;
    for (int i = 0; i < 10; ++i) initial += "0123456789";
    std::string shown;
    // The row is copied while the prompt waits for its key, because the box is gone once
    // GetStringFromUser returns.
    term.OnKeyRead([&] { shown = term.Row(13); });
    term.Key(KBD_RET);
    bool canceled = true;
    // The 100 characters are cut to 62 - 3 = 59 before any editing, so pressing Return alone
    // already returns the shortened text and not the initial one.
    const std::string result = GetStringFromUser("Name?", nullptr, initial, canceled);
    EXPECT_FALSE(canceled);
    EXPECT_EQ(result, initial.substr(0, 59)) << "zone 36 is 62 cells; the caret and two blanks take 3";
    EXPECT_EQ(shown, std::string(7, ' ') + "|" + initial.substr(0, 59) + "_  |");
}

TEST(TextPrompt, BoxAndPrompt) {
    Front front(TerminalKind::Gdi, "UTF-8", "UTF-8");
    hvtest::CellTerm& term = front.Term();
    std::string screen;
    uint8_t corner = 0;
    // Cell (8, 9) is the box's top-left corner, as zone 37 starts at (9, 10). It is read here for
    // its colour and again after the call, when it must be empty.
    term.OnKeyRead([&] {
        screen = term.Dump();
        corner = term.FgAt(8, 9);
    });
    term.Keys("Ann Lee\r");
    EXPECT_EQ(GetStringFromUser("Name?", nullptr), "Ann Lee");
    EXPECT_EQ(corner, 11) << "LightCyan";
    EXPECT_TRUE(term.EmptyAt(8, 9)) << "the map zone is cleared afterwards";
    const std::vector<std::string> rows = hvtest::SplitLines(screen);
    // The vector counts from 0, so rows[8] is screen row 9. The frame is 64 cells wide, 62 inside
    // and two corners; the prompt fills 5 of the 62 and leaves 57 blanks.
    EXPECT_EQ(rows[8], std::string(7, ' ') + "+" + std::string(62, '-') + "+") << "a box one cell outside zone 37";
    EXPECT_EQ(rows[9], std::string(7, ' ') + "|Name?" + std::string(57, ' ') + "|");
}

TEST(TextPrompt, EscCancelsOnBothTerminals) {
    for (TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind);
        front.Term().Keys("abc\x1B");
        // Starts false, so the flag has to be set by the Escape. The initial text is not handed
        // back either: a cancelled prompt gives an empty string.
        bool canceled = false;
        EXPECT_EQ(GetStringFromUser("Name?", nullptr, "init", canceled), "") << (int)kind;
        EXPECT_TRUE(canceled) << (int)kind;
    }
}

TEST(TextPrompt, TypedTextComesBackInTheSystemEncoding) {
    Front front(TerminalKind::Gdi, "UTF-8", "ja_JP.eucJP");
    // The test means something only if the two encodings differ, so both are checked before a key
    // is sent.
    ASSERT_EQ(TENC, EUCJP);
    ASSERT_EQ(SENC, UTF8);
    front.Term().Keys("\xA5\xB1\xA5\xF3\r");  // "ケン" as the EUC-JP terminal types it
    EXPECT_EQ(GetStringFromUser("Name?", nullptr, ""), "\xE3\x82\xB1\xE3\x83\xB3");

    front.Term().Keys("\r");
    // Here nothing is typed: the initial text goes from the system encoding to the terminal's and
    // back, and must come out with the same three bytes.
    EXPECT_EQ(GetStringFromUser("Name?", nullptr, "\xE3\x82\xB1"), "\xE3\x82\xB1") << "the initial text round trip";
}

}  // namespace
