// Grab words and the lookups behind them.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"
#include "tests/support/sceneharness.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// The Dock Warden is the usual script source and Pilot Rell the player's character. Both are
// looked up after the board is built, and tests that alter them or the module's globals put those
// back before they end.
class GrabGear : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("halden.txt"));
        ASSERT_NE(h.BuildBoard(1), nullptr);
        warden = h.Find("Dock Warden");
        pc = h.Find("Pilot Rell");
        ASSERT_NE(warden, nullptr);
        ASSERT_NE(pc, nullptr);
    }
    // The grab takes its text by reference and reads arguments off it. Passing a copy here leaves
    // the caller's text whole and allows constants from a table.
    bool Grab(const std::string& word, std::string text, GearPtr source, GameBoard* board) {
        return Attempt_Gear_Grab(word, text, board, source);
    }
    SceneHarness h;
    GearPtr warden = nullptr;
    GearPtr pc = nullptr;
};

TEST_F(GrabGear, EachWordFindsItsGear) {
    GearPtr adventure = h.World();
    // An Expected of nullptr means that the word is recognised and finds nothing, which differs
    // from a word that is refused: the grab still returns true.
    struct Case {
        const char* Word;
        std::string Text;
        GearPtr Expected;
    };
    const Case cases[] = {
        {"GRABSOURCE", "", warden},
        {"GRABADVENTURE", "", adventure},
        {"GRABCURRENTSCENE", "", h.Board()->Scene},
        {"GRABSCENE", "2", h.Find("Old Mine")},
        {"GRABFACTION", "3", h.Find("Harbor Guard")},
        {"GRABNPC", "7", warden},
        {"GRABLOCAL", std::to_string(NAttValue(pc->NA, NAG_EPISODEDATA, NAS_UID)), pc},
        {"GRABITEM", "31", h.Find("Harbor Crate")},
        {"GRABPC", "", pc},
        {"GRABPCPILOT", "", pc},
        {"GRABTEAM", "2", h.Find("Harbor Watch")},
        {"GRABTEAM", "1", nullptr},           // the player's team has no team gear here
        {"GRABCHATNPC", "", nullptr},
        {"GRABDYNAMIC", "", nullptr},
        {"GRABPLOT", "", nullptr},            // the warden belongs to no plot
        {"GRABSTORY", "", nullptr},
    };
    for (const Case& c : cases) {
        // A known gear is put in first, so that a word expected to grab nothing must really clear
        // the variable instead of leaving it untouched.
        SetGrabbedGear(h.World());
        EXPECT_TRUE(Grab(c.Word, c.Text, warden, h.Board())) << c.Word;
        EXPECT_EQ(Grabbed_Gear, c.Expected) << c.Word;
    }
}

TEST_F(GrabGear, NpcSearchReachesThePendingEncounter) {
    // The stranger exists only in this hand-made encounter, outside both the board and the
    // adventure, so finding id 99 proves that the search goes there too.
    SCRIPT_DynamicEncounter = NewGear(nullptr);
    SCRIPT_DynamicEncounter->G = GG_SCENE;
    GearPtr stranger = hvtest::AddBare(SCRIPT_DynamicEncounter->InvCom, SCRIPT_DynamicEncounter, GG_CHARACTER);
    SetNAtt(stranger->NA, NAG_PERSONAL, NAS_CID, 99);
    h.Run("GRABNPC 99", warden);
    EXPECT_EQ(Grabbed_Gear, stranger);

    h.Run("GRABNPC 0", warden);
    EXPECT_EQ(Grabbed_Gear, nullptr) << "id 0 grabs none, and the word still counts";
    EXPECT_EQ(h.CountMessages("ERROR:"), 0);

    // Disposal also resets the variable, so no later test starts with an encounter pending.
    Dispose_SCRIPT_DynamicEncounter();
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr);
}

TEST_F(GrabGear, PlotFromAPersonaOrThePlotItself) {
    GearPtr plot = h.Find("Lost Cargo");
    GearPtr persona = h.Find("Warden Talk");
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(persona, nullptr);
    // From the persona the search climbs to the plot above it, while from the plot itself it stops
    // at once.
    h.Run("GRABPLOT", persona);
    EXPECT_EQ(Grabbed_Gear, plot);
    h.Run("GRABPLOT", plot);
    EXPECT_EQ(Grabbed_Gear, plot);

    // A plot a script deleted gives the replacement in force.
    GearPtr replacement = h.Find("Ambush Site");
    Current_PlotMaster = replacement;
    // Changing the type imitates a plot deleted by a script: the gear stays linked but is no
    // longer a plot.
    plot->G = GG_ABSOLUTELYNOTHING;
    EXPECT_EQ(PlotMaster(plot), replacement);
    // The replacement is given only when the search starts at the deleted plot. A climb from the
    // persona returns the deleted gear itself.
    EXPECT_EQ(PlotMaster(persona), plot) << "a climb stops at the deleted plot";
    // The type and the global are both restored, because the plot is still part of the loaded
    // world and the global outlives this test.
    plot->G = GG_PLOT;
    Current_PlotMaster = nullptr;
}

TEST_F(GrabGear, WordsWithUnmetNeedsAreNoGrabWords) {
    std::string trigger;
    // With no board the word has no scene to grab. The grab declines it, and the interpreter then
    // reports it like any unknown command.
    InvokeEvent("GRABCURRENTSCENE", nullptr, warden, trigger);
    EXPECT_EQ(h.CountMessages("ERROR: Unknown ASL command. In \"Dock Warden\", ASL:\"GRABCURRENTSCENE\", "), 1);
    for (const char* word : {"GRABSCENE", "GRABPC", "GRABPCPILOT"}) {
        std::string text = "2";
        EXPECT_FALSE(Attempt_Gear_Grab(word, text, nullptr, warden)) << word;
        // A declined word must leave its argument in place, since whoever handles the text next
        // still has to read it.
        EXPECT_EQ(text, "2") << word << " reads nothing";
    }
    std::string text;
    EXPECT_FALSE(Attempt_Gear_Grab("GRABPLOT", text, h.Board(), nullptr));
    EXPECT_FALSE(Attempt_Gear_Grab("GRABSOMETHING", text, h.Board(), warden));
}

TEST_F(GrabGear, ItemsWithABoardAreNotSoughtInTheSourceTree) {
    GearPtr letter = h.Find("Sealed Letter");
    ASSERT_NE(letter, nullptr);
    // The letter lies in the adventure's inventory: the scene's tree.
    EXPECT_EQ(GG_LocateItem(55, h.Board(), warden), letter);
    // This small tree hangs on neither the world nor the board, so only a search starting from the
    // note can find id 77.
    GearPtr elsewhere = NewGear(nullptr);
    GearPtr note = hvtest::AddBare(elsewhere->InvCom, elsewhere, GG_SWAG);
    SetNAtt(note->NA, NAG_NARRATIVE, NAS_NID, 77);
    EXPECT_EQ(GG_LocateItem(77, h.Board(), note), nullptr) << "with a board the source's own tree is not searched";
    // Without a board the source's own tree is the place searched, and the same id is now found.
    EXPECT_EQ(GG_LocateItem(77, nullptr, note), note);
    EXPECT_EQ(GG_LocateItem(0, h.Board(), note), nullptr);
    DisposeGear(elsewhere);
}

TEST_F(GrabGear, PlayerCharacterDuringAConversationAndOffTheMap) {
    RPGMenu menu;
    GearPtr talker = h.Find("Dock Warden");
    // An open menu together with I_PC stands for a running conversation. The warden plays the
    // part, not Pilot Rell, so that the result can't come from the ordinary search.
    IntMenu = &menu;
    I_PC = talker;
    EXPECT_EQ(GG_LocatePC(h.Board()), talker) << "the conversation's player";
    // The menu lives on this function's stack, so the global must let go of it before the function
    // ends, and the ordinary search below needs the conversation closed.
    IntMenu = nullptr;
    I_PC = nullptr;

    // An X of 0 lies off the map, so the search can't settle for a character on the map and must
    // fall back on its looser test.
    SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 0);
    EXPECT_EQ(GG_LocatePC(h.Board()), pc) << "off the map, a team-1 master with a pilot";
    EXPECT_EQ(GG_LocatePC(nullptr), nullptr);
}

TEST_F(GrabGear, AMarkedGearIsReportedButGrabbed) {
    // The mark is set by hand. The grab goes through and returns true, and the message is the only
    // sign of trouble.
    warden->G = GG_DISPOSEGEAR;
    std::string text = "7";
    EXPECT_TRUE(Attempt_Gear_Grab("GRABSOURCE", text, h.Board(), warden));
    EXPECT_EQ(Grabbed_Gear, warden);
    EXPECT_EQ(h.CountMessages("ERROR: Attempt_Gear_Grab(): Grabbed_Gear is GG_DisposeGear."), 1);
    // The type is put back so that the warden doesn't stay marked for disposal.
    warden->G = GG_CHARACTER;
}

TEST_F(GrabGear, TheRegistryClearsTheModuleVariables) {
    GearPtr loose = NewGear(nullptr);
    loose->G = GG_PROP;
    SetGrabbedGear(loose);
    I_NPC = loose;
    I_PC = loose;
    ASRD_InfoGear = loose;
    // Index 512 checks the far end of the array, where a registration loop that stops one short
    // would leave a dangling pointer.
    Old_Grabbed_Gear[512] = loose;
    DisposeGear(loose);
    EXPECT_EQ(Grabbed_Gear, nullptr);
    EXPECT_EQ(I_NPC, nullptr);
    EXPECT_EQ(I_PC, nullptr);
    EXPECT_EQ(ASRD_InfoGear, nullptr);
    EXPECT_EQ(Old_Grabbed_Gear[512], nullptr) << "the last slot of the stack is registered too";

    SCRIPT_DynamicEncounter = NewGear(nullptr);
    // The second pointer is needed because marking clears the module variable, and the gear must
    // still be freed afterwards.
    GearPtr held = SCRIPT_DynamicEncounter;
    Mark_GG_DisposeGear(held);
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr) << "a marked gear is cleared as well";
    DisposeGear(held);
}

TEST_F(GrabGear, FactionsById) {
    GearPtr guard = h.Find("Harbor Guard");
    // The search goes from the given gear through the tree it belongs to, so a scene within the
    // adventure leads to the faction.
    EXPECT_EQ(SeekFaction(h.Find("Old Mine"), 3), guard);
    EXPECT_EQ(SeekFaction(h.Find("Old Mine"), 0), nullptr);
    EXPECT_EQ(SeekFaction(warden, 3), nullptr) << "the warden stands on the board, outside the tree";
    EXPECT_EQ(GG_LocateFaction(3, nullptr, h.Find("Old Mine")), guard);
    EXPECT_EQ(GG_LocateFaction(3, nullptr, nullptr), nullptr);
    EXPECT_FALSE(FactionIsInactive(guard));
    // The word is recognised in lower case and after a comma, as one entry in a list of types.
    SetSAtt(guard->SA, "TYPE <military, inactive>");
    EXPECT_TRUE(FactionIsInactive(guard));
    EXPECT_FALSE(FactionIsInactive(nullptr));
}

}  // namespace
