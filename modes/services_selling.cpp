// Selling and the mecha service: one gear turned into credits (honest
// shopkeepers refuse stolen goods and the attempt costs the customer), the
// selling screen over a seller's inventory, and the service menu over the
// player team's parked mecha.
//
// A sold gear is freed at once, so every walk takes its next gear before it
// sells one, and a sold mecha ends the dialog that was showing it.
#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "modes/services.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

// These trait numbers go to AddReputation as they stand, but are negated to read the trait's value
// from NAG_CHARDESCRIPTION.
constexpr int16_t TRAIT_HEROIC = 1;
constexpr int16_t TRAIT_LAWFUL = 2;
constexpr int16_t TRAIT_RENOWNED = 6;
constexpr int16_t SKILL_MECHAREPAIR = 15;

// Random(4) gives 0 to 3, so the suffix runs from 1 to 4: a key such as SELLREPLY needs the
// messages SELLREPLY1 to SELLREPLY4.
std::string Variant(const char* section, const char* key) {
    return I18N_MsgString(section, std::string(key) + BStr(1 + Random(4)));
}

bool Stolen(GearPtr part) { return AStringHasBString(GearSAttValue(part, "TYPE"), "STOLEN"); }

// A PILOT attribute counts only on a master gear; on any other gear it is ignored and does not
// block a sale.
bool PilotAssigned(GearPtr part) { return IsMasterGear(part) && !GearSAttValue(part, "PILOT").empty(); }

// Refuses stolen goods at an honest shopkeeper; true when refused.
bool RefusedAsStolen(GearPtr pc, GearPtr npc, GearPtr part) {
    // Only a character can refuse. An NPC gear of any other kind takes stolen goods without a
    // check.
    if (!Stolen(part) || npc->G != GG_CHARACTER) return false;
    // Heroism helps honesty but villainy does not hurt it. Lawful -10 with heroic 15 gives l = 5
    // and a refusal; lawful -10 with heroic -30 stays at -10 and the goods are taken. A total of
    // exactly 0 still refuses.
    const int32_t heroic = NAttValue(npc->NA, NAG_CHARDESCRIPTION, -TRAIT_HEROIC);
    const int32_t l = NAttValue(npc->NA, NAG_CHARDESCRIPTION, -TRAIT_LAWFUL) + (heroic > 0 ? heroic : 0);
    if (l < 0) return false;
    ServiceReply(MsgString("SERVICES_StolenResponse"));
    DialogMSG(MsgString("SERVICES_StolenDesc"));
    const int16_t cid = Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID));
    // The goods are refused either way, but the penalties stop once the reaction score is -21 or
    // lower. From -20 one more loss of 1 to 6 can still apply, so the score can end at -26.
    if (NAttValue(pc->NA, NAG_REACTIONSCORE, cid) > -21) {
        AddReputation(pc, TRAIT_LAWFUL, -1);
        // The chance grows with the shopkeeper's honesty: l = 30 costs renown in 30 of 200 cases,
        // l = 0 in none.
        if (Random(200) < l) AddReputation(pc, TRAIT_RENOWNED, -1);
        AddNAtt(pc->NA, NAG_REACTIONSCORE, cid, -(1 + Random(6)));
    }
    return true;
}

// Rows for the parts inside an item, indented with blanks: they can be
// looked at but not sold on their own.
void AddPartRows(RPGMenu* menu, GearPtr seller, GearPtr part, int level) {
    // Inventory comes before components, and each level adds two blanks. The value is again the
    // number in the seller's whole tree, so SellStuff can find the part and see that its parent is
    // not the seller.
    for (GearPtr list : {part->InvCom, part->SubCom}) {
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            AddRPGMenuItem(menu, std::string(static_cast<size_t>(2 * level), ' ') + FullGearName(g),
                           FindGearIndex(seller, g));
            AddPartRows(menu, seller, g, level + 1);
        }
    }
}

// One row per carried item of the seller, valued by its number in the
// seller's tree (and, with the option, rows for the parts inside).
void AddInventoryRows(RPGMenu* menu, GearPtr seller) {
    for (GearPtr g = seller->InvCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // The number is valid only while the seller's tree is unchanged, which is why SellStuff
        // builds its rows anew after every choice.
        AddRPGMenuItem(menu, FullGearName(g), FindGearIndex(seller, g));
        if (CHEAT_SELLSTUFF_SHOWSUBITEM) AddPartRows(menu, seller, g, 1);
    }
}

// Sells every carried item of the seller without asking; stolen goods may
// still be refused.
void SellAll(GearPtr seller, GearPtr pc, GearPtr npc) {
    GearPtr g = seller->InvCom;
    while (g != nullptr && GearPresent(seller) && GearPresent(pc)) {
        GearPtr next = g->Next;
        GearPtr part = g;
        // The list head goes in by reference, so selling the first item moves seller->InvCom on.
        // The result is not needed: an item that is refused, forbidden or piloted stays where it
        // is and the walk goes on.
        if (GearPresent(part)) services::SellGear(seller->InvCom, part, pc, npc, true);
        g = next;
    }
}

// Runs the dialog of one mecha until it is sold, the player leaves, or one of the three gears is
// gone. The menu is rebuilt every round because a repair, a sale from its inventory or a
// transformation can change which rows apply and what they cost.
void ThisMechaWasSelectedLoop(GameBoard* GB, GearPtr mek, GearPtr PC, GearPtr NPC) {
    for (;;) {
        if (!GearPresent(mek) || !GearPresent(PC) || !GearPresent(NPC)) return;
        const std::string name = GearName(mek);
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        // A mecha that stands on the map gets no row to sell it, though its inventory can still be
        // sold.
        if (!OnTheMap(mek)) AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("SERVICES", "Sell"), name), 1);
        const int32_t repair = RepairMasterCost(mek, SKILL_MECHAREPAIR);
        if (repair > 0) {
            AddRPGMenuItem(menu, MsgString("SERVICES_OSRSP1") + " [$" + BStr(ScalePrice(PC, NPC, repair)) + "]", 2);
        }
        AddRPGMenuItem(menu, MsgString("SERVICES_SellMekInv"), 4);
        if (mek->G == GG_MECHA && SAttValueToInt(mek->SA, SATT_TRANSFORMABLE) > 0) {
            AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("BACKPACK", "Transformation"), name), 5);
        }
        AddRPGMenuItem(menu, MsgString("SERVICES_BrowseParts"), 3);
        AddRPGMenuItem(menu, MsgString("SERVICES_Exit"), -1);
        // Set again every round, since the dialogs opened below put their own gear into SERV_INFO:
        // SellStuff the seller, SellGear the item on sale.
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        SERV_INFO = mek;
        const int32_t choice = SelectServiceMenu(menu, FocusOnOneRedraw);
        DisposeRPGMenu(menu);
        switch (choice) {
        case 1: {
            GearPtr part = mek;
            // The gear is freed when sold: the dialog ends without it.
            if (services::SellGear(GB->Meks, part, PC, NPC, false)) {
                SERV_INFO = nullptr;
                return;
            }
            break;
        }
        case 2:
            RepairOneFrontEnd(GB, mek, PC, NPC, SKILL_MECHAREPAIR);
            break;
        case 3:
            ShopMechaPartBrowser(GB, mek);
            break;
        case 4:
            // The mecha is the seller here, but PC stays the customer and receives the credits.
            SellStuff(GB, mek, PC, NPC);
            break;
        case 5:
            UserTransformation(GB, mek, true);
            break;
        default:
            return;
        }
    }
}

}  // namespace

namespace services {

// Returns true only when the gear was sold; Part is then null and its gear freed. On false the
// gear still belongs to its owner. List must be the list that holds Part, because the gear is
// unlinked from its head.
bool SellGear(GearPtr& List, GearPtr& Part, GearPtr PC, GearPtr NPC, bool Automatic) {
    if (!GearPresent(PC) || !GearPresent(NPC) || !GearPresent(Part)) return false;
    if (RefusedAsStolen(PC, NPC, Part)) return false;
    const bool stolen = Stolen(Part);
    const std::string name = GearName(Part);
    // Worked out once, so the amount in the prompt is the amount paid.
    const int32_t price = SellingPrice(PC, NPC, Part);
    const bool forbidden = CheckAlongPath_DisallowSelling(Part);
    int32_t choice = -1;
    if (Automatic) {
        // Selling everything at once passes over a gear with a pilot too.
        choice = !forbidden && !PilotAssigned(Part) ? 1 : -1;
    } else {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        // A sales ban is reported before an assigned pilot. Both rows carry -1, so choosing one is
        // the same as declining.
        if (forbidden) {
            AddRPGMenuItem(menu, I18N_MsgString("SellGear", "YouCannotSellIt"), -1);
        } else if (PilotAssigned(Part)) {
            AddRPGMenuItem(menu, I18N_MsgString("SellGear", "ItHasAPilotAssigned"), -1);
        } else {
            AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("SellGear", "Sell it"), name, BStr(price)), 1);
        }
        AddRPGMenuItem(menu, I18N_MsgString("SellGear", "Maybe later"), -1);
        ServiceReply(ReplaceHash(Variant("SellGear", "SELLPROMPT"), name, BStr(price)));
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        SERV_INFO = Part;
        choice = SelectServiceMenu(menu, FocusOnOneRedraw);
        DisposeRPGMenu(menu);
        // The customer and the gear are tested again once the menu closes, before anything is
        // paid.
        if (!GearPresent(PC) || !GearPresent(Part)) return false;
    }
    // An item passed over by Sell All also ends here, so it gives the cancel reply too.
    if (choice != 1) {
        ServiceReply(ReplaceHash(Variant("SellGear", "SELLCANCEL"), name, BStr(price)));
        return false;
    }
    // Everything that reads the gear comes before RemoveGear: the experience award and the
    // comparison with SERV_INFO both need Part intact.
    AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, price);
    ServiceReply(ReplaceHash(Variant("SellGear", "SELLREPLY"), name, BStr(price)));
    DialogMSG(ReplaceHash(I18N_MsgString("SellGear", "Sold"), name, BStr(price)));
    ShoppingXP(PC, Part);
    // Reached only with a buyer who did not refuse, so dealing in stolen goods costs lawfulness
    // here as well.
    if (stolen) AddReputation(PC, TRAIT_LAWFUL, -5);
    // The dialog left SERV_INFO on this gear; without the reset it would point at freed memory.
    if (SERV_INFO == Part) SERV_INFO = nullptr;
    RemoveGear(List, Part);
    Part = nullptr;
    return true;
}

}  // namespace services

void SellStuff(GameBoard* GB, GearPtr Seller, GearPtr PC, GearPtr NPC) {
    int16_t top = 1, selected = 1;
    bool first = true;
    for (;;) {
        if (!GearPresent(Seller) || !GearPresent(PC) || !GearPresent(NPC)) return;
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        if (menu == nullptr) return;
        AddInventoryRows(menu, Seller);
        // Counted on the same tree as the row numbers, and handed with the choice to
        // LocateGearByNumber.
        const int32_t count = CountGearIndex(Seller);
        // Sorted before Sell All and Exit are added, so those two keep their places at the top and
        // the bottom.
        if (CHEAT_SELLSTUFF_SORT) RPMSortAlpha_WithSubItem(menu);
        if (CHEAT_SELLSTUFF_SHOWSUBITEM) AlphaKeyMenu(menu);
        // Offered from two rows up; rows for inner parts count as well.
        if (menu->NumItem > 1) AddRPGMenuItem_Top(menu, -1, I18N_MsgString("SellStuff", "SellAll"), -2, "");
        AddRPGMenuItem(menu, MsgString("SERVICES_Exit"), -1);
        // On the first round there is no saved position, so the new menu keeps its own.
        if (CHEAT_SELLSTUFF_KEEPPOSITION && !first) {
            menu->TopItem = top;
            menu->SelectItem = selected;
        }
        first = false;
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        SERV_INFO = Seller;
        const int32_t choice = SelectServiceMenu(menu, BrowseTreeRedraw);
        // Read before the menu is disposed, for the next round.
        top = menu->TopItem;
        selected = menu->SelectItem;
        DisposeRPGMenu(menu);
        if (choice == -1) return;
        if (choice == -2) {
            SellAll(Seller, PC, NPC);
        } else if (choice < -1) {
            DialogMSG(I18N_MsgString("SellStuff", "You can not sell only it"));
        } else {
            // Only an item the seller carries is sold; the rows of the parts
            // inside it refuse.
            GearPtr part = LocateGearByNumber(Seller, choice, false, count, "SellStuff");
            // The parent test turns away parts inside an item, and IsInvCom turns away the
            // seller's own components.
            if (GearPresent(part) && part->Parent == Seller && IsInvCom(part)) {
                services::SellGear(Seller->InvCom, part, PC, NPC, false);
            } else {
                DialogMSG(I18N_MsgString("SellStuff", "You can not sell only it"));
            }
        }
    }
}

RPGMenu* CreateMechaMenu(GameBoard* GB) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    if (GB != nullptr) {
        int32_t n = 0;
        for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            // Counts every present gear, listed or not, because the value is a position in
            // GB->Meks and not a row number. With an enemy mecha first and two parked team mecha
            // after it, the rows carry 2 and 3.
            ++n;
            if (NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM && !GearActive(g)) {
                AddRPGMenuItem(menu, FullGearName(g), n);
            }
        }
    }
    // Each row keeps its value when sorted; Exit is added afterwards so that it stays last.
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("SERVICES_Exit"), -1);
    return menu;
}

void ThisMechaWasSelected(GameBoard* GB, int32_t Position, GearPtr PC, GearPtr NPC) {
    if (GB == nullptr) return;
    // Position is the value of a CreateMechaMenu row, counted from 1. If no gear is found there,
    // control goes back to the list.
    GearPtr mek = RetrieveGearSib(GB->Meks, Position);
    if (mek != nullptr) ThisMechaWasSelectedLoop(GB, mek, PC, NPC);
}

void BrowseMecha(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    for (;;) {
        if (!GearPresent(PC) || !GearPresent(NPC)) return;
        // Rebuilt every round: a sale frees a gear and shifts the positions of those after it.
        RPGMenu* menu = CreateMechaMenu(GB);
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        // Without a board the menu holds only the Exit row.
        SERV_INFO = GB != nullptr ? GB->Meks : nullptr;
        const int32_t choice = SelectServiceMenu(menu, BrowseListRedraw);
        DisposeRPGMenu(menu);
        if (choice == -1) return;
        if (choice > 0) ThisMechaWasSelected(GB, choice, PC, NPC);
    }
}
