// The help command: the key listing in key-map order with the configured
// keys, translated names and alias rows, and the manual pages in the pager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "player/pcaction.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace {

namespace fs = std::filesystem;

// Runs the key map and the help command against a scripted front end: a test queues the menu
// answers, calls KeymapDisplay or PCRLHelp, then reads back the menus, pager texts and messages
// that were recorded. StartKeys comes first in each test because it loads the map that the listing
// is built from; a configuration or name file meant for that start has to be written or removed
// before it. The queued answers and the records are shared state of the scripted front end, so
// they are reset before and after each test.
class HelpKeymap : public ::testing::Test {
protected:
    // The graphical kind is set here because the listing's zone and the redraw under the help both
    // depend on it.
    void SetUp() override {
        env = std::make_unique<hvtest::ConfigEnv>();
        scripted::Reset();
        log = std::make_unique<hvtest::LogCapture>();
        SetProgramKind(ProgramKind::Graphical);
    }
    // Undoes SetUp in reverse: answers that a failed test left queued are dropped, then the log
    // capture ends, and the environment goes last.
    void TearDown() override {
        scripted::Reset();
        log.reset();
        env.reset();
    }
    // Starts the key map with the configuration file given (none: defaults);
    // the start's own lines are not kept.
    void StartKeys(const std::string& config = "") {
        // The file has to exist before InitUi4hvModule, which applies it. An empty string writes
        // nothing.
        if (!config.empty()) hvtest::ConfigEnv::Write(config);
        InitUi4hvModule();
        log->Clear();
    }
    // Queues one cancel so that the listing closes at once, and returns a copy of its rows. The
    // check for exactly one menu holds only if none was offered since the last scripted::Reset.
    static std::vector<scripted::MenuItemRecord> Listing() {
        scripted::PushMenuCancel();
        KeymapDisplay();
        EXPECT_EQ(scripted::MenusOffered().size(), 1u);
        return scripted::MenusOffered().back().Items;
    }
    // The opening bracket is part of the match, so "Dir-Up" does not find the row "Dir-UpLeft(".
    // The result points into the caller's vector, which must outlive it; null means the command is
    // not listed.
    static const scripted::MenuItemRecord* Row(const std::vector<scripted::MenuItemRecord>& rows,
                                               const std::string& command) {
        for (const scripted::MenuItemRecord& r : rows) {
            if (r.Msg.rfind(command + "(", 0) == 0) return &r;
        }
        return nullptr;
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
};

TEST_F(HelpKeymap, TheListingFollowsTheKeyMap) {
    StartKeys();
    const std::vector<scripted::MenuItemRecord> rows = Listing();
    std::vector<int32_t> values;
    for (const scripted::MenuItemRecord& r : rows) values.push_back(r.Value);
    std::vector<int32_t> expected;
    // Key map entries count from 1, and those without a description get no row. Comparing the
    // whole vectors checks order, gaps and surplus rows at once.
    for (int i = 1; i <= NUMMAPPEDKEYS; ++i) {
        if (!KEYMAP[static_cast<size_t>(i)].CMDDESC.empty()) expected.push_back(i);
    }
    // The shipped name file lists no old direction names.
    EXPECT_EQ(values, expected);
    // Eight entries stay hidden, the same eight that the loop below looks up by name.
    EXPECT_EQ(rows.size(), static_cast<size_t>(NUMMAPPEDKEYS - 8));
    for (const char* hidden : {"ForcePlot", "MechaPartBrowser", "ShowRep", "DirectScript", "SelectPortrait",
                               "RenameMecha", "EditMenuOrder", "CanSeeAll"}) {
        EXPECT_EQ(Row(rows, hidden), nullptr) << hidden;
    }
    const scripted::MenuItemRecord* skip = Row(rows, "ToggleSkipAnim");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->Msg, "ToggleSkipAnim(" + I18N_Help_Keymap_Name_String("ToggleSkipAnim") + ") - F9");
    EXPECT_EQ(skip->Desc, I18N_Help_Keymap_Desc_String("ToggleSkipAnim"));
    EXPECT_FALSE(skip->Desc.empty());
    // The graphical listing is as wide as the pager, so its rows read whole;
    // the text programs keep it in the lower left menu.
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_MORETEXT);
    // StartKeys cleared the log, so a line here comes from the listing or the lookups above, not
    // from the start.
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(HelpKeymap, AReboundKeyIsListedWithItsNewKey) {
    StartKeys("Dir-West q\n");
    ASSERT_EQ(KEYMAP[KMC_WEST].KCODE, 'q');
    const std::vector<scripted::MenuItemRecord> rows = Listing();
    const scripted::MenuItemRecord* row = Row(rows, "Dir-West");
    ASSERT_NE(row, nullptr);
    // Only the last four characters count, so the translated name is free to change. The row
    // starts with "Dir-West(", so the subtraction cannot wrap.
    EXPECT_EQ(row->Msg.substr(row->Msg.size() - 4), " - q");
}

TEST_F(HelpKeymap, WithoutTranslationsRowsReadTheCommandName) {
    fs::remove("GameData/i18n_keymap_name.txt");
    fs::remove("GameData/i18n_keymap_desc.txt");
    StartKeys();
    const std::vector<scripted::MenuItemRecord> rows = Listing();
    ASSERT_FALSE(rows.empty());
    for (const scripted::MenuItemRecord& r : rows) {
        // The value can index KEYMAP here because no alias has a name without the name file, and
        // so no alias row is listed.
        const std::string& name = KEYMAP[static_cast<size_t>(r.Value)].CMDNAME;
        // The brackets stay even when empty: with the default key the row reads "Dir-West() - 7".
        EXPECT_EQ(r.Msg, name + "() - " + KeymapEncode("", KEYMAP[static_cast<size_t>(r.Value)].KCODE));
        EXPECT_EQ(r.Desc, "");
    }
}

TEST_F(HelpKeymap, AnAliasRowShowsTheKeyOfItsCommand) {
    // One alias and its command get a name, so exactly one alias qualifies for a row and both rows
    // must show the same key.
    hvtest::WriteFile("GameData/i18n_keymap_name.txt", "% names\nDir-UpLeft <Up and left>\nDir-West <West>\n");
    StartKeys();
    const std::vector<scripted::MenuItemRecord> rows = Listing();
    const scripted::MenuItemRecord* alias = Row(rows, "Dir-UpLeft");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->Msg, "Dir-UpLeft(Up and left) - 7");
    // This value counts in another table than the rows before it, so the same number can also
    // belong to a key map row.
    EXPECT_EQ(alias->Value, 1) << "its place in the alias table";
    EXPECT_EQ(&rows.back(), alias);
    EXPECT_EQ(Row(rows, "Dir-West")->Msg, "Dir-West(West) - 7");
    EXPECT_EQ(Row(rows, "Dir-Up"), nullptr) << "an alias without a name is not listed";
}

TEST_F(HelpKeymap, ManualsOpenInThePagerFromTheirSecondLine) {
    StartKeys();
    struct Case {
        int32_t entry;
        const char* file;
    };
    const Case cases[] = {{2, "doc/i18n_man_chara.txt"}, {3, "doc/i18n_man_umek.txt"}, {4, "doc/i18n_man_mecha.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the records for each case, so the counts below cover one choice: the help menu,
        // one page, and the help menu again, which is cancelled.
        scripted::Reset();
        scripted::PushMenuValue(c.entry);
        scripted::PushMenuCancel();
        PCRLHelp(nullptr);
        ASSERT_EQ(scripted::PagerTexts().size(), 1u);
        const std::vector<std::string> lines = hvtest::SplitLines(hvtest::ReadFile(c.file));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(scripted::PagerTexts()[0].front(), lines[1]);
        // The first line of the file is left out, so a file of n lines gives n - 1 in the pager.
        EXPECT_EQ(scripted::PagerTexts()[0].size(), lines.size() - 1);
        EXPECT_EQ(scripted::MenusOffered().size(), 2u) << "back to the help menu";
    }
    // The menu and its texts.
    const scripted::MenuRecord& menu = scripted::MenusOffered()[0];
    // These are still the records of the last case, as the reset happens only at the start of a
    // round.
    ASSERT_EQ(menu.Items.size(), 5u);
    const char* keys[] = {"HELP_KeyMap", "HELP_Chara", "HELP_Mecha", "HELP_FieldHQ", "HELP_Exit"};
    const int32_t values[] = {1, 2, 3, 4, -1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu.Items[i].Msg, MsgString(keys[i]));
        EXPECT_FALSE(menu.Items[i].Msg.empty()) << keys[i];
        EXPECT_EQ(menu.Items[i].Value, values[i]);
    }
    EXPECT_EQ(menu.Zone, UIZone::ZONE_MENU);
    EXPECT_FALSE(MsgString("HELP_Prompt").empty());
    // The pages match their entries: the piloting page for "HELP_Mecha", the
    // headquarters page for "HELP_FieldHQ".
    EXPECT_NE(hvtest::ReadFile("doc/i18n_man_umek.txt").find("PILOTING"), std::string::npos);
    EXPECT_NE(hvtest::ReadFile("doc/i18n_man_mecha.txt").find("HEADQUARTERS"), std::string::npos);
    for (const std::string& line : log->Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(HelpKeymap, AMissingManualReturnsToTheMenuQuietly) {
    StartKeys();
    fs::remove("doc/i18n_man_umek.txt");
    // The answers are taken in order: 3 finds no page and falls back to the menu, 1 opens the
    // listing, the cancel closes it and -1 leaves. That offers help, help, listing, help: four
    // menus.
    scripted::PushMenuValue(3);
    scripted::PushMenuValue(1);
    scripted::PushMenuCancel();  // the key listing
    scripted::PushMenuValue(-1);
    PCRLHelp(nullptr);
    EXPECT_TRUE(scripted::PagerTexts().empty());
    EXPECT_EQ(scripted::MenusOffered().size(), 4u);
    EXPECT_EQ(scripted::MessageLog().size(), 1u) << "only the help menu's prompt, once";
    EXPECT_EQ(scripted::PendingSteps(), 0u);
}

TEST_F(HelpKeymap, TheGraphicalProgramRepaintsThePlayScreenUnderTheHelp) {
    StartKeys();
    struct Case {
        ProgramKind kind;
        bool redrawn;
    };
    const Case cases[] = {{ProgramKind::Graphical, true}, {ProgramKind::SdlTerminal, false}, {ProgramKind::Gdi, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SetProgramKind(c.kind);
        scripted::Reset();
        // The key listing, a manual page, then leave.
        scripted::PushMenuValue(1);
        scripted::PushMenuCancel();
        scripted::PushMenuValue(2);
        scripted::PushMenuValue(-1);
        PCRLHelp(nullptr);
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        const auto& m = scripted::MenusOffered();
        ASSERT_EQ(m.size(), 4u) << "the help menu, the listing, the help menu twice";
        // The flag has to be the same on the help menu and on the listing, whichever was offered.
        for (const scripted::MenuRecord& r : m) EXPECT_EQ(r.Redrawn, c.redrawn);
        EXPECT_EQ(m[1].Zone, c.redrawn ? UIZone::ZONE_MORETEXT : UIZone::ZONE_MENU2);
        ASSERT_EQ(scripted::PagerRedraws().size(), 1u);
        EXPECT_EQ(scripted::PagerRedraws()[0], c.redrawn);
        const auto& cleared = scripted::ZonesCleared();
        const bool wiped = std::find(cleared.begin(), cleared.end(), UIZone::ZONE_MENU) != cleared.end();
        EXPECT_EQ(wiped, !c.redrawn) << "the text programs wipe the menu zone under the key listing";
    }
    // The program kind outlives the loop, so the one SetUp chose is put back.
    SetProgramKind(ProgramKind::Graphical);
}

}  // namespace
