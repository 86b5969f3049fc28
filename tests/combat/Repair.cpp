// Repair points spent over a gear tree, and a character's use of a repair
// skill: target numbers, tries, the most a try can do, time and fatigue.
#include <gtest/gtest.h>

#include <vector>

#include "combat/action.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

// Tests repair at two levels. ApplyRepairPoints spends a given number of points on a gear and its
// parts and changes that number in place. UseRepairSkill makes the tries of a character, which
// cost mental points, time and stamina, and returns the points repaired. The rounding switch and
// the random source are global, so they are put back after each test.
class Repair : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 2;
        gb->ComTime = 100;
        // Saved before a test can change it, as the switch would otherwise stay set for later
        // tests.
        savedRoundUp_ = CHEAT_DONOTROUNDUP_ARP;
        ResetRandomForTests();
        SeedRandom(5);
    }
    void TearDown() override {
        CHEAT_DONOTROUNDUP_ARP = savedRoundUp_;
        ResetRandomForTests();
        CombatTest::TearDown();
    }
    // A mecha module whose small components use twice the slots it offers.
    GearPtr OverStuffed(GearPtr mecha) {
        GearPtr m = Sub(mecha, GG_MODULE, GS_STORAGE, 1);
        m->Scale = mecha->Scale;
        // Each sensor has to count as one slot for the total to come out at twice the offer, which
        // the test using this module asserts.
        for (int i = 0; i < 2 * ComponentComplexity(m); ++i) Sub(m, GG_SENSOR, GS_MAINSENSOR, 1)->Scale = 0;
        return m;
    }

private:
    bool savedRoundUp_ = false;
};

TEST_F(Repair, PointsOnAMasterGear) {
    Piloted p = Mecha(3, 3, 1);
    SetNAtt(p.mek.mecha->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10);
    ASSERT_EQ(RepairSkillNeeded(p.mek.mecha), NAS_MECHAREPAIR);
    int32_t rp = 4;
    ApplyRepairPoints(p.mek.mecha, NAS_MECHAREPAIR, rp);
    EXPECT_EQ(Struc(p.mek.mecha), 6);
    // The cost of all the damage is taken off, not only what could be paid: 4 - 10 = -6. A
    // negative rest is thus the work left undone.
    EXPECT_EQ(rp, -6);
    rp = 100;
    ApplyRepairPoints(nullptr, NAS_MECHAREPAIR, rp);
    EXPECT_EQ(rp, 100);
}

TEST_F(Repair, OverStuffedModule) {
    struct Case {
        bool roundDown;
        int32_t left;
    } cases[] = {{false, 6}, {true, 7}};
    for (const Case& c : cases) {
        CHEAT_DONOTROUNDUP_ARP = c.roundDown;
        Piloted p = Mecha(3, 3, 1);
        GearPtr m = OverStuffed(p.mek.mecha);
        ASSERT_GT(ComponentComplexity(m), 0);
        ASSERT_EQ(SubComComplexity(m), 2 * ComponentComplexity(m));
        SetNAtt(m->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10);
        EXPECT_EQ(TotalRepairableDamage(m, NAS_MECHAREPAIR), 20);
        int32_t rp = 7;
        ApplyRepairPoints(m, NAS_MECHAREPAIR, rp);
        EXPECT_EQ(Struc(m), c.left) << c.roundDown;
        EXPECT_EQ(rp, 7 - 20);
    }
}

TEST_F(Repair, StatusCostsAreTriedInOrder) {
    // Skill 16 cures status 6 (cost 60) and 1 (cost 10).
    Fighter f = MakeFighter();
    SetNAtt(f.pc->NA, NAG_STATUSEFFECT, 6, 3);
    SetNAtt(f.pc->NA, NAG_STATUSEFFECT, 1, 2);
    // Too little for status 6, which is tried first at 60. It is passed over without taking
    // anything, and status 1 is cured for 10, leaving 5.
    int32_t rp = 15;
    ApplyRepairPoints(f.pc, 16, rp);
    EXPECT_EQ(Att(f.pc, NAG_STATUSEFFECT, 6), 3);
    EXPECT_EQ(Att(f.pc, NAG_STATUSEFFECT, 1), 0);
    EXPECT_EQ(rp, 5);
}

TEST_F(Repair, TargetNumbers) {
    Fighter f = MakeFighter();
    Piloted p = Mecha(3, 3, 1);
    EXPECT_EQ(RepairTargetNumber(f.pc, 16), 10);
    EXPECT_EQ(RepairTargetNumber(f.pc, 20), 5);
    GearPtr small = Walker(4, 4, 1);
    small->Scale = 1;
    EXPECT_EQ(RepairTargetNumber(small, 15), 3);
    // Damage equal to the body's maximum destroys the whole mecha, which the next line makes sure
    // of before the target number is read.
    SetNAtt(p.mek.body->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, GearMaxDamage(p.mek.body));
    ASSERT_TRUE(Destroyed(p.mek.mecha));
    EXPECT_EQ(RepairTargetNumber(p.mek.mecha, 15), 11);
}

TEST_F(Repair, MaxPointsOfATry) {
    Piloted p = Mecha(3, 3, 1);
    Fighter f = MakeFighter(4, 3, 1);
    SetNAtt(f.pc->NA, NAG_SKILL, NAS_MECHAREPAIR, 3);
    SetNAtt(p.mek.mecha->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 50);
    ASSERT_EQ(SkillRank(f.pc, NAS_MECHAREPAIR), 3);
    ASSERT_EQ(p.mek.mecha->Scale, 2);
    // One mental point: one try; the roll beats the target number by far.
    SetNAtt(f.pc->NA, NAG_CONDITION, NAS_MENTALDOWN, CharMental(f.pc) - 1);
    ASSERT_EQ(CurrentMental(f.pc), 1);
    // 119 is the top face of every die size: the roll runs far above.
    QueueRandomDraws(std::vector<int32_t>(30, 119));
    // The roll is high, 1000 points are asked for and 50 damage is there, yet only 10 is mended: a
    // try has a ceiling of its own. The call also works without a board.
    EXPECT_EQ(UseRepairSkill(nullptr, f.pc, p.mek.mecha, NAS_MECHAREPAIR, 1000), 10);
    EXPECT_EQ(Struc(p.mek.mecha), 40);
    EXPECT_EQ(CurrentMental(f.pc), 0);
}

TEST_F(Repair, NoTryWithoutWork) {
    Piloted p = Mecha(3, 3, 1);
    Fighter f = MakeFighter(4, 3, 1);
    SetNAtt(p.mek.mecha->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 50);
    const int32_t mental = CurrentMental(f.pc);
    EXPECT_EQ(UseRepairSkill(gb, f.pc, p.mek.mecha, NAS_MECHAREPAIR, 0), 0);
    EXPECT_EQ(UseRepairSkill(gb, f.pc, p.mek.mecha, 16, 100), 0);
    // Neither a request for nothing nor a skill that finds no work on the mecha may cost a mental
    // point.
    EXPECT_EQ(CurrentMental(f.pc), mental);
    EXPECT_EQ(UseRepairSkill(gb, nullptr, p.mek.mecha, NAS_MECHAREPAIR, 100), 0);
}

TEST_F(Repair, CombatMedicTimeAndStamina) {
    gb->Scale = 0;
    Fighter medic = MakeFighter(4, 4, 1);
    Fighter patient = MakeFighter(5, 4, 1);
    SetNAtt(medic.pc->NA, NAG_TALENT, NAS_COMBATMEDIC, 1);
    SetNAtt(patient.pc->SubCom->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    // A very large damage total keeps all five tries busy: every roll fails.
    for (GearPtr g = patient.pc->SubCom; g != nullptr; g = g->Next) SetNAtt(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1);
    // Zeros are the lowest faces. With no try succeeding the damage stays, so the work does not
    // run out before the fifth try.
    QueueRandomDraws(std::vector<int32_t>(200, 0));
    SetSAtt(gb->Scene->SA, "SPECIAL <UNSAFE>");
    ASSERT_FALSE(IsSafeArea(gb));
    const int32_t stamina = Att(medic.pc, NAG_CONDITION, NAS_STAMINADOWN);
    UseRepairSkill(gb, medic.pc, patient.pc, 20, 1000);
    EXPECT_EQ(Att(medic.pc, NAG_CONDITION, NAS_STAMINADOWN), stamina + 2);
    // The clock's 100 plus five tries at a third of the time, and one more. The order of the
    // integer steps matters: a reaction time of 10 gives 10 * 5 / 3 = 16, while dividing first
    // would give 15.
    EXPECT_EQ(Att(medic.pc, NAG_ACTION, NAS_CALLTIME), 100 + ReactionTime(medic.pc) * 5 / 3 + 1);
}

TEST_F(Repair, ARootThatMayNotStop) {
    Piloted p = Mecha(3, 3, 1);
    Piloted flyer = Mecha(4, 3, 1);
    SetNAtt(p.mek.mecha->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 50);
    Move(flyer.mek.mecha, MM_FLY, NAV_NORMSPEED);
    // No skim rate: a flying mecha may not stop.
    ASSERT_FALSE(MoveLegal(flyer.mek.mecha, NAV_STOP, gb->ComTime));
    // Read from the mecha and not from the pilot, since the mecha is the root that would have to
    // stop and lose the time.
    const int32_t before = Att(flyer.mek.mecha, NAG_ACTION, NAS_CALLTIME);
    // Refused before anything is spent: the damage and the call time are both as they were.
    EXPECT_EQ(UseRepairSkill(gb, flyer.pilot, p.mek.mecha, NAS_MECHAREPAIR, 100), 0);
    EXPECT_EQ(Att(flyer.mek.mecha, NAG_ACTION, NAS_CALLTIME), before);
    EXPECT_EQ(Struc(p.mek.mecha), 50);
}

}  // namespace
