// Gear numbers by tree position: the pre-order walk (carried before
// installed), disposed gears dropped from the count, and the lookups'
// answers and log lines at their edges.
#include <gtest/gtest.h>

#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "player/menugear.h"
#include "tests/support/gearmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace {

using hvtest::AddBare;
using hvtest::AddBareSub;

// Master M carries A (which carries A1 and has A2 installed); B and C are
// installed in M.  Numbers: M 0, A 1, A1 2, A2 3, B 4, C 5.
class GearNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        wasDebug = IsDebugBuild();
        SetDebugBuildForTests(true);
        m = NewGear(nullptr);
        a = AddBare(m->InvCom, m, 5);
        a1 = AddBare(a->InvCom, a, 5);
        a2 = AddBareSub(a, 4);
        b = AddBareSub(m, 4);
        c = AddBareSub(m, 4);
        other = NewGear(nullptr);
    }
    void TearDown() override {
        DisposeGear(m);
        DisposeGear(other);
        SetDebugBuildForTests(wasDebug);
    }
    GearPtr m = nullptr, a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, c = nullptr, other = nullptr;
    bool wasDebug = true;
};

TEST_F(GearNumbers, PreOrderCarriedBeforeInstalledAndDisposedRenumbers) {
    const GearPtr order[] = {m, a, a1, a2, b, c};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(FindGearIndex(m, order[i]), i);
        EXPECT_EQ(LocateGearByNumber(m, i), order[i]) << "number " << i;
    }
    EXPECT_EQ(CountGearIndex(m), 5);
    EXPECT_EQ(FindGearIndex(m, other), -1) << "a gear of another tree";
    EXPECT_EQ(FindGearIndex(nullptr, a), -1);

    a1->G = GG_DISPOSEGEAR;
    EXPECT_EQ(FindGearIndex(m, a1), -1);
    EXPECT_EQ(FindGearIndex(m, a2), 2);
    EXPECT_EQ(FindGearIndex(m, b), 3);
    EXPECT_EQ(FindGearIndex(m, c), 4);
    EXPECT_EQ(LocateGearByNumber(m, 2), a2);
    EXPECT_EQ(CountGearIndex(m), 4);
    EXPECT_EQ(CountGearIndex(m, true), 5) << "told to count disposed gears";
    EXPECT_EQ(LocateGearByNumber(m, 2, true), a1);
    m->G = GG_DISPOSEGEAR;
    EXPECT_EQ(CountGearIndex(m), -1) << "a disposed master";
    EXPECT_EQ(FindGearIndex(m, m), -1);
    m->G = 0;
}

TEST_F(GearNumbers, EdgesOfTheLookupAndItsLines) {
    hvtest::LogCapture log;
    scripted::Reset();
    EXPECT_EQ(LocateGearByNumber(m, 0), m);
    EXPECT_EQ(LocateGearByNumber(m, -7), m);
    EXPECT_TRUE(log.Lines().empty()) << "no tag, found: nothing logged";

    EXPECT_EQ(LocateGearByNumber(m, 6, false, 5, "Inv"), nullptr);
    EXPECT_TRUE(log.Has("ERROR: Inv: LocateGearByNumber(): NotFound: 6"));
    EXPECT_EQ(log.CountPrefix("ERROR: Inv: MaxNum"), 0) << "the expected count was right";

    log.Clear();
    EXPECT_EQ(LocateGearByNumber(m, 4, false, 9, "Inv"), b);
    EXPECT_TRUE(log.Has("TRACE: LocateGearByNumber(): 4:NIL"));
    EXPECT_TRUE(log.Has("ERROR: Inv: MaxNum is mismatch, arg:9, Now:5."));

    log.Clear();
    EXPECT_EQ(LocateGearByNumber(nullptr, 1, false, 0, "Inv"), nullptr);
    EXPECT_TRUE(log.Has("ERROR: Inv: LocateGearByNumber(): GG_DisposeGear"));
    EXPECT_EQ(CountGearIndex(m, false, "Inv"), 5);
    EXPECT_TRUE(log.Has("TRACE: Inv: MaxNum is 5."));
    EXPECT_TRUE(scripted::MessageLog().empty()) << "the lines reach the error log only";

    // Release builds log nothing and give the same numbers.
    SetDebugBuildForTests(false);
    log.Clear();
    EXPECT_EQ(LocateGearByNumber(m, 6, false, 5, "Inv"), nullptr);
    EXPECT_EQ(LocateGearByNumber(m, 5, false, 1, "Inv"), c);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
