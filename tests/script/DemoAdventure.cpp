// The shipped demo adventure: its scripts start the story and load the
// courier job without a script error, the road shows its introduction once,
// the shopkeeper answers a chosen reply and offers his repairs and his
// cyberware surgery, the port lends a mecha to board on the flats, and the
// story runs from the courier job to the victory record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "combat/action.h"
#include "kinds/ability.h"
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

namespace fs = std::filesystem;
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

// Puts a master out of action the way a fight does: its modules take
// damage until it stops operating, and the damage rules queue its
// triggers ("TD", "UTD" and "NU").
void Defeat(GameBoard* GB, GearPtr master) {
    for (GearPtr m = master->SubCom; m != nullptr && GearOperational(master); m = m->Next) {
        TakeDamage(GB, m, GearMaxDamage(m) + 10, false);
    }
}

// The active masters of the team on the board.
std::vector<GearPtr> TeamMasters(GameBoard* GB, int32_t team) {
    std::vector<GearPtr> out;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (IsMasterGear(g) && GearActive(g) && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == team) out.push_back(g);
    }
    return out;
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

    // The scout falls: the ambush is loaded and this scene ends, once
    // however often its fall is queued (a part destroyed after the fall
    // queues it again).
    SetTrigger(GB, "UTD" + std::to_string(scout));
    h.Queue("UTD" + std::to_string(scout));
    h.Drain();
    EXPECT_EQ(h.CountMessages("The scout falls"), 1);
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(GearName(SCRIPT_DynamicEncounter), "Ambush in the Woods");
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 0);
    ExpectNoScriptTrouble();
}

// The story from end to end on the shipped data, one scene board after the
// other as the campaign loop plays them: the courier job taken from the
// officer in the market, the gate to the road, the scout put out of action
// there, the ambush on foot in the woods, and the victory record.
TEST_F(DemoAdventure, TheStoryRunsFromTheCourierJobToTheVictoryRecord) {
    const std::string savedDir = CONFIG_DIRECTORY;
    const std::string dir = hvtest::Root() + "/demo_victory/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    CONFIG_DIRECTORY = dir;
    struct RestoreDir {
        std::string saved;
        ~RestoreDir() { CONFIG_DIRECTORY = saved; }
    } restore{savedDir};
    GearPtr adventure = h.World();

    // The market: the story starts and the courier job is loaded.
    GameBoard* GB = Board(2);
    ASSERT_NE(GB, nullptr);
    GearPtr pc = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(pc, nullptr);
    SetSAtt(pc->SA, "NAME <Test Hero>");
    h.Queue("Start");
    h.Drain();
    h.Queue("HOUR");
    h.Drain();
    GearPtr story = h.Find("The Greyhaven Run");
    ASSERT_NE(story, nullptr);
    ASSERT_NE(h.Find("Courier Job"), nullptr);

    // Talk to the officer and take the job: paid, written into the history,
    // and the story moves on to its second arc.
    const int32_t credits = NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS);
    scripted::PushMenuValue(1);
    scripted::PushMenuValue(-1);
    ForceInteract(GB, 10);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS), credits + 200);
    h.Drain();
    EXPECT_EQ(NAttValue(story->NA, NAG_SCRIPTVAR, 1), 1) << "the story heard DEMONEXT1";
    GearPtr bandits = h.Find("Bandits on the Road");
    ASSERT_NE(bandits, nullptr);
    const int16_t scoutCID = bandits->Stat[2];
    ASSERT_GT(scoutCID, 0);
    ExpectNoScriptTrouble();

    // The market's gate leads to the road.
    GearPtr gate = h.Find("Road Gate");
    ASSERT_NE(gate, nullptr);
    std::string use = "USE";
    TriggerGearScript(GB, gate, use);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 1);

    // The road: the scout waits there; put out of action, it brings the
    // ambush, and the road scene ends for it.
    GB = Board(1);
    ASSERT_NE(GB, nullptr);
    pc = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(pc, nullptr);
    SetSAtt(pc->SA, "NAME <Test Hero>");
    h.Queue("Start");
    h.Drain();
    GearPtr scout = h.FindCID(scoutCID);
    ASSERT_NE(scout, nullptr);
    ASSERT_EQ(scout->Parent, nullptr) << "the scout stands on the road's board";
    ASSERT_TRUE(GearActive(scout));
    Defeat(GB, scout);
    ASSERT_FALSE(GearOperational(scout));
    h.Drain();
    EXPECT_EQ(h.CountMessages("The scout falls"), 1);
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(GearName(SCRIPT_DynamicEncounter), "Ambush in the Woods");
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 0);
    ExpectNoScriptTrouble();

    // The ambush: the campaign loop puts the encounter into the adventure
    // and plays it; the player fights on foot.
    GearPtr ambush = SCRIPT_DynamicEncounter;
    SCRIPT_DynamicEncounter = nullptr;
    InsertInvCom(adventure, ambush);
    // The scene's stock is deployed on the map as the scene starts.
    GearPtr stock = ambush->InvCom;
    ambush->InvCom = nullptr;
    GB = h.BuildRandomBoardForScene(ambush);
    ASSERT_NE(GB, nullptr);
    while (GearPtr g = stock) {
        DelinkGear(stock, g);
        DeployMek(GB, g, true);
    }
    h.StartScene();
    pc = h.PlaceArchetype("Mecha Pilot", 5, 5, 1);
    ASSERT_NE(pc, nullptr);
    SetSAtt(pc->SA, "NAME <Test Hero>");
    EXPECT_EQ(pc->Scale, 0) << "on foot";
    const std::vector<GearPtr> foes = TeamMasters(GB, NAV_DEFENEMYTEAM);
    ASSERT_FALSE(foes.empty()) << "the ambush is stocked with bandits";
    // Attitudes are one-way: the player's side must count the bandits as
    // foes too, or a step into one starts a conversation.
    EXPECT_TRUE(AreEnemies(GB, pc, foes.front()));
    EXPECT_TRUE(AreEnemies(GB, foes.front(), pc));
    for (GearPtr foe : foes) {
        EXPECT_EQ(h.CountMessages("The last of the bandits falls."), 0);
        Defeat(GB, foe);
        h.Drain();
    }
    EXPECT_TRUE(TeamMasters(GB, NAV_DEFENEMYTEAM).empty());
    EXPECT_EQ(h.CountMessages("The last of the bandits falls."), 1);

    // The bandit plot hears DEMOAMBUSH1: the history, the victory record
    // written and shown, and the campaign ends.
    EXPECT_EQ(h.CountMessages("You have won!"), 1);
    EXPECT_EQ(adventure->S, 1) << "the adventure is marked won";
    ASSERT_TRUE(fs::exists(dir + "Test%20Hero.txt"));
    const std::string record = hvtest::ReadFile(dir + "Test%20Hero.txt");
    EXPECT_NE(record.find("You carried a parcel for the Greyhaven dispatch office."), std::string::npos);
    EXPECT_NE(record.find("You broke the bandit gang on the Greyhaven road."), std::string::npos);
    ASSERT_FALSE(scripted::PagerTexts().empty());
    EXPECT_EQ(scripted::PagerTexts().back().front(), "Test Hero");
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

// Saltmarsh lends the player a shipped mecha design on the first visit, and
// its hangar road leads to a scene of mecha scale where the character can
// board it.
TEST_F(DemoAdventure, SaltmarshLendsAMechaToBoardOnTheFlats) {
    GameBoard* GB = Board(3);
    ASSERT_NE(GB, nullptr);
    GearPtr pc = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
    ASSERT_NE(pc, nullptr);
    h.Queue("Start");
    h.Drain();
    h.Queue("Start");
    h.Drain();
    ExpectNoScriptTrouble();
    EXPECT_EQ(h.CountMessages("The harbour master points to the hangar"), 1);
    int lent = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (g->G == GG_MECHA && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM) ++lent;
    }
    EXPECT_EQ(lent, 1) << "one mecha, however often the scene starts";
    GearPtr mecha = FindPilotsMecha(GB->Meks, pc);
    ASSERT_NE(mecha, nullptr) << "the lent mecha names the player as its pilot";
    EXPECT_EQ(GearName(mecha), "Wisp");
    EXPECT_FALSE(OnTheMap(mecha)) << "parked off the map";

    // The hangar road leads to the flats, a scene of the mecha's scale.
    GearPtr gate = h.Find("Hangar Road");
    ASSERT_NE(gate, nullptr);
    std::string use = "USE";
    TriggerGearScript(GB, gate, use);
    EXPECT_TRUE(h.Quit());
    ASSERT_EQ(h.ReturnCode(), 4);
    GearPtr flats = h.Find("Saltmarsh Flats");
    ASSERT_NE(flats, nullptr);
    EXPECT_GT(flats->V, pc->Scale) << "a person on foot is smaller than the board";
    EXPECT_LE(mecha->Scale, flats->V);
    // What the scene start does for a pilot whose mecha fits the board.
    DelinkGear(GB->Meks, pc);
    ASSERT_TRUE(BoardMecha(mecha, pc));
    EXPECT_EQ(LocatePilot(mecha), pc);
    ASSERT_NE(Board(4), nullptr);
    EXPECT_NE(h.Find("Saltmarsh Gate"), nullptr) << "the way back to the port";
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

// The road's map: a paved way (pavement, and the stone pads of its gates)
// joins the hero's start, the gate to the market and both landings, on
// every seed.
TEST_F(DemoAdventure, TheRoadsPavedWayJoinsTheStartTheGateAndBothLandings) {
    constexpr int16_t PAVEMENT = 6;
    constexpr int16_t STONE_FLOOR = 14;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SceneHarness road(seed);
        ASSERT_TRUE(road.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
        GameBoard* GB = road.BuildRandomBoard(1);
        ASSERT_NE(GB, nullptr);
        const Point start{static_cast<int16_t>(NAttValue(GB->Scene->NA, NAG_PARALOCATION, 0)),
                          static_cast<int16_t>(NAttValue(GB->Scene->NA, NAG_PARALOCATION, 1))};
        ASSERT_TRUE(OnTheMap(start.X, start.Y)) << "the road has a starting spot";
        auto paved = [GB](int x, int y) {
            return OnTheMap(x, y) && (GB->Map(x, y).Terr == PAVEMENT || GB->Map(x, y).Terr == STONE_FLOOR);
        };
        std::vector<bool> reached(static_cast<size_t>(XMAX * YMAX), false);
        auto at = [](int x, int y) { return static_cast<size_t>((y - 1) * XMAX + (x - 1)); };
        std::vector<Point> open{start};
        ASSERT_TRUE(paved(start.X, start.Y));
        reached[at(start.X, start.Y)] = true;
        while (!open.empty()) {
            const Point p = open.back();
            open.pop_back();
            for (int d = 0; d < 8; ++d) {
                const int x = p.X + ANGDIR[d].X, y = p.Y + ANGDIR[d].Y;
                if (!paved(x, y) || reached[at(x, y)]) continue;
                reached[at(x, y)] = true;
                open.push_back(Point{static_cast<int16_t>(x), static_cast<int16_t>(y)});
            }
        }
        for (const char* name : {"Greyhaven Gate", "Greyhaven Landing", "Saltmarsh Landing"}) {
            GearPtr gate = road.Find(name);
            ASSERT_NE(gate, nullptr) << name;
            const Point p = GearCurrentLocation(gate);
            ASSERT_TRUE(OnTheMap(p.X, p.Y)) << name;
            EXPECT_TRUE(reached[at(p.X, p.Y)]) << name << " lies on the paved way from the start";
        }
    }
}

}  // namespace

TEST_F(DemoAdventure, APlayerWhoLeavesTheMapEndsTheScene) {
    // Without such a script the scene would play on with nobody of the
    // player's side left on the map to ask for a key.
    struct Case {
        int16_t Scene;
        int ReturnCode;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{3, 1}, Case{4, 3}}) {
        SCOPED_TRACE("scene " + std::to_string(c.Scene));
        GameBoard* GB = Board(c.Scene);
        ASSERT_NE(GB, nullptr);
        GearPtr pc = h.PlaceArchetype("Mecha Pilot", 10, 10, 1);
        ASSERT_NE(pc, nullptr);
        h.Queue("NU1");
        h.Drain();
        EXPECT_FALSE(h.Quit()) << "the player is still on the map";
        // The step off the edge, as the movement rules leave it.
        SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 0);
        ASSERT_FALSE(OnTheMap(pc));
        h.Queue("NU1");
        h.Drain();
        EXPECT_TRUE(h.Quit());
        EXPECT_EQ(h.ReturnCode(), c.ReturnCode);
        ExpectNoScriptTrouble();
    }
}
