// The backpack tests' board: a handed character of the player's side on
// the board, the scripted front end, the backpack's state cleared and its
// pointers registered, the graphical program's keys.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvholder.h"
#include "kinds/hvmodule.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "tests/support/boardmake.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace hvtest {

class BackpackBoard : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        InitI18nMsgModule();
        InitBackpackScreens();
        Backpack_Calls.clear();
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        pc = Handed(Walker(10, 10, 1));
    }
    void TearDown() override {
        ResetBackpackScreens();
        SetProgramKind(savedKind);
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "every scripted step was used";
        scripted::Reset();
        FinishI18nMsgModule();
        BoardTest::TearDown();
    }
    // Gives the character an arm with a hand; the hand is remembered.
    GearPtr Handed(GearPtr who) {
        GearPtr arm = Sub(who, GG_MODULE, GS_ARM, 2);
        hand = Sub(arm, GG_HOLDER, GS_HAND, 0);
        return who;
    }
    // A carried item of the kind, named.
    static GearPtr Carried(GearPtr owner, int16_t kind, int16_t s, int16_t v, const std::string& name) {
        GearPtr g = Inv(owner, kind, s, v);
        SetSAtt(g->SA, "NAME <" + name + ">");
        return g;
    }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& it : m.Items) out.push_back(it.Value);
        return out;
    }
    static bool Offers(const scripted::MenuRecord& m, int32_t value) {
        for (const auto& it : m.Items) {
            if (it.Value == value) return true;
        }
        return false;
    }
    static bool Logged(const std::string& line) {
        for (const std::string& l : scripted::MessageLog()) {
            if (l == "> " + line) return true;
        }
        return false;
    }
    static int Count(const std::string& line) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + line ? 1 : 0;
        return n;
    }
    int32_t CallTime(GearPtr g) const { return NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME); }

    GearPtr pc = nullptr;
    GearPtr hand = nullptr;
    ProgramKind savedKind = ProgramKind::Graphical;
};

}  // namespace hvtest
