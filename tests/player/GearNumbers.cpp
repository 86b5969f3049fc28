// Gear numbers by tree position: the pre-order walk (carried before
// installed), disposed gears dropped from the count, and the lookups'
// answers and log lines at their edges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "player/menugear.h"
#include "ui/menumodel.h"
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
        a = AddBare(m->InvCom, m, GG_SWAG);
        a1 = AddBare(a->InvCom, a, GG_SWAG);
        a2 = AddBareSub(a, 4);
        b = AddBareSub(m, 4);
        c = AddBareSub(m, 4);
        other = NewGear(nullptr);
    }
    // Names the gears of the tree by their letters (the lookup's trace line
    // shows a gear's first string attribute).
    void NameAll() {
        const std::pair<GearPtr, const char*> names[] = {{m, "M"}, {a, "A"}, {a1, "A1"}, {a2, "A2"}, {b, "B"}, {c, "C"}};
        for (const auto& [g, name] : names) SetSAtt(g->SA, std::string("NAME <") + name + ">");
    }
    void TearDown() override {
        DisposeGear(m);
        DisposeGear(other);
        SetDebugBuildForTests(wasDebug);
    }
    // The value each line of a fresh menu built by the builder gives, by the
    // line's text with letter labels and sub-item markers left as they are.
    template <typename Build>
    static std::vector<std::pair<std::string, int32_t>> MenuLines(Build build) {
        RPGMenu* menu = menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
        build(menu);
        std::vector<std::pair<std::string, int32_t>> out;
        for (RPGMenuItem* i = menu->FirstItem; i != nullptr; i = i->Next) out.emplace_back(i->Msg, i->Value);
        menumodel::DisposeRPGMenu(menu);
        return out;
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

using Lines = std::vector<std::pair<std::string, int32_t>>;

TEST_F(GearNumbers, EveryBuilderNumbersAsTheLookupsWithA1Disposed) {
    NameAll();
    a1->G = GG_DISPOSEGEAR;
    // A2, B, C are of one kind (4): the kind menu lists them by number.
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { BuildGearMenu(mn, m, GG_WEAPON); }),
              (Lines{{"2:A2", 2}, {"3:B", 3}, {"4:C", 4}}));
    // The part browser lists the master too.
    int32_t count = 0;
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { count = BuildGearMenu(mn, m); }),
              (Lines{{"M", 0}, {"   +A", 1}, {"      >A2", 2}, {"   >B", 3}, {"   >C", 4}}));
    EXPECT_EQ(count, 4);
    // The inventory with its sub-items, and without them.
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { count = BuildInventoryMenu(mn, m, true); }),
              (Lines{{"A", 1}, {std::string(1, '\0') + "   >" + InventoryLabel(a2), 2}}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { count = BuildInventoryMenu(mn, m, false); }), (Lines{{"A", 1}}));
    EXPECT_EQ(count, 4);
    for (int32_t v = 1; v <= 4; ++v) {
        const GearPtr expected[] = {nullptr, a, a2, b, c};
        EXPECT_EQ(LocateGearByNumber(m, v), expected[v]) << "value " << v;
    }

    // A second carried item after A keeps its true number with or without
    // the sub-item lines, and so does a gear carried by C in the equipment
    // screen (numbers: M 0, A 1, A2 2, D 3, B 4, C 5, C1 6).
    GearPtr d = AddBare(m->InvCom, m, GG_SWAG);
    SetSAtt(d->SA, "NAME <D>");
    GearPtr c1 = AddBare(c->InvCom, c, GG_SWAG);
    SetSAtt(c1->SA, "NAME <C1>");
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { BuildInventoryMenu(mn, m, false); }), (Lines{{"A", 1}, {"D", 3}}));
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { BuildInventoryMenu(mn, m, true); }),
              (Lines{{"A", 1}, {std::string(1, '\0') + "   >" + InventoryLabel(a2), 2}, {"D", 3}}));
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { count = BuildEquipmentMenu(mn, m); }), (Lines{{"C1 [C]", 6}}));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(LocateGearByNumber(m, 6), c1);
    EXPECT_EQ(LocateGearByNumber(m, 3), d);
}

TEST_F(GearNumbers, DebugBrowserValuesAreTheLookupWithDisposedGearsCounted) {
    NameAll();
    a1->G = GG_DISPOSEGEAR;
    a2->G = GG_ABSOLUTELYNOTHING;
    int32_t count = 0;
    const Lines lines = MenuLines([&](RPGMenu* mn) { count = BuildGearMenu(mn, m, true); });
    // alive:seen:mark+prefix+name; every value finds its own gear when the
    // lookup counts disposed gears, so the developer view can never act on
    // another gear than the one shown.
    EXPECT_EQ(lines, (Lines{{"0:0: M", 0},
                            {"1:1:    +A", 1},
                            {"2:2:      D+A1", 2},
                            {"2:3:      A>" + GearName(a2, true), 3},
                            {"3:4:    >B", 4},
                            {"4:5:    >C", 5}}));
    EXPECT_EQ(count, 5);
    const GearPtr order[] = {m, a, a1, a2, b, c};
    for (const auto& [text, value] : lines) EXPECT_EQ(LocateGearByNumber(m, value, true), order[value]) << text;
    // Normal mode leaves out the disposed gear and the kind -1 gear but
    // keeps the numbers of the lookup without disposed gears.
    EXPECT_EQ(MenuLines([&](RPGMenu* mn) { count = BuildGearMenu(mn, m, false); }),
              (Lines{{"M", 0}, {"   +A", 1}, {"   >B", 3}, {"   >C", 4}}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(BuildGearMenu(nullptr, static_cast<GearPtr>(nullptr), false), -1);
}

TEST_F(GearNumbers, DebugAndReleaseBuildsGiveTheSameNumbers) {
    NameAll();
    a1->G = GG_DISPOSEGEAR;
    for (const bool debug : {true, false}) {
        SetDebugBuildForTests(debug);
        EXPECT_EQ(MenuLines([&](RPGMenu* mn) { BuildGearMenu(mn, m, GG_WEAPON); }),
                  (Lines{{"2:A2", 2}, {"3:B", 3}, {"4:C", 4}}))
            << "debug " << debug;
        EXPECT_EQ(LocateGearByNumber(m, 3, false, 4, "Inv"), b);
        EXPECT_EQ(FindGearIndex(m, c), 4);
        EXPECT_EQ(CountGearIndex(m), 4);
    }
}

TEST_F(GearNumbers, ThirtyThreeThousandCarriedGearsKeepTheirNumbers) {
    NameAll();
    // 33,000 gears inside the first carried item, then one more carried
    // item: its number passes what a 16-bit count could hold.
    GearPtr crate = AddBare(m->InvCom, m, GG_SWAG);
    DelinkGear(m->InvCom, crate);
    crate->Next = m->InvCom;  // the crate comes first
    m->InvCom = crate;
    GearPtr* tail = &crate->InvCom;
    for (int i = 0; i < 33000; ++i) {
        GearPtr g = NewGear(crate);
        *tail = g;
        tail = &g->Next;
    }
    int32_t count = 0;
    const Lines lines = MenuLines([&](RPGMenu* mn) { count = BuildInventoryMenu(mn, m, false); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, 1);
    EXPECT_EQ(lines[1], (std::pair<std::string, int32_t>{"A", 33002}));
    EXPECT_EQ(LocateGearByNumber(m, 33002), a);
    EXPECT_EQ(count, 33006);
    EXPECT_EQ(CountGearIndex(m), 33006);
}

}  // namespace
