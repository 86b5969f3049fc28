// Arena mode end to end from the title menu: a character made, a new unit
// founded under a name with a blank, the character hired, a mecha bought,
// the unit saved on leaving its headquarters and loaded again; then the
// pilot seated and battles against random forces with the unit's results
// and money kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/locale.h"
#include "modes/arenaplay.h"
#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "kinds/hvchars.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/keys.h"

namespace {

constexpr const char* UNIT_FILE = "HVUIron%20Wolves.txt";
constexpr const char* PILOT_FILE = "CHARook%20Hale.txt";

// Headquarters menu values.
constexpr int32_t HQ_EXIT = 0;
constexpr int32_t HQ_EXAMINE_MECHA = 1;
// Game seconds after which a battle is taken to be stuck.
constexpr int32_t BATTLE_BOUND = 30000;
constexpr int32_t HQ_BUY_HARDWARE = 2;
constexpr int32_t HQ_HIRE = 3;

// The battle outcomes and the rewards a run showed.
int Outcomes(const hvtest::GameRunReport& run) {
    int n = 0;
    for (const char* text : {"You won the battle.", "The computer won the battle.", "The battle is a draw."}) {
        for (const std::string& line : run.Messages) n += line == std::string("> ") + text ? 1 : 0;
    }
    return n;
}
int Rewards(const hvtest::GameRunReport& run) {
    int n = 0;
    for (const std::string& line : run.Messages) n += line.rfind("> The unit earned $", 0) == 0 ? 1 : 0;
    return n;
}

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

// Three paid battles at Easy against random forces on the shipped map
// styles, every mecha driven by the default chip, the unit saved on leaving,
// then loaded in a new run and sent into a fourth.  Each battle shows its
// outcome and reward, and the unit file keeps the results.  (At Regular the
// seeded third battle kills the pilot, and a unit without a piloted mecha
// has no battle to enter.)
TEST_F(Arena, ThreeBattlesWithTheDefaultChipThenSavedLoadedAndFoughtAgain) {
    std::function<void(GameBoard*)> watch;
    scripted::PushAction([&watch] { SCENELOOP_BEFOREDRAIN = [&watch](GameBoard* gb) { watch(gb); }; });
    PushPilot(ProgramKind::Graphical);
    PushFounding();
    // The pilot takes the mecha.
    scripted::PushMenuValue(HQ_EXAMINE_MECHA);
    scripted::PushMenuValue(1);
    scripted::PushMenuItem("Assign Pilot");
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    scripted::PushMenuCancel();
    auto pushBattle = [] {
        scripted::PushMenuItem("Enter Combat");
        scripted::PushMenuItem("Easy");
        scripted::PushMenuItem("Kestrel (Rook Hale)");
        scripted::PushKey(KBD_ESC);  // the chip pause at the start runs on
    };
    pushBattle();
    // Each battle's end (one side without an active master) brings the key
    // after the battle and the next step: another battle, or out of the
    // headquarters after the third, the unit loaded from the title menu and
    // a fourth battle, then out for good.
    // (The observer is set once the program has started, as its start
    // clears the loop's observers.)
    int battles = 0;
    bool ended = false;
    auto observer = [&battles, &ended, &pushBattle](GameBoard* gb) {
        if (gb->ComTime > BATTLE_BOUND) {
            ADD_FAILURE() << "no side lost its last master within " << BATTLE_BOUND << " s";
            gb->QuitTheGame = true;
        }
        if (KeepPlayingSC(gb)) {
            ended = false;
            return;
        }
        if (ended) return;
        ended = true;
        ++battles;
        scripted::PushKey(' ');
        if (battles < 3) {
            pushBattle();
        } else {
            scripted::PushMenuValue(HQ_EXIT);
            scripted::PushMenuValue(TITLE_QUIT);
        }
    };
    watch = observer;
    const hvtest::GameRunReport run = Play(ProgramKind::Graphical);
    EXPECT_EQ(battles, 0) << "the parent only watches through the child";
    EXPECT_EQ(Outcomes(run), 3) << "three battles, one outcome each";
    EXPECT_EQ(Rewards(run), 3) << "every paid battle shows its reward";
    ASSERT_TRUE(hvtest::Exists(SaveGame(UNIT_FILE)));
    const std::string saved = hvtest::ReadFile(SaveGame(UNIT_FILE));
    EXPECT_NE(saved.find("name <Iron Wolves>"), std::string::npos);

    // Loaded in a new run and sent into a fourth battle.
    battles = 3;
    ended = false;
    scripted::PushAction([&watch] { SCENELOOP_BEFOREDRAIN = [&watch](GameBoard* gb) { watch(gb); }; });
    scripted::PushMenuValue(TITLE_LOAD_ARENA_UNIT);
    scripted::PushMenuItem("HVUIron Wolves.txt");
    pushBattle();
    const hvtest::GameRunReport again = Play(ProgramKind::Graphical);
    EXPECT_EQ(Outcomes(again), 1) << "the loaded unit fought";
    EXPECT_EQ(Rewards(again), 1);
    EXPECT_NE(hvtest::ReadFile(SaveGame(UNIT_FILE)), saved) << "the fourth battle's results were kept";
}

}  // namespace
