// Modifiers: the price of stat and skill modifiers and their range check.
#include <gtest/gtest.h>

#include <array>

#include "core/gears.h"
#include "kinds/hvmodule.h"

namespace {

// Tests the price and the clamping of modifier gears, both worked out from the subtype, the trauma
// value, the statistics and the type text. Modifier builds one loose gear from these values and
// adds it to gears_, which TearDown releases. The meaning of the statistics depends on the
// subtype: a stat modifier has one bonus in each slot, while a skill modifier has the skill number
// in the first slot and its bonus in the second.
class Modifiers : public ::testing::Test {
protected:
    void TearDown() override { DisposeGear(gears_); }
    GearPtr Modifier(int16_t sub, int16_t trauma, const std::array<int16_t, 8>& stats, const char* type = "") {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = GG_MODIFIER;
        g->S = sub;
        g->V = trauma;
        // Gear statistics count from 1 and the array from 0, hence the shift by one.
        for (int i = 1; i <= NUMGEARSTATS; ++i) g->Stat[i] = stats[i - 1];
        if (*type) SetSAtt(g->SA, std::string("TYPE <") + type + ">");
        return g;
    }
    GearPtr gears_ = nullptr;
};

TEST_F(Modifiers, Prices) {
    struct Case {
        const char* what;
        int16_t sub, trauma;
        std::array<int16_t, 8> stats;
        const char* type;
        int32_t cost;
    };
    // B is the sum of the bonuses and P the sum of the penalties. The price for B less that for P
    // is raised by half unless the type has CYBER, scaled by 100 less the trauma, and halved
    // without CHARA in the type. With no bonus the result is 2000, however large the penalties.
    // For a skill modifier B is the second slot alone, so +7 to skill 12 counts 7, not 19.
    const Case cases[] = {
        // B 2, P 1: 50000 - 10000, then x 80 div 100.
        {"+2 Reflexes -1 Body, cyberware, trauma 20", GS_STATMODIFIER, 20, {2, -1, 0, 0, 0, 0, 0, 0},
         "CYBER CHARA", 32000},
        // 200000 + 200000, x 3 div 2, halved, halved again for skill 12.
        {"+7 to skill 12", GS_SKILLMODIFIER, 0, {12, 7, 0, 0, 0, 0, 0, 0}, "", 150000},
        {"+7 to skill 10", GS_SKILLMODIFIER, 0, {10, 7, 0, 0, 0, 0, 0, 0}, "", 300000},
        {"no bonus, no penalty", GS_STATMODIFIER, 0, {0, 0, 0, 0, 0, 0, 0, 0}, "", 2000},
        {"penalties only", GS_STATMODIFIER, 0, {0, -3, 0, 0, 0, 0, 0, -2}, "CHARA", 2000},
        // B 5: 200000 x 3 div 2 = 300000, x 100 div 100 for trauma 0.
        {"+5 spread, no trauma", GS_STATMODIFIER, 0, {1, 1, 1, 1, 1, 0, 0, 0}, "chara", 300000},
        // B 1: 20000 x 3 div 2 = 30000, halved: 15000.
        {"+1 mecha modifier", GS_STATMODIFIER, 0, {0, 0, 0, 1, 0, 0, 0, 0}, "MECHA", 15000},
        // B 80: 7500000 + 200000 = 7700000, x 3 div 2, x 50 div 100.
        {"+10 everywhere, trauma 50", GS_STATMODIFIER, 50, {10, 10, 10, 10, 10, 10, 10, 10}, "CHARA", 5775000},
    };
    for (const Case& c : cases) EXPECT_EQ(ModifierCost(Modifier(c.sub, c.trauma, c.stats, c.type)), c.cost) << c.what;
    EXPECT_EQ(ModifierCost(nullptr), 0);
    // These are the values of the skill 12 row, priced at 150000 there, so the 0 below comes from
    // the disposal mark alone.
    GearPtr marked = Modifier(GS_SKILLMODIFIER, 0, {12, 7, 0, 0, 0, 0, 0, 0});
    marked->G = GG_DISPOSEGEAR;
    EXPECT_EQ(ModifierCost(marked), 0);
}

TEST_F(Modifiers, RangeCheck) {
    struct Case {
        const char* what;
        int16_t sub, trauma, scale;
        std::array<int16_t, 8> stats;
        int16_t wantSub, wantTrauma;
        std::array<int16_t, 8> wantStats;
    };
    // Too much trauma is replaced, not clamped: 101 becomes 80 while 100 stays. Subtype 0 turns
    // into a stat modifier and 3 into a skill modifier, and the statistics are then held to the
    // limits of the new subtype. For a skill modifier only the second slot is held to 1 to 10, so
    // the 45 before it and the 20 after it survive.
    const Case cases[] = {
        {"stat bonuses held to -5..10", GS_STATMODIFIER, 50, 0, {11, -6, 3, 0, 0, 0, 0, -5},
         GS_STATMODIFIER, 50, {10, -5, 3, 0, 0, 0, 0, -5}},
        {"a trauma above 100 becomes 80", GS_STATMODIFIER, 101, 2, {0, 0, 0, 0, 0, 0, 0, 0},
         GS_STATMODIFIER, 80, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"trauma 100 stays", GS_STATMODIFIER, 100, 0, {0, 0, 0, 0, 0, 0, 0, 0}, GS_STATMODIFIER, 100,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"negative trauma, subtype 0", 0, -4, 0, {0, 0, 0, 0, 0, 0, 0, 0}, GS_STATMODIFIER, 0,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"skill bonus held to 1..10", GS_SKILLMODIFIER, 0, 0, {45, 0, 20, 0, 0, 0, 0, 0}, GS_SKILLMODIFIER,
         0, {45, 1, 20, 0, 0, 0, 0, 0}},
        {"subtype 3 becomes a skill modifier", 3, 0, 0, {5, 12, 0, 0, 0, 0, 0, 0}, GS_SKILLMODIFIER, 0,
         {5, 10, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        GearPtr m = Modifier(c.sub, c.trauma, c.stats);
        // The second row brings scale 2, which shows that the check resets the scale to 0.
        m->Scale = c.scale;
        CheckModifierRange(m);
        EXPECT_EQ(m->S, c.wantSub) << c.what;
        EXPECT_EQ(m->V, c.wantTrauma) << c.what;
        EXPECT_EQ(m->Scale, 0) << c.what;
        for (int i = 1; i <= NUMGEARSTATS; ++i) EXPECT_EQ(m->Stat[i], c.wantStats[i - 1]) << c.what << " " << i;
    }
    CheckModifierRange(nullptr);
}

}  // namespace
