// Scene and service commands: the map, props changing form, triggers, the
// pager, the entry point of the next scene, the update scripts and the
// service screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "modes/services.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

using hvtest::SceneHarness;

// Each test runs script commands with Mira's persona or a new prop as their source, then reads the
// effect from the board, from globals or from the records of the scripted frontend. Commands that
// open menus take their answers from steps pushed beforehand. The conversation partner and the two
// seek values are globals that outlive a script, so they are cleared after each test.
class SceneCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("talk.txt"));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        persona = h.Find("Mira Talk");
        ASSERT_NE(persona, nullptr);
    }
    void TearDown() override {
        // I_NPC points at a gear of this harness, which is destroyed after TearDown, so it must
        // not stay set for the next test.
        I_NPC = nullptr;
        SCRIPT_GATE_TO_SEEK = 0;
        SCRIPT_TERRAIN_TO_SEEK = 0;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr persona = nullptr;
};

TEST_F(SceneCommands, DrawTerrChangesOnlyATileOfTheMapToAKnownTerrain) {
    // The tile starts out visible, so that the later check for a hidden tile can only pass if
    // DRAWTERR hid it.
    GB->Map(5, 5) = Tile{1, true};
    // A copy of the whole map also shows a write that landed on a wrong tile.
    const Location before = GB->Map;
    // Each script has one value just outside its range: column 0, terrain 0, terrain 43 and column
    // 51. Columns run from 1 to 50, and terrain 42 is still accepted below.
    for (const char* script : {"DRAWTERR 0 5 3", "DRAWTERR 5 5 0", "DRAWTERR 5 5 43", "DRAWTERR 51 5 3"}) {
        h.Run(script, persona);
        EXPECT_TRUE(GB->Map == before) << script;
    }
    h.Run("DRAWTERR 5 5 42", persona);
    EXPECT_EQ(GB->Map(5, 5).Terr, 42);
    EXPECT_FALSE(GB->Map(5, 5).Visible) << "the changed tile must be seen again";
    // The two opposite corners stand for the whole map, and tile (5, 5) was hidden by the command
    // before.
    h.Run("MAGICMAP", persona);
    EXPECT_TRUE(GB->Map(1, 1).Visible && GB->Map(50, 50).Visible && GB->Map(5, 5).Visible);
}

TEST_F(SceneCommands, TransformTakesTheFormsAttributesThatExist) {
    GearPtr door = AddGear(GB->Meks, nullptr);
    door->G = GG_PROP;
    SetSAtt(door->SA, "NAME <Door>");
    SetSAtt(door->SA, "CALIBER <Oak>");
    SetSAtt(door->SA, "SDL_SPRITE <door_shut.png>");
    SetSAtt(door->SA, "NAME2 <Open Door>");
    SetSAtt(door->SA, "SDL_SPRITE2 <door_open.png>");
    // Display number 2 holds the frame of form 2, just as the suffix 2 marks its text attributes.
    SetNAtt(door->NA, NAG_DISPLAY, 2, 4);
    h.Run("TRANSFORM 2", door);
    EXPECT_EQ(GearSAttValue(door, "NAME"), "Open Door");
    EXPECT_EQ(GearSAttValue(door, "SDL_SPRITE"), "door_open.png");
    // There is no CALIBER2, so the old value stays instead of being emptied.
    EXPECT_EQ(GearSAttValue(door, "CALIBER"), "Oak");
    EXPECT_EQ(NAttValue(door->NA, NAG_DISPLAY, NAS_PRIMARYFRAME), 4);
    EXPECT_FALSE(scripted::TilesRedrawn().empty());
    h.Run("TRANSFORM 3", door);
    // Unlike a missing text attribute, a missing frame is not skipped: it reads as 0 and replaces
    // the 4 of form 2.
    EXPECT_EQ(NAttValue(door->NA, NAG_DISPLAY, NAS_PRIMARYFRAME), 0) << "no frame for form 3";

    h.Run("TRANSFORM 2", nullptr);
    EXPECT_EQ(h.CountMessages("ERROR: Source is not found at Transfrom. "), 1);
}

TEST_F(SceneCommands, TriggerQueuesTheBaseAndTheNumber) {
    // Running a script only queues its triggers, so both can be read from the list afterwards, in
    // the order of the commands.
    h.Run("TRIGGER NU 2 TRIGGER GOAL 5", persona);
    ASSERT_NE(GB->Trig, nullptr);
    EXPECT_EQ(GB->Trig->Info, "NU2") << "as a destroyed gear of team 2";
    ASSERT_NE(GB->Trig->Next, nullptr);
    EXPECT_EQ(GB->Trig->Next->Info, "GOAL5");
}

TEST_F(SceneCommands, ServicesOpenForTheConversationPartner) {
    SetSAtt(persona->SA, "Wares <MECHA ARMOR>");
    SetSAtt(persona->SA, "Taught <5 6 7>");
    // The wares are set already, so the missing partner is the only reason that no menu opens.
    h.Run("SHOP Wares", persona);
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no partner outside a conversation";
    // The two sides of the conversation are set by hand, since no conversation is started here.
    I_PC = h.Find("Hero");
    I_NPC = h.Find("Mira");
    // Each service is left at once from its first menu.
    for (int i = 0; i < 5; ++i) scripted::PushMenuValue(-1);
    // Five commands meet five queued answers. A service that failed to open would leave an answer
    // over, and one that asked twice would run short.
    h.Run("SHOP Wares SCHOOL Taught EXPRESSDELIVERY SHUTTLESERVICE SHOP", persona);
    EXPECT_EQ(scripted::PendingSteps(), 0u) << "every service opened its menu";
    const auto& m = scripted::MenusOffered();
    ASSERT_EQ(m.size(), 5u);
    // Only the item values are compared, so the wording of the menus can change without touching
    // the test.
    auto values = [](const scripted::MenuRecord& r) {
        std::vector<int32_t> v;
        for (const auto& i : r.Items) v.push_back(i.Value);
        return v;
    };
    // The menus are recorded in command order: 0 is the shop, 1 the school, 2 the delivery, 3 the
    // shuttle and 4 the shop without a word. The -1 at the end of a list is the entry that leaves
    // the menu.
    EXPECT_EQ(values(m[1]), (std::vector<int32_t>{5, 6, 7, -1})) << "the school teaches the taught skills";
    EXPECT_EQ(values(m[2]), (std::vector<int32_t>{-1})) << "nothing stored elsewhere to deliver";
    EXPECT_EQ(values(m[3]), (std::vector<int32_t>{1, -8, -5, -1})) << "the shuttle port";
    const auto& last = m[4].Items;
    EXPECT_TRUE(std::none_of(last.begin(), last.end(), [](const scripted::MenuItemRecord& i) { return i.Value == 0; }))
        << "SHOP without a word: empty wares, nothing to browse";
    EXPECT_EQ(SERV_NPC, I_NPC);
}

TEST_F(SceneCommands, MoreTextShowsOnlyAPlainFileOfTheSeries) {
    // The first line of the file is a header and the last one is blank. Neither reaches the pager,
    // which gets the single line between them.
    hvtest::WriteFile(hvtest::DataDir() + "/Series/lore_test.txt", "header\nThe harbor was built long ago.\n\n");
    SetSAtt(persona->SA, "Lore <lore_test.txt>");
    // MORETEXT is given the name of an attribute, and the file name is read from that attribute of
    // the source. Missing has no attribute at all, while Gone names a file that does not exist.
    SetSAtt(persona->SA, "Escape <../GameData/messages.txt>");
    SetSAtt(persona->SA, "Gone <no_such_lore.txt>");
    h.Run("MORETEXT Missing MORETEXT Gone", persona);
    EXPECT_TRUE(scripted::PagerTexts().empty());
    h.Run("MORETEXT Escape", persona);
    EXPECT_TRUE(scripted::PagerTexts().empty());
    EXPECT_EQ(h.Log.Count("WARNING: ProcessMoreText() refuses the file name \"../GameData/messages.txt\""), 1);
    // The count is taken right before the run, so only drawing caused by this command is measured.
    const int displays = scripted::CombatDisplayCount();
    h.Run("MORETEXT Lore", persona);
    EXPECT_GT(scripted::CombatDisplayCount(), displays) << "the map is drawn again over the closed pager";
    ASSERT_EQ(scripted::PagerTexts().size(), 1u);
    EXPECT_EQ(scripted::PagerTexts()[0], (std::vector<std::string>{"The harbor was built long ago."}));
}

TEST_F(SceneCommands, SeekGateAndSeekTerrChooseTheNextEntry) {
    // The values are kept in globals because the next scene is entered after the script has ended.
    h.Run("SEEKGATE 3 SEEKTERR 7", persona);
    EXPECT_EQ(SCRIPT_GATE_TO_SEEK, 3);
    EXPECT_EQ(SCRIPT_TERRAIN_TO_SEEK, 7);
}

TEST_F(SceneCommands, UpdatePropsRunsTheUpdateOfEveryBoardGear) {
    GearPtr lamp = AddGear(GB->Meks, nullptr);
    lamp->G = GG_PROP;
    // The script runs with the persona as its source, yet msg1 is set on the lamp. The message can
    // appear only if UPDATE runs with the lamp as its own source.
    SetSAtt(lamp->SA, "UPDATE <PRINT 1>");
    SetSAtt(lamp->SA, "msg1 <The lamp flickers.>");
    h.Run("UPDATEPROPS", persona);
    EXPECT_EQ(h.CountMessages("The lamp flickers."), 1);
}

TEST_F(SceneCommands, TimePassesAndSoundsPlay) {
    // The clock is compared with its earlier value, so the test does not depend on the time at
    // which the scene starts.
    const int32_t now = GB->ComTime;
    h.Run("TIME 90 SOUNDEFFECT bell.wav", persona);
    EXPECT_EQ(GB->ComTime, now + 90);
    ASSERT_EQ(scripted::SoundsPlayed().size(), 1u);
    EXPECT_EQ(scripted::SoundsPlayed()[0], "bell.wav");
}

}  // namespace
