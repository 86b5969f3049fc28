// The victory record: the file written into the user folder, its sections,
// the name without a hero, the adventure marked won, and a failed write.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

namespace fs = std::filesystem;
using hvtest::SceneHarness;

// Runs VICTORY on a loaded adventure and checks the text file it leaves behind, along with the
// log, the pager and the adventure's state. SetUp points the global CONFIG_DIRECTORY at an empty
// folder of the suite's own, so Record can read back what a run wrote there; a test changes the
// hero if it needs to, runs VICTORY, then searches the record. TearDown puts the global back and
// deletes the folder.
class Victory : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitI18nMsgModule(); }
    static void TearDownTestSuite() { FinishI18nMsgModule(); }
    void SetUp() override {
        // Saved before any check can fail: TearDown runs even after a failed SetUp and would
        // otherwise set CONFIG_DIRECTORY to an empty string.
        savedDir = CONFIG_DIRECTORY;
        dir = hvtest::Root() + "/victory/";
        fs::remove_all(dir);
        fs::create_directories(dir);
        CONFIG_DIRECTORY = dir;
        ASSERT_TRUE(h.Load("victory_adv.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        hero = h.Find("Test Hero");
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        CONFIG_DIRECTORY = savedDir;
        fs::remove_all(dir);
    }
    std::string Record(const std::string& name) const { return hvtest::ReadFile(dir + name); }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr hero = nullptr;
    std::string dir;
    std::string savedDir;
};

TEST_F(Victory, TheRecordMatchesTheGoldenFile) {
    ASSERT_NE(h.World()->S, 1);
    h.Run("VICTORY", nullptr);
    EXPECT_EQ(Record("Test%20Hero.txt"), hvtest::ReadFile(hvtest::TestDataDir() + "/script/expected_victory.txt"));
    EXPECT_EQ(h.World()->S, 1) << "the adventure is marked won";
    EXPECT_EQ(h.CountMessages("You have won!"), 1);
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 1);
    ASSERT_EQ(scripted::PagerTexts().size(), 1u);
    EXPECT_EQ(scripted::PagerTexts()[0].front(), "Test Hero");
    EXPECT_EQ(h.Log.CountPrefix("ERROR"), 0);
    for (const std::string& line : h.Log.Lines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << "the shipped texts hold every key: " << line;
    }
}

TEST_F(Victory, WithoutTalentsTheirSectionIsGone) {
    StripNAtt(hero, NAG_TALENT);
    h.Run("VICTORY", nullptr);
    const std::string text = Record("Test%20Hero.txt");
    EXPECT_EQ(text.find("Scavenger"), std::string::npos);
    EXPECT_EQ(text.find("Sniper"), std::string::npos);
    // A line of one blank stands between sections, so two in a row would mean a section with
    // nothing in it.
    EXPECT_EQ(text.find(" \r\n \r\n"), std::string::npos) << "no empty section";
    const size_t traits = text.find("Wangtta");
    ASSERT_NE(traits, std::string::npos);
    EXPECT_NE(text.find(" \r\nMecha Gunnery: level 5", traits), std::string::npos) << "the skills follow the traits";
}

TEST_F(Victory, StatisticRanks) {
    // 19 and 30 both rank as Heroic, 1 as Poor and 0 as None; names are padded to 20 columns, so
    // Reflexes is followed by 12 blanks and Body by 16.
    hero->Stat[1] = 19;
    hero->Stat[2] = 1;
    hero->Stat[3] = 0;
    hero->Stat[4] = 30;
    h.Run("VICTORY", nullptr);
    const std::string text = Record("Test%20Hero.txt");
    for (const char* line : {"Reflexes            19  (Heroic)\r\n", "Body                1  (Poor)\r\n",
                             "Speed               0  (None)\r\n", "Perception          30  (Heroic)\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(Victory, WithoutAPlayerTheFileIsOut) {
    // Taken out of the list first, so the board does not keep a pointer to a freed gear.
    DelinkGear(GB->Meks, hero);
    DisposeGear(hero);
    h.Run("VICTORY", nullptr);
    const std::string text = Record("out.txt");
    EXPECT_EQ(text.rfind("%%% File saved by SaveStringList %%%\r\nThe hero came down into the valley.\r\n"
                         "The raiders were driven from the pass.\r\nWarden\r\n",
                         0),
              0u);
    EXPECT_EQ(text.find("This is no history."), std::string::npos);
    EXPECT_NE(text.find("    >Arm Cannon\r\n"), std::string::npos) << "a weapon in an arm, four blanks deep";
}

TEST_F(Victory, AFailedWriteKeepsTheEarlierRecord) {
    h.Run("VICTORY", nullptr);
    const std::string before = Record("Test%20Hero.txt");
    ASSERT_FALSE(before.empty());
    // Changes what a second record would say; otherwise an overwritten file would look the same as
    // a kept one.
    hero->Stat[1] = 5;
    h.Log.Clear();
    // A file-size limit makes the write fail even for root.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write return an error instead.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 16 bytes; the hard limit stays, so the old value can be
    // restored without privileges.
    rlimit small{16, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    h.Run("VICTORY", nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Record("Test%20Hero.txt"), before) << "the earlier record is whole";
    EXPECT_EQ(h.Log.CountPrefix("ERROR"), 1);
    EXPECT_EQ(scripted::PagerTexts().size(), 2u) << "play goes on: the record is still shown";
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    // With the limit lifted, the Reflexes of 5 reach the file, so it differs from the first
    // record.
    h.Run("VICTORY", nullptr);
    EXPECT_NE(Record("Test%20Hero.txt"), before) << "a later victory replaces the record of the same name";
}

}  // namespace
