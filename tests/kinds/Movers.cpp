// Movement systems: the kind table, hit points, mass, names, value and the
// range check.
#include <gtest/gtest.h>

#include <sstream>

#include "core/gears.h"
#include "core/kindrules.h"
#include "kinds/hvmovers.h"
#include "tests/support/sandbox.h"

namespace {

// Builds loose movement-system gears and compares what the mover functions answer with fixed
// numbers. The list head gears_ owns every gear made through System, so a test may drop the
// pointers it gets and TearDown frees the whole list. Most tests call the mover functions
// directly; the last one goes through the shared kind-rule table, which it has to clear before and
// after use.
class Movers : public ::testing::Test {
protected:
    void TearDown() override { DisposeGear(gears_); }
    GearPtr System(int16_t kind, int16_t size) {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = GG_MOVESYS;
        g->S = kind;
        g->V = size;
        return g;
    }
    GearPtr gears_ = nullptr;
};

TEST_F(Movers, KindTableMatchesTheGoldenFile) {
    std::istringstream in(hvtest::ReadFile(hvtest::TestDataDir() + "/kinds/movesys.txt"));
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string kind, name, dmg, cost;
        std::getline(f, kind, '|');
        std::getline(f, name, '|');
        std::getline(f, dmg, '|');
        std::getline(f, cost, '|');
        const int s = std::stoi(kind);
        // These assertions stop the test before an out-of-range kind from the file is used as an
        // index into MOVESYSMAN.
        ASSERT_GE(s, 1);
        ASSERT_LE(s, NUMMOVESYS);
        ++rows;
        EXPECT_STREQ(MOVESYSMAN[s].Name, name.c_str());
        EXPECT_EQ(MOVESYSMAN[s].DMG, std::stoi(dmg)) << name;
        EXPECT_EQ(MOVESYSMAN[s].COST, std::stoi(cost)) << name;
    }
    // Rows are only counted, so a kind left out of the file shows up here as a short total.
    EXPECT_EQ(rows, NUMMOVESYS);
    EXPECT_EQ(GS_HOVERJETS, 3);
    EXPECT_EQ(GS_OVERCHARGERS, 6);
}

TEST_F(Movers, HitPointsMassValueAndName) {
    struct Case {
        int16_t kind, size;
        int16_t hp;
        int32_t value;
        const char* name;
    };
    // Value grows evenly with size: 7 x 65 = 455 for flight jets, 3 x 10 = 30 for wheels. Hit
    // points follow size only for wheels (1 each) and tracks (2 each, so 4 gives 8); the other
    // kinds stay at 1.
    const Case cases[] = {
        {GS_HOVERJETS, 1, 1, 45, "Class 1 Hover Jets"},
        {GS_WHEELS, 3, 3, 30, "Class 3 Wheels"},
        {GS_TRACKS, 4, 8, 40, "Class 4 Tracks"},
        {GS_FLIGHTJETS, 7, 1, 455, "Class 7 Flight Jets"},
        {5, 2, 1, 200, "Class 2 Arc Thrusters"},
        {GS_OVERCHARGERS, 10, 1, 300, "Class 10 Overchargers"},
    };
    for (const Case& c : cases) {
        GearPtr m = System(c.kind, c.size);
        EXPECT_EQ(MoveSysBaseDamage(m), c.hp) << c.name;
        EXPECT_EQ(MoveSysBaseMass(m), c.hp) << c.name;
        EXPECT_EQ(MoveSysValue(m), c.value) << c.name;
        EXPECT_EQ(MoveSysName(m), c.name);
    }
}

TEST_F(Movers, NeutralAnswers) {
    EXPECT_EQ(MoveSysBaseDamage(nullptr), -1);
    EXPECT_EQ(MoveSysBaseMass(nullptr), -1);
    EXPECT_EQ(MoveSysValue(nullptr), 0);
    EXPECT_EQ(MoveSysName(nullptr), "");
    GearPtr marked = System(GS_WHEELS, 3);
    // Kind and size still describe valid wheels, so only the changed G can cause the refusal.
    marked->G = GG_DISPOSEGEAR;
    EXPECT_EQ(MoveSysBaseDamage(marked), -1);
    EXPECT_EQ(MoveSysValue(marked), 0);
    // A kind outside the table before the range check reads no table row.
    GearPtr odd = System(7, 3);
    EXPECT_EQ(MoveSysBaseDamage(odd), -1);
    EXPECT_EQ(MoveSysValue(odd), 0);
    EXPECT_EQ(MoveSysName(odd), "");
}

TEST_F(Movers, RangeCheck) {
    struct Case {
        int16_t kind, size, wantKind, wantSize;
    };
    // The kind is clamped at both ends, to 1 and to 6, but the size only from below: 12 stays 12.
    const Case cases[] = {{0, 0, 1, 1}, {7, 5, 6, 5}, {-3, -2, 1, 1}, {3, 12, 3, 12}};
    for (const Case& c : cases) {
        GearPtr m = System(c.kind, c.size);
        // Nonzero statistics first, so that the zeroes expected afterwards prove the check cleared
        // them.
        for (int i = 1; i <= NUMGEARSTATS; ++i) m->Stat[i] = 4;
        CheckMoverRange(m);
        EXPECT_EQ(m->S, c.wantKind);
        EXPECT_EQ(m->V, c.wantSize);
        for (int i = 1; i <= NUMGEARSTATS; ++i) EXPECT_EQ(m->Stat[i], 0);
    }
    CheckMoverRange(nullptr);
}

TEST_F(Movers, StartFillsTheKindRow) {
    // The row must be empty beforehand, or rules left by earlier code could pass for the module's
    // own.
    ClearKindRules();
    InitHvMoversModule();
    const KindRules& row = RulesOfKind(GG_MOVESYS);
    EXPECT_EQ(row.DefaultName, &MoveSysName);
    EXPECT_EQ(row.CheckRange, &CheckMoverRange);
    EXPECT_EQ(row.BaseDamage, &MoveSysBaseDamage);
    // Must be an assertion, since the pointer is called below.
    ASSERT_NE(row.BaseMass, nullptr);
    ASSERT_NE(row.BaseValue, nullptr);
    GearPtr jets = System(GS_FLIGHTJETS, 4);
    EXPECT_EQ(row.BaseMass(jets), 1);
    // 4 x 65 = 260, the same rate as in the value cases above.
    EXPECT_EQ(row.BaseValue(jets), 260);
    FinishHvMoversModule();
    ClearKindRules();
}

}  // namespace
