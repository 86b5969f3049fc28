// Movement orders and game time: call times, step times, jumps, stops,
// crashes, and the time charged to masters and parts.
#include <gtest/gtest.h>

#include "board/locale.h"
#include "combat/action.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

// Drives PrepAction, DoActionSetup and the waiting functions on gears placed on the fixture's
// board, then reads the outcome from the gear's NAG_ACTION attributes. An order leaves its action,
// start, ETA, call time and jump limit there, and the next order to the same gear sees them;
// several tests depend on that by ordering twice. The clock gb->ComTime is set by hand before an
// order whose times are checked, because the expected values are offsets from it.
class Actions : public hvtest::CombatTest {
protected:
    static int32_t Act(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_ACTION, slot); }
    static void SetAct(GearPtr g, int16_t slot, int32_t v) { SetNAtt(g->NA, NAG_ACTION, slot, v); }
    // A character with two wings: it jumps in fly mode.
    GearPtr Jumper() {
        GearPtr pc = Walker(5, 5, 1);
        Sub(pc, GG_MODULE, GS_WING, 1);
        Sub(pc, GG_MODULE, GS_WING, 1);
        // The mode is written straight into the attribute, so no order has run yet and the first
        // PrepAction is what starts the jump.
        SetAct(pc, NAS_MOVEMODE, MM_FLY);
        return pc;
    }
    // A mecha with flight jets enough to fly and nothing to hover with.
    GearPtr Flyer() {
        Piloted p = Mecha(8, 8, 1);
        for (int i = 0; i < 6; ++i) Sub(p.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 5);
        SetAct(p.mek.mecha, NAS_MOVEMODE, MM_FLY);
        return p.mek.mecha;
    }
};

TEST_F(Actions, ARepeatedForwardOrderKeepsTheStepInProgress) {
    // Each order gets a fresh walker, so no start or ETA of the previous order can pass for its
    // own.
    for (int16_t order : {NAV_NORMSPEED, NAV_FULLSPEED, NAV_REVERSE}) {
        SCOPED_TRACE(order);
        GearPtr pc = Walker(5, 5, 1);
        gb->ComTime = 100;
        // The step time is that of the master as it stands when ordered.
        const int32_t mt = CalcMoveTime(pc, gb);
        ASSERT_GT(mt, 0);
        PrepAction(gb, pc, order);
        EXPECT_EQ(Act(pc, NAS_MOVEACTION), order);
        EXPECT_EQ(Act(pc, NAS_MOVESTART), 100);
        EXPECT_EQ(Act(pc, NAS_MOVEETA), 100 + mt);
        // The gear is asked again one second after the step ends: ordered at 100, the step ends at
        // 100 + mt and the call comes at 100 + mt + 1.
        EXPECT_EQ(Act(pc, NAS_CALLTIME), 100 + mt + 1);
        // Computing the step anew from this clock would give an end of 103 + mt. The stored times
        // must hold, or a gear that keeps repeating its order would push the end of its step away
        // each time.
        gb->ComTime = 103;
        PrepAction(gb, pc, order);
        EXPECT_EQ(Act(pc, NAS_MOVESTART), 100);
        EXPECT_EQ(Act(pc, NAS_MOVEETA), 100 + mt);
        EXPECT_EQ(Act(pc, NAS_CALLTIME), 100 + mt + 1);
    }
}

TEST_F(Actions, TurnsAreAskedWhenDone) {
    GearPtr pc = Walker(5, 5, 1);
    gb->ComTime = 40;
    const int32_t mt = CalcMoveTime(pc, gb);
    PrepAction(gb, pc, NAV_TURNLEFT);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_TURNLEFT);
    EXPECT_EQ(Act(pc, NAS_MOVEETA), 40 + mt);
    // A turn is asked at its ETA itself, without the extra second that a forward step gets.
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 40 + mt);
}

TEST_F(Actions, ASecondStopAsksAgainAfterTwelveSeconds) {
    GearPtr pc = Walker(5, 5, 1);
    SetAct(pc, NAS_MOVEACTION, NAV_NORMSPEED);
    // Fakes a gear in the middle of a step at 200: five seconds left on the ETA and a time limit
    // still ahead, so the stop has something to clear and something to leave alone.
    SetAct(pc, NAS_MOVEETA, 205);
    SetAct(pc, NAS_TIMELIMIT, 230);
    gb->ComTime = 200;
    PrepAction(gb, pc, NAV_STOP);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_STOP);
    EXPECT_EQ(Act(pc, NAS_MOVESTART), 200);
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 201);
    EXPECT_EQ(Act(pc, NAS_TIMELIMIT), 0);
    EXPECT_EQ(Act(pc, NAS_MOVEETA), 205);  // untouched
    gb->ComTime = 210;
    // The gear is already stopped, so the start stays at 200 and only the call time moves: 210 +
    // 12 = 222, where the first stop waited a single second.
    PrepAction(gb, pc, NAV_STOP);
    EXPECT_EQ(Act(pc, NAS_MOVESTART), 200);
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 222);
}

TEST_F(Actions, AMasterThatCannotMoveAtTheScaleStops) {
    // Fly mode without wings: no speed at all.
    GearPtr pc = Walker(5, 5, 1);
    SetAct(pc, NAS_MOVEMODE, MM_FLY);
    SetAct(pc, NAS_MOVEACTION, NAV_NORMSPEED);
    ASSERT_EQ(CPHMoveRate(pc, gb->Scale), 0);
    gb->ComTime = 10;
    PrepAction(gb, pc, NAV_FULLSPEED);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_STOP);
    // The refused order ends like a first stop, one second after the clock: 10 + 1.
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 11);
}

TEST_F(Actions, AJumpStartsOnce) {
    GearPtr pc = Jumper();
    const int16_t jump = JumpTime(pc);
    ASSERT_GT(jump, 0);
    gb->ComTime = 50;
    PrepAction(gb, pc, NAV_NORMSPEED);
    EXPECT_EQ(Act(pc, NAS_TIMELIMIT), 50 + jump);
    EXPECT_EQ(Act(pc, NAS_JUMPRECHARGE), 50 + JUMP_RECHARGE_TIME);
    gb->ComTime = 60;
    // A jump started anew here would move the limit to 60 + jump and the recharge to 60 +
    // JUMP_RECHARGE_TIME; both must still count from 50.
    PrepAction(gb, pc, NAV_NORMSPEED);
    EXPECT_EQ(Act(pc, NAS_TIMELIMIT), 50 + jump);
    EXPECT_EQ(Act(pc, NAS_JUMPRECHARGE), 50 + JUMP_RECHARGE_TIME);
    // Full speed is not allowed in the air: the jumper stops instead.
    PrepAction(gb, pc, NAV_FULLSPEED);
    EXPECT_EQ(Act(pc, NAS_MOVEACTION), NAV_STOP);
    EXPECT_EQ(Act(pc, NAS_TIMELIMIT), 0);
}

TEST_F(Actions, AnIllegalOrderWithoutFallbackCrashes) {
    GearPtr mecha = Flyer();
    // A jump time of 0 sets this mecha apart from the jumper above: no jump limit is involved in
    // the crash.
    ASSERT_EQ(JumpTime(mecha), 0);
    SetAct(mecha, NAS_MOVEACTION, NAV_NORMSPEED);
    SetAct(mecha, NAS_MOVEETA, 300);
    gb->ComTime = 290;
    // Neither hovering nor stopping is possible without skimming.
    PrepAction(gb, mecha, NAV_HOVER);
    EXPECT_EQ(Act(mecha, NAS_MOVEACTION), NAV_STOP);
    // The crash pushes the ETA to 1300, which is 1000 past the stored 300, while the call time of
    // 360 lets the gear be asked again long before that.
    EXPECT_EQ(Act(mecha, NAS_MOVEETA), 1300);
    EXPECT_EQ(Act(mecha, NAS_CALLTIME), 360);
    EXPECT_GT(DAMAGE_ITERATIONS, 0);
}

TEST_F(Actions, WaitAMinuteChargesFromTheClockOrTheBusyTime) {
    struct Case {
        bool board;
        int32_t callTime, expected;
    };
    // The charge of 10 is added to the later of clock and call time. With the clock at 100, a call
    // time of 50 gives 100 + 10 = 110 and one of 150 gives 150 + 10 = 160; without a board the
    // call time alone counts, 50 + 10 = 60.
    const Case cases[] = {
        {true, 50, 110},   // in the past: from the clock
        {true, 150, 160},  // in the future: added to it
        {false, 50, 60},   // no board: no clock, no stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callTime);
        GearPtr pc = Walker(5, 5, 1);
        SetAct(pc, NAS_MOVEACTION, NAV_NORMSPEED);
        SetAct(pc, NAS_CALLTIME, c.callTime);
        gb->ComTime = 100;
        // Charged through a part: the master pays.
        WaitAMinute(c.board ? gb : nullptr, pc->SubCom, 10);
        EXPECT_EQ(Act(pc, NAS_CALLTIME), c.expected);
        EXPECT_EQ(Act(pc, NAS_MOVEACTION), c.board ? NAV_STOP : NAV_NORMSPEED);
        // The charge must not stay on the part that was passed in, or the master could act at
        // once.
        EXPECT_EQ(Act(pc->SubCom, NAS_CALLTIME), 0);
    }
}

TEST_F(Actions, PartsAreBusyUntilTheirTimeHasPassed) {
    GearPtr pc = Walker(5, 5, 1);
    GearPtr gun = Sub(pc, GG_WEAPON, 2, 5);
    gb->ComTime = 100;
    EXPECT_TRUE(Check_WaitAMinute_Part(gb, gun));  // never charged
    // Unlike WaitAMinute, this charges the part itself: 100 + 20 goes on the gun and its owner
    // stays free.
    WaitAMinute_Part(gb, gun, 20);
    EXPECT_EQ(Act(gun, NAS_CALLTIME), 120);
    EXPECT_EQ(Act(pc, NAS_CALLTIME), 0);
    EXPECT_FALSE(Check_WaitAMinute_Part(gb, gun));
    gb->ComTime = 120;
    // The end time still counts as busy. A part charged until 120 is refused at 120 and free from
    // 121 on.
    EXPECT_FALSE(Check_WaitAMinute_Part(gb, gun));
    // Without a board there is no clock to compare with, so a charged part stays busy.
    EXPECT_FALSE(Check_WaitAMinute_Part(nullptr, gun));
    gb->ComTime = 121;
    EXPECT_TRUE(Check_WaitAMinute_Part(gb, gun));
    // The check that finds the time passed also drops the call time. The attribute may be gone or
    // only marked NAG_DISPOSENA for later removal, and either is accepted.
    EXPECT_EQ(FindNAtt(gun->NA, NAG_ACTION, NAS_CALLTIME) == nullptr ||
                  FindNAtt(gun->NA, NAG_ACTION, NAS_CALLTIME)->G == NAG_DISPOSENA,
              true);
    EXPECT_TRUE(Check_WaitAMinute_Part(gb, nullptr));
}

TEST_F(Actions, TheSpeedometerIsWrittenOnlyWithItsOption) {
    GearPtr pc = Walker(5, 5, 1);
    PrepAction(gb, pc, NAV_NORMSPEED);
    EXPECT_EQ(Act(pc, NAS_SPEEDOMETER), 0);
    CHEAT_DISPLAY_SPEEDOMETER = true;
    PrepAction(gb, pc, NAV_FULLSPEED);
    EXPECT_EQ(Act(pc, NAS_SPEEDOMETER), CalcRelativeSpeed(pc, gb));
    // Guards the comparison above, which would also hold if both values were 0 and nothing had
    // been written.
    EXPECT_NE(Act(pc, NAS_SPEEDOMETER), 0);
}

TEST_F(Actions, MissingGearsAndBoardsDoNothing) {
    PrepAction(gb, nullptr, NAV_STOP);
    DoActionSetup(nullptr, Walker(5, 5, 1), NAV_NORMSPEED);
    // The walker was made inside the call, so it is fetched as the head of gb->Meks. Its action
    // still reads NAV_STOP because, without a board, the order took no effect.
    EXPECT_EQ(Act(gb->Meks, NAS_MOVEACTION), NAV_STOP);
    WaitAMinute(gb, nullptr, 5);
    WaitAMinute_Part(gb, nullptr, 5);
}

}  // namespace
