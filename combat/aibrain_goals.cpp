// Goal seeking: a hot map turned into one movement action for one gear.
// Every search over the eight neighbours tries the directions 0..7 and a
// later direction replaces the choice only with a strictly better value, so
// the lowest direction wins ties.  Nothing here moves a gear: it prepares
// one action (PrepAction) or charges a wait (WaitAMinute), and the movement
// is carried out when the gear's movement time comes.
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/movement.h"
#include "player/backpack.h"

namespace {

// The hot and cold values of slot hm at (x, y); off the map or in no slot
// the tile is unreached and empty.
int16_t Hot(int16_t hm, int32_t x, int32_t y) {
    // GetHotMap answers slot 0 for a null board or a negative movement mode. Each tile then reads
    // the same limit, so BestDirection finds nothing strictly better and gives -1.
    if (hm < 1 || hm > NUMFFMAP || !OnTheMap(x, y)) return HOT_MAP_UPPERLIMIT;
    return HOTMAP[hm][x][y];
}
int16_t Cold(int16_t hm, int32_t x, int32_t y) {
    if (hm < 1 || hm > NUMFFMAP || !OnTheMap(x, y)) return 0;
    return COLDMAP[hm][x][y];
}

int32_t Clock(const GameBoard* gb) { return gb == nullptr ? 0 : gb->ComTime; }

struct Here {
    int32_t X, Y;
    int16_t D;
};
// The double modulo keeps D within 0..7 even for a negative stored facing (-1 becomes 7), because
// Step uses it as an index into ANGDIR.
Here Where(GearPtr mek) {
    return {NAttValue(mek->NA, NAG_LOCATION, NAS_X), NAttValue(mek->NA, NAG_LOCATION, NAS_Y),
            static_cast<int16_t>(((NAttValue(mek->NA, NAG_LOCATION, NAS_D) % 8) + 8) % 8)};
}
// The result may lie off the map, so callers test OnTheMap before using the tile.
Point Step(const Here& p, int16_t d) {
    return {static_cast<int16_t>(p.X + ANGDIR[d].X), static_cast<int16_t>(p.Y + ANGDIR[d].Y), 0};
}

bool TileFree(GameBoard* gb, GearPtr mek, const Point& t) { return !IsBlocked(mek, gb, t.X, t.Y); }

// Clockwise 1 to 4 steps (opposite included): turn right; else left.
void TurnToward(GameBoard* gb, GearPtr mek, int16_t cd, int16_t d) {
    // Facing 6 with direction 1 wanted gives -5, then 3: turn right. Facing 1 with direction 6
    // wanted gives 5: turn left. Equal directions would also turn left, so callers deal with d ==
    // cd beforehand.
    const int16_t delta = static_cast<int16_t>(((d - cd) % 8 + 8) % 8);
    PrepAction(gb, mek, delta >= 1 && delta <= 4 ? NAV_TURNRIGHT : NAV_TURNLEFT);
}

bool MayRun(GearPtr mek) {
    return mek->G == GG_MECHA || (!CHEAT_DONOTRUNWHENMOUSECLICKED && CurrentStamina(mek) > 10);
}

// Forward at full speed where running is allowed and legal, else at normal
// speed where legal; false when no action was prepared.
bool MoveForward(GameBoard* gb, GearPtr mek) {
    if (MayRun(mek) && MoveLegal(mek, NAV_FULLSPEED, Clock(gb))) {
        PrepAction(gb, mek, NAV_FULLSPEED);
        return true;
    }
    if (MoveLegal(mek, NAV_NORMSPEED, Clock(gb))) {
        PrepAction(gb, mek, NAV_NORMSPEED);
        return true;
    }
    return false;
}

bool ThisMoveIsOkay(GameBoard* gb, GearPtr mek, int16_t action, const Point& t) {
    return MoveLegal(mek, action, Clock(gb)) && TileFree(gb, mek, t);
}

// The neighbour direction whose hot value beats best (lower when seeking
// down, higher when seeking up) by the tests given; -1 when none does.
template <typename Accept>
int16_t BestDirection(const Here& p, int16_t hm, bool down, Accept accept) {
    // Starting from the gear's own tile makes a local minimum or maximum give -1. With 8 here and
    // 6, 6 and 4 in directions 0, 1 and 2, the choice goes from 0 to 2. A tile that accept refuses
    // leaves best untouched, so it cannot hide a weaker but usable neighbour.
    int16_t best = Hot(hm, p.X, p.Y);
    int16_t choice = -1;
    for (int16_t d = 0; d < 8; ++d) {
        const Point t = Step(p, d);
        if (!OnTheMap(t.X, t.Y)) continue;
        const int16_t h = Hot(hm, t.X, t.Y);
        if ((down ? h < best : h > best) && accept(t)) {
            best = h;
            choice = d;
        }
    }
    return choice;
}

void MaybeGearUp(GearPtr mek) {
    if (Random(2) == 1) GearUp(mek);
}

// Tries to raise the distance without turning, first in reverse and then straight ahead, and only
// then searches the neighbours for the highest value, which may cost a turn. False means that no
// action was prepared.
bool BackOff(GameBoard* gb, GearPtr mek, const Here& p, int16_t hm, int16_t h) {
    const Point b = Step(p, static_cast<int16_t>((p.D + 4) % 8));
    if (OnTheMap(b.X, b.Y) && Hot(hm, b.X, b.Y) > h && ThisMoveIsOkay(gb, mek, NAV_REVERSE, b)) {
        PrepAction(gb, mek, NAV_REVERSE);
        return true;
    }
    const Point f = Step(p, p.D);
    if (OnTheMap(f.X, f.Y) && Hot(hm, f.X, f.Y) > h && ThisMoveIsOkay(gb, mek, NAV_NORMSPEED, f)) {
        PrepAction(gb, mek, mek->G == GG_CHARACTER ? NAV_NORMSPEED : NAV_FULLSPEED);
        return true;
    }
    const int16_t d = BestDirection(p, hm, false, [&](const Point& t) {
        return Cold(hm, t.X, t.Y) < 1 && TileFree(gb, mek, t);
    });
    if (d < 0) {
        MaybeGearUp(mek);
        return false;
    }
    if (d == p.D) PrepAction(gb, mek, NAV_FULLSPEED);
    else TurnToward(gb, mek, p.D, d);
    return true;
}

// The lowest neighbour is taken without asking whether it is free, since the gear only turns to
// face it. The answer is true on both paths, because a wait also counts as the gear's action and
// callers must not add another.
bool HoldGround(GameBoard* gb, GearPtr mek, const Here& p, int16_t hm) {
    const int16_t d = BestDirection(p, hm, true, [](const Point&) { return true; });
    if (d < 0) MaybeGearUp(mek);
    if (d < 0 || d == p.D) WaitAMinute(gb, mek, ReactionTime(mek));
    else TurnToward(gb, mek, p.D, d);
    return true;
}

bool Approach(GameBoard* gb, GearPtr mek, const Here& p, int16_t hm, int16_t h, int16_t optMax) {
    const Point f = Step(p, p.D);
    // A shortcut for the last steps. The tile ahead is lower and Random(4) reaches 3 at most, so h
    // can only be 1 or 2 here: at 1 the rolls 2 and 3 pass, at 2 only the roll 3.
    if (OnTheMap(f.X, f.Y) && Hot(hm, f.X, f.Y) < h && h < Random(4) && !MoveBlocked(mek, gb)) {
        return MoveForward(gb, mek);
    }
    // The cold map dates from the slot's last calculation, while TileFree asks about the board as
    // it is now, so a tile must pass both.
    const int16_t d = BestDirection(p, hm, true, [&](const Point& t) {
        return Cold(hm, t.X, t.Y) < 1 && TileFree(gb, mek, t);
    });
    if (d < 0) {
        MaybeGearUp(mek);
        return false;
    }
    if (d != p.D) {
        TurnToward(gb, mek, p.D, d);
        return true;
    }
    if (MoveBlocked(mek, gb)) return false;
    // With optMax 5 the bound is 7, so a gear at 8 or more tries full speed first and a nearer one
    // keeps to normal speed. With optMax 0 any distance above 0 hurries.
    if (int32_t{optMax} * 3 / 2 < h) return MoveForward(gb, mek);
    if (!MoveLegal(mek, NAV_NORMSPEED, Clock(gb))) return false;
    PrepAction(gb, mek, NAV_NORMSPEED);
    return true;
}

std::string FormKey(const char* head, int32_t a) { return head + BStr(a); }

// The form code of form i, or -1 when it lies outside the table (the code
// comes from design text).
int16_t FormCode(GearPtr mek, int16_t i) {
    // The result indexes FORMSPEEDLIMIT and FORMVOLUME, so callers must skip -1.
    const int16_t g = SAttValueToInt(mek->SA, FormKey("TRANSFORM_GS_", i));
    return g >= 0 && g <= 8 ? g : int16_t{-1};
}

// The current form is a candidate as it stands; another needs a positive wait for that exact
// change, such as TRANSFORM_WAIT_1_2 for going from form 1 to form 2.
bool FormCandidate(GearPtr mek, int16_t c, int16_t i) {
    return i == c || SAttValueToInt(mek->SA, "TRANSFORM_WAIT_" + BStr(c) + "_" + BStr(i)) > 0;
}

// The number of forms and the current one, or false when the mecha cannot
// change form now.
bool FormsReady(GearPtr mek, int16_t& n, int16_t& c) {
    if (!GearPresent(mek)) return false;
    n = SAttValueToInt(mek->SA, "TRANSFORMABLE");
    if (n <= 0) return false;
    c = SAttValueToInt(mek->SA, "TRANSFORM_CURRENT");
    return c > 0 && CheckConversionSystem(mek, false);
}

}  // namespace

// Splits the distance into three bands. With optMax 10 and optMin 5, a gear at 3 backs off, one at
// 12 approaches, and one at 7 holds if it is in cover or on 7 rolls of 15, else approaches. With 0
// and 0 it can only approach. False means that neither a move nor a wait was set, so the caller
// must supply one.
bool XMoveTowardsGoal(GameBoard* gb, GearPtr mek, int16_t hm, int16_t optMax, int16_t optMin) {
    if (!GearPresent(mek)) return false;
    const Here p = Where(mek);
    const int16_t h = Hot(hm, p.X, p.Y);
    if (h < optMin) return BackOff(gb, mek, p, hm, h);
    if (h < optMax && (Random(15) < h || IsInCover(gb, mek))) return HoldGround(gb, mek, p, hm);
    return Approach(gb, mek, p, hm, h, optMax);
}

void MoveTowardsGoal(GameBoard* gb, GearPtr mek, int16_t hm) {
    if (!GearPresent(mek)) return;
    if (!XMoveTowardsGoal(gb, mek, hm, 0, 0)) Wander(mek, gb);
}

void FleeFromGoal(GameBoard* gb, GearPtr mek, int16_t hm) {
    if (!GearPresent(mek)) return;
    const Here p = Where(mek);
    const int16_t h = Hot(hm, p.X, p.Y);
    const Point f = Step(p, p.D);
    // The further away the gear is, the likelier it simply keeps going: from 8 on the roll passes
    // each time, at 0 it cannot.
    if (OnTheMap(f.X, f.Y) && Hot(hm, f.X, f.Y) > h && h > Random(8) && !MoveBlocked(mek, gb)) {
        PrepAction(gb, mek, NAV_NORMSPEED);
        return;
    }
    // No higher neighbour means the gear stands on a local peak or where no goal reaches, so it
    // mills around instead.
    const int16_t d = BestDirection(p, hm, false, [&](const Point& t) { return Cold(hm, t.X, t.Y) < 1; });
    if (d < 0) MillAround(gb, mek);
    else if (d != p.D) TurnToward(gb, mek, p.D, d);
    else PrepAction(gb, mek, NAV_NORMSPEED);
}

void Wander(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    const Here p = Where(mek);
    const Point f = Step(p, p.D);
    // Walks on in four cases of five when the way is clear; a blocked way or the map edge leads to
    // a random turn.
    if (OnTheMap(f.X, f.Y) && Random(5) != 1 && !MoveBlocked(mek, gb)) {
        PrepAction(gb, mek, mek->G == GG_MECHA ? NAV_FULLSPEED : NAV_NORMSPEED);
    } else {
        PrepAction(gb, mek, Random(2) == 1 ? NAV_TURNRIGHT : NAV_TURNLEFT);
    }
}

void MillAround(GameBoard* gb, GearPtr mek) {
    if (!GearPresent(mek)) return;
    // The chances are 1/3 to stop, 2/9 to try the tile ahead and 4/9 to turn, since the second
    // roll is made only after the first fails.
    if (Random(3) == 1) {
        PrepAction(gb, mek, NAV_STOP);
    } else if (Random(3) == 1) {
        const Here p = Where(mek);
        const Point f = Step(p, p.D);
        if (!OnTheMap(f.X, f.Y)) return;
        PrepAction(gb, mek, TileFree(gb, mek, f) && !DoorPresent(gb, f.X, f.Y) ? NAV_NORMSPEED : NAV_STOP);
    } else {
        PrepAction(gb, mek, Random(2) == 1 ? NAV_TURNRIGHT : NAV_TURNLEFT);
    }
}

bool DoorPresent(const GameBoard* gb, int32_t x, int32_t y) {
    return gb != nullptr && OnTheMap(x, y) && gb->Map(x, y).Terr == TERRAIN_THRESHOLD;
}

void SelectMoveMode(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    int16_t best = 0;
    int16_t mode = 0;
    for (int16_t m = MM_WALK; m <= MM_FLY; ++m) {
        const int16_t r = BaseMoveRate(mek, m);
        // Flying is ruled out for a gear below the board's scale that has jump time.
        const bool smallJumper = gb != nullptr && gb->Scale > mek->Scale && m == MM_FLY && JumpTime(mek) > 0;
        // Only a strictly higher rate replaces the choice, so the lower mode number wins ties. If
        // nothing qualifies, mode stays 0 and the old setting is kept.
        if (r > best && MoveLegal(mek, m, NAV_NORMSPEED, Clock(gb)) && !smallJumper) {
            best = r;
            mode = m;
        }
    }
    if (mode != 0) SetNAtt(mek->NA, NAG_ACTION, NAS_MOVEMODE, mode);
}

void SelectFastestFormMode(GearPtr mek, GameBoard* gb) {
    int16_t n = 0, c = 0;
    if (!FormsReady(mek, n, c)) return;
    int16_t maxSpeed = 0;
    int16_t newForm = 0;
    for (int16_t i = 1; i <= n; ++i) {
        if (!FormCandidate(mek, c, i)) continue;
        const int16_t g = FormCode(mek, i);
        if (g < 0) continue;
        for (int16_t j = 1; j <= NUMMOVEMODE; ++j) {
            const int16_t s = FORMSPEEDLIMIT[g][j];
            // Compares table limits, not the gear's own rates; a coin flip settles ties.
            if (s > maxSpeed || (s == maxSpeed && Random(2) == 1)) {
                maxSpeed = s;
                newForm = i;
            }
        }
    }
    if (newForm > 0 && newForm != c) DoTransformation(gb, mek, newForm);
}

void SelectHeavyFormMode(GearPtr mek, GameBoard* gb) {
    int16_t n = 0, c = 0;
    if (!FormsReady(mek, n, c)) return;
    int16_t newForm = 0;
    for (int16_t i = 1; i <= n; ++i) {
        if (!FormCandidate(mek, c, i)) continue;
        const int16_t g = FormCode(mek, i);
        if (g < 0) continue;
        // FORMVOLUME acts as a percentage, and earlier forms roll first: two candidates at 50 are
        // chosen in 50% and 25% of cases, and otherwise the form stays.
        if (Random(100) < FORMVOLUME[g]) {
            newForm = i;
            break;
        }
    }
    if (newForm > 0 && newForm != c) DoTransformation(gb, mek, newForm);
}

bool Move_Model_Towards_Spot(GearPtr mek, GameBoard* gb, int16_t gx, int16_t gy) {
    if (!GearPresent(mek)) return false;
    const Here p = Where(mek);
    // This must come before HotMoveMode is read below, so that the map matches the mode just
    // chosen.
    if (Random(3) == 1) SelectMoveMode(mek, gb);
    if (gx == p.X && gy == p.Y) return false;
    if (std::abs(gx - p.X) <= 1 && std::abs(gy - p.Y) <= 1 && IsBlocked(mek, gb, gx, gy)) return false;
    // Calc_SpotMap unpacks this key with % 51 and / 51: spot (12, 7) gives 369, and back 12 and 7.
    // That holds only while gx lies in 0..50.
    const int16_t hm = GetHotMap(gb, Clamp16(int32_t{gy} * 51 + gx), HotMoveMode(mek), ORD_SEEKSPOT);
    if (Hot(hm, p.X, p.Y) > 1000) return false;
    return XMoveTowardsGoal(gb, mek, hm, 0, 0);
}
