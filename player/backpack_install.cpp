// Installing and extracting parts and loading ammunition.  A part goes into
// a slot's components, or comes out of them, on a Mecha Engineering roll
// against a target set by its kind, size and complexity; a bad roll wrecks
// it.  The chips and the computer-driven side load ammunition through the
// same routines, which show nothing but message-log lines.
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

// Each attempt costs this many reaction times on a board.
constexpr int16_t PART_WORK_REACTIONS = 5;

// Fills the message's "#" marks in order.
std::string Hashed(const std::string& tmpl, const std::string& p1) { return ReplaceHash(tmpl, p1); }
std::string Hashed(const std::string& tmpl, const std::string& p1, const std::string& p2) {
    return ReplaceHash(ReplaceHash(tmpl, p1), p2);
}

// The engineer's roll: the player's team on a board, the backpack's list
// without one, the worker alone otherwise.
int16_t EngineerRoll(GameBoard* GB, GearPtr LList, GearPtr PC) {
    int16_t skill;
    if (GB != nullptr) {
        skill = TeamSkill(GB, NAV_DEFPLAYERTEAM, NAS_MECHAENGINEERING);
    } else if (LList != nullptr) {
        skill = TeamSkill(LList, NAS_MECHAENGINEERING);
    } else {
        skill = SkillValue(PC, NAS_MECHAENGINEERING);
    }
    return RollStep(skill);
}

// What every attempt costs the worker: a mental point (reporting a drop in
// maximum hit points it causes) and, on a board, five reaction times.
void SpendMentalPoint(GameBoard* GB, GearPtr PC) {
    const int32_t before = GearOperational(PC) ? GearMaxDamage(PC) : 0;
    AddMentalDown(PC, 1);
    std::string msg;
    if (Check_DrainMaxHP(GB, PC, before, msg) && !msg.empty()) DialogMSG(msg);
}

void ChargeWork(GameBoard* GB, GearPtr PC) {
    if (GB != nullptr) WaitAMinute(GB, PC, static_cast<int16_t>(PART_WORK_REACTIONS * ReactionTime(PC)));
}

// Takes the gear out of whichever of its parent's lists holds it; false
// when it lies in neither.
bool DetachFromParent(GearPtr g) {
    GearPtr parent = g->Parent;
    if (parent == nullptr) return false;
    if (IsInvCom(g)) {
        DelinkGear(parent->InvCom, g);
        return true;
    }
    if (IsSubCom(g)) {
        DelinkGear(parent->SubCom, g);
        return true;
    }
    return false;
}

int16_t InstallTargetByKind(int16_t kind) {
    if (kind < 1) return 20;
    switch (kind) {
        case GG_MODULE: return 15;
        case GG_WEAPON:
        case GG_MOVESYS: return 10;
        case GG_SENSOR: return 30;
        case GG_MODIFIER: return 25;
        default: return 20;
    }
}

// The lowest the wreck target of an installation goes.
constexpr int16_t MIN_INSTALL_WRECK = 3;

int16_t InstallWreckTarget(GearPtr slot, GearPtr item) {
    int16_t wreck;
    if (item->G == GG_MODULE) {
        wreck = static_cast<int16_t>(8 - item->V);
    } else if (UnscaledMaxDamage(item) < 1 || item->Scale < slot->Scale) {
        wreck = 7;
    } else {
        wreck = static_cast<int16_t>(10 - UnscaledMaxDamage(item));
    }
    return wreck < MIN_INSTALL_WRECK ? MIN_INSTALL_WRECK : wreck;
}

// Is a hand of at least the mecha's scale among the gear, the gears after
// it in its list, or anything installed below them?
bool HandAmong(GearPtr list, int16_t scale) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_HOLDER && g->S == GS_HAND && g->Scale >= scale) return true;
        if (HandAmong(g->SubCom, scale)) return true;
    }
    return false;
}

// The name the ammunition message gives the user: its pilot's, its own,
// or for a mecha without pilot its "PILOT" attribute.
std::string AmmoUserName(GearPtr PC) {
    GearPtr pilot = LocatePilot(PC);
    if (pilot != nullptr) return GearName(pilot);
    if (PC->G != GG_MECHA) return GearName(PC);
    return SAttValue(PC->SA, "PILOT");
}

}  // namespace

// ---------------------------------------------------------------------------
// Installing

bool InstallItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Slot, GearPtr& Item) {
    if (!GearPresent(PC) || !GearPresent(Slot) || !GearPresent(Item)) return false;
    if (FindGearIndex(Item, Slot) != -1) return false;
    if (CurrentMental(PC) < 1) return false;
    if (Slot->Scale == 0 && !CHEAT_MECHACUSTOMIZE_FREESCALE) return false;
    // Only a carried item can be fitted: it leaves its owner's inventory.
    if (!IsInvCom(Item)) return false;

    const int16_t slotCom = ComponentComplexity(Slot);
    const int16_t itemCom = ComponentComplexity(Item);
    const int16_t usedCom = SubComComplexity(Slot);
    int32_t target = InstallTargetByKind(Item->G);
    if (Item->Scale < Slot->Scale) target /= 2;
    const int16_t wreck = InstallWreckTarget(Slot, Item);
    if (itemCom + usedCom > slotCom && !IsMasterGear(Slot)) target += itemCom + usedCom - slotCom + 5;

    ChargeWork(GB, PC);
    const int16_t roll = EngineerRoll(GB, LList, PC);
    if (roll > target) {
        DoleSkillExperience(PC, NAS_MECHAENGINEERING, 5);
        DoleExperience(PC, 10);
        DelinkGear(Item->Parent->InvCom, Item);
        InsertSubCom(Slot, Item);
    } else if (roll < wreck) {
        RemoveGear(Item->Parent->InvCom, Item);
        Item = nullptr;
    }
    SpendMentalPoint(GB, PC);
    DoleSkillExperience(PC, NAS_MECHAENGINEERING, 1);
    return roll > target;
}

void InstallFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr& Item) {
    if (!GearPresent(PC) || !GearPresent(Mek) || !GearPresent(Item)) {
        DialogMSG(I18N_MsgString("InstallFrontend", "You can not install to it"));
        return;
    }
    if (GearActive(Mek)) {
        DialogMSG(MsgString("INSTALL_NOTACTIVE"));
        return;
    }
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
    const int32_t count = BuildSubMenu(menu, Mek, Item, true, CHEAT_INSTALL_SHOWSUBITEM);
    if (menu->NumItem < 1) {
        AddRPGMenuItem(menu, Hashed(I18N_MsgString("InstallFrontend", "cannot install"), GearName(Item)), -1);
    }
    int32_t n;
    do {
        DialogMSG(GearName(Item) + " cmx:" + BStr(ComponentComplexity(Item)) + ". " + MsgString("BACKPACK_InstallInfo"));
        BP_Source = Mek;
        BP_Focus = Item;
        n = SelectMenu(menu, FocusOnOneItemRedraw);
        if (n < -1) {
            DialogMSG(I18N_MsgString("InstallFrontend", "You can not install to it"));
        } else if (n >= 0) {
            const std::string name = GearName(Item);
            GearPtr slot = LocateGearByNumber(Mek, n, false, count, "InstallFrontend");
            if (InstallItem(GB, LList, PC, slot, Item)) {
                DialogMSG(Hashed(MsgString("INSTALL_OK"), name));
            } else if (Item != nullptr) {
                DialogMSG(Hashed(MsgString("INSTALL_FAIL"), name));
            } else {
                DialogMSG(Hashed(MsgString("INSTALL_WRECK"), name));
            }
            // A wrecked item is gone: there is nothing left to install.
            if (Item == nullptr) n = -1;
        }
    } while (n != -1);
    DisposeRPGMenu(menu);
}

// ---------------------------------------------------------------------------
// Extracting

bool CanBeExtracted(GearPtr Part) {
    if (!GearPresent(Part)) return false;
    if (CHEAT_MECHACUSTOMIZE_LIMITLESS) return true;
    if (Part->G == GG_SUPPORT) return CHEAT_MECHACUSTOMIZE_FREESUPPORT;
    if (Part->G == GG_COCKPIT) return CHEAT_MECHACUSTOMIZE_FREECOCKPIT;
    if (IsMasterGear(Part)) return CHEAT_MECHACUSTOMIZE_FREEMASTERGEAR;
    if (Part->Parent == nullptr) return CHEAT_MECHACUSTOMIZE_FREEPARENT;
    if (Part->Parent->Scale == 0) return CHEAT_MECHACUSTOMIZE_FREESCALE;
    if (Part->G == GG_MODIFIER) return CHEAT_MECHACUSTOMIZE_FREEMODIFIER;
    if (Part->G == GG_MODULE && Part->S == GS_BODY) return CHEAT_MECHACUSTOMIZE_FREEBODYMODULE;
    if (SeekGear(Part, GG_COCKPIT, 0, true, false) != nullptr) return false;
    return !PartHasIntrinsic(Part, NAS_INTEGRAL) || CHEAT_MECHACUSTOMIZE_FREEINTEGRAL;
}

bool ExtractItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Receiver, GearPtr& Item) {
    if (!GearPresent(PC) || !GearPresent(Receiver) || !GearPresent(Item)) return false;
    // Only an installed part can be extracted: it leaves its parent's
    // components.
    if (!IsSubCom(Item)) return false;

    const int16_t wreck = static_cast<int16_t>(ComponentComplexity(Item) + 2);
    int32_t target;
    if (Item->G == GG_MODULE) {
        target = wreck + 8 - Item->V;
    } else if (Item->Parent->Scale > Item->Scale) {
        target = wreck + 5;
    } else {
        target = wreck + 10 - UnscaledMaxDamage(Item);
    }
    if (target < wreck) target = wreck + 1;

    const int16_t roll = EngineerRoll(GB, LList, PC);
    DoleSkillExperience(PC, NAS_MECHAENGINEERING, 1);
    SpendMentalPoint(GB, PC);
    ChargeWork(GB, PC);
    // Above the target the part comes out; between the targets it breaks;
    // at or below the wreck target the attempt changes nothing.
    if (roll > target) {
        DelinkGear(Item->Parent->SubCom, Item);
        GivePartToPC(GB, Item, Receiver);
        DoleSkillExperience(PC, NAS_MECHAENGINEERING, 2);
        DoleExperience(PC, 1);
        return true;
    }
    if (roll > wreck) {
        RemoveGear(Item->Parent->SubCom, Item);
        Item = nullptr;
        return true;
    }
    return false;
}

void ExtractFrontend(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek, GearPtr& Item) {
    if (!GearPresent(Mek) || !GearPresent(Item)) return;
    const std::string name = GearName(Item);
    if (GearActive(Mek)) {
        DialogMSG(MsgString("EXTRACT_NOTACTIVE"));
        return;
    }
    const bool hand = HandAmong(Item, Mek->Scale);
    if (ExtractItem(GB, LList, PC, Mek, Item)) {
        DialogMSG(Hashed(MsgString(Item != nullptr ? "EXTRACT_OK" : "EXTRACT_WRECK"), name));
        if (hand) Check_WeaponsNeedHand(Mek, nullptr);
    } else {
        DialogMSG(Hashed(MsgString("EXTRACT_FAIL"), name));
    }
}

// ---------------------------------------------------------------------------
// Ammunition

bool InstallAmmo(GameBoard* GB, GearPtr PC, GearPtr Weapon, GearPtr Ammo) {
    if (!GearPresent(PC) || !GearPresent(Weapon) || !GearPresent(Ammo)) return false;
    // Only ammunition goes in (chips name the gears they pass); a magazine
    // lying loose in no gear cannot be taken from its list.
    if (Ammo->G != GG_AMMO || Ammo->Parent == nullptr) return false;
    for (GearPtr g = Weapon->SubCom; g != nullptr;) {
        GearPtr next = g->Next;
        if (g->G == GG_AMMO) {
            DelinkGear(Weapon->SubCom, g);
            InsertInvCom(PC, g);
        }
        g = next;
    }
    if (!DetachFromParent(Ammo)) return false;
    InsertSubCom(Weapon, Ammo);
    if (GB != nullptr) WaitAMinute_Part(GB, PC, ReactionTime(PC));
    DialogMSG(Hashed(Hashed(I18N_MsgString("InstallAmmo", "Ammo loaded"), AmmoUserName(PC)), GearName(Weapon),
                     GearName(Ammo)));
    return true;
}

bool NeedAmmo(GearPtr weapon) {
    return GearPresent(weapon) && weapon->G == GG_WEAPON && (weapon->S == GS_BALLISTIC || weapon->S == GS_MISSILE);
}

bool ReloadAmmo(GameBoard* GB, GearPtr user, GearPtr weapon) {
    if (!GearPresent(user) || !NeedAmmo(weapon)) return false;
    if (LocateGoodAmmo(weapon) != nullptr) return true;
    GearPtr spare = SearchGoodAmmo(user, weapon);
    if (spare != nullptr) InstallAmmo(GB, user, weapon, spare);
    return LocateGoodAmmo(weapon) != nullptr;
}

void InstallAmmoFrontend(GameBoard* GB, GearPtr PC, GearPtr Ammo) {
    if (!GearPresent(PC) || !GearPresent(Ammo)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
    const int32_t count = BuildSubMenu(menu, PC, Ammo, false, CHEAT_INSTALLAMMO_SHOWSUBITEM);
    if (menu->NumItem < 1) {
        AddRPGMenuItem(menu, Hashed(I18N_MsgString("InstallAmmoFrontend", "no weapon"), GearName(Ammo)), -1);
    }
    int32_t n;
    do {
        BP_Source = PC;
        BP_Focus = Ammo;
        n = SelectMenu(menu, FocusOnOneItemRedraw);
        if (n < -1) {
            DialogMSG(I18N_MsgString("InstallAmmoFrontend", "You can not install to it"));
        } else if (n >= 0) {
            GearPtr weapon = LocateGearByNumber(PC, n, false, count, "InstallAmmoFrontend");
            if (GearPresent(weapon) && GearPresent(Ammo)) {
                DialogMSG(Hashed(I18N_MsgString("InstallAmmoFrontend", "You load"), GearName(weapon), GearName(Ammo)));
                InstallAmmo(GB, PC, weapon, Ammo);
            }
        }
    } while (n != -1);
    DisposeRPGMenu(menu);
}
