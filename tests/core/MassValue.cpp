// Mass, value and the manoeuvre and targeting surcharges, computed by the
// core from the base figures of the module, movement-system and mecha
// rules.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "tests/support/gearmake.h"

namespace {

class MassValue : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKindRules();
        InitHvMechaModule();
        InitHvModuleModule();
        InitHvMoversModule();
    }
    void TearDown() override {
        DisposeGear(gears_);
        FinishHvMoversModule();
        FinishHvModuleModule();
        FinishHvMechaModule();
        ClearKindRules();
    }
    GearPtr Mek(int16_t form, int16_t size) {
        GearPtr mek = AddGear(gears_, nullptr);
        mek->G = GG_MECHA;
        mek->S = form;
        mek->V = size;
        mek->Scale = 2;
        return mek;
    }
    // A component of the parent (or a loose gear) at the given scale.
    GearPtr Part(GearPtr parent, int16_t kind, int16_t sub, int16_t size, int16_t scale) {
        if (parent == nullptr) return hvtest::AddBare(gears_, nullptr, kind, sub, size, scale);
        return hvtest::AddBareSub(parent, kind, sub, size, scale);
    }
    GearPtr gears_ = nullptr;
};

TEST_F(MassValue, MassTexts) {
    struct Case {
        int32_t mass;
        int16_t scale;
        const char* text;
    };
    const Case cases[] = {{7, 2, "3.5t"}, {7, 3, "17.5t"}, {23, 1, "2.3t"}, {5, 0, "2.5kg"}, {4, -1, "4!"}};
    for (const Case& c : cases) EXPECT_EQ(MakeMassString(c.mass, c.scale), c.text) << c.mass << " " << c.scale;
}

TEST_F(MassValue, PartsOfAnotherScale) {
    GearPtr mek = Mek(GS_BATTROID, 5);
    GearPtr body = Part(mek, GG_MODULE, GS_BODY, 5, 2);
    body->Stat[STAT_ARMOR] = 1;
    EXPECT_EQ(GearMass(mek), 11);
    // Scale-0 wheels of mass 3 add nothing; scale-3 tracks of mass 2 count 10.
    Part(body, GG_MOVESYS, GS_WHEELS, 3, 0);
    EXPECT_EQ(GearMass(mek), 11);
    Part(body, GG_MOVESYS, GS_TRACKS, 1, 3);
    EXPECT_EQ(GearMass(mek), 21);
    EXPECT_EQ(MassString(mek), "10.5t");
}

TEST_F(MassValue, MassAdjustmentChangesTheValue) {
    // Class 12 wheels are worth 120 before adjustment.
    GearPtr light = Part(nullptr, GG_MOVESYS, GS_WHEELS, 12, 0);
    EXPECT_EQ(ComponentValue(light), 120);
    SetNAtt(light->NA, NAG_GEAROPS, NAS_MASSADJUST, 6);
    EXPECT_EQ(ComponentValue(light), 108);  // 120 x 54 div 60
    GearPtr heavy = Part(nullptr, GG_MOVESYS, GS_WHEELS, 12, 2);
    SetNAtt(heavy->NA, NAG_GEAROPS, NAS_MASSADJUST, -3);
    EXPECT_EQ(ComponentValue(heavy), 3600);  // 120 x 18 div 15 = 144, then x 25
}

TEST_F(MassValue, ManoeuvreAndTargetingSurcharges) {
    struct Case {
        const char* what;
        int16_t form;
        int16_t bodyArmor;
        bool useForm;
        int16_t maneuver, targeting;
    };
    // A size-10 body weighs 20 plus its armour; every 15 mass units cost a
    // point of manoeuvre and targeting.
    const Case cases[] = {
        {"Battroid, mass 30: MV -1, TV -1", GS_BATTROID, 10, true, 100, 65},
        {"Battroid without the form: MV -2, TV -2", GS_BATTROID, 10, false, 64, 40},
        {"AeroFighter, mass 25: MV -6, TV -2", GS_AEROFIGHTER, 5, true, 0, 40},
        {"Zoanoid, mass 20: MV at most 0", GS_ZOANOID, 0, true, 144, 40},
    };
    for (const Case& c : cases) {
        GearPtr mek = Mek(c.form, 10);
        GearPtr body = Part(mek, GG_MODULE, GS_BODY, 10, 2);
        body->Stat[STAT_ARMOR] = c.bodyArmor;
        EXPECT_EQ(ManeuverCost(mek, c.useForm), c.maneuver) << c.what;
        EXPECT_EQ(TargetingCost(mek, c.useForm), c.targeting) << c.what;
    }
}

TEST_F(MassValue, MechaPriceCarriesTheSurcharges) {
    GearPtr mek = Mek(GS_BATTROID, 10);
    GearPtr body = Part(mek, GG_MODULE, GS_BODY, 10, 2);
    body->Stat[STAT_ARMOR] = 10;
    // The body: 10 x 25 + 10 x 35 = 600, x 25 at scale 2.
    EXPECT_EQ(BaseGearValue(mek), 15000);
    EXPECT_EQ(GearValue(mek), 15000 * 200 / 100 * 165 / 100);
    // A price adjustment drops the form bonuses.
    SetSAtt(mek->SA, "ADJUSTMENT_PV <80>");
    EXPECT_EQ(GearValue(mek), 12000 * 164 / 100 * 140 / 100);
}

TEST_F(MassValue, TransformableGearsCostThreeQuartersMore) {
    GearPtr arm = Part(nullptr, GG_MODULE, GS_ARM, 4, 0);
    EXPECT_EQ(GearValue(arm), 100);
    SetSAtt(arm->SA, "TRANSFORMABLE <1>");
    EXPECT_EQ(GearValue(arm), 175);
    GearPtr jets = Part(nullptr, GG_MOVESYS, GS_FLIGHTJETS, 4, 0);
    SetSAtt(jets->SA, "TRANSFORMABLE <2>");
    EXPECT_EQ(GearValue(jets), 260 * 175 / 100);
}

TEST_F(MassValue, KindFiguresReachTheCore) {
    GearPtr storage = Part(nullptr, GG_MODULE, GS_STORAGE, 4, 0);
    storage->Stat[STAT_ARMOR] = 3;
    EXPECT_EQ(ComponentMass(storage), 3);
    EXPECT_EQ(ComponentComplexity(storage), 10);
    EXPECT_EQ(UnscaledMaxDamage(storage), -1);
    GearPtr jets = Part(nullptr, GG_MOVESYS, GS_HOVERJETS, 1, 0);
    EXPECT_EQ(UnscaledMaxDamage(jets), 1);
    EXPECT_EQ(GearValue(jets), 45);
    EXPECT_EQ(ComponentComplexity(jets), 1);
    EXPECT_EQ(GenericName(jets), "Class 1 Hover Jets");
    GearPtr mod = Part(nullptr, GG_MODIFIER, GS_SKILLMODIFIER, 0, 0);
    mod->Stat[STAT_SKILLTOMODIFY] = 12;
    mod->Stat[STAT_SKILLMODBONUS] = 7;
    EXPECT_EQ(GearValue(mod), 150000);
    EXPECT_EQ(GenericName(Mek(GS_ORNITHOID, 5)), "Ornithoid");
    // A head in a GroundHugger is not in a working module.
    GearPtr hugger = Mek(GS_GROUNDHUGGER, 5);
    GearPtr head = Part(hugger, GG_MODULE, GS_HEAD, 5, 2);
    GearPtr gun = Part(head, GG_WEAPON, 2, 5, 2);
    EXPECT_FALSE(InGoodModule(gun));
    hugger->S = GS_BATTROID;
    EXPECT_TRUE(InGoodModule(gun));
}

}  // namespace
