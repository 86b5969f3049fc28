// A scene for the tests of the real-time loop: an open map board of the
// scene harness with a campaign around it, a recorder of the clock at every
// drain of the trigger queue, and the loop ended at a chosen clock by the
// board's quit flag (set just before that pass drains its triggers).
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/ui4hv.h"
#include "kinds/hvprop.h"
#include "modes/arenaplay.h"
#include "player/gflooker.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

inline std::string OpenGroundMap() {
    return WriteOpenGroundMap(Root() + "/sceneloop-open.map");
}

class SceneLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDataCopy();
        savedTrace = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
        savedAutosave = DOAUTOSAVE;
        DOAUTOSAVE = false;
        savedMethods[0] = CONTROLMETHOD;
        savedMethods[1] = CHARACTERMETHOD;
        CONTROLMETHOD = 1;  // the key interface, which reads the scripted keys
        CHARACTERMETHOD = 1;
        h = std::make_unique<SceneHarness>(1);
        gb = h->BuildMapBoard(OpenGroundMap(), scale);
        ASSERT_NE(gb, nullptr);
        camp.GB = gb;
        h->StartScene();
        ResetArenaPlayModule();
        Init_LookAround4QRL();
    }
    void TearDown() override {
        ResetArenaPlayModule();
        Init_LookAround4QRL();
        camp.GB = nullptr;
        camp.Source = nullptr;
        DisposeGear(source);
        h.reset();
        DEBUG_TRACEMACRO = savedTrace;
        DOAUTOSAVE = savedAutosave;
        CONTROLMETHOD = savedMethods[0];
        CHARACTERMETHOD = savedMethods[1];
    }
    // A new harness and board for another case (the old harness goes first:
    // both start and stop the same modules).
    void Rebuild(int16_t boardScale) {
        camp.GB = nullptr;
        h.reset();
        h = std::make_unique<SceneHarness>(1);
        gb = h->BuildMapBoard(OpenGroundMap(), boardScale);
        camp.GB = gb;
        h->StartScene();
        scripted::Reset();
        drainClocks.clear();
        ResetArenaPlayModule();
        Init_LookAround4QRL();
    }
    // CombatMain until the pass whose clock (after it advanced) reaches quitAt;
    // beforeDrain (when given) sees the board first at every drain.
    int16_t Play(int32_t quitAt, bool restored = false, std::function<void(GameBoard*)> beforeDrain = {}) {
        SCENELOOP_BEFOREDRAIN = [this, quitAt, beforeDrain](GameBoard* b) {
            drainClocks.push_back(b->ComTime);
            if (beforeDrain) beforeDrain(b);
            if (b->ComTime >= quitAt) b->QuitTheGame = true;
        };
        camp.Source = source;
        const int16_t result = CombatMain(&camp, restored);
        source = camp.Source;
        SCENELOOP_BEFOREDRAIN = nullptr;
        return result;
    }
    // A scene script for the trigger that prints the trigger's name and the clock.
    void Record(GearPtr g, const std::string& trigger) {
        const int n = ++recorders;
        SetSAtt(g->SA, trigger + " <PRINT " + std::to_string(n) + ">");
        SetSAtt(g->SA, "msg" + std::to_string(n) + " <" + trigger + " \\VAL ComTime>");
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        for (const std::string& line : scripted::MessageLog()) out.push_back(line.substr(2));
        return out;
    }

    int16_t scale = 0;
    std::unique_ptr<SceneHarness> h;
    GameBoard* gb = nullptr;
    Campaign camp;
    GearPtr source = nullptr;
    std::vector<int32_t> drainClocks;
    int recorders = 0;
    bool savedTrace = true;
    bool savedAutosave = true;
    uint8_t savedMethods[2] = {0, 0};
};

// A team 2 with a wandering-monster budget and a one-entry monster list
// (a wild dog) that matches it, so the scene's restock draws; the caller
// frees WMonList after.
inline void AddWanderingMonsterTeam(SceneHarness& h) {
    GearPtr team = h.AddTeam(2);
    team->Stat[STAT_WANDERMON] = 200;
    SetSAtt(team->SA, "TYPE <ANIMAL>");
    GearPtr monster = AddGear(WMonList, nullptr);
    monster->G = GG_CHARACTER;
    monster->V = 10;
    SetSAtt(monster->SA, "Name <Wild Dog>");
    SetSAtt(monster->SA, "TYPE <ANIMAL>");
}

// Frees every master gear of the board at once, so that nothing on it draws
// random numbers but a restock.
inline void TakeMastersAway(GameBoard* b) {
    for (GearPtr g = b->Meks; g != nullptr; g = g->Next) {
        if (IsMasterGear(g)) Mark_GG_DisposeGear(g);
    }
    Purge_GG_DisposeGear(b->Meks);
}

// A cloud lying on the board's map at X, Y, lasting the given seconds.
inline GearPtr AddCloud(GameBoard* gb, int16_t x, int16_t y, int16_t duration) {
    GearPtr cloud = NewGear(nullptr);
    cloud->G = GG_METATERRAIN;
    cloud->S = GS_METACLOUD;
    cloud->Stat[STAT_CLOUDDURATION] = duration;
    SetNAtt(cloud->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(cloud->NA, NAG_LOCATION, NAS_Y, y);
    AppendGear(gb->Meks, cloud);
    return cloud;
}

}  // namespace hvtest
