// The main road, end to end through the main program: a character is
// created, a campaign of the demo adventure started with it, the hero walks
// to the road's guide (wherever the map put her) and talks, saves and quits;
// a second run loads the same game, saves and quits.  Each run is a whole
// run of the program (hvtest::GameRun).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/savegears.h"
#include "kinds/hvchars.h"
#include "modes/campaignsave.h"
#include "modes/hvarena.h"
#include "player/pcaction.h"
#include "tests/support/gamerun.h"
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

// The seeds of the runtime generator and of RndX in each run.
constexpr uint64_t SEED = 20261227;
constexpr uint32_t RNDX_SEED = 4711;

std::string SaveDir() { return hvtest::GameRun::User() + "/SaveGame"; }

// What the player does once the scripted steps run out: walk to the guide
// and bump her (run 1 only), answer her first reply and leave the talk,
// save and quit the scene at a second that the next second's upkeep does
// not follow, and quit the title menu.  The run reports the walker's steps
// ("walked"), the walls it met ("blocked") and whom the hero talked to
// ("talked").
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
                    hvtest::ReportValue("talked", talks.empty() ? "(no talk)" : GearName(const_cast<GearPtr>(talks.back().NPC)));
                    scripted::PushMenuValue(1);
                    phase_ = Phase::Talk;
                } else if (key && hvtest::BesideButUnseen(GUIDE)) {
                    scripted::PushKeyCommand("Search");  // a bump would meet "Blocked"
                } else if (key) {
                    const uint8_t step = hvtest::NextStepKey(GUIDE);
                    if (step == 0 || ++walked_ > MAX_WALKER_KEYS) {
                        ADD_FAILURE() << "the walker finds no way to the guide";
                        phase_ = Phase::Save;
                        (*this)(call);
                        return;
                    }
                    hvtest::ReportValue("walked", std::to_string(walked_));
                    hvtest::ReportValue("blocked", std::to_string(std::count(
                        scripted::MessageLog().begin(), scripted::MessageLog().end(),
                        "> " + I18N_MsgString("RLSmartAction", "Blocked"))));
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

private:
    enum class Phase { Walk, Talk, Save, Title };
    Phase phase_;
    int walked_ = 0;
};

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

class MainRoad : public hvtest::GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        // The game has been started before: its user and save folders exist.
        fs::create_directories(SaveDir());
    }
    // A run of the graphical program, both generators seeded, the player
    // above answering once the script runs dry; no log line may hold
    // "ERROR" anywhere.
    hvtest::GameRunReport Run(Player& player) {
        scripted::SetStepSource([&player](const std::string& call) { player(call); });
        const hvtest::GameRunReport r = Play(ProgramKind::Graphical);
        for (const std::string& line : r.Log) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        return r;
    }
};

TEST_F(MainRoad, CreateStartWalkTalkSaveQuitThenLoadTheSameGame) {
    // Run 1: a character, a campaign with it, the walk, the talk, the save.
    UseSeed(SEED, RNDX_SEED);
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    scripted::PushMenuValue(0);  // easy
    scripted::PushMenuValue(NAV_FEMALE);
    scripted::PushMenuValue(-1);  // the portrait shown is kept
    scripted::PushString(HERO);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem(std::string("CHA") + HERO + ".txt");
    Player walker(true);
    const hvtest::GameRunReport first = Run(walker);
    EXPECT_EQ(first.Value("talked"), GUIDE);
    ASSERT_FALSE(first.Value("walked").empty());
    EXPECT_GT(std::stoi(first.Value("walked")), 1) << "the guide is some steps away";
    std::cout << "[ INFO     ] the walker's steps to the guide: " << first.Value("walked") << ", blocked "
              << first.Value("blocked") << "\n";
    ASSERT_EQ(first.Pagers.size(), 1u) << "the demo's introduction";
    EXPECT_EQ(first.Pagers[0].substr(0, first.Pagers[0].find(" / ")),
              "The road to Greyhaven winds through the woods, muddy after the spring rains.");
    ASSERT_TRUE(hvtest::Exists(SaveDir() + "/" + SAVE_FILE));
    EXPECT_TRUE(hvtest::Exists(SaveDir() + "/" + PHONE_FILE));
    EXPECT_FALSE(hvtest::Exists(SaveDir() + "/CHAAda%20Vale.txt")) << "the character is in the campaign";
    const std::string run1 = hvtest::ReadFile(SaveDir() + "/" + SAVE_FILE);

    // Run 2: the same game loaded, saved at once and left.
    UseSeed(SEED, RNDX_SEED);
    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem(std::string("RPG") + HERO + ".txt");
    Player saver(false);
    const hvtest::GameRunReport second = Run(saver);
    EXPECT_TRUE(second.Pagers.empty()) << "no introduction on a restore";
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
