// Damage capacity, armour, current statistics, skill ranks and encumbrance.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "tests/support/gearmake.h"

namespace {

using hvtest::AddBare;

// The group number and two slot numbers that the tests hand to SetNAtt to make a character hungry
// or change its morale.
constexpr int16_t kCondition = 9, kHunger = 2, kMorale = 3;

// Gears built by a test hang on `list` or beneath a gear that does, so the one DisposeGear call in
// TearDown frees them whatever the test did. The kind rules are shared by the whole program and
// several tests edit them through EditRulesOfKind, so they are cleared on both sides of a test.
class DamageCapacity : public ::testing::Test {
protected:
    void SetUp() override { ClearKindRules(); }
    void TearDown() override {
        DisposeGear(list);
        ClearKindRules();
    }
    // A character with every statistic at `value`.
    GearPtr Character(int16_t value) {
        // The character goes into the top level of `list` with no parent, so nothing above it can
        // add to its statistics.
        GearPtr pc = AddBare(list, nullptr, GG_CHARACTER);
        // Statistics are numbered from 1, so element 0 is left alone.
        for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = value;
        return pc;
    }
    GearPtr list = nullptr;
};

TEST_F(DamageCapacity, ScaleDP) {
    struct Case {
        int16_t points, scale, material, dp;
    };
    // The factor depends on scale and material together: for material 0 it is 25 at scale 2 (10
    // gives 250) but 3 at scale 0 (10 gives 30). A value of 0 stays 0, and -1 passes through
    // unscaled because it marks a gear without damage points rather than an amount.
    const Case cases[] = {
        {10, 2, 0, 250}, {10, 0, 1, 20}, {10, 0, 0, 30}, {10, 1, 2, 60}, {0, 3, 0, 0},
        {-1, 2, 0, -1},  {10, 1, 1, 40}, {10, 1, 7, 10}, {10, 3, 7, 250}, {10, -2, 2, 30},
        {10, 9, 0, 32767},  // beyond the 16-bit range: saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleDP(c.points, c.scale, c.material), c.dp)
            << c.points << " " << c.scale << " " << c.material;
    }
}

TEST_F(DamageCapacity, BaseDamageByKind) {
    // Doubling V shows that the hook was asked: a weapon of V 4 must give 8, not 4.
    EditRulesOfKind(GG_WEAPON)->BaseDamage = [](GearPtr g) { return (int16_t)(g->V * 2); };
    EditRulesOfKind(GG_SHIELD)->BaseDamage = [](GearPtr) { return (int16_t)99; };  // not read
    struct Case {
        int16_t G, V, dp;
    };
    // Kinds fall into groups: a fixed 1 or 0 whatever V is, V itself for props and metaterrain,
    // the hook for weapons, and -1 for the rest. The shield expects -1 although its hook would
    // return 99.
    const Case cases[] = {
        {GG_WEAPON, 4, 8},      {GG_SENSOR, 4, -1},  // empty row
        {GG_HOLDER, 4, 1},      {GG_SWAG, 4, 1},      {GG_WEAPONADDON, 4, 1},
        {GG_PROP, 4, 4},        {GG_METATERRAIN, 6, 6}, {GG_REPAIRFUEL, 4, 0},
        {GG_CONSUMABLE, 4, 0},  {GG_MODIFIER, 4, 0},  {GG_MECHA, 4, -1},
        {GG_COCKPIT, 4, -1},    {GG_SHIELD, 4, -1},   {GG_EXARMOR, 4, -1},
        {GG_SCENE, 4, -1},      {21, 4, -1},
    };
    for (const Case& c : cases) {
        GearPtr g = AddBare(list, nullptr, c.G, 0, c.V);
        EXPECT_EQ(UnscaledMaxDamage(g), c.dp) << c.G;
    }
}

TEST_F(DamageCapacity, MaxDamageUsesScaleAndMaterial) {
    // V 10 at scale 2 gives 10 x 25 = 250. With the meat material set below, the factor drops to
    // 20 and the same prop gives 200.
    GearPtr prop = AddBare(list, nullptr, GG_PROP, 0, 10, 2);
    EXPECT_EQ(GearMaxDamage(prop), 250);
    SetNAtt(prop->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
    EXPECT_EQ(GearMaxDamage(prop), 200);
    // The base of -1 must come out as -1, not multiplied by the scale factor.
    GearPtr cockpit = AddBare(list, nullptr, GG_COCKPIT, 0, 0, 2);
    EXPECT_EQ(GearMaxDamage(cockpit), -1);
    cockpit->G = GG_DISPOSEGEAR;
    EXPECT_EQ(GearMaxDamage(cockpit), 0);
    EXPECT_EQ(GearMaxDamage(nullptr), 0);
}

TEST_F(DamageCapacity, ArmourByKindAndForm) {
    GearPtr mek = AddBare(list, nullptr, GG_MECHA, 3, 5, 2);  // Arachnoid
    GearPtr storage = AddBare(mek->SubCom, mek, GG_MODULE, 8, 4, 2);
    storage->Stat[1] = 3;
    SetNAtt(storage->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);  // armour scales as metal anyway
    // 150 is 6 points at the metal factor of 25 for scale 2. Were the meat material used, the
    // factor of 20 would give 120.
    EXPECT_EQ(GearMaxArmor(storage), 150);
    // GroundHugger is worth one point more than Arachnoid here, 7 x 25 = 175, so the answer
    // depends on the mecha above the module and not on the module alone.
    mek->S = 2;  // GroundHugger
    EXPECT_EQ(GearMaxArmor(storage), ScaleDP(7, 2, 0));
    storage->Stat[1] = -2;  // 0: no armour, no form bonus
    EXPECT_EQ(GearMaxArmor(storage), 0);
    mek->S = 0;

    struct Case {
        int16_t G, S, V, stat1, armor;
    };
    // These gears have no mecha above them, so no form bonus enters. Modules, cockpits and
    // supports give Stat[1]; the shield and the external armour ignore the 9 in it and give 8 and
    // 4 for a V of 4; metaterrain gives its V and weapons give 0.
    const Case cases[] = {
        {GG_MODULE, 3, 4, 3, 3}, {GG_COCKPIT, 0, 4, 2, 2},  {GG_SUPPORT, 1, 4, 5, 5},
        {GG_SHIELD, 0, 4, 9, 8}, {GG_EXARMOR, 1, 4, 9, 4}, {GG_METATERRAIN, 1, 6, 0, 6},
        {GG_WEAPON, 0, 4, 9, 0}, {GG_MODULE, 3, 4, -3, -3},
    };
    for (const Case& c : cases) {
        GearPtr g = AddBare(list, nullptr, c.G, c.S, c.V, 0);
        g->Stat[1] = c.stat1;
        // Only positive armour is scaled: 3 points become 9 at scale 0, while 0 and -3 come back
        // unchanged.
        EXPECT_EQ(GearMaxArmor(g), c.armor > 0 ? ScaleDP(c.armor, 0, 0) : c.armor) << c.G;
    }
}

TEST_F(DamageCapacity, HungerLowersTheStatisticsInRankOrder) {
    struct Case {
        int32_t hunger;
        int16_t lost[9];  // by statistic 1..8
    };
    // The loss starts at hunger 79 and each further point takes one from the next statistic. Eight
    // points, 79 to 86, complete a round, so 87 starts the second one and Ego has lost 2.
    const Case cases[] = {
        {78, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {79, {0, 0, 0, 0, 0, 0, 1, 0, 0}},  // Ego first
        {80, {0, 0, 0, 0, 0, 1, 1, 0, 0}},  // then Craft
        {85, {0, 1, 1, 1, 1, 1, 1, 1, 0}},  // all but Charm
        {86, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {87, {0, 1, 1, 1, 1, 1, 2, 1, 1}},  // Ego again, eight points after
    };
    for (const Case& c : cases) {
        GearPtr pc = Character(10);
        SetNAtt(pc->NA, kCondition, kHunger, c.hunger);
        for (int16_t i = 1; i <= 8; ++i) {
            EXPECT_EQ(CStat(pc, i), 10 - c.lost[i]) << "hunger " << c.hunger << " stat " << i;
        }
    }
}

TEST_F(DamageCapacity, CurrentStatisticsNeverFallBelowOne) {
    GearPtr pc = Character(2);
    // Hunger 300 is 222 points past 78, about 27 for each statistic, far more than the 2 they
    // start with.
    SetNAtt(pc->NA, kCondition, kHunger, 300);
    SetNAtt(pc->NA, kCondition, kMorale, 100);
    for (int16_t i = 1; i <= 8; ++i) EXPECT_EQ(CStat(pc, i), 1) << i;
    pc->Stat[4] = -20;
    EXPECT_EQ(CStat(pc, 4), 1);
    // Zero is the answer for no statistic at all: a number outside 1 to 8, a gear that is no
    // character, or a null pointer. That keeps it distinct from the floor of 1.
    EXPECT_EQ(CStat(pc, 0), 0);
    EXPECT_EQ(CStat(pc, 9), 0);
    GearPtr mek = AddBare(list, nullptr, GG_MECHA);
    EXPECT_EQ(CStat(mek, 1), 0);
    EXPECT_EQ(CStat(nullptr, 1), 0);
}

TEST_F(DamageCapacity, MoraleAndModifiers) {
    GearPtr pc = Character(10);
    // Morale is added to the rank and the sum compared with 100: 75 + 30 is over and costs a
    // point, 75 + 20 is not. Negative morale works the other way and raises the same statistic.
    SetNAtt(pc->NA, kCondition, kMorale, 75);  // above 100 with ranks over 25
    EXPECT_EQ(CStat(pc, 6), 10);               // Ego rank 10
    EXPECT_EQ(CStat(pc, 2), 10);               // Body rank 20
    EXPECT_EQ(CStat(pc, 1), 9);                // Reflexes rank 30
    SetNAtt(pc->NA, kCondition, kMorale, -75);
    EXPECT_EQ(CStat(pc, 1), 11);
    EXPECT_EQ(CStat(pc, 6), 10);

    // Morale goes back to 0 so that only the modifiers move the values below.
    SetNAtt(pc->NA, kCondition, kMorale, 0);
    GearPtr implant = AddBare(pc->SubCom, pc, GG_MODIFIER, 1);
    implant->Stat[4] = 3;
    GearPtr skillMod = AddBare(pc->SubCom, pc, GG_MODIFIER, 2);
    skillMod->Stat[4] = 50;  // a skill modifier changes no statistic
    EXPECT_EQ(CStat(pc, 4), 13);

    // Piloting a mecha: the mecha's own stat modifiers count too.
    GearPtr mek = AddBare(list, nullptr, GG_MECHA);
    GearPtr cockpit = AddBare(mek->SubCom, mek, GG_COCKPIT);
    GearPtr pilot = AddBare(cockpit->SubCom, cockpit, GG_CHARACTER);
    pilot->Stat[4] = 10;
    // The link is a child of the mecha, not of the pilot, so it is only found by looking upward
    // from the character: 10 + 2 = 12.
    GearPtr link = AddBare(mek->SubCom, mek, GG_MODIFIER, 1);
    link->Stat[4] = 2;
    EXPECT_EQ(CStat(pilot, 4), 12);

    // Status effects through the status table.
    KIND_HOOKS.StatusStatMod = [](int16_t status, int16_t stat) {
        return (int16_t)(status == 3 && stat == 4 ? -4 : 0);
    };
    // Group 14 holds status effects by number. Effect 3 takes 4 from statistic 4, turning 12 into
    // 8.
    SetNAtt(pilot->NA, 14, 3, -1);
    SetNAtt(pilot->NA, 14, 26, -1);  // no such status effect
    EXPECT_EQ(CStat(pilot, 4), 8);
}

TEST_F(DamageCapacity, Exhaustion) {
    // Statics, because the hooks are lambdas without captures and could not reach ordinary locals.
    static int16_t stamina = 0, mental = 0;
    KIND_HOOKS.CharCurrentStamina = [](GearPtr) { return stamina; };
    KIND_HOOKS.CharCurrentMental = [](GearPtr) { return mental; };
    GearPtr pc = Character(10);
    struct Case {
        int16_t stamina, mental, value;
    };
    // Each empty pool costs 1, but both empty cost 3, not 2.
    const Case cases[] = {{5, 5, 10}, {0, 5, 9}, {5, 0, 9}, {0, 0, 7}};
    for (const Case& c : cases) {
        stamina = c.stamina;
        mental = c.mental;
        EXPECT_EQ(CStat(pc, 5), c.value) << c.stamina << " " << c.mental;
    }
}

TEST_F(DamageCapacity, EncumbranceSlowsSpeedAndReflexes) {
    // With mass equal to V, the load's weight can be read straight from the AddBare call.
    EditRulesOfKind(GG_SWAG)->BaseMass = [](GearPtr g) { return (int32_t)g->V; };
    GearPtr pc = Character(10);
    GearPtr load = AddBare(pc->InvCom, pc, GG_SWAG, 0, 36);  // three times the capacity of 12
    EXPECT_EQ(GearEncumberance(pc), 12);
    // (36 - 12) div 12 = 2. Speed loses the full level, 10 to 8, Reflexes loses 1, and Body is
    // untouched.
    EXPECT_EQ(EncumberanceLevel(pc), 2);
    EXPECT_EQ(CStat(pc, 3), 8);
    EXPECT_EQ(CStat(pc, 1), 9);
    EXPECT_EQ(CStat(pc, 2), 10);

    // Weight Lifting raises the capacity and also cuts the excess.
    SetNAtt(pc->NA, 1, 33, 4);
    EXPECT_EQ(GearEncumberance(pc), 16);
    EXPECT_EQ(EncumberanceLevel(pc), 1);  // (36 - 16 - 4) div 16
    // 20 - 16 - 4 leaves no excess, so the level is 0.
    load->V = 20;
    EXPECT_EQ(EncumberanceLevel(pc), 0);

    GearPtr mek = AddBare(list, nullptr, GG_MECHA, 0, 5);
    EXPECT_EQ(GearEncumberance(mek), 20);
    GearPtr prop = AddBare(list, nullptr, GG_PROP, 0, 5);
    EXPECT_EQ(GearEncumberance(prop), 0);
    EXPECT_EQ(EncumberanceLevel(prop), 0);
}

TEST_F(DamageCapacity, SkillRanksAndModifiers) {
    GearPtr pc = Character(10);
    EXPECT_EQ(CharaSkillRank(pc, 7), 0);
    // The talent gives an untrained skill rank 1; it adds nothing to a trained one, which stays at
    // 3 below.
    SetNAtt(pc->NA, 16, 20, 1);  // Jack of All Trades
    EXPECT_EQ(CharaSkillRank(pc, 7), 1);
    SetNAtt(pc->NA, 1, 7, 3);
    EXPECT_EQ(CharaSkillRank(pc, 7), 3);

    struct Mod {
        int16_t skill, bonus;
    };
    // The bonuses for one skill do not add up: of 2, 4 and -6 the highest counts, giving 4, and
    // the 9 belongs to skill 8. The rank is then 3 + 4 = 7.
    for (Mod m : {Mod{7, 2}, Mod{7, 4}, Mod{8, 9}, Mod{7, -6}}) {
        GearPtr g = AddBare(pc->SubCom, pc, GG_MODIFIER, 2);
        g->Stat[1] = m.skill;
        g->Stat[2] = m.bonus;
    }
    EXPECT_EQ(ModifiersSkillBonus(pc, 7), 4);
    EXPECT_EQ(ModifiersSkillBonus(pc, 9), 0);
    EXPECT_EQ(CharaSkillRank(pc, 7), 7);
    EXPECT_EQ(CharaSkillRank(nullptr, 7), 0);

    GearPtr other = Character(10);
    GearPtr bad = AddBare(other->SubCom, other, GG_MODIFIER, 2);
    bad->Stat[1] = 5;
    bad->Stat[2] = -3;
    // The search for the highest bonus starts from 0, so a lone penalty of -3 has no effect.
    EXPECT_EQ(ModifiersSkillBonus(other, 5), 0);
}

}  // namespace
