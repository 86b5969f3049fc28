// RndX's exact sequence, the runtime generator's test hooks, open-ended dice
// and step rolls.
#include <gtest/gtest.h>

#include "core/errmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "tests/support/logcapture.h"

namespace {

TEST(Dice, RndXFollowsItsSequenceFromTheKnownSeed) {
    Set_RndX(8049);
    // The halves of the new state are combined by exclusive or, and the result is reduced to the
    // range: 57529 = 6 x 9588 + 1.
    EXPECT_EQ(RndX(6), 1);  // state 840028840: halves 53928 ^ 12817 = 57529
    EXPECT_EQ(RNDWORK, 840028840u);
    Set_RndX(8049);
    const uint16_t a = RndX(1000), b = RndX(1000);
    Set_RndX(8049);
    EXPECT_EQ(RndX(1000), a);
    EXPECT_EQ(RndX(1000), b);
}

TEST(Dice, DebugBuildsLogTheSeedAndEveryDraw) {
    hvtest::LogCapture log;
    // Starting the generator sets the seed 8049, so the draw below repeats the 57529 of the first
    // test.
    Init_RndX();
    EXPECT_EQ(RndX(6), 1);
    const std::vector<std::string> expected = {"DEBUG: set_rndx:8049", "DEBUG: init_rndx:8049",
                                               "DEBUG: rndx:57529,6,1"};
    EXPECT_EQ(log.Lines(), IsDebugBuild() ? expected : std::vector<std::string>{});
}

TEST(Dice, RndXEdges) {
    Set_RndX(12345);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RndX(1), 0);
    for (int i = 0; i < 200; ++i) EXPECT_LT(RndX(65535), 65535);
    const uint32_t before = RNDWORK;
    // An empty range gives 0 without a step of the sequence, so the state is unchanged.
    EXPECT_EQ(RndX(0), 0);
    EXPECT_EQ(RNDWORK, before);
}

TEST(Dice, RandomIsSeedableAndTakesQueuedDraws) {
    ResetRandomForTests();
    SeedRandom(7);
    const int32_t a = Random(100);
    SeedRandom(7);
    EXPECT_EQ(Random(100), a);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-4), 0);
    // Queued values replace the generator's next draws, in order: 3 fits as it is, 12 becomes 2.
    QueueRandomDraws({3, 12});
    EXPECT_EQ(Random(10), 3);
    EXPECT_EQ(Random(10), 2);  // out of range: reduced modulo n
    ResetRandomForTests();
}

TEST(Dice, OpenEndedDiceRollAgainOnTheMaximum) {
    ResetRandomForTests();
    // A draw is one less than the face it stands for. Each 6 earns another roll, and 6 + 6 + 3 =
    // 15.
    QueueRandomDraws({5, 5, 2});  // 6, 6, 3
    EXPECT_EQ(Dice(6), 15);
    QueueRandomDraws({1, 0});  // a 1-sided die counts as 2: 2 then 1
    EXPECT_EQ(Dice(1), 3);
    // Three draws and then two; queued draws count too.
    EXPECT_EQ(RandomDrawCount(), 5u);
    ResetRandomForTests();
}

TEST(Dice, StepRolls) {
    ResetRandomForTests();
    EXPECT_EQ(RollStep(0), 0);
    EXPECT_EQ(RollStep(-3), 0);
    EXPECT_EQ(RandomDrawCount(), 0u);
    // Step 11: 1d10 + 1d12 of step 10, then 1d4 of step 1.
    QueueRandomDraws({4, 6, 2});
    EXPECT_EQ(RollStep(11), 5 + 7 + 3);
    EXPECT_EQ(RandomDrawCount(), 3u);
    ResetRandomForTests();
    SeedRandom(99);
    // Real draws now: any step from 1 to 25 must give something above 0.
    for (int step = 1; step <= 25; ++step) EXPECT_GT(RollStep((int16_t)step), 0);
    ResetRandomForTests();
}

TEST(Dice, RollStepRndXRepeatsFromItsSeed) {
    Set_RndX(4242);
    const int16_t a = RollStepRndX(7);
    Set_RndX(4242);
    EXPECT_EQ(RollStepRndX(7), a);
    // The exact total is left open; only the lower bound and the repetition are fixed.
    EXPECT_GE(a, 2);
}

}  // namespace
