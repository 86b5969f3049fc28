// Robotics: robot names, statistics bought with the parts, a robot built
// by a weak team, and the ingredients consumed on every path.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace {

constexpr int16_t SKILL_ROBOTICS = 38;

// The fixture shares one board with its base class and adds the global robot-name registry, which
// outlives a test. Both are brought to a known state before each test, and the registry is emptied
// again afterwards so that names made here do not count as taken elsewhere.
class Robotics : public hvtest::CombatTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below write to the board and scene
        // it prepares.
        CombatTest::SetUp();
        gb->Scale = 0;
        scene->V = 0;
        // A clock above zero makes the call-time checks meaningful: an unset call time reads 0,
        // while a charged one has to exceed 1000.
        gb->ComTime = 1000;
        scripted::Reset();
        Purge_Check_DuplicateNames();
    }
    void TearDown() override {
        Purge_Check_DuplicateNames();
        scripted::Reset();
        CombatTest::TearDown();
    }
    // A heap of salvage: a gun, a sensor, a computer and some armour.
    static GearPtr Salvage() {
        // The head must start as null, since each call links its gear into this list. The gears
        // have no parent, so the caller holds them only through the head.
        GearPtr heap = nullptr;
        hvtest::AddBare(heap, nullptr, GG_WEAPON, GS_BEAMGUN, 3);
        hvtest::AddBare(heap, nullptr, GG_SENSOR, 0, 4);
        hvtest::AddBare(heap, nullptr, GG_ELECTRONICS, 0, 6);
        hvtest::AddBare(heap, nullptr, GG_EXARMOR, 0, 2);
        hvtest::AddBare(heap, nullptr, GG_REPAIRFUEL, 23, 40);
        return heap;
    }
};

TEST_F(Robotics, AThousandNamesAreUniqueGroupsOfLettersAndDigits) {
    SeedRandom(77);
    hvtest::LogCapture log;
    // The pattern needs at least two groups joined by single hyphens: "0A-10-10-10" fits, but "0A"
    // and "0A-" do not.
    const std::regex shape("^[A-Z0-9]+(-[A-Z0-9]+)+$");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = RandomRobotName();
        EXPECT_TRUE(std::regex_match(name, shape)) << name;
        EXPECT_TRUE(seen.insert(name).second) << "repeated: " << name;
        EXPECT_TRUE(Check_DuplicateNames(name)) << "entered in the registry";
    }
    // The error line belongs to the numbered fallback, so its absence shows that all 1000 names
    // were found by ordinary tries.
    EXPECT_TRUE(log.LinesStartingWith("ERROR: RandomName(").empty());
}

TEST_F(Robotics, ANameTakenEveryTryGetsANumberAndTheDuplicateLine) {
    // Draws of 0 make every try "0A-10-10-10"; it is taken already.
    Set_Check_DuplicateNames("0A-10-10-10");
    // The queue is made long enough to cover every try. If it ran out early, an ordinary draw
    // could produce a free name and the fallback would not be reached.
    QueueRandomDraws(std::vector<int32_t>(250000, 0));
    hvtest::LogCapture log;
    // The fallback puts a number straight after the taken name with no hyphen, so "0A-10-10-10"
    // and 2 give "0A-10-10-102".
    EXPECT_EQ(RandomRobotName(), "0A-10-10-102");
    EXPECT_EQ(log.LinesStartingWith("ERROR: RandomName( 0A-10-10-10 , 0A-10-10-102 ) generated a duplicate name.").size(),
              1u);
    EXPECT_TRUE(Check_DuplicateNames("0A-10-10-102"));
}

TEST_F(Robotics, NoFreeStatisticsBelowTheCap) {
    GearPtr robot = Top(GG_CHARACTER);
    // Clearing slots 1 to 8 makes the later sums count only what RobotStats buys.
    for (int s = 1; s <= 8; ++s) robot->Stat[s] = 0;
    EXPECT_EQ(RobotStats(robot, 50, 0), 50) << "a cap of 0 buys nothing";
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(robot->Stat[s], 0);
    // Each raise past the tenth costs more.
    SeedRandom(4);
    const int16_t left = RobotStats(robot, 100, 30);
    int total = 0;
    for (int s = 1; s <= 7; ++s) total += robot->Stat[s];
    EXPECT_EQ(robot->Stat[8], 0) << "Charm is not bought";
    // The result is the number of points left. It may fall below zero, so callers cannot take it
    // as a non-negative remainder.
    EXPECT_LE(left, 0);
    // The floor of 14 is an average of two over seven statistics, loose enough not to depend on
    // the exact draws.
    EXPECT_GE(total, 14);
}

TEST_F(Robotics, AWeakTeamNeverBuildsAGoodRobot) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        // The only member of the player's team: untrained, Robotics 2.
        GearPtr builder = Walker(5, 5, 1);
        // The limits below hold for this skill value, so a wrong skill stops the test here instead
        // of showing up as a puzzling statistic.
        ASSERT_EQ(TeamSkill(gb, 1, SKILL_ROBOTICS), 2);
        GearPtr heap = Salvage();
        GearPtr robot = UseRobotics(gb, builder, heap);
        EXPECT_EQ(heap, nullptr) << "the ingredients were consumed";
        ASSERT_NE(robot, nullptr) << seed;
        EXPECT_EQ(robot->G, GG_CHARACTER);
        EXPECT_EQ(robot->Stat[STAT_CHARM], 1) << "never Good";
        EXPECT_EQ(NAttValue(robot->NA, NAG_CHARDESCRIPTION, NAS_SENTIENCE), NAV_ISMONSTER);
        EXPECT_EQ(SAttValue(robot->SA, "SDL_SPRITE"), "monster_drone.png");
        EXPECT_EQ(SAttValue(robot->SA, "JOB"), "ROBOT");
        EXPECT_TRUE(Check_DuplicateNames(SAttValue(robot->SA, "NAME")));
        // The limit is 3 for most statistics, 3 + 2 = 5 for Perception and 3 + 3 = 6 for
        // Knowledge.
        for (int s = 1; s <= 7; ++s) EXPECT_LE(robot->Stat[s], 3 + (s == STAT_PERCEPTION ? 2 : s == STAT_KNOWLEDGE ? 3 : 0)) << s;
        EXPECT_NE(robot->SubCom, nullptr) << "a body was built";
        EXPECT_GT(NAttValue(builder->NA, NAG_CONDITION, NAS_MENTALDOWN), 0);
        EXPECT_GT(NAttValue(builder->NA, NAG_ACTION, NAS_CALLTIME), gb->ComTime) << "the time is charged";
        DisposeGear(robot);
        // The builder is unlinked from the board before it is freed, so the next seed again finds
        // a team of one with Robotics 2.
        DelinkGear(gb->Meks, builder);
        DisposeGear(builder);
    }
}

// UseRobotics takes the heap by reference and clears it even when it returns no robot. Each case
// therefore needs a new heap.
TEST_F(Robotics, EarlyFailuresConsumeTheIngredients) {
    // No builder.
    GearPtr heap = Salvage();
    EXPECT_EQ(UseRobotics(gb, nullptr, heap), nullptr);
    EXPECT_EQ(heap, nullptr);
    // A mecha without a pilot.
    Piloted empty = Mecha(8, 8, 1, false);
    heap = Salvage();
    EXPECT_EQ(UseRobotics(gb, empty.mek.mecha, heap), nullptr);
    EXPECT_EQ(heap, nullptr);
    // A builder without mental points: no robot, no time spent.
    GearPtr tired = Walker(5, 5, 1);
    AddMentalDown(tired, 1000);
    // This confirms the precondition, so the null result below comes from a builder with less than
    // one mental point.
    ASSERT_LT(CurrentMental(tired), 1);
    heap = Salvage();
    EXPECT_EQ(UseRobotics(gb, tired, heap), nullptr);
    EXPECT_EQ(heap, nullptr);
    // The attribute was not set before the call, so 0 means that no time was charged, although the
    // clock stands at 1000.
    EXPECT_EQ(NAttValue(tired->NA, NAG_ACTION, NAS_CALLTIME), 0);
    // No board.
    heap = Salvage();
    EXPECT_EQ(UseRobotics(nullptr, tired, heap), nullptr);
    EXPECT_EQ(heap, nullptr);
}

}  // namespace
