// Key map: the key notation of the configuration file, command and alias
// lines, the key-code alias list and the translated key help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

using KeyMapEnv = hvtest::ConfigEnv;

// Matches a complete line ended by CRLF, so "Talk #39" is not found inside "Talk #390". The second
// test covers the first line of the file, which has no CRLF before it. A last line without its
// CRLF does not count.
bool HasLine(const std::string& file, const std::string& line) {
    return file.find("\r\n" + line + "\r\n") != std::string::npos || file.rfind(line + "\r\n", 0) == 0;
}

// The list ends at the first entry whose KCODE_FROM is KBD_ERROR. The bound is tested first, so a
// table filled to KCODEALIASMAX is not read past its end.
int AliasCount() {
    int n = 0;
    while (n < KCODEALIASMAX && KCODEALIAS[n].KCODE_FROM != KBD_ERROR) ++n;
    return n;
}

TEST(KeyMap, EncodeWritesCharactersNamesOrNumbers) {
    struct Case {
        uint8_t code;
        const char* prefix;
        const char* text;
    };
    // The prefix goes before key names but not before plain characters: with "#", KBD_F9 becomes
    // "#F9" while '=' stays "=". Numbers carry their own mark, so the apostrophe gives "#39" even
    // with an empty prefix.
    const Case cases[] = {
        {'=', "#", "="},          {'!', "#", "!"},           {'~', "#", "~"},
        {'|', "#", "|"},          {'#', "#", "#"},           {KBD_F9, "#", "#F9"},
        {KBD_CTRL_F, "#", "#Ctrl_f"}, {' ', "#", "#Space"},  {KBD_BS, "#", "#Backspace"},
        {KBD_TAB, "#", "#Tab"},   {KBD_RET, "#", "#Return"}, {KBD_ESC, "#", "#ESC"},
        {KBD_KP5, "#", "#Middle"}, {KBD_NONE, "#", "#none"}, {KBD_ERROR, "#", "#error"},
        {'\'', "#", "#39"},       {150, "#", "#150"},        {127, "#", "#127"},
        {KBD_F9, "", "F9"},       {'\'', "", "#39"},         {'a', "", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeymapEncode(c.prefix, c.code), c.text) << "code " << int(c.code);
    }
}

TEST(KeyMap, DecodeReadsEveryNotationAndLogsWhatIsNoKey) {
    struct Case {
        const char* text;
        uint8_t code;
        const char* logged;  // nullptr: nothing logged
    };
    // A single character stands for itself, even "#". After "#" comes a name in either case or a
    // decimal number up to 255, leading zeros allowed. "#error" is a valid notation that logs
    // nothing, yet it returns the same KBD_ERROR as a failed decode, so the return value alone
    // does not tell the two apart.
    const Case cases[] = {
        {"=", '=', nullptr},
        {"#", '#', nullptr},
        {"#pgup", KBD_PGUP, nullptr},
        {"#PGUP", KBD_PGUP, nullptr},
        {"#Ctrl_F", KBD_CTRL_F, nullptr},
        {"#none", KBD_NONE, nullptr},
        {"#error", KBD_ERROR, nullptr},
        {"#39", '\'', nullptr},
        {"#039", '\'', nullptr},
        {"#255", 255, nullptr},
        {"", KBD_ERROR, "ERROR: KeyName not found."},
        {"#256", KBD_ERROR, "ERROR: Unknown KeyName : #256"},
        {"#-1", KBD_ERROR, "ERROR: Unknown KeyName : #-1"},
        {"#Foo", KBD_ERROR, "ERROR: Unknown KeyName : #Foo"},
        {"ab", KBD_ERROR, "ERROR: Unknown KeyName : ab"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that a line logged by one text is not counted against
        // the next.
        hvtest::LogCapture log;
        EXPECT_EQ(KeymapDecode(c.text), c.code) << c.text;
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        } else {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logged}) << c.text;
        }
    }
}

TEST(KeyMap, EveryKeyCodeSurvivesItsOwnNotation) {
    hvtest::LogCapture log;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code <= 255; ++code) {
        EXPECT_EQ(KeymapDecode(KeymapEncode("#", static_cast<uint8_t>(code))), code) << code;
    }
    // The codes include KBD_ERROR, which the value check alone could not tell from a failed
    // decode. The empty log shows that no notation was rejected.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyMap, FirstFileNamesTheDirectionsByTheirOldNames) {
    KeyMapEnv env;
    // Nothing is loaded first, so the file written here shows the built-in bindings and the
    // built-in choice of direction names.
    SaveConfig();
    const std::string file = KeyMapEnv::Read();
    for (const char* line : {"NormSpeed =", "Dir-UpLeft 7", "Dir-Up 8", "Dir-UpRight 9", "Dir-Left 4", "Dir-Right 6",
                             "Dir-DownLeft 1", "Dir-Down 2", "Dir-DownRight 3", "ToggleSkipAnim #F9",
                             "SearchForward #Ctrl_f", "AlwaysGPI |", "KCodeAlias #PgUp 9", "KCodeAlias #Middle 5"}) {
        EXPECT_TRUE(HasLine(file, line)) << line;
    }
    // Dir-West and Dir-UpLeft are two names for one command. Only one of them may be written, or
    // the file would hold the same binding twice.
    EXPECT_FALSE(HasLine(file, "Dir-West 7"));
}

TEST(KeyMap, TheLastDirectionLineDecidesTheNamesWritten) {
    KeyMapEnv env;
    KeyMapEnv::Write("Dir-West 7\r\n");
    LoadConfig();
    EXPECT_FALSE(USE_KEYMAPALIAS);
    SaveConfig();
    EXPECT_TRUE(HasLine(KeyMapEnv::Read(), "Dir-West 7"));

    // Both naming styles appear in one file, and the later line, Dir-Up, switches the flag back to
    // the old names. Dir-Up is KMC_NORTHWEST, since the screen directions are turned against the
    // compass: up-left is west and up is north-west.
    KeyMapEnv::Write("Dir-West 7\r\nDir-Up 5\r\n");
    LoadConfig();
    EXPECT_TRUE(USE_KEYMAPALIAS);
    EXPECT_EQ(KEYMAP[KMC_NORTHWEST].KCODE, '5');
    SaveConfig();
    const std::string file = KeyMapEnv::Read();
    EXPECT_TRUE(HasLine(file, "Dir-Up 5"));
    // This binding was read as Dir-West but comes back as Dir-UpLeft, because the flag selects the
    // names for the whole file and not line by line.
    EXPECT_TRUE(HasLine(file, "Dir-UpLeft 7"));
}

TEST(KeyMap, CommandLinesRebindOrKeepTheKey) {
    struct Case {
        const char* line;
        int command;
        uint8_t key;
        const char* logged;
    };
    // Talk is bound to 't' by default, so 't' in the key column means that the line changed
    // nothing. A missing or unknown key keeps the binding and is logged, and "#error" keeps it
    // silently. "#none" is a real value and leaves the command without a key.
    const Case cases[] = {
        {"normspeed x", KMC_NORMSPEED, 'x', nullptr},
        {"QuitGame #F1", KMC_QUITGAME, KBD_F1, nullptr},
        {"Talk", KMC_TALK, 't', "ERROR: KeyName not found."},
        {"Talk #none", KMC_TALK, KBD_NONE, nullptr},
        {"Talk #error", KMC_TALK, 't', nullptr},
        {"Talk #39", KMC_TALK, '\'', nullptr},
        {"Talk #Bogus", KMC_TALK, 't', "ERROR: Unknown KeyName : #Bogus"},
    };
    for (const Case& c : cases) {
        // Each case needs its own environment: "Talk #error" expects the default 't' right after a
        // case that set Talk to KBD_NONE.
        KeyMapEnv env;
        hvtest::LogCapture log;
        LoadConfigFromText(c.line);
        EXPECT_EQ(KEYMAP[c.command].KCODE, c.key) << c.line;
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.line;
        } else {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logged}) << c.line;
        }
    }
}

TEST(KeyMap, TheApostropheKeepsItsBindingAcrossARestart) {
    KeyMapEnv env;
    KEYMAP[KMC_TALK].KCODE = '\'';
    SaveConfig();
    EXPECT_TRUE(HasLine(KeyMapEnv::Read(), "Talk #39"));
    // Drops the binding held in memory, so the apostrophe found below can only have come from the
    // saved file.
    ResetUi4hvModule();
    hvtest::LogCapture log;
    LoadConfig();
    EXPECT_EQ(KEYMAP[KMC_TALK].KCODE, '\'');
    EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyMap, AliasListComesFromTheFileUpToItsLimit) {
    KeyMapEnv env;
    // A missing file keeps the built-in list.
    LoadConfig();
    EXPECT_EQ(AliasCount(), 9);

    // A file without alias lines keeps the built-in list too (else the
    // arrow keys would be dead in every menu); one with alias lines keeps
    // exactly those, even when none of them is valid.
    KeyMapEnv::Write("NOAUTOSAVE\r\n");
    LoadConfig();
    EXPECT_EQ(AliasCount(), 9);
    KeyMapEnv::Write("KCodeAlias #Up 8\r\n");
    LoadConfig();
    // One alias line replaces all nine built-in pairs; it is not added to them.
    EXPECT_EQ(AliasCount(), 1);
    KeyMapEnv::Write("KCodeAlias #NoSuchKey 8\r\n");
    LoadConfig();
    EXPECT_EQ(AliasCount(), 0);

    // 130 valid lines: the first 127 are kept, each further one is reported.
    std::string text;
    // Codes 1 to 130 are all valid and distinct as source keys, so only the size limit can cause a
    // refusal.
    for (int i = 1; i <= 130; ++i) text += "KCodeAlias #" + std::to_string(i) + " a\r\n";
    KeyMapEnv::Write(text);
    // The capture starts only now, which keeps the message for the unknown key name above out of
    // the counts below.
    hvtest::LogCapture log;
    LoadConfig();
    EXPECT_EQ(AliasCount(), KCODEALIAS_FILEMAX);
    EXPECT_EQ(KCODEALIAS[0].KCODE_FROM, 1);
    // Code 127 sits in the last slot, index 126, so the first lines win and later ones do not
    // overwrite them. Codes 128, 129 and 130 are left over, which gives the three reports.
    EXPECT_EQ(KCODEALIAS[126].KCODE_FROM, 127);
    EXPECT_EQ(log.Count("Unknown option : KCODEALIAS"), 3);
    // The total equals the count above, so none of the accepted lines logged anything.
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(KeyMap, AliasPairWithABadKeyIsDropped) {
    KeyMapEnv env;
    hvtest::LogCapture log;
    // The first line lacks its target key, the second has an unknown source key and only the third
    // is complete.
    LoadConfigFromText("KCodeAlias #Home\nKCodeAlias #Nope 1\nKCodeAlias #End 1\n");
    ASSERT_EQ(AliasCount(), 1);
    // The valid pair lands in slot 0, so dropped pairs leave no gap. A gap holding KBD_ERROR would
    // end the list early.
    EXPECT_EQ(KCODEALIAS[0].KCODE_FROM, KBD_END);
    EXPECT_EQ(KCODEALIAS[0].KCODE_TO, '1');
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"ERROR: KeyName not found.", "ERROR: Unknown KeyName : #Nope"}));
    SaveConfig();
    const std::string file = KeyMapEnv::Read();
    EXPECT_TRUE(HasLine(file, "KCodeAlias #End 1"));
    EXPECT_EQ(file.find("KCodeAlias #Home"), std::string::npos);
}

TEST(KeyMap, HelpTextsComeFromTheShippedLists) {
    KeyMapEnv env;
    InitUi4hvModule();
    EXPECT_FALSE(I18N_Help_Keymap_Name_String("NormSpeed").empty());
    EXPECT_FALSE(I18N_Help_Keymap_Desc_String("dir-north").empty());
    EXPECT_EQ(I18N_Help_Keymap_Desc_String("ForcePlot"), "");
    EXPECT_EQ(I18N_Help_Keymap_Name_String("NoSuchCommand"), "");
    // Every command has a name, and every command of the key help a text.
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        EXPECT_FALSE(I18N_Help_Keymap_Name_String(KEYMAP[i].CMDNAME).empty()) << KEYMAP[i].CMDNAME;
        // Comparing the two empty states catches both directions: a command with a built-in
        // description but no translated text, and a text for a command that has no description.
        EXPECT_EQ(I18N_Help_Keymap_Desc_String(KEYMAP[i].CMDNAME).empty(), KEYMAP[i].CMDDESC.empty())
            << KEYMAP[i].CMDNAME;
    }
    // The lookups above need the loaded lists, so this comes last. Afterwards both list pointers
    // must be null and not left dangling.
    FinishUi4hvModule();
    EXPECT_EQ(I18N_HELP_KEYMAP_NAME, nullptr);
    EXPECT_EQ(I18N_HELP_KEYMAP_DESC, nullptr);
}

}  // namespace
