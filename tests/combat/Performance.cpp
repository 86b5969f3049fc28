// Performance: the best instrument, the unknown performer's handicap, the
// money of a show that beats every listener by more than double, the
// listeners' targets, a show the audience dislikes, and the cost of
// raising a robot's statistic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/skilluse.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"
#include "script/playwright.h"
#include "tests/combat/combattest.h"
#include "tests/support/scripted_frontend.h"

namespace {

// Stages shows with UsePerformance and checks the money, experience, morale and applause that come
// of them. A test builds a performer, whose instrument is kept in a shared member, places
// listeners one row below, and queues dice where the outcome must be exact. Draws are used in
// order: one for mental strain, then the roll against each listener, with a boredom draw after
// applause. They count from zero, so a draw of 7 on a d8 is an 8.
class Performance : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        scene->V = 0;
        gb->ComTime = 1000;
        scripted::Reset();
    }
    void TearDown() override {
        scripted::Reset();
        CombatTest::TearDown();
    }
    // A performer of the player's team carrying an instrument.
    GearPtr Performer(int16_t bonus, int32_t renowned, int32_t rank = 0) {
        GearPtr pc = Walker(10, 10, 1);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED, renowned);
        SetNAtt(pc->NA, NAG_SKILL, NAS_PERFORMANCE, rank);
        // Each call overwrites the member, so it belongs to the performer built last.
        instrument = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
        instrument->Stat[STAT_USEBONUS] = bonus;
        // Reaches the listeners in row 11 but not the walker at (30, 30).
        instrument->Stat[STAT_USERANGE] = 5;
        return pc;
    }
    GearPtr Listener(int16_t x, int16_t ego, int32_t boredom = 0) {
        GearPtr m = Walker(x, 11, 3);
        m->Stat[STAT_EGO] = ego;
        SetNAtt(m->NA, NAG_PERSONAL, NAS_PERFORMANCEPENALTY, boredom);
        return m;
    }
    int Applause() const {
        const std::vector<std::string> t = Triggers();
        return (int)std::count(t.begin(), t.end(), std::string(TRIGGER_APPLAUSE));
    }
    static int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    GearPtr instrument = nullptr;
};

TEST_F(Performance, TheBestUndamagedInstrument) {
    GearPtr pc = Walker(5, 5, 1);
    EXPECT_EQ(SeekBestInstrument(pc), nullptr);
    GearPtr weak = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
    weak->Stat[STAT_USEBONUS] = 2;
    GearPtr good = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
    good->Stat[STAT_USEBONUS] = 5;
    GearPtr tie = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
    tie->Stat[STAT_USEBONUS] = 5;
    GearPtr broken = Inv(pc, GG_USABLE, GS_INSTRUMENT, 1);
    // The highest bonus of all, so this one would be chosen if damage were ignored.
    broken->Stat[STAT_USEBONUS] = 9;
    Wreck(broken);
    EXPECT_EQ(SeekBestInstrument(pc), good) << "the first wins a tie; a destroyed one is no choice";
    EXPECT_EQ(SeekBestInstrument(nullptr), nullptr);
}

TEST_F(Performance, AnUnknownPerformerBeatingOneListenerEarnsNothing) {
    // Untrained with Craft-side statistics 10 plus bonus 1: a d8.
    GearPtr pc = Performer(1, 0);
    Listener(11, 4);
    // The top face is rolled again and added, which is why the single roll takes two draws.
    QueueRandomDraws({0, 7, 2, 0});  // mental strain; 8 + 3 = 11 beats 10; no boredom
    EXPECT_EQ(UsePerformance(gb, pc, instrument), 0);
    EXPECT_EQ(Applause(), 1);
    EXPECT_EQ(Credits(pc), 0);
}

TEST_F(Performance, FourListenersBeatenByMoreThanDoublePayThirty) {
    // Rank 3 gives a value of 7; with the bonus the step is 110, whose
    // least roll (22) beats twice any target of 10.
    GearPtr pc = Performer(103, 1, 3);
    for (int16_t x = 8; x <= 11; ++x) Listener(x, 4);
    // The seed only makes the run repeatable. Even the least roll wins by more than double, so the
    // expected sums do not hang on it.
    SeedRandom(3);
    EXPECT_EQ(UsePerformance(gb, pc, instrument), 30);
    EXPECT_EQ(Credits(pc), 30);
    EXPECT_EQ(Applause(), 4);
    EXPECT_EQ(NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP), 4 + 4) << "one per listener and N div 2";
}

TEST_F(Performance, ListenerTargets) {
    struct Case {
        int16_t ego;
        int32_t boredom;
        // Each pair lies on both sides of a target. Draws 7, 7, 1 make 8 + 8 + 2 = 18 and fail
        // against 18, one more succeeds: a tie does not win the listener.
        std::vector<int32_t> roll;  // d8 draws
        bool applause;
    } cases[] = {
        {4, 0, {7, 1}, false},     // 10 against 10
        {4, 0, {7, 2}, true},      // 11
        {10, 3, {7, 7, 1}, false},  // 18 against 18
        {10, 3, {7, 7, 2}, true},   // 19
    };
    for (const Case& c : cases) {
        // Triggers of the round before would otherwise be counted as applause for this one.
        DisposeSAtt(gb->Trig);
        GearPtr pc = Performer(1, 1);
        GearPtr m = Listener(11, c.ego, c.boredom);
        std::vector<int32_t> draws = {0};
        draws.insert(draws.end(), c.roll.begin(), c.roll.end());
        // Queued only when it will be used, so that no draw is left over to shift the dice of the
        // next round.
        if (c.applause) draws.push_back(0);  // the boredom draw
        QueueRandomDraws(draws);
        UsePerformance(gb, pc, instrument);
        EXPECT_EQ(Applause(), c.applause ? 1 : 0) << c.ego << " " << c.boredom;
        // Both leave the board, or the next show would have a second listener and need more draws
        // than are queued.
        DelinkGear(gb->Meks, pc);
        DelinkGear(gb->Meks, m);
        DisposeGear(pc);
        DisposeGear(m);
    }
}

TEST_F(Performance, AShowTheAudienceDislikes) {
    GearPtr pc = Performer(1, 0);
    Listener(11, 4);
    Listener(12, 4);
    Walker(30, 30, 3);  // out of earshot
    QueueRandomDraws({0, 0, 0});  // two rolls of 1
    // The same -1 is returned for a disliked show and for a missing board, performer or
    // instrument, so a caller cannot tell them apart by it.
    EXPECT_EQ(UsePerformance(gb, pc, instrument), -1);
    EXPECT_GT(NAttValue(pc->NA, NAG_CONDITION, NAS_MORALEDAMAGE), 0) << "worse morale";
    EXPECT_EQ(UsePerformance(gb, nullptr, instrument), -1);
    EXPECT_EQ(UsePerformance(gb, pc, nullptr), -1);
    EXPECT_EQ(UsePerformance(nullptr, pc, instrument), -1);
}

TEST_F(Performance, NobodyListening) {
    GearPtr pc = Performer(1, 1);
    // An empty house is no failure: the result is 0 and not the -1 of a disliked show.
    EXPECT_EQ(UsePerformance(gb, pc, instrument), 0);
    EXPECT_EQ(Applause(), 0);
}

TEST_F(Performance, StatImprovementCost) {
    struct Case {
        int16_t current, cost;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {15, 7}};
    for (const Case& c : cases) EXPECT_EQ(StatImprovementCost(c.current), c.cost) << c.current;
}

}  // namespace
