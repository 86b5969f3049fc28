// Boards for the tests of computer-driven masters: the combat boards with
// every hot map invalid before and after, the scripted front end's records
// cleared, and short readers for timing and hot-map values.
#pragma once
#include <gtest/gtest.h>

#include "combat/aibrain.h"
#include "combat/mapmove.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

class AiTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        scripted::Reset();
        ClearHotMaps();
    }
    void TearDown() override {
        ClearHotMaps();
        scripted::Reset();
        CombatTest::TearDown();
    }
    LogCapture Log;
    static int32_t Act(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_ACTION, slot); }
    static void SetAct(GearPtr g, int16_t slot, int32_t v) { SetNAtt(g->NA, NAG_ACTION, slot, v); }
    static int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }
    static void Orders(GearPtr g, int32_t order) { SetNAtt(g->NA, NAG_EPISODEDATA, NAS_ORDERS, order); }
    static int16_t Hot(int16_t slot, int x, int y) { return HOTMAP[slot][x][y]; }
    // The team sees the master (as a vision check that spotted it would).
    static void Spot(GearPtr g, int16_t team) { SetNAtt(g->NA, NAG_VISIBILITY, team, NAV_SPOTTED); }
    // The shown messages ("> " + text) that begin with the prefix.
    static int CountMessages(const std::string& prefix) {
        int n = 0;
        for (const std::string& line : scripted::MessageLog()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    // A spot map toward (x, y) in the mode.
    int16_t SpotMap(int16_t x, int16_t y, int16_t mm) { return GetHotMap(gb, int16_t(y * 51 + x), mm, ORD_SEEKSPOT); }
};

}  // namespace hvtest
