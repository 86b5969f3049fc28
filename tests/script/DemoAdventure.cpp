// The shipped demo adventure: its scripts start the story and load the
// courier job without a script error, the road shows its introduction once,
// and the shopkeeper answers a chosen reply and offers his repairs and his
// cyberware surgery.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"

namespace {

using hvtest::SceneHarness;

constexpr int32_t SHOPKEEPER = 9;
constexpr int16_t SKILL_FIRSTAID = 20;
constexpr int16_t SKILL_GENERALREPAIR = 23;
constexpr int16_t SKILL_CYBERTECH = 24;

// Gears of that kind anywhere below the list.
int CountKind(GearPtr list, int16_t kind) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == kind) ++n;
        n += CountKind(g->SubCom, kind) + CountKind(g->InvCom, kind);
    }
    return n;
}

class DemoAdventure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt")); }
    // A board for the scene, its map drawn from the scene's style, with the
    // message tables started.
    GameBoard* Board(int16_t scene) {
        GameBoard* GB = h.BuildRandomBoard(scene);
        if (GB != nullptr) h.StartScene();
        return GB;
    }
    void ExpectNoScriptTrouble() {
        for (const std::string& line : h.MessageLog()) {
            EXPECT_EQ(line.find("ERROR:"), std::string::npos) << line;
            EXPECT_EQ(line.find("WARNING: Script value"), std::string::npos) << line;
        }
        for (const std::string& line : h.Log.Lines()) {
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
            EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        }
    }
    SceneHarness h;
};

TEST_F(DemoAdventure, StartPlacesTheStoryAndHourLoadsTheCourierJob) {
    GameBoard* GB = Board(2);
    ASSERT_NE(GB, nullptr);
    ASSERT_NE(h.PlaceArchetype("Mecha Pilot", 10, 10, 1), nullptr);
    h.Queue("Start");
    h.Drain();
    h.Queue("HOUR");
    h.Drain();
    h.Queue("HOUR");
    h.Drain();
    ExpectNoScriptTrouble();

    GearPtr adventure = h.World();
    ASSERT_EQ(adventure->G, GG_ADVENTURE);
    EXPECT_EQ(CountKind(adventure->InvCom, GG_STORY), 1) << "one story, however often Start comes";
    EXPECT_GE(CountKind(adventure->InvCom, GG_PLOT), 1);
    GearPtr courier = h.Find("Courier Job");
    ASSERT_NE(courier, nullptr);
    EXPECT_EQ(courier->Stat[1], 10) << "the officer carries the job";
    EXPECT_EQ(NAttValue(adventure->NA, NAG_SCRIPTVAR, 1), 1) << "the hour's load is done once";

    // The courier's client gives the job; taking it pays and ends the plot.
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 10);
    EXPECT_EQ(h.CountMessages("Job done. You are paid 200 credits."), 1);
    ExpectNoScriptTrouble();

    // The story hears that the job is done and places its second arc: the
    // scout waits on the road, its death bound to the ambush.
    h.Drain();
    GearPtr bandits = h.Find("Bandits on the Road");
    ASSERT_NE(bandits, nullptr);
    const int16_t scout = bandits->Stat[2];
    ASSERT_GT(scout, 0);
    GearPtr prefab = h.FindCID(scout);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Parent, h.Find("Greyhaven Road")) << "the scout waits in the road scene";
    EXPECT_FALSE(GearSAttValue(bandits, "UTD" + std::to_string(scout)).empty());
    ExpectNoScriptTrouble();

    // The scout falls: the ambush is loaded and this scene ends.
    h.Queue("UTD" + std::to_string(scout));
    h.Drain();
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(GearName(SCRIPT_DynamicEncounter), "Ambush in the Woods");
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 0);
    ExpectNoScriptTrouble();
}

TEST_F(DemoAdventure, TheShopkeeperAnswersTheChosenReply) {
    GameBoard* GB = Board(2);
    ASSERT_NE(GB, nullptr);
    ASSERT_NE(h.PlaceArchetype("Mecha Pilot", 10, 10, 1), nullptr);
    h.Queue("Start");
    h.Drain();
    h.Queue("HOUR");
    h.Drain();
    scripted::PushMenuValue(2);
    scripted::PushMenuValue(-1);
    ForceInteract(GB, SHOPKEEPER);
    ASSERT_FALSE(scripted::MenusOffered().empty());
    std::vector<std::string> items;
    for (const auto& item : scripted::MenusOffered()[0].Items) items.push_back(item.Msg);
    EXPECT_NE(std::find(items.begin(), items.end(), "Show me what you have."), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Any news from the road?"), items.end());
    EXPECT_EQ(CHAT_MESSAGE, "Greyhaven is quiet, but the road north is not.");
    ExpectNoScriptTrouble();
}

TEST_F(DemoAdventure, TheShopkeeperPatchesMendsAndFitsImplants) {
    GameBoard* GB = Board(2);
    ASSERT_NE(GB, nullptr);
    GearPtr pc = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(pc, nullptr);
    GearPtr oda = h.FindCID(SHOPKEEPER);
    ASSERT_NE(oda, nullptr);
    for (int16_t skill : {SKILL_FIRSTAID, SKILL_GENERALREPAIR, SKILL_CYBERTECH}) {
        EXPECT_GT(NAttValue(oda->NA, NAG_SKILL, skill), 0) << "skill " << skill;
    }
    // A wound on the customer's first module and a dent in worn armour.
    ASSERT_NE(pc->SubCom, nullptr);
    SetNAtt(pc->SubCom->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 2);
    GearPtr armour = NewGear(nullptr);
    armour->G = GG_EXARMOR;
    armour->S = GS_BODY;
    armour->V = 2;
    InitGear(armour);
    SetSAtt(armour->SA, "NAME <Test Vest>");
    InsertInvCom(pc, armour);
    SetNAtt(armour->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);

    // "Show me what you have.", leave the shop, end the talk.
    for (int32_t v : {1, -1, -1}) scripted::PushMenuValue(v);
    ForceInteract(GB, SHOPKEEPER);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    const scripted::MenuRecord* shop = nullptr;
    for (const auto& m : scripted::MenusOffered()) {
        if (m.Zone == UIZone::ZONE_SHOPMENU) shop = &m;
    }
    ASSERT_NE(shop, nullptr) << "the shop opened";
    std::vector<std::string> rows;
    for (const auto& item : shop->Items) rows.push_back(item.Msg);
    auto has = [&rows](const std::string& prefix) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has(MsgString("SERVICES_OSRSP3") + " [$")) << "First Aid treats the wound";
    EXPECT_TRUE(has(MsgString("SERVICES_OSRSP5") + " [$")) << "General Repair mends the armour";
    EXPECT_TRUE(has(MsgString("SERVICES_CybInstall"))) << "Cybertech installs cyberware";
    ExpectNoScriptTrouble();
}

TEST_F(DemoAdventure, TheRoadShowsItsIntroductionOnce) {
    ASSERT_NE(Board(1), nullptr);
    h.Queue("Start");
    h.Drain();
    h.Queue("Start");
    h.Drain();
    ASSERT_EQ(scripted::PagerTexts().size(), 1u);
    EXPECT_EQ(scripted::PagerTexts()[0].front(),
              "The road to Greyhaven winds through the woods, muddy after the spring rains.");
    ExpectNoScriptTrouble();
}

}  // namespace
