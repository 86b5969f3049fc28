// Goal seeking: backing off, holding, approaching and turning on a hot map;
// running or walking; milling about; walking to a spot; move modes and
// mecha forms.
#include <gtest/gtest.h>

#include "combat/aibrain.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/hvmovers.h"
#include "kinds/movement.h"
#include "tests/combat/aitest.h"

namespace {

// Puts a gear on a chosen tile with a chosen facing, makes one goal-seeking call and reads back
// the order left in NAS_MOVEACTION. Goal builds a cost map toward (20, 20) and Hot reads a tile
// from it: a straight step costs 2 and a diagonal one 3, so (21, 17) gives 3 + 2 + 2 = 7. Facings
// run clockwise from 0 for east, and XMoveTowardsGoal takes the far edge of the band before the
// near one. Where chance matters, the draws are queued just before the call.
constexpr int16_t WALL = 23;

class Goals : public hvtest::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        gb->ComTime = 1000;
        // The option is a global that one test switches off, so TearDown puts the saved value back
        // for the tests that follow.
        savedRun_ = CHEAT_DONOTRUNWHENMOUSECLICKED;
    }
    void TearDown() override {
        CHEAT_DONOTRUNWHENMOUSECLICKED = savedRun_;
        AiTest::TearDown();
    }
    // A piloted walking mecha at (x, y) facing that way.
    GearPtr Mek(int16_t x, int16_t y, int16_t facing) {
        Piloted p = Mecha(x, y, 2);
        Face(p.mek.mecha, facing);
        return p.mek.mecha;
    }
    static int32_t Order(GearPtr g) { return Act(g, NAS_MOVEACTION); }
    // The spot map toward (20, 20) for walking mecha.
    int16_t Goal() { return SpotMap(20, 20, 1); }

private:
    bool savedRun_ = true;
};

// The far edge 5 lies below the near edge 10, so no distance satisfies both. The near edge decides
// first: 9 is below 10 and backs off, while 10 is not below 10 but is above 5, so it approaches.
TEST_F(Goals, ABandWithNoRoomBacksOffAtNineAndApproachesAtTen) {
    GearPtr nine = Mek(23, 23, 5);
    const int16_t hm = Goal();
    ASSERT_EQ(Hot(hm, 23, 23), 9);
    EXPECT_TRUE(XMoveTowardsGoal(gb, nine, hm, 5, 10));
    EXPECT_EQ(Order(nine), NAV_REVERSE) << "the tile behind is farther from the goal";
    GearPtr ten = Mek(25, 20, 4);
    ASSERT_EQ(Hot(hm, 25, 20), 10);
    EXPECT_TRUE(XMoveTowardsGoal(gb, ten, hm, 5, 10));
    EXPECT_EQ(Order(ten), NAV_FULLSPEED) << "approaches";
}

TEST_F(Goals, BackingOffWithoutReverseStepsForward) {
    GearPtr m = Mek(20, 23, 0);
    // The jets give skimming a rate, which the assertion below confirms; without one the order
    // would say nothing about skimming.
    for (int i = 0; i < 4; ++i) Sub(m->SubCom, GG_MOVESYS, GS_HOVERJETS, 5);
    SetAct(m, NAS_MOVEMODE, MM_SKIM);
    ASSERT_GT(BaseMoveRate(m, MM_SKIM), 0);
    const int16_t hm = Goal();
    // At 6 the gear is inside the near edge of 10 and must back off. It faces east, across the way
    // to the goal, so the tile ahead costs 7 and a step forward also takes it farther away.
    ASSERT_EQ(Hot(hm, 20, 23), 6);
    EXPECT_TRUE(XMoveTowardsGoal(gb, m, hm, 0, 10));
    EXPECT_EQ(Order(m), NAV_FULLSPEED);
    GearPtr w = Mek(20, 17, 0);
    EXPECT_TRUE(XMoveTowardsGoal(gb, w, hm, 0, 10));
    EXPECT_EQ(Order(w), NAV_REVERSE) << "a walker reverses";
}

TEST_F(Goals, TheOppositeDirectionTurnsRight) {
    // The best way is west while the gear faces east: (4 - 0) mod 8 = 4, an exact half turn. That
    // tie goes right; a difference of 5 or more goes left.
    GearPtr m = Mek(25, 20, 0);
    EXPECT_TRUE(XMoveTowardsGoal(gb, m, Goal(), 0, 0));
    EXPECT_EQ(Order(m), NAV_TURNRIGHT);
    // Facing north-east, the best way north-west: (5 - 7) mod 8 = 6 turns left.
    GearPtr left = Mek(25, 22, 7);
    EXPECT_TRUE(XMoveTowardsGoal(gb, left, Goal(), 0, 0));
    EXPECT_EQ(Order(left), NAV_TURNLEFT);
}

TEST_F(Goals, AMechaRunsFarFromTheBandAndWalksNearIt) {
    const int16_t hm = Goal();
    // Each mecha here already faces its best way to the goal, so the order shows the choice of
    // speed and not a turn.
    GearPtr far = Mek(24, 20, 4);
    ASSERT_EQ(Hot(hm, 24, 20), 8);
    EXPECT_TRUE(XMoveTowardsGoal(gb, far, hm, 4, 0));
    EXPECT_EQ(Order(far), NAV_FULLSPEED) << "4 * 3 div 2 = 6 < 8";
    GearPtr seven = Mek(21, 17, 3);
    ASSERT_EQ(Hot(hm, 21, 17), 7);
    EXPECT_TRUE(XMoveTowardsGoal(gb, seven, hm, 4, 0));
    EXPECT_EQ(Order(seven), NAV_FULLSPEED) << "above 6 it runs";
    GearPtr six = Mek(20, 23, 6);
    ASSERT_EQ(Hot(hm, 20, 23), 6);
    EXPECT_TRUE(XMoveTowardsGoal(gb, six, hm, 4, 0));
    EXPECT_EQ(Order(six), NAV_NORMSPEED) << "at 6 it walks";
}

TEST_F(Goals, ACharacterWalksUnlessTheRunOptionIsOff) {
    const int16_t hm = SpotMap(20, 20, 0);
    GearPtr pc = Walker(24, 20, 2);
    Face(pc, 4);
    EXPECT_TRUE(XMoveTowardsGoal(gb, pc, hm, 4, 0));
    EXPECT_EQ(Order(pc), NAV_NORMSPEED);
    CHEAT_DONOTRUNWHENMOUSECLICKED = false;
    // The runner also stands four tiles from the goal and faces it, with the same band, so only
    // the option differs from the first walker.
    GearPtr runner = Walker(20, 24, 2);
    Face(runner, 6);
    EXPECT_TRUE(XMoveTowardsGoal(gb, runner, hm, 4, 0));
    EXPECT_EQ(Order(runner), NAV_FULLSPEED) << "stamina above 10";
}

TEST_F(Goals, HoldingGroundInsideTheBandWaits) {
    const int16_t hm = Goal();
    GearPtr m = Mek(30, 20, 4);
    ASSERT_EQ(Hot(hm, 30, 20), 20);
    // The call time starts behind the clock of 1000, so it can only pass the check below if the
    // call itself sets it.
    SetAct(m, NAS_CALLTIME, 900);
    EXPECT_TRUE(XMoveTowardsGoal(gb, m, hm, 30, 10)) << "15 or more always holds";
    EXPECT_EQ(Order(m), NAV_STOP);
    EXPECT_GT(Act(m, NAS_CALLTIME), gb->ComTime) << "waits its reaction time";
}

TEST_F(Goals, MillingAboutAtTheEdge) {
    GearPtr m = Mek(50, 10, 0);
    SetAct(m, NAS_MOVEACTION, NAV_NORMSPEED);
    SetAct(m, NAS_CALLTIME, 77);
    // The first draw decides between acting (0) and stopping (1), the second between turning (0)
    // and stepping (1), and in a turn a third draw of 1 means right. Here {0, 1} asks for a step
    // east from the map's edge.
    QueueRandomDraws({0, 1});
    MillAround(gb, m);
    EXPECT_EQ(Order(m), NAV_NORMSPEED) << "the tile ahead is off the map: nothing prepared";
    EXPECT_EQ(Act(m, NAS_CALLTIME), 77);
    QueueRandomDraws({1});
    MillAround(gb, m);
    EXPECT_EQ(Order(m), NAV_STOP);
    QueueRandomDraws({0, 0, 1});
    MillAround(gb, m);
    EXPECT_EQ(Order(m), NAV_TURNRIGHT);
    // Facing a door, it stops instead of stepping.
    gb->Map(11, 10).Terr = 19;
    GearPtr d = Mek(10, 10, 0);
    QueueRandomDraws({0, 1});
    MillAround(gb, d);
    EXPECT_EQ(Order(d), NAV_STOP);
}

TEST_F(Goals, WanderingAndFleeing) {
    GearPtr m = Mek(10, 10, 0);
    QueueRandomDraws({0});
    Wander(m, gb);
    EXPECT_EQ(Order(m), NAV_FULLSPEED) << "a mecha wanders at full speed";
    GearPtr f = Mek(22, 20, 4);
    const int16_t hm = Goal();
    FleeFromGoal(gb, f, hm);
    // The highest neighbour first met is south-east: (1 - 4) mod 8 = 5.
    EXPECT_EQ(Order(f), NAV_TURNLEFT) << "turns away from the goal";
    // Facing east, the tile ahead costs 6 against 4 here. The diagonals cost 7, yet the gear steps
    // ahead and does not turn toward them.
    GearPtr away = Mek(22, 20, 0);
    QueueRandomDraws({0});
    FleeFromGoal(gb, away, hm);
    EXPECT_EQ(Order(away), NAV_NORMSPEED) << "steps away, never runs";
}

TEST_F(Goals, WalkingToASpot) {
    // The spot is walled in: no way to it.
    for (int x = 29; x <= 31; ++x)
        for (int y = 29; y <= 31; ++y)
            if (x != 30 || y != 30) gb->Map(x, y).Terr = WALL;
    GearPtr m = Mek(10, 10, 0);
    SetAct(m, NAS_CALLTIME, 55);
    EXPECT_FALSE(Move_Model_Towards_Spot(m, gb, 30, 30));
    EXPECT_EQ(Act(m, NAS_CALLTIME), 55) << "no action";
    EXPECT_FALSE(Move_Model_Towards_Spot(m, gb, 10, 10)) << "arrived";
    Mek(11, 10, 0);
    EXPECT_FALSE(Move_Model_Towards_Spot(m, gb, 11, 10)) << "next to it and occupied";
    EXPECT_TRUE(Move_Model_Towards_Spot(m, gb, 10, 20));
    EXPECT_EQ(Order(m), NAV_TURNRIGHT) << "south is clockwise of east";
}

TEST_F(Goals, MoveModesAndForms) {
    GearPtr still = Thing(5, 5, GG_PROP, 0, 2);
    SetAct(still, NAS_MOVEMODE, MM_ROLL);
    SelectMoveMode(still, gb);
    EXPECT_EQ(Act(still, NAS_MOVEMODE), MM_ROLL) << "no mode has a rate: unchanged";
    GearPtr m = Mek(10, 10, 0);
    // The mode is cleared first, so MM_WALK below must come from the selection.
    SetAct(m, NAS_MOVEMODE, 0);
    SelectMoveMode(m, gb);
    EXPECT_EQ(Act(m, NAS_MOVEMODE), MM_WALK);
    // Two forms, with form 1 current. Going from 1 to 2 takes 10, and the GS entries give the S
    // value of each form, so a change to form 2 must leave S at 6.
    SetSAtt(m->SA, "TRANSFORMABLE <2>");
    SetSAtt(m->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(m->SA, "TRANSFORM_WAIT_1_2 <10>");
    SetSAtt(m->SA, "TRANSFORM_GS_1 <0>");
    SetSAtt(m->SA, "TRANSFORM_GS_2 <6>");
    QueueRandomDraws({0});
    SelectHeavyFormMode(m, gb);
    EXPECT_EQ(SAttValueToInt(m->SA, "TRANSFORM_CURRENT"), 1) << "the current form: no change";
    // The draws 99 and 0 lead to form 2, where the single 0 above led back to the current one.
    QueueRandomDraws({99, 0});
    SelectHeavyFormMode(m, gb);
    EXPECT_EQ(SAttValueToInt(m->SA, "TRANSFORM_CURRENT"), 2);
    EXPECT_EQ(m->S, 6);
    EXPECT_GE(Act(m, NAS_CALLTIME), gb->ComTime + 10) << "the change takes its time";
}

TEST_F(Goals, MissingGearsDoNothing) {
    EXPECT_FALSE(XMoveTowardsGoal(gb, nullptr, 1, 0, 0));
    EXPECT_FALSE(Move_Model_Towards_Spot(nullptr, gb, 1, 1));
    MoveTowardsGoal(gb, nullptr, 1);
    FleeFromGoal(gb, nullptr, 1);
    Wander(nullptr, gb);
    MillAround(gb, nullptr);
    SelectMoveMode(nullptr, gb);
    SelectFastestFormMode(nullptr, gb);
    SelectHeavyFormMode(nullptr, gb);
    EXPECT_FALSE(DoorPresent(nullptr, 5, 5));
}

}  // namespace
