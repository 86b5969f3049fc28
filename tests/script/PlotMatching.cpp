// Plot matching: casting characters, scenes and factions by their
// descriptions, the relative words, the random choice among candidates, the
// debug lines, failure clean-up and the rumour texts of a placed plot.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Loads one adventure for each test. A test reads a plot from text, lets MatchPlotToAdventure fill
// its slots, then looks at three results: the ids in Stat, the gears in Fast_Seek_Element and the
// lines logged. The array and the random generator are global, so tests set them where the result
// depends on them.
class PlotMatching : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("plots.txt"));
        adv = h.World();
    }
    // A new plot (or story) read from design text, not yet placed.
    GearPtr Pattern(const std::string& text) {
        std::istringstream in(text);
        return ReadGear(in, "pattern");
    }
    // The lines logged since the last call.
    std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        const auto& log = h.MessageLog();
        // Starts at the position remembered from the last call, so each test step sees only its
        // own lines. The first two characters of an entry are cut off; a shorter entry would make
        // substr throw.
        for (size_t i = seen_; i < log.size(); ++i) lines.push_back(log[i].substr(2));
        seen_ = log.size();
        return lines;
    }
    // Narrows the id to the type of Stat, so the two can be compared and kept in the same set.
    int16_t CID(const std::string& name) { return Clamp16(h.NAtt(name, NAG_PERSONAL, NAS_CID)); }

    SceneHarness h;
    GearPtr adv = nullptr;
    size_t seen_ = 0;
};

TEST_F(PlotMatching, APlotTakesTheGuardNoOtherPlotCastsAStoryEither) {
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        // A fixed seed makes each round repeatable, and sixteen of them show that the result does
        // not hang on one lucky draw.
        SeedRandom(seed);
        GearPtr plot = Pattern("Plot\nname <Patrol>\nELEMENT1 <C GUARD>\n");
        ASSERT_TRUE(MatchPlotToAdventure(adv, plot, nullptr, false));
        EXPECT_EQ(plot->Stat[1], CID("Mara")) << "Jun is cast by Old Watch (seed " << seed << ")";
        EXPECT_EQ(Fast_Seek_Element[1], h.Find("Mara"));
        // Needed before the next round: a plot that stays active keeps Mara cast, and then no free
        // guard would be left.
        Mark_GG_DisposeGear(plot);
    }
    std::set<int16_t> cast;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        SeedRandom(seed);
        GearPtr story = Pattern("Story\nname <Saga>\nELEMENT1 <C GUARD>\n");
        ASSERT_TRUE(MatchPlotToAdventure(adv, story, nullptr, false));
        // Collects who was chosen over all the seeds. Both guards must turn up, which shows that
        // Jun's part in Old Watch does not bar him from a story.
        cast.insert(story->Stat[1]);
        Mark_GG_DisposeGear(story);
    }
    EXPECT_EQ(cast, (std::set<int16_t>{CID("Mara"), CID("Jun")})) << "a story may share a cast character";
    EXPECT_TRUE(AStringHasBString(XNPCDesc(adv, h.Find("Jun")), "YESPLOT"));
    // Mara is free again because every plot and story of the loops has been marked for disposal.
    EXPECT_TRUE(AStringHasBString(XNPCDesc(adv, h.Find("Mara")), "NOPLOT"));
}

TEST_F(PlotMatching, CharacterSearchesByWords) {
    struct Case {
        const char* Desc;
        std::vector<const char*> Found;  // in search order
    };
    const Case cases[] = {
        {"", {"Mara", "Jun", "Vel"}},  // no id, animal, lancemate: never
        {"GUARD", {"Mara", "Jun"}},
        {"!LANCEMATE", {"Lia"}},
        {"PILOT", {}},         // the only pilot is a lancemate
        {"ANIMAL", {}},        // whatever the words, Animal never matches
        {"!M 3", {"Jun"}},     // works without a plot
        {"!M 4 RAIDER", {"Vel"}},
        {"!N 1", {"Mara", "Jun", "Vel"}},  // needs a plot: no effect
        {"!F 1 GUARD", {"Mara", "Jun"}},
    };
    for (const Case& c : cases) {
        // The count is asserted first, so the loop below never asks for a candidate that does not
        // exist.
        ASSERT_EQ(NumFreeNPC(adv, nullptr, c.Desc, nullptr), static_cast<int32_t>(c.Found.size())) << c.Desc;
        for (size_t i = 0; i < c.Found.size(); ++i) {
            // Candidates are numbered from 1, hence i + 1. The search passes no plot, which is why
            // "!N 1" filters nothing here and still finds three.
            EXPECT_EQ(FindFreeNPC(adv, nullptr, c.Desc, static_cast<int32_t>(i + 1), nullptr), h.Find(c.Found[i]))
                << c.Desc;
        }
    }
    GearPtr rook = h.Find("Rook");
    // An empty description accepts anyone eligible, so the refusal comes from the Animal job
    // alone.
    EXPECT_FALSE(NPCMatchesDesc(adv, nullptr, rook, "", "", nullptr)) << "JOB Animal in any case";
}

// The number after a relative word is an element slot. With Mara in slot 1, "!N 1" asks for
// characters in her scene and finds Mara herself and Jun; with the Watch there, "!C 1" finds Jun
// alone.
TEST_F(PlotMatching, RelativeWordsCompareWithChosenElements) {
    GearPtr plot = h.Find("Old Watch");
    struct Case {
        const char* Element1;
        const char* Desc;
        std::vector<const char*> Found;
    };
    const Case cases[] = {
        {"Mara", "!N 1", {"Mara", "Jun"}},  // the same scene
        {"Mara", "!F 1", {"Vel"}},
        {"Watch", "!C 1", {"Jun"}},
        {"Watch", "!X 1", {"Mara", "Vel"}},  // not allied with the watch
        {"Watch", "!E 1", {"Vel"}},          // the raiders' score is below 0
        {"Watch", "!E 2", {}},               // an unchosen element has faction 0
    };
    for (const Case& c : cases) {
        // Empties the slots left by the previous case. This also keeps slot 2 unchosen for "!E 2",
        // which then compares with faction 0 and finds nobody.
        for (GearPtr& e : Fast_Seek_Element) e = nullptr;
        Fast_Seek_Element[1] = h.Find(c.Element1);
        ASSERT_EQ(NumFreeNPC(adv, plot, c.Desc, nullptr), static_cast<int32_t>(c.Found.size())) << c.Desc;
        for (size_t i = 0; i < c.Found.size(); ++i) {
            EXPECT_EQ(FindFreeNPC(adv, plot, c.Desc, static_cast<int32_t>(i + 1), nullptr), h.Find(c.Found[i]))
                << c.Desc;
        }
    }
    std::string desc = "!G GUARD !e 3 !LANCEMATE Town";
    // The description is changed in place: relative words are moved to the result and the rest
    // stays. "!e 3" takes its number along, whereas "!G" is followed by a word that is not a
    // number, so GUARD remains in the description.
    EXPECT_EQ(FilterElementDescription(desc), " !G !e 3 !LANCEMATE");
    EXPECT_EQ(desc, " GUARD Town");
}

TEST_F(PlotMatching, ScenesAreTheAdventuresOwnComponents) {
    EXPECT_EQ(SceneDesc(h.Find("Gate Town")), "TOWN SCALE0");
    // Every word must match. TOWN alone fits two scenes; adding SCALE2 leaves Ridge Town, since
    // Gate Town is SCALE0.
    EXPECT_EQ(NumFreeScene(adv, nullptr, nullptr, "SCALE2 TOWN"), 1);
    EXPECT_EQ(FindFreeScene(adv, nullptr, nullptr, "SCALE2 TOWN", 1), h.Find("Ridge Town"));
    EXPECT_EQ(NumFreeScene(adv, nullptr, nullptr, "TOWN"), 2) << "the nested Inner Keep is never a candidate";
    EXPECT_EQ(NumFreeFaction(adv, nullptr, nullptr, "CRIMINAL"), 1);
    // An empty description filters nothing, so index 2 is simply the second faction.
    EXPECT_EQ(FindFreeFaction(adv, nullptr, nullptr, "", 2), h.Find("Raiders"));

    GearPtr plot = Pattern("Plot\nname <Survey>\nELEMENT1 <S SCALE2>\nELEMENT2 <F MILITARY>\n");
    ASSERT_TRUE(MatchPlotToAdventure(adv, plot, nullptr, false));
    // The slot stores the number of the scene or faction, not a position among the candidates:
    // scene 2 here, faction 3 below.
    EXPECT_EQ(plot->Stat[1], 2);
    EXPECT_EQ(plot->Stat[2], 3);
    EXPECT_EQ(ElementName(adv, plot, 2, nullptr), "Watch");
}

TEST_F(PlotMatching, AFailedPlotIsMarkedAndDebugModeTellsEachSlot) {
    // Slot 1 can be filled and slot 2 cannot. Slot 3 would find a town, but matching stops at the
    // first failure, so its id stays 0 in the report.
    GearPtr plot = Pattern("Plot\nname <Odd Job>\nELEMENT1 <C GUARD>\nELEMENT2 <C NOBODY>\nELEMENT3 <S TOWN>\n");
    EXPECT_FALSE(MatchPlotToAdventure(adv, plot, nullptr, true));
    EXPECT_FALSE(GearPresent(plot)) << "marked for disposal";
    EXPECT_EQ(plot->Parent, adv) << "it stays in the slot gear until the purge";
    EXPECT_EQ(plot->Stat[1], CID("Mara")) << "ids already written stay";
    std::vector<std::string> expected = {"PLOT ELEMENT 1: 11 Mara", "1=> 11", "PLOT ERROR: 2 Element Not Found!",
                                         "2=> 0"};
    // The report still goes through all eight slots after the failure, with 0 for those that were
    // never filled.
    for (int t = 3; t <= 8; ++t) expected.push_back(std::to_string(t) + "=> 0");
    EXPECT_EQ(Logged(), expected);

    // A predefined id without a description is not found; a plot named
    // DEBUG reports without the flag.
    plot = Pattern("Plot\nname <DEBUG>\nStat 2 17\n");
    // Slot 2 holds the id 17 but has no ELEMENT2 text to say what kind of gear to look for, so it
    // fails although a number is present.
    EXPECT_FALSE(MatchPlotToAdventure(adv, plot, nullptr, false));
    EXPECT_FALSE(GearPresent(plot));
    std::vector<std::string> lines = Logged();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1=> 0");
    EXPECT_EQ(lines[1], "PLOT ERROR: DEBUG2 Predefined Element 17 Not Found!");

    plot = Pattern("Plot\nname <DEBUG>\nELEMENT1 <Q thing>\n");
    EXPECT_FALSE(MatchPlotToAdventure(adv, plot, nullptr, false));
    lines = Logged();
    // The size is asserted before indexing. Only the first two lines are compared, as the slot
    // lines after them are covered above.
    ASSERT_GE(lines.size(), 2u);
    // An unknown kind letter gives two lines: one names the letter, the next reports the slot as
    // not found, just as for a failed search.
    EXPECT_EQ(lines[0], "PLOT ERROR: Unknown Element Kind \"Q\"");
    EXPECT_EQ(lines[1], "PLOT ERROR: 1 Element Not Found!");

    plot = Pattern("Plot\nname <Quiet>\nELEMENT1 <C NOBODY>\n");
    EXPECT_FALSE(MatchPlotToAdventure(adv, plot, nullptr, false));
    EXPECT_TRUE(Logged().empty()) << "nothing is reported outside debug mode";
}

TEST_F(PlotMatching, APlacedPlotResolvesItsRumoursAndRunsInitStart) {
    GearPtr plot = Pattern(
        "Plot\nname <Whispers>\nELEMENT2 <C>\nStat 2 11\nELEMENT3 <C>\nStat 3 12\n"
        "RUMOR <Ask !2 about !3's plans>\nInit_Start <PRINT 1>\nmsg1 <cast>\n"
        "SUB\nPersona 2\nRUMOR <  !2  waits !x>\nEND\n");
    // Slots 2 and 3 carry both an id and a kind, so the given characters are used and nothing is
    // drawn at random. Slot 1 is empty, which does not fail the plot.
    ASSERT_TRUE(MatchPlotToAdventure(adv, plot, nullptr, false));
    // "!3's" shows that the number ends at the first character that is not a digit, and the rest
    // of the word is kept.
    EXPECT_EQ(GearSAttValue(plot, "RUMOR"), "Ask Mara about Jun's plans");
    // Rumours of subcomponents are resolved too. Outer and doubled blanks go, and "!x" stays as
    // written because no slot number follows the mark.
    EXPECT_EQ(GearSAttValue(plot->SubCom, "RUMOR"), "Mara waits !x");
    // Init_Start ran exactly once, after the match succeeded.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"cast"}));
    EXPECT_EQ(ElementName(adv, plot, 4, nullptr), "***NOT DEFINED***");

    // The chosen elements are tracked: a gear marked for disposal leaves.
    ASSERT_EQ(Fast_Seek_Element[2], h.Find("Mara"));
    Mark_GG_DisposeGear(h.Find("Mara"));
    EXPECT_EQ(Fast_Seek_Element[2], nullptr);
}

TEST_F(PlotMatching, APlotWithoutAnAdventureIsMarked) {
    // The slot gear's tree is being thrown away: its root is not present.
    GearPtr lost = NewGear(nullptr);
    // A scene of its own, outside the adventure. Marking it before the match leaves the plot
    // without a valid root.
    lost->G = GG_SCENE;
    Mark_GG_DisposeGear(lost);
    GearPtr plot = Pattern("Plot\nname <Stray>\nInit_Start <PRINT 1>\nmsg1 <ran>\n");
    EXPECT_FALSE(MatchPlotToAdventure(lost, plot, nullptr, false));
    EXPECT_EQ(plot->Parent, lost);
    EXPECT_FALSE(GearPresent(plot)) << "an uncast plot never answers triggers";
    // The plot's Init_Start would have logged "ran", so an empty log shows that it was not
    // triggered.
    EXPECT_TRUE(Logged().empty());
    DisposeGear(lost);
}

}  // namespace
