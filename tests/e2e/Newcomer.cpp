// The demo adventure as a newcomer meets it: on many seeds, the guide
// stands beside a new hero and every way out the walkthrough uses is in
// sight from the way that leads to it; then, on the fixed seed, the
// adventure walked from a new campaign to its victory by a player who only
// sets out for what the hero sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "modes/arenaplay.h"
#include "modes/hvarena.h"
#include "tests/support/campaignmake.h"
#include "tests/support/gamerun.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/walkthrough.h"

namespace {

constexpr const char* PC_NAME = "Ada Vale";
constexpr int TROOPER_JOB = 5;
constexpr int16_t TERRAIN_PAVEMENT = 6;
constexpr int16_t TERRAIN_STONE_FLOOR = 14;
// The seeds of the maps looked at besides the fixed one.
constexpr uint64_t OTHER_SEEDS = 20;

using hvtest::Walkthrough;

bool Paved(const GameBoard* GB, int x, int y) {
    const int16_t t = GB->Map(x, y).Terr;
    return t == TERRAIN_PAVEMENT || t == TERRAIN_STONE_FLOOR;
}

// The way as the player meets it: the paved tiles shown when the hero
// arrives that join the hero's tile through paved tiles (the road, a
// town's square).
std::vector<Point> TheWay(const GameBoard* GB, Point from) {
    std::vector<bool> seen(static_cast<size_t>(XMAX * YMAX), false);
    auto index = [](int x, int y) { return static_cast<size_t>((y - 1) * XMAX + (x - 1)); };
    std::vector<Point> way;
    std::deque<Point> open{from};
    seen[index(from.X, from.Y)] = true;
    while (!open.empty()) {
        const Point p = open.front();
        open.pop_front();
        way.push_back(p);
        for (int d = 0; d < 8; ++d) {
            const int x = p.X + ANGDIR[d].X, y = p.Y + ANGDIR[d].Y;
            if (!OnTheMap(x, y) || seen[index(x, y)] || !GB->Map(x, y).Visible || !Paved(GB, x, y)) continue;
            seen[index(x, y)] = true;
            open.push_back(Point{static_cast<int16_t>(x), static_cast<int16_t>(y)});
        }
    }
    return way;
}

GearPtr OnBoard(const GameBoard* GB, const std::string& name) {
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && OnTheMap(g) && GearName(g) == name) return g;
    }
    return nullptr;
}

int Distance(Point a, Point b) { return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)); }

// The player sees the tile from the hero standing at the spot: it is shown
// on the map and nothing stands between.
bool InSightFrom(const GameBoard* GB, Point spot, Point tile) {
    if (!GB->Map(tile.X, tile.Y).Visible) return false;
    return CalcObscurement(spot.X, spot.Y, 0, tile.X, tile.Y, 0, const_cast<GameBoard*>(GB)) >= 0;
}

// What the walkthrough needs of a scene: the ways out it takes from there,
// the people it meets there, and (the flats) whether a map edge must be in
// sight.
struct SceneNeeds {
    int16_t Scene;
    int16_t ArrivingFrom;  // the scene left for this one (0: a new campaign)
    std::vector<std::string> WaysOut;
    std::vector<std::string> People;
    bool Edge = false;
};

class Newcomer : public hvtest::GameRun {
protected:
    // Plays the scenes of the demo in the walkthrough's order with the real
    // scene player, the hero arriving as the gates bring it, and checks
    // each board as deployed.
    static void LookAtTheDemo(uint64_t seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        hvtest::SceneHarness h(seed);
        ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
        const std::vector<SceneNeeds> walk = {
            {1, 0, {"Greyhaven Gate", "Greyhaven Landing", "Saltmarsh Landing"}, {}},
            {2, 1, {"Road Gate"}, {"Oda", "Renna"}},
            {3, 1, {"Hangar Road", "Dock Road"}, {"Hale", "Tamsin"}},
            {4, 3, {}, {}, true},
        };
        const SceneNeeds* needs = nullptr;
        hvtest::ScenePlayerRecorder recorder([&needs](Campaign* camp, GearPtr, bool) -> int16_t {
            LookAtTheBoard(camp->GB, *needs);
            return 0;
        });
        GearPtr forces = hvtest::MakeCampaignCharacter(PC_NAME, NAV_CTPRIMARY, NAV_DEFPLAYERTEAM, false);
        for (const SceneNeeds& n : walk) {
            needs = &n;
            SCRIPT_GATE_TO_SEEK = n.ArrivingFrom;
            h.Seed(seed * 7 + static_cast<uint64_t>(n.Scene));
            h.PlayScene(n.Scene, forces);
        }
        DisposeGear(forces);
    }

    static void LookAtTheBoard(const GameBoard* GB, const SceneNeeds& n) {
        SCOPED_TRACE(GearName(GB->Scene));
        GearPtr hero = OnBoard(GB, PC_NAME);
        ASSERT_NE(hero, nullptr);
        const Point start = GearCurrentLocation(hero);
        if (n.Scene == 1) {
            GearPtr guide = OnBoard(GB, "Mira");
            ASSERT_NE(guide, nullptr);
            EXPECT_LE(Distance(GearCurrentLocation(guide), start), 2) << "the guide stands beside the hero";
        }
        for (const std::string& name : n.People) {
            GearPtr who = OnBoard(GB, name);
            ASSERT_NE(who, nullptr) << name;
            EXPECT_TRUE(InSightFrom(GB, start, GearCurrentLocation(who))) << name << " is seen on arrival";
        }
        const std::vector<Point> way = TheWay(GB, start);
        if (!n.WaysOut.empty() || n.Edge) {
            EXPECT_GE(way.size(), 9u) << "a paved way leads on from where the hero arrives";
        }
        for (const std::string& name : n.WaysOut) {
            GearPtr exit = OnBoard(GB, name);
            ASSERT_NE(exit, nullptr) << name;
            const Point spot = GearCurrentLocation(exit);
            EXPECT_TRUE(Paved(GB, spot.X, spot.Y)) << name << " stands on the way, drawn apart from the ground";
            int unseen = 0;
            for (const Point& p : way) unseen += InSightFrom(GB, p, spot) ? 0 : 1;
            EXPECT_EQ(unseen, 0) << name << " is out of sight from tiles of the way";
        }
        if (n.Edge) {
            const bool edge = std::any_of(way.begin(), way.end(), [](Point p) {
                return p.X == 1 || p.X == XMAX || p.Y == 1 || p.Y == YMAX;
            });
            EXPECT_TRUE(edge) << "the way from the arrival runs off the map's edge";
        }
    }
};

TEST_F(Newcomer, GuideBesideTheStartAndEveryWayOutInSightOnTheFixedSeedAndTwentyOthers) {
    for (uint64_t seed = SEED; seed <= SEED + OTHER_SEEDS; ++seed) LookAtTheDemo(seed);
}

// From a new campaign: the guide, the gate, the shopkeeper's blade, the
// courier job, back to the road, the landing to the port, its Wisp on the
// flats and back, the road again, the scout and the ambush it calls, and
// the victory record; every way out taken only once it is in sight.
TEST_F(Newcomer, AWalkThatFollowsOnlyWhatTheHeroSeesWinsTheAdventure) {
    using Goal = Walkthrough::Goal;
    scripted::PushMenuValue(TITLE_CREATE_CHARACTER);
    hvtest::PushCreatorRun(ProgramKind::Graphical, PC_NAME, TROOPER_JOB);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuItem("CHAAda Vale.txt");
    Walkthrough walk({{Goal::Kind::Talk, "Mira"},
                      {Goal::Kind::Travel, "Greyhaven Gate"},
                      {Goal::Kind::Shop, "Oda"},
                      {Goal::Kind::Talk, "Renna"},
                      {Goal::Kind::Travel, "Road Gate"},
                      {Goal::Kind::Travel, "Saltmarsh Landing"},
                      {Goal::Kind::Travel, "Hangar Road"},
                      {Goal::Kind::Pilot, ""},
                      {Goal::Kind::Travel, "Dock Road"},
                      {Goal::Kind::Fight, "Bandit Scout"},
                      {Goal::Kind::Fight, "", "Ambush in the Woods"},
                      {Goal::Kind::Title, ""}},
                     true);
    scripted::SetStepSource([&walk](const std::string& call) { walk(call); });
    const hvtest::GameRunReport run = Play(ProgramKind::Graphical);
    EXPECT_TRUE(run.Said("Well met. First time on the Greyhaven road?")) << "the guide spoke";
    EXPECT_TRUE(run.Showed("Job done. You are paid 200 credits.")) << "the courier job was taken";
    EXPECT_TRUE(run.Showed("The harbour master points to the hangar"));
    EXPECT_TRUE(run.Showed("Ada Vale has left the battlefield.")) << "the Wisp drove off the flats";
    EXPECT_FALSE(run.Showed("Bandit Scout does not want to talk to you.")) << "walking into the scout attacks it";
    EXPECT_TRUE(run.Showed("The scout falls, and a shout goes up from the trees: an ambush!"));
    EXPECT_TRUE(run.Showed("You have won!"));
    ASSERT_TRUE(hvtest::Exists(User() + "/Ada%20Vale.txt")) << "the victory record";
}

}  // namespace
