// Movement orders and game time: when a master next steps and when it is
// next asked what to do, all in seconds of the board's clock.
#include "board/locale.h"
#include "combat/action.h"
#include "core/gears.h"
#include "core/ui4hv.h"
#include "kinds/movement.h"

namespace {

// Turns movement orders and delays into times stored in the gear's NAG_ACTION attributes.
// PrepAction tests whether an order is legal, swaps in a fallback or crashes the gear, and
// DoActionSetup writes the action with its start, arrival and call times. The delay routines push
// the same call time further on, and Check_WaitAMinute_Part reads it back for a single part. Sums
// are made in 64 bits and clamped to 32 when stored.
int32_t ActionAtt(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_ACTION, slot); }
void SetActionAtt(GearPtr g, int16_t slot, int64_t v) { SetNAtt(g->NA, NAG_ACTION, slot, Clamp32(v)); }

// A forward or reverse order: the same order keeps the step in progress.
void StartOrKeepMoving(GearPtr mek, int16_t action, int32_t ct, int16_t moveTime) {
    if (ActionAtt(mek, NAS_MOVEACTION) == action) {
        // Start and arrival stay untouched, so repeating an order cannot restart the step: with
        // arrival at 110, an order repeated at 105 still gives call time 111.
        SetActionAtt(mek, NAS_CALLTIME, (int64_t)ActionAtt(mek, NAS_MOVEETA) + 1);
        return;
    }
    SetActionAtt(mek, NAS_MOVEACTION, action);
    SetActionAtt(mek, NAS_MOVESTART, ct);
    SetActionAtt(mek, NAS_MOVEETA, (int64_t)ct + moveTime);
    SetActionAtt(mek, NAS_CALLTIME, (int64_t)ct + moveTime + 1);
}

void ChargeTime(GameBoard* gb, GearPtr g, int16_t d, bool stopFirst) {
    int64_t next = ActionAtt(g, NAS_CALLTIME);
    // A call time in the past is lifted to the clock, while one in the future accumulates. At
    // clock 100 a delay of 20 turns 90 into 120 but 130 into 150.
    if (gb != nullptr && next < gb->ComTime) next = gb->ComTime;
    next += d;
    // Stopping overwrites the call time, so the new value is worked out before this call and
    // stored after it.
    if (stopFirst && gb != nullptr) PrepAction(gb, g, NAV_STOP);
    SetActionAtt(g, NAS_CALLTIME, next);
}

}  // namespace

void DoActionSetup(GameBoard* gb, GearPtr mek, int16_t action) {
    if (gb == nullptr || !GearPresent(mek)) return;
    const int32_t ct = gb->ComTime;
    const int16_t moveTime = CalcMoveTime(mek, gb);
    if (action == NAV_STOP || action == NAV_HOVER || CPHMoveRate(mek, gb->Scale) == 0) {
        // A gear already stopped is asked again only after the longer recall time. A repeated
        // hover does not match here and is called back after one second.
        if (ActionAtt(mek, NAS_MOVEACTION) == NAV_STOP) {
            SetActionAtt(mek, NAS_CALLTIME, (int64_t)ct + STOPPED_RECALL_TIME);
        } else {
            // A gear that cannot move at this scale is recorded as stopped, whatever movement was
            // ordered.
            SetActionAtt(mek, NAS_MOVEACTION, (action == NAV_STOP || action == NAV_HOVER) ? action : NAV_STOP);
            SetActionAtt(mek, NAS_MOVESTART, ct);
            SetActionAtt(mek, NAS_CALLTIME, (int64_t)ct + 1);
        }
        SetActionAtt(mek, NAS_TIMELIMIT, 0);
    } else if (action == NAV_NORMSPEED || action == NAV_REVERSE) {
        StartOrKeepMoving(mek, action, ct, moveTime);
        const int16_t jump = JumpTime(mek);
        if (ActionAtt(mek, NAS_MOVEMODE) == MM_FLY && jump > 0) {
            // A jump starts once; later orders in the air keep its limit.
            if (ActionAtt(mek, NAS_TIMELIMIT) == 0) {
                SetActionAtt(mek, NAS_TIMELIMIT, (int64_t)ct + jump);
                SetActionAtt(mek, NAS_JUMPRECHARGE, (int64_t)ct + JUMP_RECHARGE_TIME);
            }
        } else {
            SetActionAtt(mek, NAS_TIMELIMIT, 0);
        }
    } else if (action == NAV_FULLSPEED) {
        StartOrKeepMoving(mek, action, ct, moveTime);
        SetActionAtt(mek, NAS_TIMELIMIT, 0);
    } else if (action == NAV_TURNLEFT || action == NAV_TURNRIGHT) {
        SetActionAtt(mek, NAS_MOVEACTION, action);
        SetActionAtt(mek, NAS_MOVESTART, ct);
        SetActionAtt(mek, NAS_MOVEETA, (int64_t)ct + moveTime);
        // A turn is called back at its arrival second, without the extra second of a forward step,
        // and a repeated turn starts afresh.
        SetActionAtt(mek, NAS_CALLTIME, (int64_t)ct + moveTime);
        SetActionAtt(mek, NAS_TIMELIMIT, 0);
    }
    if (CHEAT_DISPLAY_SPEEDOMETER) SetActionAtt(mek, NAS_SPEEDOMETER, CalcRelativeSpeed(mek, gb));
}

void PrepAction(GameBoard* gb, GearPtr mek, int16_t action) {
    if (gb == nullptr || !GearPresent(mek)) return;
    const int32_t ct = gb->ComTime;
    // A gear with no base movement skips the legality test, so it can never reach the crash below.
    if (MoveLegal(mek, action, ct) || BaseMoveRate(mek) == 0) {
        DoActionSetup(gb, mek, action);
        return;
    }
    // When a stop is illegal the gear keeps moving at normal speed; any other illegal order
    // becomes a stop. It crashes only if that is illegal too.
    const int16_t fallback = action == NAV_STOP ? NAV_NORMSPEED : NAV_STOP;
    if (MoveLegal(mek, fallback, ct)) DoActionSetup(gb, mek, fallback);
    else Crash(gb, mek);
}

void WaitAMinute(GameBoard* gb, GearPtr mek, int16_t d) {
    if (!GearPresent(mek)) return;
    // The delay is charged to the root, which is also brought to a stop; the part version charges
    // just the part given and leaves movement alone.
    GearPtr root = FindRoot(mek);
    if (root == nullptr) return;
    ChargeTime(gb, root, d, true);
}

void WaitAMinute_Part(GameBoard* gb, GearPtr part, int16_t d) {
    if (!GearPresent(part)) return;
    ChargeTime(gb, part, d, false);
}

bool Check_WaitAMinute_Part(GameBoard* gb, GearPtr part) {
    if (!GearPresent(part)) return true;
    if (gb == nullptr) return false;
    const int32_t busyUntil = ActionAtt(part, NAS_CALLTIME);
    // No busy time recorded: the part has never been charged, so it is free
    // even at the clock's first second.
    if (busyUntil == 0) return true;
    // The recorded second itself still counts as busy: a part charged to 120 is free at 121. Its
    // time is then reset to 0, so later queries take the shortcut above.
    if (busyUntil >= gb->ComTime) return false;
    SetActionAtt(part, NAS_CALLTIME, 0);
    return true;
}
