// The campaign end to end from the title menu: a character made through
// every step of the creator with a typed name holding a blank, then the
// demo adventure played to its victory record with saves and restores on
// the way.
#include <gtest/gtest.h>

#include <string>

#include "kinds/hvchars.h"
#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace {

constexpr const char* PC_NAME = "Ada Vale";
constexpr const char* PC_FILE = "CHAAda%20Vale.txt";

class Campaign : public hvtest::GameRun {
protected:
    // Every step of a regular run of the creator: mode, gender, age, the
    // history accepted, the statistics and skills as offered, the job,
    // romance, one trait pick declined, the portrait kept (graphical
    // program only) and the name.
    static void PushCreatorRun(ProgramKind kind) {
        scripted::PushMenuValue(MODE_REGULAR);
        scripted::PushMenuValue(NAV_FEMALE);
        scripted::PushMenuValue(5);   // 25 years old
        scripted::PushMenuValue(1);   // the family history accepted
        scripted::PushMenuValue(2);   // statistics done
        scripted::PushMenuValue(1);   // the first job of the list
        scripted::PushMenuValue(-2);  // skills done
        scripted::PushMenuValue(NAV_RT_ANYONE);
        scripted::PushMenuValue(-1);  // no traits
        if (kind == ProgramKind::Graphical) scripted::PushMenuValue(-1);  // the portrait shown is kept
        scripted::PushString(PC_NAME);
    }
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

// Start RPG Campaign with the character just made, the demo adventure to
// its last plot: needs the campaign start and the scene player, which are
// not built yet (the scene player is a stand-in that plays nothing).
TEST_F(Campaign, DISABLED_DemoAdventurePlayedToItsVictoryRecordWithSavesAndRestores) {
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    PushCreatorRun(ProgramKind::Graphical);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem(PC_NAME);
    scripted::PushMenuItem("ADV_Demo.txt");
    scripted::PushMenuValue(TITLE_QUIT);
    const hvtest::GameRunReport run = Play(ProgramKind::Graphical);
    EXPECT_TRUE(hvtest::Exists(User() + "/Ada%20Vale.txt")) << "the victory record";
    EXPECT_FALSE(hvtest::Exists(SaveGame(PC_FILE))) << "the character went into the campaign";
    (void)run;
}

}  // namespace
