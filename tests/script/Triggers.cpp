// Trigger dispatch: the order in which queued triggers reach the scripts of
// the adventure tree and the scene, blocking, triggers queued by scripts,
// dispatcher commands, the offer-to-all pass, the clean-up of deleted plots
// and the bounds of a drain.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "tests/support/gearmake.h"
#include "tests/support/scripted_frontend.h"
#include "script/playwright.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// Queues triggers on the board of a small test adventure, drains them and judges the dispatch by
// the lines the scripts print. For each test SetUp loads triggers.txt and builds the board of
// scene 1; the test then calls Queue and Drain on the harness and reads the outcome with Printed,
// which remembers its place in the log so that several drains can be checked apart. Some tests
// also set the globals NeedGC and IntMenu, which outlive the fixture and so must be back at rest
// before the test ends.
class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("triggers.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
    }
    // The lines the scripts printed since the last call.
    std::vector<std::string> Printed() {
        std::vector<std::string> lines;
        const auto& log = h.MessageLog();
        // Each message loses its first two characters; substr throws on a message shorter than
        // that, while one of exactly two gives an empty line.
        for (size_t i = seen_; i < log.size(); ++i) lines.push_back(log[i].substr(2));
        seen_ = log.size();
        return lines;
    }
    SceneHarness h;
    size_t seen_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(Triggers, EveryGearAnswersInTreeOrderThenTheScene) {
    h.Queue("X1");
    h.Drain();
    EXPECT_EQ(Printed(), (Lines{"P1", "P2", "S", "G", "F", "P3", "ADV", "SCENE"}));
    EXPECT_EQ(h.Board()->Trig, nullptr) << "the queue is empty after the drain";
    h.Drain();
    EXPECT_TRUE(Printed().empty()) << "a drained trigger does not run again";
}

TEST_F(Triggers, BlockStopsTheTriggerWhereItRan) {
    h.Queue("b1");  // keys compare without case
    h.Drain();
    EXPECT_EQ(Printed(), (Lines{"P1", "P2"})) << "the story, the adventure and the scene are not asked";
}

TEST_F(Triggers, TriggersQueuedByScriptsRunAfterTheBatchInTheSameDrain) {
    h.Queue("Q1");
    h.Queue("X1");
    h.Drain();
    // P1 and P3 answer Q1, the next eight lines are the full round of X1, and the last P3 answers
    // LATE1: a batch is finished before the triggers queued during it start.
    EXPECT_EQ(Printed(), (Lines{"P1", "P3", "P1", "P2", "S", "G", "F", "P3", "ADV", "SCENE", "P3"}))
        << "LATE1, queued by P1 while Q1 ran, comes after X1";
    EXPECT_EQ(h.Board()->Trig, nullptr);
}

TEST_F(Triggers, DispatcherCommandsAreNeverScriptKeys) {
    GearPtr courier = hvtest::AddBare(h.Board()->Meks, nullptr, GG_CHARACTER);
    SetSAtt(courier->SA, "name <Courier>");
    SetNAtt(courier->NA, NAG_PERSONAL, NAS_CID, 7);
    // The answer must be waiting before the drain, because the conversation asks for a menu choice
    // while !TALK is being handled.
    scripted::PushMenuValue(-1);  // Goodbye
    h.Queue("!TALK 7");
    h.Queue("!talk");
    h.Queue("!FOO");
    h.Drain();
    int conversations = 0;
    for (const auto& menu : scripted::MenusOffered()) conversations += menu.Zone == UIZone::ZONE_INTERACTMENU;
    EXPECT_EQ(conversations, 1) << "\"!TALK 7\" talks with character 7; \"!talk\" (character 0) opens none";
    EXPECT_GT(NAttValue(courier->NA, NAG_PERSONAL, NAS_RETALK), h.Board()->ComTime);
    EXPECT_TRUE(Printed().empty()) << "the scene's \"!TALK7\" and \"!FOO\" scripts never run";
}

TEST_F(Triggers, ASceneOutsideTheAdventureAnswersAlone) {
    ASSERT_TRUE(h.LoadText("Scene 3 0\nname <Lone Field>\nX1 <PRINT 1>\nmsg1 <LONE>\n"));
    ASSERT_NE(h.BuildBoard(3), nullptr);
    // Skips what loading and building scene 3 may have logged, so only the drain's lines are
    // compared.
    seen_ = h.MessageLog().size();
    h.Queue("X1");
    h.Drain();
    EXPECT_EQ(Printed(), (Lines{"LONE"}));
}

TEST_F(Triggers, WithoutASceneTheQueueWaits) {
    GearPtr scene = h.Board()->Scene;
    h.Board()->Scene = nullptr;
    h.Queue("X1");
    h.Drain();
    EXPECT_TRUE(Printed().empty());
    ASSERT_NE(h.Board()->Trig, nullptr) << "the trigger stays queued";
    h.Board()->Scene = scene;
    h.Drain();
    // Eight lines are the full round of X1, so the wait lost nothing.
    EXPECT_EQ(Printed().size(), 8u);
}

TEST_F(Triggers, CheckAllDecidesWhetherCharactersAreAsked) {
    std::string update = "UPDATE";
    // Both calls go straight to the walk over the gears, without the queue; only the last argument
    // differs, so it alone decides whether the HERO script runs.
    EXPECT_FALSE(CheckTriggerAlongPath(update, h.Board(), h.Board()->Meks, false));
    EXPECT_TRUE(Printed().empty());
    EXPECT_TRUE(CheckTriggerAlongPath(update, h.Board(), h.Board()->Meks, true));
    EXPECT_EQ(Printed(), (Lines{"HERO"}));
}

TEST_F(Triggers, ADeletedPlotIsMarkedForDisposalWhenTheDrainEnds) {
    GearPtr g = h.Find("G");
    ASSERT_NE(g, nullptr);
    // The plot is deleted by its kind alone and stays linked in the tree, so g can still be read
    // after both drains.
    g->G = GG_ABSOLUTELYNOTHING;
    h.Queue("X1");
    h.Drain();
    EXPECT_EQ(g->G, GG_ABSOLUTELYNOTHING) << "without NeedGC nothing is marked";
    EXPECT_EQ(Printed(), (Lines{"P1", "P2", "S", "F", "P3", "ADV", "SCENE"})) << "a deleted plot is not asked";

    // The queue is empty now, so this drain shows that the marking depends on NeedGC and not on a
    // trigger being handled.
    NeedGC = true;
    h.Drain();
    EXPECT_EQ(g->G, GG_DISPOSEGEAR);
    EXPECT_FALSE(NeedGC);
    EXPECT_EQ(h.Find("P3")->G, GG_PLOT) << "live plots are left alone";
}

TEST_F(Triggers, AHandlerThatRequeuesItsTriggerStopsAtTheBatchBound) {
    // Each run of RE1 puts the next RE1 in the queue, so without a bound on batches this drain
    // would not return.
    h.Queue("RE1");
    h.Drain();
    EXPECT_EQ(h.Board()->Trig, nullptr) << "the rest of the queue is dropped";
    EXPECT_EQ(h.Log.CountPrefix("ERROR: HandleTriggers() stopped after 1000 batches; dropped \"RE1\""), 1);
    h.Queue("X1");
    h.Drain();
    EXPECT_EQ(Printed().back(), "SCENE") << "the next drain works as before";
}

TEST_F(Triggers, ADrainDuringAConversationLeavesItsMenuAndTheQueue) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    ASSERT_NE(menu, nullptr);
    IntMenu = menu;
    h.Queue("X1");
    h.Drain();
    EXPECT_EQ(IntMenu, menu) << "the conversation keeps its menu";
    EXPECT_NE(h.Board()->Trig, nullptr) << "the trigger waits for a later drain";
    EXPECT_EQ(h.Log.CountPrefix("ERROR: HandleTriggers() called while a conversation runs"), 1);
    // Cleared before the menu is freed, so IntMenu does not dangle and the next drain is no longer
    // held back.
    IntMenu = nullptr;
    DisposeRPGMenu(menu);
    h.Drain();
    EXPECT_EQ(h.CountMessages("SCENE"), 1);
}

TEST_F(Triggers, TheLancematePersonaIsLoadedAtStartAndFreedAtTheEnd) {
    const std::string file = hvtest::DataDir() + "/GameData/lmtactics.txt";
    // The shipped persona is taken out of the data copy first and put back
    // at the end.
    const std::string shipped = hvtest::ReadFile(file);
    std::remove(file.c_str());
    ResetArenaScriptModule();
    InitArenaScriptModule();
    EXPECT_EQ(Lancemate_Tactics_Persona, nullptr) << "no file, no persona";
    hvtest::WriteFile(file, "Persona 0\nname <Lance Tactics>\nGreeting <PRINT 1>\n");
    // The persona is read during Init, so the module is restarted to pick up the new file.
    ResetArenaScriptModule();
    InitArenaScriptModule();
    std::remove(file.c_str());
    ASSERT_NE(Lancemate_Tactics_Persona, nullptr);
    EXPECT_EQ(Lancemate_Tactics_Persona->G, GG_PERSONA);
    EXPECT_EQ(GearName(Lancemate_Tactics_Persona), "Lance Tactics");
    FinishArenaScriptModule();
    EXPECT_EQ(Lancemate_Tactics_Persona, nullptr);
    if (!shipped.empty()) hvtest::WriteFile(file, shipped);
}

}  // namespace
