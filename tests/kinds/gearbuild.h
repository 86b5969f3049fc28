// Small gear trees for the damage, pilot and condition tests: every kind
// module's rules in the table, and builders for characters and mecha whose
// parts get their initial values the way the design reader gives them.
#pragma once
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace hvtest {

// Fills every kind row, seeds the runtime generator and keeps the options
// these rules read at their defaults; frees the test's gears afterwards.
class GearTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKindRules();
        InitHvCharsModule();
        InitHvMechaModule();
        InitHvMoversModule();
        InitHvModuleModule();
        InitHvSupportModule();
        InitHvIntrinsicModule();
        InitHvWeaponModule();
        InitHvSensorModule();
        InitHvHolderModule();
        InitHvGuardModule();
        InitHvSwagModule();
        InitHvCpitModule();
        ResetRandomForTests();
        SeedRandom(1234);
        savedFreeSupport_ = CHEAT_MECHACUSTOMIZE_FREESUPPORT;
        savedBarrier_ = CHEAT_ENABLECOCKPITBARRIER;
        savedDirect_ = DIRECT_SKILL_LEARNING;
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = false;
        CHEAT_ENABLECOCKPITBARRIER = true;
        DIRECT_SKILL_LEARNING = false;
    }
    void TearDown() override {
        CHEAT_MECHACUSTOMIZE_FREESUPPORT = savedFreeSupport_;
        CHEAT_ENABLECOCKPITBARRIER = savedBarrier_;
        DIRECT_SKILL_LEARNING = savedDirect_;
        ResetRandomForTests();
        DisposeGear(gears_);
        ResetHvCharsModule();
        ClearKindRules();
    }

    // A top-level gear owned by the test.
    GearPtr Top(int16_t kind, int16_t s = 0, int16_t v = 0) {
        GearPtr g = AddGear(gears_, nullptr);
        g->G = kind;
        g->S = s;
        g->V = v;
        InitGear(g);
        g->S = s;
        g->V = v;
        return g;
    }
    // A part installed (or carried) in the parent, initialised in place.
    static GearPtr Sub(GearPtr parent, int16_t kind, int16_t s, int16_t v, bool carried = false) {
        GearPtr g = NewGear(parent);
        g->G = kind;
        g->S = s;
        g->V = v;
        if (carried) InsertInvCom(parent, g);
        else InsertSubCom(parent, g);
        InitGear(g);
        g->S = s;
        g->V = v;
        return g;
    }
    static GearPtr Inv(GearPtr parent, int16_t kind, int16_t s, int16_t v) { return Sub(parent, kind, s, v, true); }
    // Marks all of the part's hit points as lost.
    static void Wreck(GearPtr part) {
        SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, std::max<int32_t>(GearMaxDamage(part), 1));
    }

    // A character with every statistic at the value.
    GearPtr Character(int16_t stats = 10) {
        GearPtr pc = Top(GG_CHARACTER, 0, 0);
        for (int i = 1; i <= NUM_CHAR_STATS; ++i) pc->Stat[i] = stats;
        SetSAtt(pc->SA, "NAME <Tester>");
        return pc;
    }
    // A character with the two modules a character needs to be alive.
    GearPtr BodiedCharacter(int16_t stats = 10) {
        GearPtr pc = Character(stats);
        Sub(pc, GG_MODULE, GS_HEAD, 2);
        Sub(pc, GG_MODULE, GS_BODY, 4);
        return pc;
    }

    struct Mek {
        GearPtr mecha, body, engine, gyro, cockpit, sensor, leftLeg, rightLeg, arm;
    };
    // A walking Battroid: body with engine, gyroscope, cockpit and main
    // sensor, two legs and an arm with a hand.
    Mek Battroid(int16_t size = 5) {
        Mek m{};
        m.mecha = Top(GG_MECHA, GS_BATTROID, size);
        m.body = Sub(m.mecha, GG_MODULE, GS_BODY, size);
        m.engine = Sub(m.body, GG_SUPPORT, GS_ENGINE, size);
        m.gyro = Sub(m.body, GG_SUPPORT, GS_GYRO, 1);
        m.cockpit = Sub(m.body, GG_COCKPIT, 0, 0);
        m.sensor = Sub(m.body, GG_SENSOR, GS_MAINSENSOR, 2);
        m.leftLeg = Sub(m.mecha, GG_MODULE, GS_LEG, size);
        m.rightLeg = Sub(m.mecha, GG_MODULE, GS_LEG, size);
        m.arm = Sub(m.mecha, GG_MODULE, GS_ARM, size);
        Sub(m.arm, GG_HOLDER, 0, 0);
        return m;
    }
    // Seats a character (moved out of the test's top list) in the cockpit.
    void Seat(Mek& m, GearPtr pc) {
        DelinkGear(gears_, pc);
        InsertSubCom(m.cockpit, pc);
    }

    GearPtr gears_ = nullptr;

private:
    bool savedFreeSupport_ = false;
    bool savedBarrier_ = true;
    bool savedDirect_ = false;
};

}  // namespace hvtest
