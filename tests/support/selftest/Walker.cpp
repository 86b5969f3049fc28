// The walker of scripted play: the keypad step of a shortest path to a
// named gear, around walls and standing gears, the bump onto the gear last.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/ui4hv.h"
#include "kinds/movement.h"
#include "player/pcaction.h"
#include "tests/support/boardmake.h"
#include "tests/support/walker.h"

namespace {

constexpr int16_t WALL = 23;  // a wall no walker enters

class Walker : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        gb->Scale = 0;
        ResetUi4hvModule();
        hero = BoardTest::Walker(10, 10, NAV_DEFPLAYERTEAM);
        guide = BoardTest::Walker(14, 10, 2);
        SetSAtt(guide->SA, "NAME <Mira>");
    }
    void TearDown() override {
        ResetUi4hvModule();
        BoardTest::TearDown();
    }
    int16_t Step() const { return hvtest::StepToward(gb, hero, "mira"); }

    GearPtr hero = nullptr;
    GearPtr guide = nullptr;
};

TEST_F(Walker, StepsStraightThenBumpsTheTarget) {
    EXPECT_EQ(Step(), 6) << "east";
    Place(hero, 13, 11, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Step(), 9) << "north-east: onto the guide's tile";
    Place(hero, 15, 9, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Step(), 1) << "south-west";
    Place(hero, 14, 10, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Step(), 0) << "on the target's tile there is no step";
}

TEST_F(Walker, GoesAroundWallsAndStandingGears) {
    // A wall from 12,7 to 12,13 with one gap at 12,14, which a bystander
    // fills: the way leads round the wall's top end.
    Terrain(12, 7, 12, 13, WALL);
    BoardTest::Walker(12, 14, 2);
    const int16_t first = Step();
    EXPECT_TRUE(first == 8 || first == 7 || first == 9) << first;
    // Walking the answers reaches the guide's tile.
    for (int i = 0; i < 20 && Step() != 0; ++i) {
        const int16_t d = ROGUELIKE_D[Step()];
        const Point p = GearCurrentLocation(hero);
        Place(hero, static_cast<int16_t>(p.X + ANGDIR[d].X), static_cast<int16_t>(p.Y + ANGDIR[d].Y), NAV_DEFPLAYERTEAM);
        EXPECT_NE(gb->Map(GearCurrentLocation(hero).X, GearCurrentLocation(hero).Y).Terr, WALL);
    }
    EXPECT_EQ(GearCurrentLocation(hero).X, 14);
    EXPECT_EQ(GearCurrentLocation(hero).Y, 10);
}

TEST_F(Walker, GoesThroughAClosedDoorWhichTheBumpOpens) {
    // The guide stands in a walled room whose one way in is a closed door
    // at 12,10: the way leads through the door, not round to nowhere.
    Terrain(12, 5, 12, 15, WALL);
    Terrain(12, 5, 18, 5, WALL);
    Terrain(12, 15, 18, 15, WALL);
    Terrain(18, 5, 18, 15, WALL);
    gb->Map(12, 10).Terr = 19;  // the threshold
    Door(12, 10);
    EXPECT_EQ(Step(), 6) << "east, onto the door";
    Place(hero, 11, 9, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Step(), 3) << "south-east, onto the door";
}

TEST_F(Walker, NoTargetOrNoWayGivesNoStep) {
    EXPECT_EQ(hvtest::StepToward(gb, hero, "Nobody"), 0);
    EXPECT_EQ(hvtest::StepToward(nullptr, hero, "Mira"), 0);
    Terrain(9, 9, 11, 9, WALL);
    Terrain(9, 11, 11, 11, WALL);
    Terrain(9, 10, 9, 10, WALL);
    Terrain(11, 10, 11, 10, WALL);
    EXPECT_EQ(Step(), 0) << "walled in";
}

TEST_F(Walker, KeysFollowTheKeyMapAndTheTurnBeingPlayed) {
    EXPECT_EQ(hvtest::KeypadKey(6), KEYMAP[KMC_EAST].KCODE);
    EXPECT_EQ(hvtest::KeypadKey(1), KEYMAP[KMC_SOUTHWEST].KCODE);
    EXPECT_EQ(hvtest::KeypadKey(5), 0);
    PCACTIONRD_GB = nullptr;
    PCACTIONRD_PC = nullptr;
    EXPECT_EQ(hvtest::NextStepKey("Mira"), 0) << "no turn is being played";
    PCACTIONRD_GB = gb;
    PCACTIONRD_PC = hero;
    EXPECT_EQ(hvtest::NextStepKey("Mira"), KEYMAP[KMC_EAST].KCODE);
    PCACTIONRD_GB = nullptr;
    PCACTIONRD_PC = nullptr;
}

}  // namespace
