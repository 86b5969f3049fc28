// Sensors, electronics, holders, shields, external armour, support systems,
// intrinsics, cockpits, props, treasure, usable items, repair fuel and food:
// names, hit points, mass, value, range checks and legality.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "tests/support/gearmake.h"

namespace {

// Checks the rules of the equipment kinds by making bare gears, setting their subtype, class and
// stats directly, and asking the rule functions for names, hit points, mass, value and legality.
// Most tests pair a table of ordinary gears with deliberately malformed ones that a range check
// must bring back into bounds. SetUp clears the kind rules before initialising the modules, so
// nothing left by another test takes part, and TearDown clears them again. Gears made with Top
// hang on one list owned by the fixture, which is disposed of as a whole.
class Equipment : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKindRules();
        InitHvSensorModule();
        InitHvHolderModule();
        InitHvGuardModule();
        InitHvSupportModule();
        InitHvIntrinsicModule();
        InitHvCpitModule();
        InitHvSwagModule();
        // The free-support option is a global that the engine test changes, so its value is kept
        // here and restored even when a check fails.
        savedFreeSupport_ = CHEAT_MECHACUSTOMIZE_FREESUPPORT;
    }
    void TearDown() override {
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = savedFreeSupport_;
        DisposeGear(gears_);
        ClearKindRules();
    }
    GearPtr Top(int16_t kind, int16_t s = 0, int16_t v = 0) { return hvtest::AddBare(gears_, nullptr, kind, s, v); }
    static GearPtr Sub(GearPtr parent, int16_t kind, int16_t s = 0, int16_t v = 0) {
        return hvtest::AddBareSub(parent, kind, s, v);
    }
    GearPtr gears_ = nullptr;
    bool savedFreeSupport_ = false;
};

TEST_F(Equipment, SensorsAndElectronics) {
    struct Case {
        int16_t kind, s, v;
        const char* name;
        int16_t damage, mass;
        int32_t value;
    };
    // A main sensor loses hit points as its class rises, from 55 at class 1 to 10 at class 10, and
    // the sensors listed here weigh as much as they have hit points. The electronic device shows
    // that this is no general rule, with 1 hit point and a mass of 2.
    const Case cases[] = {
        {GG_SENSOR, GS_MAINSENSOR, 10, "Class 10 Sensor", 10, 10, 5050},
        {GG_SENSOR, GS_MAINSENSOR, 1, "Class 1 Sensor", 55, 55, 100},
        {GG_SENSOR, GS_TARCOM, 3, "Class 3 Targeting Computer", 25, 25, 1125},
        {GG_SENSOR, GS_ECM, 2, "Class 2 ECM Suite", 25, 25, 2600},
        {GG_ELECTRONICS, GS_PCS, 2, "Electronic Device", 1, 2, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPtr g = Top(c.kind, c.s, c.v);
        EXPECT_EQ(GenericName(g), c.name);
        EXPECT_EQ(ComponentMass(g), c.mass);
        EXPECT_EQ(GearValue(g), c.value);
        // Sensors and electronics each have their own hit point function, so the kind in the row
        // decides which one is asked.
        EXPECT_EQ(c.kind == GG_SENSOR ? SensorBaseDamage(g) : ElecBaseDamage(g), c.damage);
    }
    EXPECT_EQ(SensorBaseDamage(nullptr), -1);
    EXPECT_EQ(ElecBaseDamage(nullptr), -1);
    EXPECT_EQ(SensorName(nullptr), "");

    GearPtr odd = Top(GG_SENSOR, 4, 14);
    odd->Stat[1] = 3;
    // An unknown subtype falls back to the main sensor, a class above 10 is cut to 10, and a stat
    // the kind does not use is cleared. The device further down shows the lower end, where class 0
    // becomes 1.
    CheckSensorRange(odd);
    EXPECT_EQ(odd->S, GS_MAINSENSOR);
    EXPECT_EQ(odd->V, 10);
    EXPECT_EQ(odd->Stat[1], 0);
    GearPtr pcs = Top(GG_ELECTRONICS, 0, 0);
    CheckElecRange(pcs);
    EXPECT_EQ(pcs->S, GS_PCS);
    EXPECT_EQ(pcs->V, 1);
}

TEST_F(Equipment, MarkedGearsGiveNeutralAnswers) {
    // A gear marked for disposal counts as no gear: empty names, no mass or
    // value, -1 hit points where a kind has a capacity, no legality, and
    // range checks leave it alone.
    GearPtr sensor = Top(GG_SENSOR, GS_MAINSENSOR, 3);
    GearPtr engine = Top(GG_SUPPORT, GS_ENGINE, 3);
    GearPtr shield = Top(GG_SHIELD, GS_PHYSICALSHIELD, 3);
    GearPtr hand = Top(GG_HOLDER, GS_HAND, 1);
    GearPtr food = Top(GG_CONSUMABLE, 0, 70);
    // The gun stays unmarked, so the refusals below must come from the marked shield and hand. The
    // last legality check turns this round, with an intact hand and a marked item.
    GearPtr gun = Top(GG_WEAPON, 2, 5);
    for (GearPtr g : {sensor, engine, shield, hand, food}) g->G = GG_DISPOSEGEAR;
    EXPECT_EQ(SensorName(sensor), "");
    EXPECT_EQ(SensorBaseDamage(sensor), -1);
    EXPECT_EQ(SensorValue(sensor), 0);
    EXPECT_EQ(SupportBaseDamage(engine), -1);
    EXPECT_EQ(SupportValue(engine), 0);
    EXPECT_EQ(ShieldName(shield), "");
    EXPECT_EQ(ShieldBaseMass(shield), 0);
    EXPECT_FALSE(IsLegalShieldSub(shield, gun));
    EXPECT_FALSE(IsLegalHolderInv(hand, gun));
    EXPECT_FALSE(IsLegalHolderInv(Top(GG_HOLDER, GS_HAND, 1), food));
    CheckFoodRange(food);
    // 70 lies above the limit of 60 that the check enforces on living food, so an unchanged value
    // shows that the marked gear was skipped.
    EXPECT_EQ(food->V, 70);
    EXPECT_EQ(FoodValue(food), 0);
}

TEST_F(Equipment, Holders) {
    GearPtr hand = Top(GG_HOLDER, GS_HAND, 3);
    GearPtr mount = Top(GG_HOLDER, GS_MOUNT, 1);
    EXPECT_EQ(HolderName(hand), "Hand");
    EXPECT_EQ(HolderName(mount), "Mounting Point");
    struct Case {
        int16_t item;
        bool hand, mount;
    };
    // The three kinds separate the two holders: both take a weapon, only the mounting point takes
    // a movement system, and neither takes a shield.
    const Case cases[] = {{GG_WEAPON, true, true}, {GG_MOVESYS, false, true}, {GG_SHIELD, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GearPtr item = Top(c.item, 1, 1);
        EXPECT_EQ(IsLegalHolderInv(hand, item), c.hand);
        EXPECT_EQ(IsLegalHolderInv(mount, item), c.mount);
    }
    // A weapon is a permitted kind for a hand, so this refusal concerns size and not kind.
    GearPtr bigGun = Top(GG_WEAPON, 2, 5);
    bigGun->Scale = 2;
    EXPECT_FALSE(IsLegalHolderInv(hand, bigGun));

    GearPtr odd = Top(GG_HOLDER, 5, 4);
    odd->Stat[2] = 7;
    // The subtype falls back to the mounting point only when it is invalid. The hand checked
    // afterwards keeps its subtype, and both end at class 1 because holders have no other class.
    CheckHolderRange(odd);
    EXPECT_EQ(odd->S, GS_MOUNT);
    EXPECT_EQ(odd->V, 1);
    EXPECT_EQ(odd->Stat[2], 0);
    CheckHolderRange(hand);
    EXPECT_EQ(hand->S, GS_HAND);
    EXPECT_EQ(hand->V, 1);
}

TEST_F(Equipment, Shields) {
    struct Case {
        int16_t s, v, bonus;
        const char* name;
        int16_t mass;
        int32_t value;
    };
    // A physical shield weighs its class plus its bonus, but at least 1: 4 - 2 = 2, 4 + 3 = 7, and
    // 2 - 5 is raised to 1. The beam shield weighs 1 despite its bonus and costs three times as
    // much as the physical one with the same figures, 525 against 175.
    const Case cases[] = {
        {GS_PHYSICALSHIELD, 4, -2, "Class 4 Shield", 2, 80},
        {GS_PHYSICALSHIELD, 4, 3, "Class 4 Shield", 7, 175},
        {GS_PHYSICALSHIELD, 4, 0, "Class 4 Shield", 4, 100},
        {GS_PHYSICALSHIELD, 2, -5, "Class 2 Shield", 1, 25},
        {GS_ENERGYSHIELD, 4, 3, "Class 4 Beam Shield", 1, 525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " bonus " << c.bonus);
        GearPtr g = Top(GG_SHIELD, c.s, c.v);
        g->Stat[STAT_SHIELDBONUS] = c.bonus;
        EXPECT_EQ(GenericName(g), c.name);
        EXPECT_EQ(ShieldBaseMass(g), c.mass);
        EXPECT_EQ(ShieldValue(g), c.value);
    }
    GearPtr physical = Top(GG_SHIELD, GS_PHYSICALSHIELD, 3);
    GearPtr beam = Top(GG_SHIELD, GS_ENERGYSHIELD, 3);
    GearPtr gun = Top(GG_WEAPON, 2, 3);
    EXPECT_TRUE(IsLegalShieldSub(physical, gun));
    EXPECT_FALSE(IsLegalShieldSub(beam, gun));
    EXPECT_FALSE(IsLegalShieldSub(physical, Top(GG_SENSOR, 1, 1)));

    GearPtr odd = Top(GG_SHIELD, 2, 0);
    odd->Stat[STAT_SHIELDBONUS] = 9;
    CheckShieldRange(odd);
    EXPECT_EQ(odd->S, GS_PHYSICALSHIELD);
    EXPECT_EQ(odd->V, 1);
    // The defence bonus is capped at 5, while the class has a lower limit of 1 and the invalid
    // subtype becomes a physical shield.
    EXPECT_EQ(odd->Stat[STAT_SHIELDBONUS], 5);
}

TEST_F(Equipment, ExternalArmor) {
    GearPtr armor = Top(GG_EXARMOR, GS_ARM, 3);
    EXPECT_EQ(GenericName(armor), "Class 3 Arm Armor");
    EXPECT_EQ(ComponentMass(armor), 6);
    EXPECT_EQ(ArmorValue(armor), 135 + 90 + 105);
    EXPECT_TRUE(IsLegalArmorSub(armor, Top(GG_WEAPON, 2, 3)));
    EXPECT_TRUE(IsLegalArmorSub(armor, Top(GG_MOVESYS, 1, 3)));
    EXPECT_TRUE(IsLegalArmorSub(armor, Top(GG_ELECTRONICS, 1, 1)));
    EXPECT_FALSE(IsLegalArmorSub(armor, Top(GG_SENSOR, 1, 1)));

    GearPtr odd = Top(GG_EXARMOR, 0, 12);
    // Subtype 0 is no valid body part for armour and turns into storage, and class 12 is cut to
    // 10.
    CheckArmorRange(odd);
    EXPECT_EQ(odd->S, GS_STORAGE);
    EXPECT_EQ(odd->V, 10);

    GearPtr battroid = Top(GG_MECHA, 0, 5);
    GearPtr soldier = Top(GG_CHARACTER);
    SetSAtt(soldier->SA, "JOB <Soldier>");
    struct Case {
        const char* fits;
        GearPtr master;
        bool result;
    };
    // Armour without a FITS entry suits every master, even none at all. With an entry, a mecha is
    // matched by its form and a character by its job, ignoring case; a missing master or one of
    // another kind, such as the armour here, does not match.
    const Case cases[] = {
        {"", battroid, true},          {"battroid", battroid, true}, {"Zoanoid", battroid, false},
        {"SOLDIER", soldier, true},    {"Battroid", soldier, false}, {"Battroid", nullptr, false},
        {"", nullptr, true},           {"Battroid", armor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fits);
        GearPtr a = Top(GG_EXARMOR, GS_BODY, 2);
        // The attribute is written only for a named target, so the empty rows test armour that has
        // no restriction at all.
        if (*c.fits) SetSAtt(a->SA, std::string("FITS <") + c.fits + ">");
        EXPECT_EQ(ArmorFitsMaster(a, c.master), c.result);
    }
    ASSERT_NE(KIND_HOOKS.ArmorFitsMaster, nullptr);
}

TEST_F(Equipment, EnginesTakeTheBodysSizeUnlessCustom) {
    struct Case {
        const char* what;
        bool customEngine, freeSupport;
        int16_t size, expected;
    };
    // The body has size 6. A standard engine takes that size whatever its own says, while a custom
    // engine or the free-support option keeps its own, here 3. A negative custom size falls back
    // to the body's 6, and 12 is cut to the general maximum of 10.
    const Case cases[] = {
        {"standard", false, false, 3, 6},
        {"standard, too large", false, false, 12, 6},
        {"CUSTOM_ENGINE", true, false, 3, 3},
        {"CUSTOM_ENGINE, negative", true, false, -2, 6},
        {"CUSTOM_ENGINE, too large", true, false, 12, 10},
        {"free support", false, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = c.freeSupport;
        GearPtr mecha = Top(GG_MECHA, 0, 6);
        // The engine's scale is not set by the test, yet it has to match the 2 given to both the
        // mecha and the body.
        mecha->Scale = 2;
        if (c.customEngine) SetSAtt(mecha->SA, "CUSTOM_ENGINE <1>");
        GearPtr body = Sub(mecha, GG_MODULE, GS_BODY, 6);
        body->Scale = 2;
        GearPtr engine = Sub(body, GG_SUPPORT, GS_ENGINE, c.size);
        CheckSupportRange(engine);
        EXPECT_EQ(engine->V, c.expected);
        EXPECT_EQ(engine->Scale, 2);
    }
    // The last row leaves the option on, so it is switched off before the loose engine is checked.
    // That engine has no body to take a size from, and only the maximum of 10 applies.
    CHEAT_MECHACUSTOMIZE_FREESUPPORT = false;
    GearPtr loose = Top(GG_SUPPORT, GS_ENGINE, 12);
    CheckSupportRange(loose);
    EXPECT_EQ(loose->V, 10);
    GearPtr gyro = Top(GG_SUPPORT, 0, 0);
    gyro->Stat[1] = 3;
    CheckSupportRange(gyro);
    EXPECT_EQ(gyro->S, GS_GYRO);
    EXPECT_EQ(gyro->V, 1);
    // For support systems this stat holds the armour, which may not exceed 2, so it is cut and not
    // cleared as an unused stat would be.
    EXPECT_EQ(gyro->Stat[1], 2);
}

TEST_F(Equipment, SupportSystems) {
    struct Case {
        int16_t s, v, armor, engineType;
        const char* name;
        int16_t damage, mass;
        int32_t value;
    };
    // The two engines have the same class and the same 3 hit points; armour adds to the mass, and
    // armour together with the high-output type lifts the value from 225 to 5050.
    const Case cases[] = {
        {GS_GYRO, 2, 1, 0, "Gyroscope", 1, 1, 145},
        {GS_ENGINE, 5, 0, 0, "Engine", 3, 0, 225},
        {GS_ENGINE, 5, 2, EST_HIGHOUTPUT, "Engine", 3, 2, 5050},
        {GS_CONVEQP, 5, 2, 0, "ConvEqp", 1, 3, 275},
    };
    for (const Case& c : cases) {
        // The value labels the row because the name Engine occurs twice, whereas the four values
        // are all different.
        SCOPED_TRACE(c.value);
        GearPtr g = Top(GG_SUPPORT, c.s, c.v);
        g->Stat[1] = c.armor;
        g->Stat[STAT_ENGINESUBTYPE] = c.engineType;
        EXPECT_EQ(SupportName(g), c.name);
        EXPECT_EQ(SupportBaseDamage(g), c.damage);
        EXPECT_EQ(SupportBaseMass(g), c.mass);
        EXPECT_EQ(SupportValue(g), c.value);
    }
    EXPECT_EQ(SupportBaseDamage(nullptr), -1);
}

TEST_F(Equipment, Intrinsics) {
    GearPtr plain = Top(GG_ELECTRONICS, GS_PCS, 3);
    GearPtr sealed = Top(GG_ELECTRONICS, GS_PCS, 3);
    SetNAtt(sealed->NA, NAG_INTRINSIC, NAS_MEMO, 1);
    SetNAtt(sealed->NA, NAG_INTRINSIC, NAS_ENVIROSEALED, 1);
    SetNAtt(sealed->NA, NAG_INTRINSIC, 12, 1);  // no such intrinsic: free
    EXPECT_EQ(IntrinsicCost(sealed), 300);
    // Both devices have the same class, so their difference isolates what the intrinsics add.
    // Clearing the memo further down lowers the cost from 300 to 100, which puts the memo at 200
    // and the sealing at 100.
    EXPECT_EQ(GearValue(sealed) - GearValue(plain), 300);
    EXPECT_TRUE(PartHasIntrinsic(sealed, NAS_MEMO));
    EXPECT_FALSE(PartHasIntrinsic(sealed, NAS_EMAIL));
    EXPECT_FALSE(PartHasIntrinsic(nullptr, NAS_MEMO));
    SetNAtt(sealed->NA, NAG_INTRINSIC, NAS_MEMO, 0);
    EXPECT_EQ(IntrinsicCost(sealed), 100);
}

TEST_F(Equipment, Cockpits) {
    GearPtr cockpit = Top(GG_COCKPIT, 3, 4);
    cockpit->Scale = 2;
    cockpit->Stat[1] = 5;
    cockpit->Stat[STAT_PILOTSCALE] = 2;
    cockpit->Stat[3] = 1;
    // This also prepares the pilot checks below. The pilot scale must lie below the cockpit's own
    // scale of 2, so it drops from 2 to 1, and the armour is cut from 5 to 2.
    CheckCpitRange(cockpit);
    EXPECT_EQ(cockpit->S, 0);
    EXPECT_EQ(cockpit->V, 0);
    EXPECT_EQ(cockpit->Stat[1], 2);
    EXPECT_EQ(cockpit->Stat[STAT_PILOTSCALE], 1);
    EXPECT_EQ(cockpit->Stat[3], 0);
    EXPECT_EQ(CockpitBaseMass(cockpit), 2);

    struct Case {
        int16_t kind, scale;
        bool legal;
    };
    // The pilot has to be a character of exactly the pilot scale, which is 1 after the range
    // check. Smaller and larger characters are refused alike, and a prop is refused even at the
    // right scale.
    const Case cases[] = {{GG_CHARACTER, 1, true}, {GG_CHARACTER, 0, false}, {GG_CHARACTER, 2, false},
                          {GG_PROP, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " scale " << c.scale);
        GearPtr pilot = Top(c.kind);
        pilot->Scale = c.scale;
        EXPECT_EQ(IsLegalCpitSub(cockpit, pilot), c.legal);
    }
    GearPtr human = Top(GG_COCKPIT);
    human->Scale = 2;
    CheckCpitRange(human);
    EXPECT_EQ(human->Stat[STAT_PILOTSCALE], 0);  // already below: kept
}

TEST_F(Equipment, TreasureUsablesFuelAndProps) {
    GearPtr swag = Top(GG_SWAG, 3, 5);
    EXPECT_EQ(SwagName(swag), "Thing");
    EXPECT_EQ(SwagValue(swag), 5000);
    EXPECT_EQ(SwagBaseMass(swag), 1);
    swag->S = 9;
    CheckSwagRange(swag);
    EXPECT_EQ(swag->S, 6);

    GearPtr flute = Top(GG_USABLE, GS_INSTRUMENT, 10);
    flute->Stat[STAT_USEBONUS] = 2;
    flute->Stat[STAT_USERANGE] = 5;
    EXPECT_EQ(UsableName(flute), "Instrument");
    EXPECT_EQ(UsableDamage(flute), 11);
    EXPECT_EQ(UsableValue(flute), 180);  // (80 + 50 + 50) x 10 div 10
    EXPECT_EQ(UsableDamage(nullptr), 0);
    GearPtr odd = Top(GG_USABLE, 4, 40);
    odd->Stat[STAT_USEBONUS] = 8;
    // Limits apply in both directions here: class 40 comes down to 20 and the bonus from 8 to 5,
    // while the range, which was never set, is raised to 1.
    CheckUsableRange(odd);
    EXPECT_EQ(odd->S, GS_INSTRUMENT);
    EXPECT_EQ(odd->V, 20);
    EXPECT_EQ(odd->Stat[STAT_USEBONUS], 5);
    EXPECT_EQ(odd->Stat[STAT_USERANGE], 1);

    GearPtr kit = Top(GG_REPAIRFUEL, 16, 40);
    EXPECT_EQ(RepairFuelName(kit), "Medicine Kit");
    kit->S = 0;
    // Subtype 0 is not a valid repair skill, so the kit becomes the general one, number 23. The
    // name follows the subtype, which is why the same gear is then called differently.
    CheckRepairFuelRange(kit);
    EXPECT_EQ(kit->S, 23);
    EXPECT_EQ(GenericName(kit), "General Repair Kit");

    // The fixture does not initialise the prop module, so this test does it itself and finishes it
    // at the end. The limits are tried once through the prop's own check, 150 to 100, and once
    // through the general CheckGearRange, 0 to 1.
    InitHvPropModule();
    GearPtr prop = Top(GG_PROP, 0, 150);
    CheckPropRange(prop);
    EXPECT_EQ(prop->V, 100);
    prop->V = 0;
    CheckGearRange(prop);
    EXPECT_EQ(prop->V, 1);
    FinishHvPropModule();
}

TEST_F(Equipment, Food) {
    struct Case {
        int16_t v, boost, effect, quantity;
        int32_t value;
        int16_t mass;
    };
    // The effect value is added to a base of 10, so an effect of 2 gives the factor 12 / 10. A
    // morale bonus adds 130 per point to each portion, whereas a penalty lowers the price, but not
    // below half the factor. Mass also counts per portion: three portions of 2 weigh 6.
    const Case cases[] = {
        {10, 0, 2, 3, 36, 6},    // (10 x 12 div 10) x 3
        {10, 2, 2, 3, 816, 6},   // (12 + 2 x 130) x 3
        {10, -5, 2, 1, 6, 2},    // 5 x 12 div 10, at least 12 div 2
        {10, -3, 0, 1, 7, 2},    // 7 x 10 div 10
        {0, -5, 1, 2, 0, 0},     // 5 x 1 div 10 = 0, at least 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        GearPtr food = Top(GG_CONSUMABLE, 0, c.v);
        food->Stat[STAT_MORALEBOOST] = c.boost;
        food->Stat[STAT_FOODEFFECTVALUE] = c.effect;
        food->Stat[STAT_FOODQUANTITY] = c.quantity;
        EXPECT_EQ(FoodValue(food), c.value);
        EXPECT_EQ(FoodMass(food), c.mass);
    }
    GearPtr odd = Top(GG_CONSUMABLE, 0, 70);
    odd->Stat[STAT_MORALEBOOST] = -8;
    odd->Stat[STAT_FOODEFFECTVALUE] = -1;
    // The penalty stops at -5 and the effect at 0, and the quantity that was never set becomes 1,
    // so there is at least one portion.
    CheckFoodRange(odd);
    EXPECT_EQ(odd->V, 60);
    EXPECT_EQ(odd->Stat[STAT_MORALEBOOST], -5);
    EXPECT_EQ(odd->Stat[STAT_FOODEFFECTVALUE], 0);
    EXPECT_EQ(odd->Stat[STAT_FOODQUANTITY], 1);
}

}  // namespace
