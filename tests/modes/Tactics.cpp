// Tactics mode: the rounds of TacticsMain and the turns of TacticsTurn on
// boards of the scene harness, with the harness's input hook standing in for
// the decisions: how often a master acts in a round for its action's cost,
// the clock and the scene's round start over several rounds, who drives a
// lancemate, further turns of the player's side within a round, the order
// of the other teams, inputs that take no time, the turn shown on the
// screen, and the triggers, the end and the restock of a tactics scene.
#include "tests/modes/sceneloopfixture.h"

#include <algorithm>
#include <map>

#include "core/hvparser.h"
#include "core/errmsg.h"
#include "core/rnd.h"
#include "kinds/hvprop.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "script/arenascript.h"
#include "tests/support/scripted_mapdisplay.h"

namespace {

constexpr int32_t ROUND = TACTICSROUNDLENGTH;

class Tactics : public hvtest::SceneLoopTest {
protected:
    void SetUp() override {
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        SceneLoopTest::SetUp();
    }
    void TearDown() override {
        SceneLoopTest::TearDown();
        SetProgramKind(savedKind);
    }
    // A character on foot of the team, named, whose call time is that
    // second; it never moves on its own.
    GearPtr Master(const std::string& name, int32_t team, int32_t callTime) {
        GearPtr g = h->PlaceArchetype("Mercenary", static_cast<int16_t>(5 + 3 * placed++), 10, team);
        EXPECT_NE(g, nullptr);
        if (g == nullptr) return nullptr;
        SetSAtt(g->SA, "NAME <" + name + ">");
        SetNAtt(g->NA, NAG_ACTION, NAS_CALLTIME, callTime);
        SetNAtt(g->NA, NAG_ACTION, NAS_MOVEETA, 1000000);
        return g;
    }
    // Every drain of the loop: the clock and the scene's round start.
    void WatchDrains(std::function<void(GameBoard*)> also = {}) {
        SCENELOOP_BEFOREDRAIN = [this, also](GameBoard* b) {
            drainClocks.push_back(b->ComTime);
            roundStarts.push_back(NAttValue(b->Scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART));
            if (also) also(b);
        };
    }
    // Turns played in the round that began at that second: every turn that
    // runs to the round's end drains last at its last second.
    int TurnsEnded(int32_t roundStart) const {
        return static_cast<int>(std::count(drainClocks.begin(), drainClocks.end(), roundStart + ROUND - 1));
    }
    // The masters asked, in order.
    std::vector<std::string> AskedNames() const {
        std::vector<std::string> names;
        for (const auto& a : h->InputsAsked) names.push_back(GearName(a.Gear));
        return names;
    }
    std::vector<int32_t> Offsets(GearPtr g, int32_t start) const {
        std::vector<int32_t> out;
        for (int32_t c : h->AskClocks(g)) out.push_back(c - start);
        return out;
    }

    ProgramKind savedKind = ProgramKind::SdlTerminal;
    int placed = 0;
    std::vector<int32_t> roundStarts;
};

TEST_F(Tactics, AMasterActsAsOftenAsItsCostFitsInTheRound) {
    struct Case {
        int32_t cost;
        std::vector<int32_t> asked;  // seconds after the round's start
    };
    const Case cases[] = {{20, {0, 20, 40}}, {30, {0, 30}}, {60, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        Rebuild(0);
        placed = 0;
        const int32_t start = 1000;
        gb->ComTime = start;
        GearPtr a = Master("Actor", NAV_DEFPLAYERTEAM, start);
        GearPtr late = Master("Late", NAV_DEFPLAYERTEAM, start + ROUND - 1);
        h->HookInput(a, c.cost);
        h->HookInput(late, 20);
        WatchDrains();
        EXPECT_EQ(h->RunTactics(1), ROUND);
        EXPECT_EQ(Offsets(a, start), c.asked);
        EXPECT_TRUE(h->AskClocks(late).empty()) << "its call time is the round's last second";
        EXPECT_EQ(NAttValue(a->NA, NAG_ACTION, NAS_CALLTIME), start + c.asked.back() + c.cost);
        EXPECT_EQ(TurnsEnded(start), 4) << "the pass in which the actor acts, and one that finds nobody able";
    }
    // Alone, the late master ends the player phase after one pass.
    Rebuild(0);
    placed = 0;
    GearPtr late = Master("Late", NAV_DEFPLAYERTEAM, ROUND - 1);
    h->HookInput(late, 20);
    WatchDrains();
    h->RunTactics(1);
    EXPECT_TRUE(h->InputsAsked.empty());
    EXPECT_EQ(TurnsEnded(0), 1);
}

TEST_F(Tactics, ClockAndRoundStartMoveOneRoundPerRoundAndTurnsBeginAtTheRoundsStart) {
    const int32_t start = 500;
    gb->ComTime = start;
    GearPtr a = Master("Runner", NAV_DEFPLAYERTEAM, start);
    GearPtr b = Master("Raider", NAV_DEFENEMYTEAM, start);
    GearPtr c = Master("Slow", NAV_DEFENEMYTEAM, start);
    h->HookInput(a, 20);
    h->HookInput(b, 30);
    h->HookInput(c, ROUND);
    WatchDrains();
    const int rounds = 4;
    EXPECT_EQ(h->RunTactics(rounds), rounds * ROUND);
    EXPECT_EQ(gb->ComTime, start + rounds * ROUND);
    EXPECT_EQ(NAttValue(gb->Scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART), start + rounds * ROUND);
    // Every drain lies within its round, and the clock and the round start
    // move on together, one round at a time.
    std::vector<int32_t> rounded;
    for (size_t i = 0; i < drainClocks.size(); ++i) {
        ASSERT_GE(drainClocks[i], roundStarts[i]);
        ASSERT_LE(drainClocks[i], roundStarts[i] + ROUND - 1);
        if (rounded.empty() || rounded.back() != roundStarts[i]) rounded.push_back(roundStarts[i]);
    }
    EXPECT_EQ(rounded, (std::vector<int32_t>{500, 560, 620, 680, 740}));
    // Each master is asked first at its round's start: every turn begins
    // with the clock there.
    std::vector<int32_t> expectA, expectB, expectC;
    for (int r = 0; r < rounds; ++r) {
        for (int s : {0, 20, 40}) expectA.push_back(r * ROUND + s);
        for (int s : {0, 30}) expectB.push_back(r * ROUND + s);
        expectC.push_back(r * ROUND);
    }
    EXPECT_EQ(Offsets(a, start), expectA);
    EXPECT_EQ(Offsets(b, start), expectB);
    EXPECT_EQ(Offsets(c, start), expectC);
}

TEST_F(Tactics, ALancemateOnFootIsThePlayersInRoundsAndTheAIsInRealTime) {
    GearPtr mate = Master("Mate", NAV_LANCEMATETEAM, 0);
    GearPtr own = Master("Own", NAV_DEFPLAYERTEAM, 0);
    GearPtr foe = Master("Foe", NAV_DEFENEMYTEAM, 0);
    for (GearPtr g : {mate, own, foe}) h->HookInput(g, ROUND);
    h->RunTactics(1);
    std::map<std::string, std::pair<MekInputKind, bool>> tactics;
    for (const auto& a : h->InputsAsked) tactics[GearName(a.Gear)] = {a.Input, a.ForcePlayer};
    EXPECT_EQ(tactics["Mate"], std::make_pair(MekInputKind::Player, true));
    EXPECT_EQ(tactics["Own"], std::make_pair(MekInputKind::Player, true));
    EXPECT_EQ(tactics["Foe"], std::make_pair(MekInputKind::AI, false));
    // The same board in the real-time loop.
    h->InputsAsked.clear();
    gb->QuitTheGame = false;
    h->RunRealTime(5);
    std::map<std::string, std::pair<MekInputKind, bool>> realTime;
    for (const auto& a : h->InputsAsked) realTime[GearName(a.Gear)] = {a.Input, a.ForcePlayer};
    EXPECT_EQ(realTime["Mate"], std::make_pair(MekInputKind::AI, false));
    EXPECT_EQ(realTime["Own"], std::make_pair(MekInputKind::Player, false));
    EXPECT_EQ(realTime["Foe"], std::make_pair(MekInputKind::AI, false));
}

TEST_F(Tactics, AMasterBroughtBackIntoTheRoundByAnothersTurnActsAgain) {
    GearPtr a = Master("First", NAV_DEFPLAYERTEAM, 0);
    GearPtr b = Master("Second", NAV_DEFPLAYERTEAM, 0);
    h->HookInput(a, ROUND);
    bool once = false;
    h->HookInput(b, ROUND, [&](GearPtr) {
        if (once) return;
        once = true;
        SetNAtt(a->NA, NAG_ACTION, NAS_CALLTIME, 10);
    });
    h->RunTactics(1);
    EXPECT_EQ(Offsets(a, 0), (std::vector<int32_t>{0, 10}));
    EXPECT_EQ(Offsets(b, 0), (std::vector<int32_t>{0}));
    EXPECT_EQ(AskedNames(), (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(Tactics, OtherTeamsTakeOneTurnEachInListOrderAfterThePlayersSide) {
    GearPtr e1 = Master("Enemy One", NAV_DEFENEMYTEAM, 0);
    GearPtr p = Master("Pilot", NAV_DEFPLAYERTEAM, 0);
    GearPtr n = Master("Neutral", NAV_DEFNEUTRALTEAM, 0);
    GearPtr l = Master("Lancemate", NAV_LANCEMATETEAM, 0);
    GearPtr e2 = Master("Enemy Two", NAV_DEFENEMYTEAM, 0);
    for (GearPtr g : {e1, p, n, l}) h->HookInput(g, 20);
    // The last enemy brings the first back into the round: it still gets
    // no second turn before the next round.
    bool once = false;
    h->HookInput(e2, 20, [&](GearPtr) {
        if (once) return;
        once = true;
        SetNAtt(e1->NA, NAG_ACTION, NAS_CALLTIME, 50);
    });
    h->RunTactics(2);
    std::vector<std::string> round;
    for (const char* name : {"Pilot", "Lancemate", "Enemy One", "Neutral", "Enemy Two"}) {
        for (int i = 0; i < 3; ++i) round.push_back(name);
    }
    std::vector<std::string> expected = round;
    expected.insert(expected.end(), round.begin(), round.end());
    EXPECT_EQ(AskedNames(), expected);
    EXPECT_EQ(Offsets(e1, 0), (std::vector<int32_t>{0, 20, 40, 60, 80, 100}));
}

TEST_F(Tactics, GearsOnTheMapThatAreNoMastersTakeNoTurns) {
    // A cloud of team 0 lying on the map, due since the round's start.
    GearPtr cloud = hvtest::AddCloud(gb, 30, 30, 1000);
    GearPtr foe = Master("Foe", NAV_DEFNEUTRALTEAM, 0);
    h->HookInput(cloud, 20);
    h->HookInput(foe, 20);
    h->RunTactics(1);
    EXPECT_TRUE(h->AskClocks(cloud).empty());
    EXPECT_EQ(Offsets(foe, 0), (std::vector<int32_t>{0, 20, 40}));
}

TEST_F(Tactics, NobodyActsOnceTheSceneHasEnded) {
    GearPtr quitter = Master("Quitter", NAV_DEFPLAYERTEAM, 0);
    GearPtr after = Master("After", NAV_DEFPLAYERTEAM, 0);
    GearPtr foe = Master("Foe", NAV_DEFENEMYTEAM, 0);
    // The quit sets no later call time.
    h->HookInput(quitter, 0, [this](GearPtr g) {
        if (gb->ComTime == 20) {
            gb->QuitTheGame = true;
        } else {
            SetNAtt(g->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime + 20);
        }
    });
    h->HookInput(after, 20);
    h->HookInput(foe, 20);
    h->RunTactics(1);
    EXPECT_EQ(AskedNames(), (std::vector<std::string>{"Quitter", "Quitter"}));
    EXPECT_EQ(gb->ComTime, ROUND) << "the round still ends";
    EXPECT_EQ(h->Log.CountPrefix("WARNING: TacticsTurn()"), 0) << "a quit is no missing call time";
}

TEST_F(Tactics, AnInputThatTakesNoTimeIsAskedOnceASecondAndWarnedOncePerTurn) {
    GearPtr idle = Master("Idler", NAV_DEFPLAYERTEAM, 0);
    h->HookInput(idle, 0);
    WatchDrains();
    const int rounds = 2;
    EXPECT_EQ(h->RunTactics(rounds), rounds * ROUND);
    std::vector<int32_t> everySecond;
    for (int r = 0; r < rounds; ++r) {
        for (int32_t s = 0; s < ROUND - 1; ++s) everySecond.push_back(r * ROUND + s);
    }
    EXPECT_EQ(Offsets(idle, 0), everySecond) << "once in each second of the turn but the last";
    EXPECT_EQ(TurnsEnded(0), 1) << "the pass changed no call time: the player phase ends";
    EXPECT_EQ(h->Log.CountPrefix("WARNING: TacticsTurn(): \"Idler\""), rounds);
}

TEST_F(Tactics, AnEnemyMechaWithoutItsChipDoesNotHoldTheRound) {
    Rebuild(2);
    GearPtr mek = h->PlaceDesign("Kestrel.txt", "Kestrel", 20, 20, NAV_DEFENEMYTEAM, "Mercenary");
    ASSERT_NE(mek, nullptr);
    SetNAtt(mek->NA, NAG_ACTION, NAS_CALLTIME, 0);
    SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEETA, 1000000);
    std::vector<int32_t> asked;
    h->AfterDecision = [&](GearPtr g) {
        if (g == mek) asked.push_back(gb->ComTime);
    };
    h->Log.Clear();
    EXPECT_EQ(h->RunTactics(1), ROUND);
    EXPECT_EQ(asked.size(), static_cast<size_t>(ROUND - 1));
    EXPECT_EQ(asked.back(), ROUND - 2);
    EXPECT_EQ(h->Log.CountPrefix("WARNING: TacticsTurn(): \"" + GearName(mek) + "\""), 1);
}

TEST_F(Tactics, ThePlayersTurnIsShownOnceBeforeItsFirstAction) {
    struct Case {
        ProgramKind kind;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ProgramKind::Graphical, {"Focus", "InitMapDisplay", "BeginTurn", "Focus"}},
        {ProgramKind::SdlTerminal, {"Focus", "BeginTurn", "Focus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Rebuild(0);
        placed = 0;
        GearPtr waits = Master("Waiting", NAV_DEFPLAYERTEAM, 40);
        GearPtr late = Master("Late", NAV_DEFPLAYERTEAM, ROUND - 1);
        GearPtr foe = Master("Foe", NAV_DEFENEMYTEAM, 0);
        for (GearPtr g : {late, foe}) h->HookInput(g, 10);
        // Every drain asks for a full repaint; showing the turn has done it.
        std::vector<bool> repaintAsked;
        h->HookInput(waits, 10, [&](GearPtr) { repaintAsked.push_back(Require_GFCombatDisplay); });
        WatchDrains([](GameBoard*) { Require_GFCombatDisplay = true; });
        scripted::ResetMapView();
        // The program's kind is set for the run only: the harness reads the
        // data as the graphical program does.
        SetProgramKind(c.kind);
        h->RunTactics(1);
        SetProgramKind(ProgramKind::Graphical);
        EXPECT_EQ(repaintAsked, (std::vector<bool>{false, true}));
        std::vector<std::string> names;
        for (const auto& call : scripted::MapGearCalls()) {
            names.push_back(call.Name);
            EXPECT_EQ(call.Target, waits);
        }
        EXPECT_EQ(names, c.calls) << "only the master that acts, once, on the player's side";
        EXPECT_EQ(Offsets(waits, 0), (std::vector<int32_t>{40, 50}));
    }
}

TEST_F(Tactics, TheTextProgramsRepaintAtEachTurnsStartAndBetweenTurns) {
    struct Case {
        ProgramKind kind;
        int sceneStart;  // full repaints of the scene's start: one per vision check
        int turnStart;   // full repaints when the player's turn begins
        int turnEnds;    // repaints after the round's turns
    };
    // Three turns end: the hero's, the second pass's that finds the hero
    // done, and the foe's.
    const Case cases[] = {{ProgramKind::Graphical, 0, 0, 0}, {ProgramKind::SdlTerminal, 2, 1, 3}, {ProgramKind::Gdi, 2, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Rebuild(0);
        placed = 0;
        // The round's turns: the player's master, then the foe.
        GearPtr hero = Master("Hero", NAV_DEFPLAYERTEAM, 10);
        GearPtr foe = Master("Foe", NAV_DEFENEMYTEAM, 0);
        h->HookInput(foe, ROUND);
        int seenByTheHero = -1;
        h->HookInput(hero, ROUND, [&](GearPtr) { seenByTheHero = scripted::MapDisplayRecord().displayMaps; });
        SetProgramKind(c.kind);
        scripted::ResetMapDisplayRecord();
        h->RunTactics(1);
        const int updates = scripted::MapDisplayRecord().clockUpdates;
        SetProgramKind(ProgramKind::Graphical);
        EXPECT_EQ(seenByTheHero, c.sceneStart + c.turnStart) << "the turn's start repaints the whole screen";
        EXPECT_EQ(updates, c.sceneStart + c.turnStart + c.turnEnds) << "each turn's end shows what changed";
    }
}

TEST_F(Tactics, WhoCanTakeATurn) {
    GearPtr standing = Master("Standing", NAV_DEFPLAYERTEAM, 0);
    GearPtr offMap = Master("Away", NAV_DEFPLAYERTEAM, 0);
    SetNAtt(offMap->NA, NAG_LOCATION, NAS_X, 0);
    GearPtr gone = Master("Gone", NAV_DEFPLAYERTEAM, 0);
    Mark_GG_DisposeGear(gone);
    GearPtr empty = h->PlaceDesign("Kestrel.txt", "Kestrel", 30, 30, NAV_DEFPLAYERTEAM);
    GearPtr piloted = h->PlaceDesign("Kestrel.txt", "Kestrel", 33, 30, NAV_DEFPLAYERTEAM, "Mercenary");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(piloted, nullptr);
    EXPECT_FALSE(CanTakeTurn(nullptr));
    EXPECT_TRUE(CanTakeTurn(standing));
    EXPECT_FALSE(CanTakeTurn(offMap));
    EXPECT_FALSE(CanTakeTurn(gone));
    EXPECT_FALSE(CanTakeTurn(empty)) << "a mecha without a pilot is not operational";
    EXPECT_TRUE(CanTakeTurn(piloted));
}

TEST_F(Tactics, AFreshSceneStartsARestoredOneRestartsAndTheEndComesAfterTheLastRound) {
    struct Case {
        bool restored;
        const char* queued;
        const char* notQueued;
    };
    for (const Case& c : {Case{false, "Start", "Restore_Start"}, Case{true, "Restore_Start", "Start"}}) {
        SCOPED_TRACE(c.queued);
        Rebuild(0);
        Record(gb->Scene, "END");
        h->Triggers.clear();
        h->RunTactics(3, c.restored);
        const auto& t = h->Triggers;
        EXPECT_NE(std::find(t.begin(), t.end(), c.queued), t.end());
        EXPECT_EQ(std::find(t.begin(), t.end(), c.notQueued), t.end());
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back(), "END");
        EXPECT_EQ(std::count(t.begin(), t.end(), "NU1"), 0);
        EXPECT_EQ(Logged().back(), "END " + std::to_string(3 * ROUND)) << "drained after the last round";
        scripted::Reset();
    }
}

TEST_F(Tactics, ATriggerQueuedInATurnIsDrainedInThatSecond) {
    Record(gb->Scene, "TACTEST");
    GearPtr a = Master("Caller", NAV_DEFPLAYERTEAM, 0);
    h->HookInput(a, 20, [this](GearPtr) {
        if (gb->ComTime == 20) SetTrigger(gb, "TACTEST");
    });
    h->RunTactics(1);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"TACTEST 20"}));
}

TEST_F(Tactics, CloudsAndFiresMoveTwiceARound) {
    // A cloud ages by one in every pass of BrownianMotion.  Its drifts are
    // drawn as none, so no pass meets it twice on a tile ahead.
    GearPtr cloud = hvtest::AddCloud(gb, 5, 5, 20);
    QueueRandomDraws(std::vector<int32_t>(200, 0));
    h->RunTactics(3);
    ResetRandomForTests();
    EXPECT_EQ(cloud->Stat[STAT_CLOUDDURATION], 20 - 3 * 2);
}

TEST_F(Tactics, MonstersAreRestockedInEveryTenthRoundOnly) {
    // As in the real-time loop's test: a team with a wandering-monster
    // budget, and monsters taken away at once, so only a restock draws.
    hvtest::AddWanderingMonsterTeam(*h);
    std::vector<int32_t> drew;
    uint64_t draws = RandomDrawCount();
    WatchDrains([&](GameBoard* b) {
        if (RandomDrawCount() != draws) drew.push_back(b->ComTime);
        hvtest::TakeMastersAway(b);
        draws = RandomDrawCount();
    });
    h->RunTactics(21);
    DisposeGear(WMonList);
    // The fresh scene's own restock is seen at the first drain.
    EXPECT_EQ(drew, (std::vector<int32_t>{0, 10 * ROUND, 20 * ROUND}));
}

}  // namespace
