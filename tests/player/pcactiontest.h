// Boards for the tests of the player's commands: the combat test's board
// over a fresh data copy with the message tables loaded, a campaign for the
// turn, the scripted front end and the command modules reset, and the
// settings these commands read kept as the test found them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "player/gflooker.h"
#include "player/pcaction.h"
#include "tests/combat/combattest.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace hvtest {

class PCActionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        InitGFLookerModule();
        savedChara_ = CHARACTERMETHOD;
        savedControl_ = CONTROLMETHOD;
        savedAutosave_ = DOAUTOSAVE;
        savedMouse_ = MOUSE_ACTIVE;
        savedKind_ = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        DOAUTOSAVE = false;
        gb->ComTime = 1000;
        camp.GB = gb;
    }
    void TearDown() override {
        CHARACTERMETHOD = savedChara_;
        CONTROLMETHOD = savedControl_;
        DOAUTOSAVE = savedAutosave_;
        MOUSE_ACTIVE = savedMouse_;
        SetProgramKind(savedKind_);
        ResetPcActionModule();
        FinishGFLookerModule();
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "every scripted step was used";
        camp.GB = nullptr;
        CombatTest::TearDown();
    }

    // The messages shown, without the log's "> ".
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const std::string& l : scripted::MessageLog()) out.push_back(l.substr(2));
        return out;
    }
    static bool WasShown(const std::string& text) {
        for (const std::string& l : Shown()) {
            if (l == text) return true;
        }
        return false;
    }
    static int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }
    static int32_t CallTime(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME); }
    static int32_t MoveAction(GearPtr g) { return NAttValue(g->NA, NAG_ACTION, NAS_MOVEACTION); }
    // The menu's item texts and values in display order.
    static std::vector<std::string> Texts(const scripted::MenuRecord& m) {
        std::vector<std::string> out;
        for (const auto& i : m.Items) out.push_back(i.Msg);
        return out;
    }
    static std::vector<int32_t> Values(const scripted::MenuRecord& m) {
        std::vector<int32_t> out;
        for (const auto& i : m.Items) out.push_back(i.Value);
        return out;
    }
    // A loaded gun in the fighter's hand: damage class v, the burst value,
    // ten rounds.
    static GearPtr Gun(const Fighter& f, int16_t v = 5, int16_t burst = 0) {
        GearPtr w = Held(f, GG_WEAPON, GS_BALLISTIC, v);
        w->Stat[STAT_BURSTVALUE] = burst;
        Sub(w, GG_AMMO, GS_BALLISTIC, v)->Stat[STAT_AMMOPRESENT] = 10;
        return w;
    }
    static int32_t Recharge(GearPtr w) { return NAttValue(w->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE); }

    Campaign camp;

private:
    uint8_t savedChara_ = 1;
    uint8_t savedControl_ = 0;
    bool savedAutosave_ = true;
    bool savedMouse_ = true;
    ProgramKind savedKind_ = ProgramKind::Graphical;
};

}  // namespace hvtest
