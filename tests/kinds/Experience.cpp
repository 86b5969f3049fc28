// Experience and advancement: total experience with its morale effect,
// experience scaled by the worth of what was beaten, skill experience that
// raises a rank, and the skill a repair needs.
#include <gtest/gtest.h>

#include "tests/kinds/gearbuild.h"

namespace {

class Experience : public hvtest::GearTreeTest {
protected:
    static int32_t SkillXP(GearPtr pc, int16_t skill) {
        return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + skill);
    }
};

TEST_F(Experience, SkillExperienceRaisesTheRankAtItsCost) {
    GearPtr pc = BodiedCharacter();
    SetNAtt(pc->NA, NAG_SKILL, 7, 2);
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + 7, 190);
    EXPECT_TRUE(DoleSkillExperience(pc, 7, 10));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, 7), 3);
    EXPECT_EQ(SkillXP(pc, 7), 0);
    // One call raises one rank, even with experience for two.
    EXPECT_TRUE(DoleSkillExperience(pc, 7, 1000));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, 7), 4);
    EXPECT_EQ(SkillXP(pc, 7), 1000 - SkillAdvCost(nullptr, 3));
    EXPECT_FALSE(DoleSkillExperience(pc, 8, 50));
    EXPECT_EQ(SkillXP(pc, 8), 50);

    // An unknown skill is learnt by training, not by use, unless allowed.
    EXPECT_FALSE(DoleSkillExperience(pc, 9, 500));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, 9), 0);
    EXPECT_EQ(SkillXP(pc, 9), 500);
    DIRECT_SKILL_LEARNING = true;
    EXPECT_TRUE(DoleSkillExperience(pc, 9, 0));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, 9), 1);

    // Through a mecha the pilot learns; without one nothing happens.
    Mek m = Battroid();
    EXPECT_FALSE(DoleSkillExperience(m.mecha, 7, 10));
    Seat(m, pc);
    EXPECT_TRUE(DoleSkillExperience(m.mecha, 7, 10));
    EXPECT_EQ(NAttValue(pc->NA, NAG_SKILL, 7), 5);
    EXPECT_EQ(SkillXP(pc, 7), 1000 - SkillAdvCost(nullptr, 3) + 10 - SkillAdvCost(nullptr, 4));
}

TEST_F(Experience, TotalExperienceAndMorale) {
    GearPtr pc = BodiedCharacter();
    QueueRandomDraws({2});  // not below 2: morale unchanged
    DoleExperience(pc, 2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE), 0);
    QueueRandomDraws({1});
    DoleExperience(pc, 2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 4);
    EXPECT_EQ(NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE), -1);
}

TEST_F(Experience, ExperienceScaledByTheTargetsWorth) {
    GearPtr pc = BodiedCharacter();
    const int64_t mine = std::max<int32_t>(GearValue(pc), 1);
    // A monster of threat 5 is worth at least 150 x 25 - 100 x 5 = 3250.
    GearPtr monster = Character(10);
    monster->V = 5;
    const int64_t worth = std::max<int64_t>(GearValue(monster), 3250);
    DoleExperience(pc, monster, 2);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), std::max<int64_t>(2 * worth / mine, 1));
    // A worthless target still gives 1; so does no target at all.
    GearPtr pebble = Top(GG_SWAG, 0, 0);
    SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, 0);
    DoleExperience(pc, pebble, 1);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 1);
    DoleExperience(pc, nullptr, -50);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 2);
    // From a target: only when there is none.
    DoleExperienceFromTarget(pc, monster, 5);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 2);
    DoleExperienceFromTarget(pc, nullptr, 5);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 7);
}

TEST_F(Experience, RepairSkillByMaterialAndPlace) {
    Mek m = Battroid();
    GearPtr pc = BodiedCharacter();
    GearPtr arm = Sub(pc, GG_MODULE, GS_ARM, 2);
    GearPtr implant = Sub(arm, GG_SENSOR, GS_MAINSENSOR, 1);
    SetNAtt(implant->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_METAL);
    GearPtr carried = Inv(pc, GG_WEAPON, GS_MELEE, 2);
    SetNAtt(carried->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_METAL);
    GearPtr meatPack = Inv(pc, GG_SWAG, 0, 1);
    SetNAtt(meatPack->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
    GearPtr biotechArm = Sub(m.mecha, GG_MODULE, GS_ARM, 5);
    SetNAtt(biotechArm->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_BIOTECH);
    ASSERT_EQ(NAttValue(arm->NA, NAG_GEAROPS, NAS_MATERIAL), NAV_MEAT);
    struct Case {
        const char* what;
        GearPtr part;
        int16_t skill;
    };
    const Case cases[] = {
        {"mecha part", m.arm, NAS_MECHAREPAIR},   {"biotech part", biotechArm, 22},
        {"cyberware", implant, 24},               {"carried tool", carried, 23},
        {"meat in the pack", meatPack, 22},       {"wounded arm", arm, 20},
        {"nothing", nullptr, 32766},              {"no master", Top(GG_WEAPON, GS_MELEE, 2), 32766},
    };
    for (const Case& c : cases) EXPECT_EQ(RepairSkillNeeded(c.part), c.skill) << c.what;
    Wreck(arm);
    EXPECT_EQ(RepairSkillNeeded(arm), 16);
}

TEST_F(Experience, SkillsAndTalentsOfThePilot) {
    Mek m = Battroid();
    GearPtr pc = BodiedCharacter();
    SetNAtt(pc->NA, NAG_SKILL, 3, 2);
    SetNAtt(pc->NA, NAG_TALENT, NAS_SNIPER, 1);
    SetNAtt(pc->NA, NAG_SKILL, NAS_LEADERSHIP, 4);
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, 40);
    Seat(m, pc);
    EXPECT_TRUE(HasSkill(m.mecha, 3));
    EXPECT_FALSE(HasSkill(m.mecha, 4));
    EXPECT_EQ(SkillRank(m.mecha, 3), 2);
    EXPECT_TRUE(HasTalent(m.arm, NAS_SNIPER));
    EXPECT_EQ(LancematePoints(m.mecha), (10 + 4 + 4) / 4);
    EXPECT_EQ(LancematePoints(nullptr), 0);
}

}  // namespace
