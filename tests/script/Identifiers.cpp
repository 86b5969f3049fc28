// Identifiers and plot element lookup: issuing character and item ids with
// the counter rebuild, the debug trace and check; element slots; the plot,
// story and persona that speak for a character; element names.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "script/playwright.h"
#include "tests/support/debugbuild.h"
#include "tests/support/gearmake.h"
#include "tests/support/logcapture.h"

namespace {

using hvtest::AddBare;

// The tree is kept minimal, an adventure root with scene 1 in SubCom and no counters, so each test
// decides which ids exist. A test that needs a board asks for it with Board(); the others leave
// the pointer null, which TearDown allows for.
class Identifiers : public ::testing::Test {
protected:
    void SetUp() override {
        // The debug flag is global to the process and the first test turns it off, so the value
        // found here is put back in TearDown.
        wasDebug = IsDebugBuild();
        adventure = NewGear(nullptr);
        adventure->G = GG_ADVENTURE;
        SetSAtt(adventure->SA, "name <Reach>");
        scene = AddBare(adventure->SubCom, adventure, GG_SCENE, 1);
        SetSAtt(scene->SA, "name <Harbor>");
    }
    void TearDown() override {
        // The scene hangs in the adventure's tree and the board only points at it. Unhooking it
        // first keeps DisposeMap away from a gear that DisposeGear frees below.
        if (board != nullptr) {
            board->Scene = nullptr;
            DisposeMap(board);
        }
        DisposeGear(adventure);
        SetDebugBuildForTests(wasDebug);
    }
    GearPtr Character(GearPtr& list, GearPtr parent, int32_t cid, const std::string& name) {
        GearPtr c = AddBare(list, parent, GG_CHARACTER);
        SetSAtt(c->SA, "name <" + name + ">");
        // A cid of 0 leaves the attribute unset, so the character has no id at all.
        if (cid != 0) SetNAtt(c->NA, NAG_PERSONAL, NAS_CID, cid);
        return c;
    }
    // An element is stored in two halves, the id in Stat[slot] and the kind in the text
    // ELEMENT<slot>, whose first letter names the kind. Slot 2 with "C guard" thus means a
    // character. One slot is filled here; tests that need more write both halves themselves.
    GearPtr Plot(GearPtr& list, GearPtr parent, int16_t slot, int16_t id, const std::string& desc) {
        GearPtr p = AddBare(list, parent, GG_PLOT);
        p->Stat[slot] = id;
        SetSAtt(p->SA, "ELEMENT" + std::to_string(slot) + " <" + desc + ">");
        return p;
    }
    // Call this once per test at most, because TearDown disposes only the board last stored here.
    GameBoard* Board() {
        board = NewMap();
        board->Scene = scene;
        return board;
    }
    hvtest::LogCapture log;
    bool wasDebug = true;
    GearPtr adventure = nullptr;
    GearPtr scene = nullptr;
    GameBoard* board = nullptr;
};

TEST_F(Identifiers, NewCharacterIdsRebuildTheCounterFromTheTree) {
    hvtest::DebugBuildScope debug(true);  // the lines checked are written by debug builds
    Character(scene->InvCom, scene, 12, "Guard");
    AddBare(adventure->InvCom, adventure, GG_PERSONA, 15);
    // No counter is stored yet, so the tree is searched. The highest character id is 12 and the
    // highest persona id 15, so 15 + 1 = 16 is issued and also saved as the new counter.
    EXPECT_EQ(NewCID(nullptr, adventure), 16);
    EXPECT_EQ(NAttValue(adventure->NA, NAG_NARRATIVE, NAS_MAXCID), 16);
    EXPECT_TRUE(log.Has("NewCID: \"0 7 3 ?\" not found. \"0 5 0 ?\" search, IT1:12, IT2:0, \"0 -5 ?\" search, "
                        "IT3:15, IT:15."));
    // The stored 16 is now used directly, and the trace shows no search.
    EXPECT_EQ(NewCID(nullptr, adventure), 17);
    EXPECT_TRUE(log.Has("NewCID: \"0 7 3 16\"."));

    // A character already holding the next id is reported; the id is still issued.
    Character(scene->InvCom, scene, 18, "Stowaway");
    EXPECT_EQ(NewCID(nullptr, adventure), 18);
    EXPECT_TRUE(log.Has("ERROR: MaxCID(A)(NA) is illigal. G:5, S:0, V:18, V:18."));

    SetDebugBuildForTests(false);
    // The number of lines is compared instead of their text, which proves that a release build
    // writes nothing whatever the wording. The counter still moves from 18 to 19.
    const size_t lines = log.Lines().size();
    EXPECT_EQ(NewCID(nullptr, adventure), 19);
    EXPECT_EQ(log.Lines().size(), lines) << "release builds trace and check nothing";
}

TEST_F(Identifiers, EmptyDisposedAndFullAdventures) {
    hvtest::DebugBuildScope debug(true);  // the lines checked are written by debug builds
    // With no ids in the tree the search result is raised to 1, and the first id issued is
    // therefore 2. NewNID also starts at 2 after this call, which shows that the two kinds of id
    // have separate counters.
    EXPECT_EQ(NewCID(nullptr, adventure), 2) << "the highest id found is never below 1";
    EXPECT_EQ(NewNID(nullptr, adventure), 2);
    EXPECT_EQ(NewNID(nullptr, adventure), 3);
    EXPECT_TRUE(log.Has("NewNID: \"0 7 4 ?\" not found. \"0 7 0 ?\" search, IT1:1, IT2:0, IT:1."));

    EXPECT_EQ(NewCID(nullptr, nullptr), 0);
    EXPECT_TRUE(log.Has("ERROR: NewCID(): Adventure is NIL."));
    // The gear is still allocated and only its type is changed. Both functions must refuse on the
    // type alone, returning 0, which is never a valid id here.
    adventure->G = GG_DISPOSEGEAR;
    EXPECT_EQ(NewCID(nullptr, adventure), 0);
    EXPECT_EQ(NewNID(nullptr, adventure), 0);
    EXPECT_TRUE(log.Has("ERROR: NewNID(): Adventure is GG_DisposeGear."));
    EXPECT_EQ(NAttValue(adventure->NA, NAG_NARRATIVE, NAS_MAXCID), 2) << "a disposed adventure's counter is kept";
    // The type is restored so that the next case reaches the limit check instead of the refusal
    // above.
    adventure->G = GG_ADVENTURE;

    // Plot slots take a 16-bit signed id, so 32767 is the last one. The next would be 32768; the
    // call returns 0 and leaves the counter where it is.
    SetNAtt(adventure->NA, NAG_NARRATIVE, NAS_MAXCID, 32767);
    EXPECT_EQ(NewCID(nullptr, adventure), 0) << "no id past what a plot slot holds";
    EXPECT_EQ(log.CountPrefix("ERROR: NewCID(): no id left"), 1);
    EXPECT_EQ(NAttValue(adventure->NA, NAG_NARRATIVE, NAS_MAXCID), 32767);
}

TEST_F(Identifiers, BoardCharactersCountInTheRebuild) {
    GameBoard* gb = Board();
    // This character has no parent and is reachable only through the board. A result of 2 would
    // mean that the board had been left out of the search.
    Character(gb->Meks, nullptr, 30, "On Board");
    EXPECT_EQ(NewCID(gb, adventure), 31);
}

TEST_F(Identifiers, ElementSlotsAndTheirGears) {
    GearPtr guard = Character(adventure->InvCom, adventure, 7, "Guard");
    GearPtr plot = Plot(adventure->InvCom, adventure, 2, 7, "C guard");
    // Id 7 is now used in three slots, twice for a character and once for a scene, so only the
    // kind letter can tell the slots apart.
    plot->Stat[5] = 7;
    SetSAtt(plot->SA, "ELEMENT5 <Character>");
    plot->Stat[3] = 7;
    SetSAtt(plot->SA, "ELEMENT3 <Scene>");
    // The letter is matched without regard to case. Slots 2 and 5 both fit, and the later one
    // wins.
    EXPECT_EQ(PlotElementID(plot, 'c', 7), 5) << "the last slot of that kind";
    EXPECT_EQ(PlotElementID(plot, 'S', 7), 3);
    EXPECT_EQ(PlotElementID(plot, 'I', 7), 0);
    EXPECT_EQ(SeekPlotElement(adventure, plot, 5, nullptr), guard);

    SetSAtt(plot->SA, "ELEMENT5 < c guard>");
    EXPECT_EQ(PlotElementID(plot, 'C', 7), 5) << "leading blanks are skipped here";
    EXPECT_EQ(SeekPlotElement(adventure, plot, 5, nullptr), nullptr) << "but not when the gear is sought";

    // The placeholder texts tell the failures apart: slot 4 has no description, slot 2 is
    // described but id 99 or 0 leads to no gear, and a null plot gets a text of its own.
    EXPECT_EQ(ElementName(adventure, plot, 2, nullptr), "Guard");
    EXPECT_EQ(ElementName(adventure, plot, 4, nullptr), "***NOT DEFINED***");
    plot->Stat[2] = 99;
    EXPECT_EQ(ElementName(adventure, plot, 2, nullptr), "***ERROR***");
    plot->Stat[2] = 0;
    EXPECT_EQ(ElementName(adventure, plot, 2, nullptr), "***ERROR***") << "an unfilled slot names nobody";
    EXPECT_EQ(ElementName(adventure, nullptr, 2, nullptr), "***GG_DisposeGear***");
    EXPECT_EQ(ElementName(adventure, plot, 3, nullptr), "***ERROR***") << "scene 7 does not exist";
    plot->Stat[3] = 1;
    EXPECT_EQ(ElementName(adventure, plot, 3, nullptr), "Harbor");
    // For a scene element the location is the scene's own number, here 1.
    EXPECT_EQ(ElementLocation(adventure, plot, 3, Board()), 1);
}

TEST_F(Identifiers, PlotsAndStoriesCastingACharacter) {
    GearPtr faction = AddBare(adventure->InvCom, adventure, GG_FACTION, 3);
    GearPtr story = AddBare(faction->InvCom, faction, GG_STORY);
    GearPtr plot = Plot(story->InvCom, story, 1, 7, "C");
    EXPECT_EQ(FindPersonaPlot(scene, 7), plot) << "a plot in a story in a faction";
    // The story only contains the plot that casts character 7. It has no element for him itself,
    // so it does not count as his story.
    EXPECT_EQ(FindPersonaStory(scene, 7), nullptr);
    EXPECT_EQ(log.CountPrefix("ERROR: SeekPlotAlongPath"), 0);

    // The second match sits in another slot and directly under the adventure. Duplicates are
    // counted and reported, but the first match is still returned.
    Plot(adventure->InvCom, adventure, 4, 7, "Character");
    EXPECT_EQ(FindPersonaPlot(scene, 7), plot) << "the first in tree order";
    EXPECT_TRUE(log.Has("ERROR: SeekPlotAlongPath( Code:C, ID:7, SeekType:-9, NP:F ) found:2."));
}

TEST_F(Identifiers, PersonasForSmallIdsAreNotSoughtAcrossTheAdventure) {
    GameBoard* gb = Board();
    // Personas 5 and 9 hang in the same place and differ only in their id, so the id alone decides
    // whether the adventure-wide search is made.
    AddBare(adventure->InvCom, adventure, GG_PERSONA, 5);
    GearPtr nine = AddBare(adventure->InvCom, adventure, GG_PERSONA, 9);
    EXPECT_EQ(SeekPersona(gb, 5), nullptr);
    EXPECT_EQ(SeekPersona(gb, 9), nine);

    GearPtr local = AddBare(scene->InvCom, scene, GG_PERSONA, 5);
    EXPECT_EQ(SeekPersona(gb, 5), local) << "below the scene every id is sought";

    // The plot casts character 5 in slot 2, and a persona inside a plot is numbered by that slot,
    // not by the character. That is why voice has number 2 and still speaks for 5.
    GearPtr plot = Plot(adventure->InvCom, adventure, 2, 5, "C");
    GearPtr voice = AddBare(plot->SubCom, plot, GG_PERSONA, 2);
    EXPECT_EQ(SeekPersona(gb, 5), voice) << "the casting plot's persona comes first";
    EXPECT_EQ(SeekPersona(nullptr, 5), nullptr);
}

TEST_F(Identifiers, PlotsUsedOnTheBoard) {
    GameBoard* gb = Board();
    GearPtr plot = Plot(adventure->InvCom, adventure, 1, 40, "C");
    // The plot casts character 40, but nobody with that id is on the board yet. Adding him below
    // changes the answer without touching the plot.
    EXPECT_FALSE(PlotUsedHere(plot, gb));
    Character(gb->Meks, nullptr, 40, "Here");
    EXPECT_TRUE(PlotUsedHere(plot, gb));
    // A scene element counts when its id is that of the scene being played, here scene 1.
    GearPtr other = Plot(adventure->InvCom, adventure, 2, 1, "Scene");
    EXPECT_TRUE(PlotUsedHere(other, gb));
    GearPtr faction = Plot(adventure->InvCom, adventure, 3, 3, "Faction");
    EXPECT_FALSE(PlotUsedHere(faction, gb)) << "factions never count";
    EXPECT_FALSE(PlotUsedHere(plot, nullptr));
}

}  // namespace
