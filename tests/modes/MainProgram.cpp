// The main program against the scripted front end.  Each run happens in a
// child process (a death-test fork), because the program starts every
// module once and ends it once; the child writes what it saw to a file that
// the test reads afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "modes/hvarena.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/zones.h"

namespace fs = std::filesystem;

namespace {

std::string UserDir() { return hvtest::Root() + "/player"; }
std::string ReportFile() { return hvtest::Root() + "/title-report.txt"; }

// Runs the program with the user folder as its argument and writes, one
// line each, the exit code, every menu it offered ("mode#value|text;..."),
// how often the message log was emptied and the text of every notice box
// ("notice <text>").
[[noreturn]] void RunAndReport(ProgramKind kind) {
    SetProgramKind(kind);
    std::string program = "hvarena";
    std::string user = UserDir();
    char* argv[] = {program.data(), user.data(), nullptr};
    const int code = MainProgram(2, argv);
    std::ofstream out(ReportFile());
    out << code << "\n";
    for (const scripted::MenuRecord& menu : scripted::MenusOffered()) {
        out << static_cast<int>(menu.Mode) << "#";
        for (const scripted::MenuItemRecord& item : menu.Items) out << item.Value << "|" << item.Msg << ";";
        out << "\n";
    }
    out << "clears " << scripted::ConsoleClearCount() << "\n";
    for (const scripted::ZoneText& text : scripted::ZoneTexts()) {
        if (text.Zone == UIZone::ZONE_MEMOTEXT) out << "notice " << text.Text << "\n";
    }
    out.close();
    std::_Exit(code);
}

std::vector<std::string> ReportLines() { return hvtest::SplitLines(hvtest::ReadFile(ReportFile())); }

// The values of one reported menu line, in order.
std::vector<int> ValuesOf(const std::string& menuLine) {
    std::vector<int> values;
    std::stringstream items(menuLine.substr(menuLine.find('#') + 1));
    for (std::string item; std::getline(items, item, ';');) values.push_back(std::stoi(item.substr(0, item.find('|'))));
    return values;
}

class MainProgram : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        std::error_code ec;
        fs::remove_all(UserDir(), ec);
        fs::remove(ReportFile(), ec);
        scripted::Reset();
    }
    void TearDown() override { scripted::Reset(); }

    static void WriteConfig(const std::string& lines) {
        fs::create_directories(UserDir());
        hvtest::WriteFile(UserDir() + "/halvork1ch.cfg", lines);
    }
};

TEST_F(MainProgram, TitleMenuOffersItsItemsInOrder) {
    struct Case {
        ProgramKind kind;
        std::string config;
        std::vector<int> values;
    };
    const Case cases[] = {
        {ProgramKind::Graphical, "", {4, 5, 1, 2, 3, 6, 7, 8, 0, 0, 0, -1}},
        {ProgramKind::Graphical, "ENABLE_ARENAMODE FALSE\nENABLE_EDITMAP FALSE\n", {4, 5, 3, 7, 8, 0, 0, 0, -1}},
        {ProgramKind::SdlTerminal, "", {4, 5, 1, 2, 3, 6, 7, 0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.config.empty()) WriteConfig(c.config);
        scripted::PushMenuValue(TITLE_QUIT);
        EXPECT_EXIT(RunAndReport(c.kind), ::testing::ExitedWithCode(0), "");
        const std::vector<std::string> lines = ReportLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(ValuesOf(lines[1]), c.values) << c.config;
    }
    // The labels are the English ones when the message files lack them, and
    // the version lines come in parentheses.
    const std::string menu = ReportLines()[1];
    EXPECT_NE(menu.find("4|Start RPG Campaign;5|Load RPG Campaign;"), std::string::npos) << menu;
    EXPECT_NE(menu.find("0|(MSG: "), std::string::npos) << menu;
    EXPECT_NE(menu.find("-1|Quit Game;"), std::string::npos) << menu;
}

TEST_F(MainProgram, EveryChoiceReturnsToTheTitleMenuUntilQuit) {
    // A version line and every mode come back to the menu; a cancel attempt
    // is ignored there; each pass empties the log.  The character creator
    // (also opened at once by a campaign start without character files) is
    // left at its first menu, the design browser by its exit line.
    for (int value : {0, 4, 5, 1, 2, 3, 6, 7, 8}) {
        scripted::PushMenuValue(value);
        if (value == TITLE_CREATE_CHARACTER || value == TITLE_START_CAMPAIGN) scripted::PushMenuCancel();
        if (value == TITLE_VIEW_DESIGNS) scripted::PushMenuValue(-1);
        if (value == TITLE_EDIT_MAP) scripted::PushKey('Q');  // the map editor ends at once
        if (value == TITLE_NEW_ARENA_UNIT) scripted::PushStringCancel();  // no unit is founded
    }
    scripted::PushMenuValue(TITLE_QUIT);
    EXPECT_EXIT(RunAndReport(ProgramKind::Graphical), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[14], "clears 10");
}

TEST_F(MainProgram, CreateCharacterSavesACharacterFile) {
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    scripted::PushMenuValue(0);  // easy
    scripted::PushMenuValue(1);  // female
    scripted::PushString("Ada Vale");
    scripted::PushMenuValue(TITLE_QUIT);
    EXPECT_EXIT(RunAndReport(ProgramKind::SdlTerminal), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(hvtest::Exists(UserDir() + "/SaveGame/CHAAda%20Vale.txt"));
}

TEST_F(MainProgram, QuitWritesTheConfigurationFile) {
    scripted::PushMenuValue(TITLE_QUIT);
    EXPECT_EXIT(RunAndReport(ProgramKind::Graphical), ::testing::ExitedWithCode(0), "");
    const std::string config = hvtest::ReadFile(UserDir() + "/halvork1ch.cfg");
    EXPECT_NE(config.find("ENABLE_ARENAMODE TRUE"), std::string::npos);
    EXPECT_NE(config.find("NormSpeed"), std::string::npos);
}

TEST_F(MainProgram, TitleMenuCannotBeCancelled) {
    // The menu is made so that the front end ignores Escape, Backspace and
    // the right button; the cancel is passed over and only the quit line
    // ends the program.
    scripted::PushMenuCancel();
    scripted::PushMenuValue(TITLE_QUIT);
    EXPECT_EXIT(RunAndReport(ProgramKind::Graphical), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 2), "1#");
}

TEST_F(MainProgram, RefusalsAndAnUnreadableConfigurationAreNoticesOverTheTitle) {
    // The configuration is a folder; the one save is damaged.  Each notice
    // comes before the title menu of its pass and is confirmed by its one
    // item; then the title menu is offered as before.
    for (const ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal}) {
        SetUp();
        fs::create_directories(UserDir() + "/halvork1ch.cfg");
        fs::create_directories(UserDir() + "/SaveGame");
        hvtest::WriteFile(UserDir() + "/SaveGame/RPGBad.txt", "damaged\n");
        scripted::PushMenuValue(1);  // the configuration's notice
        scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
        scripted::PushMenuItem("RPGBad.txt");
        scripted::PushMenuValue(1);  // the refusal's notice
        scripted::PushMenuValue(TITLE_QUIT);
        EXPECT_EXIT(RunAndReport(kind), ::testing::ExitedWithCode(0), "");
        const std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], "0");
        for (const size_t notice : {1u, 4u}) {
            EXPECT_EQ(lines[notice].substr(lines[notice].find('#')), "#1|OK;") << notice;
            EXPECT_NE(lines[notice + 1].find("-1|Quit Game;"), std::string::npos) << "the title menu follows";
        }
        EXPECT_EQ(lines[6], "clears 2");
        EXPECT_EQ(lines[7], "notice The configuration file halvork1ch.cfg cannot be read; the built-in options "
                            "are used and the file is kept as it is.");
        EXPECT_EQ(lines[8], "notice This campaign cannot be loaded.");
        EXPECT_TRUE(fs::is_directory(UserDir() + "/halvork1ch.cfg"));
    }
}

// The terminal program of a release build writes its log lines to standard
// error, where the death test reads them.
[[noreturn]] void RunLoggingToStandardError() {
    SetDebugBuildForTests(false);
    RunAndReport(ProgramKind::SdlTerminal);
}

TEST_F(MainProgram, MissingDataFolderEndsWithCodeOne) {
    fs::remove_all(hvtest::DataDir() + "/Series");
    EXPECT_EXIT(RunLoggingToStandardError(), ::testing::ExitedWithCode(1),
                "Directory \"Series\" is not found\\.");
}

TEST_F(MainProgram, MissingStartUpListEndsWithCodeOne) {
    fs::remove(hvtest::DataDir() + "/Series/ANPCdefault.txt");
    EXPECT_EXIT(RunLoggingToStandardError(), ::testing::ExitedWithCode(1), "ANPCdefault\\.txt");
}

}  // namespace
