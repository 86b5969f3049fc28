// Ammunition: new clips, names, which ammunition a weapon takes under the
// three caliber settings, the magazine rule, hit points and mass, range
// checks and prices.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvweapon.h"

namespace {

// Builds small weapons and ammunition gears by hand and checks what the ammunition functions
// answer for them. Weapon and Rounds hang their gears on one shared list that TearDown frees, so a
// test can create as many as it likes without cleaning up. The two caliber switches are globals
// that change the outcome of most checks; a test picks them with Settings before asking, and the
// fixture restores the earlier values. The kind rules are cleared on both sides of a test, so just
// the weapon and intrinsic modules are registered while it runs.
class Ammo : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKindRules();
        InitHvWeaponModule();
        InitHvIntrinsicModule();
        savedCaliber_ = BACKPORT_CALIBER;
        savedCompatible_ = BACKPORT_CALIBER_HV1COMPATIBLE;
    }
    // The gears are disposed of before the rules of their kinds are cleared.
    void TearDown() override {
        BACKPORT_CALIBER = savedCaliber_;
        BACKPORT_CALIBER_HV1COMPATIBLE = savedCompatible_;
        DisposeGear(gears_);
        ClearKindRules();
    }
    // Kind, S and V are set before InitGear because it derives the defaults from them. An empty
    // caliber adds no attribute at all, which is different from an empty CALIBER entry.
    GearPtr Weapon(int16_t s, int16_t v, const std::string& caliber = "") {
        GearPtr w = AddGear(gears_, nullptr);
        w->G = GG_WEAPON;
        w->S = s;
        w->V = v;
        InitGear(w);
        if (!caliber.empty()) SetSAtt(w->SA, "CALIBER <" + caliber + ">");
        return w;
    }
    // Loose ammunition with the given shots; the caliber text goes under
    // the key given (CALIBER or CALIBER_I18N).
    GearPtr Rounds(int16_t s, int16_t v, int16_t shots, const std::string& key = "", const std::string& caliber = "") {
        // InitGear is left out here on purpose of the test data: it would fill in its own shot
        // count, while these cases need the exact figures given, including 0 and -1.
        GearPtr a = AddGear(gears_, nullptr);
        a->G = GG_AMMO;
        a->S = s;
        a->V = v;
        a->Stat[STAT_AMMOPRESENT] = shots;
        if (!key.empty()) SetSAtt(a->SA, key + " <" + caliber + ">");
        return a;
    }
    // Sets the total spent and does not add to it: after Spend(a, 9) a clip of 10 has one shot
    // left.
    static void Spend(GearPtr ammo, int32_t shots) { SetNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, shots); }
    void Settings(bool caliber, bool compatible) {
        BACKPORT_CALIBER = caliber;
        BACKPORT_CALIBER_HV1COMPATIBLE = compatible;
    }
    GearPtr gears_ = nullptr;
    bool savedCaliber_ = false, savedCompatible_ = true;
};

// A clip takes its name and its shot count from the weapon around it, while a loose one has no
// weapon to copy from.
TEST_F(Ammo, NewClipInsideAWeapon) {
    GearPtr gun = Weapon(GS_BALLISTIC, 9);
    SetSAtt(gun->SA, "NAME <Rifle>");
    GearPtr clip = NewGear(gun);
    clip->G = GG_AMMO;
    clip->S = GS_BALLISTIC;
    clip->V = 9;
    // The clip has to sit inside the gun before InitGear runs, since that is where "Rifle" in its
    // name comes from.
    InsertSubCom(gun, clip);
    InitGear(clip);
    EXPECT_EQ(clip->Stat[STAT_AMMOPRESENT], 10);
    EXPECT_EQ(clip->Stat[STAT_GRENADESKILL], 2);
    EXPECT_EQ(GearSAttValue(clip, "NAME"), "Rifle Clip");
    EXPECT_EQ(GearSAttValue(clip, "NAME_I18N"), "Rifle Clip");
    EXPECT_EQ(GearName(clip), "Rifle Clip");

    GearPtr loose = AddGear(gears_, nullptr);
    loose->G = GG_AMMO;
    loose->S = GS_GRENADE;
    InitGear(loose);
    // Without a surrounding weapon the grenade starts with a single shot and stays unnamed.
    EXPECT_EQ(loose->Stat[STAT_AMMOPRESENT], 1);
    EXPECT_EQ(loose->Stat[STAT_GRENADESKILL], 2);
    EXPECT_EQ(GearSAttValue(loose, "NAME"), "");
}

TEST_F(Ammo, Names) {
    Settings(false, true);
    struct Case {
        int16_t s, v, shots, spent, scale;
        const char* caliber;
        const char* name;
    };
    // The count and the singular follow the shots left: 10 with 9 spent reads "Round x 1". Scale 2
    // adds "x10" to the damage class, and a caliber goes between the class and the noun.
    const Case cases[] = {
        {GS_BALLISTIC, 9, 10, 0, 0, "", "DC9 Rounds x 10"},
        {GS_BALLISTIC, 9, 10, 9, 0, "", "DC9 Round x 1"},
        {GS_MISSILE, 10, 12, 0, 2, "", "DC10x10 Missiles x 12"},
        {GS_GRENADE, 4, 1, 0, 0, "", "DC4 Round x 1"},
        {GS_BALLISTIC, 9, 10, 0, 0, "9mm", "DC9 9mm Rounds x 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPtr a = Rounds(c.s, c.v, c.shots, *c.caliber ? "CALIBER" : "", c.caliber);
        a->Scale = c.scale;
        Spend(a, c.spent);
        EXPECT_EQ(AmmoName(a), c.name);
    }
}

TEST_F(Ammo, CaliberMatrixUnderTheThreeSettings) {
    struct Setting {
        const char* what;
        bool caliber, compatible;
    };
    // The order here is the index into fits of the cases below, so a setting added or moved means
    // changing every row there.
    const Setting settings[] = {{"both off", false, false}, {"default", false, true}, {"caliber on", true, true}};
    struct Case {
        const char* what;
        int16_t gunV;
        const char* gunCaliber;
        int16_t ammoV;
        const char* key;
        const char* ammoCaliber;
        bool fits[3];  // by setting
    };
    // Read by column: with both off, equal V alone decides. In the other two, calibers must agree
    // regardless of letter case, and a caliber on one side only is a refusal. Where neither side
    // has one, the default still wants equal V, while the last setting accepts V 8 in a V 9 gun.
    const Case cases[] = {
        {"same class, no caliber", 9, "", 9, "", "", {true, true, true}},
        {"other class, no caliber", 9, "", 8, "", "", {false, false, true}},
        {"plain gun, calibered ammo of its class", 9, "", 9, "CALIBER", "9mm", {true, false, false}},
        {"calibered gun, plain ammo of its class", 9, "9mm", 9, "", "", {true, false, false}},
        {"same caliber, other case and class", 9, "9mm", 8, "CALIBER", "9MM", {false, true, true}},
        {"same translated caliber", 9, "9mm", 5, "CALIBER_I18N", "9Mm", {false, true, true}},
        {"other caliber", 9, "9mm", 9, "CALIBER", "7mm", {true, false, false}},
    };
    for (size_t s = 0; s < 3; ++s) {
        Settings(settings[s].caliber, settings[s].compatible);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << settings[s].what << ": " << c.what);
            GearPtr gun = Weapon(GS_BALLISTIC, c.gunV, c.gunCaliber);
            GearPtr ammo = Rounds(GS_BALLISTIC, c.ammoV, 10, c.key, c.ammoCaliber);
            // NotGoodAmmo answers true for a refusal, hence the negation.
            EXPECT_EQ(!NotGoodAmmo(gun, ammo), c.fits[s]);
        }
    }
}

TEST_F(Ammo, AmmunitionThatNeverFits) {
    // This setting ignores a difference in V, so the refusals below come from something else.
    Settings(true, true);
    GearPtr gun = Weapon(GS_BALLISTIC, 9);
    GearPtr empty = Rounds(GS_BALLISTIC, 9, 10);
    Spend(empty, 10);
    EXPECT_TRUE(NotGoodAmmo(gun, empty));
    EXPECT_TRUE(NotGoodAmmo(gun, Rounds(GS_MISSILE, 9, 10)));
    // Equal to the gun's ammunition in kind, V and shots, so the scale is what rules it out.
    GearPtr big = Rounds(GS_BALLISTIC, 9, 10);
    big->Scale = 2;
    EXPECT_TRUE(NotGoodAmmo(gun, big));
    GearPtr notAmmo = Weapon(GS_BALLISTIC, 9);
    EXPECT_TRUE(NotGoodAmmo(gun, notAmmo));
    EXPECT_TRUE(NotGoodAmmo(nullptr, empty));
    EXPECT_TRUE(NotGoodAmmo(gun, nullptr));
    GearPtr marked = Rounds(GS_BALLISTIC, 9, 10);
    // Accepted first, so the refusal after the next line can be due to nothing but the disposal
    // mark.
    EXPECT_FALSE(NotGoodAmmo(gun, marked));
    marked->G = GG_DISPOSEGEAR;
    EXPECT_TRUE(NotGoodAmmo(gun, marked));
    EXPECT_EQ(AmmoName(marked), "");
    EXPECT_EQ(AmmoValue(marked), 0);
}

TEST_F(Ammo, MissilePacksAndTheLauncherCapacity) {
    // In caliber mode a pack fits only while V x shots stays within 10 x the
    // launcher's V; with BACKPORT_CALIBER a pack that passes always fits.
    Settings(false, true);
    // V 10 gives a limit of 100. Twelve shots of V 10 make 120 and are refused; ten make exactly
    // 100 and fit.
    GearPtr launcher = Weapon(GS_MISSILE, 10, "SRM");
    EXPECT_TRUE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 12, "CALIBER", "srm")));
    EXPECT_FALSE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 10, "CALIBER", "srm")));
    // The size is within the limit here, so the caliber is what fails.
    EXPECT_TRUE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 10, "CALIBER", "LRM")));

    Settings(true, true);
    EXPECT_TRUE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 12, "CALIBER", "srm")));
    EXPECT_FALSE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 10, "CALIBER", "LRM")));
    // A smaller missile may come in larger numbers: 5 x 20 is again exactly 100.
    EXPECT_FALSE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 5, 20)));

    // Outside caliber mode only the class matters.
    Settings(false, false);
    // The same 120 that was too much above passes, and the launcher's SRM is not compared with the
    // uncalibered pack.
    EXPECT_FALSE(NotGoodAmmo(launcher, Rounds(GS_MISSILE, 10, 12)));
}

TEST_F(Ammo, MagazineLimitsWhatAWeaponHolds) {
    Settings(false, true);
    GearPtr gun = Weapon(GS_BALLISTIC, 9);  // magazine 10
    EXPECT_TRUE(IsLegalWeaponSub(gun, Rounds(GS_BALLISTIC, 9, 10)));
    EXPECT_FALSE(IsLegalWeaponSub(gun, Rounds(GS_BALLISTIC, 9, 20)));
    EXPECT_FALSE(IsLegalWeaponSub(gun, Rounds(GS_BALLISTIC, 8, 10)));
    GearPtr calibered = Weapon(GS_BALLISTIC, 9, "9mm");
    // Twenty rounds were too many for the plain gun, but a matching caliber lifts the magazine
    // limit.
    EXPECT_TRUE(IsLegalWeaponSub(calibered, Rounds(GS_BALLISTIC, 9, 20, "CALIBER", "9mm")));
    GearPtr beam = Weapon(GS_BEAMGUN, 9);
    // A beam gun takes no ammunition, even of its own kind and class.
    EXPECT_FALSE(IsLegalWeaponSub(beam, Rounds(GS_BEAMGUN, 9, 1)));
}

TEST_F(Ammo, HitPointsAndMass) {
    struct Case {
        int16_t s, v, shots, spent, damage, mass;
    };
    // Both figures depend on the shots left: the missile pack drops from 4 to 1 once 11 of its 12
    // are spent. Hit points stay at 1 where the mass rounds down to 0, as for ten V 9 rounds.
    const Case cases[] = {
        {GS_MISSILE, 10, 12, 0, 4, 4},  {GS_MISSILE, 10, 12, 11, 1, 1}, {GS_GRENADE, 8, 3, 0, 1, 1},
        {GS_BALLISTIC, 9, 10, 0, 1, 0}, {GS_BALLISTIC, 12, 50, 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.s << " V " << c.v << " shots " << c.shots);
        GearPtr a = Rounds(c.s, c.v, c.shots);
        Spend(a, c.spent);
        EXPECT_EQ(AmmoBaseDamage(a), c.damage);
        EXPECT_EQ(AmmoBaseMass(a), c.mass);
    }
}

TEST_F(Ammo, RangeCheck) {
    // Every field starts outside its range: kind 3 falls back to ballistic, V 30 is cut to 25 and
    // 0 shots become 1. The burst value is wiped for ballistic ammunition.
    GearPtr odd = Rounds(3, 30, 0);
    odd->Stat[STAT_BURSTVALUE] = 4;
    CheckAmmoRange(odd);
    EXPECT_EQ(odd->S, GS_BALLISTIC);
    EXPECT_EQ(odd->V, 25);
    EXPECT_EQ(odd->Stat[STAT_AMMOPRESENT], 1);
    EXPECT_EQ(odd->Stat[STAT_BURSTVALUE], 0);

    // Grenades keep a burst value, but 14 is cut to 10; V 0 rises to 1 and skill 9 is replaced by
    // 2.
    GearPtr grenade = Rounds(GS_GRENADE, 0, 2);
    grenade->Stat[STAT_GRENADESKILL] = 9;
    grenade->Stat[STAT_BURSTVALUE] = 14;
    CheckAmmoRange(grenade);
    EXPECT_EQ(grenade->V, 1);
    EXPECT_EQ(grenade->Stat[STAT_GRENADESKILL], 2);
    EXPECT_EQ(grenade->Stat[STAT_BURSTVALUE], 10);
}

TEST_F(Ammo, Prices) {
    Settings(false, true);
    // Missile pack V 10, 10 shots, BLAST 3: X = 100, K = (45 - 5) x 3 x 2.
    GearPtr pack = Rounds(GS_MISSILE, 10, 10);
    SetSAtt(pack->SA, "TYPE <BLAST 3>");
    EXPECT_EQ(BaseAmmoValue(pack), 4800);
    EXPECT_EQ(AmmoValue(pack), 4800);
    Spend(pack, 5);
    // The price scales with (shots left + 1) / (shots + 1), in whole numbers: 28800 / 11 gives
    // 2618. A full pack has 11 / 11 and so keeps its base value, and an empty one is still worth
    // something.
    EXPECT_EQ(AmmoValue(pack), 4800 * 6 / 11);

    struct Case {
        int16_t s, v, shots, accuracy, burst;
        const char* caliber;
        int64_t value;
    };
    const Case cases[] = {
        {GS_BALLISTIC, 9, 10, 0, 0, "", 9},       // K = 10 - 5
        {GS_GRENADE, 6, 2, 0, 2, "", 7},          // X = 2 x 2 x 3
        {GS_MISSILE, 5, 4, 5, 0, "", 20},         // accuracy counts only in caliber mode
        {GS_MISSILE, 5, 4, 5, 0, "SRM", 40},      // X = 10 x 4 x 2
        {GS_MISSILE, 5, 4, -5, 0, "SRM", 10},     // X = 40 x 5 div 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        GearPtr a = Rounds(c.s, c.v, c.shots, *c.caliber ? "CALIBER" : "", c.caliber);
        a->Stat[STAT_ACCURACY] = c.accuracy;
        a->Stat[STAT_BURSTVALUE] = c.burst;
        EXPECT_EQ(BaseAmmoValue(a), c.value);
    }

    // Ammunition accuracy has no range of its own; a calibered missile pack
    // with the largest figures is worth the most a price can say.
    GearPtr extreme = Rounds(GS_MISSILE, 25, 32767, "CALIBER", "SRM");
    SetSAtt(extreme->SA, "TYPE <HYPER HYPER HYPER HYPER HYPER HYPER BLAST 16>");
    extreme->Stat[STAT_ACCURACY] = 32767;
    CheckAmmoRange(extreme);
    // The base value is computed in a wider type than the price; a positive result shows that it
    // has not wrapped round, and AmmoValue then caps it at the largest signed 32-bit number.
    EXPECT_GT(BaseAmmoValue(extreme), 0);
    EXPECT_EQ(AmmoValue(extreme), 2147483647);

    // Unchecked data with a negative shot count is worth nothing, without a
    // division by zero.
    GearPtr broken = Rounds(GS_BALLISTIC, 9, -1);
    // With -1 shots the divisor shots + 1 used above would be exactly 0.
    EXPECT_EQ(AmmoValue(broken), 0);
}

}  // namespace
