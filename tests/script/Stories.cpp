// Stories and plot advancement: arcs loaded by STORYLINE and BATCHLOADPLOT
// within the story and adventure limits, ADVANCEPLOT, ENDSTORY and
// PURGESTORY, arcs that take their story's elements, stories started from a
// faction or spread over the scenes of a pattern, and refused patterns.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

namespace fs = std::filesystem;
using hvtest::SceneHarness;

// Scripts run from a story, a plot, a faction or the adventure load patterns out of the Series
// folder, and the tests look at where the new gears end up. SetUp() installs the pattern files and
// finds the saga with its one plot, the quest. Plots are counted per holder, which is why many
// tests first fill a holder with bare plots. A gear that has ended can stay linked until it is
// collected, so presence is asked of GearPresent(), not of the list.
class Stories : public ::testing::Test {
protected:
    void SetUp() override {
        // The limits are globals that the tests change. They are saved before anything can fail,
        // because TearDown() writes them back even after a failed SetUp().
        maxPlots = MAX_PLOTS_PER_ADVENTURE;
        loadAtStart = LOAD_PLOTS_AT_START;
        for (const auto& f : fs::directory_iterator(hvtest::TestDataDir() + "/script/series")) {
            const fs::path to = fs::path(hvtest::DataDir()) / "Series" / f.path().filename();
            fs::copy_file(f.path(), to, fs::copy_options::overwrite_existing);
            // Each copied file is noted, so that TearDown() removes just what this test brought
            // in.
            installed.push_back(to);
        }
        ASSERT_TRUE(h.Load("stories.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        adv = h.World();
        saga = h.Find("Saga");
        quest = h.Find("Quest");
        ASSERT_NE(saga, nullptr);
        ASSERT_NE(quest, nullptr);
    }
    void TearDown() override {
        MAX_PLOTS_PER_ADVENTURE = maxPlots;
        LOAD_PLOTS_AT_START = loadAtStart;
        for (const fs::path& p : installed) fs::remove(p);
    }
    void AddPlots(GearPtr holder, int n) {
        // A bare plot has no elements or scripts: it only takes up one place in the holder's
        // count.
        for (int i = 0; i < n; ++i) hvtest::AddBare(holder->InvCom, holder, GG_PLOT);
    }
    GearPtr Pattern(const std::string& text) {
        std::istringstream in(text);
        return ReadGear(in, "pattern");
    }
    std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        const auto& log = h.MessageLog();
        // Only lines added since the last call are returned, with the two characters in front of
        // each message cut off. Calling it therefore also discards old lines for the next check.
        for (size_t i = seen_; i < log.size(); ++i) lines.push_back(log[i].substr(2));
        seen_ = log.size();
        return lines;
    }
    // The live gears of the holder's inventory whose name begins so.
    std::vector<GearPtr> Named(GearPtr holder, const std::string& prefix) {
        std::vector<GearPtr> found;
        for (GearPtr g = holder->InvCom; g != nullptr; g = g->Next) {
            // Gears marked for disposal are still in the list and are skipped. Searching backwards
            // from position 0 can only match at the start of the name.
            if (GearPresent(g) && GearName(g).rfind(prefix, 0) == 0) found.push_back(g);
        }
        return found;
    }
    using Lines = std::vector<std::string>;

    SceneHarness h;
    GearPtr adv = nullptr;
    GearPtr saga = nullptr;
    GearPtr quest = nullptr;
    size_t seen_ = 0;
    uint8_t maxPlots = 50;
    bool loadAtStart = false;
    std::vector<fs::path> installed;
};

// The word after ELSE names the script to run when no arc could be placed. Success goes on to
// PRINT 1, so each run logs exactly one of the two messages, placed or refused.
const char* const TRY_ARC = "STORYLINE Arc ELSE Nope PRINT 1";

TEST_F(Stories, AStoryTakesArcsUpToFiveAndTheAdventureUpToItsLimit) {
    // With the quest the saga now has four plots, one below its limit.
    AddPlots(saga, 3);
    h.Run(TRY_ARC, saga);
    EXPECT_EQ(Logged(), Lines{"placed"}) << "a story of four plots takes a fifth";
    EXPECT_EQ(NumberOfPlots(saga), 5);
    h.Run(TRY_ARC, saga);
    EXPECT_EQ(Logged(), Lines{"refused"}) << "five is the most";
    EXPECT_EQ(NumberOfPlots(saga), 5);

    // The adventure's limit counts the adventure's plots, for every source.
    MAX_PLOTS_PER_ADVENTURE = 3;
    // Mara Watch is there already, so two more bring the adventure exactly to its limit of 3.
    AddPlots(adv, 2);
    ASSERT_EQ(NumberOfPlots(adv), 3);
    // This story has no plots of its own, so its refusal below can only come from the adventure's
    // limit.
    GearPtr young = hvtest::AddBare(adv->InvCom, adv, GG_STORY);
    for (const char* line : {"Arc <TS_ARC_*.txt>", "Nope <PRINT 2>", "msg1 <placed>", "msg2 <refused>"}) {
        SetSAtt(young->SA, line);
    }
    for (GearPtr source : {adv, young}) {
        h.Run(TRY_ARC, source);
        EXPECT_EQ(Logged(), Lines{"refused"}) << GearName(source);
    }
    MAX_PLOTS_PER_ADVENTURE = 4;
    h.Run(TRY_ARC, adv);
    // The first run raises the count from 3 to 4, and the second meets the limit.
    h.Run(TRY_ARC, adv);
    EXPECT_EQ(Logged(), (Lines{"placed", "refused"}));
    EXPECT_EQ(NumberOfPlots(adv), 4);

    // The limit is moved out of the way, so that the next two refusals have other causes.
    MAX_PLOTS_PER_ADVENTURE = 50;
    h.Run("STORYLINE Fail ELSE Nope PRINT 1", adv);
    h.Run("XRANPLOT Arc ELSE Nope PRINT 1", adv);
    EXPECT_EQ(Logged(), (Lines{"refused", "refused"})) << "an arc that cannot be cast; XRANPLOT needs a story";
}

TEST_F(Stories, BatchLoadFillsTheStoryThenTheAdventure) {
    AddPlots(saga, 3);               // four plots
    MAX_PLOTS_PER_ADVENTURE = 4;     // the adventure holds Mara Watch
    h.Trigger = "HOUR";
    // Ten arcs are asked for. One brings the story from 4 to 5, three bring the adventure from 1
    // to 4, and the other six are dropped without an error.
    h.Run("BATCHLOADPLOT Arc 10", saga);
    EXPECT_EQ(NumberOfPlots(saga), 5) << "one arc into the story";
    EXPECT_EQ(NumberOfPlots(adv), 4) << "the rest into the adventure up to its limit";
    EXPECT_EQ(Named(adv, "Easy Arc").size(), 3u);
}

TEST_F(Stories, BatchLoadRunsAtStartOnlyWhenConfigured) {
    struct Case {
        bool AtStart;
        const char* Trigger;
        bool Acts;
    };
    // The setting chooses between two moments: batches act on the start trigger when it is on and
    // on HOUR when it is off. The start trigger is compared without case.
    const Case cases[] = {
        {false, "Start", false}, {false, "START", false}, {false, "HOUR", true},
        {true, "Start", true},   {true, "start", true},   {true, "5MIN", false},
    };
    for (const Case& c : cases) {
        LOAD_PLOTS_AT_START = c.AtStart;
        h.Trigger = c.Trigger;
        // Arcs placed by earlier rounds stay in the adventure, so each round measures only its own
        // change.
        const int16_t before = NumberOfPlots(adv);
        h.Run("BATCHLOADPLOT Arc 1", adv);
        EXPECT_EQ(NumberOfPlots(adv) - before, c.Acts ? 1 : 0) << c.Trigger << " " << c.AtStart;
    }
    h.Trigger = "HOUR";
    LOAD_PLOTS_AT_START = false;
    h.Run("BATCHLOADPLOT Arc 1", nullptr);
    EXPECT_EQ(h.CountMessages("ERROR: ADV or Source is not found at BatchLoadPlot. "), 1);
    // Every further try would fail in the same way, so the loop has to give up after the first
    // instead of logging 32767 warnings.
    h.Run("BATCHLOADPLOT GBad 32767", adv);
    EXPECT_EQ(h.Log.CountPrefix("WARNING: LoadGearPattern() refuses"), 1) << "a pattern naming no file is tried once";
}

TEST_F(Stories, AdvancePlotHandsOverToTheSubPlot) {
    // The value is set to something recognisable, to show that the sub-plot takes it over from the
    // quest.
    quest->V = 7;
    h.RunKey(quest, "Go");
    // The plot is still running its own script here, so it is only stripped of its kind and left
    // in place. NeedGC asks for the collection that the later drain carries out.
    EXPECT_EQ(quest->G, GG_ABSOLUTELYNOTHING);
    EXPECT_TRUE(NeedGC);
    GearPtr two = h.Find("Quest Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Parent, saga);
    EXPECT_TRUE(IsInvCom(two));
    EXPECT_EQ(two->V, 7);
    // The sub-plot gets the elements of the old plot along with their ids, here scenes 1 and 3.
    EXPECT_EQ(two->Stat[1], 1);
    EXPECT_EQ(two->Stat[2], 3);
    EXPECT_EQ(GearSAttValue(two, "ELEMENT2"), "S");
    EXPECT_EQ(GearSAttValue(two, "ELEMENT3"), "") << "what the old plot lacks the sub-plot loses";
    // The rumor is written with a placeholder for an element, which is filled in once the elements
    // have been handed over.
    EXPECT_EQ(GearSAttValue(two, "RUMOR"), "News from Town One");
    EXPECT_EQ(Logged(), Lines{"two begins"});
    h.Drain();
    EXPECT_FALSE(GearPresent(quest));
    EXPECT_NE(quest->G, GG_ABSOLUTELYNOTHING) << "marked for disposal";
    EXPECT_TRUE(GearPresent(two));
}

TEST_F(Stories, AdvancePlotZeroEndsThePlotAtTheEndOfTheDrain) {
    // The plot's own HOUR script ends it, so it is the drain that both runs the script and
    // collects the plot.
    h.Queue("HOUR");
    h.Drain();
    EXPECT_FALSE(GearPresent(quest));
    EXPECT_NE(quest->G, GG_ABSOLUTELYNOTHING);
    EXPECT_EQ(NumberOfPlots(saga), 0);
}

TEST_F(Stories, EndStoryFromAnArcEndsItsStoryPurgeStoryDoesNot) {
    // The quest answers this trigger with PURGESTORY, which acts on its source only if that is a
    // story.
    h.Queue("PURGE1");
    h.Drain();
    EXPECT_EQ(saga->G, GG_STORY) << "the plot is no story: nothing happens";
    EXPECT_EQ(quest->Parent, saga);

    // ENDSTORY looks from the plot up to its story. The plots must move to the adventure before
    // the story is collected, or they would go with it.
    h.Queue("END1");
    h.Drain();
    EXPECT_EQ(Logged(), Lines{"tidied"}) << "the arcs are told first";
    EXPECT_EQ(quest->Parent, adv) << "the arc outlives its story";
    EXPECT_TRUE(GearPresent(quest));
    EXPECT_FALSE(GearPresent(saga)) << "the ended story is collected at the end of the drain";
}

TEST_F(Stories, PurgeStoryFromTheStoryKeepsIt) {
    // Run from the story itself, the command moves its plots to the adventure but leaves the story
    // in place to take new ones.
    h.Run("PURGESTORY", saga);
    EXPECT_EQ(saga->G, GG_STORY);
    EXPECT_EQ(quest->Parent, adv);
    EXPECT_EQ(NumberOfPlots(saga), 0);
}

TEST_F(Stories, AnArcSlotTakesTheStorysElement) {
    h.Run("STORYLINE GArc", saga);
    std::vector<GearPtr> arcs = Named(saga, "Story Arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(GearSAttValue(arcs[0], "ELEMENT1"), "S");
    // The arc's first slot is filled from the story's second element, so the id is copied across
    // different slot numbers.
    EXPECT_EQ(arcs[0]->Stat[1], 3) << "the story's second element, Town Three";
}

TEST_F(Stories, AGlobalPatternPlacesOneStoryPerScene) {
    // Files and scenes are drawn at random, so several seeds are tried to show that the result
    // does not hang on one lucky order.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SeedRandom(seed);
        // Stories of the round before would still occupy their towns, so they are marked first.
        // Named() returns its own list, which marking does not disturb.
        for (GearPtr g : Named(adv, "Glob")) Mark_GG_DisposeGear(g);
        h.Run("GLOBALSTORYPATTERN GCrit GPat", adv);
        std::vector<GearPtr> stories = Named(adv, "Glob");
        ASSERT_EQ(stories.size(), 3u) << "three towns, five files";
        // A set drops duplicates, so finding 1, 2 and 3 among three stories proves that no town
        // was given two.
        std::set<int16_t> scenes;
        for (GearPtr s : stories) {
            EXPECT_EQ(GearSAttValue(s, "ELEMENT1"), "S");
            scenes.insert(s->Stat[1]);
        }
        EXPECT_EQ(scenes, (std::set<int16_t>{1, 2, 3}));
    }
}

TEST_F(Stories, AStoryStartedByAFactionBelongsToIt) {
    GearPtr guild = h.Find("Guild");
    h.Run("STARTSTORY Tale", guild);
    std::vector<GearPtr> tales = Named(guild, "Tale");
    ASSERT_EQ(tales.size(), 1u);
    EXPECT_EQ(GearSAttValue(tales[0], "ELEMENT1"), "F");
    // The first element is the faction that started the story, here the guild with id 5.
    EXPECT_EQ(tales[0]->Stat[1], 5);
    EXPECT_EQ(Logged(), Lines{"tale begins"});

    // The adventure is no faction, so the same pattern has nothing for its first element and is
    // not placed.
    h.Run("STARTSTORY Tale ELSE Nope PRINT 1", adv);
    EXPECT_EQ(Logged(), Lines{"refused"}) << "elsewhere its first element cannot be cast";
    EXPECT_TRUE(Named(adv, "Tale").empty());
}

TEST_F(Stories, PatternsOutsideTheSeriesFolderAreRefused) {
    // The file really exists one folder above Series, so it is refused for its name and not
    // because it could not be opened.
    hvtest::WriteFile(hvtest::DataDir() + "/evil.txt", "Story\nname <Evil>\n");
    installed.push_back(fs::path(hvtest::DataDir()) / "evil.txt");
    h.Run("STARTSTORY Bad ELSE Nope PRINT 1", adv);
    EXPECT_EQ(Logged(), Lines{"refused"});
    EXPECT_EQ(h.Log.CountPrefix("WARNING: LoadGearPattern() refuses the file name \"../evil.txt\""), 1);
    h.Run("GLOBALSTORYPATTERN GCrit GBad", adv);
    EXPECT_EQ(h.Log.CountPrefix("WARNING: ProcessGlobalStoryPattern() refuses the file name"), 1);
    EXPECT_TRUE(Named(adv, "Glob").empty());
    EXPECT_TRUE(Named(adv, "Evil").empty());
}

TEST_F(Stories, AGlobalArcTakesACastCharacterOnlyOnceItIsPlaced) {
    GearPtr watch = h.Find("Mara Watch");
    // Stat 1 already holds 11, the id of Mara, so the first element is settled. The second asks
    // for a character nobody fits, and the arc fails only after Mara has been considered.
    EXPECT_FALSE(InsertGlobalArc(adv, Pattern("Plot\nname <Takeover>\nELEMENT1 <C>\nStat 1 11\nELEMENT2 <C NOBODY>\n"),
                                 h.Board()));
    EXPECT_TRUE(GearPresent(watch)) << "a failed arc leaves the old plot be";
    EXPECT_EQ(watch->Stat[1], 11) << "still casting Mara";
    // Without the impossible element the arc is placed, and the old plot that cast Mara has to
    // end.
    EXPECT_TRUE(InsertGlobalArc(adv, Pattern("Plot\nname <Takeover>\nELEMENT1 <C>\nStat 1 11\n"), h.Board()));
    EXPECT_FALSE(GearPresent(watch)) << "the new arc takes Mara over";
    // This error would be logged if Mara were found in two plots, so the old one must give her up
    // before the new one counts.
    EXPECT_EQ(h.Log.CountPrefix("ERROR: SeekPlotAlongPath("), 0) << "Mara had one plot at every moment";
    // A missing pattern is reported as a failure like any other arc that could not be placed.
    EXPECT_FALSE(InsertGlobalArc(adv, nullptr, h.Board()));
}

}  // namespace
