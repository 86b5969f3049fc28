// Boards for the combat tests: the board builders over a fresh data copy,
// the message tables and the default sound names loaded, the damage results
// cleared and the options these rules read kept at their defaults.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/action.h"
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
        savedDrain_ = CHEAT_PRINT_DRAIN_MAXHP;
        savedZombie_ = CHEAT_AVOID_ZOMBIE;
        savedSpeedometer_ = CHEAT_DISPLAY_SPEEDOMETER;
    }
    void TearDown() override {
        CHEAT_PRINT_DRAIN_MAXHP = savedDrain_;
        CHEAT_AVOID_ZOMBIE = savedZombie_;
        CHEAT_DISPLAY_SPEEDOMETER = savedSpeedometer_;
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

private:
    bool savedDrain_ = false;
    bool savedZombie_ = true;
    bool savedSpeedometer_ = false;
};

}  // namespace hvtest
