// A notice over the title screen on both text terminals: a framed box with
// the text wrapped inside it and one item that a key confirms; then the
// title screen is drawn afresh, cell for cell as it is drawn alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/texutil.h"
#include "modes/hvarena.h"
#include "tests/text/texttest.h"
#include "ui/keys.h"

namespace {

// The screen's cells as the terminal shows them (UTF-8), row by row.
using Cells = std::vector<std::vector<std::string>>;

Cells ReadCells(const hvtest::CellTerm& term) {
    Cells cells(25, std::vector<std::string>(80));
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) cells[(size_t)y - 1][(size_t)x - 1] = term.TextAt(x, y);
    return cells;
}

TEST(TitleNotices, TheNoticeIsAWholeBoxAndTheTitleComesBackAsDrawnAlone) {
    for (const TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        const std::string what = kind == TerminalKind::Sdl ? "SDL terminal" : "GDI terminal";
        texttest::Front front(kind);
        hvtest::CellTerm& term = front.Term();
        // The longest notice: the configuration's.
        const std::string text = ReplaceHash(I18N_MsgString("ui4hv", "Config unreadable"), "halvork1ch.cfg");
        ASSERT_GT(text.size(), 100u) << text;
        DrawTitleVersion();
        const std::string alone = term.Dump();
        const std::string aloneColours = term.ColorDump();

        ClearTitleNotices();
        QueueTitleNotice(text);
        std::string shown;
        Cells cells;
        term.OnKeyRead([&] {
            if (!shown.empty()) return;
            shown = term.Dump();
            cells = ReadCells(term);
        });
        term.Key(KBD_RET);
        ShowTitleNotices();
        term.OnKeyRead(nullptr);
        EXPECT_EQ(term.PendingKeys(), 0) << what << ": the key confirms it";
        EXPECT_TRUE(PendingTitleNotices().empty()) << what;
        EXPECT_EQ(term.Dump(), alone) << what << ": the title drawn afresh";
        EXPECT_EQ(term.ColorDump(), aloneColours) << what;

        // What the player saw while the program waited for the key.
        ASSERT_FALSE(shown.empty()) << what << ": no key was waited for";
        texttest::ExpectGolden(shown, kind == TerminalKind::Sdl ? "titlenotice_sdl.txt" : "titlenotice_gdi.txt");
        // The frame: from the first drawn cell of the screen (its top-left
        // corner) to the last (its bottom-right corner), each terminal with
        // its own box characters; every drawn cell lies inside it.
        int left = 0, top = 0, right = 0, bottom = 0;
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x) {
                if (cells[(size_t)y - 1][(size_t)x - 1] == " ") continue;
                if (top == 0) left = x, top = y;
                right = x, bottom = y;
            }
        ASSERT_TRUE(top > 0 && right > left + 2 && bottom > top + 2) << what << ": a frame\n" << shown;
        const std::string side = cells[(size_t)top][(size_t)left - 1];
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
            const std::string& corner = cells[(size_t)y - 1][(size_t)x - 1];
            EXPECT_TRUE(corner.size() > 1 && corner != side) << what << ": a corner at (" << x << "," << y << ")";
        }
        std::string inside;
        for (int y = 1; y <= 25; ++y) {
            for (int x = 1; x <= 80; ++x) {
                const std::string& c = cells[(size_t)y - 1][(size_t)x - 1];
                const bool inBox = x >= left && x <= right && y >= top && y <= bottom;
                if (c != " " && !inBox) ADD_FAILURE() << what << ": (" << x << "," << y << ") outside the box";
                if ((x == left || x == right) && y > top && y < bottom) {
                    EXPECT_EQ(c, side) << what << ": the side at (" << x << "," << y << ")";
                }
                if (x > left && x < right && y > top && y < bottom) inside += c;
            }
            inside += " ";
        }
        // The text wrapped inside the frame, every word of it.
        std::string words;
        for (const char c : inside) {
            if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
            words += c;
        }
        EXPECT_NE(words.find(text), std::string::npos) << what << "\n" << shown;
    }
}

}  // namespace
