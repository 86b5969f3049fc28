// Pilots and skill values: finding the pilot of a gear, the one measure of
// skill for characters, mecha and units, whether a gear can act and how
// often, and the names shown for pilots.
#include <gtest/gtest.h>

#include "tests/kinds/gearbuild.h"

namespace {

constexpr int16_t kMechaGunnery = 1;   // governed by Reflexes, mecha targeting
constexpr int16_t kMechaPiloting = 5;  // governed by Reflexes, mecha manoeuvre

class SkillValue : public hvtest::GearTreeTest {
protected:
    // A character whose skill value in skill 1 is stat div 3 + rank (+ 2 div 3).
    GearPtr Gunner(int16_t reflexes, int16_t rank, bool jack = false) {
        GearPtr pc = BodiedCharacter(10);
        pc->Stat[STAT_REFLEXES] = reflexes;
        SetNAtt(pc->NA, NAG_SKILL, kMechaGunnery, rank);
        if (jack) SetNAtt(pc->NA, NAG_TALENT, NAS_JACKOFALL, 1);
        return pc;
    }
};

TEST_F(SkillValue, CharacterRankStatisticAndUntrainedPenalty) {
    struct Case {
        const char* what;
        int16_t reflexes, rank;
        bool jack;
        int16_t value;
    };
    const Case cases[] = {
        {"trained", 12, 5, false, 9},
        {"untrained", 12, 0, false, 2},
        {"untrained, jack of all trades", 12, 0, true, 4},
        {"untrained, every statistic at the floor", 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GearPtr pc = Gunner(c.reflexes, c.rank, c.jack);
        if (c.reflexes == 0)
            for (int i = 1; i <= NUM_CHAR_STATS; ++i) pc->Stat[i] = 0;
        EXPECT_EQ(::SkillValue(pc, kMechaGunnery), c.value);
    }
    // A skill modifier adds its bonus once.
    GearPtr modded = Gunner(12, 5);
    GearPtr mod = Sub(modded, GG_MODIFIER, GS_SKILLMODIFIER, 0);
    mod->Stat[STAT_SKILLTOMODIFY] = kMechaGunnery;
    mod->Stat[STAT_SKILLMODBONUS] = 2;
    EXPECT_EQ(::SkillValue(modded, kMechaGunnery), 11);

    // Rage: bad morale (positive damage) lends rank, high spirits cost it.
    GearPtr angry = Gunner(12, 5);
    SetNAtt(angry->NA, NAG_TALENT, NAS_RAGE, 1);
    SetNAtt(angry->NA, NAG_CONDITION, NAS_MORALEDAMAGE, 45);
    const int16_t sour = ::SkillValue(angry, kMechaGunnery);
    SetNAtt(angry->NA, NAG_TALENT, NAS_RAGE, 0);
    EXPECT_EQ(sour, ::SkillValue(angry, kMechaGunnery) + 45 / 20);
    SetNAtt(angry->NA, NAG_TALENT, NAS_RAGE, 1);
    SetNAtt(angry->NA, NAG_CONDITION, NAS_MORALEDAMAGE, -30);
    const int16_t calm = ::SkillValue(angry, kMechaGunnery);
    SetNAtt(angry->NA, NAG_TALENT, NAS_RAGE, 0);
    EXPECT_EQ(calm, ::SkillValue(angry, kMechaGunnery) - 2);

    GearPtr dead = Gunner(12, 5);
    Wreck(dead->SubCom);
    EXPECT_EQ(::SkillValue(dead, kMechaGunnery), 0);
    EXPECT_EQ(::SkillValue(Gunner(12, 5), 0), 0);
    EXPECT_EQ(::SkillValue(Gunner(12, 5), 42), 0);
    EXPECT_EQ(::SkillValue(nullptr, 1), 0);
}

TEST_F(SkillValue, MechaThroughItsPilot) {
    Mek m = Battroid();
    EXPECT_EQ(LocatePilot(m.mecha), nullptr);
    EXPECT_EQ(::SkillValue(m.mecha, kMechaPiloting), 0);
    EXPECT_FALSE(GearOperational(m.mecha));

    GearPtr pilot = BodiedCharacter(10);
    pilot->Stat[STAT_REFLEXES] = 12;
    SetNAtt(pilot->NA, NAG_SKILL, kMechaPiloting, 5);
    ASSERT_EQ(::SkillValue(pilot, kMechaPiloting), 9);
    Seat(m, pilot);
    EXPECT_EQ(LocatePilot(m.mecha), pilot);
    EXPECT_EQ(LocatePilot(m.arm), pilot);  // from any part, through its master
    EXPECT_EQ(LocatePilot(pilot), pilot);
    EXPECT_TRUE(GearActive(m.mecha));

    const int16_t rating = MechaManeuver(m.mecha);
    EXPECT_EQ(::SkillValue(m.mecha, kMechaPiloting), std::max(9 + rating, 1));
    EXPECT_EQ(::SkillValue(m.mecha, kMechaGunnery), std::max(2 + MechaTargeting(m.mecha), 1));

    Wreck(pilot->SubCom);  // the pilot's head
    EXPECT_EQ(::SkillValue(m.mecha, kMechaPiloting), 0);
    EXPECT_FALSE(GearOperational(m.mecha));
    EXPECT_FALSE(GearActive(m.mecha));
}

TEST_F(SkillValue, UnitTakesItsBestMemberAndHelpers) {
    GearPtr unit = Top(GG_UNIT, 0, 0);
    for (int16_t rank : {8, 3, 0}) {  // skill values 12, 7 and 4 (jack of all trades)
        GearPtr pc = Gunner(12, rank, rank == 0);
        DelinkGear(gears_, pc);
        InsertSubCom(unit, pc);
    }
    EXPECT_EQ(::SkillValue(unit->SubCom, kMechaGunnery), 12);
    EXPECT_EQ(::SkillValue(unit, kMechaGunnery), 12 + 12 / 5 + 7 / 5);
    EXPECT_EQ(::SkillValue(Top(GG_UNIT, 0, 0), kMechaGunnery), 1);
    EXPECT_EQ(::SkillValue(Top(GG_SCENE, 0, 0), kMechaGunnery), 0);
}

TEST_F(SkillValue, ReactionTimeFromInitiative) {
    // Initiative is governed by Speed: value = rank + (Speed + 2) div 3.
    struct Case {
        int16_t rank;
        int16_t value, seconds;
    };
    const Case cases[] = {{-1, 3, 30}, {25, 29, 6}, {96, 100, 2}};
    for (const Case& c : cases) {
        GearPtr pc = BodiedCharacter(10);
        SetNAtt(pc->NA, NAG_SKILL, NAS_INITIATIVE, c.rank);
        SetNAtt(pc->NA, NAG_TALENT, NAS_JACKOFALL, 1);  // no untrained penalty
        ASSERT_EQ(::SkillValue(pc, NAS_INITIATIVE), c.value);
        EXPECT_EQ(ReactionTime(pc), c.seconds) << c.value;
    }
    EXPECT_EQ(ReactionTime(nullptr), 0);
}

TEST_F(SkillValue, PilotNames) {
    Mek m = Battroid();
    SetSAtt(m.mecha->SA, "NAME <Ironside>");
    EXPECT_EQ(PilotName_ORG(m.arm), "Ironside");
    GearPtr pilot = BodiedCharacter();
    SetSAtt(pilot->SA, "NAME <Vera Kask>");
    Seat(m, pilot);
    EXPECT_EQ(PilotName_ORG(m.arm), "Vera Kask");
    EXPECT_EQ(PilotName(m.mecha), GearName(pilot));
    SetSAtt(m.mecha->SA, "PILOT <Vera Kask>");
    EXPECT_EQ(LancemateMenuName(nullptr, m.mecha), FullGearName(m.mecha) + " (Vera Kask)");
    EXPECT_EQ(LancemateMenuName(nullptr, pilot), FullGearName(pilot));
}

}  // namespace
