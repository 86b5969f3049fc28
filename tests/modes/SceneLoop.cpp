// The real-time loop's passes: when removed attributes are purged and
// monsters restocked, the clock triggers and the hourly "NU1" drained in
// their pass, clouds and fires moved every 30 seconds, the start of a fresh
// and of a restored scene (with the four debug switches), the disposal of
// marked adventure gears before "END", the chip pause armed again at the
// end of either loop and an hour played without a sleep.
#include "tests/modes/sceneloopfixture.h"

#include <algorithm>

#include "core/hvparser.h"
#include "core/rnd.h"
#include "kinds/hvprop.h"
#include "platform/timing.h"
#include "tests/support/scripted_mapdisplay.h"

namespace {

using hvtest::SceneLoopTest;

int RemovedNodes(GearPtr g) {
    int n = 0;
    for (NAttPtr a = g->NA; a != nullptr; a = a->Next) n += a->G == NAG_DISPOSENA;
    return n;
}

// A gear off the map that only carries attributes.
GearPtr Holder(GameBoard* gb) {
    GearPtr g = NewGear(nullptr);
    g->G = GG_PROP;
    AppendGear(gb->Meks, g);
    return g;
}

void AddRemovedNode(GearPtr g) {
    SetNAtt(g->NA, 7, 7, 1);
    SetNAtt(g->NA, 7, 7, 0);
}

class SceneLoop : public SceneLoopTest {};

TEST_F(SceneLoop, RemovedAttributesArePurgedAfterTheClockPassesTheNextPurgeTime) {
    struct Case {
        int32_t start;
        std::vector<int32_t> purgedIn;  // the clock of the pass before it advanced
    };
    const Case cases[] = {
        {0, {1, 602, 1203}},
        {50, {50, 651, 1252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        gb->ComTime = c.start;
        gb->QuitTheGame = false;
        GearPtr holder = Holder(gb);
        AddRemovedNode(holder);
        std::vector<int32_t> purged;
        Play(c.start + 1300, false, [&](GameBoard* b) {
            if (RemovedNodes(holder) == 0) purged.push_back(b->ComTime - 1);
            AddRemovedNode(holder);
        });
        // The last drain comes after "END" is queued, behind the final purge.
        ASSERT_FALSE(purged.empty());
        EXPECT_EQ(purged.back(), c.start + 1299) << "purged after the loop";
        purged.pop_back();
        EXPECT_EQ(purged, c.purgedIn);
    }
}

TEST_F(SceneLoop, TheClockTriggersAndNU1AreDrainedInTheirPassAndMonstersRestock) {
    for (const char* t : {"5MIN", "HALFHOUR", "HOUR", "NU1"}) Record(gb->Scene, t);
    gb->ComTime = 3595;
    Play(3601);
    const std::vector<std::string> expected = {"5MIN 3600", "HALFHOUR 3600", "HOUR 3600", "NU1 3600"};
    EXPECT_EQ(Logged(), expected) << "in this order, all at the clock of their pass";
}

TEST_F(SceneLoop, MonstersAreRestockedAt233PastEveryTenMinutes) {
    // A team with a wandering-monster budget; on a board with nothing else
    // that draws, a pass draws random numbers only when it restocks.  The
    // monsters are taken away again at once.
    hvtest::AddWanderingMonsterTeam(*h);
    std::vector<int32_t> drew;
    gb->ComTime = 1;
    uint64_t draws = 0;
    bool first = true;
    Play(900, false, [&](GameBoard* b) {
        if (!first && RandomDrawCount() != draws) drew.push_back(b->ComTime);
        first = false;
        hvtest::TakeMastersAway(b);
        draws = RandomDrawCount();
    });
    DisposeGear(WMonList);
    EXPECT_EQ(drew, (std::vector<int32_t>{233, 833}));
}

TEST_F(SceneLoop, CloudsAndFiresMoveOnMultiplesOfThirty) {
    // A cloud ages only in the passes of BrownianMotion.
    GearPtr cloud = hvtest::AddCloud(gb, 5, 5, 20);
    std::vector<int32_t> aged;
    int16_t v = cloud->Stat[STAT_CLOUDDURATION];
    gb->ComTime = 10;
    Play(95, false, [&](GameBoard* b) {
        if (cloud->Stat[STAT_CLOUDDURATION] != v) {
            aged.push_back(b->ComTime);
            v = cloud->Stat[STAT_CLOUDDURATION];
        }
    });
    EXPECT_EQ(aged, (std::vector<int32_t>{30, 60, 90}));
}

TEST_F(SceneLoop, AFreshSceneStartsAndUpdatesEveryGearOnceARestoredOneOnlyRestarts) {
    GearPtr a = Holder(gb);
    GearPtr b = Holder(gb);
    for (GearPtr g : {a, b}) Record(g, "UPDATE");
    for (const char* t : {"Start", "Restore_Start"}) Record(gb->Scene, t);
    Play(2);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"UPDATE 0", "UPDATE 0", "Start 1"}));
    scripted::Reset();
    gb->QuitTheGame = false;
    Play(gb->ComTime + 2, true);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Restore_Start 3"}));
}

TEST_F(SceneLoop, TheFourDebugSwitchesOfARestoredScene) {
    struct Case {
        bool* sw;  // none: every switch off
        std::vector<std::string> logged;
        bool restocked;
    };
    const Case cases[] = {
        {nullptr, {"Restore_Start 1"}, false},
        {&DEBUG_FORCE_EXEC_MACROSTART_WHEN_RESTORE, {"Start 1", "Restore_Start 1"}, false},
        {&DEBUG_STOP_MACRORESTORESTART_WHEN_RESTORE, {}, false},
        {&DEBUG_FORCE_EXEC_MACROUPDATE_WHEN_RESTORE, {"UPDATE 0", "Restore_Start 1"}, false},
        {&DEBUG_FORCE_RESTOCKRANDOMMONSTERS_WHEN_RESTORE, {"Restore_Start 1"}, true},
    };
    GearPtr g = Holder(gb);
    Record(g, "UPDATE");
    for (const char* t : {"Start", "Restore_Start"}) Record(gb->Scene, t);
    // A team with a wandering-monster budget; a restock's first draw (how
    // many monsters come) is queued as 4, so any restock places one.
    hvtest::AddWanderingMonsterTeam(*h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged.size());
        scripted::Reset();
        gb->ComTime = 0;
        gb->QuitTheGame = false;
        if (c.sw != nullptr) *c.sw = true;
        ResetRandomForTests();
        QueueRandomDraws({4});
        bool restocked = false;
        Play(1, true, [&](GameBoard* b) {
            for (GearPtr m = b->Meks; m != nullptr; m = m->Next) {
                if (m->G == GG_CHARACTER) {
                    restocked = true;
                    Mark_GG_DisposeGear(m);
                }
            }
            Purge_GG_DisposeGear(b->Meks);
        });
        ResetRandomForTests();
        if (c.sw != nullptr) *c.sw = false;
        EXPECT_EQ(Logged(), c.logged);
        EXPECT_EQ(restocked, c.restocked);
    }
    DisposeGear(WMonList);
}

TEST_F(SceneLoop, AMarkedGearOfTheAdventureIsFreedBeforeEndIsDrained) {
    source = NewGear(nullptr);
    source->G = GG_ADVENTURE;
    GearPtr doomed = NewGear(source);
    InsertInvCom(source, doomed);
    Mark_GG_DisposeGear(doomed);
    Record(gb->Scene, "END");
    bool goneAtEnd = false;
    Play(3, false, [&](GameBoard* b) {
        if (b->QuitTheGame) goneAtEnd = source->InvCom == nullptr;
    });
    EXPECT_TRUE(goneAtEnd);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"END 3"}));
}

// A scene that ends in chip mode (as a battle whose last enemy falls does)
// leaves the mode and the pause request of its battle behind; both loops'
// end arms them again, so the next battle announces itself and pauses.
TEST_F(SceneLoop, BothLoopsLeaveTheChipPauseArmedAtTheEnd) {
    for (bool tactics : {false, true}) {
        SCOPED_TRACE(tactics);
        LASTFLAG_GETPLAYERINPUT = false;
        FLAG_GETMEKINPUT_FORCED2PAUSE = false;
        if (tactics) {
            SCENELOOP_BEFOREDRAIN = [](GameBoard* b) { b->QuitTheGame = true; };
            TacticsMain(&camp);
            SCENELOOP_BEFOREDRAIN = nullptr;
        } else {
            Play(3);
        }
        EXPECT_TRUE(LASTFLAG_GETPLAYERINPUT);
        EXPECT_TRUE(FLAG_GETMEKINPUT_FORCED2PAUSE);
        gb->QuitTheGame = false;
    }
}

TEST_F(SceneLoop, AnHourOfGameTimeNeverSleeps) {
    ResetPlatformSleepCount();
    const int before = scripted::MapDisplayRecord().clockUpdates;
    Play(3600);
    EXPECT_EQ(gb->ComTime, 3600);
    EXPECT_EQ(PlatformSleepCount(), 0u);
    EXPECT_EQ(scripted::MapDisplayRecord().clockUpdates - before, 3600 + 2) << "a repaint per pass, and the two full ones at the start";
}

}  // namespace
