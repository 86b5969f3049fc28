// Message and name lookup: labels, hits and misses of every lookup with the
// exact miss lines, empty entries, untranslated names, absent files and the
// shipped language settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "tests/support/sandbox.h"
#include "tests/support/logcapture.h"

namespace {

// The lookup lines logged while it lives.
struct LookupLog {
    // Capturing starts when the struct is created, so it must be declared before the lookup it is
    // meant to observe.
    hvtest::LogCapture log;
    // Keeps only lines that start with "I18N_", so other log output does not disturb the exact
    // comparisons.
    std::vector<std::string> Lines() const { return log.LinesStartingWith("I18N_"); }
};

// Writes the three tables into the sandbox and loads them.
void LoadTables(const std::string& settings, const std::string& names, const std::string& messages) {
    // The order matters: the data copy is reset before the tables are written, or it would undo
    // them, and the module is initialised last because it reads the files at that point. An empty
    // argument still leaves a file with its first line, which is a different case from an absent
    // file.
    hvtest::ResetDataCopy();
    hvtest::WriteFile(NativePath("GameData\\I18N_settings.txt"), "%%% settings\n" + settings);
    hvtest::WriteFile(NativePath("GameData\\I18N_name.txt"), "%%% names\n" + names);
    hvtest::WriteFile(NativePath("GameData\\I18N_messages.txt"), "%%% messages\n" + messages);
    ResetI18nMsgModule();
    InitI18nMsgModule();
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample entries cover a name stored under its category, a bare name stored with a
        // leading underscore, and one empty entry in each table to show that an empty value is
        // treated as a miss.
        LoadTables("SYSTEM_ENCODING <UTF-8>\nEmptySetting <>\n",
                   "Mecha_Form_Light_Mecha <Leichter Mecha>\n_Fire_Ball <Feuerball>\nEmpty_Name <>\n",
                   "ui4hv_BVTypeName1 <Aus>\nPLAIN_KEY <plain value>\nEmptyMsg <>\n");
    }
    // The tests overwrite or delete the language files, so both the module and the data copy are
    // reset for whatever runs next.
    void TearDown() override {
        ResetI18nMsgModule();
        hvtest::ResetDataCopy();
    }
};

TEST_F(Messages, LabelsJoinCategoryAndNameWithUnderscores) {
    EXPECT_EQ(ConcatenateLabel("Mecha Form", "Light Mecha"), "Mecha_Form_Light_Mecha");
    // An empty category still contributes its underscore, which is why bare names are stored as
    // "_Fire_Ball".
    EXPECT_EQ(ConcatenateLabel("", "Fire Ball"), "_Fire_Ball");
    EXPECT_EQ(ConcatenateLabel("a\tb", "c"), "a\tb_c");  // only spaces change
    // This does not undo the joining: each underscore becomes a blank, the leading one included,
    // and category and name are not separated again.
    EXPECT_EQ(DeconcatenateLabel("_Fire_Ball"), " Fire Ball");
}

TEST_F(Messages, LookupsAndTheirMissLines) {
    struct Case {
        const char* what;
        // The lookup is kept as a function and not as its result, because it has to run inside the
        // loop, while that case's LookupLog is capturing.
        std::function<std::string()> lookup;
        std::string result;
        std::string logged;  // empty: nothing logged
    };
    // On a miss, names and messages fall back to the name as the caller gave it, and settings to
    // the given default. An empty entry counts as a miss. The log shows category and name as
    // given, joined by a colon, but a bare name by its label: "Ice Lance" is reported as
    // "_Ice_Lance". The variants with a default and without fallback miss silently, and passing
    // false skips both the table and the log.
    const Case cases[] = {
        {"name hit", [] { return I18N_Name("Mecha Form", "Light Mecha"); }, "Leichter Mecha", ""},
        {"name miss", [] { return I18N_Name("Mecha Form", "Heavy Mecha"); }, "Heavy Mecha",
         "I18N_Name: \"Mecha Form:Heavy Mecha\" not found."},
        {"name empty entry", [] { return I18N_Name("Empty", "Name"); }, "Name", "I18N_Name: \"Empty:Name\" not found."},
        {"name untranslated", [] { return I18N_Name("Mecha Form", "Heavy Mecha", false); }, "Heavy Mecha", ""},
        {"name translated", [] { return I18N_Name("Mecha Form", "Light Mecha", true); }, "Leichter Mecha", ""},
        {"bare name hit", [] { return I18N_Name("Fire Ball"); }, "Feuerball", ""},
        {"bare name hit by label", [] { return I18N_Name("Fire_Ball"); }, "Feuerball", ""},
        // A miss gives the name back as it was given.
        {"bare name miss", [] { return I18N_Name("Ice_Lance"); }, "Ice_Lance", "I18N_Name: \"_Ice_Lance\" not found."},
        {"bare name miss blanks", [] { return I18N_Name("Ice Lance"); }, "Ice Lance",
         "I18N_Name: \"_Ice_Lance\" not found."},
        {"default hit", [] { return I18N_Name_WithDefault("Fire Ball", "dflt"); }, "Feuerball", ""},
        {"default miss", [] { return I18N_Name_WithDefault("Nothing", "dflt"); }, "dflt", ""},
        {"no failback hit", [] { return I18N_Name_NoFailBack("Mecha Form", "Light Mecha"); }, "Leichter Mecha", ""},
        {"no failback miss", [] { return I18N_Name_NoFailBack("x", "y"); }, "", ""},
        {"message hit", [] { return I18N_MsgString("ui4hv", "BVTypeName1"); }, "Aus", ""},
        {"message miss", [] { return I18N_MsgString("ui4hv", "BVTypeName9"); }, "BVTypeName9",
         "I18N_MsgString: \"ui4hv:BVTypeName9\" not found."},
        {"message miss keeps caller's blanks", [] { return I18N_MsgString("my cat", "a key"); }, "a key",
         "I18N_MsgString: \"my cat:a key\" not found."},
        {"message untranslated", [] { return I18N_MsgString("ui4hv", "BVTypeName1", false); }, "BVTypeName1", ""},
        {"bare message hit", [] { return I18N_MsgString("PLAIN_KEY"); }, "plain value", ""},
        {"bare message ignores case", [] { return I18N_MsgString("plain_key"); }, "plain value", ""},
        {"bare message empty entry", [] { return I18N_MsgString("EmptyMsg"); }, "EmptyMsg",
         "I18N_MsgString: \"EmptyMsg\" not found."},
        {"setting hit", [] { return I18N_Settings("SYSTEM_ENCODING", "x"); }, "UTF-8", ""},
        {"setting miss", [] { return I18N_Settings("SYSTEM_ENCODING_X", ""); }, "",
         "I18N_Settings: \"SYSTEM_ENCODING_X\" not found."},
        {"setting empty entry", [] { return I18N_Settings("EmptySetting", "dflt"); }, "dflt",
         "I18N_Settings: \"EmptySetting\" not found."},
    };
    for (const Case& c : cases) {
        LookupLog log;
        EXPECT_EQ(c.lookup(), c.result) << c.what;
        // No expected line must become an empty list. A list holding one empty string would never
        // equal an empty log.
        const std::vector<std::string> expected =
            c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged};
        EXPECT_EQ(log.Lines(), expected) << c.what;
    }
}

TEST_F(Messages, OriginalNamesSkipOnlyTheNameLookups) {
    I18N_USEORIGINALNAME = true;
    LookupLog log;
    EXPECT_EQ(I18N_Name("Mecha Form", "Light Mecha"), "Light Mecha");
    // The global flag wins even over an explicit request for translation.
    EXPECT_EQ(I18N_Name("Mecha Form", "Light Mecha", true), "Light Mecha");
    EXPECT_EQ(I18N_Name("Fire_Ball"), "Fire_Ball");
    // Both entries exist in the table, yet the flag makes these two lookups act as if they had
    // missed: one returns an empty string, the other its default.
    EXPECT_EQ(I18N_Name_NoFailBack("Mecha Form", "Light Mecha"), "");
    EXPECT_EQ(I18N_Name_WithDefault("Fire Ball", "dflt"), "dflt");
    // Messages and settings ignore the flag and still come from their tables.
    EXPECT_EQ(I18N_MsgString("ui4hv", "BVTypeName1"), "Aus");
    EXPECT_EQ(I18N_Settings("SYSTEM_ENCODING", ""), "UTF-8");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Messages, AbsentFilesGiveEmptyTablesAndFallBacks) {
    // SetUp has already loaded tables, so they are dropped before the files are removed. Otherwise
    // the lookups could still be answered from memory.
    ResetI18nMsgModule();
    for (const char* file : {"GameData\\I18N_settings.txt", "GameData\\I18N_name.txt", "GameData\\I18N_messages.txt"}) {
        std::filesystem::remove(NativePath(file));
    }
    InitI18nMsgModule();
    LookupLog log;
    EXPECT_EQ(I18N_Settings("SYSTEM_ENCODING", ""), "");
    EXPECT_EQ(I18N_Name("Mecha Form", "Light Mecha"), "Light Mecha");
    EXPECT_EQ(I18N_Name_WithDefault("Fire Ball", "dflt"), "dflt");
    EXPECT_EQ(I18N_MsgString("ui4hv", "BVTypeName1"), "BVTypeName1");
    // Four lookups miss but only three lines are expected, because I18N_Name_WithDefault does not
    // report a miss.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "I18N_Settings: \"SYSTEM_ENCODING\" not found.",
                               "I18N_Name: \"Mecha Form:Light Mecha\" not found.",
                               "I18N_MsgString: \"ui4hv:BVTypeName1\" not found.",
                           }));
    FinishI18nMsgModule();
    // Finishing the module must leave the table pointer null, not pointing at a released list.
    EXPECT_EQ(I18N_SETTINGS_SATT, nullptr);
}

TEST_F(Messages, WordSplittingSettingIsReadAtStart) {
    const std::pair<std::string, bool> cases[] = {
        {"END_OF_WORD_CONTAINS_WHITESPACE <FALSE>\n", false},
        {"END_OF_WORD_CONTAINS_WHITESPACE <TRUE>\n", true},
        {"", true},  // absent: words break at blanks
    };
    for (const auto& [settings, atBlanks] : cases) {
        // The setting is taken from the loaded table, so the tables are rebuilt before each
        // initialisation.
        LoadTables(settings, "", "");
        // Starts from the opposite value, so the check passes only if the initialisation really
        // assigns the flag, also when the setting is absent.
        END_OF_WORD_CONTAINS_WHITESPACE = !atBlanks;
        InitTextUtilModule();
        EXPECT_EQ(END_OF_WORD_CONTAINS_WHITESPACE, atBlanks) << settings;
    }
    // The loop leaves the flag as the last case set it, so the module is reset before other tests
    // depend on it.
    ResetTextUtilModule();
}

// Every language setting the program reads is in the shipped file, so a
// normal start logs no miss.
TEST_F(Messages, ShippedSettingsHoldEveryKeyTheProgramReads) {
    // Replaces the small tables written by SetUp with the shipped files. The module has to be
    // reset and initialised afterwards to read them.
    hvtest::ResetDataCopy();
    ResetI18nMsgModule();
    InitI18nMsgModule();
    const char* keys[] = {
        "SYSTEM_ENCODING", "TERMINAL_ENCODING_DEFAULT_MSWIN", "TERMINAL_ENCODING_DEFAULT",
        "TERMINAL_ENCODING_CONV_bidiRTL", "bidiRTL_CONVERT_PUNCTUATION", "bidiRTL_CONVERT_CHAR_PAIR1",
        "bidiRTL_CONVERT_CHAR_PAIR2", "END_OF_WORD_CONTAINS_WHITESPACE", "ProhibitationTrail",
        "Default_FontFileBig", "Default_FontFaceBig", "Default_FontSizeBig", "Default_FontFileSmall",
        "Default_FontFaceSmall", "Default_FontSizeSmall", "MSWIN_Default_FontNameOther",
        "MSWIN_Default_FontWeightOther", "MSWIN_Default_FontSizeOther",
    };
    LookupLog log;
    // An empty entry returns the default, here an empty string, just as a missing key does. The
    // check therefore demands that each key is present and has a value.
    for (const char* key : keys) EXPECT_NE(I18N_Settings(key, ""), "") << key;
    EXPECT_TRUE(log.Lines().empty());
    // Having a value is not enough for this key: the shipped value must also evaluate to false.
    EXPECT_FALSE(EvaluateTF(I18N_Settings("TERMINAL_ENCODING_CONV_bidiRTL", "")));
}

}  // namespace
