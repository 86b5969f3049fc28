// Keys of the terminal window, sent to it as X key events: the special keys
// by their key symbols, typed characters in the terminal encoding one byte a
// key, Ctrl+Enter, and the ring that holds 63 waiting keys.
#include <gtest/gtest.h>

#include "tests/gditerm/crttest.h"
#include "tests/gditerm/x11test.h"

namespace {

using x11test::WindowTest;

// Opens an 80 x 25 terminal after the base set-up has reset the terminal and chosen the X11
// window, so each test has a window to receive its keys.
class X11Keys : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        crt::CRTInit(80, 25);
    }
    // A failed ASSERT here returns from Send only; the calling test is marked failed but runs on
    // to its next read.
    static void Send(unsigned long sym, unsigned int state = 0) {
        ASSERT_TRUE(crt::X11SendKey(sym, state));
        crt::X11Sync();
    }
};

// X key symbols and modifier bits (the window's headers stay in the window).
constexpr unsigned long XK_Return = 0xFF0D, XK_Escape = 0xFF1B, XK_Home = 0xFF50, XK_Left = 0xFF51, XK_Up = 0xFF52,
                        XK_Right = 0xFF53, XK_Down = 0xFF54, XK_Prior = 0xFF55, XK_Next = 0xFF56, XK_End = 0xFF57,
                        XK_Insert = 0xFF63, XK_Delete = 0xFFFF, XK_KP_Home = 0xFF95, XK_KP_Begin = 0xFF9D,
                        XK_KP_Separator = 0xFFAC, XK_KP_Decimal = 0xFFAE, XK_F1 = 0xFFBE, XK_F20 = 0xFFD1,
                        XK_F21 = 0xFFD2, XK_F24 = 0xFFD5, XK_eacute = 0xE9;
constexpr unsigned int ShiftMask = 1, ControlMask = 4, NUMLOCK = 16;

TEST_F(X11Keys, SpecialKeysGiveTheirCodes) {
    struct Case {
        unsigned long sym;
        unsigned int state;
        uint8_t code;
    };
    // The function keys run on without a gap: F20 lies 19 symbols after F1 (0xFFD1 - 0xFFBE), so
    // its code is 160 + 19 = 179. The keypad's Home and Decimal share the codes of Home and
    // Delete.
    const Case cases[] = {
        {XK_Home, 0, 195},       {XK_Up, 0, 196},        {XK_Prior, 0, 197},       {XK_Left, 0, 198},
        {XK_KP_Begin, 0, 199},   {XK_Right, 0, 200},     {XK_End, 0, 201},         {XK_Down, 0, 202},
        {XK_Next, 0, 203},       {XK_Insert, 0, 204},    {XK_Delete, 0, 205},      {XK_KP_Decimal, NUMLOCK, 205},
        {XK_KP_Separator, 0, ','}, {XK_F1, 0, 160},      {XK_F20, 0, 179},         {XK_KP_Home, 0, 195},
    };
    for (const Case& c : cases) {
        Send(c.sym, c.state);
        // Starts as the opposite of the expected value, so the check below passes only if the read
        // cleared the flag.
        bool typed = true;
        EXPECT_EQ(crt::ReadKeyOrig(typed), c.code) << "key symbol " << std::hex << c.sym;
        EXPECT_FALSE(typed);
        EXPECT_TRUE(crt::KeyBufEmpty()) << "one key per press, symbol " << std::hex << c.sym;
    }
}

TEST_F(X11Keys, F21ToF24GiveNothing) {
    Send(XK_F21);
    Send(XK_F24);
    // An ordinary key sent last gives the read something to return; getting it first shows that
    // neither function key left a code ahead of it.
    Send('q');
    bool typed = false;
    EXPECT_EQ(crt::ReadKeyOrig(typed), 'q');
    EXPECT_TRUE(typed);
}

TEST_F(X11Keys, TypedCharactersArriveInTheTerminalEncoding) {
    crttest::Encoding utf8(UTF8);
    Send(XK_eacute);
    bool typed = false;
    // U+00E9 splits into 0xC0 + (0xE9 >> 6) = 0xC3 and 0x80 + (0xE9 & 0x3F) = 0xA9, so one key
    // press takes two reads, both flagged as typed.
    EXPECT_EQ(crt::ReadKeyOrig(typed), 0xC3);
    EXPECT_TRUE(typed);
    EXPECT_EQ(crt::ReadKeyOrig(typed), 0xA9);
    EXPECT_TRUE(typed);
    Send('A', ShiftMask);
    EXPECT_EQ(crt::ReadKeyOrig(typed), 'A');
    EXPECT_TRUE(typed);
}

TEST_F(X11Keys, LatinOneTerminalGetsOneByte) {
    crttest::Encoding latin1(SINGLEBYTE, "ISO8859-1");
    Send(XK_eacute);
    bool typed = false;
    EXPECT_EQ(crt::ReadKeyOrig(typed), 0xE9);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(crt::KeyBufEmpty());
}

TEST_F(X11Keys, ControlKeysAndCtrlEnter) {
    Send(XK_Return, ControlMask);
    bool typed = false;
    EXPECT_EQ(crt::ReadKeyOrig(typed), 10);
    EXPECT_TRUE(typed);
    Send(XK_Return);
    EXPECT_EQ(crt::ReadKeyOrig(typed), 13);
    Send(XK_Escape);
    EXPECT_EQ(crt::ReadKeyOrig(typed), 27);
    Send('e', ControlMask);
    EXPECT_EQ(crt::ReadKey(), '8') << "Ctrl+E reads as \"8\"";
}

TEST_F(X11Keys, TheSixtyFourthWaitingKeyIsLost) {
    // All 64 are sent before any is read. The last, i = 63, is 'l' (63 % 26 = 11); the reads must
    // start at 'a', which shows that the newest key is dropped and not the oldest.
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(crt::X11SendKey('a' + (i % 26), 0));
    crt::X11Sync();
    bool typed = false;
    for (int i = 0; i < 63; ++i) ASSERT_EQ(crt::ReadKeyOrig(typed), 'a' + (i % 26)) << i;
    EXPECT_FALSE(crt::KeyPressed()) << "the 64th key found the ring full";
}

TEST_F(X11Keys, KeyPressedTakesOneKeyboardEvent) {
    EXPECT_FALSE(crt::KeyPressed());
    Send('z');
    EXPECT_TRUE(crt::KeyPressed());
    bool typed = false;
    // Takes the key straight from the buffer, where KeyPressed must have put it without using it
    // up.
    EXPECT_EQ(crt::KeyBufGet(typed), 'z');
}

}  // namespace
