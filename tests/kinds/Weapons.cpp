// Weapons and weapon add-ons: damage-class names, new weapons, hit points,
// mass and complexity, range checks, attack-attribute values, prices, add-on
// legality, firing arcs and the status-effect table.
#include <gtest/gtest.h>

#include <cctype>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvholder.h"
#include "kinds/hvweapon.h"
#include "tests/support/gearmake.h"

namespace {

// Checks the weapon rules by calling them directly on small hand-built gear trees and comparing
// the results with fixed numbers. Each test starts from an emptied kind table into which just the
// weapon and intrinsic rules are loaded. Gears made at top level hang on one list held by the
// fixture, while parts and carried items hang under a parent in that list, so teardown releases
// them together. Most gears are bare, with fields set by hand; the tests that need a new weapon's
// starting figures run the initialiser first.
class Weapons : public ::testing::Test {
protected:
    // Clearing comes first so that rules left in the shared table by an earlier fixture cannot
    // affect these results. A test that needs the rules of another kind has to load that module as
    // well.
    void SetUp() override {
        ClearKindRules();
        InitHvWeaponModule();
        InitHvIntrinsicModule();
    }
    // The list head is the one handle on everything a test built, so this call must stay even for
    // tests that make a single gear. The table is emptied again for the next fixture.
    void TearDown() override {
        DisposeGear(gears_);
        ClearKindRules();
    }
    // Gives a gear with no parent and no initialisation: figures a test does not set are not a new
    // weapon's defaults. Use NewWeapon, or call InitGear afterwards, where those defaults matter.
    GearPtr Top(int16_t kind, int16_t s = 0, int16_t v = 0) { return hvtest::AddBare(gears_, nullptr, kind, s, v); }
    // Installs the part as a subcomponent. The parent's tree owns it, so it must not be disposed
    // separately.
    static GearPtr Sub(GearPtr parent, int16_t kind, int16_t s = 0, int16_t v = 0) {
        return hvtest::AddBareSub(parent, kind, s, v);
    }
    // Puts the gear in the parent's inventory instead of installing it. The difference decides
    // results below: an add-on is accepted on a carried weapon and refused on a built-in one.
    static GearPtr Inv(GearPtr parent, int16_t kind, int16_t s = 0, int16_t v = 0) {
        GearPtr g = NewGear(parent);
        g->G = kind;
        g->S = s;
        g->V = v;
        InsertInvCom(parent, g);
        return g;
    }
    // A weapon initialised as a new one, with the given type words.
    GearPtr NewWeapon(int16_t s, int16_t v, const std::string& type = "") {
        // Kind and size must be in place before InitGear, because the starting figures depend on
        // them: a ballistic weapon gets range 5 and a magazine of 10, a beam gun range 6 and no
        // magazine. The type words are written afterwards, and an empty string writes no TYPE
        // attribute at all.
        GearPtr w = Top(GG_WEAPON, s, v);
        InitGear(w);
        if (!type.empty()) SetSAtt(w->SA, "TYPE <" + type + ">");
        return w;
    }
    // Head of the list of top-level gears. Top passes it on to be extended, and it stays null in a
    // test that makes none.
    GearPtr gears_ = nullptr;
};

// The scale picks a multiplier, not an exponent of one base: 1, 2, 10 and 50 for scales 0 to 3, so
// DC5 at scale 3 is 5 x 50 = 250. The name shows the multiplier only when it is above 1.
TEST_F(Weapons, DamageClassNamesAndScale) {
    struct Case {
        int32_t dc, scale;
        const char* name;
        int32_t scaled;
    };
    const Case cases[] = {
        {5, 0, "DC5", 5}, {5, 1, "DC5x2", 10}, {5, 2, "DC5x10", 50}, {5, 3, "DC5x50", 250}, {12, 2, "DC12x10", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DCName(c.dc, c.scale), c.name);
        EXPECT_EQ(ScaleDC(c.dc, c.scale), c.scaled);
    }
    EXPECT_EQ(ScaleDC(25, 40), 2147483647);  // saturates instead of overflowing
}

// None of these weapons is given a name, so the expected text is built from damage class and kind.
// Melee kinds start with range 0, and recharge starts at 2 for every kind listed.
TEST_F(Weapons, NewWeaponsByKind) {
    struct Case {
        int16_t s, v, range, magazine;
        const char* name;
    };
    const Case cases[] = {
        {GS_BALLISTIC, 9, 5, 10, "DC9 Gun"},       {GS_BEAMGUN, 9, 6, 0, "DC9 Beam Gun"},
        {GS_MISSILE, 9, 6, 10, "DC9 Missile Launcher"}, {GS_MELEE, 9, 0, 0, "DC9 Melee Weapon"},
        {GS_EMELEE, 4, 0, 0, "DC4 Energy Weapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPtr w = NewWeapon(c.s, c.v);
        EXPECT_EQ(w->Stat[STAT_RANGE], c.range);
        EXPECT_EQ(w->Stat[STAT_MAGAZINE], c.magazine);
        EXPECT_EQ(w->Stat[STAT_RECHARGE], 2);
        EXPECT_EQ(GearName(w), c.name);
    }
    GearPtr mecha = Top(GG_MECHA);
    // The test sets no scale on the weapon itself; the "x10" in its name comes from the mecha's
    // scale of 2.
    mecha->Scale = 2;
    GearPtr big = Sub(mecha, GG_WEAPON, GS_BALLISTIC, 12);
    InitGear(big);
    EXPECT_EQ(WeaponName(big), "DC12x10 Gun");
    // WeaponName accepts gears that are not weapons: another kind reads "Other", and null gives an
    // empty string instead of failing.
    EXPECT_EQ(WeaponName(mecha), "Other");
    EXPECT_EQ(WeaponName(nullptr), "");
}

TEST_F(Weapons, HitPointsMassAndComplexity) {
    struct Case {
        int16_t s, v, burst, magazine, damage, mass, complexity;
    };
    const Case cases[] = {
        {GS_BALLISTIC, 9, 3, 10, 9, 12, 4}, {GS_EMELEE, 9, 0, 0, 5, 1, 4},  {GS_BEAMGUN, 9, 2, 0, 9, 9, 5},
        {GS_MISSILE, 10, 0, 10, -1, 1, 10}, {GS_MISSILE, 2, 0, 3, -1, 1, 1}, {GS_MELEE, 1, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.s << " V " << c.v);
        // Left uninitialised on purpose of the table: burst and magazine are then exactly the
        // row's figures. The energy melee row shows halving that rounds up, 9 giving 5, and both
        // launcher rows give -1 for damage whatever their size.
        GearPtr w = Top(GG_WEAPON, c.s, c.v);
        w->Stat[STAT_BURSTVALUE] = c.burst;
        w->Stat[STAT_MAGAZINE] = c.magazine;
        EXPECT_EQ(WeaponBaseDamage(w), c.damage);
        EXPECT_EQ(WeaponBaseMass(w), c.mass);
        EXPECT_EQ(WeaponComplexity(w), c.complexity);
    }
}

TEST_F(Weapons, RangeChecksClampEveryField) {
    // Size 30 is cut to 25 and accuracy -9 raised to -5. Range, burst and magazine are forced to 0
    // for a melee weapon, even though the values given would suit a gun. Recharge was never set
    // and is raised to its minimum of 1.
    GearPtr melee = Top(GG_WEAPON, GS_MELEE, 30);
    melee->Stat[STAT_RANGE] = 5;
    melee->Stat[STAT_BURSTVALUE] = 3;
    melee->Stat[STAT_MAGAZINE] = 4;
    melee->Stat[STAT_ACCURACY] = -9;
    CheckWeaponRange(melee);
    EXPECT_EQ(melee->V, 25);
    EXPECT_EQ(melee->Stat[STAT_RANGE], 0);
    EXPECT_EQ(melee->Stat[STAT_BURSTVALUE], 0);
    EXPECT_EQ(melee->Stat[STAT_MAGAZINE], 0);
    EXPECT_EQ(melee->Stat[STAT_ACCURACY], -5);
    EXPECT_EQ(melee->Stat[STAT_RECHARGE], 1);

    // Kind 7 is out of range and is pulled back to GS_MISSILE, and the later limits are those of a
    // launcher: size 0 becomes 1, range 80 becomes 50, burst 12 becomes 10, and the unset magazine
    // becomes 1.
    GearPtr launcher = Top(GG_WEAPON, 7, 0);
    launcher->Stat[STAT_RANGE] = 80;
    launcher->Stat[STAT_BURSTVALUE] = 12;
    CheckWeaponRange(launcher);
    EXPECT_EQ(launcher->S, GS_MISSILE);
    EXPECT_EQ(launcher->V, 1);
    EXPECT_EQ(launcher->Stat[STAT_RANGE], 50);
    EXPECT_EQ(launcher->Stat[STAT_BURSTVALUE], 10);
    EXPECT_EQ(launcher->Stat[STAT_MAGAZINE], 1);

    // A beam gun loses its magazine but, unlike a melee weapon, must have some range, so the unset
    // range becomes 1.
    GearPtr beam = Top(GG_WEAPON, GS_BEAMGUN, 5);
    beam->Stat[STAT_MAGAZINE] = 5;
    CheckWeaponRange(beam);
    EXPECT_EQ(beam->Stat[STAT_MAGAZINE], 0);
    EXPECT_EQ(beam->Stat[STAT_RANGE], 1);

    // Kind 9 falls back to GS_MELEE_AO and size 4 to 2. The three statistics have separate limits:
    // 8 is cut to 5, -1 is raised to 0, and 7 is cut to 3.
    GearPtr addon = Top(GG_WEAPONADDON, 9, 4);
    addon->Stat[1] = 8;
    addon->Stat[2] = -1;
    addon->Stat[3] = 7;
    CheckWeaponAddOnRange(addon);
    EXPECT_EQ(addon->S, GS_MELEE_AO);
    EXPECT_EQ(addon->V, 2);
    EXPECT_EQ(addon->Stat[1], 5);
    EXPECT_EQ(addon->Stat[2], 0);
    EXPECT_EQ(addon->Stat[3], 3);
}

// The value starts at 10, and each word multiplies it by its own factor and divides by 10,
// dropping the fraction at every step. "BLAST SWARM" goes 10, 15, then 15 x 15 div 10 = 22. Words
// therefore compound instead of adding up, and changing where the division happens changes prices.
TEST_F(Weapons, AttackAttributeValues) {
    struct Case {
        const char* type;
        int32_t value;
    };
    const Case cases[] = {
        {"", 10},
        {"BLAST 3", 45},           // 10 x 15 div 10, then x 30 div 10
        {"SMOKE", 5},              // 2, raised to 5
        {"blast", 15},             // no rating: 1
        {"BLAST 0", 15},           // a rating below 1 reads 1
        {"BLAST 40", 142},         // a rating above 16 reads 16: 15 x 95 div 10
        {"BLAST SWARM", 22},       // the keyword after BLAST still counts
        {"Swarm Line", 30},
        {"HYPER", 250},
        {"POISON", 15},            // status names value the attack too
        {"Half-Blinded", 10},      // only the all-capital names can match
        {"EXTENDED", 10},          // whole words only
        {"ARMORPIERCING BRUTAL", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GearPtr w = NewWeapon(GS_BALLISTIC, 5, c.type);
        EXPECT_EQ(AttackAttributeValue(w), c.value);
    }
    GearPtr huge = NewWeapon(GS_BALLISTIC, 5, "HYPER HYPER HYPER HYPER HYPER HYPER");
    // Each HYPER multiplies by 25, so six would give 10 x 25^6 = 2441406250, just past the 32-bit
    // limit.
    EXPECT_EQ(AttackAttributeValue(huge), 2147483647);
}

TEST_F(Weapons, Prices) {
    // Ballistic DC9, new: 315 x (7/5) x (5/5) x (4/4) x (9/10) x (10/10).
    GearPtr gun = NewWeapon(GS_BALLISTIC, 9);
    // 315 x 7/5 is 441, and 441 x 9/10 is 396.9; the fraction is dropped only at the end.
    EXPECT_EQ(WeaponValue(gun), 396);
    EXPECT_EQ(ComponentValue(gun), 396);  // through the kind table

    // A beam gun of the largest figures with two HYPER words drives the
    // price fraction's denominator down to 1; it must not become 0.
    GearPtr beam = NewWeapon(GS_BEAMGUN, 25, "HYPER HYPER");
    // Range 50 and burst 10, like size 25, are the caps the range check applies, so this is a
    // weapon that a design may really hold.
    beam->Stat[STAT_RANGE] = 50;
    beam->Stat[STAT_ACCURACY] = 5;
    beam->Stat[STAT_RECHARGE] = 5;
    beam->Stat[STAT_BURSTVALUE] = 10;
    // This is an exact result that still fits below 2147483647, so it also shows that the price is
    // not cut off too early.
    EXPECT_EQ(WeaponValue(beam), 2050312500);

    GearPtr emelee = NewWeapon(GS_EMELEE, 4);  // 1000 x (2/5) x (5/5)
    EXPECT_EQ(WeaponValue(emelee), 400);

    struct AddOn {
        int16_t s, v, range, accuracy, speed;
        const char* type;
        int32_t cost;
    };
    const AddOn addons[] = {
        {GS_GENERAL_AO, 0, 0, 0, 0, "", 360},
        {GS_GUN_AO, 1, 1, 0, 0, "", 480},        // 120 -> 240 -> 4 x 240 div 2
        {GS_GUN_AO, 0, 0, 2, 1, "", 600},        // 120 -> 5 x 120 div 2 -> x 2
        {GS_MELEE_AO, 0, 0, 0, 0, "BRUTAL", 480}, // 120 x 20 div 5
    };
    for (const AddOn& a : addons) {
        SCOPED_TRACE(a.cost);
        GearPtr g = Top(GG_WEAPONADDON, a.s, a.v);
        // On an add-on, statistics 1, 2 and 3 hold the range, accuracy and speed bonuses.
        g->Stat[1] = a.range;
        g->Stat[2] = a.accuracy;
        g->Stat[3] = a.speed;
        // Rows without type words get no TYPE attribute, and their price skips the attack-value
        // step. Applying the plain value of 10 there would double the price, 120 x 10 div 5 = 240.
        if (*a.type) SetSAtt(g->SA, std::string("TYPE <") + a.type + ">");
        EXPECT_EQ(WeaponAddOnCost(g), a.cost);
    }
}

TEST_F(Weapons, PricesOfExtremeFiguresSaturate) {
    // Magazine and recharge have no upper bound after the range check, and
    // attack words multiply: the price tops out instead of overflowing.
    GearPtr launcher = NewWeapon(GS_MISSILE, 25, "HYPER HYPER HYPER HYPER HYPER HYPER");
    launcher->Stat[STAT_RECHARGE] = 32767;
    launcher->Stat[STAT_MAGAZINE] = 32767;
    launcher->Stat[STAT_RANGE] = 50;
    // The check leaves the two 32767 figures standing, so the pricing code has to cope with them
    // itself.
    CheckWeaponRange(launcher);
    EXPECT_EQ(WeaponValue(launcher), 2147483647);
    EXPECT_EQ(GearValue(launcher), 2147483647);

    // An unchecked add-on with the largest fields.
    GearPtr addon = Top(GG_WEAPONADDON, GS_GENERAL_AO, 32767);
    // WeaponAddOnCost is called without CheckWeaponAddOnRange, so it cannot count on the fields
    // being within their limits.
    for (int i = 1; i <= 3; ++i) addon->Stat[i] = 32767;
    SetSAtt(addon->SA, "TYPE <HYPER HYPER HYPER HYPER HYPER HYPER>");
    EXPECT_EQ(WeaponAddOnCost(addon), 2147483647);
}

TEST_F(Weapons, AddOnsFitByKindOnlyOnCarriedWeapons) {
    GearPtr pc = Top(GG_CHARACTER);
    struct Case {
        int16_t weaponKind, addonKind;
        bool fits;
    };
    const Case cases[] = {
        {GS_MISSILE, GS_GUN_AO, false},  {GS_MISSILE, GS_HEAVY_AO, true},  {GS_BALLISTIC, GS_GUN_AO, true},
        {GS_BEAMGUN, GS_GUN_AO, true},   {GS_MELEE, GS_MELEE_AO, true},    {GS_EMELEE, GS_MELEE_AO, true},
        {GS_BALLISTIC, GS_MELEE_AO, false}, {GS_MELEE, GS_GENERAL_AO, true}, {GS_EMELEE, GS_HEAVY_AO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weaponKind << " add-on " << c.addonKind);
        // The weapon goes into a character's inventory so that the add-on's kind alone decides
        // each row.
        GearPtr w = Inv(pc, GG_WEAPON, c.weaponKind, 5);
        GearPtr a = Top(GG_WEAPONADDON, c.addonKind);
        EXPECT_EQ(IsLegalWeaponInv(w, a), c.fits);
    }
    GearPtr carried = Inv(pc, GG_WEAPON, GS_BALLISTIC, 5);
    GearPtr bigAddOn = Top(GG_WEAPONADDON, GS_GENERAL_AO);
    // A general add-on would fit this gun by kind; the larger scale is what rules it out.
    bigAddOn->Scale = 2;
    EXPECT_FALSE(IsLegalWeaponInv(carried, bigAddOn));

    GearPtr arm = Top(GG_MODULE, GS_ARM, 5);
    // The same kind pairing fails when the weapon is installed in an arm, and, in the last check,
    // when it has no parent at all.
    GearPtr builtIn = Sub(arm, GG_WEAPON, GS_BALLISTIC, 5);
    EXPECT_FALSE(IsLegalWeaponInv(builtIn, Top(GG_WEAPONADDON, GS_GENERAL_AO)));
    EXPECT_FALSE(IsLegalWeaponInv(Top(GG_WEAPON, GS_BALLISTIC, 5), Top(GG_WEAPONADDON, GS_GENERAL_AO)));
}

TEST_F(Weapons, WeaponsInsideWeaponsMustBeIntegral) {
    GearPtr gun = Top(GG_WEAPON, GS_BALLISTIC, 5);
    GearPtr bayonet = Top(GG_WEAPON, GS_MELEE, 2);
    EXPECT_FALSE(IsLegalWeaponSub(gun, bayonet));
    // Only this attribute changes between the two checks on the same pair, so it alone turns the
    // refusal into acceptance.
    SetNAtt(bayonet->NA, NAG_INTRINSIC, NAS_INTEGRAL, 1);
    EXPECT_TRUE(IsLegalWeaponSub(gun, bayonet));
    EXPECT_FALSE(IsLegalWeaponSub(gun, Top(GG_SENSOR, 1, 1)));
}

TEST_F(Weapons, FiringArcs) {
    GearPtr mecha = Top(GG_MECHA, 0, 5);
    GearPtr head = Sub(mecha, GG_MODULE, GS_HEAD, 5);
    GearPtr turret = Sub(mecha, GG_MODULE, GS_TURRET, 5);
    GearPtr leg = Sub(mecha, GG_MODULE, GS_LEG, 5);
    GearPtr arm = Sub(mecha, GG_MODULE, GS_ARM, 5);
    GearPtr tail = Sub(mecha, GG_MODULE, GS_TAIL, 5);
    GearPtr body = Sub(mecha, GG_MODULE, GS_BODY, 5);
    // The gun sits two levels below the arm, so finding its arc means climbing past the hand to
    // the module.
    GearPtr hand = Sub(arm, GG_HOLDER, GS_HAND, 1);
    GearPtr handGun = Inv(hand, GG_WEAPON, GS_BALLISTIC, 5);
    GearPtr clip = Sub(handGun, GG_AMMO, GS_BALLISTIC, 5);
    struct Case {
        const char* what;
        GearPtr part;
        int16_t arc;
    };
    // The Sub calls add weapons to the shared mecha while the table is built. A module attacking
    // by itself may differ from a gun mounted in it: the tail swipes all round, but its gun covers
    // ARC_F180. The ammunition gets ARC_F90 although its gun is in an arm, so the arm's wider arc
    // is not passed on to it.
    const Case cases[] = {
        {"head gun", Sub(head, GG_WEAPON, GS_BEAMGUN, 3), ARC_F180},
        {"turret gun", Sub(turret, GG_WEAPON, GS_BALLISTIC, 3), ARC_360},
        {"leg kick", leg, ARC_F90},
        {"arm punch", arm, ARC_F180},
        {"tail swipe", tail, ARC_360},
        {"gun in the arm's hand", handGun, ARC_F180},
        {"tail gun", Sub(tail, GG_WEAPON, GS_BALLISTIC, 3), ARC_F180},
        {"body gun", Sub(body, GG_WEAPON, GS_BALLISTIC, 3), ARC_F90},
        {"ammunition", clip, ARC_F90},
        {"a gear without a parent", Top(GG_WEAPON, GS_BALLISTIC, 3), ARC_F90},
        {"no gear", nullptr, ARC_F90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WeaponArc(c.part), c.arc);
    }
}

TEST_F(Weapons, BeamShieldsAndStatusEffects) {
    EXPECT_TRUE(CanDamageBeamShield(Top(GG_WEAPON, GS_BEAMGUN, 3)));
    EXPECT_TRUE(CanDamageBeamShield(Top(GG_WEAPON, GS_EMELEE, 3)));
    EXPECT_FALSE(CanDamageBeamShield(Top(GG_WEAPON, GS_BALLISTIC, 3)));
    // The gear's kind is tested as well as its S value: ammunition with the beam gun's S does not
    // count.
    EXPECT_FALSE(CanDamageBeamShield(Top(GG_AMMO, GS_BEAMGUN, 3)));

    GearPtr pc = Top(GG_CHARACTER);
    EXPECT_FALSE(HasStatus(pc, NAS_HAYWIRE));
    // A negative value still counts as having the status, so the test is for non-zero, not for
    // above zero.
    SetNAtt(pc->NA, NAG_STATUSEFFECT, NAS_HAYWIRE, -1);
    EXPECT_TRUE(HasStatus(pc, NAS_HAYWIRE));
    EXPECT_FALSE(HasStatus(nullptr, NAS_HAYWIRE));
}

// Entries are numbered from 1, so the loop starts there and includes NUM_STATUS_FX.
TEST_F(Weapons, StatusTableEffectStringsAreEffectsOrNone) {
    // An effect string starts with its four numbers; an effect without one
    // has an empty string, never a placeholder that would be run.
    for (int n = 1; n <= NUM_STATUS_FX; ++n) {
        SCOPED_TRACE(SX_NAME[n]);
        const std::string fx = SX_EFFECT_STRING[n];
        if (!fx.empty()) {
            // The cast is needed because isdigit has undefined behaviour for a negative char.
            EXPECT_TRUE(std::isdigit((unsigned char)fx[0])) << fx;
        }
    }
    EXPECT_STREQ(SX_EFFECT_STRING[15], "1 1 4 5 CanResist");
    EXPECT_STREQ(SX_EFFECT_STRING[4], "");
    EXPECT_STREQ(SX_EFFECT_STRING[25], "");
}

TEST_F(Weapons, StatusTableSpotChecks) {
    // Two fields are easily swapped: cost is compared with SX_REPCOST, and value with SX_COST. For
    // RUST these are 100 and 95.
    struct Row {
        int n;
        const char* name;
        int16_t resist, skill;
        int32_t cost;
        int16_t value;
        bool metal, meat, biotech;
    };
    const Row rows[] = {
        {1, "POISON", 12, 16, 10, 15, false, true, false},  {2, "BURN", -1, 23, 5, 19, true, true, true},
        {5, "HAYWIRE", 0, 15, 15, 20, true, false, false},  {17, "Shutdown", 0, 16, 10000, 10, false, false, false},
        {18, "RUST", 10, 15, 100, 95, true, false, false},   {19, "STUN", 4, 20, 1, 12, false, true, true},
        {20, "SICKNESS", 20, 16, 20, 15, false, true, false}, {25, "Heart Injury", 0, 0, 0, 10, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(SX_NAME[r.n], r.name);
        EXPECT_EQ(SX_RESISTTARGET[r.n], r.resist);
        EXPECT_EQ(SX_REPSKILL[r.n], r.skill);
        EXPECT_EQ(SX_REPCOST[r.n], r.cost);
        EXPECT_EQ(SX_COST[r.n], r.value);
        EXPECT_EQ(SX_VUNERABILITY[r.n][NAV_METAL], r.metal);
        EXPECT_EQ(SX_VUNERABILITY[r.n][NAV_MEAT], r.meat);
        EXPECT_EQ(SX_VUNERABILITY[r.n][NAV_BIOTECH], r.biotech);
    }
    // The statistic modifiers reach the core through the kind table.
    ASSERT_NE(KIND_HOOKS.StatusStatMod, nullptr);
    // Slot 0 is padding, so that the index equals the statistic's number, which starts at 1.
    const int16_t failure[9] = {0, -5, 0, -6, -5, -3, -5, -1, -7};
    for (int16_t stat = 1; stat <= 8; ++stat) EXPECT_EQ(KIND_HOOKS.StatusStatMod(14, stat), failure[stat]);
    EXPECT_EQ(KIND_HOOKS.StatusStatMod(21, 6), 2);
    // Effect numbers 0 and 26 and statistic 9 must give no modifier, so callers get 0 for them.
    EXPECT_EQ(KIND_HOOKS.StatusStatMod(0, 1), 0);
    EXPECT_EQ(KIND_HOOKS.StatusStatMod(26, 1), 0);
    EXPECT_EQ(KIND_HOOKS.StatusStatMod(20, 9), 0);
}

}  // namespace
