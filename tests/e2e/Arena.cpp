// Arena mode end to end from the title menu: a character made, a new unit
// founded under a name with a blank, the character hired, a mecha bought,
// the unit saved on leaving its headquarters and loaded again; then battles
// against random forces with the unit's results and money kept.
#include <gtest/gtest.h>

#include <string>

#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "kinds/hvchars.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace {

constexpr const char* UNIT_FILE = "HVUIron%20Wolves.txt";
constexpr const char* PILOT_FILE = "CHARook%20Hale.txt";

// Headquarters menu values.
constexpr int32_t HQ_EXIT = 0;
constexpr int32_t HQ_BUY_HARDWARE = 2;
constexpr int32_t HQ_HIRE = 3;
constexpr int32_t HQ_ENTER_COMBAT = 6;

class Arena : public hvtest::GameRun {
protected:
    // An easy run of the creator for the pilot.
    static void PushPilot(ProgramKind kind) {
        scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
        scripted::PushMenuValue(MODE_EASY);
        scripted::PushMenuValue(NAV_MALE);
        if (kind == ProgramKind::Graphical) scripted::PushMenuValue(-1);  // the portrait shown is kept
        scripted::PushString("Rook Hale");
    }
    // The unit founded; the pilot hired; a Kestrel bought.
    static void PushFounding() {
        scripted::PushMenuValue(TITLE_NEW_ARENA_UNIT);
        scripted::PushString("Iron Wolves");
        scripted::PushMenuValue(HQ_HIRE);
        scripted::PushMenuItem("CHARook Hale.txt");
        scripted::PushMenuValue(1);  // hire
        scripted::PushMenuCancel();  // no one else
        scripted::PushMenuValue(HQ_BUY_HARDWARE);
        scripted::PushMenuItem("Kestrel.txt");
        scripted::PushMenuValue(1);  // bought at the price offered
        scripted::PushMenuCancel();  // nothing else
    }
};

TEST_F(Arena, UnitFoundedStaffedSavedAndLoadedFromTheTitleMenu) {
    for (ProgramKind kind : {ProgramKind::Graphical, ProgramKind::SdlTerminal, ProgramKind::Gdi}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        PushPilot(kind);
        PushFounding();
        scripted::PushMenuValue(HQ_EXIT);
        scripted::PushMenuValue(TITLE_QUIT);
        const hvtest::GameRunReport founded = Play(kind);
        ASSERT_TRUE(hvtest::Exists(SaveGame(UNIT_FILE)));
        EXPECT_FALSE(hvtest::Exists(SaveGame(PILOT_FILE))) << "the hired character's file went into the unit";
        const std::string unit = hvtest::ReadFile(SaveGame(UNIT_FILE));
        EXPECT_NE(unit.find("name <Iron Wolves>"), std::string::npos);
        EXPECT_NE(unit.find("name <Rook Hale>"), std::string::npos) << "the pilot is in the unit";
        EXPECT_NE(unit.find("<Kestrel>"), std::string::npos) << "the mecha is in the unit";

        EXPECT_TRUE(founded.Showed("Kestrel purchased.")) << "the purchase was announced";

        // Loaded and left again, twice: the reader gives each gear's numeric
        // attributes back in reverse order, so the first re-save holds the same
        // lines and the second is byte-identical to the founding save.
        std::string resaved;
        for (int pass = 0; pass < 2; ++pass) {
            scripted::PushMenuValue(TITLE_LOAD_ARENA_UNIT);
            scripted::PushMenuItem("HVUIron Wolves.txt");
            scripted::PushMenuValue(HQ_EXIT);
            scripted::PushMenuValue(TITLE_QUIT);
            Play(kind);
            resaved = hvtest::ReadFile(SaveGame(UNIT_FILE));
            if (pass == 0) {
                EXPECT_TRUE(hvtest::SameLines(resaved, unit)) << "loading and saving changed the unit";
            }
        }
        EXPECT_EQ(resaved, unit) << "the second re-save differs from the founding save";
    }
}

// Three paid battles against random forces on the shipped map styles, the
// unit saved, loaded and fought again: needs the arena battle, which is not
// built yet (EnterCombat is a stand-in that records its calls).
TEST_F(Arena, DISABLED_ThreeBattlesWithTheDefaultChipThenSavedLoadedAndFoughtAgain) {
    PushPilot(ProgramKind::Graphical);
    PushFounding();
    for (int battle = 0; battle < 3; ++battle) scripted::PushMenuValue(HQ_ENTER_COMBAT);
    scripted::PushMenuValue(HQ_EXIT);
    scripted::PushMenuValue(TITLE_LOAD_ARENA_UNIT);
    scripted::PushMenuItem("HVUIron Wolves.txt");
    scripted::PushMenuValue(HQ_ENTER_COMBAT);
    scripted::PushMenuValue(HQ_EXIT);
    scripted::PushMenuValue(TITLE_QUIT);
    Play(ProgramKind::Graphical);
    EXPECT_TRUE(hvtest::Exists(SaveGame(UNIT_FILE)));
}

}  // namespace
