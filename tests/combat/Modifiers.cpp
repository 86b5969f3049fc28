// The to-hit modifier, the weight penalty and the attack skill.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

// Measures single terms of the to-hit modifier by subtraction: two calls differ in one condition,
// so whatever else they add up cancels out. The weight tests call the helpers beneath that sum
// directly, with masses forced to round numbers so that the penalty can be worked out by hand. The
// last test checks which skill number an attacking gear asks for. Targets are often moved off the
// map to keep range and terrain out of a comparison.
class Modifiers : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
    }
    // Sets the gear's mass to exactly m.
    static void SetMass(GearPtr g, int32_t m) {
        SetNAtt(g->NA, NAG_GEAROPS, NAS_MASSADJUST, 0);
        SetNAtt(g->NA, NAG_GEAROPS, NAS_MASSADJUST, m - GearMass(g));
        ASSERT_EQ(GearMass(g), m);
    }
    // A size-5 mecha of scale 2 with a body and an arm and no hands.
    struct Handless {
        GearPtr mecha, body, arm;
    };
    Handless HandlessMecha() {
        Handless h{};
        // The mecha joins the fixture's list as a root, and the two modules hang below it.
        h.mecha = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5, 2);
        h.body = AddBareSub(h.mecha, GG_MODULE, GS_BODY, 5, 2);
        h.arm = AddBareSub(h.mecha, GG_MODULE, GS_ARM, 5, 2);
        return h;
    }
};

TEST_F(Modifiers, ScaleAndCalledShotsUnlessBlast) {
    Fighter f = MakeFighter();
    GearPtr rifle = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
    Handless h = HandlessMecha();
    GearPtr mechaGun = AddBareSub(h.arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    struct Case {
        const char* name;
        GearPtr attacker, target;
        int32_t term;
    };
    const Case cases[] = {
        {"a person shoots a mecha", rifle, h.mecha, +8},
        {"a mecha shoots a person", mechaGun, f.pc, -8},
        {"a called shot at an arm", mechaGun, h.arm, -5},
        {"a called shot at a weapon in an arm", mechaGun, mechaGun, -10},
        {"the same scale", rifle, f.pc, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The BLAST attribute drops just the scale and called-shot terms, so the difference
        // between the two calls is exactly those.
        EXPECT_EQ(CalcTotalModifiers(gb, c.attacker, c.target, 0, "") -
                      CalcTotalModifiers(gb, c.attacker, c.target, 0, "BLAST 2"),
                  c.term);
    }
}

TEST_F(Modifiers, BurstsAddToTheRoll) {
    Handless h = HandlessMecha();
    GearPtr gun = AddBareSub(h.arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    GearPtr blade = AddBareSub(h.arm, GG_WEAPON, GS_MELEE, 5, 2);
    GearPtr target = AddBare(gears_, nullptr, GG_MECHA, GS_BATTROID, 5, 2);
    struct Case {
        GearPtr weapon;
        int16_t atOp;
        int32_t term;
    };
    // The bonus is half the burst rounded down and capped at 5: 9 gives 4, while 25 would give 12
    // and stops at 5. A blade gets nothing.
    const Case cases[] = {{gun, 1, 0}, {gun, 2, 1}, {gun, 9, 4}, {gun, 10, 5}, {gun, 25, 5}, {blade, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atOp);
        EXPECT_EQ(CalcTotalModifiers(gb, c.weapon, target, c.atOp, "") - CalcTotalModifiers(gb, c.weapon, target, 0, ""),
                  c.term);
    }
    // A module attacks at -2 and has no weapon terms.
    gun->Stat[STAT_ACCURACY] = 2;
    // The gun adds its accuracy of 2 and the arm takes the module's -2, which puts them 4 apart.
    EXPECT_EQ(CalcTotalModifiers(gb, gun, target, 0, "") - CalcTotalModifiers(gb, h.arm, target, 0, ""), 2 + 2);
}

TEST_F(Modifiers, TargetMovement) {
    Fighter f = MakeFighter();
    GearPtr rifle = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
    GearPtr stopped = Walker(8, 5, 2);
    GearPtr immobile = Walker(9, 5, 2);
    SetNAtt(immobile->NA, NAG_ACTION, NAS_MOVEMODE, MM_FLY);  // no wings: no speed at all
    ASSERT_EQ(BaseMoveRate(immobile), 0);
    // Both stand off the map so that only the movement differs.
    for (GearPtr g : {stopped, immobile, f.pc}) SetNAtt(g->NA, NAG_LOCATION, NAS_X, 0);
    EXPECT_EQ(CalcTotalModifiers(gb, rifle, immobile, 0, "") - CalcTotalModifiers(gb, rifle, stopped, 0, ""),
              IMMOBILEPENALTY - STOPPENALTY);
    GearPtr runner = Walker(10, 5, 2);
    SetNAtt(runner->NA, NAG_LOCATION, NAS_X, 0);
    SetNAtt(runner->NA, NAG_ACTION, NAS_MOVEACTION, NAV_FULLSPEED);
    const int16_t spd = CalcRelativeSpeed(runner, gb);
    // Below one full step the division would give 0 and the check would prove nothing about speed.
    ASSERT_GE(spd, CLICKSPERPENALTY);
    // A moving target loses the stop term and gains the speed term. Subtracting the stopped
    // target's value therefore takes STOPPENALTY away once more.
    EXPECT_EQ(CalcTotalModifiers(gb, rifle, runner, 0, "") - CalcTotalModifiers(gb, rifle, stopped, 0, ""),
              -(spd / CLICKSPERPENALTY) - STOPPENALTY);
    // The attacker's own movement: stopped +3, running -3.
    const int16_t still = CalcTotalModifiers(gb, rifle, stopped, 0, "");
    SetNAtt(f.pc->NA, NAG_ACTION, NAS_MOVEACTION, NAV_FULLSPEED);
    // The value in still contains the bonus for standing, so that has to come off before the
    // running penalty is applied.
    EXPECT_EQ(CalcTotalModifiers(gb, rifle, stopped, 0, ""), still - STOPBONUS - RUNPENALTY);
}

TEST_F(Modifiers, RangeBands) {
    struct Case {
        int16_t weaponRange, distance;
        int32_t term;
    };
    // For range 10, distances 2 to 5 lie under the minimum and cost 6 minus the distance, but
    // distance 1 is free. Up to the range the term is +2, up to twice the range 0, and beyond that
    // -3. Range 6 has no such penalty at distance 2.
    const Case cases[] = {
        {10, 1, 0},  {10, 2, -4}, {10, 5, -1}, {10, 6, 2},  {10, 10, 2}, {10, 11, 0},
        {10, 20, 0}, {10, 21, -3}, {6, 2, 2},  {6, 6, 2},   {6, 7, 0},   {6, 13, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weaponRange << " at " << c.distance);
        Fighter f = MakeFighter(3, 3, 1);
        GearPtr rifle = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
        rifle->Stat[STAT_RANGE] = c.weaponRange;
        // Both targets are built alike on the same tile; moving one off the map leaves the range
        // term as the only difference.
        GearPtr near = Walker((int16_t)(3 + c.distance), 3, 2);
        GearPtr off = Walker((int16_t)(3 + c.distance), 3, 2);
        SetNAtt(off->NA, NAG_LOCATION, NAS_X, 0);  // off the map: no map terms
        ASSERT_EQ(Range(gb, f.pc, near), c.distance);
        EXPECT_EQ(CalcTotalModifiers(gb, rifle, near, 0, "") - CalcTotalModifiers(gb, rifle, off, 0, ""), c.term);
    }
}

TEST_F(Modifiers, WeightAndTheFreeHand) {
    Fighter f = MakeFighter();
    f.pc->Stat[2] = 12;
    ASSERT_EQ(Firing_Weight_Limit(f.pc), 12);
    GearPtr rifle = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
    SetMass(rifle, 30);
    ASSERT_EQ(Firing_Weight(rifle, 0), 30);
    bool needHand = false;
    // The odd start value proves that the call writes this result; a 0 left from before would pass
    // unnoticed.
    int16_t withHand = 99;
    // The excess is 30 - 12 = 18, half of it is 9, and with the flat 5 the penalty comes to -14.
    EXPECT_EQ(WeaponWeightModifier(rifle, 0, f.pc, needHand, withHand), -5 - (30 - 12) / 2);
    EXPECT_TRUE(needHand);
    EXPECT_EQ(withHand, 0);
    // A second, empty hand carries the weight.
    Sub(Sub(f.pc, GG_MODULE, GS_ARM, 2), GG_HOLDER, 0, 0);
    ASSERT_TRUE(HasFreeHand(f.pc));
    EXPECT_EQ(WeaponWeightModifier(rifle, 0, f.pc, needHand, withHand), 0);
    EXPECT_TRUE(needHand);
    // Melee weapons weigh double; bursts add half the shots.
    EXPECT_EQ(Firing_Weight(rifle, 4), 30 + 6);
    GearPtr club = Held(f, GG_WEAPON, GS_MELEE, 3);
    SetMass(club, 7);
    // Twice 7 is 14: the attack option of 4, which made the rifle heavier, adds nothing to a melee
    // weapon.
    EXPECT_EQ(Firing_Weight(club, 4), 14);
}

TEST_F(Modifiers, MechaWeightLimits) {
    Handless h = HandlessMecha();
    EXPECT_EQ(Firing_Weight_Limit(h.mecha), 12);
    // A prop is neither a character nor a mecha and gets a flat limit.
    EXPECT_EQ(Firing_Weight_Limit(AddBare(gears_, nullptr, GG_PROP, 0, 5)), 100);
    GearPtr inArm = AddBareSub(h.arm, GG_WEAPON, GS_BALLISTIC, 5, 2);
    GearPtr inBody = AddBareSub(h.body, GG_WEAPON, GS_BALLISTIC, 5, 2);
    SetMass(inArm, 20);
    SetMass(inBody, 20);
    bool needHand = false;
    int16_t withHand = 0;
    // W = 20 x 3 = 60 against 36 in an arm, 72 in the body.
    EXPECT_EQ(WeaponWeightModifier(inArm, 0, h.mecha, needHand, withHand), -5 - ((60 - 36) / 3) / 2);
    EXPECT_TRUE(needHand);
    EXPECT_EQ(WeaponWeightModifier(inBody, 0, h.mecha, needHand, withHand), 0);
    // A weapon in the body asks for no hand, and the call must clear the flag left true by the
    // arm.
    EXPECT_FALSE(needHand);
}

TEST_F(Modifiers, TheAttackSkill) {
    Handless h = HandlessMecha();
    Fighter f = MakeFighter();
    GearPtr gun = AddBareSub(h.arm, GG_WEAPON, GS_BALLISTIC, 10, 2);
    GearPtr cannon = AddBareSub(h.arm, GG_WEAPON, GS_BEAMGUN, 11, 2);
    GearPtr grenade = Inv(f.pc, GG_AMMO, GS_GRENADE, 5);
    grenade->Stat[STAT_GRENADESKILL] = 2;
    struct Case {
        const char* name;
        GearPtr g;
        const char* useSkill;
        int16_t skill;
    };
    // Each sword is a new gear, so a UseSkill written on one does not reach the next. Numbers
    // beyond the table and 0 are ignored: the sword falls back to 8 and the arm to 4.
    const Case cases[] = {
        {"mecha punch", h.arm, "", 4},
        {"martial arts", f.arm, "", 9},
        {"mecha gun", gun, "", 1},
        {"heavy beam gun", cannon, "", 2},
        {"personal sword", Held(f, GG_WEAPON, GS_MELEE), "", 8},
        {"grenade", grenade, "", 7},
        {"UseSkill 17", Held(f, GG_WEAPON, GS_MELEE), "17", 17},
        {"UseSkill 99 is beyond the table", Held(f, GG_WEAPON, GS_MELEE), "99", 8},
        {"UseSkill 0", h.arm, "0", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The attribute is written only when the case has one, so the other gears show the choice
        // made from their own type.
        if (*c.useSkill != '\0') SetSAtt(c.g->SA, std::string("UseSkill <") + c.useSkill + ">");
        EXPECT_EQ(AttackSkillNeeded(c.g), c.skill);
    }
    // No weapon gives 0, which the cases above treat as no skill.
    EXPECT_EQ(AttackSkillNeeded(nullptr), 0);
}

}  // namespace
