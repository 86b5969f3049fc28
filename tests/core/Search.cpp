// Searches over gear trees: the best part of a kind, names, designations,
// identifier tags, kinds, and the highest identifier handed out.
#include <gtest/gtest.h>

#include <string>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "tests/support/debugbuild.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace {

GearPtr Add(GearPtr& list, GearPtr parent, int16_t G, int16_t S = 0, int16_t V = 0) {
    GearPtr g = AddGear(list, parent);
    g->G = G;
    g->S = S;
    g->V = V;
    return g;
}
GearPtr Sub(GearPtr parent, int16_t G, int16_t S = 0, int16_t V = 0) { return Add(parent->SubCom, parent, G, S, V); }
GearPtr Inv(GearPtr parent, int16_t G, int16_t S = 0, int16_t V = 0) { return Add(parent->InvCom, parent, G, S, V); }

void Name(GearPtr g, const std::string& key, const std::string& value) {
    SetSAtt(g->SA, key + " <" + value + ">");
}

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKindRules();
        ResetUi4hvModule();
        scripted::Reset();
    }
    void TearDown() override {
        DisposeGear(list);
        ResetUi4hvModule();
        scripted::Reset();
    }
    GearPtr list = nullptr;
};

TEST_F(Search, SeekGearPicksTheLargestValueAndTheSmallestFuel) {
    GearPtr mek = Add(list, nullptr, GG_MECHA);
    GearPtr arm = Sub(mek, GG_MODULE, 3);
    Sub(arm, GG_WEAPON, 1, 5);
    GearPtr eight = Sub(mek, GG_WEAPON, 1, 8);
    Sub(mek, GG_WEAPON, 2, 20);  // another subtype
    EXPECT_EQ(SeekGear(mek, GG_WEAPON, 1), eight);

    GearPtr five = Inv(mek, GG_REPAIRFUEL, 15, 5);
    Sub(arm, GG_REPAIRFUEL, 15, 8);
    EXPECT_EQ(SeekGear(mek, GG_REPAIRFUEL, 15), five);

    // Ties go to the later candidate of each choice.
    GearPtr tieA = Sub(arm, GG_SENSOR, 1, 3);
    GearPtr tieB = Sub(arm, GG_SENSOR, 1, 3);
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 1), tieB);
    tieB->G = GG_DISPOSEGEAR;  // marked gears are never candidates
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 1), tieA);
    EXPECT_EQ(SeekGear(nullptr, GG_SENSOR, 1), nullptr);
}

TEST_F(Search, SeekGearCarriedItemsAndTheCockpitBarrier) {
    GearPtr mek = Add(list, nullptr, GG_MECHA);
    GearPtr body = Sub(mek, GG_MODULE, 1);
    GearPtr cockpit = Sub(body, GG_COCKPIT);
    GearPtr pilot = Sub(cockpit, GG_CHARACTER);
    GearPtr radar = Inv(pilot, GG_SENSOR, 2, 4);  // carried, inside the cockpit
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 2), nullptr);
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 2, false, false), radar);  // inside a cockpit all counts

    GearPtr held = Inv(body, GG_SENSOR, 3, 1);
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 3, false), nullptr);
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 3, true), held);
    EXPECT_EQ(SeekGear(mek, GG_COCKPIT, 0, false), cockpit);  // the cockpit itself is found

    GearPtr marked = Sub(mek, GG_MODULE, 2);
    Sub(marked, GG_SENSOR, 4, 1);
    marked->G = GG_DISPOSEGEAR;
    EXPECT_EQ(SeekGear(mek, GG_SENSOR, 4), nullptr);
}

TEST_F(Search, SeekCurrentLevelGearLooksAtTheChainOnly) {
    GearPtr a = Add(list, nullptr, GG_PROP);
    GearPtr m = Add(list, nullptr, GG_SWAG, 1);
    m->G = GG_DISPOSEGEAR;
    Sub(a, GG_SWAG, 2);
    Add(list, nullptr, GG_SWAG, 2);
    EXPECT_EQ(SeekCurrentLevelGear(list, GG_DISPOSEGEAR, 1), m);
    EXPECT_EQ(SeekCurrentLevelGear(list, GG_SWAG, 2), a->Next->Next);
    EXPECT_EQ(SeekCurrentLevelGear(a->SubCom, GG_SWAG, 3), nullptr);
}

TEST_F(Search, SeekGearByNameIgnoresCaseAndReportsDuplicates) {
    GearPtr hawk = Add(list, nullptr, GG_PROP);
    Name(hawk, "NAME", "Hawk");
    GearPtr crow = Add(list, nullptr, GG_PROP);
    Name(crow, "NAME_RENAME", "hawk");  // matches by display name only
    {
        hvtest::LogCapture log;
        EXPECT_EQ(SeekGearByName(list, "hAWK"), hawk);
        EXPECT_EQ(log.Count("NOTICE: SeekGearByName(hAWK) found:2."), IsDebugBuild() ? 1 : 0);
    }
    // A later NAME match at the same level replaces the earlier one.
    GearPtr hawk2 = Add(list, nullptr, GG_PROP);
    Name(hawk2, "NAME", "HAWK");
    EXPECT_EQ(SeekGearByName(list, "hawk"), hawk2);

    // Inside a tree: the level's own match beats one found below.
    GearPtr deep = Sub(crow, GG_SWAG);
    Name(deep, "NAME", "Kite");
    EXPECT_EQ(SeekGearByName(list, "kite"), deep);
    GearPtr top = Add(list, nullptr, GG_PROP);
    Name(top, "NAME_I18N", "Kite");
    EXPECT_EQ(SeekGearByName(list, "kite"), deep);  // found below an earlier gear first
    EXPECT_EQ(SeekGearByName(nullptr, "kite"), nullptr);
}

TEST_F(Search, SeekGearByDesigReportsDuplicatesToThePlayer) {
    GearPtr a = Add(list, nullptr, GG_MECHA);
    Name(a, "DESIG", "X-1");
    GearPtr b = Add(list, nullptr, GG_MECHA);
    Name(b, "DESIG_I18N", "x-1");
    hvtest::LogCapture log;
    EXPECT_EQ(SeekGearByDesig(list, "x-1"), a);
    const std::string line = "ERROR: SeekGearByDesig(x-1) found:2.";
    if (IsDebugBuild()) {
        EXPECT_TRUE(log.Has(line));
        ASSERT_FALSE(scripted::MessageLog().empty());
        EXPECT_EQ(scripted::MessageLog().back(), "> " + line);
    }
    SetDebugBuildForTests(false);  // release builds count nothing and report nothing
    log.Clear();
    scripted::Reset();
    EXPECT_EQ(SeekGearByDesig(list, "x-1"), a);
    EXPECT_EQ(log.CountPrefix("ERROR: SeekGearByDesig"), 0);
    EXPECT_TRUE(scripted::MessageLog().empty());
    SetDebugBuildForTests(HV_DEBUG_BUILD != 0);
}

TEST_F(Search, SeekGearByIDTagAndTheUnsetValue) {
    GearPtr a = Add(list, nullptr, GG_CHARACTER);
    Sub(a, GG_MODULE);
    GearPtr b = Add(list, nullptr, GG_CHARACTER);
    hvtest::LogCapture log;
    // Value 0 matches every gear without the attribute; this query is never reported.
    EXPECT_EQ(SeekGearByIDTag(list, 5, 0, 0), b);
    EXPECT_EQ(log.CountPrefix("ERROR: SeekGearByIDTag"), 0);
    EXPECT_TRUE(scripted::MessageLog().empty());

    SetNAtt(a->NA, 5, 0, 1);
    SetNAtt(b->NA, 5, 0, 1);
    EXPECT_EQ(SeekGearByIDTag(list, 5, 0, 1), b);
    if (IsDebugBuild()) {
        const std::string line = "ERROR: SeekGearByIDTag( G:5, S:0, V:1 ) found:2.";
        EXPECT_TRUE(log.Has(line));
        ASSERT_FALSE(scripted::MessageLog().empty());
        EXPECT_EQ(scripted::MessageLog().back(), "> " + line);
    }
    GearPtr c = Sub(b, GG_MODULE);
    SetNAtt(c->NA, 7, 3, 9);
    EXPECT_EQ(SeekGearByIDTag(list, 7, 3, 9), c);
    EXPECT_EQ(SeekGearByIDTag(list, 7, 3, 8), nullptr);
    EXPECT_EQ(SeekGearByIDTag(list, 70000, 3, 9), nullptr);  // no such group
}

// Release builds search without counting duplicates; they find what the
// counting search of debug builds finds, for every value of a tree holding
// matches at several levels, in parts and in inventories.
TEST_F(Search, SeekGearByIDTagFindsTheSameInEveryBuild) {
    GearPtr a = Add(list, nullptr, GG_CHARACTER);
    GearPtr b = Add(list, nullptr, GG_CHARACTER);
    GearPtr a1 = Sub(a, GG_MODULE);
    GearPtr a2 = Inv(a, GG_WEAPON);
    GearPtr b1 = Inv(b, GG_SWAG);
    GearPtr b11 = Sub(b1, GG_MODULE);
    SetNAtt(a1->NA, 5, 0, 1);
    SetNAtt(b11->NA, 5, 0, 1);
    SetNAtt(a2->NA, 5, 0, 2);
    SetNAtt(b->NA, 5, 0, 2);
    SetNAtt(b1->NA, 5, 0, 3);
    SetNAtt(b11->NA, 5, 0, 3);
    for (int32_t v = 0; v <= 4; ++v) {
        GearPtr counted = nullptr;
        {
            hvtest::DebugBuildScope debug(true);
            hvtest::LogCapture quiet;
            counted = SeekGearByIDTag(list, 5, 0, v);
        }
        hvtest::DebugBuildScope release(false);
        EXPECT_EQ(SeekGearByIDTag(list, 5, 0, v), counted) << "value " << v;
    }
}

TEST_F(Search, SeekGearByKind) {
    GearPtr a = Add(list, nullptr, GG_PROP);
    GearPtr below = Sub(a, GG_SWAG);
    GearPtr inv = Inv(a, GG_SWAG);
    (void)inv;
    EXPECT_EQ(SeekGearByG(list, GG_SWAG), below);  // first found below when the chain has none
    GearPtr x = Add(list, nullptr, GG_SWAG);
    GearPtr y = Add(list, nullptr, GG_SWAG);
    y->G = GG_DISPOSEGEAR;
    EXPECT_EQ(SeekGearByG(list, GG_SWAG), x);  // the chain's last of the kind wins
    EXPECT_EQ(SeekGearByG(list, GG_DISPOSEGEAR), y);

    // SeekSubsByG does not look into the chain's own carried items.
    GearPtr mek = Add(list, nullptr, GG_MECHA);
    Inv(mek, GG_WEAPON);
    EXPECT_EQ(SeekSubsByG(mek, GG_WEAPON), nullptr);
    GearPtr arm = Sub(mek, GG_MODULE, 3);
    GearPtr held = Inv(arm, GG_WEAPON);
    EXPECT_EQ(SeekSubsByG(mek, GG_WEAPON), held);
    EXPECT_EQ(SeekSubsByG(mek, GG_MECHA), mek);
}

TEST_F(Search, MaxIDTag) {
    EXPECT_EQ(MaxIDTag(nullptr, 5, 0), 1);
    GearPtr a = Add(list, nullptr, GG_PROP);
    SetNAtt(a->NA, 5, 0, -4);
    EXPECT_EQ(MaxIDTag(list, 5, 0), 1);
    GearPtr deep = Inv(Sub(a, GG_MODULE), GG_SWAG);
    SetNAtt(deep->NA, 5, 0, 17);
    GearPtr marked = Add(list, nullptr, GG_PROP);
    SetNAtt(marked->NA, 5, 0, 12);
    marked->G = GG_DISPOSEGEAR;  // counted too
    EXPECT_EQ(MaxIDTag(list, 5, 0), 17);
    SetNAtt(marked->NA, 5, 0, 30);
    EXPECT_EQ(MaxIDTag(list, 5, 0), 30);
}

}  // namespace
