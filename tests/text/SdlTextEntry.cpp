// Text entry on the SDL2-emulated terminal, in place of the edit dialog.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scriptedkeys.h"
#include "tests/text/sdltest.h"
#include "text/ascii_sdlentry.h"

namespace {

using namespace sdltest;

// Runs one whole line entry inside the input zone's clip window and puts the full window back
// before returning, so calls can follow each other within a test. The keys that end the entry must
// be queued beforehand: with no Return or Escape waiting, the call would not come back.
std::string Enter(const std::string& initial, bool& canceled) {
    ClipZone(ZONE_TEXTINPUT);
    std::string result = SdlLineEntry(initial, canceled);
    MaxClipZone();
    return result;
}

TEST(SdlTextEntry, TypedTextAndEnter) {
    Env env;
    env.Open();
    struct Case {
        const char* name;
        const char* initial;
        std::vector<std::string> typed;  // "\b": Backspace
        std::string result;
    };
    // In the second case <, > and % are dropped one by one while their neighbours stay. In the
    // last, the two bytes of "é" go with a single Backspace; removing one byte would leave a stray
    // \xC3 before the "y".
    const std::vector<Case> cases = {
        {"name", "", {"Ann", " Lee"}, "Ann Lee"},
        {"refused characters", "", {"A<b>c%d"}, "Abcd"},
        {"initial text edited", "Anna", {"\b", "e"}, "Anne"},
        {"Backspace by characters", "", {"x\xC3\xA9", "\b", "y"}, "xy"},
    };
    for (const Case& c : cases) {
        for (const std::string& t : c.typed) {
            if (t == "\b") {
                PushKey(SDLK_BACKSPACE);
            } else {
                PushText(t);
            }
        }
        PushKey(SDLK_RETURN);
        // Starts at the opposite of the expected value, so the check below shows that a confirmed
        // entry writes the flag itself.
        bool canceled = true;
        EXPECT_EQ(Enter(c.initial, canceled), c.result) << c.name;
        EXPECT_FALSE(canceled) << c.name;
    }
}

TEST(SdlTextEntry, ScriptedKeysTypeTheName) {
    // A smoke run's keys reach a name prompt as they reach the key wait,
    // one at a time; without them the prompt waited for ever.
    Env env;
    env.Open();
    // The keys spell "Ada Valx"; Backspace takes the x and e completes "Ada Vale". Return comes
    // last, so an empty script afterwards shows that the prompt used every key.
    setenv("HV_SCRIPTED_KEYS", "A,d,a,Space,V,a,l,x,Backspace,e,Return", 1);
    StartScriptedKeys(ScriptedKeyTarget{PushScriptedSdlKey, SaveTerminalScreen, nullptr});
    bool canceled = true;
    EXPECT_EQ(Enter("", canceled), "Ada Vale");
    EXPECT_FALSE(canceled);
    EXPECT_FALSE(ScriptedKeysPending());
    FinishScriptedKeys();
    unsetenv("HV_SCRIPTED_KEYS");
}

TEST(SdlTextEntry, EscCancels) {
    Env env;
    env.Open();
    PushText("abc");
    PushKey(SDLK_ESCAPE);
    bool canceled = false;
    EXPECT_EQ(Enter("init", canceled), "");
    EXPECT_TRUE(canceled);
}

TEST(SdlTextEntry, AtMost255BytesNeverCuttingACharacter) {
    Env env;
    env.Open();
    // Eight chunks make 240 bytes, so only 15 of the remaining 60 fit. The limit therefore cuts
    // inside a chunk and does not refuse it whole.
    for (int i = 0; i < 10; ++i) PushText(std::string(30, 'a'));
    PushKey(SDLK_RETURN);
    bool canceled = false;
    EXPECT_EQ(Enter("", canceled), std::string(255, 'a')) << "300 typed bytes keep 255";

    // The initial text counts towards the limit: 253 + 2 is exactly 255, while 254 + 2 would be
    // 256, so the character is dropped as a whole and 254 bytes remain.
    for (const size_t before : {253u, 254u}) {
        PushText("\xC3\xA9");
        PushKey(SDLK_RETURN);
        const std::string result = Enter(std::string(before, 'b'), canceled);
        if (before == 253) {
            EXPECT_EQ(result, std::string(253, 'b') + "\xC3\xA9") << "fits exactly";
        } else {
            EXPECT_EQ(result, std::string(254, 'b')) << "a two-byte character at the limit is not split";
        }
    }
}

TEST(SdlTextEntry, ReturnsTheSystemEncoding) {
    Env env("ISO8859-1", "C");
    env.Open();
    // Typed text arrives as UTF-8 whatever the system encoding is: five bytes go in and three come
    // out.
    PushText("\xC3\xA9t\xC3\xA9");
    PushKey(SDLK_RETURN);
    bool canceled = false;
    EXPECT_EQ(Enter("", canceled), "\xE9t\xE9") << "one byte per character on an ISO8859-1 system";
}

}  // namespace
