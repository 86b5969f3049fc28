// The player's attacks: the weapons menu, aiming through the looker with an
// optional called shot, the smart attack that turns toward a target until
// it can fire, the quick and bump attacks, waiting for a recharge, and the
// left mouse button on the map.  Every attack ends in AttackerFrontEnd,
// which resolves it and charges its time; the routines here only choose
// weapon, target and attack option.
#include <functional>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/arenacfe.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/gflooker.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// Menus, the looker and attacks can outlast a gear, so the entry points below test with this
// before they follow a pointer.
bool Freed(GearPtr g) { return !GearPresent(g); }

// Visits every gear of the list and, below each, its components and then
// its inventory, depth first.
void WalkParts(GearPtr list, const std::function<void(GearPtr)>& visit) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        visit(g);
        // The order of the visit settles ties: the callers below replace their choice only on a
        // strict improvement, so of equal weapons the first one visited is kept.
        WalkParts(g->SubCom, visit);
        WalkParts(g->InvCom, visit);
    }
}

// The bump attack, the recharge wait and the mouse attack look only at these two kinds. The
// weapons menu also lists ammunition, and the quick attack puts every part to ReadyToFire.
bool AttackKind(GearPtr g) { return g->G == GG_MODULE || g->G == GG_WEAPON; }

// Ends the order but leaves the target, tile, part number and step count as they were. Whoever
// starts a new order must overwrite those it relies on.
void ClearSmartAttack(GearPtr PC) {
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTWEAPON, 0);
}

// Sets only what both forms of the order share. For a tile the caller also stores -1 in NAS_TARGET
// and the coordinates; for a gear NAS_TARGET must hold its UID and NAS_SMARTTARGET the part
// number, 0 meaning the whole target.
void StartSmartAttack(GearPtr PC, GearPtr Weapon) {
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_SMARTATTACK);
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTCOUNT, 0);
    // The weapon is kept as its number in the actor's tree, not as a pointer, and each step looks
    // it up afresh.
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTWEAPON, FindGearIndex(PC, Weapon));
}

int16_t TileAltitude(GameBoard* GB, int16_t x, int16_t y) { return TileTerrain(GB, x, y).Altitude; }

// The called-shot menu of the target's modules; the chosen module, or none
// when cancelled.  shown tells whether the menu was offered at all.
GearPtr CalledShotPart(GameBoard* GB, GearPtr PC, GearPtr T, bool pointAtTarget, bool& shown) {
    shown = false;
    // With no parts to choose from, shown stays false, so the callers neither drop the burst nor
    // take the missing part for a cancelled menu.
    if (T->SubCom == nullptr) return nullptr;
    shown = true;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU2);
    BuildGearMenu(menu, T, GG_MODULE);
    RedrawProcedureType redraw = nullptr;
    if (TextProgram()) {
        if (CHEAT_CALLSHOT) DisplayGearInfo(T, GB);
    } else {
        // The redraw callback shows whatever gear PCACTIONRD_PC names, so the target is lent to it
        // while the menu is up. The assignment after the menu gives the actor back on every path.
        if (pointAtTarget && CHEAT_CALLSHOT) PCACTIONRD_PC = T;
        redraw = MenuControlRedraw;
    }
    const int32_t n = SelectMenu(menu, redraw);
    DisposeRPGMenu(menu);
    PCACTIONRD_PC = PC;
    return n >= 0 ? LocateGearByNumber(T, n) : nullptr;
}

// Turns the actor one step toward the spot, the shorter way; the front
// octants need no turn.
void TurnToward(GameBoard* GB, GearPtr PC, int16_t x, int16_t y) {
    const Point p = GearCurrentLocation(PC);
    // Octants are numbered from the facing d. Right turns test d+1 to d+3, left turns d+6 down to
    // d+4; with d = 6 that is 7, 0, 1 and 4, 3, 2. Adding 7 before subtracting t keeps the operand
    // of % from going negative. There is no break, so if several tests match, the last one
    // decides.
    const int16_t d = static_cast<int16_t>(NAttValue(PC->NA, NAG_LOCATION, NAS_D));
    int16_t turn = NAV_TURNRIGHT;
    for (int16_t t = 1; t <= 3; ++t) {
        if (CheckArc(p.X, p.Y, x, y, static_cast<int16_t>((d + t) % 8))) {
            turn = NAV_TURNRIGHT;
        } else if (CheckArc(p.X, p.Y, x, y, static_cast<int16_t>((d + 7 - t) % 8))) {
            turn = NAV_TURNLEFT;
        }
    }
    // A right turn is also made when none of the six octants matches, so call this only once the
    // weapon's arc check has failed.
    PrepAction(GB, PC, turn);
}

void SmartAttackOnTile(GameBoard* GB, GearPtr PC, GearPtr W, int16_t x, int16_t y) {
    // One step is either a turn or a shot. After a turn the order stays pending, and the next step
    // checks the arc again from the new facing.
    if (!ArcCheck(GB, PC, W, x, y)) {
        TurnToward(GB, PC, x, y);
        return;
    }
    // Cleared before the range check, so the order is over whether the weapon fires or the tile
    // proves out of range.
    ClearSmartAttack(PC);
    const int16_t z = TileAltitude(GB, x, y);
    if (RangeArcCheck(GB, PC, W, x, y, z)) {
        AttackerFrontEnd(GB, PC, W, x, y, z, DefaultAtOp(W));
    } else {
        DialogMSG(MsgString("PCATTACK_OutOfRange"));
    }
}

void SmartAttackOnGear(GameBoard* GB, GearPtr PC, GearPtr W, GearPtr T) {
    // The target may have died, vanished or gone out of sight since the last step, and the weapon
    // may be lost or recharging. The order then ends without a message. The presence tests come
    // first because the later calls use the gears.
    if (!GearPresent(T) || !GearOperational(T) || !MekVisible(GB, T) || !GearPresent(W) ||
        !ReadyToFire(GB, PC, W)) {
        ClearSmartAttack(PC);
        return;
    }
    if (!ArcCheck(GB, PC, W, T)) {
        const Point t = GearCurrentLocation(T);
        TurnToward(GB, PC, t.X, t.Y);
        return;
    }
    ClearSmartAttack(PC);
    GearPtr target = T;
    int16_t atOp = DefaultAtOp(W);
    const int32_t part = NAttValue(PC->NA, NAG_LOCATION, NAS_SMARTTARGET);
    // A called shot gives up the burst, even if the chosen part can no longer be found and the
    // attack falls back on the whole target.
    if (part > 0) {
        GearPtr p = LocateGearByNumber(T, part);
        if (p != nullptr) target = p;
        atOp = 0;
    }
    if (RangeArcCheck(GB, PC, W, target)) {
        AttackerFrontEnd(GB, PC, W, target, atOp);
    } else {
        DialogMSG(MsgString("PCATTACK_OutOfRange"));
    }
}

// A tile was chosen: attack it, or say why not, or (key interface) start
// turning toward it.
void AimAtTile(GameBoard* GB, GearPtr PC, GearPtr Weapon, int16_t atOp) {
    const int16_t x = LOOKER_X, y = LOOKER_Y;
    const int16_t z = TileAltitude(GB, x, y);
    if (RangeArcCheck(GB, PC, Weapon, x, y, z)) {
        AttackerFrontEnd(GB, PC, Weapon, x, y, z, atOp);
        return;
    }
    const int16_t dist = Range(PC, x, y);
    // The check above fails for range or for arc. A tile beyond both the firing and the throwing
    // range is reported as too far; otherwise the arc is taken as the cause, which turning can
    // cure.
    if (dist > WeaponRange(GB, Weapon) && dist > ThrowingRange(GB, PC, Weapon)) {
        DialogMSG(MsgString("PCATTACK_OutOfRange"));
    } else if (InterfaceType(GB, PC) == 0) {
        DialogMSG(MsgString("PCATTACK_OutOfArc"));
    } else {
        StartSmartAttack(PC, Weapon);
        // The value -1 marks an order against a tile; RLSmartAttack then reads the coordinates
        // instead of looking for a target by its UID.
        SetNAtt(PC->NA, NAG_EPISODEDATA, NAS_TARGET, -1);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTX, x);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTY, y);
        RLSmartAttack(GB, PC);
    }
}

void AimAtGear(GameBoard* GB, GearPtr PC, GearPtr Weapon, bool CallShot, int16_t atOp) {
    GearPtr T = LOOKER_GEAR;
    // Comparing roots also catches an aim at one of the actor's own parts, or at the larger gear
    // that contains the actor.
    if (FindRoot(T) == FindRoot(PC)) {
        DialogMSG(I18N_MsgString("AimThatAttack", "cancelled"));
        return;
    }
    if (RangeArcCheck(GB, PC, Weapon, T)) {
        if (TextProgram()) DisplayGearInfo(T, GB);
        if (CallShot) {
            bool shown = false;
            GearPtr part = CalledShotPart(GB, PC, T, true, shown);
            // Merely being shown the menu costs the burst: if the player cancels it and
            // CHEAT_CALLSHOT_CANCEL is off, the attack goes on against the whole target with
            // option 0.
            if (shown) atOp = 0;
            if (part != nullptr) {
                T = part;
                LOOKER_GEAR = part;
            } else if (shown && CHEAT_CALLSHOT_CANCEL) {
                return;
            }
        }
        AttackerFrontEnd(GB, PC, Weapon, T, atOp);
    } else if (ArcCheck(GB, PC, Weapon, T)) {
        DialogMSG(MsgString("PCATTACK_OutOfRange"));
    } else if (InterfaceType(GB, PC) == 0) {
        DialogMSG(MsgString("PCATTACK_OutOfArc"));
    } else {
        // The part is chosen now, before any turning, and stored as its number in the target's
        // tree. Writing 0 when none was chosen also wipes the number of an earlier called shot.
        int32_t partNumber = 0;
        if (CallShot) {
            bool shown = false;
            GearPtr part = CalledShotPart(GB, PC, T, false, shown);
            if (part == nullptr && shown && CHEAT_CALLSHOT_CANCEL) return;
            if (part != nullptr) partNumber = FindGearIndex(T, part);
        }
        StartSmartAttack(PC, Weapon);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTTARGET, partNumber);
        RLSmartAttack(GB, PC);
    }
}

}  // namespace

int16_t DefaultAtOp(GearPtr Weapon) {
    if (Freed(Weapon) || Weapon->G != GG_WEAPON) return 0;
    const int16_t b = WeaponBVSetting(Weapon);
    if (b < 2 || b > 4) return 0;
    // Settings 2, 3 and 4 use a quarter, half and all of the burst; other settings give no extra
    // shots. A burst value of 5 yields 1, 2 and 5, the floor of 1 keeping a small burst from
    // rounding away to nothing.
    const int16_t divisor = b == 4 ? 1 : (b == 3 ? 2 : 4);
    if ((Weapon->S == GS_BALLISTIC || Weapon->S == GS_BEAMGUN) && Weapon->Stat[STAT_BURSTVALUE] > 0) {
        return static_cast<int16_t>(std::max(Weapon->Stat[STAT_BURSTVALUE] / divisor, 1));
    }
    // The option counts shots beyond the first, hence the minus one: a magazine of 12 gives 2, 5
    // and 11 for settings 2, 3 and 4. A magazine of 2 at setting 2 would give -1 and is raised to
    // 0.
    if (Weapon->S == GS_MISSILE) return static_cast<int16_t>(std::max(Weapon->Stat[STAT_MAGAZINE] / divisor - 1, 0));
    return 0;
}

void DoPlayerAttack(GearPtr Mek, GameBoard* GB) {
    if (Freed(Mek) || !IsMasterGear(Mek)) return;
    const bool text = TextProgram();
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU2RIGHT);
    AttachMenuDesc(menu, UIZone::ZONE_MENU1RIGHT);
    menu->DTexColor = UIColor::InfoGreen;
    BuildGearMenu(menu, Mek, GG_WEAPON);
    BuildGearMenu(menu, Mek, GG_MODULE);
    BuildGearMenu(menu, Mek, GG_AMMO);
    // Runs on the full list, before unready entries are removed and the fixed ones added, so the
    // keys it assigns do not depend on which weapons happen to be ready.
    AlphaKeyMenu(menu);
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr;) {
        // The successor is read first because the item may be removed in this pass.
        RPGMenuItem* next = item->Next;
        GearPtr g = LocateGearByNumber(Mek, item->Value);
        if (g == nullptr || !ReadyToFire(GB, Mek, g)) {
            RemoveRPGMenuItem(menu, item);
        } else {
            item->Desc = GearName(g) + " " + WeaponDescription(g);
        }
        item = next;
    }
    // The fixed keys of the menu's own items.
    AddRPGMenuItem(menu, I18N_MsgString("DoPlayerAttack", "Called Off"), -4);
    AddRPGMenuKey(menu, '/', -4);
    AddRPGMenuItem(menu, I18N_MsgString("DoPlayerAttack", "Wait for recharge"), -3);
    AddRPGMenuKey(menu, '.', -3);
    AddRPGMenuItem(menu, I18N_MsgString("DoPlayerAttack", "Options"), -2);
    AddRPGMenuKey(menu, '?', -2);
    AddRPGMenuItem(menu, I18N_MsgString("DoPlayerAttack", "Cancel"), -1);
    bool callShot = false;
    int32_t n = -1;
    while (true) {
        if (text) ClrZone(UIZone::ZONE_MENU);
        n = SelectMenu(menu, text ? nullptr : MenuRightControlRedraw);
        // Options and the called-shot switch return to the menu; any other answer leaves it. The
        // switch rewrites the label in place, so the ready weapons are not listed anew.
        if (n == -2) {
            SetPlayOptions(GB, Mek);
        } else if (n == -4) {
            callShot = !callShot;
            for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next) {
                if (item->Value == -4) item->Msg = I18N_MsgString("DoPlayerAttack", callShot ? "Called On" : "Called Off");
            }
        } else {
            break;
        }
    }
    DisposeRPGMenu(menu);
    if (text) ClrZone(UIZone::ZONE_MENU);
    if (n >= 0) {
        AimThatAttack(Mek, LocateGearByNumber(Mek, n), callShot, GB);
    } else if (n == -3) {
        WaitOnRecharge(GB, Mek);
    }
}

void AimThatAttack(GearPtr PC, GearPtr Weapon, bool CallShot, GameBoard* GB) {
    if (Freed(PC) || Freed(Weapon) || GB == nullptr) return;
    if (!ReadyToFire(GB, PC, Weapon)) {
        DialogMSG(ReplaceHash(MsgString("ATA_NotReady"), GearName(Weapon)));
        return;
    }
    int16_t atOp = DefaultAtOp(Weapon);
    if (!SelectTarget(GB, PC, Weapon, CallShot, atOp)) return;
    // The weapon is checked again after the looker, and the attack option is worked out afresh
    // from its present burst setting, replacing whatever value went through SelectTarget.
    if (Freed(Weapon)) return;
    atOp = DefaultAtOp(Weapon);
    // No gear under the looker means that a bare tile was chosen. A gear that has been freed
    // meanwhile matches neither branch, and nothing happens.
    if (LOOKER_GEAR == nullptr) {
        AimAtTile(GB, PC, Weapon, atOp);
    } else if (GearPresent(LOOKER_GEAR)) {
        AimAtGear(GB, PC, Weapon, CallShot, atOp);
    }
}

void RLSmartAttack(GameBoard* GB, GearPtr PC) {
    if (Freed(PC) || GB == nullptr) return;
    GearPtr T = LocateMekByUID(GB, NAttValue(PC->NA, NAG_EPISODEDATA, NAS_TARGET));
    const int16_t x = static_cast<int16_t>(NAttValue(PC->NA, NAG_LOCATION, NAS_SMARTX));
    const int16_t y = static_cast<int16_t>(NAttValue(PC->NA, NAG_LOCATION, NAS_SMARTY));
    // Counted before anything is tried. An order starts at 0, so steps 1 to 5 may turn or fire,
    // and the sixth call finds 6 and gives up. This bounds the turning when the target keeps
    // moving out of the arc.
    AddNAtt(PC->NA, NAG_LOCATION, NAS_SMARTCOUNT, 1);
    const int32_t count = NAttValue(PC->NA, NAG_LOCATION, NAS_SMARTCOUNT);
    if (count > 5) {
        ClearSmartAttack(PC);
        DialogMSG(MsgString("PCATTACK_OutOfSmartAttack"));
        // The step count is for the developer, not the player.
        ErrorMessage_Fork("NAS_SmartCount:" + BStr(count));
        return;
    }
    GearPtr W = LocateGearByNumber(PC, NAttValue(PC->NA, NAG_LOCATION, NAS_SMARTWEAPON));
    if (NAttValue(PC->NA, NAG_EPISODEDATA, NAS_TARGET) == -1 && OnTheMap(x, y)) {
        if (GearPresent(W)) {
            SmartAttackOnTile(GB, PC, W, x, y);
        } else {
            ClearSmartAttack(PC);
        }
        return;
    }
    SmartAttackOnGear(GB, PC, W, T);
}

void RLQuickAttack(GameBoard* GB, GearPtr PC) {
    if (Freed(PC)) return;
    GearPtr best = nullptr;
    int16_t bestReach = 0;
    auto consider = [&](GearPtr g) {
        if (!ReadyToFire(GB, PC, g)) return;
        // A weapon counts with the better of its firing and throwing ranges, so one that is short
        // in the hand can still win by being thrown. Equal reach is decided by the higher damage
        // class.
        const int16_t reach = std::max(WeaponRange(GB, g), ThrowingRange(GB, PC, g));
        if (best == nullptr || reach > bestReach || (reach == bestReach && WeaponDC(g, 0) > WeaponDC(best, 0))) {
            best = g;
            bestReach = reach;
        }
    };
    WalkParts(PC->SubCom, consider);
    WalkParts(PC->InvCom, consider);
    if (best != nullptr) {
        AimThatAttack(PC, best, false, GB);
    } else {
        DialogMSG(I18N_MsgString("RLQuickAttack", "dont have a weapon"));
        WaitOnRecharge(GB, PC);
    }
}

bool CoreBumpAttack(GameBoard* GB, GearPtr PC, GearPtr Target) {
    if (Freed(PC) || Freed(Target)) return false;
    GearPtr best = nullptr;
    // Starts from the actor's components only: things held or mounted on a part are found through
    // that part, but the actor's own top-level inventory is not searched.
    WalkParts(PC->SubCom, [&](GearPtr g) {
        if (!AttackKind(g) || !ReadyToFire(GB, PC, g) || !RangeArcCheck(GB, PC, g, Target)) return;
        if (best == nullptr) {
            best = g;
            return;
        }
        const int16_t r = WeaponRange(nullptr, g), rb = WeaponRange(nullptr, best);
        // Close weapons first; among weapons of a like reach, the stronger.
        if ((r < 3 && rb > 2) || (r / 3 == rb / 3 && WeaponDC(g, 0) > WeaponDC(best, 0))) best = g;
    });
    if (best == nullptr) return false;
    // A bump is the direction key's whole action: a walk still under way
    // ends here, or the actor would step on past the foe while it swings
    // (off the map's edge, out of the scene).
    const int32_t moving = NAttValue(PC->NA, NAG_ACTION, NAS_MOVEACTION);
    if (moving == NAV_NORMSPEED || moving == NAV_FULLSPEED || moving == NAV_REVERSE) PrepAction(GB, PC, NAV_STOP);
    AttackerFrontEnd(GB, PC, best, Target, 0);
    // The walk that led to the bump may still be pending as a smart action; left set, it would be
    // taken up again on a later step.
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
    return true;
}

void RLBumpAttack(GameBoard* GB, GearPtr PC, GearPtr Target) {
    // A false result can also mean that the actor is gone, so it is tested again before its
    // attributes are written.
    if (CoreBumpAttack(GB, PC, Target) || Freed(PC)) return;
    DialogMSG(I18N_MsgString("RLBumpAttack", "dont have a weapon"));
    WaitOnRecharge(GB, PC);
    SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
}

void WaitOnRecharge(GameBoard* GB, GearPtr Mek) {
    if (Freed(Mek) || GB == nullptr) return;
    // The latest possible wake-up is the starting value, and only recharges still ahead can bring
    // it forward. At time 1000, recharges at 990, 1020 and 1040 give 1020; with none pending the
    // actor waits until 1061.
    int32_t t = GB->ComTime + 61;
    WalkParts(Mek->SubCom, [&](GearPtr g) {
        if (!AttackKind(g) || !NotDestroyed(g)) return;
        const int32_t r = NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE);
        if (r > GB->ComTime && r < t) t = r;
    });
    SetNAtt(Mek->NA, NAG_ACTION, NAS_CALLTIME, t);
}

void PCLeftButton(GameBoard* GB, GearPtr PC) {
    if (Freed(PC) || GB == nullptr) return;
    const Point p = GearCurrentLocation(PC);
    const Point m = MouseMapPos();
    const int dx = m.X - p.X, dy = m.Y - p.Y;
    if (dx == 0 && dy == 0) {
        PrepAction(GB, PC, NAV_STOP);
        PCEnter(GB, PC);
        return;
    }
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
        // The offsets are shifted by one to index the table: one tile right and one up is [2][0],
        // keypad 9. Whatever stands on the neighbouring tile is left to the walking code.
        RLWalker(GB, PC, WALKDIR[dx + 1][dy + 1]);
        return;
    }
    GearPtr B = FindVisibleBlockerAtSpot(GB, m.X, m.Y);
    // Enemies are tested before characters, so a hostile character is attacked, not spoken to.
    if (B != nullptr && GearOperational(B) && AreEnemies(GB, B, PC)) {
        GearPtr best = nullptr;
        WalkParts(PC->SubCom, [&](GearPtr g) {
            if (!AttackKind(g) || !ReadyToFire(GB, PC, g)) return;
            const int16_t r = WeaponRange(nullptr, g);
            const int16_t rb = best == nullptr ? 0 : WeaponRange(nullptr, best);
            // Unlike a bump, this favours the longest reach, with damage class breaking ties. The
            // test for no choice yet is needed because a weapon of reach 0 would not beat the
            // starting 0.
            if (best == nullptr || r > rb || (r == rb && WeaponDC(g, 0) > WeaponDC(best, 0))) best = g;
        });
        if (best == nullptr) {
            // No ready weapon: an order naming whatever weapon number was
            // left over could fire the wrong gear, so wait instead.
            DialogMSG(I18N_MsgString("RLBumpAttack", "dont have a weapon"));
            WaitOnRecharge(GB, PC);
            return;
        }
        SetNAtt(PC->NA, NAG_EPISODEDATA, NAS_TARGET, NAttValue(B->NA, NAG_EPISODEDATA, NAS_UID));
        StartSmartAttack(PC, best);
        // A part number left from an earlier called shot would otherwise aim at a part of this new
        // target and suppress the burst.
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTTARGET, 0);
    } else if (B != nullptr && B->G == GG_CHARACTER && GearOperational(B)) {
        DoTalkingWithNPC(GB, PC, B, false);
        return;
    } else if (OnTheMap(m.X, m.Y)) {
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_SMARTGO);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTCOUNT, 25);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTX, m.X);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTY, m.Y);
    } else {
        return;
    }
    // Both the attack and the walk take their first step at once; talking and clicks off the map
    // have already returned.
    RLSmartAction(GB, PC);
}
