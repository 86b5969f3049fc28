// Weapon readiness, firing arcs, reach and the line of fire.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "core/gears.h"
#include "kinds/damage.h"
#include "kinds/hvholder.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

// Checks the questions asked before an attack, from the state of the weapon to the way to the
// target. ReadyToFire judges the weapon, its mount, ammunition and timers. RangeCheck and ArcCheck
// judge distance and direction, and RangeArcCheck joins both with a clear line of fire.
// MustBeThrown tells whether a target can only be met by throwing. The fighters stand at (5, 5)
// facing east, so targets are placed along row 5.
class Readiness : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;  // a board of personal scale
        // Times in the weapon table are read against this value: 999 is past, while 1001 and 1005
        // are still ahead.
        gb->ComTime = 1000;
    }
};

TEST_F(Readiness, WhichWeaponsMayAttack) {
    struct Case {
        const char* name;
        // Changes the fresh fighter as the case needs and returns the gear to be tested, which may
        // be a limb as well as a weapon.
        std::function<GearPtr(Fighter&)> setup;  // the weapon
        bool withUser, checkAmmo, ready;
        // Comes last with a default, so that only the row that skips the form check has to name
        // it.
        bool checkForm = true;
    };
    // Many rows differ from a neighbour in one respect only, so a failure points at a single rule.
    // Swords and grenades are opposites: a sword must be held, while a grenade is ready only when
    // carried loose.
    const Case cases[] = {
        {"sword in hand", [](Fighter& f) { return Held(f, GG_WEAPON, GS_MELEE); }, true, true, true},
        {"sword in a destroyed arm",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_MELEE);
             // The sword itself stays whole. It is the ruined arm above it that makes it useless.
             Wreck(f.arm);
             return w;
         },
         true, true, false},
        {"throwing knife in a destroyed arm",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_MELEE);
             // Being throwable does not help a knife that is still mounted in a ruined arm,
             // although the same knife carried loose is ready.
             SetSAtt(w->SA, "TYPE <THROWN>");
             Wreck(f.arm);
             return w;
         },
         true, true, false},
        {"throwing knife carried loose, thrown by its user",
         [](Fighter& f) {
             GearPtr w = Inv(f.pc, GG_WEAPON, GS_MELEE, 5);
             // This attribute is what sets the knife apart from the loose sword further down,
             // which is not ready.
             SetSAtt(w->SA, "TYPE <THROWN>");
             return w;
         },
         true, true, true},
        {"throwing knife carried loose, no user",
         [](Fighter& f) {
             // The same loose knife as before, but the loop passes a null user, and without
             // somebody to throw it the knife is not ready.
             GearPtr w = Inv(f.pc, GG_WEAPON, GS_MELEE, 5);
             SetSAtt(w->SA, "TYPE <THROWN>");
             return w;
         },
         false, true, false},
        {"sword carried loose", [](Fighter& f) { return Inv(f.pc, GG_WEAPON, GS_MELEE, 5); }, true, true, false},
        {"missile launcher without missiles", [](Fighter& f) { return Held(f, GG_WEAPON, GS_MISSILE, 3); }, true,
         true, false},
        {"missile launcher without missiles, ammunition unchecked",
         [](Fighter& f) { return Held(f, GG_WEAPON, GS_MISSILE, 3); }, true, false, true},
        {"missile launcher with missiles",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_MISSILE, 3);
             // Missiles are a component of the launcher with a count of their own. With no such
             // gear the launcher is ready only if the ammunition check is turned off.
             GearPtr m = Sub(w, GG_AMMO, GS_MISSILE, 3);
             m->Stat[STAT_AMMOPRESENT] = 4;
             return w;
         },
         true, true, true},
        {"loaded gun",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
             Sub(w, GG_AMMO, GS_BALLISTIC, 3)->Stat[STAT_AMMOPRESENT] = 10;
             SetNAtt(w->NA, NAG_ACTION, NAS_CALLTIME, 999);  // reloaded a second ago
             return w;
         },
         true, true, true},
        {"reloading gun",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
             GearPtr a = Sub(w, GG_AMMO, GS_BALLISTIC, 3);
             a->Stat[STAT_AMMOPRESENT] = 10;
             // Five ticks ahead of the clock, so the gun is still busy even though it holds ten
             // rounds.
             SetNAtt(w->NA, NAG_ACTION, NAS_CALLTIME, 1005);
             return w;
         },
         true, true, false},
        {"recharging sword",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_MELEE);
             // Recharging is kept under another attribute than the gun's call time, and a single
             // tick ahead is enough to block the sword.
             SetNAtt(w->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, 1001);
             return w;
         },
         true, true, false},
        {"arm punches", [](Fighter& f) { return f.arm; }, true, true, true},
        {"leg kicks", [](Fighter& f) { return Sub(f.pc, GG_MODULE, GS_LEG, 2); }, true, true, true},
        {"tail strikes", [](Fighter& f) { return Sub(f.pc, GG_MODULE, GS_TAIL, 2); }, true, true, true},
        {"head cannot punch", [](Fighter& f) { return SeekCurrentLevelGear(f.pc->SubCom, GG_MODULE, GS_HEAD); },
         true, true, false},
        {"body cannot punch", [](Fighter& f) { return SeekCurrentLevelGear(f.pc->SubCom, GG_MODULE, GS_BODY); },
         true, true, false},
        {"grenade in a hand", [](Fighter& f) { return Held(f, GG_AMMO, GS_GRENADE); }, true, true, false},
        {"grenade carried loose", [](Fighter& f) { return Inv(f.pc, GG_AMMO, GS_GRENADE, 5); }, true, true, true},
        {"a sensor", [](Fighter& f) { return Held(f, GG_SENSOR, 1, 1); }, true, true, false},
        {"safety switch on",
         [](Fighter& f) {
             GearPtr w = Held(f, GG_WEAPON, GS_MELEE);
             SetNAtt(w->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH, 1);
             return w;
         },
         true, true, false},
        {"arm locked in the current form",
         [](Fighter& f) {
             SetSAtt(f.arm->SA, "TRANSFORM_CURRENT <2>");
             // The number at the end of the name is the form it applies to. Form 2 is current, so
             // the lock counts, and it reaches from the arm to the sword held there.
             SetSAtt(f.arm->SA, "TRANSFORM_WEAPON_LOCK_2 <1>");
             return Held(f, GG_WEAPON, GS_MELEE);
         },
         true, true, false},
        {"arm locked in the current form, form unchecked",
         [](Fighter& f) {
             SetSAtt(f.arm->SA, "TRANSFORM_CURRENT <2>");
             SetSAtt(f.arm->SA, "TRANSFORM_WEAPON_LOCK_2 <1>");
             // The lock is in force as before, but this row turns the form check off and the sword
             // is ready.
             return Held(f, GG_WEAPON, GS_MELEE);
         },
         true, true, true, false},
        {"arm locked in another form",
         [](Fighter& f) {
             // Form 1 is current while the lock names form 2, so it has no effect.
             SetSAtt(f.arm->SA, "TRANSFORM_CURRENT <1>");
             SetSAtt(f.arm->SA, "TRANSFORM_WEAPON_LOCK_2 <1>");
             return Held(f, GG_WEAPON, GS_MELEE);
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fighter for each row, so that wrecked arms, locks and timers do not carry over.
        Fighter f = MakeFighter();
        GearPtr weapon = c.setup(f);
        EXPECT_EQ(ReadyToFire(gb, c.withUser ? f.pc : nullptr, weapon, c.checkForm, c.checkAmmo, true), c.ready);
    }
}

TEST_F(Readiness, APilotsWeaponInsideAMechaCannotFire) {
    gb->Scale = 2;
    Piloted p = Mecha(8, 8, 1);
    GearPtr arm = Sub(p.pilot, GG_MODULE, GS_ARM, 2);
    // A complete mount, arm, holder and sword, so that nothing but the pilot's place inside the
    // mecha can be the reason for the refusal.
    GearPtr sword = Inv(Sub(arm, GG_HOLDER, 0, 0), GG_WEAPON, GS_MELEE, 5);
    EXPECT_FALSE(ReadyToFire(gb, p.mek.mecha, sword));
    // The same pilot on foot may use it.
    DelinkGear(p.mek.cockpit->SubCom, p.pilot);
    // The pilot must have left the cockpit's list first, as a gear is linked into one list at a
    // time. As a root on the board the pilot is now the user of the sword.
    AppendGear(gb->Meks, p.pilot);
    EXPECT_TRUE(ReadyToFire(gb, p.pilot, sword));
    // The mecha's own arm may punch.
    EXPECT_TRUE(ReadyToFire(gb, p.mek.mecha, p.mek.arm));
}

TEST_F(Readiness, FiringArcs) {
    struct Case {
        int32_t x, y;
        bool f90, f180;
    };
    // From (10, 10) facing east (0): octant 0 lies south of east, 7 north.
    const Case cases[] = {
        {15, 12, true, true},   // octant 0
        {15, 8, true, true},    // octant 7
        {12, 15, false, true},  // octant 1
        {12, 3, false, true},   // octant 6
        {8, 15, false, false},  // octant 2
        {5, 10, false, false},  // behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // For facing 0 the narrow arc takes octants 7 and 0, and the wide one adds 6 and 1. Octant
        // 2, at (8, 15), is outside both.
        EXPECT_EQ(ArcCheck(10, 10, 0, c.x, c.y, ARC_F90), c.f90);
        EXPECT_EQ(ArcCheck(10, 10, 0, c.x, c.y, ARC_F180), c.f180);
        EXPECT_TRUE(ArcCheck(10, 10, 0, c.x, c.y, ARC_360));
    }
    // Facing 7 wraps round: its F180 takes octants 5, 6, 7 and 0.
    EXPECT_TRUE(ArcCheck(10, 10, 7, 15, 12, ARC_F180));
    // The point (12, 15) lies in octant 1, one past the end of that arc.
    EXPECT_FALSE(ArcCheck(10, 10, 7, 12, 15, ARC_F180));
}

TEST_F(Readiness, ArcsOfGearsComeFromTheirRoots) {
    Fighter f = MakeFighter();
    GearPtr sword = Held(f, GG_WEAPON, GS_MELEE);
    GearPtr ahead = Walker(6, 5, 2);
    GearPtr behind = Walker(4, 5, 2);
    // A hand and a component of the target are passed on purpose. Neither has a place of its own
    // that matters here: the check climbs to the roots at (5, 5) and (6, 5).
    EXPECT_TRUE(ArcCheck(gb, f.hand, sword, ahead->SubCom));
    EXPECT_FALSE(ArcCheck(gb, f.pc, sword, behind));
    EXPECT_FALSE(ArcCheck(gb, f.pc, nullptr, ahead));
    EXPECT_FALSE(ArcCheck(gb, f.pc, sword, nullptr));
}

TEST_F(Readiness, ThrowingReachesWhereTheWeaponDoesNot) {
    Fighter f = MakeFighter();
    GearPtr knife = Held(f, GG_WEAPON, GS_MELEE);
    SetSAtt(knife->SA, "TYPE <THROWN>");
    GearPtr sword = Held(f, GG_WEAPON, GS_MELEE);
    const int16_t reach = ThrowingRange(gb, f.pc, knife);
    ASSERT_GT(reach, 2);
    ASSERT_EQ(WeaponRange(gb, knife), 1);
    // The farthest tile a throw can reach. The reach is asked for and not written down, and the
    // assertion above keeps it clear of the blade's single tile.
    const int16_t x = (int16_t)(5 + reach);
    EXPECT_TRUE(RangeCheck(gb, f.pc, knife, x, 5, 0));
    EXPECT_FALSE(RangeCheck(gb, f.pc, knife, x + 1, 5, 0));
    EXPECT_FALSE(RangeCheck(gb, f.pc, sword, x, 5, 0));
    EXPECT_TRUE(MustBeThrown(gb, f.pc, knife, x, 5));
    EXPECT_FALSE(MustBeThrown(gb, f.pc, knife, 6, 5));   // within the blade's reach
    EXPECT_FALSE(MustBeThrown(gb, f.pc, knife, 60, 5));  // off the map
    // False does not mean that the sword reaches: it cannot be thrown, so there is no attack at
    // this distance at all.
    EXPECT_FALSE(MustBeThrown(gb, f.pc, sword, x, 5));
    EXPECT_TRUE(RangeArcCheck(gb, f.pc, knife, x, 5, 0));
    EXPECT_FALSE(RangeArcCheck(gb, f.pc, sword, x, 5, 0));
    // Grenades and anything carried loose are always thrown.
    EXPECT_TRUE(MustBeThrown(gb, f.pc, Held(f, GG_AMMO, GS_GRENADE), 6, 5));
    // This one lacks the THROWN type and the target is next to the fighter, yet being carried
    // loose leaves no other way.
    EXPECT_TRUE(MustBeThrown(gb, f.pc, Inv(f.pc, GG_WEAPON, GS_MELEE, 5), 6, 5));
    GearPtr target = Walker(x, 5, 2);
    // The forms that take a gear must agree with those that take a tile, so the target stands on
    // the same farthest tile.
    EXPECT_TRUE(RangeCheck(gb, f.pc, knife, target));
    EXPECT_TRUE(RangeArcCheck(gb, f.pc, knife, target));
}

TEST_F(Readiness, AWallBlocksTheLineOfFire) {
    Fighter f = MakeFighter();
    GearPtr knife = Held(f, GG_WEAPON, GS_MELEE);
    SetSAtt(knife->SA, "TYPE <THROWN>");
    GearPtr target = Walker(8, 5, 2);
    // Proves that the attack is possible before the wall goes up, so the wall alone explains the
    // change below.
    ASSERT_TRUE(RangeArcCheck(gb, f.pc, knife, target));
    Terrain(7, 5, 7, 5, 23);
    EXPECT_TRUE(RangeCheck(gb, f.pc, knife, target));
    EXPECT_TRUE(ArcCheck(gb, f.pc, knife, target));
    // Distance and direction take no notice of terrain. A caller that needs a clear way has to use
    // the combined check.
    EXPECT_FALSE(RangeArcCheck(gb, f.pc, knife, target));
}

TEST_F(Readiness, InGeneralInventoryMeansCarriedLooseByTheMaster) {
    Fighter f = MakeFighter();
    EXPECT_TRUE(InGeneralInventory(Inv(f.pc, GG_SWAG, 0, 1)));
    // The hand belongs to the same character, but gear held in it is not directly in the master's
    // own inventory.
    EXPECT_FALSE(InGeneralInventory(Held(f, GG_SWAG, 0, 1)));
    EXPECT_FALSE(InGeneralInventory(f.arm));
    EXPECT_FALSE(InGeneralInventory(nullptr));
}

}  // namespace
