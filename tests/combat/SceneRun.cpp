// Whole scenes run headless: computer-driven characters walk to a spot,
// seek enemies, run away and leave the map under the real-time
// loop, every decision leaves the call time in the future, and the same
// seeds repeat the same run exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/aibrain.h"
#include "core/ui4hv.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// An open map of plain ground, written as a map record file.
std::string OpenMapFile() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/open-ground.map");
}

// An attribute that is absent reads as 0, so neither reader needs a check for a missing order or
// position.
int32_t Orders(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_ORDERS); }
int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }

// Tests here build their own harness for each run. The fixture only renews the data copy and
// silences the global macro trace, whose earlier value it puts back afterwards.
class SceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        // The old value must be saved before the next line overwrites it, or TearDown would
        // restore false.
        savedTrace_ = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
    }
    void TearDown() override { DEBUG_TRACEMACRO = savedTrace_; }

    // What one run leaves behind, for comparing runs.
    struct Outcome {
        std::vector<std::string> messages, triggers, errors;
        std::vector<int32_t> places;
        // The defaulted comparison covers every field, and the vectors compare element by element
        // in order. Two runs with the same messages in a different order are therefore unequal.
        bool operator==(const Outcome&) const = default;
    };
    // A walker sent to a spot, a hunter that sees its prey, a runner and a
    // passive bystander, for the given number of seconds.
    static Outcome Skirmish(uint64_t seed, int32_t seconds, int* lateCalls) {
        // A new harness for each call keeps one run's board, log and triggers out of the next,
        // which the comparison of repeated runs depends on.
        SceneHarness h(seed);
        h.Seed(seed);
        EXPECT_NE(h.BuildMapBoard(OpenMapFile()), nullptr);
        h.AddTeam(2, NAV_PASSIVE);
        GearPtr walker = h.PlaceArchetype("Mercenary", 5, 5, 2);
        // The goal lies on the walker's own row, from x 5 to x 20, and is in place before the
        // scene starts.
        SetNAtt(walker->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_GOTOSPOT);
        SetNAtt(walker->NA, NAG_LOCATION, NAS_GX, 20);
        SetNAtt(walker->NA, NAG_LOCATION, NAS_GY, 5);
        GearPtr hunter = h.PlaceArchetype("Mercenary", 10, 30, 4);
        GearPtr prey = h.PlaceArchetype("Medic", 25, 30, 3);
        SetNAtt(prey->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_PASSIVE);
        GearPtr runner = h.PlaceArchetype("Merchant", 45, 45, 6, 1);
        SetNAtt(runner->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_RUNAWAY);
        h.StartScene();
        // Slot 4 is the hunter's team, so the hunter has its prey in sight without having to win a
        // vision check.
        SetNAtt(prey->NA, NAG_VISIBILITY, 4, NAV_SPOTTED);
        h.AfterDecision = [&](GearPtr g) {
            // A call time equal to the clock also counts as late. The count is added to the
            // caller's variable, which must exist and is not reset here.
            if (NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME) <= h.Board()->ComTime) ++*lateCalls;
        };
        h.RunRealTime(seconds);
        // The results are copied into plain values because the harness ends with this function.
        Outcome o;
        o.messages = h.MessageLog();
        o.triggers = h.Triggers;
        o.errors = h.Log.LinesStartingWith("ERROR");
        // The fixed order gives eight numbers, x then y for each character, so the same index
        // means the same character in both runs.
        for (GearPtr g : {walker, hunter, prey, runner}) {
            o.places.push_back(Loc(g, NAS_X));
            o.places.push_back(Loc(g, NAS_Y));
        }
        return o;
    }

private:
    bool savedTrace_ = true;
};

TEST_F(SceneRun, ACharacterSentToASpotArrivesAndTakesItsTeamsOrders) {
    SceneHarness h(7);
    h.Seed(7);
    ASSERT_NE(h.BuildMapBoard(OpenMapFile()), nullptr);
    h.AddTeam(2, NAV_PASSIVE);
    GearPtr ai = h.PlaceArchetype("Mercenary", 5, 5, 2);
    ASSERT_NE(ai, nullptr);
    SetNAtt(ai->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_GOTOSPOT);
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GX, 20);
    SetNAtt(ai->NA, NAG_LOCATION, NAS_GY, 5);
    h.StartScene();
    int late = 0, decisions = 0;
    h.AfterDecision = [&](GearPtr g) {
        ++decisions;
        if (NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME) <= h.Board()->ComTime) ++late;
    };
    // The second argument ends the run as soon as the orders change. A result below 600 therefore
    // means that the character arrived and was not merely stopped by the time limit.
    const int32_t run = h.RunRealTime(600, [&] { return Orders(ai) != NAV_GOTOSPOT; });
    EXPECT_LT(run, 600) << "arrived within the bound";
    EXPECT_EQ(Loc(ai, NAS_X), 20);
    EXPECT_EQ(Loc(ai, NAS_Y), 5);
    EXPECT_EQ(Orders(ai), NAV_PASSIVE) << "its team's orders";
    // Fifteen tiles need fifteen steps, and at least one more decision is expected besides them.
    EXPECT_GT(decisions, 15);
    EXPECT_EQ(late, 0) << "every decision left the call time above the clock";
    int moved = 0;
    for (const std::string& t : h.Triggers) moved += t == "TM2";
    // Walking from x 5 to x 20 along one row crosses 20 - 5 = 15 tiles, and the 2 in the trigger
    // is the walker's team.
    EXPECT_EQ(moved, 15) << "one TM per tile";
    EXPECT_TRUE(h.Log.LinesStartingWith("ERROR").empty());
}

TEST_F(SceneRun, AMixedSceneKeepsEveryCallTimeAheadAndRepeats) {
    int late = 0;
    const Outcome a = Skirmish(11, 900, &late);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(a.errors.empty());
    bool runnerLeft = false;
    // The 6 is the team of the runner, which is its only member in this scene.
    for (const std::string& t : a.triggers) runnerLeft |= t == "NU6";
    EXPECT_TRUE(runnerLeft) << "the runner reached the edge and left";
    bool left = false;
    for (const std::string& m : a.messages) left |= m.find("has left the battlefield.") != std::string::npos;
    EXPECT_TRUE(left);
    // The counter is passed on because Skirmish needs one, but only its value after the first run
    // is checked.
    const Outcome b = Skirmish(11, 900, &late);
    EXPECT_TRUE(a == b) << "the same seeds give the same run";
    const Outcome c = Skirmish(12, 900, &late);
    // Either the places or the messages may happen to agree between two seeds; the check fails
    // only when both do.
    EXPECT_FALSE(a.places == c.places && a.messages == c.messages) << "another seed another run";
}

TEST_F(SceneRun, ARandomMapSceneRuns) {
    SceneHarness h(5);
    h.Seed(5);
    // Team 2 is declared in the scene text, so no AddTeam call is needed before the character is
    // placed.
    ASSERT_TRUE(h.LoadText("Scene 1 0\nname <Woods>\nStat 1 1\nSUB\n  Team 2\nEND\n"));
    ASSERT_NE(h.BuildRandomBoard(1), nullptr);
    GearPtr ai = h.PlaceArchetype("Mercenary", 25, 25, 2);
    SetNAtt(ai->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_SEEKEDGE);
    SetNAtt(ai->NA, NAG_EPISODEDATA, NAS_ATARGET, 0);
    h.StartScene();
    int late = 0;
    h.AfterDecision = [&](GearPtr g) { late += NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME) <= h.Board()->ComTime; };
    h.RunRealTime(300);
    EXPECT_EQ(late, 0);
    // East is toward larger x, and the character started at 25, so any value above that shows
    // progress without fixing the route on a random map.
    EXPECT_GT(Loc(ai, NAS_X), 25) << "it made its way east";
    EXPECT_TRUE(h.Log.LinesStartingWith("ERROR").empty());
}

}  // namespace
