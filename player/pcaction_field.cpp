// The player's actions on the map that are neither movement nor attack:
// using a prop (its "USE" script), entering the stairway under the actor,
// searching, resting an hour, ejecting from a mecha and shifting the move
// mode.  Each action that succeeds charges game time through WaitAMinute,
// which ends the player's turn.
#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/mapview.h"
#include "ui/menus.h"

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// The graphical program needs its screen repainted under an open menu; text programs run the menu
// without a callback.
RedrawProcedureType MenuRedraw() { return TextProgram() ? nullptr : MenuControlRedraw; }

// Leaves the mecha, said in the log, and stands the character on the field.
void EjectOne(GameBoard* GB, GearPtr Mek, GearPtr pilot, bool safe) {
    // The name slots are filled in order, the character first and the mecha second, so a
    // translated message must keep that order.
    std::string msg = I18N_MsgString("EJECT_Message");
    msg = ReplaceHash(msg, GearName(pilot));
    msg = ReplaceHash(msg, GearName(Mek));
    DialogMSG(msg);
    const Point p = GearCurrentLocation(Mek);
    // The character stays on its mecha's side.
    SetNAtt(pilot->NA, NAG_LOCATION, NAS_TEAM, NAttValue(Mek->NA, NAG_LOCATION, NAS_TEAM));
    // In a safe area the character stands on the mecha's own tile if it is free for it. Otherwise
    // both coordinates are set to 0, so that no earlier position is left over when DeployMek runs.
    if (safe && !IsBlocked(pilot, GB, p.X, p.Y)) {
        SetNAtt(pilot->NA, NAG_LOCATION, NAS_X, p.X);
        SetNAtt(pilot->NA, NAG_LOCATION, NAS_Y, p.Y);
    } else {
        SetNAtt(pilot->NA, NAG_LOCATION, NAS_X, 0);
        SetNAtt(pilot->NA, NAG_LOCATION, NAS_Y, 0);
    }
    DeployMek(GB, pilot, true);
}

}  // namespace

// Time is charged whatever the script did. Vision is checked after the script, which may have
// changed what can be seen.
void UsePropFrontEnd(GameBoard* GB, GearPtr PC, GearPtr Prop, const std::string& Trigger) {
    if (!GearPresent(PC) || !GearPresent(Prop) || GB == nullptr) return;
    std::string trigger = Trigger;
    TriggerGearScript(GB, Prop, trigger);
    VisionCheck(GB, PC);
    WaitAMinute(GB, PC, ReactionTime(PC));
}

// Each item's value is the gear's index among the usable gears on the tile, counted from 1, and
// the choice is looked up again by that index. Leaving without a choice gives null.
GearPtr SelectOneVisibleUsableGear(GameBoard* GB, int16_t X, int16_t Y, const std::string& Trigger) {
    if (GB == nullptr) return nullptr;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    const int16_t n = NumVisibleUsableGearsXY(GB, X, Y, Trigger);
    for (int16_t i = n; i >= 1; --i) AddRPGMenuItem(menu, GearName(FindVisibleUsableGearXY(GB, X, Y, i, Trigger)), i);
    const int32_t v = SelectMenu(menu, MenuRedraw());
    DisposeRPGMenu(menu);
    return v > 0 ? FindVisibleUsableGearXY(GB, X, Y, static_cast<int16_t>(v), Trigger) : nullptr;
}

// Returns true only when a prop was really used. One usable gear is taken at once, two or more
// open the menu, and with none, or no choice made, false comes back and no time is charged.
bool ActivatePropAtSpot(GameBoard* GB, GearPtr PC, int16_t X, int16_t Y, const std::string& Trigger) {
    if (!GearPresent(PC) || GB == nullptr) return false;
    const int16_t n = NumVisibleUsableGearsXY(GB, X, Y, Trigger);
    if (n == 0) return false;
    GearPtr g = n == 1 ? FindVisibleUsableGearXY(GB, X, Y, 1, Trigger) : SelectOneVisibleUsableGear(GB, X, Y, Trigger);
    if (g == nullptr) return false;
    UsePropFrontEnd(GB, PC, g, Trigger);
    return true;
}

// Looks at the eight neighbouring tiles and asks for a direction unless exactly one of them has
// something to use. Three props on one tile still count as one direction, and ActivatePropAtSpot
// then sorts out which is meant.
void PCUseProp(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || GB == nullptr) return;
    const Point p = GearCurrentLocation(PC);
    int16_t found = -1;
    int16_t directions = 0;
    for (int16_t d = 0; d < 8; ++d) {
        if (NumVisibleUsableGearsXY(GB, static_cast<int16_t>(p.X + ANGDIR[d].X), static_cast<int16_t>(p.Y + ANGDIR[d].Y),
                                    "USE") > 0) {
            found = d;
            ++directions;
        }
    }
    // The scan indexes ANGDIR but the step below uses DIRKEYANGDIR, so the first eight entries of
    // both tables must agree.
    int16_t d = found;
    if (directions != 1) {
        DialogMSG(MsgString("PCUS_Prompt"));
        d = DirKey(p, TextProgram() ? nullptr : PCActionRedraw);
    }
    // A typed direction may also be 8, one more than the scan can find, so DIRKEYANGDIR needs nine
    // entries. A negative value is a cancel.
    if (d < 0 || d > 8) {
        DialogMSG(I18N_MsgString("pcaction", "Cancelled"));
        return;
    }
    const int16_t x = static_cast<int16_t>(p.X + DIRKEYANGDIR[d].X), y = static_cast<int16_t>(p.Y + DIRKEYANGDIR[d].Y);
    if (!ActivatePropAtSpot(GB, PC, x, y, "USE")) DialogMSG(MsgString("PCUS_NotFound"));
}

// Works on the actor's own tile with the same "USE" trigger as PCUseProp, so no direction is
// needed.
void PCEnter(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || GB == nullptr) return;
    const Point p = GearCurrentLocation(PC);
    if (!ActivatePropAtSpot(GB, PC, p.X, p.Y, "USE")) DialogMSG(MsgString("PCUS_NotFound"));
}

void PCSearch(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || GB == nullptr) return;
    // Taken before the mental cost is added, so that Check_DrainMaxHP can compare the state before
    // and after it.
    const int32_t before = GearOperational(PC) ? GearMaxDamage(PC) : 0;
    AddMentalDown(PC, 1);
    std::string msg;
    if (Check_DrainMaxHP(GB, PC, before, msg) && !msg.empty()) DialogMSG(msg);
    WaitAMinute(GB, PC, ReactionTime(PC));
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || m == PC || !OnTheMap(m) || !IsMasterGear(m)) continue;
        // Gears already seen are passed over; each of the others gets one CheckLOS try and is
        // revealed if that succeeds.
        if (MekCanSeeTarget(GB, PC, m)) continue;
        if (CheckLOS(GB, PC, m)) RevealMek(GB, m, PC);
    }
    CheckHiddenMetaTerrain(GB, PC);
}

// PC may be a mecha, so hunger is read from its pilot. Hunger is tested before the area: 70 still
// allows rest, 71 refuses it even in a safe place.
void DoRest(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || GB == nullptr) return;
    GearPtr pilot = LocatePilot(PC);
    if (pilot != nullptr && NAttValue(pilot->NA, NAG_CONDITION, NAS_HUNGER) > 70) {
        DialogMSG(MsgString("REST_TooHungry"));
    } else if (!IsSafeArea(GB)) {
        DialogMSG(MsgString("REST_NotHere"));
    } else {
        DialogMSG(MsgString("REST_OK"));
        QuickTime(GB, 3600);
        WaitAMinute(GB, PC, 1);
    }
}

void DoEjection(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr || Mek->G != GG_MECHA) return;
    DialogMSG(MsgString("EJECT_Prompt"));
    RPGMenu* menu = CreateRPGMenu(TeamColor(GB, Mek), UIColor::StdWhite, UIZone::ZONE_MENU2);
    AddRPGMenuItem(menu, MsgString("EJECT_Yes"), 1);
    AddRPGMenuItem(menu, MsgString("EJECT_No"), -1);
    // The cursor starts on "No", so a hasty confirmation does not eject anyone.
    SetItemByPosition(menu, 2);
    const int32_t answer = SelectMenu(menu, MenuRedraw());
    if (answer != -1) {
        // Both triggers are built from the mecha's attributes before anything changes: team 1 and
        // UID 42 give "NU1" and "TD42".
        SetTrigger(GB, "NU" + BStr(NAttValue(Mek->NA, NAG_LOCATION, NAS_TEAM)));
        SetTrigger(GB, "TD" + BStr(NAttValue(Mek->NA, NAG_EPISODEDATA, NAS_UID)));
        const bool safe = IsSafeArea(GB);
        // Each call takes one character out, so the loop empties a mecha with several aboard.
        for (GearPtr pilot = ExtractPilot(Mek); pilot != nullptr; pilot = ExtractPilot(Mek)) {
            EjectOne(GB, Mek, pilot, safe);
        }
        if (safe) {
            SetSAtt(Mek->SA, "PILOT <>");
        } else {
            // Outside a safe area the mecha drops to team 0. This must wait until the loop is
            // done, because EjectOne copies the mecha's team to each character.
            SetNAtt(Mek->NA, NAG_LOCATION, NAS_TEAM, 0);
        }
    }
    DisposeRPGMenu(menu);
}

// Steps to the next move mode that has a speed, going round from 4 to 1, then stops the mecha in
// that mode.
void ShiftGears(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    const int16_t m = static_cast<int16_t>(NAttValue(Mek->NA, NAG_ACTION, NAS_MOVEMODE));
    int16_t c = m;
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        // Keeps c within 1 to 4: 1 becomes 2, 4 becomes 1, and an unset 0 becomes 1. In mode 2
        // with only 4 usable, it tries 3 and then takes 4.
        c = static_cast<int16_t>(((c % 4) + 4) % 4 + 1);
        if (BaseMoveRate(Mek, c) > 0) {
            found = true;
            break;
        }
        if (c == m) break;
    }
    // Without a usable mode, a mecha that had no mode is left untouched, while one that came full
    // circle keeps its mode and is still stopped.
    if (!found && !(c == m && m != 0)) return;
    SetNAtt(Mek->NA, NAG_ACTION, NAS_MOVEMODE, c);
    PrepAction(GB, Mek, NAV_STOP);
    // Written after PrepAction so that this value stands: the next call comes one tick later.
    SetNAtt(Mek->NA, NAG_ACTION, NAS_CALLTIME, GB->ComTime + 1);
}
