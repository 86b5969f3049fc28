// Talents: the prerequisite table, learning, the free-talent allowance and
// the immediate effects of a talent.
#include <gtest/gtest.h>

#include <sstream>

#include "core/gears.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "tests/support/sandbox.h"

namespace {

// Follows a talent from its prerequisite through the free allowance to its effect on the
// statistics. CanLearnTalent does the refusing, while ApplyTalent records the talent and changes
// statistics without asking for the prerequisite, so tests can set up states that learning would
// not allow. Characters start with 10 in each statistic, which makes any bonus easy to read off.
// The random generator is state shared with other tests, so it is reset both before and after each
// one.
class Talents : public ::testing::Test {
protected:
    void SetUp() override { ResetRandomForTests(); }
    void TearDown() override {
        DisposeGear(gears_);
        ResetRandomForTests();
    }
    GearPtr Character() {
        GearPtr pc = AddGear(gears_, nullptr);
        pc->G = GG_CHARACTER;
        for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
        return pc;
    }
    GearPtr gears_ = nullptr;
};

TEST_F(Talents, PrerequisiteTableMatchesTheGoldenFile) {
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/talents.txt"));
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string num, constant, code, value;
        std::getline(f, num, '|');
        std::getline(f, constant, '|');
        std::getline(f, code, '|');
        std::getline(f, value, '|');
        const int t = std::stoi(num);
        // Keeps a bad number in the file from indexing outside TALENT_PREREQ.
        ASSERT_GE(t, 1);
        ASSERT_LE(t, NUMTALENT);
        ++rows;
        EXPECT_EQ(TALENT_PREREQ[t].Code, std::stoi(code)) << constant;
        EXPECT_EQ(TALENT_PREREQ[t].Value, std::stoi(value)) << constant;
    }
    EXPECT_EQ(rows, NUMTALENT);
    // Pins the constants themselves, since the loop compares table rows by number and would not
    // notice a constant pointing at the wrong row.
    EXPECT_EQ(NAS_SAVANT, 10);
    EXPECT_EQ(NAS_IDEALIST, 17);
    EXPECT_EQ(NAS_JACKOFALL, 20);
    EXPECT_EQ(NAS_RAGE, 22);
    EXPECT_EQ(NAS_SNIPER, 28);
}

TEST_F(Talents, LearningNeedsThePrerequisite) {
    struct Case {
        const char* what;
        int16_t talent;
        int16_t group, slot;  // group 0: a statistic
        int32_t value;
        bool canLearn;
    };
    // Pairs sit on either side of a limit. Personality traits must be at or below a negative value
    // (-25 passes, -24 does not), while skills and statistics must be at or above a positive one
    // (15 passes, 14 does not). The second Gate Crasher case has a low enough value but in the
    // wrong trait.
    const Case cases[] = {
        {"Rage at Cheerful -25", NAS_RAGE, NAG_CHARDESCRIPTION, NAS_CHEERFUL, -25, true},
        {"Rage at Cheerful -24", NAS_RAGE, NAG_CHARDESCRIPTION, NAS_CHEERFUL, -24, false},
        {"Gate Crasher at Easygoing -80", NAS_GATECRASHER, NAG_CHARDESCRIPTION, NAS_EASYGOING, -80, true},
        {"Gate Crasher on Cheerful", NAS_GATECRASHER, NAG_CHARDESCRIPTION, NAS_CHEERFUL, -80, false},
        {"Sniper with Spot Weakness 5", NAS_SNIPER, NAG_SKILL, NAS_SPOTWEAKNESS, 5, true},
        {"Sniper with Spot Weakness 4", NAS_SNIPER, NAG_SKILL, NAS_SPOTWEAKNESS, 4, false},
        {"Stunt Driving at Speed 15", NAS_STUNTDRIVING, 0, STAT_SPEED, 15, true},
        {"Stunt Driving at Speed 14", NAS_STUNTDRIVING, 0, STAT_SPEED, 14, false},
        {"Cyberpsycho at Body 15", NAS_CYBERPSYCHO, 0, STAT_BODY, 15, true},
        {"Savant without anything", NAS_SAVANT, 0, STAT_BODY, 10, true},
        {"Idealist without anything", NAS_IDEALIST, 0, STAT_BODY, 10, true},
    };
    for (const Case& c : cases) {
        GearPtr pc = Character();
        // Statistics live in an array on the gear, traits and skills in its numeric attributes, so
        // the case is stored in one or the other.
        if (c.group == 0)
            pc->Stat[c.slot] = (int16_t)c.value;
        else
            SetNAtt(pc->NA, c.group, c.slot, c.value);
        EXPECT_EQ(CanLearnTalent(pc, c.talent), c.canLearn) << c.what;
    }
}

TEST_F(Talents, LearningRefusals) {
    GearPtr pc = Character();
    EXPECT_FALSE(CanLearnTalent(pc, 0));
    // Talents run from 1 to 28, so 0 and 29 are the nearest numbers outside.
    EXPECT_FALSE(CanLearnTalent(pc, 29));
    EXPECT_FALSE(CanLearnTalent(nullptr, NAS_SAVANT));
    ApplyTalent(pc, NAS_SAVANT);
    // Savant has no prerequisite, so the refusal comes from already having it.
    EXPECT_FALSE(CanLearnTalent(pc, NAS_SAVANT));
    GearPtr marked = Character();
    // The same character type could learn Savant otherwise; the disposal mark alone blocks it.
    marked->G = GG_DISPOSEGEAR;
    EXPECT_FALSE(CanLearnTalent(marked, NAS_SAVANT));
}

TEST_F(Talents, FreeTalentsGrowWithExperience) {
    // The steps widen: a further talent comes just past 10000, 30000, 60000 and 100000 points. The
    // limit itself is not enough, so 10000 still gives 1 and 10001 gives 2.
    const std::pair<int32_t, int16_t> allowance[] = {
        {0, 1}, {10000, 1}, {10001, 2}, {30001, 3}, {60000, 3}, {60001, 4}, {100000, 4}, {100001, 5},
    };
    for (const auto& [xp, free] : allowance) {
        GearPtr pc = Character();
        SetNAtt(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP, xp);
        EXPECT_EQ(NumFreeTalents(pc), free) << xp;
    }
    GearPtr pc = Character();
    ApplyTalent(pc, NAS_SAVANT);
    ApplyTalent(pc, NAS_SNIPER);
    // One talent allowed at 0 experience, less two known, is -1. Callers must not take the result
    // for an unsigned count.
    EXPECT_EQ(NumFreeTalents(pc), -1);  // can go below 0
    SetNAtt(pc->NA, NAG_TALENT, NAS_SNIPER, 0);  // a removed entry no longer counts
    EXPECT_EQ(NumFreeTalents(pc), 0);
    EXPECT_EQ(NumFreeTalents(nullptr), 0);
}

TEST_F(Talents, ImmediateEffects) {
    const std::pair<int16_t, int16_t> boosts[] = {{NAS_STRENGTHOFFAITH, STAT_EGO},
                                                  {NAS_BODYBUILDER, STAT_BODY},
                                                  {NAS_SCIENTIFICMETHOD, STAT_KNOWLEDGE},
                                                  {NAS_PRESENCE, STAT_CHARM}};
    for (const auto& [talent, stat] : boosts) {
        GearPtr pc = Character();
        ApplyTalent(pc, talent);
        EXPECT_EQ(NAttValue(pc->NA, NAG_TALENT, talent), 1);
        // Looking at all eight statistics also catches a bonus that lands on the wrong one.
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(pc->Stat[i], i == stat ? 12 : 10) << talent << " " << i;
    }
    // Applied twice, the bonus counts twice.
    GearPtr twice = Character();
    ApplyTalent(twice, NAS_STRENGTHOFFAITH);
    ApplyTalent(twice, NAS_STRENGTHOFFAITH);
    // 10 + 2 + 2: ApplyTalent does not check whether the talent is already there, so keeping it to
    // one use is up to the caller.
    EXPECT_EQ(twice->Stat[STAT_EGO], 14);

    GearPtr plain = Character();
    // Sets the draw counter back to 0, so the check below covers just the three calls that follow.
    ResetRandomForTests();
    ApplyTalent(plain, NAS_SNIPER);
    ApplyTalent(plain, 0);
    ApplyTalent(plain, 29);
    EXPECT_EQ(RandomDrawCount(), 0u);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(plain->Stat[i], 10);
    // An unknown number must leave no entry behind, or it would count against the free allowance.
    EXPECT_EQ(NAttValue(plain->NA, NAG_TALENT, 29), 0);
}

TEST_F(Talents, IdealismRaisesThreeDifferentStatistics) {
    // The choice is random, so many seeds are tried; each must give exactly three raises.
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        GearPtr pc = Character();
        ApplyTalent(pc, NAS_IDEALIST);
        int raised = 0;
        for (int i = 1; i <= 8; ++i) {
            // A value of 12 would mean the same statistic was picked twice.
            EXPECT_TRUE(pc->Stat[i] == 10 || pc->Stat[i] == 11);
            raised += pc->Stat[i] == 11;
        }
        EXPECT_EQ(raised, 3) << seed;
    }
    // The deck is shuffled by swapping each position with a drawn one: with
    // draws 7, 6, 5 and then each later position kept in place, the first
    // three positions hold 8, 7, 6.
    ResetRandomForTests();
    // Draws count positions from 0. Starting from 1 to 8 in order, 7 brings 8 to the front, 6
    // brings 7 to second place and 5 brings 6 to third; 3 to 7 then swap each later position with
    // itself.
    QueueRandomDraws({7, 6, 5, 3, 4, 5, 6, 7});
    GearPtr pc = Character();
    ApplyIdealism(pc);
    // The whole deck is shuffled though only three cards are used. Stopping early would change how
    // many draws are consumed and so shift later random results for the same seed.
    EXPECT_EQ(RandomDrawCount(), 8u);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(pc->Stat[i], i >= 6 ? 11 : 10) << i;
}

}  // namespace
