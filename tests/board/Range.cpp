// Distances, arcs, weapon reach and throwing reach.
#include <gtest/gtest.h>

#include <set>

#include "core/ui4hv.h"
#include "kinds/hvweapon.h"
#include "tests/support/boardmake.h"

namespace {

// Turns both calibre switches off for each test and restores the found values afterwards, because
// they are globals. Inside this namespace Range names the fixture, so the tests must write ::Range
// to reach the distance function.
class Range_ : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        caliber_ = BACKPORT_CALIBER;
        compatible_ = BACKPORT_CALIBER_HV1COMPATIBLE;
        BACKPORT_CALIBER = false;
        BACKPORT_CALIBER_HV1COMPATIBLE = false;
    }
    void TearDown() override {
        BACKPORT_CALIBER = caliber_;
        BACKPORT_CALIBER_HV1COMPATIBLE = compatible_;
        BoardTest::TearDown();
    }
    // The weapon is linked into the fixture's gears. Its default scale of 2 equals the board's, so
    // a range stays unconverted unless a test changes one of the two.
    GearPtr Weapon(int16_t sub, int16_t range, int16_t scale = 2, const char* type = nullptr) {
        GearPtr w = hvtest::AddBare(gears_, nullptr, GG_WEAPON, sub, 2, scale);
        w->Stat[STAT_RANGE] = range;
        if (type != nullptr) SetSAtt(w->SA, std::string("TYPE <") + type + ">");
        return w;
    }
    bool caliber_ = false, compatible_ = true;
};
using Range = Range_;

TEST_F(Range, TileDistances) {
    EXPECT_EQ(::Range(1, 1, 4, 5), 5);
    // One diagonal step is about 1.41 and counts as 1; two across and one down is about 2.24 and
    // counts as 2.
    EXPECT_EQ(::Range(1, 1, 2, 2), 1);
    EXPECT_EQ(::Range(1, 1, 3, 2), 2);
    EXPECT_EQ(::Range(7, 7, 7, 7), 0);
    GearPtr g = Walker(1, 1, 1);
    // Each scale step doubles the distance: 3 tiles at scale 2 make 3 * 4 = 12, and at scale 0
    // they stay 3.
    EXPECT_EQ(Range_with_Scale(2, g, 4, 1), 12);
    EXPECT_EQ(Range_with_Scale(0, g, 4, 1), 3);
    EXPECT_EQ(::Range(g, 4, 5), 5);
    // The cast picks the overload that takes a gear. A missing gear gives -1, which can't be
    // mistaken for a real distance.
    EXPECT_EQ(::Range(static_cast<GearPtr>(nullptr), 4, 5), -1);
    EXPECT_EQ(Range_with_Scale(2, nullptr, 4, 1), -1);

    // In three dimensions, on the board's scale: a flyer five levels up.
    GearPtr other = Walker(4, 5, 2);
    EXPECT_EQ(::Range(gb, g, other), 5);
    Terrain(4, 5, 4, 5, 10);  // a hill of height 3
    EXPECT_EQ(::Range(gb, g, other), 6);  // sqrt(9 + 16 + 9)
    // The root of 34 is about 5.83. Multiplied by 4 first it gives 23.3 and then 23; rounding to 6
    // before scaling would give 24.
    EXPECT_EQ(Range_with_Scale(gb, g, other), 23);  // sqrt(34) x 4
    EXPECT_EQ(Range_with_Scale(gb, g, 4, 5, 0), 20);
    EXPECT_EQ(Range_with_Scale(gb, g, nullptr), -1);
    EXPECT_EQ(::Range(gb, g, nullptr), -1);
}

TEST_F(Range, ArcsAreAbsoluteOctants) {
    struct Case {
        int dx, dy;
        std::set<int16_t> arcs;
    };
    // Arcs count from the positive X axis towards positive Y, 45 degrees each. An offset on a
    // border belongs to both neighbours, as (1, 1) lies in 0 and 1, while (2, 1) lies in 0 alone.
    // The own tile lies in all eight.
    const Case cases[] = {
        {1, 0, {0, 7}},   {2, 1, {0}},    {1, 1, {0, 1}},   {1, 2, {1}},    {0, 1, {1, 2}},   {-1, 2, {2}},
        {-1, 1, {2, 3}},  {-2, 1, {3}},   {-1, 0, {3, 4}},  {-2, -1, {4}},  {-1, -1, {4, 5}}, {-1, -2, {5}},
        {0, -1, {5, 6}},  {1, -2, {6}},   {1, -1, {6, 7}},  {2, -1, {7}},   {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        // The loop goes one past each end, so -1 and 8 are also tested and must match nothing,
        // even for the own tile.
        for (int16_t arc = -1; arc <= 8; ++arc) {
            EXPECT_EQ(CheckArc(20, 20, 20 + c.dx, 20 + c.dy, arc), c.arcs.count(arc) > 0)
                << c.dx << "," << c.dy << " arc " << arc;
        }
    }
    GearPtr a = Walker(10, 10, 1);
    GearPtr b = Walker(12, 11, 2);
    EXPECT_TRUE(CheckArc(a, b, 0));
    EXPECT_FALSE(CheckArc(a, b, 1));
    EXPECT_TRUE(CheckArc(a, 10, 5, 6));
    EXPECT_FALSE(CheckArc(a, nullptr, 0));
    // The gear's own position: a pilot inside a mecha stands at 0, 0.
    Piloted m = Mecha(30, 30, 1);
    // For the pilot the target is offset by (1, 1), which is in arc 0; for the mecha at (30, 30)
    // it is (-29, -29), in arcs 4 and 5. This differs from GearCurrentLocation, which follows the
    // pilot to its mecha.
    EXPECT_TRUE(CheckArc(m.pilot, 1, 1, 0));
    EXPECT_FALSE(CheckArc(m.mek.mecha, 1, 1, 0));
}

TEST_F(Range, WeaponReach) {
    GearPtr gun = Weapon(GS_BALLISTIC, 5);
    EXPECT_EQ(WeaponRange(gb, gun), 15) << "tripled";
    GearPtr beam = Weapon(GS_BEAMGUN, 5, 2, "LINE");
    EXPECT_EQ(WeaponRange(gb, beam), 10) << "a line attack doubled";
    GearPtr scope = hvtest::AddBare(gun->InvCom, gun, GG_WEAPONADDON, 0, 1, 2);
    scope->Stat[1] = 2;
    // The add-on counts before the tripling: (5 + 2) * 3 = 21, where adding afterwards would give
    // 17. The wrecked one, if counted, would make it 33.
    EXPECT_EQ(WeaponRange(gb, gun), 21);
    GearPtr broken = hvtest::AddBare(gun->InvCom, gun, GG_WEAPONADDON, 0, 1, 2);
    broken->Stat[1] = 4;
    Wreck(broken);
    EXPECT_EQ(WeaponRange(gb, gun), 21) << "a destroyed add-on adds nothing";

    // Missile launchers: under calibre rules the loaded ammunition decides.
    GearPtr launcher = Weapon(GS_MISSILE, 4);
    launcher->V = 10;
    GearPtr missiles = hvtest::AddBareSub(launcher, GG_AMMO, GS_MISSILE, 1, 2);
    missiles->Stat[STAT_AMMOPRESENT] = 5;
    missiles->Stat[1] = 8;
    // The launcher's own 4 gives 4 * 3 = 12, and the missiles' 8 would give 24, so the result
    // tells which of the two was used.
    EXPECT_EQ(WeaponRange(gb, launcher), 12) << "no calibre rules: the launcher's own range";
    BACKPORT_CALIBER = true;
    // The range below relies on this lookup finding the missiles; asserting it first separates a
    // failed search from a wrong calculation.
    ASSERT_EQ(LocateGoodAmmo(launcher), missiles);
    EXPECT_EQ(WeaponRange(gb, launcher), 24);
    missiles->Stat[1] = 0;
    EXPECT_EQ(WeaponRange(gb, launcher), 12) << "ammunition below 1: the launcher's";
    missiles->Stat[1] = 8;
    // The switches change places so that the compatible rules are tested by themselves. They turn
    // to the ammunition's range once the calibre attributes are set.
    BACKPORT_CALIBER = false;
    BACKPORT_CALIBER_HV1COMPATIBLE = true;
    EXPECT_EQ(WeaponRange(gb, launcher), 12) << "compatible rules need a calibre attribute";
    SetSAtt(launcher->SA, "CALIBER <60mm rocket>");
    SetSAtt(missiles->SA, "CALIBER <60mm rocket>");
    EXPECT_EQ(WeaponRange(gb, launcher), 24);

    // Melee and everything else.
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_MELEE, 0)), 1);
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_EMELEE, 0, 2, "EXTEND")), 2);
    EXPECT_EQ(WeaponRange(gb, hvtest::AddBare(gears_, nullptr, GG_SHIELD, 0, 1, 2)), 1);
    EXPECT_EQ(WeaponRange(gb, nullptr), 0);

    // Scaling against the board.
    gb->Scale = 0;
    // The weapon is two scales above the board, so a range is multiplied by 4: 2 becomes 8 and 15
    // becomes 60. The plain melee range of 1 is exempt and doesn't become 4.
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_MELEE, 0, 2)), 1) << "ranges of 1 are never scaled";
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_EMELEE, 0, 2, "EXTEND")), 8);
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_BALLISTIC, 5, 2)), 60);
    EXPECT_EQ(WeaponRange(nullptr, Weapon(GS_BALLISTIC, 5, 2)), 15) << "no board, no scaling";
    gb->Scale = 2;
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_BALLISTIC, 5, 0)), 3) << "15 halved twice";
    EXPECT_EQ(WeaponRange(gb, Weapon(GS_BALLISTIC, 1, 0)), 1) << "3 halved twice, raised to 1";
}

TEST_F(Range, ThrowingReach) {
    GearPtr thrower = Walker(5, 5, 1);  // Body 10: size 4
    // The reaches below follow from the thrower's size, so a changed size should fail here and not
    // as an unexplained distance.
    ASSERT_EQ(MasterSize(thrower), 4);
    GearPtr knife = Weapon(GS_MELEE, 0, 0, "THROWN");
    GearPtr grenade = hvtest::AddBare(gears_, nullptr, GG_AMMO, GS_GRENADE, 1, 0);
    GearPtr rock = hvtest::AddBare(gears_, nullptr, GG_SWAG, 0, 1, 0);
    gb->Scale = 0;
    EXPECT_EQ(ThrowingRange(gb, thrower, knife), 6);
    EXPECT_EQ(ThrowingRange(gb, thrower, grenade), 9);
    EXPECT_EQ(ThrowingRange(gb, thrower, rock), 0);
    EXPECT_EQ(ThrowingRange(gb, thrower, Weapon(GS_MELEE, 0, 0)), 0) << "not a thrown weapon";
    EXPECT_EQ(ThrowingRange(gb, nullptr, knife), 0);
    // On the larger board the same throws cover fewer tiles: 6 goes to 3 and 1, and 9 goes to 4
    // and 2, dropping the remainder each time.
    gb->Scale = 2;
    EXPECT_EQ(ThrowingRange(gb, thrower, knife), 1) << "6 halved twice";
    EXPECT_EQ(ThrowingRange(gb, thrower, grenade), 2);
}

}  // namespace
