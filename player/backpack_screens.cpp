// The backpack screen: the inventory and equipment pages, stepping through
// the player's side, and the item menu.  Every action and change of owner
// rebuilds both pages, so entry values always match the current tree.
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/layouts.h"
#include "ui/menus.h"

// Runs the backpack as nested loops: RealBackpack alternates between the two pages, DoPage turns
// the chosen entry's value into a command or a gear, and ThisItemWasSelected repeats a menu of
// actions for that gear. Positive page values are gear numbers within the owner's tree; negative
// ones are commands. The redraw procedures take no arguments for owner or item, so the loops set
// the globals below before each SelectMenu call. Gear pointers that must outlast an action are
// registered by InitBackpackScreens, which has to run first, and the loops test them again after
// the action. ForceQuit ends the loops at their next test.
RPGMenu* InvRPM = nullptr;
RPGMenu* EqpRPM = nullptr;
// The highest gear number BuildInventoryMenu gave out for the current page. DoPage hands it to
// LocateGearByNumber together with the chosen value, so it has to be refreshed whenever the menu
// is.
int32_t InvRPM_MaxNum = 0;
int32_t EqpRPM_MaxNum = 0;
// Read at the end of each pass of the page and item loops. RealBackpack clears it on entry,
// otherwise a request left from an earlier screen would close the new one after its first pass.
bool ForceQuit = false;
GameBoard* InfoGB = nullptr;
GearPtr BP_Source = nullptr;
GearPtr BP_Focus = nullptr;
// The page now being run: null, InvRPM or EqpRPM. It owns nothing, so whoever frees a page must
// also clear or redirect this pointer, because PageRedraw reads the current entry through it.
RPGMenu* BP_ActiveMenu = nullptr;
GearPtr InfoGear = nullptr;

namespace {

// The owner and handler of the open screen and the item of the open item
// menu, kept where the tracked-pointer registry clears them, so an action
// that frees one of them (a script, a meal) ends the screen instead of
// leaving the loops a dangling pointer.
GearPtr BPK_Owner = nullptr;
GearPtr BPK_PC = nullptr;
GearPtr BPK_Item = nullptr;

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// PC may go on handling: with CHEAT_AVOID_ZOMBIE and a board, only while
// operational.
bool HandlerCanGoOn(GameBoard* GB) {
    // A missing handler counts as unable to go on, but only when the switch is set and there is a
    // board; otherwise the screen may run with no handler at all.
    if (!CHEAT_AVOID_ZOMBIE || GB == nullptr) return true;
    return GearPresent(BPK_PC) && GearOperational(BPK_PC);
}

// Binds keys to the command values DoPage understands: -2 ends the page's loop so that
// RealBackpack shows the other page, -3 and -4 step to the next and previous owner, and -128
// reorders entries. Only the inventory page asks for the last one.
void AddPageKeys(RPGMenu* menu, bool withEditKey) {
    AddRPGMenuKey(menu, '/', -2);
    if (TextProgram()) {
        AddRPGMenuKey(menu, KEYMAP[KMC_EAST].KCODE, -3);
        AddRPGMenuKey(menu, KEYMAP[KMC_WEST].KCODE, -4);
    } else {
        AddRPGMenuKey(menu, '6', -3);
        AddRPGMenuKey(menu, '4', -4);
        AddRPGMenuKey(menu, KEYMAP[KMC_NORTHEAST].KCODE, -3);
        AddRPGMenuKey(menu, KEYMAP[KMC_SOUTHWEST].KCODE, -4);
    }
    if (withEditKey && CHEAT_MENUORDER_EDIT) AddRPGMenuKey(menu, KEYMAP[KMC_EDITMENUORDER].KCODE, -128);
}

void AddMassActions(RPGMenu* menu) {
    // An empty page still holds one placeholder line, so a count of 1 means either nothing or a
    // single gear. Neither gets the mass actions; they start at two entries.
    if (menu->NumItem <= 1) return;
    AddRPGMenuItem_Top(menu, -1, I18N_MsgString("ThisItemWasSelected", "DropAll"), -5, "");
    AddRPGMenuItem_Top(menu, -1, I18N_MsgString("ThisItemWasSelected", "TransferAll"), -6, "");
}

// Adds two lines of masses and limits. With C = 10 and a weightlifting value of 3, limit is 2 * 10
// - 1 + 3 = 22 and limit2 is 32: equipment of 22 gets no warning, 23 to 32 the first one, and 33
// or more the second. A gear that is not a character gets no skill bonus, so its limits are 19 and
// 29.
void AddMassMeter(RPGMenu* menu, GearPtr owner) {
    const int32_t M = IntrinsicMass(owner);
    const int32_t E = EquipmentMass(owner);
    const int32_t C = GearEncumberance(owner);
    int32_t limit = 2 * C - 1;
    if (owner->G == GG_CHARACTER) limit += NAttValue(owner->NA, NAG_SKILL, NAS_WEIGHTLIFTING);
    const int32_t limit2 = C + limit;
    // Built by count and character because a string made from the literal "\0" would be empty. The
    // byte marks a line that has been given no letter.
    const std::string zero(1, '\0');
    // Value 0 makes the line harmless to select: DoPage has no branch for it and its loop goes on,
    // since only negative values end it.
    AddRPGMenuItem_Top(menu, 0,
                       zero + ReplaceHash(ReplaceHash(I18N_MsgString("CreateEqpMenu", "MassMeter"),
                                                      MakeMassString(M, owner->Scale)),
                                          MakeMassString(E, owner->Scale)),
                       0, "");
    std::string line = ReplaceHash(I18N_MsgString("CreateEqpMenu", "MassMeter_Limit"),
                                   MakeMassString(limit, owner->Scale));
    // The higher limit is tested first, because a load above it is above the lower one too and
    // would otherwise get the milder warning.
    if (limit2 < E) {
        line += I18N_MsgString("CreateEqpMenu", "MassMeter_LimitOver2");
    } else if (limit < E) {
        line += I18N_MsgString("CreateEqpMenu", "MassMeter_LimitOver");
    }
    AddRPGMenuItem_Top(menu, 0, zero + line, 0, "");
}

// A sub-entry's displayed text begins with a blank (letter pass) or still
// carries the byte 0 (no letters given).
bool IsSubEntry(RPGMenu* menu) {
    RPGMenuItem* it = RPMLocateByPosition(menu, menu->SelectItem);
    return it != nullptr && !it->Msg.empty() && (it->Msg[0] == ' ' || it->Msg[0] == '\0');
}

void DescribeOwner(GameBoard* GB, GearPtr owner) {
    if (TextProgram() && GearPresent(owner)) DisplayGearInfo(owner, GB);
}

// Replaces both menus. Any RPGMenu pointer copied before this call is stale afterwards, so callers
// go back to InvRPM and EqpRPM.
void Rebuild(GameBoard* GB, GearPtr owner) {
    UpdateBackpack(owner);
    DescribeOwner(GB, owner);
}

// The loop of one page; inventory tells which.
bool DoPage(bool inventory, GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr& Source) {
    if (!GearPresent(Source)) return true;
    if (GearPresent(PC)) BPK_PC = PC;
    const bool keep = inventory ? CHEAT_INVMENU_KEEPPOSITION : CHEAT_EQPMENU_KEEPPOSITION;
    int16_t top = 0;
    int16_t sel = 0;
    int32_t value = -1;
    do {
        if (!GearPresent(Source)) return true;
        // A reference to the global, so that after UpdateBackpack on the next line it names the
        // new menu and not the null just tested.
        RPGMenu*& page = inventory ? InvRPM : EqpRPM;
        if (page == nullptr) UpdateBackpack(Source);
        InfoGear = Source;
        BP_Source = Source;
        InfoGB = GB;
        BP_ActiveMenu = page;
        // On the first pass sel is still 0, so the fresh menu keeps its own starting position.
        // Later passes restore the saved one, which then overrides the position set after an item
        // action.
        if (keep && sel > 0) {
            page->TopItem = top;
            page->SelectItem = sel;
        }
        RedrawProcedureType redraw = nullptr;
        if (!TextProgram()) redraw = inventory ? InvRedraw : EqpRedraw;
        value = SelectMenu(page, redraw);
        if (!GearPresent(Source)) return true;
        top = page->TopItem;
        sel = page->SelectItem;
        if (value > 0) SetItemByValue(page, value);
        if (value > 0) {
            // Only the position is kept across the rebuild. The action may have removed or
            // renumbered gears, so the old value could name a different one by then.
            const int16_t noted = page->SelectItem;
            GearPtr item = LocateGearByNumber(Source, value, false, inventory ? InvRPM_MaxNum : EqpRPM_MaxNum,
                                              inventory ? "DoInvMenu" : "DoEqpMenu");
            bool sub = false;
            // A sub-entry on the equipment page gets the reduced item menu in every case, one on
            // the inventory page only while CHEAT_ENABLE_SUBINVMENU is off.
            if (IsSubEntry(page)) sub = inventory ? !CHEAT_ENABLE_SUBINVMENU : true;
            ThisItemWasSelected(GB, LList, BPK_PC, Source, item, sub);
            if (!GearPresent(Source)) return true;
            Rebuild(GB, Source);
            SetItemByPosition(inventory ? InvRPM : EqpRPM, noted);
        } else if (value == -3 || value == -4) {
            // Without a board there is no list to step through, so the owner stays and the pages
            // are merely rebuilt.
            if (GB != nullptr) Source = value == -3 ? FindNextPC(GB, Source, true) : FindPrevPC(GB, Source, true);
            Rebuild(GB, Source);
            // The loop runs only while value is not negative, so each handled command is reset to
            // 0 to keep the page open. -1 and -2 are left as they are and end it.
            value = 0;
        } else if (value == -5) {
            if (inventory) {
                DropAllFrontEnd(GB, LList, Source, Source->InvCom);
            } else {
                DropEqpAllFrontEnd(GB, LList, Source, Source);
            }
            Rebuild(GB, Source);
            value = 0;
        } else if (value == -6) {
            if (inventory) {
                TradeAllFrontend(GB, Source, Source->InvCom, LList);
            } else {
                TradeEqpAllFrontend(GB, Source, Source, LList);
            }
            Rebuild(GB, Source);
            value = 0;
        } else if (value == -128) {
            const int32_t v = CurrentMenuItemValue(page);
            // The key for -128 is bound on the inventory page alone, so the inventory's highest
            // number is the right bound here. Command and placeholder lines have no gear and pass
            // null.
            SwapMenu(UIZone::ZONE_INVMENU, v > 0 ? LocateGearByNumber(Source, v, false, InvRPM_MaxNum, "DoInvMenu")
                                                 : nullptr);
            Rebuild(GB, Source);
            value = 0;
        }
    } while (value >= 0 && !ForceQuit && HandlerCanGoOn(GB));
    // Only -1 means leaving. If the loop stopped for ForceQuit or the handler, this gives false,
    // and RealBackpack tests those two conditions itself before it changes pages.
    return value == -1;
}

// The entries of the item menu in table order.
void AddItemEntries(RPGMenu* menu, GearPtr LList, GearPtr PC, GearPtr owner, GearPtr item) {
    const std::string name = GearName(item);
    auto msg = [&](const std::string& key) { return ReplaceHash(MsgString(key), name); };
    auto i18n = [&](const std::string& cat, const std::string& key) {
        return ReplaceHash(I18N_MsgString(cat, key), name);
    };
    const bool inInv = item->Parent != nullptr && IsInvCom(item);
    GearPtr master = FindMaster(item);
    const bool onMecha = GearPresent(master) && master->G == GG_MECHA;
    const bool hasPC = GearPresent(PC);
    const bool transformable = SAttValueToInt(item->SA, "TRANSFORMABLE") > 0;

    if (item->G == GG_USABLE) AddRPGMenuItem(menu, msg("BACKPACK_UseItem"), -9);
    if (item->G == GG_CONSUMABLE) AddRPGMenuItem(menu, msg("BACKPACK_EatItem"), -10);
    if (!SAttValue(item->SA, "USE").empty()) AddRPGMenuItem(menu, msg("BACKPACK_UseItemScript"), -11);
    if (item->G == GG_AMMO) AddRPGMenuItem(menu, msg("BACKPACK_LoadAmmo"), -5);
    // An item directly in the owner's inventory is loose and can be equipped. One in the inventory
    // of a gear further down the tree is offered Unequip instead.
    if (inInv && item->Parent == owner) {
        AddRPGMenuItem(menu, i18n("ThisItemWasSelected", "Equip"), -2);
        if (onMecha && hasPC) {
            AddRPGMenuItem(menu, i18n("BACKPACK", "Install"), -8);
            if (transformable) AddRPGMenuItem(menu, i18n("BACKPACK", "Transformation"), -13);
        }
    }
    if (inInv && item->Parent != owner) AddRPGMenuItem(menu, i18n("ThisItemWasSelected", "Unequip"), -3);
    if (inInv && LList != nullptr) {
        if (CheckAlongPath_DisallowTransfering(item)) {
            // The refusal stands in the place of the action with value 0, so choosing it changes
            // nothing and the menu stays open.
            AddRPGMenuItem(menu, i18n("ThisItemWasSelected", "YouCannotTransferIt"), 0);
        } else {
            AddRPGMenuItem(menu, msg("BACKPACK_TradeItem"), -6);
        }
    }
    if (inInv) {
        if (CheckAlongPath_DisallowDropping(item)) {
            AddRPGMenuItem(menu, i18n("ThisItemWasSelected", "YouCannotDropIt"), 0);
        } else {
            AddRPGMenuItem(menu, msg("BACKPACK_DropItem"), -4);
        }
    }
    if (item->Parent != nullptr && !inInv && onMecha && hasPC && CanBeExtracted(item)) {
        AddRPGMenuItem(menu, i18n("BACKPACK", "Remove"), -7);
    }
    if (!inInv && item->Parent == nullptr && hasPC) {
        if (transformable) AddRPGMenuItem(menu, i18n("BACKPACK", "Transformation"), -13);
        if (SAttValueToInt(item->SA, "SEPARABLE") > 0) AddRPGMenuItem(menu, i18n("BACKPACK", "PurgeParts"), -14);
    }
    AddRepairOptions(menu, PC, item);
    if (item->G == GG_WEAPON || (item->G == GG_AMMO && item->S == GS_GRENADE)) {
        const bool off = NAttValue(item->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH) == 0;
        AddRPGMenuItem(menu, msg(off ? "BACKPACK_EngageSafety" : "BACKPACK_DisengageSafety"), -12);
    }
    AddRPGMenuItem(menu, msg("BACKPACK_UseSkillOnItem"), 1);
    // The locks are offered always: designs and the player set the same
    // attribute, and a saved game cannot tell who set it.
    struct Lock {
        const char* attr;
        const char* allow;
        int32_t value;  // of the "Disallow" entry; the "Allow" entry is one more
    };
    static const Lock LOCKS[] = {{"DisallowSelling", "AllowSelling", 6},
                                 {"DisallowDropping", "AllowDropping", 8},
                                 {"DisallowTransfering", "AllowTransfering", 10}};
    for (const Lock& l : LOCKS) {
        // Any non-empty text counts as locked. With DisallowDropping set, the entry is
        // AllowDropping with value 8 + 1 = 9, and case 9 of DoItemAction writes the attribute back
        // as empty.
        const bool locked = !SAttValue(item->SA, l.attr).empty();
        AddRPGMenuItem(menu, i18n("ThisItemWasSelected", locked ? l.allow : l.attr), locked ? l.value + 1 : l.value);
    }
}

// Carries out one value from AddItemEntries; the two must be changed together. The action may free
// item or owner, so nothing here touches either after the call, and the caller checks its tracked
// pointers instead. Values without a case, such as 0 and -1, do nothing.
void DoItemAction(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr owner, GearPtr item, int32_t value) {
    switch (value) {
    case -9: StartContinuousUseItem(GB, PC, item); break;
    case -10: EatItem(GB, owner, item); break;
    case -11: UseScriptItem(GB, PC, item, "USE"); break;
    case -5: InstallAmmoFrontend(GB, owner, item); break;
    case -2: EquipItemFrontend(GB, owner, item); break;
    case -8: InstallFrontend(GB, LList, PC, owner, item); break;
    case -13: UserTransformation(GB, item, true); break;
    case -3: UnequipFrontend(GB, owner, item); break;
    case -6: TradeFrontEnd(GB, owner, item, LList); break;
    case -4: DropFrontEnd(owner, item); break;
    case -7: ExtractFrontend(GB, LList, PC, owner, item); break;
    case -14: UserPurgeParts(GB, item); break;
    case -12:
        // Subtracting from 1 flips the switch and relies on the stored value being 0 or 1: 0
        // becomes 1, and 1 becomes 0.
        SetNAtt(item->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH,
                1 - NAttValue(item->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH));
        break;
    case 1: UseSkillOnItem(GB, LList, PC, item); break;
    case 6: SetSAtt(item->SA, "DisallowSelling <true>"); break;
    case 7: SetSAtt(item->SA, "DisallowSelling <>"); break;
    case 8: SetSAtt(item->SA, "DisallowDropping <true>"); break;
    case 9: SetSAtt(item->SA, "DisallowDropping <>"); break;
    case 10: SetSAtt(item->SA, "DisallowTransfering <true>"); break;
    case 11: SetSAtt(item->SA, "DisallowTransfering <>"); break;
    default:
        // Repair entries are numbered by AddRepairOptions from REPAIR_OPTION_BASE, which has to
        // agree with the 100 used here. Value 103, for example, selects RepairSkillIndex[3], as
        // that table is read from index 1.
        if (value >= 101 && value <= 100 + NUMREPAIRSKILLS) DoFieldRepair(GB, PC, item, RepairSkillIndex[value - 100]);
        break;
    }
}

// The registry receives the addresses of the variables, which works because they all have static
// lifetime. A further gear pointer that must survive an action belongs in this list; a local copy
// would not be cleared.
void Register() {
    Attach_SmartPointer("InfoGear: GearPtr", &InfoGear);
    Attach_SmartPointer("InfoGB: GameBoardPtr", &InfoGB);
    Attach_SmartPointer("BP_Source: GearPtr", &BP_Source);
    Attach_SmartPointer("BP_Focus: GearPtr", &BP_Focus);
    Attach_SmartPointer("BPK_Owner: GearPtr", &BPK_Owner);
    Attach_SmartPointer("BPK_PC: GearPtr", &BPK_PC);
    Attach_SmartPointer("BPK_Item: GearPtr", &BPK_Item);
}

// Decides who can be reached by stepping: active master gears of the player's team always, those
// of the lancemate team either all with includePets or only where a pilot is present whose NAS_CID
// is not 0.
bool Qualifies(GearPtr g, bool includePets) {
    if (!GearPresent(g) || !IsMasterGear(g) || !GearActive(g)) return false;
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    if (team == NAV_DEFPLAYERTEAM) return true;
    if (team != NAV_LANCEMATETEAM) return false;
    if (includePets) return true;
    GearPtr pilot = LocatePilot(g);
    return GearPresent(pilot) && NAttValue(pilot->NA, NAG_PERSONAL, NAS_CID) != 0;
}

}  // namespace

// Registers the screen's pointers in every program: a gear freed while the
// screen is open (by a script, a meal, an evolving creature) must not leave
// any of them behind.
void InitBackpackScreens() {
    Register();
    ResetBackpackScreens();
}

// Brings the screen back to its starting state. The menu pointers are not set to null by hand, so
// the null tests elsewhere depend on DisposeRPGMenu clearing the pointer it is given.
void ResetBackpackScreens() {
    if (InvRPM != nullptr) DisposeRPGMenu(InvRPM);
    if (EqpRPM != nullptr) DisposeRPGMenu(EqpRPM);
    InvRPM_MaxNum = 0;
    EqpRPM_MaxNum = 0;
    ForceQuit = false;
    InfoGB = nullptr;
    BP_Source = nullptr;
    BP_Focus = nullptr;
    BP_ActiveMenu = nullptr;
    InfoGear = nullptr;
    BPK_Owner = nullptr;
    BPK_PC = nullptr;
    BPK_Item = nullptr;
    BPRD_Caption.clear();
}

// The character is both handler and owner. GB->Meks is passed by reference, so actions that put
// gears on the ground can change the head of the board's list.
void BackpackMenu(GameBoard* GB, GearPtr PC, bool StartWithInventory) {
    if (GB == nullptr) return;
    RealBackpack(GB, GB->Meks, PC, PC, StartWithInventory);
}

// Here the two roles differ: PC handles the goods while the pages show those of NPC.
void LancemateBackpack(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    if (GB == nullptr) return;
    RealBackpack(GB, GB->Meks, PC, NPC, true);
}

// Copies owner and handler into the tracked statics and works with those from then on, so the
// caller's own pointers do not follow when the player steps to another owner. Since the state is
// shared, only one such screen can be open at a time; a nested call would free the outer one's
// menus and clear its owner.
void RealBackpack(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, bool StartWithInventory) {
    if (!GearPresent(Source)) return;
    BPK_Owner = Source;
    BPK_PC = GearPresent(PC) ? PC : nullptr;
    ForceQuit = false;
    if (InvRPM != nullptr) DisposeRPGMenu(InvRPM);
    if (EqpRPM != nullptr) DisposeRPGMenu(EqpRPM);
    if (TextProgram()) DrawBPBorder();
    Rebuild(GB, BPK_Owner);
    bool inventory = StartWithInventory;
    for (;;) {
        if (TextProgram()) GameMsg(MsgString("BACKPACK_Directions"), UIZone::ZONE_BPINSTRUCTIONS, UIColor::MenuItem);
        const bool left = inventory ? DoInvMenu(GB, LList, BPK_PC, BPK_Owner) : DoEqpMenu(GB, LList, BPK_PC, BPK_Owner);
        // Besides a page's wish to leave, all reasons that can stop a page early are tested here,
        // because DoPage reports them as false, the same as a change of page.
        if (left || ForceQuit || !HandlerCanGoOn(GB) || !GearPresent(BPK_Owner)) break;
        inventory = !inventory;
    }
    if (InvRPM != nullptr) DisposeRPGMenu(InvRPM);
    if (EqpRPM != nullptr) DisposeRPGMenu(EqpRPM);
    BP_ActiveMenu = nullptr;
    BPK_Owner = nullptr;
    BPK_PC = nullptr;
}

bool DoInvMenu(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr& Source) {
    return DoPage(true, GB, LList, PC, Source);
}

bool DoEqpMenu(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr& Source) {
    return DoPage(false, GB, LList, PC, Source);
}

// The order of steps matters: sorting comes before the letters so that they follow the shown
// order, and the mass actions come last so that they are neither sorted nor given a letter.
void CreateInvMenu(GearPtr Source) {
    if (InvRPM != nullptr) DisposeRPGMenu(InvRPM);
    // The old inventory menu has just been freed. An active menu that is not the other page must
    // have been that one, so the pointer is dropped; UpdateBackpack sets it again.
    if (BP_ActiveMenu != nullptr && BP_ActiveMenu != EqpRPM) BP_ActiveMenu = nullptr;
    InvRPM = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
    InvRPM->Mode = RPMNOCLEANUP;
    if (TextProgram()) AttachMenuDesc(InvRPM, UIZone::ZONE_BPINFO);
    InvRPM_MaxNum = BuildInventoryMenu(InvRPM, Source, CHEAT_INVMENU_SHOWSUBITEM);
    if (!CHEAT_INVMENU_NOSORT) {
        if (CHEAT_INVMENU_SHOWSUBITEM) {
            RPMSortAlpha_WithSubItem(InvRPM);
        } else {
            RPMSortAlpha(InvRPM);
        }
    }
    if (InvRPM->NumItem == 0) {
        // The placeholder carries -1, so choosing it leaves the screen just as cancelling does.
        AddRPGMenuItem(InvRPM, I18N_MsgString("CreateInvMenu", "no inventory items"), -1);
    } else {
        AlphaKeyMenu(InvRPM);
    }
    AddPageKeys(InvRPM, true);
    AddMassActions(InvRPM);
}

// Unlike the inventory, this page is left in the order BuildEquipmentMenu gives, and gets letters
// only if the switch asks for them.
void CreateEqpMenu(GearPtr Source) {
    if (EqpRPM != nullptr) DisposeRPGMenu(EqpRPM);
    if (BP_ActiveMenu != nullptr && BP_ActiveMenu != InvRPM) BP_ActiveMenu = nullptr;
    EqpRPM = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_EQPMENU);
    EqpRPM->Mode = RPMNOCLEANUP;
    if (TextProgram()) AttachMenuDesc(EqpRPM, UIZone::ZONE_BPINFO);
    EqpRPM_MaxNum = BuildEquipmentMenu(EqpRPM, Source);
    if (EqpRPM->NumItem == 0) {
        AddRPGMenuItem(EqpRPM, std::string(1, '\0') + I18N_MsgString("CreateEqpMenu", "no equipped items"), -1);
    } else if (CHEAT_EQPMENU_ADDMENUKEY) {
        AlphaKeyMenu(EqpRPM);
    }
    AddPageKeys(EqpRPM, false);
    // The mass actions go in before the meter because they depend on the entry count. With the
    // meter's two lines already there, an empty page would count 3 and offer to drop everything.
    AddMassActions(EqpRPM);
    if (CHEAT_EQPMENU_SHOWMASSMETER && GearPresent(Source)) AddMassMeter(EqpRPM, Source);
}

void UpdateBackpack(GearPtr Source) {
    // The page being run is rebuilt under the same role.
    const bool activeWasEqp = BP_ActiveMenu != nullptr && BP_ActiveMenu == EqpRPM;
    // Both roles are noted before anything is freed, as afterwards the old addresses can no longer
    // be compared.
    const bool activeWasInv = BP_ActiveMenu != nullptr && BP_ActiveMenu == InvRPM;
    CreateInvMenu(Source);
    CreateEqpMenu(Source);
    if (activeWasInv) BP_ActiveMenu = InvRPM;
    if (activeWasEqp) BP_ActiveMenu = EqpRPM;
    // Text programs draw both pages once, here. Graphical ones draw through the redraw procedure
    // passed to SelectMenu.
    if (TextProgram()) {
        DisplayMenu(InvRPM, nullptr);
        DisplayMenu(EqpRPM, nullptr);
    }
}

void ThisItemWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, GearPtr Item) {
    ThisItemWasSelected(GB, LList, PC, Source, Item, false);
}

// Shows the item's menu again and again until a negative value, a forced quit, or the loss of
// item, owner or handler. A sub-entry gets nothing but the exit line.
void ThisItemWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Source, GearPtr Item, bool SubEntry) {
    if (!GearPresent(Item) || !GearPresent(Source)) return;
    BPK_Item = Item;
    // True when the menu was opened without a backpack around it. Only then is BPK_Owner cleared
    // at the end; within RealBackpack that would make DoPage find its Source absent and close the
    // whole screen after each item.
    const bool ownScreen = BPK_Owner == nullptr;
    if (ownScreen || BPK_Owner != Source) BPK_Owner = Source;
    const bool pcGiven = GearPresent(PC);
    if (pcGiven) BPK_PC = PC;
    int16_t top = 1;
    int16_t sel = 1;
    int32_t value = -1;
    do {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
        GearPtr owner = BPK_Owner;
        // BPK_PC may still hold a handler from the surrounding screen, so a call without one keeps
        // passing null. A given handler that was freed by an action also turns into null here.
        GearPtr pc = pcGiven ? BPK_PC : nullptr;
        if (!SubEntry) AddItemEntries(menu, LList, pc, owner, BPK_Item);
        AddRPGMenuItem(menu, MsgString("BACKPACK_ExitTIWS"), -1);
        if (CHEAT_THISITEMWASSELECTED_ADDMENUKEY) AlphaKeyMenu(menu);
        // The menu is built anew on each pass, so the cursor is put back by position. After a lock
        // is switched, it rests on the opposite entry, which has taken the same place.
        menu->TopItem = top;
        menu->SelectItem = sel;
        BP_Focus = BPK_Item;
        BP_Source = owner;
        InfoGB = GB;
        value = SelectMenu(menu, TextProgram() ? nullptr : FocusOnOneItemRedraw);
        top = menu->TopItem;
        sel = menu->SelectItem;
        // The menu is freed before the action runs, since actions may open menus of their own.
        if (menu != nullptr) DisposeRPGMenu(menu);
        DoItemAction(GB, LList, pc, owner, BPK_Item, value);
        // The item or its owner may be gone after the action.
        if (!GearPresent(BPK_Item) || !GearPresent(BPK_Owner)) break;
    } while (value >= 0 && !ForceQuit && HandlerCanGoOn(GB));
    BPK_Item = nullptr;
    if (ownScreen) BPK_Owner = nullptr;
}

// Returns the qualifying gear after Current and wraps round at the end: in a list A, B, C, A leads
// to B and C leads to A. A Current that is not among them gives the first, and if nobody qualifies
// Current itself comes back.
GearPtr FindNextPC(GameBoard* GB, GearPtr Current, bool IncludePets) {
    if (GB == nullptr) return Current;
    GearPtr first = nullptr;
    bool seen = false;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!Qualifies(g, IncludePets)) continue;
        if (first == nullptr) first = g;
        // Tested before the comparison with Current, so that Current is not returned in the very
        // pass that finds it.
        if (seen) return g;
        if (g == Current) seen = true;
    }
    if (first == nullptr) return Current;
    return first;
}

// The mirror of FindNextPC: in a list A, B, C, B leads to A. For A there is no predecessor yet
// when it is found, so the walk runs on and returns the last, C. A Current that is not found gives
// the last as well, but a null Current gives null.
GearPtr FindPrevPC(GameBoard* GB, GearPtr Current, bool IncludePets) {
    if (Current == nullptr) return nullptr;
    if (GB == nullptr) return Current;
    GearPtr prev = nullptr;
    GearPtr last = nullptr;
    bool found = false;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!Qualifies(g, IncludePets)) continue;
        if (g == Current && !found) {
            found = true;
            if (prev != nullptr) return prev;
        }
        prev = g;
        last = g;
    }
    if (last == nullptr) return Current;
    return last;
}

void PlainRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
}

namespace {

// Draws the board, the frame and the page not being run, which the caller passes as other. It
// depends on DoPage having set InfoGB, BP_Source and BP_ActiveMenu beforehand.
void PageRedraw(RPGMenu* other) {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    DrawBPBorder();
    if (other != nullptr) DisplayMenu(other, nullptr);
    DrawBackpackHeader(InfoGB, BP_Source);
    GameMsg(MsgString("BACKPACK_Directions"), UIZone::ZONE_BPINSTRUCTIONS, UIColor::MenuItem);
    if (BP_ActiveMenu != nullptr && GearPresent(BP_Source)) {
        const int32_t v = CurrentMenuItemValue(BP_ActiveMenu);
        // Values below 1 belong to commands, the mass meter or the placeholder and have no gear to
        // describe.
        if (v >= 1) LongformGearInfo(LocateGearByNumber(BP_Source, v), InfoGB, UIZone::ZONE_BPINFO);
    }
}

}  // namespace

void InvRedraw() { PageRedraw(EqpRPM); }

void EqpRedraw() { PageRedraw(InvRPM); }

void FocusOnOneItemRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    DrawBPBorder();
    if (GearPresent(BP_Focus)) LongformGearInfo(BP_Focus, InfoGB, UIZone::ZONE_BPINFO);
    DrawBackpackHeader(InfoGB, BP_Source);
    // The item menu occupies the inventory zone, so only the equipment page is drawn beside it.
    // When the item menu was opened without a backpack there is no such page, and the directions
    // are left out too.
    if (EqpRPM != nullptr) {
        DisplayMenu(EqpRPM, nullptr);
        GameMsg(MsgString("BACKPACK_Directions"), UIZone::ZONE_BPINSTRUCTIONS, UIColor::MenuItem);
    }
}
