// Boards for the combat tests: the board builders over a fresh data copy,
// the message tables and the default sound names loaded, the damage results
// cleared and the options these rules read kept at their defaults.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/action.h"
#include "combat/effects.h"
#include "combat/se.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"

namespace hvtest {

class CombatTest : public BoardTest {
protected:
    void SetUp() override {
        ResetDataCopy();
        BoardTest::SetUp();
        InitI18nMsgModule();
        InitSeModule();
        ResetActionModule();
        ResetPseudoSmartPointerModule();
        InitEffectsModule();
        savedDrain_ = CHEAT_PRINT_DRAIN_MAXHP;
        savedZombie_ = CHEAT_AVOID_ZOMBIE;
        savedSpeedometer_ = CHEAT_DISPLAY_SPEEDOMETER;
        savedDefences_ = CHEAT_PRINT_ATTEMPTDEFENSES;
        savedAmmo_ = CHEAT_PRINT_AMMOEXPLOSION;
    }
    void TearDown() override {
        CHEAT_PRINT_DRAIN_MAXHP = savedDrain_;
        CHEAT_AVOID_ZOMBIE = savedZombie_;
        CHEAT_DISPLAY_SPEEDOMETER = savedSpeedometer_;
        CHEAT_PRINT_ATTEMPTDEFENSES = savedDefences_;
        CHEAT_PRINT_AMMOEXPLOSION = savedAmmo_;
        ResetEffectsModule();
        ResetPseudoSmartPointerModule();
        ResetActionModule();
        ResetSeModule();
        ResetI18nMsgModule();
        BoardTest::TearDown();
    }

    // The board's trigger queue, in order.
    std::vector<std::string> Triggers() const {
        std::vector<std::string> out;
        for (SAttPtr t = gb->Trig; t != nullptr; t = t->Next) out.push_back(t->Info);
        return out;
    }
    static std::vector<std::string> Lines(SAttPtr list) {
        std::vector<std::string> out;
        for (SAttPtr t = list; t != nullptr; t = t->Next) out.push_back(t->Info);
        return out;
    }
    static int32_t Att(GearPtr g, int16_t group, int16_t slot) { return NAttValue(g->NA, group, slot); }
    static int32_t Struc(GearPtr g) { return Att(g, NAG_DAMAGE, NAS_STRUCDAMAGE); }
    static int32_t ArmorDmg(GearPtr g) { return Att(g, NAG_DAMAGE, NAS_ARMORDAMAGE); }

    // A character on foot at (x, y) facing east, with an arm and a hand.
    struct Fighter {
        GearPtr pc, arm, hand;
    };
    Fighter MakeFighter(int16_t x = 5, int16_t y = 5, int32_t team = 1) {
        Fighter f{};
        f.pc = Walker(x, y, team);
        f.arm = Sub(f.pc, GG_MODULE, 3, 2);
        f.hand = Sub(f.arm, GG_HOLDER, 0, 0);
        return f;
    }
    static GearPtr Held(const Fighter& f, int16_t kind, int16_t sub, int16_t v = 5) {
        return Inv(f.hand, kind, sub, v);
    }

private:
    bool savedDrain_ = false;
    bool savedZombie_ = true;
    bool savedSpeedometer_ = false;
    bool savedDefences_ = false;
    bool savedAmmo_ = false;
};

}  // namespace hvtest
