// Movement rates and legality: see movement.h.
#include "kinds/movement.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvsupport.h"

namespace {

// Ceiling applied in 64-bit arithmetic before a speed is narrowed to 32 bits, so a huge thrust
// over a tiny mass saturates instead of wrapping.
constexpr int64_t kMax32 = 2147483647;

bool IsMecha(GearPtr g) { return GearPresent(g) && g->G == GG_MECHA; }
bool IsChar(GearPtr g) { return GearPresent(g) && g->G == GG_CHARACTER; }

// Mass used as a divisor: never below 1, so a mecha whose modules' mass
// adjustments bring it to 0 still gets a speed.
int64_t DivisorMass(GearPtr g, int64_t extra) { return std::max<int64_t>((int64_t)GearMass(g) + extra, 1); }

// Only a working gyro counts. Without one a mecha cannot walk or fly and skims at half speed,
// while rolling does not ask for it.
bool HasGyro(GearPtr mecha) { return SeekActiveIntrinsic(mecha, GG_SUPPORT, GS_GYRO) != nullptr; }

// Halves whatever exceeds each successive multiple of the step, feeding each result into the next
// test. With step 100 and speed 400, the first pass gives 100 + 150 = 250, the second 200 + 25 =
// 225, and the third limit of 300 is no longer reached.
int64_t SoftLimits(int64_t speed, int64_t step, int count) {
    for (int i = 1; i <= count; ++i) {
        const int64_t limit = step * i;
        if (speed > limit) speed = limit + (speed - limit) / 2;
    }
    return speed;
}

int16_t CurrentMode(GearPtr g) { return Clamp16(NAttValue(g->NA, NAG_ACTION, NAS_MOVEMODE)); }
int16_t CurrentAction(GearPtr g) { return Clamp16(NAttValue(g->NA, NAG_ACTION, NAS_MOVEACTION)); }

bool IsTurn(int16_t action) { return action == NAV_TURNLEFT || action == NAV_TURNRIGHT; }

int64_t WingPoints(GearPtr g) { return CountActivePoints(g, GG_MODULE, GS_WING); }

}  // namespace

// Sums thrust over the gear and everything below it. A destroyed gear returns 0 at once and so
// takes its whole subtree out of the sum. A part of another scale adds nothing itself, but its
// children are still searched.
int32_t CountThrustPoints(GearPtr gear, int16_t mode, int16_t scale) {
    if (!GearPresent(gear) || !NotDestroyed(gear)) return 0;
    int64_t t = 0;
    if (gear->G == GG_MOVESYS && gear->Scale == scale && gear->S >= 1 && gear->S <= NUMMOVESYS) {
        const MoveSysThrust& row = MSYSXMODE[gear->S];
        t += (int64_t)(mode == MM_SKIM ? row.Skim : mode == MM_FLY ? row.Fly : 0) * gear->V;
    }
    for (GearPtr c = gear->SubCom; c != nullptr; c = c->Next)
        if (GearPresent(c)) t += CountThrustPoints(c, mode, scale);
    // Carried items count for parts, such as an engine mounted on a module, but not for a master
    // gear, whose own inventory is only cargo here.
    if (!IsMasterGear(gear)) {
        for (GearPtr c = gear->InvCom; c != nullptr; c = c->Next)
            if (GearPresent(c)) t += CountThrustPoints(c, mode, scale);
    }
    return Clamp32(t);
}

// Grows by two points per size step and never falls below 2: size 5 needs 8, size 1 needs 2. The
// floor also keeps the divisions by this number valid.
int16_t NeededLegPoints(GearPtr master) {
    return Clamp16(std::max<int64_t>(2 * (int64_t)MasterSize(master) - 2, 2));
}

int16_t NeededWheelPoints(GearPtr master) { return NeededLegPoints(master); }

int16_t CalcWalk(GearPtr master) {
    if (IsMecha(master)) {
        const int64_t m = std::max<int64_t>(GearMass(master), 20);
        int64_t s = std::max<int64_t>((TMWALKSPEED - m) / 3, 0);
        const bool zoa = master->S == GS_ZOANOID;
        // The bonus comes before the minimum, so a zoanoid too heavy for any base speed gets the
        // larger of the two and not their sum.
        if (zoa) s += ZOAWALKBONUS;
        s = std::max<int64_t>(s, MINWALKSPEED);
        int64_t legs = CountActivePoints(master, GG_MODULE, GS_LEG);
        int64_t working = CountActiveParts(master, GG_MODULE, GS_LEG);
        int64_t total = CountTotalParts(master, GG_MODULE, GS_LEG);
        // Arms serve a zoanoid as legs, so they enter both the point total and the count of
        // working limbs.
        if (zoa) {
            legs += CountActivePoints(master, GG_MODULE, GS_ARM);
            working += CountActiveParts(master, GG_MODULE, GS_ARM);
            total += CountTotalParts(master, GG_MODULE, GS_ARM);
        }
        const int64_t needed = NeededLegPoints(master);
        if (legs < needed) s = std::max<int64_t>(s * legs / needed, 1);
        // More than half of the limbs must work: both of two, three of four. With no limbs at all
        // 0 < 2 holds, so the speed is 0. This test and the gyro test come after the scaling above
        // because that keeps at least 1.
        if (2 * working < total + 2) s = 0;
        if (!HasGyro(master)) s = 0;
        return Clamp16(s);
    }
    if (IsChar(master)) {
        int64_t s = (int64_t)CStat(master, STAT_SPEED) * CHARWALKMULTIPLIER;
        const int64_t total = CountTotalParts(master, GG_MODULE, GS_LEG);
        if (total >= 1) {
            const int64_t working = CountActiveParts(master, GG_MODULE, GS_LEG);
            // Half or fewer working legs cut the speed to a tenth; beyond that it shrinks in
            // proportion, so three of four legs give three quarters. The floor of 20 below means a
            // character can always crawl, unlike a mecha.
            if (2 * working < total + 2) s /= 10;
            else if (working < total) s = s * working / total;
        }
        return Clamp16(std::max<int64_t>(s, 20));
    }
    return 0;
}

// Wheel and track points are pooled and scale the speed until the needed number is reached, which
// is a fixed 10 for characters. No points at all gives 0, but a single one gives at least 1.
int16_t CalcRoll(GearPtr master) {
    int64_t s = 0, needed = 10;
    if (IsMecha(master)) {
        const int64_t m = std::max<int64_t>(GearMass(master), 20);
        s = std::max<int64_t>(std::max<int64_t>((TMROLLSPEED - m) / 3, 0), 20);
        if (master->S == GS_GROUNDCAR) s = s * 3 / 2;
        needed = NeededWheelPoints(master);
    } else if (IsChar(master)) {
        s = (int64_t)CStat(master, STAT_SPEED) * CHARROLLMULTIPLIER;
    } else {
        return 0;
    }
    const int64_t w = (int64_t)CountActivePoints(master, GG_MOVESYS, GS_WHEELS) +
                      CountActivePoints(master, GG_MOVESYS, GS_TRACKS);
    if (w == 0) return 0;
    if (w >= needed) return Clamp16(s);
    return Clamp16(std::max<int64_t>(s * w / needed, 1));
}

int32_t CalcSkim(GearPtr master) {
    if (!GearPresent(master)) return 0;
    const int64_t m = DivisorMass(master, IsMecha(master) ? 0 : 25);
    int64_t t = CountThrustPoints(master, MM_SKIM, master->Scale);
    if (IsChar(master)) t += CHARATHRUSTPERWING * WingPoints(master);
    // Thrust must at least equal mass, so the slowest skim is 10 before the gyro penalty. Thrust
    // 300 on mass 120 gives 25.
    if (t < m) return 0;
    int64_t s = std::min<int64_t>(t * 10 / m, kMax32);
    if (IsMecha(master) && !HasGyro(master)) s /= 2;
    return Clamp32(s);
}

int32_t FlightThrust(GearPtr master) {
    if (!GearPresent(master)) return 0;
    int64_t t = CountThrustPoints(master, MM_FLY, master->Scale);
    const int64_t w = WingPoints(master);
    const int64_t size = MasterSize(master);
    // Too few wing points halve only the thrust of the movement systems. The thrust of the wings
    // themselves is added later and stays whole.
    if (w < size) t /= 2;
    if (IsChar(master)) {
        t += THRUST_PER_WING * w;
    } else if (IsMecha(master)) {
        switch (master->S) {
            case GS_AEROFIGHTER:
                // Wing points equal to the size avoid the halving above but do not earn this
                // bonus, which needs more than the size.
                if (w > size) t *= 2;
                break;
            case GS_ORNITHOID:
                if (w > size) t = t * 3 / 2;
                t += THRUST_PER_WING * w;
                break;
            case GS_GERWALK:
            case GS_HOVERFIGHTER: t = t * 5 / 4; break;
            default: break;
        }
    }
    return Clamp32(t);
}

// With minimumSpeed set, a result between the jump and flight minimums is raised to the flight
// minimum. JumpTime passes false because it needs the unraised speed to tell a jumper from a true
// flyer.
int32_t CalcFly(GearPtr master, bool minimumSpeed) {
    if (!GearPresent(master)) return 0;
    const int64_t m = DivisorMass(master, IsMecha(master) ? 0 : 25);
    const int64_t t = FlightThrust(master);
    if (t < m) return 0;
    int64_t s = std::min<int64_t>(t * 10 / m, kMax32);
    if (s < MINJUMPSPEED) s = 0;
    else if (s < MINFLIGHTSPEED && minimumSpeed) s = MINFLIGHTSPEED;
    if (IsMecha(master) && !HasGyro(master)) s = 0;
    return Clamp32(s);
}

int32_t OverchargeBonus(GearPtr master) {
    if (!GearPresent(master)) return 0;
    const int64_t mass = GearMass(master);
    if (mass < 1) return 0;
    int64_t b = (int64_t)CountActivePoints(master, GG_MOVESYS, GS_OVERCHARGERS) * OVERCHARGE_THRUST * 10 / mass;
    // The bonus gets its own soft limits because AdjustedMoveRate adds it after BaseMoveRate has
    // already limited the base speed.
    b = SoftLimits(b, OCSPEEDLIMIT, 10);
    return Clamp32(std::min<int64_t>(b, kMax32));
}

int16_t BaseMoveRate(GearPtr master, int16_t mode) {
    if (!GearPresent(master) || !IsMasterGear(master) || mode < 1 || mode > NUMMOVEMODE) return 0;
    // The form check must come first, as the form number indexes both this table and the speed
    // limit table further down.
    if (IsMecha(master) && (!IsMechaForm(master->S) || !FORMXMODE[master->S][mode])) return 0;
    int64_t s = 0;
    switch (mode) {
        case MM_WALK: s = CalcWalk(master); break;
        case MM_ROLL: s = CalcRoll(master); break;
        case MM_SKIM: s = CalcSkim(master); break;
        case MM_FLY: s = CalcFly(master, true); break;
        default: break;
    }
    s = SoftLimits(s, SPEEDLIMIT, 10);
    if (IsMecha(master)) {
        // A second softening, by form and mode, on top of the general one: only half of the excess
        // over the form's limit remains.
        const int64_t f = FORMSPEEDLIMIT[master->S][mode];
        if (s > f) s = f + (s - f) / 2;
    }
    return Clamp16(std::min<int64_t>(s, 32767));
}

int16_t BaseMoveRate(GearPtr master) {
    if (!GearPresent(master)) return 0;
    return BaseMoveRate(master, CurrentMode(master));
}

// Derived from mass or the speed statistic alone; damage to legs or loss of the gyro enters
// through the base rate, which AdjustedMoveRate caps with this value.
int16_t CalcMaxTurnRate(GearPtr master) {
    if (IsMecha(master)) {
        int64_t s = std::max<int64_t>((TMWALKSPEED - std::max<int64_t>(GearMass(master), 20)) / 3, 0);
        if (master->S == GS_ZOANOID) s += ZOAWALKBONUS;
        return Clamp16(std::max<int64_t>(s, 20));
    }
    if (IsChar(master)) return Clamp16((int64_t)CStat(master, STAT_SPEED) * 4);
    return 0;
}

int16_t AdjustedMoveRate(GearPtr master, int16_t mode, int16_t action) {
    if (!GearPresent(master)) return 0;
    int64_t r = BaseMoveRate(master, mode);
    // The cap comes before the turn multiplier. A walker with base rate 60 and turn limit 40 turns
    // at 40 * 8 = 320. At full speed, a base of 40 with an overcharge bonus of 10 gives 75.
    if (IsTurn(action)) r = std::min<int64_t>(r, CalcMaxTurnRate(master));
    if (action == NAV_FULLSPEED) r = (r + OverchargeBonus(master)) * 3 / 2;
    if (IsTurn(action)) r *= mode == MM_WALK ? 8 : 2;
    return Clamp16(r);
}

int16_t Speedometer(GearPtr master) {
    if (!GearPresent(master)) return 0;
    const int16_t action = CurrentAction(master);
    if (action == NAV_STOP || action == NAV_HOVER) return 0;
    return AdjustedMoveRate(master, CurrentMode(master), action);
}

std::string MoveDesc(GearPtr master, int16_t mode) {
    if (!GearPresent(master) || mode < 1 || mode > NUMMOVEMODE) return "";
    const int16_t r = AdjustedMoveRate(master, mode, NAV_NORMSPEED);
    // A flyer that can only jump is described by its jump time instead of a speed.
    if (r > 0 && mode == MM_FLY) {
        const int16_t jump = JumpTime(master);
        if (jump > 0) return ReplaceHash(I18N_MsgString("MoveDesc", "Jump"), BStr(jump));
    }
    return I18N_Name("MoveModeName", MOVEMODENAME[mode]) + ": " + (r > 0 ? BStr(r) : std::string("NA"));
}

// Picks the lowest-numbered mode with a positive rate. If there is none, mode 0 is stored, for
// which BaseMoveRate returns 0.
void GearUp(GearPtr master) {
    if (!GearPresent(master)) return;
    int16_t chosen = 0;
    for (int16_t m = 1; m <= NUMMOVEMODE && chosen == 0; ++m)
        if (BaseMoveRate(master, m) > 0) chosen = m;
    SetNAtt(master->NA, NAG_ACTION, NAS_MOVEMODE, chosen);
}

int16_t CPHMoveRate(GearPtr master, int16_t boardScale) {
    if (!GearPresent(master)) return 0;
    const int16_t action = CurrentAction(master);
    int64_t r = AdjustedMoveRate(master, CurrentMode(master), action);
    // Leaves before the division below, which would fail on a rate of 0.
    if (r <= 0) return Clamp16(r);
    r = 600 / r;
    if (!IsTurn(action)) {
        // Each scale step below the board doubles the time and each step above halves it; turning
        // is independent of scale. Rate 50 gives 12, which becomes 48 for a gear two scales below
        // the board. The loop stops once the value exceeds the 16-bit range.
        for (int s = master->Scale; s < boardScale && r <= 32767; ++s) r *= 2;
        for (int s = boardScale; s < master->Scale; ++s) r /= 2;
    }
    return Clamp16(std::max<int64_t>(r, MINCPH));
}

// Result is half the unraised flight speed, rounded up, so 15 gives 8. Zoanoids and arachnoids
// only ever jump; for others, reaching the flight minimum gives 0. Zero therefore means either
// true flight or no flight at all.
int16_t JumpTime(GearPtr master) {
    if (!GearPresent(master)) return 0;
    int64_t j = CalcFly(master, false);
    if (IsMecha(master) && (master->S == GS_ZOANOID || master->S == GS_ARACHNOID)) j = j * 3 / 2;
    else if (j >= MINFLIGHTSPEED) j = 0;
    return Clamp16(std::min<int64_t>((j + 1) / 2, 32767));
}

bool MoveLegal(GearPtr master, int16_t mode, int16_t action, int32_t clockTime) {
    if (!GearPresent(master)) return false;
    if (action == NAV_REVERSE) return mode == MM_WALK || mode == MM_ROLL;
    // Jumpers can turn only while stopped and can neither hover nor go full speed. A jump in
    // progress may continue, but a new one has to wait until the clock has passed the stored
    // recharge time.
    if (mode == MM_FLY && JumpTime(master) > 0) {
        const int16_t current = CurrentAction(master);
        if (IsTurn(action)) return current == NAV_STOP;
        if (action == NAV_FULLSPEED || action == NAV_HOVER) return false;
        if (action == NAV_NORMSPEED)
            return current == NAV_NORMSPEED || NAttValue(master->NA, NAG_ACTION, NAS_JUMPRECHARGE) < clockTime;
        return true;
    }
    if (mode == MM_FLY) {
        // A true flyer can stop or hover only if it is also able to skim.
        if (action == NAV_STOP || action == NAV_HOVER) return BaseMoveRate(master, MM_SKIM) > 0;
        return true;
    }
    return action != NAV_HOVER;
}

bool MoveLegal(GearPtr master, int16_t action, int32_t clockTime) {
    if (!GearPresent(master)) return false;
    return MoveLegal(master, CurrentMode(master), action, clockTime);
}

// A missing gear yields false, since BaseMoveRate returns 0 for it in every mode.
bool HasAtLeastOneValidMoveMode(GearPtr master) {
    for (int16_t m = 1; m <= NUMMOVEMODE; ++m)
        if (BaseMoveRate(master, m) > 0) return true;
    return false;
}

void InitMovementModule() { LogModuleStart("movement"); }
void FinishMovementModule() { LogModuleFinish("movement"); }
