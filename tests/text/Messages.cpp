// The message log, wrapped and centred texts, the line breaker and the small
// text helpers of the text screens.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "tests/support/logcapture.h"
#include "tests/text/texttest.h"

namespace {

using texttest::Front;

// Each test builds a Front for a terminal kind, feeds text to the message routines or helpers, and
// compares the cells on the screen, the log entries or the returned values with expectations
// worked out by hand. Where both kinds matter, the test body loops over them with a new Front each
// time. Screen rows, screen columns and log entries count from 1, while positions inside a row's
// string count from 0, so many expectations shift by one. Message settings are globals shared
// between tests.
const TerminalKind BOTH[] = {TerminalKind::Sdl, TerminalKind::Gdi};

// Numbered words make each wrapped row distinct, so a row shown in the wrong place can't match by
// chance. Words(3) gives "w1 w2 w3", with no blank at either end.
std::string Words(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? " w" : "w") + std::to_string(i);
    return s;
}

TEST(Messages, TheLogKeepsTheNewest240Lines) {
    Front front(TerminalKind::Gdi);
    // One message more than the log holds: m1 drops out, so entry 1 is m2 and entry 240 is m241.
    for (int i = 1; i <= 241; ++i) DialogMSG("m" + std::to_string(i));
    EXPECT_EQ(NumSAtts(Console_History), 240);
    EXPECT_EQ(RetrieveSAtt(Console_History, 1)->Info, "> m2");
    EXPECT_EQ(RetrieveSAtt(Console_History, 240)->Info, "> m241");
}

TEST(Messages, TheLogIsATrackedPointer) {
    Front front(TerminalKind::Sdl);
    DialogMSG("kept");
    // The copy keeps the list reachable: the next call sets the global to null, and the list still
    // has to be disposed of through this pointer.
    SAttPtr log = Console_History;
    EXPECT_TRUE(CheckAndNil_Pointer("", log, false)) << "registered as \"Console_History: SAttPtr\"";
    EXPECT_EQ(Console_History, nullptr);
    DisposeSAtt(log);
}

TEST(Messages, EmptyMessageIsLoggedAndTraced) {
    Front front(TerminalKind::Sdl);
    hvtest::LogCapture log;
    DEBUG_TRACEMACRO = true;
    DialogMSG("   ");
    DialogMSG("  hello");
    EXPECT_EQ(RetrieveSAtt(Console_History, 1)->Info, "> ");
    EXPECT_EQ(RetrieveSAtt(Console_History, 2)->Info, "> hello") << "leading blanks removed";
    // The trace quotes the text as it was passed, with its leading blanks, whereas the log entry
    // has them removed.
    EXPECT_TRUE(log.Has("TRACE: DialogMSG() \"  hello\""));
}

TEST(Messages, ALongLineShowsItsNewestRowsAtTheBottom) {
    for (TerminalKind kind : BOTH) {
        Front front(kind);
        hvtest::CellTerm& term = front.Term();
        DialogMSG("older message");
        DialogMSG(Words(60));
        DialogMSG(Words(55));
        // Zone 7 is 79 wide (78 cells a row) and 5 rows high; each log line
        // holds at most 255 bytes, so these two wrap to 4 rows each.
        std::vector<std::string> rows;
        // Entries are wrapped from oldest to newest, so the last elements of rows are the ones
        // expected at the bottom of the zone.
        for (int n = 1; n <= 3; ++n) {
            std::string msg = RetrieveSAtt(Console_History, n)->Info, line, next;
            do {
                GetNextLine(line, msg, next, 78);
                if (!line.empty()) rows.push_back(line);
                // What did not fit on this row starts the next one. The loop ends when a call
                // leaves nothing over.
                line = next;
                next.clear();
            } while (!line.empty());
        }
        // More than five rows are needed for the zone to overflow at all, and the unsigned
        // subtraction below would wrap around with fewer than five.
        ASSERT_GT(rows.size(), 5u);
        for (int r = 0; r < 5; ++r) {
            // With r = 0, screen row 21 must show the fifth row from the end; with r = 4, row 25
            // shows the very last one.
            EXPECT_EQ(term.Row(21 + r), rows[rows.size() - 5 + (size_t)r]) << "row " << 21 + r;
        }
        EXPECT_EQ(term.FgAt(1, 25), 2) << "InfoGreen";
        EXPECT_EQ(term.Dump().find("older"), std::string::npos);
    }
}

TEST(Messages, LineBreakRulesForMultibyteText) {
    Front front(TerminalKind::Sdl, "UTF-8", "UTF-8");
    // A global setting that changes how words end; it is set back to true after the last case.
    END_OF_WORD_CONTAINS_WHITESPACE = false;
    // The characters are separated by blanks. The cases below show the effect: a listed character
    // stays at the end of a line instead of starting the next.
    PROHIBITATIONHEAD = "! ) , . > ? ] } \xE3\x80\x82 \xEF\xBC\x89";  // with the full stop and the closing bracket
    struct Case {
        const char* name;
        std::string msg, line, next;
    };
    const std::string a = "\xE3\x81\x82", i = "\xE3\x81\x84", u = "\xE3\x81\x86", e = "\xE3\x81\x88";
    const std::string stop = "\xE3\x80\x82", close = "\xEF\xBC\x89";
    // Each kana is three bytes and two cells wide. The plain case breaks after three of them,
    // which is nine bytes or six cells, and the fourth goes to next. A full stop or closing
    // bracket in fourth place stays on the line, which then also ends with a blank; the opening
    // bracket is not in the list above and moves on together with the kana after it.
    const Case cases[] = {
        {"a full stop stays on the full line", a + i + u + stop + e, a + i + u + stop + " ", e},
        {"a closing bracket stays on the full line", a + i + u + close + e, a + i + u + close + " ", e},
        {"an opening bracket moves on", a + i + u + "(" + e, a + i + u, "(" + e},
        {"a plain full line", a + i + u + e, a + i + u, e},
    };
    for (const Case& c : cases) {
        std::string msg = c.msg, line, next;
        GetNextLine(line, msg, next, 10);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(next, c.next) << c.name;
    }
    END_OF_WORD_CONTAINS_WHITESPACE = true;
}

TEST(Messages, GameMsgWithAWordWiderThanItsRectangle) {
    for (TerminalKind kind : BOTH) {
        Front front(kind);
        hvtest::CellTerm& term = front.Term();
        GameMsg("a verylongwordhere b", 10, 5, 19, 8, UIColor::White);
        // Nine blanks stand for columns 1 to 9, so the text starts at column 10, the left edge of
        // the rectangle.
        EXPECT_EQ(term.Row(5), std::string(9, ' ') + "a");
        // The long word has 16 letters and the rectangle 10 columns, 10 to 19. The SDL kind loses
        // the last six letters and puts "b" on row 7; the GDI kind wraps "rdhere" onto row 7,
        // which pushes "b" down to row 8, the rectangle's last row.
        if (kind == TerminalKind::Sdl) {
            EXPECT_EQ(term.Row(6), std::string(9, ' ') + "verylongwo") << "cut at the window's edge";
            EXPECT_EQ(term.Row(7), std::string(9, ' ') + "b");
        } else {
            EXPECT_EQ(term.Row(6), std::string(9, ' ') + "verylongwo") << "continues on the next row";
            EXPECT_EQ(term.Row(7), std::string(9, ' ') + "rdhere");
            EXPECT_EQ(term.Row(8), std::string(9, ' ') + "b");
        }
        EXPECT_EQ(WhereX(), 1) << "the window is the whole screen again";
    }
}

TEST(Messages, GameMsgWrapsWordsInTheZone) {
    Front front(TerminalKind::Gdi);
    hvtest::CellTerm& term = front.Term();
    GameMsg("one two three four five six", ZONE_CLOCK, UIColor::Yellow);
    // The zone starts at column 50, hence 49 blanks. The text is 27 characters long and fits the
    // zone's 30 columns in one row.
    EXPECT_EQ(term.Row(20), std::string(49, ' ') + "one two three four five six");
    // Columns 1 to 11 leave 10 usable cells, and "alpha beta" fills them exactly, so "gamma" must
    // wrap.
    GameMsg("alpha beta gamma", 1, 1, 11, 3, UIColor::Yellow);  // 10 cells a row
    EXPECT_EQ(term.Row(1), "alpha beta");
    EXPECT_EQ(term.Row(2), "gamma");
    EXPECT_EQ(term.FgAt(1, 1), 14);
}

TEST(Messages, CMessageCentresAndStaysInItsZone) {
    for (const TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind);
        hvtest::CellTerm& term = front.Term();
        CMessage("hello", ZONE_CLOCK, UIColor::White);
        EXPECT_EQ(term.Row(20), std::string(62, ' ') + "hello") << "(50 + 79) div 2 - 2 + 1 = 63";
        // Ninety letters without a blank are wider than either zone, so there is no place to break
        // them and the text has to be cut.
        const std::string wide(90, 'w');
        CMessage(wide, ZONE_DIALOG, UIColor::White);
        EXPECT_EQ(term.Row(23), std::string(79, 'w')) << "from the zone's first column to its last";
        CMessage(wide, ZONE_CLOCK, UIColor::White);
        // Columns 50 to 79 are 30 cells. The letters also cover the "hello" drawn on this row
        // before.
        EXPECT_EQ(term.Row(20), std::string(49, ' ') + std::string(30, 'w')) << "nothing left or right of the zone";
        // Words wider than their zone (the title's version line in zone 1,
        // beside the title menu) break at blanks into centred lines that
        // stay inside the zone, every word kept.
        const std::string version = "1.310-hv release-luajit 1, MSG: MSG-2026-12 Halvork Arena English messages";
        const ZoneRect& z = ScreenZone[1];
        CMessage(version, 1, UIColor::White);
        std::string words;
        for (int y = z.Y1; y <= z.Y2; ++y) {
            const std::string row = term.Row(y) + std::string(80, ' ');
            // X2 is a column counted from 1, so the same number used as an index points at the
            // first cell to the right of the zone.
            EXPECT_EQ(row.find_first_not_of(' ', (size_t)z.X2), std::string::npos) << "row " << y << ": " << row;
            const size_t first = row.find_first_not_of(' ');
            // Centred lines need not fill the zone from top to bottom, so blank rows are passed
            // over.
            if (first == std::string::npos) continue;
            EXPECT_GE((int)first + 1, z.X1) << "row " << y;
            // Joining the trimmed rows with single blanks gives back the original text if each
            // break fell on a blank and no word was lost or cut.
            words += (words.empty() ? "" : " ") + row.substr(first, row.find_last_not_of(' ') - first + 1);
        }
        EXPECT_EQ(words, version);
    }
}

TEST(Messages, MBCharTrimedLength) {
    Front front(TerminalKind::Sdl, "UTF-8", "UTF-8");
    // The limit counts cells but the result counts bytes. The text is 5 bytes and 4 cells: with 3
    // cells just "ab" fits, giving 2, and with 4 cells the whole text fits, giving 5. A limit
    // beyond the end gives the text's full length.
    EXPECT_EQ(MBCharTrimedLength("ab\xE3\x81\x82", 3), 2) << "the wide character does not fit in the third cell";
    EXPECT_EQ(MBCharTrimedLength("ab\xE3\x81\x82", 4), 5);
    EXPECT_EQ(MBCharTrimedLength("abc", 10), 3);
    EXPECT_EQ(MBCharTrimedLength("", 3), 0);
}

TEST(Messages, InitialGearName) {
    Front front(TerminalKind::Sdl, "UTF-8", "UTF-8");
    GearPtr plain = NewGear(nullptr);
    SetSAtt(plain->SA, "NAME <Bob>");
    GearPtr translated = NewGear(nullptr);
    SetSAtt(translated->SA, "NAME <Kenji>");
    SetSAtt(translated->SA, "NAME_I18N <\xE3\x82\xB1\xE3\x83\xB3>");
    GearPtr untranslatedOnly = NewGear(nullptr);
    SetSAtt(untranslatedOnly->SA, "NAME_I18N <\xE3\x82\xB1>");
    GearPtr nameless = NewGear(nullptr);
    // A kind for which GearName gives an empty text, as checked below, so that taking the first
    // letter of nothing is covered.
    nameless->G = 99;
    EXPECT_EQ(InitialGearName(plain), 'B');
    EXPECT_EQ(InitialGearName(translated), 'K') << "the untranslated name's first byte";
    EXPECT_EQ(InitialGearName(untranslatedOnly), '\0') << "no untranslated name";
    EXPECT_EQ(GearName(nameless), "");
    EXPECT_EQ(InitialGearName(nameless), '\0') << "an empty name";
    EXPECT_EQ(InitialGearName(nullptr), '\0');
    // The same gear gave 'B' above and still carries its NAME, so the changed G alone must account
    // for the empty result. This has to come after that check.
    plain->G = -32767;
    EXPECT_EQ(InitialGearName(plain), '\0') << "marked for disposal";
    // These gears were made on their own and belong to no list here, so the test disposes of each
    // one itself.
    for (GearPtr g : {plain, translated, untranslatedOnly, nameless}) DisposeGear(g);
}

TEST(Messages, MessageTableFromTheShippedData) {
    hvtest::LogCapture log;
    Front front(TerminalKind::Sdl);
    EXPECT_FALSE(MsgString("MORETEXT_Prompt").empty());
    EXPECT_EQ(MsgString("NO_SUCH_LABEL"), "");
    // Drops what the lookups above may have logged, the unknown label included, so that the loop
    // at the end judges the I18N lookups alone.
    log.Clear();
    // The expected text equals the second argument, so this result can't show whether the table
    // has an entry. The search for "not found" in the log covers that.
    EXPECT_EQ(I18N_MsgString("EndOfGameMoreKey", "Hit space bar"), "Hit space bar");
    EXPECT_FALSE(I18N_MsgString("RPMSearchForwardKey", "SearchForward").empty());
    EXPECT_FALSE(I18N_MsgString("RPMSearchBackwardKey", "SearchBackward").empty());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
