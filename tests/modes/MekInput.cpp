// Who decides a master's action: the player, the AI or the chip, by the
// board's scale, a living enemy (of any team but 1 and -3), the team, the
// kind of gear and the forcing switches; the announcements and the chip
// pause around the player's chip turns; confused masters; and the order
// and reach of one pass of CheckMeks.
#include "tests/modes/sceneloopfixture.h"

#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/pcaction.h"
#include "ui/keys.h"

namespace {

enum class Input { Player, AI, Chip };

const char* Name(Input i) { return i == Input::Player ? "player" : i == Input::AI ? "AI" : "chip"; }

std::string Msg(const char* section, const char* key) { return I18N_MsgString(section, key); }

int Count(const std::string& text) {
    int n = 0;
    for (const std::string& line : scripted::MessageLog()) n += line == "> " + text;
    return n;
}

class MekInput : public hvtest::SceneLoopTest {
protected:
    GearPtr Mecha(int16_t x, int16_t y, int32_t team) {
        return h->PlaceDesign("Kestrel.txt", "Kestrel", x, y, team, "Mercenary");
    }
    // Which input the master got: the player's QuitGame key ends the scene,
    // a chip leaves its step attributes (or its failure), the AI neither.
    Input Ask(GearPtr mek, bool force) {
        h->Log.Clear();
        GetMekInput(mek, &camp, force);
        if (gb->QuitTheGame) return Input::Player;
        if (!SAttValue(mek->SA, "QRL_ChipMode_LoopCount").empty() || h->Log.CountPrefix("ERROR: GetQRLInput") > 0) {
            return Input::Chip;
        }
        return Input::AI;
    }
};

TEST_F(MekInput, TheControlModeAndTheTeamChooseTheInput) {
    struct Case {
        int16_t scale;
        int32_t enemyTeam;  // 1: no enemy on the board
        int32_t team;
        bool mecha, force, cheat;
        Input expected;
    };
    const Case cases[] = {
        {0, 2, 1, false, false, false, Input::Player},
        {0, 2, 1, true, false, false, Input::Player},   // scale 0: no chips
        {2, 2, 1, true, false, false, Input::Chip},
        {2, 1, 1, true, false, false, Input::Player},   // no enemy alive
        {2, 2, 1, false, false, false, Input::Player},  // a character on foot
        {2, 2, -3, false, false, false, Input::AI},     // lancemates go to the AI
        {2, 2, -3, true, false, false, Input::Chip},
        {2, 2, 2, false, false, false, Input::AI},
        {0, 2, 2, true, false, false, Input::Chip},
        {1, 0, 1, true, false, false, Input::Chip},     // a neutral civilian counts as an enemy
        {2, 2, -3, false, true, false, Input::Player},  // forced to the player
        {2, 2, 1, true, false, true, Input::Player},    // CHEAT_ALWAYS_GETPLAYERINPUT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " enemy " << c.enemyTeam << " team " << c.team
                                        << (c.mecha ? " mecha" : " character") << (c.force ? " forced" : "")
                                        << (c.cheat ? " cheat" : ""));
        Rebuild(c.scale);
        ASSERT_NE(gb, nullptr);
        CHEAT_ALWAYS_GETPLAYERINPUT = c.cheat;
        if (c.enemyTeam != 1) h->PlaceArchetype("Merchant", 40, 40, c.enemyTeam);
        GearPtr mek = c.mecha ? Mecha(10, 10, c.team) : h->PlaceArchetype("Mercenary", 10, 10, c.team);
        ASSERT_NE(mek, nullptr);
        FLAG_ENEMYALIVE = CheckMeks_EnemyAlive(gb->Meks);
        const bool chipMode = c.scale >= 1 && FLAG_ENEMYALIVE;
        // The player's side pauses before its first chip turn: resume.
        if (chipMode && c.team == 1) scripted::PushKey(KBD_ESC);
        if (c.expected == Input::Player) scripted::PushKeyCommand("QuitGame");
        const Input got = Ask(mek, c.force);
        CHEAT_ALWAYS_GETPLAYERINPUT = false;
        EXPECT_EQ(Name(got), std::string(Name(c.expected)));
        EXPECT_EQ(scripted::PendingSteps(), 0u);
        EXPECT_EQ(Count(Msg("GetMekInput", "Start the battle")), chipMode ? 1 : 0);
    }
}

TEST_F(MekInput, TheBattleIsAnnouncedOnceAndThePlayersChipTurnsArePaused) {
    Rebuild(2);
    GearPtr mine = Mecha(10, 10, 1);
    GearPtr enemy = h->PlaceArchetype("Merchant", 40, 40, 2);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(enemy, nullptr);
    const std::string start = Msg("GetMekInput", "Start the battle");
    const std::string finished = Msg("GetMekInput", "Finished the battle");
    const std::string paused = I18N_MsgString("LookAround4QRL", "Now in a Pause");
    // First chip turn: announced, paused before (a step) and after (resumed).
    FLAG_ENEMYALIVE = true;
    scripted::PushKey(' ');
    scripted::PushKey(KBD_ESC);
    GetMekInput(mine, &camp, false);
    EXPECT_EQ(Count(start), 1);
    EXPECT_EQ(Count(paused), 2) << "before the chip acts and after";
    EXPECT_FALSE(FLAG_GETMEKINPUT_FORCED2PAUSE);
    // The next chip turn is not announced again and not forced to pause.
    GetMekInput(mine, &camp, false);
    EXPECT_EQ(Count(start), 1);
    EXPECT_EQ(Count(paused), 2);
    // The last enemy falls: back to the player, announced once.
    FLAG_ENEMYALIVE = false;
    scripted::PushKeyCommand("QuitGame");
    GetMekInput(mine, &camp, false);
    EXPECT_EQ(Count(finished), 1);
    EXPECT_TRUE(gb->QuitTheGame);
    EXPECT_TRUE(LASTFLAG_GETPLAYERINPUT);
    // A change by the scale alone is silent.
    gb->QuitTheGame = false;
    FLAG_ENEMYALIVE = true;
    gb->Scale = 0;
    LASTFLAG_GETPLAYERINPUT = false;
    scripted::PushKeyCommand("QuitGame");
    GetMekInput(mine, &camp, false);
    EXPECT_EQ(Count(finished), 1);
    EXPECT_EQ(Count(start), 1);
    EXPECT_TRUE(LASTFLAG_GETPLAYERINPUT);
}

TEST_F(MekInput, AHaywirePilotIsConfusedExactlyOnDrawsOfOne) {
    GearPtr mine = Mecha(10, 10, 1);
    ASSERT_NE(mine, nullptr);
    GearPtr pilot = LocatePilot(mine);
    ASSERT_NE(pilot, nullptr);
    EXPECT_FALSE(Confused(mine));
    SetNAtt(pilot->NA, NAG_STATUSEFFECT, NAS_HAYWIRE, 5);
    EXPECT_TRUE(Confused(mine));
    EXPECT_FALSE(Confused(nullptr));
    // Scale 0: the player drives; a draw of 1 hands the turn to chance.
    for (int32_t draw : {1, 0, 1, 0}) {
        SCOPED_TRACE(draw);
        gb->QuitTheGame = false;
        SetNAtt(mine->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
        if (draw == 0) scripted::PushKeyCommand("QuitGame");
        QueueRandomDraws({draw});
        GetMekInput(mine, &camp, false);
        EXPECT_EQ(gb->QuitTheGame, draw == 0) << "the player was asked only on a 0";
        EXPECT_EQ(scripted::PendingSteps(), 0u);
    }
    SetNAtt(pilot->NA, NAG_STATUSEFFECT, NAS_HAYWIRE, 0);
    SetNAtt(mine->NA, NAG_STATUSEFFECT, NAS_STONED, 3);
    EXPECT_TRUE(Confused(mine));
}

TEST_F(MekInput, APassMovesBeforeItActsStopsAtTheQuitAndSkipsGearsOffTheMap) {
    GearPtr first = h->PlaceArchetype("Mercenary", 10, 10, 1);
    GearPtr second = h->PlaceArchetype("Mercenary", 12, 10, 1);
    GearPtr gone = h->PlaceArchetype("Mercenary", 14, 10, 2);
    GearPtr away = h->PlaceArchetype("Mercenary", 16, 10, 2);
    ASSERT_NE(away, nullptr);
    Mark_GG_DisposeGear(gone);
    SetNAtt(away->NA, NAG_LOCATION, NAS_X, 0);
    const int32_t awayCall = NAttValue(away->NA, NAG_ACTION, NAS_CALLTIME);
    std::vector<GearPtr> asked;
    // The first's move is processed, then it is asked and quits: the
    // second is never asked.
    SetNAtt(first->NA, NAG_ACTION, NAS_MOVEACTION, NAV_NORMSPEED);
    SetNAtt(first->NA, NAG_ACTION, NAS_MOVEETA, 0);
    int32_t etaAtInput = 0;
    scripted::PushKeyCommand("QuitGame");
    SCENELOOP_AFTERINPUT = [&](GearPtr g) {
        asked.push_back(g);
        if (g == first) etaAtInput = NAttValue(first->NA, NAG_ACTION, NAS_MOVEETA);
    };
    CheckMeks(&camp);
    SCENELOOP_AFTERINPUT = nullptr;
    EXPECT_EQ(asked, std::vector<GearPtr>{first});
    EXPECT_GT(etaAtInput, 0) << "its move was processed (the next step timed) before it was asked";
    EXPECT_TRUE(gb->QuitTheGame);
    EXPECT_EQ(NAttValue(away->NA, NAG_ACTION, NAS_CALLTIME), awayCall);
    // Without the quit, the disposed and the off-map gears are still skipped.
    gb->QuitTheGame = false;
    asked.clear();
    SetNAtt(first->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime + 100);
    SetNAtt(second->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime + 100);
    SCENELOOP_AFTERINPUT = [&](GearPtr g) { asked.push_back(g); };
    CheckMeks(&camp);
    SCENELOOP_AFTERINPUT = nullptr;
    EXPECT_TRUE(asked.empty());
}

}  // namespace
