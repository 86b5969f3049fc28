// The shop dialog: its menu of services, the wares menu, buying a copy of
// an offered part and buying magazines.  The wares list lives while the
// dialog is open; the offered parts themselves are never handed over, so a
// bought item stays on offer.
#include <array>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "modes/services.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/menus.h"

namespace {

// The repair skills of the shop menu's rows 1..6: Mecha Repair, Medicine,
// First Aid, Bio Technology, General Repair, Cybertech.
constexpr std::array<int16_t, 6> REPAIR_SKILLS = {15, 16, 20, 22, 23, 24};
// These repeat three entries of REPAIR_SKILLS for the rows that hang on one skill: reloading and
// cyberware.
constexpr int16_t SKILL_MECHAREPAIR = 15;
constexpr int16_t SKILL_GENERALREPAIR = 23;
constexpr int16_t SKILL_CYBERTECH = 24;

// The value of a sub-item row: choosing it buys nothing.
constexpr int32_t SUBITEM_VALUE = -2;

bool KnowsSkill(GearPtr npc, int16_t skill) { return NAttValue(npc->NA, NAG_SKILL, skill) > 0; }

// The same attribute that SellGear pays into and BuyCopy charges.
int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }

// A numbered variant of a message of the section: key + 1..4.
std::string Variant(const char* section, const char* key) {
    return I18N_MsgString(section, std::string(key) + BStr(1 + Random(4)));
}

// Searches the components at every depth but never an inventory, the same ground CollectAmmo
// covers. The magazine row therefore appears only when there is something to list.
bool HasAmmoAmongComponents(GearPtr part) {
    for (GearPtr g = part->SubCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_AMMO || HasAmmoAmongComponents(g)) return true;
    }
    return false;
}

void CollectAmmo(GearPtr& clips, GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // The clones form a list of their own that the caller must dispose. They are appended in
        // the order found, and equal magazines are not merged, so two of a kind make two rows.
        if (g->G == GG_AMMO) AppendGear(clips, CloneGear(g));
        CollectAmmo(clips, g->SubCom);
    }
}

// Hands a bought part over: into the customer's inventory when there is no
// board or the customer can carry it, else onto the board off the map on
// the customer's side.
void GiveBoughtPart(GameBoard* GB, GearPtr part, GearPtr pc) {
    if (part == nullptr) return;
    if (GB == nullptr || IsLegalSlot(pc, part)) {
        InsertInvCom(pc, part);
        return;
    }
    int32_t team = NAttValue(pc->NA, NAG_LOCATION, NAS_TEAM);
    // A lancemate's purchase goes to the player's team, the only team whose gears CreateMechaMenu
    // lists.
    if (team == NAV_LANCEMATETEAM) team = NAV_DEFPLAYERTEAM;
    SetNAtt(part->NA, NAG_LOCATION, NAS_TEAM, team);
    DeployMek(GB, part, false);
}

// "Buy It" over one part, shared by the purchase dialog and the magazines.
void BuyCopy(GameBoard* GB, GearPtr pc, GearPtr npc, GearPtr part) {
    const std::string name = GearName(part);
    const int32_t cost = PurchasePrice(pc, npc, part);
    // Having exactly the price is enough: 500 credits buy a part at 500, 499 do not. Nothing has
    // been cloned or handed over yet when the sale fails here.
    if (Credits(pc) < cost) {
        DialogMSG(ReplaceHash(MsgString("BUY_CANTAFFORD"), name));
        ServiceReply(ReplaceHash(Variant("PurchaseGear", "BUYNOCASH"), name, BStr(cost)));
        return;
    }
    // The copy is made before any money moves, so a failed clone costs the customer nothing.
    GearPtr copy = CloneGear(part);
    if (copy == nullptr) return;
    GiveBoughtPart(GB, copy, pc);
    AddNAtt(pc->NA, NAG_EXPERIENCE, NAS_CREDITS, -cost);
    ServiceReply(ReplaceHash(Variant("PurchaseGear", "BUYREPLY"), name, BStr(cost)));
    DialogMSG(ReplaceHash(MsgString("BUY_YOUHAVEBOUGHT"), name));
    // The copy is still valid here: it now belongs to the customer's inventory or to the board.
    ShoppingXP(pc, copy);
}

// The label of a part inside an offered item.
std::string PartLabel(GearPtr part) {
    std::string label = FullGearName(part);
    switch (part->G) {
    case GG_WEAPON:
        label += "  (DC:" + BStr(ScaleDC(WeaponDC(part), part->Scale)) + ")";
        break;
    case GG_SHIELD:
    case GG_EXARMOR:
        label += "  [AC:" + BStr(GearCurrentArmor(part)) + "]";
        break;
    case GG_AMMO: {
        const int32_t capacity = part->Stat[STAT_AMMOPRESENT];
        // Shows what is left, not what was spent: a magazine of 40 with 15 spent reads "(25/40a)".
        const int32_t left = capacity - NAttValue(part->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
        label += "  (" + BStr(left) + "/" + BStr(capacity) + "a)";
        break;
    }
    case GG_CONSUMABLE:
        label += "  (" + BStr(part->Stat[3]) + ")";
        break;
    default:
        break;
    }
    return label;
}

// Sub-item rows for the inventory, then the components, of the part; a
// mecha among them is opened only with the mecha option.
void AddSubItemRows(RPGMenu* menu, GearPtr part, int level) {
    // Three blanks a level, so the parts of an offered item start at 3 and their own parts at 6.
    const std::string indent(static_cast<size_t>(3 * level), ' ');
    for (int pass = 0; pass < 2; ++pass) {
        // A plus marks something carried in the inventory, an angle bracket a built-in component.
        const char* marker = pass == 0 ? "+" : ">";
        for (GearPtr g = pass == 0 ? part->InvCom : part->SubCom; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            // The row starts with a zero character. It is built by count because the literal "\0"
            // would convert to an empty string and the character would be lost.
            AddRPGMenuItem(menu, std::string(1, '\0') + indent + marker + PartLabel(g), SUBITEM_VALUE);
            // Without the option the mecha still gets its own row; only its contents are left out.
            if (g->G != GG_MECHA || CHEAT_BUYSTUFF_MECHA_SHOWSUBITEM) AddSubItemRows(menu, g, level + 1);
        }
    }
}

std::string WaresLine(RPGMenu* menu, GearPtr pc, GearPtr npc, GearPtr item) {
    std::string text = FullGearName(item);
    // A mecha never shows its scale; another item does from scale 1 up, so one of scale 2 ends in
    // "(SF2)".
    if (item->G != GG_MECHA && item->Scale > 0) text += "(SF" + BStr(item->Scale) + ")";
    // The padding is worked out against the menu, so the menu must exist before its lines are
    // made.
    return PadMenuLine(menu, text, " $" + BStr(PurchasePrice(pc, npc, item)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Buying

void BuyAmmoClips(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Weapon) {
    if (!GearPresent(PC) || !GearPresent(NPC) || !GearPresent(Weapon)) return;
    GearPtr clips = nullptr;
    CollectAmmo(clips, Weapon->SubCom);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    int32_t n = 0;
    for (GearPtr c = clips; c != nullptr; c = c->Next) {
        // Values count from 1 in list order, which is how the choice is looked up in clips below.
        // The price shown is only a label: BuyCopy works it out again when the magazine is bought.
        AddRPGMenuItem(menu, GearName(c) + " ($" + BStr(PurchasePrice(PC, NPC, c)) + ")", ++n);
    }
    AlphaKeyMenu(menu);
    AddRPGMenuItem(menu, "EXIT", -1);
    // The dialog stays open after a purchase, so several magazines can be bought in a row. The
    // menu need not be rebuilt, because buying copies a clip and leaves the list as it was.
    for (;;) {
        SERV_GB = GB;
        SERV_INFO = clips;
        const int32_t choice = SelectServiceMenu(menu, BrowseListRedraw);
        if (choice == -1 || !GearPresent(PC)) break;
        GearPtr clip = choice > 0 ? RetrieveGearSib(clips, choice) : nullptr;
        if (clip != nullptr) BuyCopy(GB, PC, NPC, clip);
    }
    DisposeRPGMenu(menu);
    // SERV_INFO still points at the clips, so it is cleared before they are freed.
    SERV_INFO = nullptr;
    DisposeGear(clips);
}

namespace services {

// Runs the dialog over one offered part. The part stays in the list it came from; only BuyCopy's
// clone changes hands, so the caller can go on using its list afterwards.
void PurchaseGear(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Part) {
    if (!GearPresent(PC) || !GearPresent(NPC) || !GearPresent(Part)) return;
    const std::string name = GearName(Part);
    const std::string cost = BStr(PurchasePrice(PC, NPC, Part));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("PurchaseGear", "Buy It"), name, cost), 1);
    if (Part->G == GG_MECHA) {
        AddRPGMenuItem(menu, I18N_MsgString("PurchaseGear", "View Tech Stats"), 3);
        if (SAttValueToInt(Part->SA, SATT_TRANSFORMABLE) > 0) {
            AddRPGMenuItem(menu, ReplaceHash(I18N_MsgString("BACKPACK", "Transformation"), name), 5);
        }
    }
    if (Part->SubCom != nullptr || Part->InvCom != nullptr) AddRPGMenuItem(menu, MsgString("SERVICES_BrowseParts"), 2);
    // Magazines are offered only for parts of scale 0 that hold ammunition somewhere among their
    // components.
    if (Part->Scale == 0 && HasAmmoAmongComponents(Part)) AddRPGMenuItem(menu, MsgString("SERVICES_BuyClips"), 4);
    AddRPGMenuItem(menu, I18N_MsgString("PurchaseGear", "Search Again"), -1);
    ServiceReply(ReplaceHash(Variant("PurchaseGear", "BuyPROMPT"), name, cost));

    // Browsing, the technical description and the transformation menu come
    // back to this dialog; buying, the magazines and leaving end it.
    int32_t choice = -1;
    do {
        // Set again every round, since the part browser and the transformation menu run between
        // two choices.
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        SERV_INFO = Part;
        choice = SelectServiceMenu(menu, FocusOnOneRedraw);
        // This break leaves the loop itself, while those in the switch leave only the switch and
        // let the loop condition decide. The menu is disposed either way.
        if (!GearPresent(PC) || !GearPresent(Part)) break;
        switch (choice) {
        case 1:
            BuyCopy(GB, PC, NPC, Part);
            break;
        case 2:
            ShopMechaPartBrowser(GB, Part);
            break;
        case 3:
            ServiceReply(MechaDescription(Part));
            // The text programs print the reply at once: give the player
            // time to read the long description.
            if (CurrentProgramKind() != ProgramKind::Graphical) EndOfGameMoreKey();
            break;
        case 4:
            BuyAmmoClips(GB, PC, NPC, Part);
            break;
        case 5:
            UserTransformation(GB, Part, true);
            break;
        default:
            ServiceReply(ReplaceHash(Variant("PurchaseGear", "BUYCANCEL"), name, cost));
            break;
        }
    } while (choice == 2 || choice == 3 || choice == 5);
    DisposeRPGMenu(menu);
}

}  // namespace services

// ---------------------------------------------------------------------------
// The wares menu and the shop menu

void BrowseWares(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Wares) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    int32_t n = 0;
    for (GearPtr item = Wares; item != nullptr; item = item->Next) {
        if (!GearPresent(item)) continue;
        // Only present items take a number; part rows share SUBITEM_VALUE. A rifle with two part
        // rows followed by a vest gives the values 1, -2, -2, 2.
        AddRPGMenuItem(menu, WaresLine(menu, PC, NPC, item), ++n, FormatDescString(item));
        // Mecha and other items each have their own option for showing what is inside.
        const bool open = item->G == GG_MECHA ? CHEAT_BUYSTUFF_MECHA_SHOWSUBITEM : CHEAT_BUYSTUFF_SHOWSUBITEM;
        if (open) AddSubItemRows(menu, item, 1);
    }
    // With nothing on offer the menu is dropped and no dialog opens.
    if (menu == nullptr || menu->NumItem == 0) {
        DisposeRPGMenu(menu);
        return;
    }
    if (CHEAT_BUYSTUFF_SORT) RPMSortAlpha_WithSubItem(menu);
    if (CHEAT_BUYSTUFF_SHOWSUBITEM || CHEAT_BUYSTUFF_MECHA_SHOWSUBITEM) AlphaKeyMenu(menu);
    menu->Mode = RPMNOCLEANUP;
    for (;;) {
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        // Back to the whole list, since PurchaseGear leaves SERV_INFO on a single item or null.
        SERV_INFO = Wares;
        const int32_t choice = SelectServiceMenu(menu, BrowseListRedraw);
        if (choice == -1 || !GearPresent(PC) || !GearPresent(NPC)) break;
        // Catches the part rows with their -2, which stand for no item of the list.
        if (choice < -1) {
            DialogMSG(I18N_MsgString("BrowseWares", "You can not buy only it"));
            continue;
        }
        GearPtr item = RetrieveGearSib(Wares, choice);
        if (item != nullptr) services::PurchaseGear(GB, PC, NPC, item);
    }
    DisposeRPGMenu(menu);
}

namespace {

// Builds the main menu from the shopkeeper's skills, the work there is to do and the keywords in
// Wares. The row values are a contract with ActOnShopChoice: 0 for the wares, 1 to 6 for repairs,
// below -1 for the other services and -1 to leave.
RPGMenu* CreateShopMenu(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Wares, GearPtr wareList) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    if (NumSiblingGears(wareList) > 0) AddRPGMenuItem(menu, I18N_MsgString("OpenShop", "Browse Wares"), 0);
    for (size_t i = 0; i < REPAIR_SKILLS.size(); ++i) {
        if (!KnowsSkill(NPC, REPAIR_SKILLS[i])) continue;
        const int32_t cost = RepairAllCost(GB, REPAIR_SKILLS[i]);
        // A skill with nothing to repair gets no row, so the repair rows shown can skip numbers.
        if (cost <= 0) continue;
        // The position in REPAIR_SKILLS gives both the message and the value. Medicine, at index
        // 1, uses SERVICES_OSRSP2 and value 2, and ActOnShopChoice subtracts the 1 again.
        AddRPGMenuItem(menu,
                       MsgString("SERVICES_OSRSP" + BStr(i + 1)) + " [$" + BStr(ScalePrice(PC, NPC, cost)) + "]",
                       static_cast<int32_t>(i + 1));
    }
    // Reload costs are asked for with customer and shopkeeper and shown as they come, while the
    // repair costs above still go through ScalePrice.
    const int32_t charsCost = ReloadCharsCost(GB, PC, NPC);
    if (charsCost > 0 && KnowsSkill(NPC, SKILL_GENERALREPAIR)) {
        AddRPGMenuItem(menu, MsgString("SERVICES_ReloadCharsPrompt") + " [$" + BStr(charsCost) + "]", -4);
    }
    const int32_t mechaCost = ReloadMechaCost(GB, PC, NPC);
    if (mechaCost > 0 && KnowsSkill(NPC, SKILL_MECHAREPAIR)) {
        AddRPGMenuItem(menu, MsgString("SERVICES_ReloadMeksPrompt") + " [$" + BStr(mechaCost) + "]", -3);
    }
    if (AStringHasBString(Wares, "DELIVERY")) AddRPGMenuItem(menu, MsgString("SERVICES_ExpressDelivery"), -8);
    if (KnowsSkill(NPC, SKILL_CYBERTECH)) AddRPGMenuItem(menu, MsgString("SERVICES_CybInstall"), -7);
    AddRPGMenuItem(menu, MsgString("SERVICES_SellStuff"), -5);
    // Either the keyword or the skill is enough, so a mechanic who sells no mecha still offers
    // this row.
    if (AStringHasBString(Wares, "MECHA") || KnowsSkill(NPC, SKILL_MECHAREPAIR)) {
        AddRPGMenuItem(menu, MsgString("SERVICES_MechaService"), -2);
    }
    AddRPGMenuItem(menu, MsgString("SERVICES_Inventory"), -6);
    AddRPGMenuItem(menu, I18N_MsgString("OpenShop", "Exit Shop"), -1);
    return menu;
}

void ActOnShopChoice(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr wareList, int32_t choice) {
    switch (choice) {
    case 0:
        BrowseWares(GB, PC, NPC, wareList);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        // The case labels keep choice within 1 to 6, so the index stays within the six skills.
        RepairAllFrontEnd(GB, PC, NPC, REPAIR_SKILLS[static_cast<size_t>(choice - 1)]);
        break;
    case -2:
        BrowseMecha(GB, PC, NPC);
        break;
    case -3:
        DoReloadMecha(GB, PC, NPC);
        break;
    case -4:
        DoReloadChars(GB, PC, NPC);
        break;
    case -5:
        // PC is passed twice: as the seller whose inventory is shown and as the customer who is
        // paid.
        SellStuff(GB, PC, PC, NPC);
        break;
    case -6:
        BackpackMenu(GB, PC, true);
        break;
    case -7:
        InstallCyberware(GB, PC, NPC);
        break;
    case -8:
        ExpressDelivery(GB, PC, NPC);
        break;
    // Leaving, -1, lands here and does nothing; the loop in OpenShop ends on it.
    default:
        break;
    }
}

}  // namespace

// Makes the stock once, then shows the main menu and carries out the choice until the customer
// leaves or either party is gone.
void OpenShop(GameBoard* GB, GearPtr PC, GearPtr NPC, const std::string& Wares) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    // This function owns the list. Its draws are seeded from the shopkeeper's stored numbers and
    // the board's clock: with seed 1000, restock second 40000 and clock 50000, 90000 / 86400 adds
    // 1 and the seed is 1001. Coming back before the next restock starts from the same seed.
    GearPtr wareList = CreateWaresList(GB, NPC, Wares);
    int32_t choice = -1;
    do {
        // Rebuilt after every service, because a repair or a reload changes the costs and may
        // remove its own row.
        RPGMenu* menu = CreateShopMenu(GB, PC, NPC, Wares, wareList);
        SERV_GB = GB;
        SERV_PC = PC;
        SERV_CUSTOMER = PC;
        SERV_NPC = NPC;
        // The main menu shows no single gear, and this also drops whatever the last service left
        // here.
        SERV_INFO = nullptr;
        choice = SelectServiceMenu(menu, BasicServiceRedraw);
        DisposeRPGMenu(menu);
        ActOnShopChoice(GB, PC, NPC, wareList, choice);
    } while (choice != -1 && GearPresent(PC) && GearPresent(NPC));
    // Cleared before the wares are freed, since browsing can leave SERV_INFO pointing into the
    // list.
    SERV_INFO = nullptr;
    DisposeGear(wareList);
}
