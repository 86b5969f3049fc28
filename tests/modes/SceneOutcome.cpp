// How a scene ends and what it answers: an arena board without one of the
// two sides plays no second and is decided at once, in both directions and
// as a draw; a campaign scene plays on whoever is left until its quit flag
// and answers its return code without a word.
#include "tests/modes/sceneloopfixture.h"

#include "core/i18nmsg.h"

namespace {

class SceneOutcome : public hvtest::SceneLoopTest {};

TEST_F(SceneOutcome, AnArenaBoardWithoutBothSidesIsDecidedBeforeTheFirstSecond) {
    struct Case {
        std::vector<int32_t> teams;
        int16_t result;
        const char* message;
    };
    const Case cases[] = {
        {{}, 0, "Draw"},
        {{0, 3}, 0, "Draw"},
        {{1}, 1, "Player won"},
        {{1, 1, 0}, 1, "Player won"},
        {{2}, -1, "Computer won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Rebuild(0);
        ASSERT_NE(gb, nullptr);
        gb->ArenaMode = true;
        int16_t x = 10;
        for (int32_t team : c.teams) h->PlaceArchetype("Merchant", x += 3, 10, team);
        Record(gb->Scene, "END");
        const int16_t result = Play(1000);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(drainClocks, std::vector<int32_t>{0}) << "no pass, only the drain after END";
        EXPECT_EQ(Logged(), (std::vector<std::string>{"END 0", I18N_MsgString("DecideCombatOutcome", c.message)}));
        EXPECT_EQ(DecideCombatOutcome(gb), c.result);
    }
}

TEST_F(SceneOutcome, ACampaignSceneWithoutEnemiesPlaysOnUntilItsQuitFlag) {
    h->PlaceArchetype("Merchant", 20, 20, 0);
    gb->ReturnCode = 7;
    EXPECT_EQ(Play(120), 7);
    EXPECT_EQ(gb->ComTime, 120);
    EXPECT_TRUE(Logged().empty()) << "a campaign scene is decided silently";
    EXPECT_FALSE(KeepPlayingSC(gb));
    gb->QuitTheGame = false;
    EXPECT_TRUE(KeepPlayingSC(gb));
    EXPECT_FALSE(KeepPlayingSC(nullptr));
}

TEST_F(SceneOutcome, TheShippedTextsAreAllFound) {
    for (const char* key : {"Player won", "Computer won", "Draw"}) {
        EXPECT_FALSE(I18N_MsgString("DecideCombatOutcome", key).empty());
    }
    for (const char* key : {"Start the battle", "Finished the battle"}) {
        EXPECT_FALSE(I18N_MsgString("GetMekInput", key).empty());
    }
    for (const std::string& line : h->Log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
