// The campaign end to end from the title menu: a character made through
// every step of the creator with a typed name holding a blank, then the
// demo adventure played to its victory record with saves and restores on
// the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/walker.h"
#include "tests/support/walkthrough.h"
#include "ui/menus.h"

namespace {

constexpr const char* PC_NAME = "Ada Vale";
constexpr const char* PC_FILE = "CHAAda%20Vale.txt";
constexpr const char* SAVE_FILE = "RPGAda%20Vale.txt";
// The job of the creator's list trained in armed combat, small arms and
// dodging: a hero who must win fights on foot.
constexpr int TROOPER_JOB = 5;

using hvtest::MELEE_WEAPONS;
using hvtest::Walkthrough;

// A campaign save without its first line (the clock) and the lines of the
// visibility group.
std::string WithoutClockAndVision(const std::string& save) {
    std::string out;
    bool first = true;
    for (const std::string& line : hvtest::SplitLines(save)) {
        if (first || line.rfind("0 -5 ", 0) == 0) {
            first = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

class Campaign : public hvtest::GameRun {
protected:
    // Runs the program over the script pushed so far, the walkthrough
    // answering once it runs dry.
    hvtest::GameRunReport Walk(Walkthrough& walk, ProgramKind kind = ProgramKind::Graphical) {
        scripted::SetStepSource([&walk](const std::string& call) { walk(call); });
        return Play(kind);
    }
    // Loads the campaign and saves it again at once: the re-save holds the
    // lines of the save (the restored scene plays one second before the
    // save, the clock of the first line, and checks vision afresh, the
    // visibility group -5; the reader gives numeric attributes back in
    // reverse order).  The run's report comes back.
    hvtest::GameRunReport ExpectRestoredAlike(const std::string& saved, ProgramKind kind = ProgramKind::Graphical) {
        using Goal = Walkthrough::Goal;
        scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
        scripted::PushMenuItem("RPGAda Vale.txt");
        Walkthrough again({{Goal::Kind::SaveQuitAtOnce, ""}, {Goal::Kind::Title, ""}});
        const hvtest::GameRunReport restored = Walk(again, kind);
        const std::string resaved = hvtest::ReadFile(SaveGame(SAVE_FILE));
        EXPECT_EQ(hvtest::SplitLines(resaved).front(),
                  std::to_string(std::stoi(hvtest::SplitLines(saved).front()) + 1) + "\r");
        EXPECT_TRUE(hvtest::SameLines(WithoutClockAndVision(resaved), WithoutClockAndVision(saved)))
            << "the restored game is not the one saved";
        return restored;
    }
    // The market part of the demo, saved and restored (below).
    // The hero is made with the job of that place in the list.
    std::string PlayToTheMarketSaveAndRestore(int job = 1);
    static void PushCreatorRun(ProgramKind kind, int job = 1) { hvtest::PushCreatorRun(kind, PC_NAME, job); }
};

TEST_F(Campaign, CreatorMakesACharacterThroughEveryStepInEachProgram) {
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal, ProgramKind::Gdi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
        PushCreatorRun(kind);
        scripted::PushMenuValue(TITLE_QUIT);
        const hvtest::GameRunReport run = Play(kind);
        ASSERT_TRUE(hvtest::Exists(SaveGame(PC_FILE))) << "the character file is named after the typed name";
        const std::string text = hvtest::ReadFile(SaveGame(PC_FILE));
        EXPECT_NE(text.find("name <Ada Vale>"), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("BIO1 <"), std::string::npos) << "the family history is written";
        EXPECT_EQ(run.Menus.size(), 2u + 9u + (kind == ProgramKind::Graphical ? 1u : 0u))
            << "title, nine creator steps, the portrait (graphical), title";
    }
}

TEST_F(Campaign, DemoStartedWalkedTalkedJobTakenTravelledSavedAndRestoredInEachProgram) {
    using Goal = Walkthrough::Goal;
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal, ProgramKind::Gdi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        // The character made, the campaign started with it; then the road's
        // guide, the gate to the market, the dispatch officer's courier job
        // (taken with the first reply), the save.
        scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
        PushCreatorRun(kind);
        scripted::PushMenuValue(TITLE_START_CAMPAIGN);
        scripted::PushMenuItem("CHAAda Vale.txt");
        Walkthrough walk({{Goal::Kind::Talk, "Mira"},
                          {Goal::Kind::Travel, "Greyhaven Gate"},
                          {Goal::Kind::Talk, "Renna"},
                          {Goal::Kind::SaveQuit, ""},
                          {Goal::Kind::Title, ""}});
        const hvtest::GameRunReport run = Walk(walk, kind);
        EXPECT_TRUE(run.Said("Well met. First time on the Greyhaven road?")) << "the guide spoke";
        EXPECT_TRUE(run.Said("I have a sealed parcel for the outpost up the road.")) << "the courier job was offered";
        EXPECT_TRUE(run.Showed("Job done. You are paid 200 credits.")) << "the courier job was taken";
        ASSERT_TRUE(hvtest::Exists(SaveGame(SAVE_FILE)));
        EXPECT_FALSE(hvtest::Exists(SaveGame(PC_FILE))) << "the character went into the campaign";
        const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
        EXPECT_NE(saved.find("name <Greyhaven Market>"), std::string::npos);

        // Restored and saved at once, the game is the one saved.
        EXPECT_TRUE(ExpectRestoredAlike(saved, kind).Pagers.empty()) << "no introduction on a restore";
    }
}

// Start RPG Campaign with the character just made: through the gate to the
// market, a blade bought from the shopkeeper and equipped from the backpack
// in his shop (a new character owns nothing but money), the courier job
// taken, the game saved; then restored and saved at once, the same game.
// The name of the blade comes back (the run is a child process: from its
// messages).
std::string Campaign::PlayToTheMarketSaveAndRestore(int job) {
    using Goal = Walkthrough::Goal;
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    PushCreatorRun(ProgramKind::Graphical, job);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem("CHAAda Vale.txt");
    Walkthrough market({{Goal::Kind::Travel, "Greyhaven Gate"},
                        {Goal::Kind::Shop, "Oda"},
                        {Goal::Kind::Talk, "Renna"},
                        {Goal::Kind::SaveQuit, ""},
                        {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport first = Walk(market);
    std::string blade;
    for (const char* name : MELEE_WEAPONS) {
        if (first.Showed(std::string("You equip ") + name + ".")) blade = name;
    }
    EXPECT_FALSE(blade.empty()) << "a blade was bought and equipped";
    EXPECT_TRUE(first.Showed("Job done. You are paid 200 credits."));
    EXPECT_TRUE(hvtest::Exists(SaveGame(SAVE_FILE)));
    const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
    EXPECT_NE(saved.find("<" + blade + ">"), std::string::npos) << "the blade is saved with the hero";

    ExpectRestoredAlike(saved);
    return blade;
}

TEST_F(Campaign, BladeBoughtAndEquippedAtTheMarketJobTakenSavedAndRestored) {
    EXPECT_FALSE(PlayToTheMarketSaveAndRestore().empty());
}

// From the market save on: to the port by the road's landing, where the
// port lends its Wisp, out to the flats in it and back, saved there and
// restored; then back to the road, the bandit scout and the ambush it
// calls, fought on foot, and the victory record.  The hero is a trooper,
// trained for fights on foot.
TEST_F(Campaign, DemoAdventurePlayedToItsVictoryRecord) {
    using Goal = Walkthrough::Goal;
    ASSERT_FALSE(PlayToTheMarketSaveAndRestore(TROOPER_JOB).empty());
    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem("RPGAda Vale.txt");
    Walkthrough port({{Goal::Kind::Travel, "Road Gate"},
                      {Goal::Kind::Travel, "Saltmarsh Landing"},
                      {Goal::Kind::Travel, "Hangar Road"},
                      {Goal::Kind::Pilot, ""},
                      {Goal::Kind::SaveQuit, ""},
                      {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport flats = Walk(port);
    EXPECT_TRUE(flats.Showed("The harbour master points to the hangar"));
    // Only a mecha is driven through the movement menu.
    EXPECT_TRUE(flats.Offered("Weapons Menu")) << "a mecha was driven through the movement menu";
    EXPECT_TRUE(flats.Showed("Ada Vale has left the battlefield.")) << "the Wisp drove off the flats";
    const std::string saved = hvtest::ReadFile(SaveGame(SAVE_FILE));
    EXPECT_NE(saved.find("name <Saltmarsh>"), std::string::npos);

    ExpectRestoredAlike(saved);

    scripted::PushMenuValue(TITLE_LOAD_CAMPAIGN);
    scripted::PushMenuItem("RPGAda Vale.txt");
    Walkthrough road({{Goal::Kind::Travel, "Dock Road"},
                      {Goal::Kind::Fight, "Bandit Scout"},
                      {Goal::Kind::Fight, "", "Ambush in the Woods"},
                      {Goal::Kind::Title, ""}});
    const hvtest::GameRunReport run = Walk(road);
    EXPECT_TRUE(run.Showed("The scout falls, and a shout goes up from the trees: an ambush!"));
    EXPECT_TRUE(run.Showed("The last of the bandits falls."));
    EXPECT_TRUE(run.Showed("You have won!"));
    ASSERT_TRUE(hvtest::Exists(User() + "/Ada%20Vale.txt")) << "the victory record";
    const std::string record = hvtest::ReadFile(User() + "/Ada%20Vale.txt");
    EXPECT_NE(record.find("You broke the bandit gang on the Greyhaven road."), std::string::npos);
    ASSERT_FALSE(run.Pagers.empty());
    EXPECT_EQ(run.Pagers.back().rfind(PC_NAME, 0), 0u) << "the record is shown";
}

}  // namespace
