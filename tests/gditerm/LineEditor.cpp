// The cell terminal's line editor.
#include <gtest/gtest.h>

#include "gditerm/crtmemory.h"
#include "gditerm/w32crt.h"
#include "tests/gditerm/crttest.h"
#include "ui/keys.h"

namespace {

using hvtest::CellTerm;

// The keys, including the Enter or Esc that ends the edit, have to be queued before this call,
// because GetLine returns only once it has read one of those.
std::string Edit(CellTerm& term, const std::string& initial, bool& canceled) {
    return crt::GetLine(initial, canceled);
}

TEST(LineEditor, TwentyCellsAtColumnOneTakeSeventeenCharacters) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    // Of the 20 cells, 17 hold text, one the caret and two stay blank, so the last 8 of the 25
    // typed characters are refused. The caret remains on the row after Enter.
    crt::Window(1, 5, 20, 5);
    term.Keys(std::string(25, 'k') + "\r");
    bool canceled = true;
    EXPECT_EQ(Edit(term, "", canceled), std::string(17, 'k'));
    EXPECT_FALSE(canceled);
    EXPECT_EQ(term.Row(5), std::string(17, 'k') + "_") << "text, caret and two blanks fill the row";
}

TEST(LineEditor, EscReturnsEmptyWithCanceled) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    term.Keys("abc\x1B");
    // The result is neither the initial text nor the edited one. A caller needs the flag to tell
    // Esc from an empty line that was entered.
    bool canceled = false;
    EXPECT_EQ(Edit(term, "init", canceled), "");
    EXPECT_TRUE(canceled);
}

TEST(LineEditor, CtrlUEmptiesTheLine) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    crt::GotoXY(4, 2);
    // The line is Annxyz when Ctrl-U arrives. The row check shows that editing starts at the
    // cursor's column and that the rest of the old text is wiped from the screen.
    term.Keys("xyz\x15q\r");
    bool canceled = false;
    EXPECT_EQ(Edit(term, "Ann", canceled), "q");
    EXPECT_EQ(term.Row(2), "   q_");
}

TEST(LineEditor, EditsTheInitialTextAndRefusesFileEscapes) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    // Two Backspaces cut Anna to An, the n makes it Ann, and the three refused characters leave no
    // gap before the rest.
    term.Keys("\b\bn%<> Lee\n");
    bool canceled = false;
    EXPECT_EQ(Edit(term, "Anna", canceled), "Ann Lee") << "\"%\", \"<\" and \">\" are refused; line feed ends";
}

TEST(LineEditor, SpecialKeysDoNotEdit) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    term.Key(KBD_HOME, false);
    term.Key(KBD_LEFT, false);
    term.Keys("ok\r");
    bool canceled = false;
    EXPECT_EQ(Edit(term, "", canceled), "ok");
}

TEST(LineEditor, BackspaceRemovesAWholeMultibyteCharacter) {
    crttest::Encoding enc(UTF8);
    CellTerm term(TerminalKind::Gdi);
    // The line holds one, two and three-byte characters in that order. The first Backspace takes
    // three bytes and the second takes two, leaving only the a before x is typed.
    term.Keys("\xE3\x81\x82" "\b\b" "x\r");  // one three-byte character typed, then two Backspaces
    bool canceled = false;
    EXPECT_EQ(Edit(term, "a\xC3\xA9", canceled), "ax") << "each Backspace took one whole character";
}

TEST(LineEditor, OnlyTypedTrailBytesCompleteACharacter) {
    crttest::Encoding enc(UTF8);
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, bool>> keys;
        std::string result;
    };
    // The lead byte 0xC3 calls for one more byte and 0xE3 for two. When the next key is not a
    // typed trail byte, the bytes collected so far are dropped and that key is handled as usual: z
    // and q are entered, and Enter ends the line although 0x81 had already been accepted.
    const Case cases[] = {
        {"whole character", {{0xC3, true}, {0xA9, true}, {'\r', true}}, "\xC3\xA9"},
        {"special key after the lead byte",
         {{0xC3, true}, {KBD_DELETE, false}, {'z', true}, {'\r', true}}, "z"},
        {"typed letter after the lead byte", {{0xC3, true}, {'q', true}, {'\r', true}}, "q"},
        {"Enter after the lead byte", {{0xE3, true}, {0x81, true}, {'\r', true}}, ""},
    };
    for (const Case& c : cases) {
        CellTerm term(TerminalKind::Gdi);
        for (const auto& [key, typed] : c.keys) term.Key(key, typed);
        bool canceled = false;
        EXPECT_EQ(crt::GetLine("", canceled), c.result) << c.name;
        EXPECT_EQ(term.PendingKeys(), 0) << c.name << ": the key after the partial character was handled";
    }
}

TEST(LineEditor, MultibyteCharacterNeedsRoomForAllItsBytes) {
    crttest::Encoding enc(UTF8);
    CellTerm term(TerminalKind::Gdi);
    // The limit is the window's 8 cells less 3. Single bytes may fill such a limit completely, as
    // the 17 characters above do, but a multibyte character must end below it. All bytes of a
    // refused character are consumed, so no stray trail byte enters the line.
    crt::Window(1, 1, 8, 1);  // MXL 5
    term.Keys("abc\xC3\xA9\xC3\xA9\r");
    bool canceled = false;
    EXPECT_EQ(crt::GetLine("", canceled), "abc") << "3 + 2 is not below 5: the bytes are read and dropped";
}

}  // namespace
