// The cell terminal's ring of waiting keys and its key translation.
#include <gtest/gtest.h>

#include "gditerm/crtmemory.h"
#include "gditerm/w32crt.h"
#include "tests/gditerm/crttest.h"

namespace {

using hvtest::CellTerm;

TEST(KeyRing, HoldsSixtyThreeKeysAndLosesTheSixtyFourth) {
    CellTerm term(TerminalKind::Gdi);
    // All 64 keys are put before any is read. The first 63 come back in order, so a full ring
    // drops the newest key and keeps the oldest.
    for (int i = 1; i <= 64; ++i) crt::KeyBufPut((uint8_t)i, true);
    bool typed = false;
    for (int i = 1; i <= 63; ++i) {
        ASSERT_EQ(crt::KeyBufGet(typed), i);
        EXPECT_TRUE(typed);
    }
    EXPECT_TRUE(crt::KeyBufEmpty()) << "the 64th key was dropped";
}

TEST(KeyRing, EmptyGivesZeroNotTyped) {
    CellTerm term(TerminalKind::Gdi);
    // The flag starts true so that the false below must have been set by KeyBufGet.
    bool typed = true;
    EXPECT_EQ(crt::KeyBufGet(typed), 0);
    EXPECT_FALSE(typed);
    crt::KeyBufPut(205, false);
    EXPECT_EQ(crt::KeyBufGet(typed), 205);
    EXPECT_FALSE(typed) << "a special key keeps its flag";
}

TEST(KeyRing, RingWrapsAround) {
    CellTerm term(TerminalKind::Gdi);
    bool typed = false;
    // Three rounds of 50 pass 150 keys through a ring that holds 63, with at most 50 waiting at
    // once, so the positions must wrap. Adding the round number shifts the values, so a key left
    // over from an earlier round would be noticed.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) crt::KeyBufPut((uint8_t)(i + round), true);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(crt::KeyBufGet(typed), i + round);
    }
    EXPECT_TRUE(crt::KeyBufEmpty());
}

TEST(KeyRing, ReadKeyTranslatesControlKeys) {
    crttest::Encoding enc(SINGLEBYTE);
    CellTerm term(TerminalKind::Gdi);
    struct Case {
        uint8_t key;
        bool typed;
        uint8_t result;
    };
    // The typed flag decides as well as the code: 196 as a special key passes unchanged, while
    // typed 233 and 128 give 0. The value 128 is the lowest one outside ASCII.
    const Case cases[] = {
        {3, true, 27},    {5, true, '8'},   {10, true, '-'},   {11, true, '='},  {12, true, ']'},
        {24, true, '2'},  {'a', true, 'a'}, {196, false, 196}, {233, true, 0},   {128, true, 0},
    };
    for (const Case& c : cases) {
        term.Key(c.key, c.typed);
        EXPECT_EQ(crt::ReadKey(), c.result) << (int)c.key;
    }
}

TEST(KeyRing, TypedNonAsciiCharacterReadsAsZero) {
    crttest::Encoding enc(UTF8);
    CellTerm term(TerminalKind::Gdi);
    // Each byte is translated by itself, so one character costs two reads and gives two zeros.
    term.Keys("\xC3\xA9");  // "é" arrives as two typed bytes
    EXPECT_EQ(crt::ReadKey(), 0);
    EXPECT_EQ(crt::ReadKey(), 0);
}

TEST(KeyRing, KeyPressedSeesOnlyKeysAlreadyTyped) {
    CellTerm term(TerminalKind::Gdi);
    EXPECT_FALSE(crt::KeyPressed());
    term.KeyAhead('x');
    EXPECT_TRUE(crt::KeyPressed());
    bool typed = false;
    // KeyPressed only looks: the key is still there to be read afterwards.
    EXPECT_EQ(crt::ReadKeyOrig(typed), 'x');
}

TEST(KeyRing, ReadKeyOrigGivesZeroOnceTheWindowQuits) {
    CellTerm term(TerminalKind::Gdi);
    // Nothing is waiting in the ring. With no handler to supply keys, the read must end with the
    // window instead of waiting on.
    crtmem::SetStarveHandler(nullptr);  // the in-memory window's default: quit
    bool typed = true;
    EXPECT_EQ(crt::ReadKeyOrig(typed), 0);
    EXPECT_FALSE(typed);
}

TEST(KeyRing, DelayIsCountedNotSlept) {
    CellTerm term(TerminalKind::Gdi);
    // The exact totals below need both counters to be zero when the test starts.
    crt::Delay(5000);
    crt::Delay(5000);
    EXPECT_EQ(crtmem::Delays(), 2);
    EXPECT_EQ(crtmem::DelayedMs(), 10000);
}

}  // namespace
