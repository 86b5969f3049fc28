// The main road, end to end through the main program: a character is
// created, a campaign of the demo adventure started with it, the hero walks
// to the road's guide (wherever the map put her) and talks, saves and quits;
// a second run loads the same game, saves and quits.  Each run is a child
// process (the program starts and ends every module once); the child writes
// what it saw to a file that the test reads afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/savegears.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "modes/campaignsave.h"
#include "modes/hvarena.h"
#include "platform/console.h"
#include "player/pcaction.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/walker.h"
#include "ui/keys.h"

namespace fs = std::filesystem;

namespace {

const char* const HERO = "Ada Vale";
const char* const GUIDE = "Mira";
const char* const SAVE_FILE = "RPGAda%20Vale.txt";
const char* const PHONE_FILE = "PHONEAda%20Vale.txt";
// The walk is given up after this many steps asked of the walker.
constexpr int MAX_WALKER_KEYS = 1000;

std::string UserDir() { return hvtest::Root() + "/player"; }
std::string SaveDir() { return UserDir() + "/SaveGame"; }
std::string ReportFile() { return hvtest::Root() + "/mainroad-report.txt"; }
std::string KeptSave() { return hvtest::Root() + "/mainroad-run1.txt"; }

// What the player does once the scripted steps run out: walk to the guide
// and bump her (run 1 only), answer her first reply and leave the talk,
// save and quit the scene at a second that the next second's upkeep does
// not follow, and quit the title menu.
class Player {
public:
    explicit Player(bool walk) : phase_(walk ? Phase::Walk : Phase::Save) {}

    void operator()(const std::string& call) {
        const bool key = call == "RPGKey" || call == "DirKey";
        switch (phase_) {
            case Phase::Walk:
                if (call == "SelectMenu") {
                    // The guide's conversation: one reply.
                    const auto& talks = scripted::InteractStatusShown();
                    partner_ = talks.empty() ? "(no talk)" : GearName(const_cast<GearPtr>(talks.back().NPC));
                    scripted::PushMenuValue(1);
                    phase_ = Phase::Talk;
                } else if (key) {
                    const uint8_t step = hvtest::NextStepKey(GUIDE);
                    if (step == 0 || ++walked_ > MAX_WALKER_KEYS) {
                        ADD_FAILURE() << "the walker finds no way to the guide";
                        phase_ = Phase::Save;
                        (*this)(call);
                        return;
                    }
                    scripted::PushKey(step);
                }
                break;
            case Phase::Talk:
                if (call == "SelectMenu") {
                    scripted::PushMenuCancel();  // goodbye
                    phase_ = Phase::Save;
                }
                break;
            case Phase::Save:
                if (!key) break;
                if (PCACTIONRD_GB != nullptr && (PCACTIONRD_GB->ComTime + 1) % 600 == 0) {
                    scripted::PushKeyCommand("Stop");  // one more second passes first
                    break;
                }
                scripted::PushKeyCommand("SaveGame");
                scripted::PushKeyCommand("QuitGame");
                phase_ = Phase::Title;
                break;
            case Phase::Title:
                if (call == "SelectMenu") scripted::PushMenuValue(TITLE_QUIT);
                break;
        }
    }
    int Walked() const { return walked_; }
    const std::string& Partner() const { return partner_; }

private:
    enum class Phase { Walk, Talk, Save, Title };
    Phase phase_;
    int walked_ = 0;
    std::string partner_;  // whom the hero talked to
};

// Runs the program on the scripted steps and the player above, both
// generators seeded at the first menu, and reports: the exit code, the
// number of pagers and the first line of each, every log line with "ERROR"
// or "not found", and the walker's steps.
[[noreturn]] void RunAndReport(bool firstRun) {
    SetProgramKind(ProgramKind::Graphical);
    Player player(firstRun);
    scripted::SetStepSource([&player](const std::string& call) { player(call); });
    std::string program = "hvarena";
    std::string user = UserDir();
    char* argv[] = {program.data(), user.data(), nullptr};
    const int code = MainProgram(2, argv);
    std::ofstream out(ReportFile());
    out << code << "\n";
    out << "pagers " << scripted::PagerTexts().size() << "\n";
    for (const auto& pager : scripted::PagerTexts()) out << "pager " << (pager.empty() ? "" : pager[0]) << "\n";
    for (const std::string& line : PlatformDebugOutputLines()) {
        // The one setting the language files cannot hold (its built-in
        // value has a ">" in it) is missed at every start.
        if (line == "I18N_Settings: \"ProhibitationHead\" not found.") continue;
        if (line.find("ERROR") != std::string::npos || line.find("not found") != std::string::npos) {
            out << "log " << line << "\n";
        }
    }
    for (const std::string& line : scripted::MessageLog()) {
        if (line.find("ERROR:") != std::string::npos) out << "log " << line << "\n";
    }
    out << "talked " << player.Partner() << "\n";
    int blocked = 0;
    for (const std::string& line : scripted::MessageLog()) blocked += line == "> " + I18N_MsgString("RLSmartAction", "Blocked") ? 1 : 0;
    out << "blocked " << blocked << "\n";
    out << "clock " << (PCACTIONRD_GB != nullptr ? PCACTIONRD_GB->ComTime : -1) << "\n";
    out << "walked " << player.Walked() << "\n";
    out << "pending " << scripted::PendingSteps() << "\n";
    out.close();
    std::_Exit(code);
}

std::vector<std::string> ReportLines() {
    std::ifstream in(ReportFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> WithPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    }
    return out;
}

void PushSeeding() {
    scripted::PushAction([] {
        SeedRandom(20261227);
        Set_RndX(4711);
    });
}

// The campaign read from the text; none when it does not read.
Campaign* ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadCampaign(in);
}
std::string Written(Campaign* camp) {
    std::ostringstream out;
    WriteCampaign(camp, out);
    return out.str();
}
// The living primary character of the board, written alone.
std::string HeroRecord(Campaign* camp) {
    for (GearPtr g = camp->GB->Meks; g != nullptr; g = g->Next) {
        if (g->G == GG_CHARACTER && NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTPRIMARY &&
            NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM) {
            GearPtr next = g->Next;
            g->Next = nullptr;
            std::ostringstream out;
            WriteCGears(out, g);
            g->Next = next;
            return out.str();
        }
    }
    return std::string();
}

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        std::error_code ec;
        fs::remove_all(UserDir(), ec);
        fs::remove(ReportFile(), ec);
        fs::remove(KeptSave(), ec);
        // The game has been started before: its user and save folders exist.
        fs::create_directories(SaveDir());
        scripted::Reset();
    }
    void TearDown() override { scripted::Reset(); }

    // The run's report: exit 0, the same steps consumed, no error line.
    static std::vector<std::string> CheckedReport(const std::string& run) {
        const std::vector<std::string> lines = ReportLines();
        EXPECT_FALSE(lines.empty()) << run;
        if (lines.empty()) return lines;
        EXPECT_EQ(lines[0], "0") << run;
        EXPECT_EQ(WithPrefix(lines, "log "), std::vector<std::string>{}) << run;
        EXPECT_EQ(WithPrefix(lines, "pending "), std::vector<std::string>{"0"}) << run;
        return lines;
    }
};

TEST_F(MainRoad, CreateStartWalkTalkSaveQuitThenLoadTheSameGame) {
    // Run 1: a character, a campaign with it, the walk, the talk, the save.
    PushSeeding();
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    scripted::PushMenuValue(0);  // easy
    scripted::PushMenuValue(NAV_FEMALE);
    scripted::PushString(HERO);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem(std::string("CHA") + HERO + ".txt");
    EXPECT_EXIT(RunAndReport(true), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> first = CheckedReport("run 1");
    EXPECT_EQ(WithPrefix(first, "talked "), std::vector<std::string>{GUIDE});
    const std::vector<std::string> walked = WithPrefix(first, "walked ");
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_GT(std::stoi(walked[0]), 1) << "the guide is some steps away";
    std::cout << "[ INFO     ] the walker's steps to the guide: " << walked[0] << ", blocked "
              << WithPrefix(first, "blocked ")[0] << "\n";
    const std::vector<std::string> pagers = WithPrefix(first, "pager ");
    ASSERT_EQ(pagers.size(), 1u) << "the demo's introduction";
    EXPECT_EQ(pagers[0], "The road to Greyhaven winds through the woods, muddy after the spring rains.");
    ASSERT_TRUE(hvtest::Exists(SaveDir() + "/" + SAVE_FILE));
    EXPECT_TRUE(hvtest::Exists(SaveDir() + "/" + PHONE_FILE));
    EXPECT_FALSE(hvtest::Exists(SaveDir() + "/CHAAda%20Vale.txt")) << "the character is in the campaign";
    const std::string run1 = hvtest::ReadFile(SaveDir() + "/" + SAVE_FILE);
    hvtest::WriteFile(KeptSave(), run1);

    // Run 2: the same game loaded, saved at once and left.
    scripted::Reset();
    PushSeeding();
    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem(std::string("RPG") + HERO + ".txt");
    EXPECT_EXIT(RunAndReport(false), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> second = CheckedReport("run 2");
    EXPECT_EQ(WithPrefix(second, "pagers "), std::vector<std::string>{"0"}) << "no introduction on a restore";
    EXPECT_TRUE(hvtest::Exists(SaveDir() + "/" + PHONE_FILE));
    const std::string run2 = hvtest::ReadFile(SaveDir() + "/" + SAVE_FILE);

    // The same state.  The saved-gear reader gives each gear's numeric
    // attributes back in reverse order, so a save read and written is the
    // file with those lines reversed, and the same again is the file itself;
    // the hero of the second run's save (read once more than the kept
    // save's) is compared after one more round trip of the kept save.
    hvtest::StartKindModules();
    InitHvParserModule();
    Campaign* kept = ReadText(run1);
    ASSERT_NE(kept, nullptr);
    Campaign* keptAgain = ReadText(Written(kept));
    ASSERT_NE(keptAgain, nullptr);
    Campaign* again = ReadText(run2);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Written(keptAgain) == run1) << "the kept save read and written twice is byte-identical";
    EXPECT_EQ(again->ComTime, kept->ComTime + 1);
    EXPECT_EQ(HeroRecord(again), HeroRecord(keptAgain));
    EXPECT_FALSE(HeroRecord(kept).empty());
    DisposeCampaign(keptAgain);
    DisposeCampaign(kept);
    DisposeCampaign(again);
    FinishHvParserModule();
}

}  // namespace
