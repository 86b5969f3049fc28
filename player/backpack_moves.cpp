// Moving items on the player's order: equipping and unequipping, dropping,
// handing over to the player's side and picking up.  Every result goes to
// the message log; equipping, unequipping and each item picked up cost one
// reaction time when a board is given, dropping and trading nothing.
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvholder.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"
#include "ui/title.h"

// Title shared by the redraws of the transfer and field headquarters screens. It is set before a
// menu opens and cleared when it closes, because a redraw draws the title box whenever this is not
// empty.
std::string BPRD_Caption;

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// A null redraw is passed in a text program, so the redraw procedures at the end are used by the
// graphical one.
RedrawProcedureType Redraw(RedrawProcedureType graphical) { return TextProgram() ? nullptr : graphical; }

// One action's time of the character; nothing without a board.
void ChargeAction(GameBoard* GB, GearPtr PC) {
    if (GB != nullptr) WaitAMinute(GB, PC, ReactionTime(PC));
}

// Looks the message up by section and key, then puts the name in place of its "#".
std::string Say(const std::string& section, const std::string& key, const std::string& name) {
    return ReplaceHash(I18N_MsgString(section, key), name);
}

// The team of the player's side counts lancemates as team 1.
int32_t SideTeam(GearPtr g) {
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    return team == NAV_LANCEMATETEAM ? NAV_DEFPLAYERTEAM : team;
}

// Unlinks the gear from whichever list of its parent holds it.
void UnlinkFromParent(GearPtr g) {
    GearPtr parent = g->Parent;
    // A gear lying directly on a board has no parent and stays linked where it is; taking it from
    // the board's list is left to the caller.
    if (parent == nullptr) return;
    if (IsInvCom(g)) {
        DelinkGear(parent->InvCom, g);
    } else {
        DelinkGear(parent->SubCom, g);
    }
}

// Visits the master's tree depth-first (a gear, then its carried list, then
// its installed list) and hands each gear held or worn by a part, or lying
// in a carried container, to act.  The next gear is read before the current
// one moves, and the walk goes on into a moved gear's own lists.
template <typename Act>
void WalkEquipment(GearPtr list, GearPtr master, Act act) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;
        // A gear carried directly by the master has the master as its parent and is passed over. A
        // sword in a hand has the hand as parent and is handed to act; a bag in the master's
        // inventory stays, but the things inside it are handed over one by one.
        if (GearPresent(g) && g->Parent != nullptr && g->Parent != master && IsInvCom(g)) act(g);
        WalkEquipment(g->InvCom, master, act);
        WalkEquipment(g->SubCom, master, act);
        g = next;
    }
}

bool ConfirmDropAll() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_YESNOMENU);
    menu->Mode = RPMNORMAL;
    AddRPGMenuItem(menu, I18N_MsgString("DropAllFrontEnd", "Cancel"), -1);
    AddRPGMenuItem(menu, I18N_MsgString("DropAllFrontEnd", "OK"), 1);
    // The menu gets no redraw procedure, so its box is drawn once beforehand.
    if (!TextProgram()) InfoBox(UIZone::ZONE_YESNOMENU);
    const int32_t v = SelectMenu(menu, nullptr);
    if (menu != nullptr) DisposeRPGMenu(menu);
    // Any result other than the OK entry's 1, a cancel included, counts as a refusal.
    return v == 1;
}

// Moves the gear into the receiver's inventory when it may go there.
void GiveOne(GearPtr receiver, GearPtr g) {
    // A gear barred from transfer is passed over without a message, while one the receiver cannot
    // hold stays where it is and is reported.
    if (CheckAlongPath_DisallowTransfering(g)) return;
    const std::string name = GearName(g);
    if (IsLegalSlot(receiver, g)) {
        UnlinkFromParent(g);
        InsertInvCom(receiver, g);
        DialogMSG(Say("TradeAllFrontend", "ItemTraded", name));
    } else {
        DialogMSG(Say("TradeAllFrontend", "NotTraded", name));
    }
}

// Takes one gear (or none) from the board into the character's inventory.
void TakeOne(GameBoard* GB, GearPtr PC, GearPtr gear, int32_t& cash) {
    // Three outcomes: the gear is taken, it is there but does not fit, or there is none. The two
    // failure messages are held back when money was found, since the attempt then brought
    // something.
    if (GearPresent(gear) && IsLegalSlot(PC, gear)) {
        DelinkGear(GB->Meks, gear);
        // A carried gear has no tile or team of its own, so its board location goes once it is off
        // the board's list. The second group of attributes goes too when NAS_ORIGINALHOME is
        // negative, and otherwise stays with the gear.
        StripNAtt(gear, NAG_LOCATION);
        if (NAttValue(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME) < 0) StripNAtt(gear, NAG_PARALOCATION);
        InsertInvCom(PC, gear);
        SetSAtt(gear->SA, "HOME <>");
        DialogMSG(ReplaceHash(MsgString("YOU_GET_?"), GearName(gear)));
        const int32_t nid = NAttValue(gear->NA, NAG_NARRATIVE, NAS_NID);
        // A gear with a nonzero NAS_NID tells the scripts it was taken: with 12, the trigger is
        // TRIGGER_GETITEM followed by "12".
        if (nid != 0) SetTrigger(GB, std::string(TRIGGER_GETITEM) + std::to_string(nid));
    } else if (GearPresent(gear)) {
        if (cash == 0) DialogMSG(ReplaceHash(MsgString("CANT_GET_?"), GearName(gear)));
    } else if (cash == 0) {
        DialogMSG(I18N_MsgString("PCGetItem", "No item found"));
    }
    if (cash > 0) {
        DialogMSG(ReplaceHash(MsgString("YouFind$"), std::to_string(cash)));
        GearPtr pilot = LocatePilot(PC);
        if (GearPresent(pilot)) AddNAtt(pilot->NA, NAG_EXPERIENCE, NAS_CREDITS, cash);
        // Cleared through the reference so that picking up everything pays once: with 50 found and
        // three items, the first call reports the 50 and the next two see 0.
        cash = 0;
    }
    // Reached on each path, so an attempt that takes nothing also costs its reaction time.
    ChargeAction(GB, PC);
}

}  // namespace

// ---------------------------------------------------------------------------
// Equipping

void EquipItemFrontend(GameBoard* GB, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
    // The entries' values are gear numbers within PC's tree, and count is handed back to
    // LocateGearByNumber to turn the choice into a slot.
    const int32_t count = BuildSlotMenu(menu, PC, Item);
    if (menu->NumItem == 0) AddRPGMenuItem(menu, Say("EquipItemFrontend", "cannot equip", GearName(Item)), -1);
    int32_t v = -1;
    // Repeats for values below -1, which get a message. A slot of 0 or more, or the -1 of a
    // cancel, ends the loop after one pass.
    do {
        BP_Source = PC;
        BP_Focus = Item;
        v = SelectMenu(menu, Redraw(FocusOnOneItemRedraw));
        if (v < -1) {
            DialogMSG(I18N_MsgString("EquipItemFrontend", "You can not install to it"));
        } else if (v >= 0) {
            DialogMSG(Say("EquipItemFrontend", "You equip", GearName(Item)));
            GearPtr slot = LocateGearByNumber(PC, v, false, count, "EquipItemFrontend");
            EquipItem(GB, PC, slot, Item);
            // Checked after equipping, because the result depends on where the weapon now sits and
            // which hands are still free.
            if (CHEAT_SHOW_NEEDHAND && GearPresent(Item) && Item->G == GG_WEAPON) {
                bool needHand = false;
                int16_t withHand = 0;
                const int16_t mod = WeaponWeightModifier(Item, DefaultAtOp(Item), PC, needHand, withHand);
                if (needHand) {
                    if (mod < 0) {
                        // With a negative modifier, the sign of withHand picks the message: below
                        // 0 the weapon is reported as too heavy alone, otherwise as lacking a free
                        // hand and too heavy.
                        DialogMSG(I18N_MsgString("EquipItemFrontend", withHand < 0 ? "TooHeavy" : "NoFreeHand_TooHeavy"));
                    } else {
                        DialogMSG(I18N_MsgString("EquipItemFrontend", "NeedHand"));
                    }
                } else if (mod < 0) {
                    // An internal inconsistency, not a message for the player.
                    ErrorMessage("EquipItemFrontend ***BUG***");
                }
            }
            // Filling a hand can take away the free hand that other weapons rely on, so those are
            // checked too. Item is passed along to be left out, having been reported above.
            if (CHEAT_SHOW_NEEDHAND && GearPresent(slot) && slot->G == GG_HOLDER && slot->S == GS_HAND) {
                Check_WeaponsNeedHand(PC, Item);
            }
        }
    } while (v < -1);
    if (menu != nullptr) DisposeRPGMenu(menu);
}

// Gears of the same kind as Item leave the slot first, while other kinds stay. Each removal costs
// its own reaction time, so replacing one gear on a board costs two: one to unequip and one to
// equip.
void EquipItem(GameBoard* GB, GearPtr PC, GearPtr Slot, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Slot) || !GearPresent(Item)) return;
    for (GearPtr g = Slot->InvCom; g != nullptr;) {
        // UnequipItem relinks the gear into another list, so its successor here must be read
        // first.
        GearPtr next = g->Next;
        if (GearPresent(g) && g->G == Item->G) UnequipItem(GB, PC, g);
        g = next;
    }
    UnlinkFromParent(Item);
    InsertInvCom(Slot, Item);
    ChargeAction(GB, PC);
}

void UnequipFrontend(GameBoard* GB, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    DialogMSG(Say("UnequipFrontend", "You unequip", GearName(Item)));
    UnequipItem(GB, PC, Item);
}

// The gear must be out of its old list before GivePartToPC, which links it into a new one without
// unlinking it.
void UnequipItem(GameBoard* GB, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    if (Item->Parent != nullptr && IsInvCom(Item)) DelinkGear(Item->Parent->InvCom, Item);
    GivePartToPC(GB, Item, PC);
    ChargeAction(GB, PC);
}

void GivePartToPC(GameBoard* GB, GearPtr Part, GearPtr PC) {
    if (!GearPresent(Part) || !GearPresent(PC)) return;
    // Without a board the part goes into the inventory even where it is not legal, as there is
    // nowhere else to put it. With a board, a part that does not fit is placed there instead, on
    // the team of the character's side.
    if (GB == nullptr || IsLegalSlot(PC, Part)) {
        InsertInvCom(PC, Part);
        return;
    }
    SetNAtt(Part->NA, NAG_LOCATION, NAS_TEAM, SideTeam(PC));
    DeployMek(GB, Part, false);
}

// An absent character counts as having no hands. A hand must also be active and sit in a good
// module, so one on a wrecked arm does not count.
bool Handless(GearPtr PC) {
    if (!GearPresent(PC)) return true;
    GearPtr hand = SeekActiveIntrinsic(PC, GG_HOLDER, GS_HAND, CHEAT_ENABLECOCKPITBARRIER_HAND);
    return !GearPresent(hand) || !InGoodModule(hand);
}

void Check_WeaponsNeedHand(GearPtr PC, GearPtr Item) {
    // With a free hand left no weapon can be short of one, so the tree need not be searched.
    if (!GearPresent(PC) || HasFreeHand(PC)) return;
    // A named type rather than a lambda, because the walk has to call itself for the carried and
    // installed lists of each gear.
    struct Walk {
        GearPtr pc;
        GearPtr item;
        void operator()(GearPtr list) const {
            for (GearPtr g = list; g != nullptr; g = g->Next) {
                if (!GearPresent(g)) continue;
                // The excepted weapon is skipped but its own lists are still walked. A null item
                // leaves out nothing, as when a hand has just been extracted.
                if (g->G == GG_WEAPON && g != item) {
                    bool needHand = false;
                    int16_t withHand = 0;
                    WeaponWeightModifier(g, DefaultAtOp(g), pc, needHand, withHand);
                    if (needHand) DialogMSG(Say("Check_WeaponsNeedHand", "KEIKOKU", GearName(g)));
                }
                (*this)(g->InvCom);
                (*this)(g->SubCom);
            }
        }
    };
    const Walk walk{PC, Item};
    walk(PC->InvCom);
    walk(PC->SubCom);
}

// ---------------------------------------------------------------------------
// Dropping

void DropFrontEnd(GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    // PC may sit inside another gear, so the position, and off the map the team, come from the
    // outermost gear.
    GearPtr root = FindRoot(PC);
    if (!GearPresent(root)) return;
    if (Item->Parent != nullptr && IsInvCom(Item)) DelinkGear(Item->Parent->InvCom, Item);
    SetNAtt(Item->NA, NAG_LOCATION, NAS_X, NAttValue(root->NA, NAG_LOCATION, NAS_X));
    SetNAtt(Item->NA, NAG_LOCATION, NAS_Y, NAttValue(root->NA, NAG_LOCATION, NAS_Y));
    // A root on the map leaves the item's team as it is. Off the map, a team of 0 or the
    // lancemates' becomes the player's, and another team is copied unchanged.
    if (!OnTheMap(root)) {
        // The item keeps its root's side: only the player's side (and a
        // root of no team) makes it the player's.
        int32_t team = NAttValue(root->NA, NAG_LOCATION, NAS_TEAM);
        if (team == 0 || team == NAV_LANCEMATETEAM) team = NAV_DEFPLAYERTEAM;
        SetNAtt(Item->NA, NAG_LOCATION, NAS_TEAM, team);
    }
    // The item becomes the sibling right after the root, so the head of the list never changes.
    // Dropping A and then B leaves the order root, B, A.
    Item->Parent = root->Parent;
    Item->Next = root->Next;
    root->Next = Item;
    DialogMSG(Say("DropFrontEnd", "You drop", GearName(Item)));
}

void DropAllFrontEnd(GameBoard*, GearPtr&, GearPtr PC, GearPtr List) {
    if (!ConfirmDropAll()) return;
    for (GearPtr g = List; g != nullptr;) {
        GearPtr next = g->Next;
        // Barred gears are skipped without a message. The successor was read above because a
        // dropped gear's Next already points into the root's list.
        if (GearPresent(g) && !CheckAlongPath_DisallowDropping(g)) DropFrontEnd(PC, g);
        g = next;
    }
}

void DropEqpAllFrontEnd(GameBoard*, GearPtr&, GearPtr PC, GearPtr Master) {
    if (!GearPresent(Master) || !ConfirmDropAll()) return;
    // Two walks are needed, as each starts from one of the master's lists. Things lying directly
    // in its inventory are not touched; DropAllFrontEnd serves for those.
    WalkEquipment(Master->InvCom, Master, [&](GearPtr g) {
        if (!CheckAlongPath_DisallowDropping(g)) DropFrontEnd(PC, g);
    });
    WalkEquipment(Master->SubCom, Master, [&](GearPtr g) {
        if (!CheckAlongPath_DisallowDropping(g)) DropFrontEnd(PC, g);
    });
}

// ---------------------------------------------------------------------------
// Trading

GearPtr TradeFrontEnd_GetDest(GameBoard* GB, GearPtr PC, GearPtr Item, GearPtr LList) {
    bool ranged = false;
    int32_t cx = 0;
    int32_t cy = 0;
    // In an unsafe area the trade still goes on, but the receivers are limited by distance from
    // PC. Without a board there is no such limit.
    if (GB != nullptr && !IsSafeArea(GB)) {
        DialogMSG(MsgString("TRANSFER_UNSAFE"));
        ranged = true;
        cx = NAttValue(PC->NA, NAG_LOCATION, NAS_X);
        cy = NAttValue(PC->NA, NAG_LOCATION, NAS_Y);
    }
    const int32_t team = SideTeam(PC);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
    int32_t n = 0;
    for (GearPtr g = LList; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // Gears that are not offered are counted as well, so that the value matches the gear's
        // place when RetrieveGearSib looks it up in LList.
        ++n;
        if (!IsMasterGear(g)) continue;
        // The range test passes 10 and refuses 11. CHEAT_TRADE_NOTSAFEAREA skips the whole
        // condition, so it also lets in other teams and PC itself.
        const bool ok = CHEAT_TRADE_NOTSAFEAREA ||
                        (g != PC && SideTeam(g) == team && (!ranged || (OnTheMap(g) && Range(g, cx, cy) < 11)));
        if (!ok) continue;
        AddRPGMenuItem(menu, CHEAT_TRADE_LANCEMATEMENUNAME ? LancemateMenuName(LList, g) : GearName(g), n);
    }
    AlphaKeyMenu(menu);
    if (menu->NumItem == 0) AddRPGMenuItem(menu, I18N_MsgString("TradeFrontEnd", "CannotTrade"), -1);
    // A null Item means that everything is handed over, which also chooses the other caption
    // below.
    InfoGear = Item;
    BP_Source = LList;
    BP_ActiveMenu = menu;
    BPRD_Caption.clear();
    if (!TextProgram()) {
        BPRD_Caption = Item != nullptr ? Say("TradeFrontEnd", "GiveTo", GearName(Item))
                                       : I18N_MsgString("TradeFrontEnd", "AllGiveTo");
        if (BPRD_Caption.size() > 255) BPRD_Caption.resize(255);
    }
    const int32_t v = SelectMenu(menu, Redraw(TransferRedraw));
    if (menu != nullptr) DisposeRPGMenu(menu);
    // The menu has just been disposed of, so TransferRedraw must not find it through this pointer
    // any more.
    BP_ActiveMenu = nullptr;
    BPRD_Caption.clear();
    return v > 0 ? RetrieveGearSib(LList, v) : nullptr;
}

void TradeFrontEnd(GameBoard* GB, GearPtr PC, GearPtr Item, GearPtr LList) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    GearPtr dest = TradeFrontEnd_GetDest(GB, PC, Item, LList);
    if (!GearPresent(dest)) return;
    // The destination menu does not test whether the item fits, so it is tested here; a refusal
    // leaves the item where it was.
    if (IsLegalSlot(dest, Item)) {
        UnlinkFromParent(Item);
        InsertInvCom(dest, Item);
        DialogMSG(ReplaceHash(MsgString("BACKPACK_ItemTraded"), GearName(Item)));
    } else {
        DialogMSG(ReplaceHash(MsgString("BACKPACK_NotTraded"), GearName(Item)));
    }
}

void TradeAllFrontend(GameBoard* GB, GearPtr PC, GearPtr List, GearPtr LList) {
    if (!GearPresent(PC)) return;
    // The receiver is asked for once and used for the whole list. GiveOne tests each gear, so some
    // may stay behind while others go.
    GearPtr dest = TradeFrontEnd_GetDest(GB, PC, nullptr, LList);
    if (!GearPresent(dest)) return;
    for (GearPtr g = List; g != nullptr;) {
        GearPtr next = g->Next;
        if (GearPresent(g)) GiveOne(dest, g);
        g = next;
    }
}

void TradeEqpAllFrontend(GameBoard* GB, GearPtr PC, GearPtr Master, GearPtr LList) {
    if (!GearPresent(PC) || !GearPresent(Master)) return;
    GearPtr dest = TradeFrontEnd_GetDest(GB, PC, nullptr, LList);
    if (!GearPresent(dest)) return;
    // The receiver is fixed before the walks. The contents of a container that moves are visited
    // after it and handed over on their own.
    WalkEquipment(Master->InvCom, Master, [&](GearPtr g) { GiveOne(dest, g); });
    WalkEquipment(Master->SubCom, Master, [&](GearPtr g) { GiveOne(dest, g); });
}

// ---------------------------------------------------------------------------
// Picking up

GearPtr SelectVisibleItem(GameBoard* GB, GearPtr PC, int16_t X, int16_t Y, bool& PickAll) {
    // Cleared first, so that a null result is unambiguous: with PickAll true it means everything,
    // with false nothing there or nothing chosen.
    PickAll = false;
    const int16_t n = NumVisibleItemsAtSpot(GB, X, Y);
    if (n == 0) return nullptr;
    if (n == 1) return FindVisibleItemAtSpot(GB, X, Y);
    DialogMSG(MsgString("GET_WHICH_ITEM?"));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CENTERMENU);
    // The values are the 1-based places among the visible items of the tile, the same numbering
    // used below to fetch the chosen one.
    for (int16_t i = 1; i <= n; ++i) AddRPGMenuItem(menu, GearName(GetVisibleItemAtSpot(GB, X, Y, i)), i);
    AddRPGMenuItem_Top(menu, -1, I18N_MsgString("SelectVisibleItem", "PickUpAll"), -5, "");
    InfoGear = GearPresent(PC) ? PC : nullptr;
    InfoGB = GB;
    const int32_t v = SelectMenu(menu, Redraw(GetItemRedraw));
    if (menu != nullptr) DisposeRPGMenu(menu);
    if (v == -5) {
        PickAll = true;
        return nullptr;
    }
    return v > 0 ? GetVisibleItemAtSpot(GB, X, Y, static_cast<int16_t>(v)) : nullptr;
}

void PCGetItem(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || Handless(PC)) {
        DialogMSG(I18N_MsgString("PCGetItem", "you need hands"));
        return;
    }
    if (GB == nullptr) return;
    const int16_t x = static_cast<int16_t>(NAttValue(PC->NA, NAG_LOCATION, NAS_X));
    const int16_t y = static_cast<int16_t>(NAttValue(PC->NA, NAG_LOCATION, NAS_Y));
    int32_t cash = Ransack(GB, x, y);
    // Vision is brought up to date before the visible items are counted, so the choice rests on
    // what PC can see now.
    VisionCheck(GB, PC);
    bool pickAll = false;
    GearPtr item = SelectVisibleItem(GB, PC, x, y, pickAll);
    if (!pickAll) {
        TakeOne(GB, PC, item, cash);
        return;
    }
    // Repeats the tests a choice from the menu implies: on this tile, visible and not a master
    // gear. TakeOne may unlink the gear, hence the successor read beforehand, and it charges time
    // for each gear tried.
    for (GearPtr g = GB->Meks; g != nullptr;) {
        GearPtr next = g->Next;
        if (GearPresent(g) && !IsMasterGear(g) && NAttValue(g->NA, NAG_LOCATION, NAS_X) == x &&
            NAttValue(g->NA, NAG_LOCATION, NAS_Y) == y && MekVisible(GB, g)) {
            TakeOne(GB, PC, g, cash);
        }
        g = next;
    }
}

// ---------------------------------------------------------------------------
// Redraws

void GetItemRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    InfoBox(UIZone::ZONE_CENTERMENU);
}

void TransferRedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    if (!BPRD_Caption.empty()) {
        InfoBox(UIZone::ZONE_FHQTITLE);
        CMessage(BPRD_Caption, UIZone::ZONE_FHQTITLE, UIColor::InfoHiLight);
    }
    InfoBox(UIZone::ZONE_FHQMENU);
    InfoBox(UIZone::ZONE_FHQINFO);
    if (BP_ActiveMenu != nullptr && BP_Source != nullptr) {
        const int32_t v = CurrentMenuItemValue(BP_ActiveMenu);
        // The value is a place in BP_Source. The placeholder shown when nobody can receive the
        // item has -1 and leaves the box empty.
        if (v > 0) LongformGearInfo(RetrieveGearSib(BP_Source, v), InfoGB, UIZone::ZONE_FHQINFO);
    }
}
