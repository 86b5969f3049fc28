// Skills: the skill table, skill slots, the surcharge for too many skills
// and the experience cost of raising a skill.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/gears.h"
#include "kinds/hvchars.h"
#include "tests/support/sandbox.h"

namespace {

// Checks the skill table against a text file, then the arithmetic built on it: the cost chart
// gives a base price, Knowledge gives a number of slots, and skills beyond those slots add a
// percentage. Character makes a gear with statistics of 10 and, on request, the first so many
// skills at rank 1, which is how the tests reach an exact skill count. The gears stay in gears_
// until TearDown frees them.
class Skills : public ::testing::Test {
protected:
    void TearDown() override { DisposeGear(gears_); }
    GearPtr Character(int16_t knowledge = 10, int16_t skills = 0) {
        GearPtr pc = AddGear(gears_, nullptr);
        pc->G = GG_CHARACTER;
        for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
        pc->Stat[STAT_KNOWLEDGE] = knowledge;
        for (int16_t s = 1; s <= skills; ++s) SetNAtt(pc->NA, NAG_SKILL, s, 1);
        return pc;
    }
    GearPtr gears_ = nullptr;
};

// Empty fields inside a line are kept, but one after a final separator is dropped, because getline
// finds nothing left to read. The field count checked below depends on this.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    return out;
}

TEST_F(Skills, SkillTableMatchesTheGoldenFile) {
    const std::map<std::string, int> systems = {{"-", 0}, {"maneuver", MS_MANEUVER}, {"targeting", MS_TARGETING},
                                                {"sensor", MS_SENSOR}};
    const std::map<std::string, int> usages = {
        {"-", 0},
        {"repair", USAGE_REPAIR},
        {"clue", USAGE_CLUE},
        {"performance", USAGE_PERFORMANCE},
        {"robotics", USAGE_ROBOTICS},
        {"dominate animal", USAGE_DOMINATEANIMAL},
        {"pick pockets", USAGE_PICKPOCKETS}};
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/skills.txt"));
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Split(line, '|');
        // Has to come before the fields are indexed, as a short line would be read past its end.
        ASSERT_EQ(f.size(), 5u) << line;
        const int n = std::stoi(f[0]);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, NUMSKILL);
        ++rows;
        const SkillRecord& row = SKILLMAN[n];
        EXPECT_STREQ(row.Name, f[1].c_str()) << n;
        EXPECT_STREQ(StatName[row.Stat], f[2].c_str()) << n;
        // A word missing from the map makes at() throw, so an unknown system fails the test
        // instead of counting as 0.
        EXPECT_EQ(row.MekSys, systems.at(f[3])) << n;
        EXPECT_EQ(row.Usage, usages.at(f[4])) << n;
    }
    EXPECT_EQ(rows, NUMSKILL);
    EXPECT_STREQ(SKILLMAN[NAS_VITALITY].Name, "Vitality");
    EXPECT_STREQ(SKILLMAN[NAS_PICKPOCKETS].Name, "Pick Pockets");
    EXPECT_STREQ(SKILLMAN[NAS_WEIGHTLIFTING].Name, "Weight Lifting");
}

TEST_F(Skills, CostChart) {
    const int32_t chart[] = {100, 100, 200, 300, 400, 500, 800, 1300, 2100, 3400, 5500, 8900, 14400, 23300, 37700};
    // Chart counts from 1 and the local array from 0, hence the shift.
    for (int l = 1; l <= 15; ++l) EXPECT_EQ(Chart[l], chart[l - 1]) << l;
}

TEST_F(Skills, AdvancementCostWithoutACharacter) {
    // Level n pays Chart[n + 1], so 2 costs 200 and 14 costs the last entry, 37700. Levels below 1
    // cost 100. Past the chart the last entry is multiplied: by 2 at 15, by 5 at 16 and by 10 at
    // 17. The highest level stops at INT32_MAX instead of overflowing.
    const std::pair<int16_t, int32_t> cases[] = {
        {0, 100},     {-5, 100},     {1, 100},       {2, 200},        {13, 23300},
        {14, 37700},  {15, 75400},   {16, 188500},   {17, 377000},    {32767, INT32_MAX},
    };
    for (const auto& [level, cost] : cases) EXPECT_EQ(SkillAdvCost(nullptr, level), cost) << level;
}

TEST_F(Skills, SlotsAndTheSurchargeForTooManySkills) {
    GearPtr pc = Character(10);
    // 10 x 6 = 60, 60 div 5 + 5 = 17. Savant then adds 5.
    EXPECT_EQ(NumberOfSkillSlots(pc), 17);
    ApplyTalent(pc, NAS_SAVANT);
    EXPECT_EQ(NumberOfSkillSlots(pc), 22);
    EXPECT_EQ(NumberOfSkillSlots(Character(3)), 8);  // 18 div 5 + 5

    // A fresh character is needed, because Savant has raised the first one to 22 slots and 18
    // skills would cost it nothing.
    GearPtr other = Character(10);
    // The first skill over 17 slots adds 5 percent and each further one here adds 10, so 19 skills
    // give 15. The count is an argument; the character supplies only the slots.
    const std::pair<int16_t, int16_t> penalties[] = {{0, 0}, {17, 0}, {18, 5}, {19, 15}, {20, 25}};
    for (const auto& [n, pct] : penalties) EXPECT_EQ(TooManySkillsPenalty(other, n), pct) << n;
    EXPECT_EQ(TooManySkillsPenalty(nullptr, 30), 0);
    EXPECT_EQ(NumberOfSkillSlots(nullptr), 0);
}

TEST_F(Skills, KnownSkillsRaiseTheCost) {
    struct Case {
        int16_t known;
        int16_t level;
        int32_t cost;
    };
    const Case cases[] = {
        {17, 5, 500},        // within the slots
        {18, 5, 525},        // 5 percent
        {19, 5, 575},        // 15 percent: 500 x 115 div 100
        {19, 15, 86710},     // 75400 x 115 div 100
        {0, 0, 100},
    };
    for (const Case& c : cases) {
        GearPtr pc = Character(10, c.known);
        EXPECT_EQ(NumberOfSkills(pc), c.known);
        EXPECT_EQ(SkillAdvCost(pc, c.level), c.cost) << c.known << " " << c.level;
    }
    // Only characters pay the surcharge.
    GearPtr mek = Character(10, 19);
    // The 19 skills remain on the gear, so the plain price of 500 comes from its type alone.
    mek->G = GG_MECHA;
    EXPECT_EQ(SkillAdvCost(mek, 5), 500);
    // A huge surcharge stays within 32 bits.
    GearPtr dull = Character(0, 41);
    // Applying the percentage in 32 bits could wrap to a negative price; the result has to stop at
    // the limit.
    EXPECT_EQ(SkillAdvCost(dull, 30000), INT32_MAX);
}

TEST_F(Skills, CountingSkills) {
    GearPtr pc = Character();
    SetNAtt(pc->NA, NAG_SKILL, 1, 3);
    SetNAtt(pc->NA, NAG_SKILL, 41, 1);
    // Only ranks above 0 in slots up to 41 count. The negative rank, the free points kept in the
    // same group and slot 42 are passed over, which leaves skills 1 and 41.
    SetNAtt(pc->NA, NAG_SKILL, 7, -2);
    SetNAtt(pc->NA, NAG_SKILL, NAS_FREESKILLPOINTS, 5);
    SetNAtt(pc->NA, NAG_SKILL, 42, 5);
    EXPECT_EQ(NumberOfSkills(pc), 2);
    SetNAtt(pc->NA, NAG_SKILL, 1, 0);
    EXPECT_EQ(NumberOfSkills(pc), 1);
    EXPECT_EQ(NumberOfSkills(nullptr), 0);
}

}  // namespace
