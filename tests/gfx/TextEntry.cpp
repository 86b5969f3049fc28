// Text entry: the in-window prompt driven by pushed text-input and key
// events, the filter of refused characters, and multibyte text at the end
// of the buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/termenc.h"
#include "gfx/sdltextentry.h"
#include "tests/gfx/menutest.h"
#include "ui/textentry.h"

namespace {

// Drives the text prompt by queuing its input first and then calling it, so each script must end
// in Enter or Escape for the call to return. The table tests compare the returned text, the cancel
// flag and the emptied queue. The last two tests call the byte-level helpers directly, without
// events. All of them depend on the global encoding, which the fixture sets to UTF-8 and puts back
// afterwards.
class TextEntry : public ::testing::Test {
protected:
    void SetUp() override {
        savedEncoding = SENC;
        SENC = UTF8;
    }
    void TearDown() override { SENC = savedEncoding; }
    menutest::MenuFixture fixture;
    ENC_TYPE savedEncoding = ENC_UNKNOWN;
};

// The callback takes no arguments, so its count lives here and must be zeroed before each prompt.
int redraws = 0;
void CountRedraw() { ++redraws; }

const std::string E_ACUTE = "\xC3\xA9";             // two bytes
const std::string KANJI = "\xE6\xBC\xA2";            // three bytes

}  // namespace

TEST_F(TextEntry, TypedTextEnterAndEscape) {
    struct Case {
        const char* what;
        std::string init;
        // Runs before the prompt opens and leaves its events waiting in the queue.
        std::function<void()> push;
        std::string want;
        bool canceled;
    };
    const std::vector<Case> cases = {
        {"refused characters never reach the line", "",
         [] {
             // Refused characters are dropped one by one: the rest of the same event, "abc",
             // survives, while the lone ">" adds nothing.
             gfxtest::PushText("a<b%c");
             gfxtest::PushText(">");
             menutest::PushEnter();
         },
         "abc", false},
        {"Escape gives nothing and the cancel flag", "keep",
         [] {
             gfxtest::PushText("xyz");
             menutest::PushEscape();
         },
         "", true},
        {"Enter on an empty line", "", [] { menutest::PushEnter(); }, "", false},
        {"Enter at once gives the initial text", "Buruburu", [] { menutest::PushEnter(); }, "Buruburu", false},
        {"typing replaces the selected initial text", "Buruburu",
         [] {
             gfxtest::PushText("Zoa");
             menutest::PushEnter();
         },
         "Zoa", false},
        {"Backspace takes a whole character", "",
         [] {
             // Backspace must remove all three bytes of the last character; taking one would leave
             // a broken sequence before the next typed text.
             gfxtest::PushText("ab" + KANJI);
             menutest::PushBackspace();
             gfxtest::PushText(E_ACUTE);
             gfxtest::PushKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
         },
         "ab" + E_ACUTE, false},
        {"Ctrl+U empties the line", "old",
         [] {
             gfxtest::PushKey(SDLK_u, SDL_SCANCODE_U, KMOD_LCTRL);
             gfxtest::PushText("new");
             menutest::PushEnter();
         },
         "new", false},
        {"resizes are followed meanwhile", "",
         [] {
             gfxtest::PushResize(1000, 700);
             gfxtest::PushText("ok");
             menutest::PushEnter();
         },
         "ok", false},
    };
    for (const Case& c : cases) {
        // Events left over from an earlier case would otherwise be read as this one's input.
        gfxtest::DrainEvents();
        c.push();
        // Starts as the opposite of the expected flag, so a prompt that never writes it fails the
        // case.
        bool canceled = !c.canceled;
        redraws = 0;
        EXPECT_EQ(GetStringFromUser("Name?", CountRedraw, c.init, canceled), c.want) << c.what;
        EXPECT_EQ(canceled, c.canceled) << c.what;
        EXPECT_GE(redraws, 1) << c.what;
        EXPECT_EQ(menutest::QueuedEvents(), 0) << c.what;
    }
    // The resize case leaves the window at 1000 x 700, and these globals outlive the test.
    SCREENSIZE_WIDTH = 800;
    SCREENSIZE_HEIGHT = 600;
    SDL_SetWindowSize(GAME_WINDOW, 800, 600);
}

TEST_F(TextEntry, ShortFormsAndKeysAfterThePrompt) {
    gfxtest::PushText("Jane");
    menutest::PushEnter();
    // Queued behind Enter, so the prompt must stop reading there and leave it for RPGKey.
    gfxtest::PushText("q");
    EXPECT_EQ(GetStringFromUser("Who?", nullptr), "Jane");
    // The prompt leaves typing on for the input loop.
    EXPECT_EQ(RPGKey(), 'q');
    menutest::PushEscape();
    EXPECT_EQ(GetStringFromUser("Who?", nullptr, "x"), "");
}

TEST_F(TextEntry, EnterKeepsOnlyWholeCharactersOfTheBuffer) {
    // These lengths straddle the limit: 252 + 2 = 254 bytes fit, while 253 + 2 and 252 + 3 both
    // make 255 and lose the whole last character.
    const std::string a253(253, 'a');
    const std::string a252(252, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"a character cut at the end is dropped whole", a253 + E_ACUTE, a253},
        {"one that fits stays", a252 + E_ACUTE, a252 + E_ACUTE},
        {"a three-byte character cut after two bytes", a252 + KANJI, a252},
        {"refused and control bytes go", "a<b>c%d\te\x7F", "abcde"},
        {"stray continuation bytes go", "x\xA9y", "xy"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanEnteredText(c.text), c.want) << c.what;
}

TEST_F(TextEntry, TypingStopsAtTheBufferSizeWithoutSplittingACharacter) {
    // One byte is free: too little for the two-byte character, enough for "b" after it.
    std::string line(MAXTEXTBUF - 1, 'a');
    AppendTypedText(line, E_ACUTE);
    EXPECT_EQ(line.size(), (size_t)MAXTEXTBUF - 1) << "a character that does not fit is dropped whole";
    AppendTypedText(line, "b");
    EXPECT_EQ(line.size(), (size_t)MAXTEXTBUF);
    EXPECT_EQ(line.back(), 'b');

    // With a single-byte system encoding non-ASCII typing has no bytes to go to.
    SENC = SINGLEBYTE;
    std::string plain;
    AppendTypedText(plain, "a" + E_ACUTE + "b");
    EXPECT_EQ(plain, "ab");
}
