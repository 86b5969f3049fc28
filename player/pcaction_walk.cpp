// Smart actions: orders kept in the actor's numeric attributes that run one
// step per turn without keys: a one-tile walk in a keypad direction (turning
// first, and bumping, using, swapping or talking with what stands in the
// way), a repeated attack, a walk to a clicked spot, an instrument played
// again and again.
#include "board/locale.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvswag.h"
#include "kinds/movement.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/mapview.h"

namespace {

void ClearOrder(GearPtr Mek) { SetNAtt(Mek->NA, NAG_LOCATION, NAS_SMARTACTION, 0); }

// NAV_TURNRIGHT when the wanted direction lies 1..4 steps clockwise of the
// facing, else NAV_TURNLEFT.
int16_t TurnTowardDirection(int16_t facing, int16_t wanted) {
    const int16_t clockwise = static_cast<int16_t>(((wanted - facing) % 8 + 8) % 8);
    return clockwise >= 1 && clockwise <= 4 ? NAV_TURNRIGHT : NAV_TURNLEFT;
}

// The lancemate steps onto the actor's tile and the actor onto its; each
// pays its own time for a tile.
void SwapPlaces(GameBoard* GB, GearPtr Mek, GearPtr B) {
    const Point a = GearCurrentLocation(Mek);
    const Point b = GearCurrentLocation(B);
    SetNAtt(Mek->NA, NAG_LOCATION, NAS_X, b.X);
    SetNAtt(Mek->NA, NAG_LOCATION, NAS_Y, b.Y);
    SetNAtt(B->NA, NAG_LOCATION, NAS_X, a.X);
    SetNAtt(B->NA, NAG_LOCATION, NAS_Y, a.Y);
    WaitAMinute(GB, Mek, CPHMoveRate(Mek, GB->Scale));
    WaitAMinute(GB, B, CPHMoveRate(B, GB->Scale));
    RedrawTile(GB, Mek);
    RedrawTile(GB, B);
}

// What stops a step: a tile the player has seen whose terrain the actor
// cannot enter is named as the map names it ("Blocked: Wall."); anything
// else (a gear not seen, the map's edge, a tile not yet seen) is only
// "Blocked.".
std::string BlockedMessage(const GameBoard* GB, GearPtr Mek, int16_t x, int16_t y) {
    if (OnTheMap(x, y) && GB->Map(x, y).Visible && IsObstacle(GB, Mek, GB->Map(x, y).Terr)) {
        return ReplaceHash(I18N_MsgString("RLSmartAction", "BlockedBy"), I18N_Name("TerrMan", TileTerrain(GB, x, y).Name));
    }
    return I18N_MsgString("RLSmartAction", "Blocked");
}

void PlainStep(GameBoard* GB, GearPtr Mek) {
    if (PC_SHOULD_RUN && CurrentStamina(Mek) > 0) {
        PrepAction(GB, Mek, NAV_FULLSPEED);
    } else {
        PrepAction(GB, Mek, NAV_NORMSPEED);
        PC_SHOULD_RUN = false;
    }
}

// The actor faces the wanted way: step, or deal with what stands there.
void StepAhead(GameBoard* GB, GearPtr Mek, int16_t w) {
    const Point p = GearCurrentLocation(Mek);
    const int16_t tx = static_cast<int16_t>(p.X + ANGDIR[w].X), ty = static_cast<int16_t>(p.Y + ANGDIR[w].Y);
    GearPtr B = FindVisibleBlockerAtSpot(GB, tx, ty);
    if (B == nullptr || !GearOperational(B)) {
        ClearOrder(Mek);
        if (IsBlocked(Mek, GB, tx, ty)) {
            DialogMSG(BlockedMessage(GB, Mek, tx, ty));
        } else {
            PlainStep(GB, Mek);
        }
    } else if (B->G == GG_PROP || !IsMasterGear(B)) {
        ClearOrder(Mek);
        PrepAction(GB, Mek, NAV_STOP);
        UsePropFrontEnd(GB, Mek, B, "USE");
    } else if (AreEnemies(GB, Mek, B)) {
        RLBumpAttack(GB, Mek, B);
    } else if (NAttValue(B->NA, NAG_LOCATION, NAS_TEAM) == NAV_LANCEMATETEAM) {
        if (OnTheMap(tx, ty) && IsObstacle(GB, Mek, GB->Map(tx, ty).Terr)) {
            DoTalkingWithNPC(GB, Mek, B, false);
            ClearOrder(Mek);
        } else if (OnTheMap(tx, ty)) {
            SwapPlaces(GB, Mek, B);
            ClearOrder(Mek);
        } else {
            ClearOrder(Mek);
            PlainStep(GB, Mek);
        }
    } else {
        DoTalkingWithNPC(GB, Mek, B, false);
        ClearOrder(Mek);
    }
}

}  // namespace

void RLWalker(GameBoard* GB, GearPtr Mek, int16_t keypad) {
    if (!GearPresent(Mek)) return;
    SetNAtt(Mek->NA, NAG_LOCATION, NAS_SMARTACTION, keypad);
    RLSmartAction(GB, Mek);
}

void RLSmartAction(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    const int16_t d = static_cast<int16_t>(((NAttValue(Mek->NA, NAG_LOCATION, NAS_D) % 8) + 8) % 8);
    const int32_t a = NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTACTION);
    if (a == NAV_SMARTATTACK) {
        RLSmartAttack(GB, Mek);
        return;
    }
    if (a == NAV_USEITEM) {
        ContinuousItemUse(GB, Mek);
        return;
    }
    if (a == NAV_SMARTGO) {
        RLSmartGo(GB, Mek);
        return;
    }
    if (a < 1 || a > 9 || a == 5) {
        ClearOrder(Mek);
        return;
    }
    const int16_t w = ROGUELIKE_D[a];
    if (d == w) {
        StepAhead(GB, Mek, w);
        return;
    }
    const Point p = GearCurrentLocation(Mek);
    GearPtr B = FindVisibleBlockerAtSpot(GB, static_cast<int16_t>(p.X + ANGDIR[w].X),
                                         static_cast<int16_t>(p.Y + ANGDIR[w].Y));
    if (B != nullptr && GearOperational(B) && AreEnemies(GB, Mek, B) && CoreBumpAttack(GB, Mek, B)) {
        ClearOrder(Mek);
        return;
    }
    PrepAction(GB, Mek, TurnTowardDirection(d, w));
}

void RLSmartGo(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    const int16_t x = static_cast<int16_t>(NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTX));
    const int16_t y = static_cast<int16_t>(NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTY));
    AddNAtt(Mek->NA, NAG_LOCATION, NAS_SMARTCOUNT, -1);
    if (NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTCOUNT) < 1 || !Move_Model_Towards_Spot(Mek, GB, x, y)) {
        ClearOrder(Mek);
    }
}

void ContinuousItemUse(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    GearPtr I = LocateGearByNumber(Mek, NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTWEAPON), false, 0,
                                   "ContinuousItemUse");
    if (I == nullptr || !GearPresent(I) || !NotDestroyed(I) || I->G != GG_USABLE || I == Mek) {
        ClearOrder(Mek);
        return;
    }
    if (I->S == GS_INSTRUMENT) {
        PCPlayInstrument(GB, Mek, I);
    } else {
        ClearOrder(Mek);
    }
    AddNAtt(Mek->NA, NAG_LOCATION, NAS_SMARTCOUNT, -1);
    if (NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTCOUNT) < 1) {
        ClearOrder(Mek);
    } else {
        WaitAMinute(GB, Mek, ReactionTime(Mek));
    }
}

void PCPlayInstrument(GameBoard* GB, GearPtr PC, GearPtr Instrument) {
    if (!GearPresent(PC) || !GearPresent(Instrument)) return;
    const int32_t e = UsePerformance(GB, PC, Instrument);
    std::string msg = ReplaceHash(MsgString("PERFORMANCE_Base"), GearName(Instrument));
    if (e > 0) {
        msg += " " + ReplaceHash(MsgString("PERFORMANCE_DidWell" + BStr(Random(3))), BStr(e));
    } else if (e < 0) {
        msg += " " + MsgString("PERFORMANCE_Horrible" + BStr(Random(3)));
    }
    DialogMSG(msg);
}
