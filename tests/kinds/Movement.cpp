// Movement rates and legality: walking with legs and a gyroscope, rolling,
// flying and jumping, the soft speed limits, time per tile across scales,
// and which movement actions are allowed.
#include <gtest/gtest.h>

#include "tests/kinds/gearbuild.h"

namespace {

class Movement : public hvtest::GearTreeTest {
protected:
    // Brings the master's total mass to the target with its own adjustment.
    static void SetMass(GearPtr master, int32_t target) {
        Weightless(master->SubCom);
        SetNAtt(master->NA, NAG_GEAROPS, NAS_MASSADJUST, 0);
        const int32_t own = ComponentMass(master);
        SetNAtt(master->NA, NAG_GEAROPS, NAS_MASSADJUST, target - GearMass(master) + own);
        ASSERT_EQ(GearMass(master), target);
    }
    // Strips every gear of the tree of its mass.
    static void Weightless(GearPtr list) {
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            SetNAtt(g->NA, NAG_GEAROPS, NAS_MASSADJUST, -30000);
            Weightless(g->SubCom);
            Weightless(g->InvCom);
        }
    }
};

TEST_F(Movement, WalkingNeedsLegsAndAGyroscope) {
    Mek m = Battroid();
    SetMass(m.mecha, 60);
    EXPECT_EQ(CalcWalk(m.mecha), 60);
    EXPECT_EQ(BaseMoveRate(m.mecha, MM_WALK), 55);  // 50 + 10 div 2; the form limit 200 does not bite
    GearUp(m.mecha);
    EXPECT_EQ(NAttValue(m.mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);
    EXPECT_EQ(BaseMoveRate(m.mecha), 55);
    EXPECT_EQ(MoveDesc(m.mecha, MM_WALK), "Walk: 55");

    Wreck(m.leftLeg);  // 2 x 1 < 2 + 2
    EXPECT_EQ(CalcWalk(m.mecha), 0);
    Mek spider = Battroid();
    Sub(spider.mecha, GG_MODULE, GS_LEG, 5);
    Sub(spider.mecha, GG_MODULE, GS_LEG, 5);
    Wreck(spider.leftLeg);  // 2 x 3 >= 4 + 2
    EXPECT_GT(CalcWalk(spider.mecha), 0);

    Mek wobbly = Battroid();
    RemoveGear(wobbly.body->SubCom, wobbly.gyro);
    EXPECT_EQ(BaseMoveRate(wobbly.mecha, MM_WALK), 0);
    EXPECT_FALSE(HasAtLeastOneValidMoveMode(wobbly.mecha));
    SetNAtt(wobbly.mecha->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
    GearUp(wobbly.mecha);
    EXPECT_EQ(NAttValue(wobbly.mecha->NA, NAG_ACTION, NAS_MOVEMODE), 0);
}

TEST_F(Movement, CharactersWalkAndTheSoftLimits) {
    GearPtr pc = BodiedCharacter(10);
    EXPECT_EQ(CalcWalk(pc), 40);
    GearPtr left = Sub(pc, GG_MODULE, GS_LEG, 4);
    Sub(pc, GG_MODULE, GS_LEG, 4);
    Wreck(left);
    EXPECT_EQ(CalcWalk(pc), 20);  // 40 div 10, raised to 20
    GearPtr sprinter = BodiedCharacter(10);
    sprinter->Stat[STAT_SPEED] = 20;
    EXPECT_EQ(CalcWalk(sprinter), 80);
    EXPECT_EQ(BaseMoveRate(sprinter, MM_WALK), 65);
    EXPECT_EQ(BaseMoveRate(sprinter, MM_ROLL), 0);  // no wheels
    EXPECT_EQ(BaseMoveRate(Top(GG_WEAPON, GS_MELEE, 3), MM_WALK), 0);
    EXPECT_EQ(BaseMoveRate(sprinter, 0), 0);
    EXPECT_EQ(BaseMoveRate(sprinter, 5), 0);
}

TEST_F(Movement, TimePerTileAcrossScales) {
    GearPtr pc = BodiedCharacter(10);
    pc->Stat[STAT_SPEED] = 12;  // walks at 48
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_NORMSPEED);
    EXPECT_EQ(Speedometer(pc), 48);
    EXPECT_EQ(CPHMoveRate(pc, 0), 600 / 48);
    EXPECT_EQ(CPHMoveRate(pc, 2), 600 / 48 * 4);
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_TURNLEFT);
    EXPECT_EQ(AdjustedMoveRate(pc, MM_WALK, NAV_TURNLEFT), 48 * 8);
    EXPECT_EQ(CPHMoveRate(pc, 2), MINCPH);  // turning ignores the scale
    SetNAtt(pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_STOP);
    EXPECT_EQ(Speedometer(pc), 0);

    Mek m = Battroid();
    SetMass(m.mecha, 60);
    SetNAtt(m.mecha->NA, NAG_ACTION, NAS_MOVEMODE, MM_WALK);
    SetNAtt(m.mecha->NA, NAG_ACTION, NAS_MOVEACTION, NAV_NORMSPEED);
    EXPECT_EQ(CPHMoveRate(m.mecha, 2), 600 / 55);
    EXPECT_EQ(CPHMoveRate(m.mecha, 0), MINCPH);  // 10 halved twice, raised
}

TEST_F(Movement, JumpingAndFlying) {
    Mek m = Battroid();
    GearPtr jets = Sub(m.body, GG_MOVESYS, GS_FLIGHTJETS, 1);
    const int32_t mass = GearMass(m.mecha);
    // Thrust 90 per size, halved for want of wings: aim at a raw speed of 40.
    for (jets->V = 1; jets->V < 10 && CalcFly(m.mecha, false) < 30; ++jets->V) {
    }
    const int32_t raw = CalcFly(m.mecha, false);
    ASSERT_GE(raw, 30) << mass;
    ASSERT_LT(raw, MINFLIGHTSPEED) << mass;
    EXPECT_EQ(CalcFly(m.mecha, true), MINFLIGHTSPEED);
    EXPECT_EQ(JumpTime(m.mecha), (raw + 1) / 2);
    EXPECT_EQ(MoveDesc(m.mecha, MM_FLY).find("Fly"), std::string::npos);
    EXPECT_EQ(MoveDesc(m.mecha, MM_ROLL), "Roll: NA");

    // A jumper cannot turn in the air, cannot start again before recharging.
    SetNAtt(m.mecha->NA, NAG_ACTION, NAS_MOVEACTION, NAV_STOP);
    SetNAtt(m.mecha->NA, NAG_ACTION, NAS_JUMPRECHARGE, 500);
    EXPECT_FALSE(MoveLegal(m.mecha, MM_FLY, NAV_NORMSPEED, 400));
    EXPECT_TRUE(MoveLegal(m.mecha, MM_FLY, NAV_NORMSPEED, 501));
    EXPECT_TRUE(MoveLegal(m.mecha, MM_FLY, NAV_TURNLEFT, 400));
    EXPECT_FALSE(MoveLegal(m.mecha, MM_FLY, NAV_FULLSPEED, 900));
    EXPECT_FALSE(MoveLegal(m.mecha, MM_SKIM, NAV_REVERSE, 0));
    EXPECT_TRUE(MoveLegal(m.mecha, MM_WALK, NAV_REVERSE, 0));
    EXPECT_FALSE(MoveLegal(m.mecha, MM_WALK, NAV_HOVER, 0));
    EXPECT_FALSE(MoveLegal(nullptr, MM_WALK, NAV_STOP, 0));
}

TEST_F(Movement, WeightlessMechaGetBoundedSpeeds) {
    Mek m = Battroid();
    GearPtr jets = Sub(m.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
    Sub(m.body, GG_MOVESYS, GS_HOVERJETS, 10);
    Sub(m.body, GG_MOVESYS, GS_OVERCHARGERS, 10);
    Weightless(gears_);
    ASSERT_EQ(GearMass(m.mecha), 0);
    // A mass of 0 counts as 1.
    EXPECT_EQ(CalcSkim(m.mecha), CountThrustPoints(m.mecha, MM_SKIM, m.mecha->Scale) * 10);
    EXPECT_EQ(CalcFly(m.mecha, false), FlightThrust(m.mecha) * 10);
    EXPECT_EQ(OverchargeBonus(m.mecha), 0);
    for (int16_t mode = MM_WALK; mode <= MM_FLY; ++mode) {
        EXPECT_GE(BaseMoveRate(m.mecha, mode), 0);
        EXPECT_LE(AdjustedMoveRate(m.mecha, mode, NAV_FULLSPEED), 32767);
    }
    // A Zoanoid always jumps; its jump time still fits.
    m.mecha->S = GS_ZOANOID;
    jets->V = 10;
    EXPECT_GT(JumpTime(m.mecha), 0);
    EXPECT_LE(JumpTime(m.mecha), 32767);
}

}  // namespace
