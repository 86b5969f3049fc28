// A character's running condition: morale, reputation, spent stamina and
// mental points, the body a character is given, how far a gear reveals the
// map, and repairs paid out of the fixer's money.
#include <gtest/gtest.h>

#include "tests/kinds/gearbuild.h"
#include "tests/support/sandbox.h"

namespace {

class Condition : public hvtest::GearTreeTest {
protected:
    void TearDown() override {
        ResetAbilityModule();
        GearTreeTest::TearDown();
    }
    static int32_t Morale(GearPtr pc) { return NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE); }
    static void SetMorale(GearPtr pc, int32_t m) { SetNAtt(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE, m); }
    static int32_t Trait(GearPtr pc, int16_t t) { return NAttValue(pc->NA, NAG_CHARDESCRIPTION, (int16_t)-t); }
};

TEST_F(Condition, MoraleIsClampedAndResistanceHalvesGoodMorale) {
    GearPtr pc = BodiedCharacter();
    AddMoraleDmg(pc, 150);
    EXPECT_EQ(Morale(pc), 100);
    SetMorale(pc, 50);
    AddMoraleDmg(pc, -200);
    EXPECT_EQ(Morale(pc), -100);

    // A Resistance value of 3 to 5 rolls one open-ended die of 8 to 12 sides
    // (good morale lifts the statistic behind it).
    SetNAtt(pc->NA, NAG_TALENT, NAS_JACKOFALL, 1);
    pc->Stat[STAT_EGO] = 12;
    SetMorale(pc, -40);
    ASSERT_GE(SkillValue(pc, NAS_RESISTANCE), 3);
    ASSERT_LE(SkillValue(pc, NAS_RESISTANCE), 5);
    QueueRandomDraws({4});  // a roll of 5: at most the blow, so the morale halves first
    AddMoraleDmg(pc, 5);
    EXPECT_EQ(Morale(pc), -15);
    SetMorale(pc, -40);
    QueueRandomDraws({5});  // a roll of 6
    AddMoraleDmg(pc, 5);
    EXPECT_EQ(Morale(pc), -35);

    // Through a mecha the pilot's morale changes; a mecha alone has none.
    Mek m = Battroid();
    AddMoraleDmg(m.mecha, 7);
    EXPECT_EQ(Morale(m.mecha), 0);
    Seat(m, pc);
    SetMorale(pc, 0);
    AddMoraleDmg(m.mecha, 7);
    EXPECT_EQ(Morale(pc), 7);
}

TEST_F(Condition, ReputationAndItsMoraleEffects) {
    struct Case {
        const char* what;
        int16_t trait, start, change;
        int32_t trait_after, morale_after;
    };
    const Case cases[] = {
        {"heroic turns villain: wiped first", 1, 30, -5, -5, 30},
        {"lawful, small slip: not wiped", 2, 30, -1, 29, 10},
        {"sociable, more of the same", 3, 20, 4, 24, -30},
        {"cheerful, one step on", 5, 20, 1, 21, -10},
        {"easygoing against the grain", 4, -20, 6, -14, 30},
        {"from nothing: no morale change", 3, 0, 5, 5, 0},
        {"renown gained", 6, 0, 3, 3, -10},
        {"renown lost", 6, 50, -3, 47, 10},
        {"clamped", 7, 95, 20, 100, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GearPtr pc = BodiedCharacter();
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, (int16_t)-c.trait, c.start);
        AddReputation(pc, c.trait, c.change);
        EXPECT_EQ(Trait(pc, c.trait), c.trait_after);
        EXPECT_EQ(Morale(pc), c.morale_after);
    }
    // Slots outside the seven traits hold gender and age: left alone.
    GearPtr pc = BodiedCharacter();
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, NAV_FEMALE);
    AddReputation(pc, 0, 5);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER), NAV_FEMALE);
}

TEST_F(Condition, StaminaAndMentalPointsSpent) {
    GearPtr pc = BodiedCharacter();
    const int16_t stamina = CurrentStamina(pc);
    ASSERT_GT(stamina, 3);
    AddStaminaDown(pc, 3);
    EXPECT_EQ(CurrentStamina(pc), stamina - 3);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 26), 3);
    AddStaminaDown(pc, 0);
    AddStaminaDown(pc, -4);
    EXPECT_EQ(CurrentStamina(pc), stamina - 3);
    // Exhausted: the effort goes to morale and teaches nothing.
    SetNAtt(pc->NA, NAG_CONDITION, NAS_STAMINADOWN, 1000);
    ASSERT_EQ(CurrentStamina(pc), 0);
    AddStaminaDown(pc, 4);
    EXPECT_EQ(Morale(pc), 4);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 26), 3);

    const int16_t mental = CurrentMental(pc);
    AddMentalDown(pc, 2);
    EXPECT_EQ(CurrentMental(pc), mental - 2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 30), 2);
    EXPECT_EQ(CurrentStamina(nullptr), 0);
}

TEST_F(Condition, ExpandCharacterGivesTheShippedBody) {
    hvtest::ResetDataCopy();
    InitAbilityModule();
    GearPtr pc = Character(10);
    ExpandCharacter(pc);
    struct Part {
        int16_t kind;
        const char* name;
    };
    const Part parts[] = {{GS_HEAD, "Head"},    {GS_BODY, "Torso"},    {GS_ARM, "Right Arm"},
                          {GS_ARM, "Left Arm"}, {GS_LEG, "Right Leg"}, {GS_LEG, "Left Leg"}};
    GearPtr g = pc->SubCom;
    for (const Part& p : parts) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->G, GG_MODULE);
        EXPECT_EQ(g->S, p.kind);
        EXPECT_EQ(g->V, MasterSize(pc));
        EXPECT_EQ(g->Stat[STAT_RESIZABLE], 1);
        EXPECT_EQ(GearSAttValue(g, "NAME"), p.name);
        EXPECT_EQ(GearSAttValue(g, "NAME_I18N"), p.name);
        g = g->Next;
    }
    EXPECT_EQ(g, nullptr);
    GearPtr body = pc->SubCom->Next;
    ASSERT_NE(body->InvCom, nullptr);
    EXPECT_EQ(body->InvCom->G, GG_EXARMOR);
    EXPECT_EQ(GearSAttValue(body->InvCom, "NAME"), "Clothes");
    // The hands carry the names by which NPCs are armed.
    GearPtr rightHand = body->Next->SubCom, leftHand = body->Next->Next->SubCom;
    ASSERT_NE(rightHand, nullptr);
    ASSERT_NE(leftHand, nullptr);
    EXPECT_EQ(rightHand->G, GG_HOLDER);
    EXPECT_EQ(GearSAttValue(rightHand, "NAME"), SAttValue(Ability_Messages, "EXPAND_RightHand"));
    EXPECT_EQ(GearSAttValue(leftHand, "NAME"), SAttValue(Ability_Messages, "EXPAND_LeftHand"));
    EXPECT_NE(GearSAttValue(rightHand, "NAME"), GearSAttValue(leftHand, "NAME"));
    EXPECT_FALSE(GearSAttValue(leftHand, "NAME").empty());
    // Hands come in range: the range check of a loaded design leaves them be.
    for (GearPtr hand : {rightHand, leftHand}) {
        EXPECT_EQ(hand->V, 1);
        const int16_t before = hand->V;
        CheckGearRange(hand);
        EXPECT_EQ(hand->V, before);
    }
    EXPECT_TRUE(NotDestroyed(pc));

    // Once it has parts nothing is added; a stronger body resizes them.
    ExpandCharacter(pc);
    EXPECT_EQ(NumSiblingGears(pc->SubCom), 6);
    pc->Stat[STAT_BODY] = 25;
    ResizeCharacter(pc);
    EXPECT_EQ(pc->SubCom->V, MasterSize(pc));
    EXPECT_GT(pc->SubCom->V, 4);
}

TEST_F(Condition, CommunicatorLevels) {
    GearPtr pc = BodiedCharacter();
    EXPECT_FALSE(HasPCommCapability(pc, PCC_MEMO));
    Inv(pc, GG_ELECTRONICS, GS_PCS, PCC_COMM);
    EXPECT_EQ(PCommRating(pc), PCC_COMM);
    EXPECT_TRUE(HasPCommCapability(pc, PCC_PHONE));
    EXPECT_FALSE(HasPCommCapability(pc, PCC_NEWS));
    EXPECT_FALSE(HasPCommCapability(nullptr, 0));
}

TEST_F(Condition, MappingRangeAcrossScales) {
    Mek m = Battroid();
    m.sensor->V = 3;
    GearPtr pilot = BodiedCharacter();
    pilot->Stat[STAT_PERCEPTION] = 12;
    Seat(m, pilot);
    EXPECT_EQ(MappingRange(m.mecha, 0), (3 + 4) * 4);
    EXPECT_EQ(MappingRange(m.mecha, 2), 7);
    GearPtr walker = BodiedCharacter();
    walker->Stat[STAT_PERCEPTION] = 12;
    EXPECT_EQ(MappingRange(walker, 2), 2);
    EXPECT_EQ(MappingRange(walker, 1), 4);
    EXPECT_EQ(MappingRange(walker, 9), 1);
    EXPECT_EQ(MappingRange(nullptr, 0), 0);
}

TEST_F(Condition, PitFixBuysSuccessWithMoney) {
    Mek m = Battroid();
    GearPtr fixer = BodiedCharacter();
    SetNAtt(fixer->NA, NAG_TALENT, NAS_JACKOFALL, 1);
    ASSERT_EQ(RepairSkillNeeded(m.arm), NAS_MECHAREPAIR);
    ASSERT_EQ(SkillValue(fixer, NAS_MECHAREPAIR), 4);  // one open-ended d10
    SetNAtt(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 5);
    SetNAtt(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS, 100);
    QueueRandomDraws({9, 1});  // 10, rolled again: 12, so 12 div 5 - 2 = 0
    EXPECT_EQ(PitFix(m.arm, fixer), 1);
    EXPECT_EQ(NAttValue(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), 0);
    EXPECT_EQ(NAttValue(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS), 100 - 5 - 5);

    // Broke and botched: the damage grows by the damage times the shortfall.
    SetNAtt(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 2);
    SetNAtt(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS, 0);
    QueueRandomDraws({0});  // 1: 1 div 5 - 2 = -2
    EXPECT_EQ(PitFix(m.arm, fixer), -2);
    EXPECT_EQ(NAttValue(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), 2 + 2 * 2);

    // A good roll costs less; armour is repaired on its own roll.
    SetNAtt(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10);
    SetNAtt(m.arm->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, 9);
    SetNAtt(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS, 50);
    QueueRandomDraws({9, 9, 1, 9, 4});  // 10+10+2 = 22: result 2; then 10+5 = 15: result 1
    EXPECT_EQ(PitFix(m.arm, fixer), 2);
    EXPECT_EQ(NAttValue(m.arm->NA, NAG_DAMAGE, NAS_STRUCDAMAGE), 0);
    EXPECT_EQ(NAttValue(m.arm->NA, NAG_DAMAGE, NAS_ARMORDAMAGE), 0);
    EXPECT_EQ(NAttValue(fixer->NA, NAG_EXPERIENCE, NAS_CREDITS), 50 - (6 - 2) * 10 / 5 - 3);

    EXPECT_EQ(PitFix(m.arm, fixer), 10);  // nothing to repair
    EXPECT_EQ(PitFix(nullptr, fixer), 32766);
}

}  // namespace
