/*
 * Carries out one step of a master's movement order and then brings the map view up to date.
 * ProcessMovement notes where the master was and whether it was seen, and lets EnactMovement
 * choose between waiting, stopping, crashing and stepping. A step goes through TakeStep to
 * DoMoveTile or DoTurn, and the sign of the result selects the message, vision check and repaint.
 * Order, timing and position are kept as attributes on the master itself, so each call picks up
 * where the last one left off.
 */
#include "combat/mapmove.h"

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "ui/frontend.h"

namespace {

int32_t Act(GearPtr mek, int16_t slot) { return NAttValue(mek->NA, NAG_ACTION, slot); }

// With prefix "NU" and team 2 the trigger is "NU2".
std::string TeamTrigger(const char* prefix, GearPtr mek) {
    return prefix + BStr(NAttValue(mek->NA, NAG_LOCATION, NAS_TEAM));
}

std::string MoveMessage(const char* key) { return I18N_MsgString("ProcessMovement", key); }

// Skill rolled against a fall: Mecha Piloting for a mecha, Dodge otherwise.
constexpr int16_t SKILL_MECHAPILOTING = 5;
constexpr int16_t SKILL_DODGE = 10;

// A step along the order: the tile, the "TM" trigger and, after a drop of
// two or more levels that stays on the map, the roll against a crash.
int16_t TakeStep(GameBoard* gb, GearPtr mek, int16_t order) {
    // Must be read before the step, because DoMoveTile overwrites the position.
    const int16_t alt0 = MekAltitude(gb, mek);
    if (order == NAV_NORMSPEED || order == NAV_FULLSPEED || order == NAV_REVERSE) {
        DoMoveTile(mek, gb);
        SetTrigger(gb, TeamTrigger(TRIGGER_TEAMMOVEMENT, mek));
    } else if (order == NAV_TURNLEFT || order == NAV_TURNRIGHT) {
        DoTurn(mek, gb);
    }
    // Off the map the altitude reads 0: that is no fall, the master left.
    if (!OnTheMap(mek)) return 1;
    const int16_t alt1 = MekAltitude(gb, mek);
    // A drop from 3 to 2 passes without a roll, while 3 to 1 needs one. Flying masters are exempt.
    if (alt0 - 1 > alt1 && Act(mek, NAS_MOVEMODE) != MM_FLY) {
        const int16_t skill = mek->G == GG_MECHA ? SKILL_MECHAPILOTING : SKILL_DODGE;
        const int16_t roll = RollStep(SkillValue(mek, skill));
        // A roll equal to the target number keeps the master on its feet. By now the tile has been
        // entered, so a crash happens at the lower level.
        if (CrashTarget(alt0, alt1, order) > roll) {
            Crash(gb, mek);
            return EMR_CRASH;
        }
    }
    return 1;
}

}  // namespace

int16_t CrashTarget(int16_t alt0, int16_t alt1, int16_t order) {
    // The number grows by 8 for each level beyond the first. From 4 to 1 it is 2 * 8 + 4 = 20 at
    // full speed, and 15 under any other order.
    int32_t target = alt1 + 1 >= alt0 ? 7 : (int32_t{alt0} - alt1 - 1) * 8 + 4;
    if (order != NAV_FULLSPEED) target -= 5;
    return Clamp16(target);
}

void DoTurn(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    int32_t d = NAttValue(mek->NA, NAG_LOCATION, NAS_D);
    d = Act(mek, NAS_MOVEACTION) == NAV_TURNLEFT ? d - 1 : d + 1;
    // The added 8 keeps the heading in 0..7, since % keeps the sign: a left turn from 0 gives -1,
    // which becomes 7.
    SetNAtt(mek->NA, NAG_LOCATION, NAS_D, ((d % 8) + 8) % 8);
    const int32_t clock = gb == nullptr ? 0 : gb->ComTime;
    // The turn order is replaced at once, so it lasts for one eighth only; a longer turn needs a
    // new order.
    PrepAction(gb, mek, MoveLegal(mek, NAV_HOVER, clock) ? NAV_HOVER : NAV_STOP);
}

// Does not test whether the way is free; EnactMovement does that beforehand.
bool DoMoveTile(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return false;
    // Both coordinates are worked out before either is written, since the destination depends on
    // the current position.
    const Point dest = GearDestination(mek);
    SetNAtt(mek->NA, NAG_LOCATION, NAS_X, dest.X);
    SetNAtt(mek->NA, NAG_LOCATION, NAS_Y, dest.Y);
    bool shown = false;
    if (mek->G == GG_CHARACTER && Act(mek, NAS_MOVEACTION) == NAV_FULLSPEED) {
        // Taken before the stamina loss so that Check_DrainMaxHP can compare the maximum before
        // and after.
        const int32_t before = GearOperational(mek) ? GearMaxDamage(mek) : 0;
        AddStaminaDown(mek, 1);
        std::string msg;
        if (Check_DrainMaxHP(gb, mek, before, msg)) {
            DialogMSG(msg);
            shown = true;
        }
    }
    const int32_t now = gb == nullptr ? 0 : gb->ComTime;
    // The position is already the new tile, so this is the time for the next move from there.
    // NAS_MOVESTART below is the base from which EnactMovement checks this time again.
    SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEETA, Clamp32(int64_t{now} + CalcMoveTime(mek, gb)));
    SetNAtt(mek->NA, NAG_ACTION, NAS_CALLTIME, Clamp32(int64_t{now} + 1));
    SetNAtt(mek->NA, NAG_ACTION, NAS_MOVESTART, now);
    return shown;
}

// The tests run in a fixed order and the first that applies ends the call, so TakeStep is reached
// only by a master that is moving, within its time limit, unblocked and due.
int16_t EnactMovement(GameBoard* gb, GearPtr mek) {
    if (!GearPresent(mek) || gb == nullptr) return 0;
    const int32_t eta = Act(mek, NAS_MOVEETA);
    const int32_t startTime = Act(mek, NAS_MOVESTART);
    const int16_t order = Clamp16(Act(mek, NAS_MOVEACTION));
    const int16_t spd = CalcMoveTime(mek, gb);
    const int32_t limit = Act(mek, NAS_TIMELIMIT);
    if (order == NAV_STOP) {
        if (Act(mek, NAS_MOVEMODE) == 0) GearUp(mek);
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEETA, Clamp32(int64_t{eta} + 1000));
        return 0;
    }
    // A limit of 0 means none, and a clock equal to the limit is still in time. When it has run
    // out a flyer crashes; others just have the limit cleared.
    if (limit > 0 && limit < gb->ComTime) {
        if (Act(mek, NAS_MOVEMODE) == MM_FLY) {
            Crash(gb, mek);
            return EMR_CRASH;
        }
        SetNAtt(mek->NA, NAG_ACTION, NAS_TIMELIMIT, 0);
        return 0;
    }
    // A blocked master that may not legally stop crashes instead.
    if (MoveBlocked(mek, gb)) {
        if (MoveLegal(mek, NAV_STOP, gb->ComTime)) {
            PrepAction(gb, mek, NAV_STOP);
            return EMR_BLOCKED;
        }
        Crash(gb, mek);
        return EMR_CRASH;
    }
    // Without this test a move time of 0 would normally pass the timing check below and step at
    // once.
    if (spd == 0) {
        Crash(gb, mek);
        return EMR_CRASH;
    }
    if (mek->G == GG_CHARACTER && order == NAV_FULLSPEED && CharCurrentStamina(mek) <= 0) {
        PrepAction(gb, mek, NAV_NORMSPEED);
        return 0;
    }
    // The master may have become slower since the move began. With start 100, arrival 110 and a
    // move time now 15, arrival shifts to 115 and nothing happens yet. A shorter time does not
    // bring arrival forward.
    if (int64_t{startTime} + spd > eta) {
        SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEETA, Clamp32(int64_t{startTime} + spd));
        return 0;
    }
    return TakeStep(gb, mek, order);
}

bool ProcessMovement(GameBoard* gb, GearPtr mek) {
    if (!GearPresent(mek) || gb == nullptr) return false;
    // Sampled before the move, so a master that steps out of sight still makes the view update.
    const bool seenBefore = MekVisible(gb, mek) && OnTheScreen(mek);
    const Point before = GearCurrentLocation(mek);
    const int16_t r = EnactMovement(gb, mek);
    if (r > 0) {
        if (OnTheMap(mek)) {
            VisionCheck(gb, mek);
        } else {
            DialogMSG(ReplaceHash(MoveMessage("Left"), PilotName(mek)));
            SetTrigger(gb, TeamTrigger(TRIGGER_NUMBEROFUNITS, mek));
        }
    } else if (r == EMR_CRASH) {
        DialogMSG(ReplaceHash(MoveMessage(mek->G == GG_CHARACTER ? "Fall" : "Crash"), GearName(mek),
                              BStr(DAMAGE_DAMAGEDONE)));
    }
    if (r == 0) return false;
    // The gears on the tiles left and entered changed (a turn changes the
    // facing shown on its own tile).
    const Point after = GearCurrentLocation(mek);
    if (OnTheMap(before.X, before.Y)) RedrawTile(gb, before.X, before.Y);
    // The second repaint is skipped after a turn, where both locations are the same tile.
    if ((after.X != before.X || after.Y != before.Y) && OnTheMap(after.X, after.Y)) RedrawTile(gb, after.X, after.Y);
    return seenBefore || (OnTheScreen(mek) && MekVisible(gb, mek));
}

void InitMapMoveModule() { LogModuleStart("mapmove"); }

void FinishMapMoveModule() { LogModuleFinish("mapmove"); }
