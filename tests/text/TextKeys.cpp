// Key reading of the text screens on both terminals: directions, the GDI
// terminal's translations, timed reads and the end-of-game key.
#include <gtest/gtest.h>

#include "platform/scriptedkeys.h"
#include "tests/support/logcapture.h"
#include "tests/text/texttest.h"

namespace {

using texttest::Front;

// The direction keys of the top-down glyph map, as the text programs bind
// them: the keypad digit pointing that way.
constexpr const char* TEXT_DIRECTION_KEYS =
    "Dir-East 6\nDir-SouthEast 3\nDir-South 2\nDir-SouthWest 1\nDir-West 4\nDir-NorthWest 7\n"
    "Dir-North 8\nDir-NorthEast 9\n";

// Directions count clockwise from 0 for east to 7 for northeast. The other two results must be
// kept apart: 8 is a key without a direction, such as 5, Space or an unbound letter, and -1 is
// given for Q, E and Escape.
TEST(TextKeys, DirKeyWithTheTextDirectionKeys) {
    for (TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind, "ISO8859-1", "C", TEXT_DIRECTION_KEYS);
        // Stops early if the bindings were not loaded, since every direction case below depends on
        // them.
        ASSERT_EQ(KEYMAP[KMC_EAST].KCODE, '6');
        struct Case {
            uint8_t key;
            int16_t dir;
        };
        const Case cases[] = {{'6', 0}, {'3', 1}, {'2', 2}, {'1', 3}, {'4', 4}, {'7', 5}, {'8', 6}, {'9', 7},
                              {'5', 8}, {' ', 8}, {'Q', -1}, {'E', -1}, {KBD_ESC, -1}, {'x', 8}};
        for (const Case& c : cases) {
            front.Term().Key(c.key);
            EXPECT_EQ(DirKey(), c.dir) << (int)kind << " key " << (int)c.key;
        }
    }
}

TEST(TextKeys, GdiTranslations) {
    Front front(TerminalKind::Gdi);
    struct Case {
        uint8_t key;
        bool typed;
        uint8_t result;
    };
    // The typed flag tells a character from a bare key code: the up arrow is delivered with false
    // and still becomes the digit 8, which DirKey can then match.
    const Case cases[] = {{KBD_BS, true, KBD_ESC}, {KBD_RET, true, ' '}, {KBD_UP, false, '8'}, {'a', true, 'a'}};
    for (const Case& c : cases) {
        front.Term().Key(c.key, c.typed);
        EXPECT_EQ(RPGKey(), c.result) << (int)c.key;
    }
    EXPECT_GE(front.Term().Presents(), 4) << "the window is repainted before every read";
}

TEST(TextKeys, NonAsciiCharacterDoesNotSwallowTheNextKey) {
    Front front(TerminalKind::Gdi);
    front.Term().Key(0xE9);  // "é" on an ISO8859-1 terminal
    front.Term().Key('a');
    // The untranslatable byte is used up by a read of its own and gives 0. Were it joined with the
    // following byte as one character, the "a" would be lost.
    EXPECT_EQ(RPGKey(), 0);
    EXPECT_EQ(RPGKey(), 'a') << "the next key is read as itself";
    front.Term().Key(0xE9);
    front.Term().Key('G');
    EXPECT_EQ(DirKey(), 8) << "0 gives no direction";
    EXPECT_EQ(RPGKey(), 'G');
}

TEST(TextKeys, NonBlockingReadWithoutAKey) {
    {
        Front front(TerminalKind::Gdi);
        // Taken after the terminal is set up, so the difference counts the waits of this one read.
        // 100 / 11 is a little over 9, so a tenth wait is needed to reach the full time.
        const int delays = front.Term().Delays();
        EXPECT_EQ(RPGKey_NonBlocking(), RPK_TIMEEVENT);
        EXPECT_EQ(front.Term().Delays() - delays, 10) << "KEYWAIT 100 in waits of KEYSAMPLINGINTERVAL 11";
        front.Term().KeyAhead('k');
        EXPECT_EQ(RPGKey_NonBlocking(), 'k');
    }
    {
        Front front(TerminalKind::Sdl);
        EXPECT_EQ(RPGKey_NonBlocking(), RPK_TIMEEVENT);
    }
}

// Gives the delivery function below its terminal. It is null except while the scripted test runs,
// and must be cleared before that test's Front goes away, because it points into it.
hvtest::CellTerm* SCRIPT_TERM = nullptr;
// Takes names of a single byte and refuses the rest, so a script for this target cannot use names
// such as Return.
bool DeliverToCellTerm(const std::string& name) {
    if (SCRIPT_TERM == nullptr || name.size() != 1) return false;
    SCRIPT_TERM->KeyAhead(static_cast<uint8_t>(name[0]));
    return true;
}

TEST(TextKeys, NonBlockingReadTakesScriptedKeys) {
    Front front(TerminalKind::Gdi);
    SCRIPT_TERM = &front.Term();
    setenv("HV_SCRIPTED_KEYS", "k", 1);
    ScriptedKeyTarget target;
    target.DeliverKey = DeliverToCellTerm;
    StartScriptedKeys(target);
    // The key is kept in a variable so that the script, the environment variable and the pointer
    // are all cleared before the result is checked.
    const uint8_t key = RPGKey_NonBlocking();
    FinishScriptedKeys();
    unsetenv("HV_SCRIPTED_KEYS");
    SCRIPT_TERM = nullptr;
    EXPECT_EQ(key, 'k') << "the poll asks for the scripted key as the blocking wait does";
}

TEST(TextKeys, EndOfGameMoreKeyWaitsForSpace) {
    for (TerminalKind kind : {TerminalKind::Sdl, TerminalKind::Gdi}) {
        Front front(kind);
        hvtest::CellTerm& term = front.Term();
        if (kind == TerminalKind::Gdi) term.KeyAhead(' ');  // typed before the prompt: discarded
        // The wait skips a and b, returns the Space and leaves c unread. On the GDI terminal an
        // earlier Space that was not discarded would end the wait at once, with all four keys
        // left.
        term.Keys("ab c");
        EXPECT_EQ(EndOfGameMoreKey(), ' ');
        EXPECT_EQ(term.PendingKeys(), 1) << (int)kind << ": read up to the Space";
        EXPECT_EQ(LastSAtt(Console_History)->Info, "> Hit space bar");
        EXPECT_NE(term.Dump().find("> Hit space bar"), std::string::npos);
        // Adds a second c to the one left over, and the two reads after it empty the queue. The
        // Escape part needs that, as it counts the pending keys again.
        term.Keys("c");
        RPGKey();
        RPGKey();
        // Escape ends the wait too, and is what it gives back.
        term.Keys(std::string("x") + static_cast<char>(KBD_ESC) + "y");
        EXPECT_EQ(EndOfGameMoreKey(), KBD_ESC) << (int)kind;
        EXPECT_EQ(term.PendingKeys(), 1) << (int)kind << ": read up to the Escape";
        RPGKey();
    }
}

}  // namespace
