// Managing an arena unit from its headquarters: the mecha and pilot screens
// with their actions, hiring saved characters, buying designs, selling,
// and repairs paid from the unit's credits.  Money always comes from and
// goes to the unit; prices follow the unit's Shopping (its team value).
#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "modes/randchar.h"
#include "platform/paths.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/menus.h"
#include "ui/title.h"

namespace {

// Returned by RecurseFix for an absent gear. It lies far above the 0 that marks a problem, so it
// can't drag down the minimum taken over a tree.
constexpr int16_t NO_REPAIR = 32766;
// A menu result ExamineLoop tests for beside -1 and the gear numbers. It must stay below 1, or it
// would be taken for a gear's position.
constexpr int32_t MENU_ORDER_KEY = -128;

int32_t Credits(GearPtr unit) { return NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS); }

std::string Msg(const char* section, const char* key) { return I18N_MsgString(section, key); }

// The backpack and the part editor work on one list of everything the unit
// holds (the inventory first for a mecha, the components first for a
// character); afterwards every gear goes back, characters to the
// components and the rest to the inventory.  What the screen drops lands
// in the list beside its owner and so comes back as loose hardware.
GearPtr JoinUnitLists(GearPtr unit, bool inventoryFirst) {
    // Both heads are taken and the unit's fields emptied before the lists are joined, so no gear
    // hangs in the unit and in the joined list at once. Until DetachMekChar() runs, the unit holds
    // nothing, and a search through it finds nobody.
    GearPtr inv = unit->InvCom;
    GearPtr sub = unit->SubCom;
    unit->InvCom = nullptr;
    unit->SubCom = nullptr;
    GearPtr list = nullptr;
    AppendGear(list, inventoryFirst ? inv : sub);
    AppendGear(list, inventoryFirst ? sub : inv);
    // The gears now stand in a free list, so a Parent still pointing at the unit would be wrong.
    // This touches the top level alone; parts and carried items keep their parents.
    for (GearPtr g = list; g != nullptr; g = g->Next) g->Parent = nullptr;
    return list;
}

// The backpack of a mecha (its pilot handling, the equipment page first)
// or of a character (itself handling, the inventory page first).
void CallRealBackpack(GearPtr unit, GearPtr gear) {
    const bool character = gear->G == GG_CHARACTER;
    // The pilot must be looked up before JoinUnitLists() empties the unit. FindMechasPilot() walks
    // unit->SubCom and blanks the mecha's "pilot" attribute when nobody matches, so a later lookup
    // would return null and also erase a good assignment.
    GearPtr pilot = character ? gear : FindMechasPilot(unit, gear);
    GearPtr list = JoinUnitLists(unit, !character);
    RealBackpack(nullptr, list, pilot, gear, character);
    DetachMekChar(unit, list);
}

void CallMechaPartEditor(GearPtr unit, GearPtr mecha) {
    // As in CallRealBackpack(), the lookup comes before the lists are joined, because a search of
    // the emptied unit would wipe the mecha's pilot link. The result may be null for a mecha
    // without a pilot.
    GearPtr pilot = FindMechasPilot(unit, mecha);
    GearPtr list = JoinUnitLists(unit, true);
    MechaPartEditor(nullptr, list, pilot, mecha);
    DetachMekChar(unit, list);
}

// Item n (from 1) of a menu built over the present gears of the list.
GearPtr Numbered(GearPtr list, int32_t n) { return n >= 1 ? RetrieveGearSib(list, n) : nullptr; }

// A yes/no menu over ZONE_HQMENU2 with the offer (value 1) and "Search
// Again" (-1).
bool Confirm(const std::string& offer) {
    InfoBox(UIZone::ZONE_HQMENU2);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
    AddRPGMenuItem(menu, offer, 1);
    AddRPGMenuItem(menu, Msg("PurchaseGear", "Search Again"), -1);
    const int32_t choice = SelectMenu(menu, HQDisplayRedraw);
    DisposeRPGMenu(menu);
    // Any result other than 1 counts as a refusal, so leaving the menu never buys or sells.
    return choice == 1;
}

// ---- The mecha screen -------------------------------------------------------

void GetPilotForMek(GearPtr unit, GearPtr mecha) {
    RPGMenu* menu = CreateHQPilotMenu(unit);
    if (menu->NumItem > 0) {
        const int32_t n = SelectMenu(menu, FHQRedraw);
        // The menu's values are positions in unit->SubCom counted from 1. A cancel gives a value
        // below 1, Numbered() turns that into null, and the assignment stays as it was.
        GearPtr pilot = Numbered(unit->SubCom, n);
        if (pilot != nullptr) AssociatePilotMek(unit->InvCom, pilot, mecha);
    }
    DisposeRPGMenu(menu);
    UpdateHQDisplay(unit);
}

// Moves a loose item from the unit's inventory into a mecha picked by the player. The item must be
// a top-level gear of unit->InvCom, since it is delinked from that list.
void FHQ_MoveItem(GearPtr unit, GearPtr item) {
    RPGMenu* menu = CreateHQMechaMenu(unit, false);
    if (menu->NumItem == 0) {
        DialogMSG(Msg("ExamineUnitMecha", "No Meks"));
        DisposeRPGMenu(menu);
        return;
    }
    int32_t n = -1;
    do {
        RedrawHQDisplay(unit);
        CMessage(Msg("ExamineUnitMecha", "SELECT MECHA TO MOVE"), UIZone::ZONE_MENU1, UIColor::InfoHiLight);
        n = SelectMenu(menu, FHQRedraw);
        GearPtr mecha = Numbered(unit->InvCom, n);
        // Picking the item itself is refused and the question asked again; linking a gear into its
        // own inventory would make a loop in the tree.
        if (mecha != nullptr && mecha != item) {
            // The item becomes the first gear of the mecha's inventory.
            DelinkGear(unit->InvCom, item);
            // The item has to be out of the unit's list before its Next is overwritten, or the
            // gears after it would be cut off from the unit. Its old Next is no longer needed
            // here, as DelinkGear() has already closed the gap.
            item->Next = mecha->InvCom;
            item->Parent = mecha;
            mecha->InvCom = item;
            break;
        }
    } while (n != -1);
    DisposeRPGMenu(menu);
    UpdateHQDisplay(unit);
}

// The item values are the case labels of MechaActions(), so both must change together. The sign
// matters too: a value of 0 or more brings this menu back after the action, while a negative one
// (Exit -1, Sell -2) ends it.
RPGMenu* MechaActionMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
    if (CHEAT_ARENAMODE_FIELDHQINHQ) {
        AddRPGMenuItem(menu, MsgString("FHQ_GoBackpack"), 4);
        AddRPGMenuItem(menu, MsgString("FHQ_Rename"), 5);
        AddRPGMenuItem(menu, MsgString("FHQ_PartEditor"), 6);
        AddRPGMenuItem(menu, MsgString("FHQ_EditColor"), 7);
    }
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Assign Pilot"), 1);
    AddRPGMenuItem(menu, Msg("FHQ", "Select QRL"), 8);
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Sell"), -2);
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Repair"), 3);
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Exit"), -1);
    if (CHEAT_ARENAMODE_MECHAHQ_ADDMENUKEY) AlphaKeyMenu(menu);
    return menu;
}

// Gears other than mecha get this short menu, which keeps the pilot, colour and part editor
// actions away from hardware that has no use for them. Value 9 is handled in MechaActions().
RPGMenu* HardwareActionMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU2);
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Move"), 9);
    AddRPGMenuItem(menu, Msg("ExamineUnitMecha", "Exit"), -1);
    return menu;
}

// Runs the actions on one gear of the inventory until a negative choice.
void MechaActions(GameBoard* board, GearPtr unit, GearPtr gear) {
    const bool mecha = gear->G == GG_MECHA;
    RPGMenu* menu = mecha ? MechaActionMenu() : HardwareActionMenu();
    SetItemByValue(menu, 4);
    int32_t a = -1;
    do {
        a = SelectMenu(menu, HQDisplayRedraw);
        switch (a) {
            case 4: CallRealBackpack(unit, gear); break;
            case 5: Rename_Mecha(nullptr, gear); break;
            case 6: CallMechaPartEditor(unit, gear); break;
            case 7: SelectColors(gear, FHQRedraw); break;
            case 1: GetPilotForMek(unit, gear); break;
            case 8: FHQ_SelectQRL(board, gear); break;
            // A completed sale frees the gear, so it must not be touched again. The negative value
            // ends the loop right after this case, and it does so as well when the player declines
            // the offer.
            case -2: arena::SellGear(unit, gear); break;
            case 3: FixSingleGear(unit, gear); break;
            // The choice is set to -1 by hand because a moved item no longer belongs to the unit's
            // own inventory, and a second move from there would fail to find it. A cancelled move
            // closes the menu too.
            case 9: FHQ_MoveItem(unit, gear); a = -1; break;
            default: break;
        }
    } while (a >= 0);
    DisposeRPGMenu(menu);
}

// ---- The pilot screen --------------------------------------------------------

void ViewBiography(GearPtr pc) {
    SAttPtr lines = nullptr;
    StoreSAtt(lines, Msg("ExamineUnitPilots", "BIOGRAPHY"));
    StoreSAtt(lines, GearSAttValue(pc, "Bio1"));
    MoreText(lines, -1, HQDisplayRedraw);
    DisposeSAtt(lines);
}

// The character leaves the unit as a character file; without a written file
// it stays.
void QuitUnit(GearPtr unit, GearPtr pc) {
    // The character is taken out first so that the later SaveUnit() writes the unit without them.
    // If no character file results, InsertSubCom() puts them back and nothing is freed.
    DelinkGear(unit->SubCom, pc);
    if (!SaveChar(pc)) {
        ErrorMessage_Fork("WARNING: QuitUnit(): " + Quoted(GearName(pc)) + " stays: no character file was written.");
        InsertSubCom(unit, pc);
        return;
    }
    // Reached once the character file exists. Writing the character before the unit means that an
    // interruption between the two leaves the character in both files rather than in neither.
    SaveUnit(unit);
    DisposeGear(pc);
}

// The counterpart of GetPilotForMek(): the pilot is fixed and the mecha is chosen. Both end in
// AssociatePilotMek() with the unit's inventory, so the link is made in the same way from either
// screen.
void GetMekForPilot(GearPtr unit, GearPtr pc) {
    RedrawHQDisplay(unit);
    RPGMenu* menu = CreateHQMechaMenu(unit, false);
    if (menu->NumItem > 0) {
        GearPtr mecha = Numbered(unit->InvCom, SelectMenu(menu, FHQRedraw));
        if (mecha != nullptr) AssociatePilotMek(unit->InvCom, pc, mecha);
    }
    DisposeRPGMenu(menu);
    UpdateHQDisplay(unit);
}

// The values match the cases of PilotActions(). "Quit" is negative because QuitUnit() may free the
// character, after which the action loop must not run again.
RPGMenu* PilotActionMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
    if (CHEAT_ARENAMODE_INVENTORYINHQ) AddRPGMenuItem(menu, Msg("GameOptionMenu", "Inventory"), 4);
    AddRPGMenuItem(menu, Msg("ExamineUnitPilots", "View Biography"), 3);
    AddRPGMenuItem(menu, Msg("ExamineUnitPilots", "Assign"), 1);
    AddRPGMenuItem(menu, Msg("ExamineUnitPilots", "Training"), 2);
    AddRPGMenuItem(menu, Msg("ExamineUnitPilots", "Quit"), -2);
    AddRPGMenuItem(menu, Msg("ExamineUnitPilots", "Exit"), -1);
    if (CHEAT_ARENAMODE_PILOTSHQ_ADDMENUKEY) AlphaKeyMenu(menu);
    return menu;
}

void PilotActions(GearPtr unit, GearPtr pc) {
    RPGMenu* menu = PilotActionMenu();
    SetItemByValue(menu, 4);
    int32_t a = -1;
    do {
        a = SelectMenu(menu, HQDisplayRedraw);
        switch (a) {
            case 4: CallRealBackpack(unit, pc); break;
            case 3: ViewBiography(pc); break;
            case 1: GetMekForPilot(unit, pc); break;
            case 2: DoTraining(nullptr, pc); break;
            // After this case pc may be a dead pointer. The loop condition looks only at a, and
            // ExamineLoop() builds a new menu from the unit's current list.
            case -2: QuitUnit(unit, pc); break;
            default: break;
        }
    } while (a >= 0);
    DisposeRPGMenu(menu);
}

}  // namespace

// ---- Examine screens ---------------------------------------------------------

namespace {

// Shared loop of the two examine screens; list() gives the current gear
// list (it changes as gears are sold or dismissed).
template <typename List, typename MakeMenu, typename Act>
void ExamineLoop(GearPtr unit, List list, MakeMenu makeMenu, Act act, const std::string& none) {
    // Each pass shows the menu, runs one action and builds the menu anew. list() and makeMenu()
    // are called afresh because actions can free, move or reorder gears, and the backpack screens
    // relink the whole list.
    InfoBox(UIZone::ZONE_HQMENU2);
    RPGMenu* menu = makeMenu();
    if (menu->NumItem == 0) {
        DialogMSG(none);
        DisposeRPGMenu(menu);
        return;
    }
    int32_t n = 1;
    while (menu->NumItem > 0) {
        RedrawHQDisplay(unit);
        // Puts the cursor back on the last position used. With three gears, selling number 2 makes
        // the old third gear number 2, and since n is still 2 the cursor lands on that one.
        SetItemByValue(menu, n);
        // The highlighted gear's sheet is shown beside the lists.
        INFOMEKMENU = menu;
        INFOGEAR = list();
        n = SelectMenu(menu, FHQRedraw);
        // Both globals are cleared as soon as the selection ends, so no redraw can reach a menu
        // disposed below or a gear freed by an action.
        INFOMEKMENU = nullptr;
        INFOGEAR = nullptr;
        // Leaves with the current menu still allocated; it is disposed after the loop, as is the
        // empty one when the last gear has gone.
        if (n == -1) break;
        if (n == MENU_ORDER_KEY) {
            // The order key moves the highlighted gear among its siblings.
            GearPtr held = Numbered(list(), CurrentMenuItemValue(menu));
            if (held != nullptr) SwapMenu(UIZone::ZONE_TARGETINFO, held);
        } else if (GearPtr g = Numbered(list(), n)) {
            // The sheet stays on the gear while its actions run.
            INFOGEAR = g;
            // The action may free g through a sale or a dismissal. From here on g is not read, and
            // INFOGEAR is dropped at once.
            act(g);
            INFOGEAR = nullptr;
        }
        DisposeRPGMenu(menu);
        // The item values are positions, so a menu from before the action could point at the wrong
        // gear. An empty result ends the loop.
        menu = makeMenu();
    }
    DisposeRPGMenu(menu);
    UpdateHQDisplay(unit);
}

}  // namespace

// Walks the unit's inventory, where mecha and loose hardware lie together; MechaActions() picks
// the menu by the kind of gear. An absent unit is ignored.
void ExamineUnitMecha(GameBoard* board, GearPtr unit) {
    if (!GearPresent(unit)) return;
    ExamineLoop(
        unit, [unit] { return unit->InvCom; }, [unit] { return CreateHQMechaMenu(unit, true); },
        [board, unit](GearPtr g) { MechaActions(board, unit, g); }, Msg("ExamineUnitMecha", "No Meks"));
}

void ExamineUnitPilots(GearPtr unit) {
    if (!GearPresent(unit)) return;
    ExamineLoop(
        unit, [unit] { return unit->SubCom; }, [unit] { return CreateHQPilotMenu(unit); },
        [unit](GearPtr g) { PilotActions(unit, g); }, Msg("ExamineUnitPilots", "No Characters"));
}

// ---- Hiring and buying -------------------------------------------------------

namespace {

// A sorted file menu of the pattern with "Exit" (-1) last, in ZONE_HQMENU.
RPGMenu* FileMenu(const std::string& pattern, const char* section) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU);
    BuildFileMenu(menu, pattern);
    // Sorting has to come before "Exit" is added, or "Exit" would be sorted in among the file
    // names.
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, Msg(section, "Exit"), -1);
    return menu;
}

// How many files the pattern lists.
int32_t CountFiles(const std::string& pattern) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU);
    BuildFileMenu(menu, pattern);
    // No "Exit" item is added here, unlike in FileMenu(), so the item count is the file count.
    const int32_t n = menu->NumItem;
    DisposeRPGMenu(menu);
    return n;
}

GearPtr ReadFileGears(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    // A file that can't be opened gives null, just like one without gears, and the caller reports
    // both with the same message.
    if (!in) return nullptr;
    return ReadCGears(in);
}

}  // namespace

void AddPilotToUnit(GearPtr unit) {
    if (!GearPresent(unit)) return;
    // A list that would hold only "Exit" is not offered: the player is told
    // there is no one to hire, at once or once the last file is hired.
    const std::string pattern = SAVE_CHARACTER_BASE + "*.txt";
    if (CountFiles(pattern) == 0) {
        DialogMSG(Msg("AddPilotToUnit", "No Character Files"));
        return;
    }
    DialogMSG(Msg("AddPilotToUnit", "Select Character"));
    std::string name;
    do {
        // Counted again on each pass, because a successful hire removes its file and may have
        // taken the last one.
        if (CountFiles(pattern) == 0) {
            DialogMSG(Msg("AddPilotToUnit", "No Character Files"));
            break;
        }
        RPGMenu* menu = FileMenu(pattern, "AddPilotToUnit");
        name = SelectFile(menu, HQDisplayRedraw);
        DisposeRPGMenu(menu);
        if (name.empty()) break;
        const std::string path = SAVE_GAME_DIRECTORY + TextEncode(name);
        GearPtr list = ReadFileGears(path);
        if (list == nullptr) {
            DialogMSG(Msg("AddPilotToUnit", "Corrupt File"));
            // In a do-while loop, continue goes to the condition. The name is not empty at this
            // point, so the player gets the file list again.
            continue;
        }
        RPGMenu* confirm = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU2);
        AddRPGMenuItem(confirm, Msg("AddPilotToUnit", "Hire Character"), 1);
        AddRPGMenuItem(confirm, Msg("AddPilotToUnit", "Search Again"), -1);
        const int32_t choice = SelectMenu(confirm, HQDisplayRedraw);
        DisposeRPGMenu(confirm);
        if (choice != 1) {
            // The gears read from the file belong to this function until they are handed to the
            // unit, so a refusal must free them. The file itself is left alone.
            DisposeGear(list);
            continue;
        }
        // Takes over everything the file held: characters join the components, and whatever came
        // with them goes to the inventory. The list is empty afterwards, so there is nothing left
        // to free.
        DetachMekChar(unit, list);
        // The file goes only once the unit holds the character on disk.
        if (SaveUnit(unit)) {
            PlatformRemoveFile(NativePath(path));
        } else {
            ErrorMessage_Fork("WARNING: AddPilotToUnit(): the unit was not saved; " + Quoted(path) + " stays.");
        }
        UpdateHQDisplay(unit);
    } while (!name.empty());
}

GearPtr SelectOneGear(GearPtr list) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU);
    int32_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // Absent gears are skipped without being counted, which keeps n in step with the numbering
        // Numbered() expects.
        if (!GearPresent(g)) continue;
        ++n;
        const std::string desig = GearDesig(g);
        AddRPGMenuItem(menu, desig.empty() ? GearName(g) : desig + " " + GearName(g), n);
    }
    // Sorting changes the order on screen but not the values. If the second gear of the list is
    // shown first, it still returns 2 and the right gear is found.
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, Msg("SelectOneGear", "Cancel"), -1);
    const int32_t choice = SelectMenu(menu, HQDisplayRedraw);
    DisposeRPGMenu(menu);
    return Numbered(list, choice);
}

void BuyMechsForUnit(GearPtr unit) {
    if (!GearPresent(unit)) return;
    DialogMSG(Msg("BuyMechsForUnit", "Select Design"));
    // Built once for the whole visit, since buying leaves the design files in place; the hiring
    // screen has to rebuild its menu.
    RPGMenu* menu = FileMenu("Design\\*.txt", "BuyMechsForUnit");
    std::string name;
    do {
        name = SelectFile(menu, HQDisplayRedraw);
        if (name.empty()) break;
        const std::string path = "Design\\" + name;
        std::ifstream in(NativePath(path), std::ios::binary);
        GearPtr list = in ? ReadGear(in, path) : nullptr;
        if (list == nullptr) {
            DialogMSG(Msg("BuyMechsForUnit", "Corrupt File"));
            continue;
        }
        // A file with several designs asks which one is meant; a single design goes straight to
        // the offer. Null means a cancelled choice or an absent gear, and nothing is bought.
        GearPtr pick = NumSiblingGears(list) > 1 ? SelectOneGear(list) : (GearPresent(list) ? list : nullptr);
        if (pick != nullptr) {
            arena::PurchaseGear(unit, pick);
            UpdateHQDisplay(unit);
        }
        // PurchaseGear() puts a clone into the unit, so the designs read from the file are still
        // owned here and are freed whether or not a purchase took place.
        DisposeGear(list);
    } while (!name.empty());
    DisposeRPGMenu(menu);
}

// ---- Prices --------------------------------------------------------------------

namespace arena {

void PurchaseGear(GearPtr unit, GearPtr design) {
    if (!GearPresent(unit) || !GearPresent(design)) return;
    const int32_t price = PurchasePrice(unit, design);
    const std::string offer =
        ReplaceHash(ReplaceHash(I18N_MsgString("PURCHASEGEAR_BUY"), GearName(design)), BStr(price));
    if (!Confirm(offer)) return;
    // Tested after the offer, so the player learns the price even when short of money. An exact
    // match is enough: 500 credits buy a design for 500 and leave 0.
    if (Credits(unit) < price) {
        DialogMSG(ReplaceHash(Msg("PurchaseGear", "Donot Purchased"), GearName(design)));
        return;
    }
    GearPtr copy = CloneGear(design);
    // A failed clone returns before the credits are touched, so the unit never pays for a gear it
    // did not get.
    if (copy == nullptr) return;
    InsertInvCom(unit, copy);
    AddNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
    UpdateHQDisplay(unit);
    DialogMSG(ReplaceHash(Msg("PurchaseGear", "Purchased"), GearName(copy)));
}

void SellGear(GearPtr unit, GearPtr gear) {
    if (!GearPresent(unit) || !GearPresent(gear)) return;
    // Worked out once and used for the offer, the payment and the message, so the player receives
    // exactly the sum shown.
    const int32_t price = SellingPrice(unit, gear);
    const std::string offer = ReplaceHash(ReplaceHash(Msg("SellGear", "Sell"), GearName(gear)), BStr(price));
    if (!Confirm(offer)) return;
    AddNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, price);
    UpdateHQDisplay(unit);
    DialogMSG(ReplaceHash(Msg("SellGear", "Sold"), GearName(gear), BStr(price)));
    // A gear without a Parent is taken as lying directly in the unit. In both cases it is looked
    // for in an InvCom list, so this is for carried or stored gears, not for built-in parts. The
    // message above needs the gear's name, which is why disposal comes last.
    GearPtr parent = gear->Parent != nullptr ? gear->Parent : unit;
    DelinkGear(parent->InvCom, gear);
    DisposeGear(gear);
}

}  // namespace arena

// ---- Repairs -------------------------------------------------------------------

int16_t RecurseFix(GearPtr unit, GearPtr gear) {
    // An absent gear ends the walk for its whole branch: neither it nor anything inside it is
    // repaired.
    if (!GearPresent(unit) || !GearPresent(gear)) return NO_REPAIR;
    // The lowest result in the tree is the one reported. Results of 12, 5 and -1 from a mecha and
    // its parts give -1, so one bad part is enough to raise the warning.
    int16_t worst = PitFix(gear, unit);
    for (GearPtr s = gear->SubCom; s != nullptr; s = s->Next) worst = std::min(worst, RecurseFix(unit, s));
    for (GearPtr i = gear->InvCom; i != nullptr; i = i->Next) worst = std::min(worst, RecurseFix(unit, i));
    return worst;
}

void FixEntireUnit(GearPtr unit) {
    if (!GearPresent(unit)) return;
    const int32_t before = Credits(unit);
    // Starts above 0, so a unit with nothing to repair gives no warning.
    int16_t worst = 10;
    for (GearPtr c = unit->SubCom; c != nullptr; c = c->Next) {
        if (GearPresent(c) && c->G == GG_CHARACTER) worst = std::min(worst, RecurseFix(unit, c));
    }
    for (GearPtr m = unit->InvCom; m != nullptr; m = m->Next) {
        // Mecha without a pilot are left out, so credits go to those in use. The lookup also
        // blanks a "pilot" entry that matches no character of the unit.
        if (GearPresent(m) && m->G == GG_MECHA && FindMechasPilot(unit, m) != nullptr) {
            worst = std::min(worst, RecurseFix(unit, m));
        }
    }
    // The cost is the drop in credits over the whole run. Characters are handled before mecha and
    // so draw on the money first.
    const int32_t spent = before - Credits(unit);
    if (spent > 0) DialogMSG(ReplaceHash(Msg("FixEntireUnit", "Recovery"), BStr(spent)));
    if (worst <= 0) DialogMSG(Msg("FixEntireUnit", "Some Problems"));
}

// Repairs the chosen gear whether or not it has a pilot, unlike FixEntireUnit(). The two messages
// are independent: a partial repair can report both a cost and problems.
void FixSingleGear(GearPtr unit, GearPtr gear) {
    if (!GearPresent(unit) || !GearPresent(gear)) return;
    const int32_t before = Credits(unit);
    const int16_t grade = RecurseFix(unit, gear);
    const int32_t spent = before - Credits(unit);
    if (spent > 0) DialogMSG(ReplaceHash(ReplaceHash(Msg("FixSingleGear", "Restoring"), GearName(gear)), BStr(spent)));
    if (grade <= 0) DialogMSG(Msg("FixSingleGear", "Some Problems"));
}
