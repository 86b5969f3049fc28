// Cyberware installation: a shopkeeper with Cybertech installs a cyberware
// item the customer carries into a part of the customer's body.  The fee
// depends on the surgeon's Cybertech level alone (no Shopping discount);
// the operation takes two hours, drains stamina and mental points, makes
// the customer more pragmatic and lowers the implant's trauma by the
// surgeon's rolls.
#include <algorithm>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "modes/services.h"
#include "player/menugear.h"
#include "script/interact.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

// InstallCyberware leads the player through three questions: which carried part, which place in
// the body, and whether to pay. The gear tree stays as it was until all three are answered, so a
// cancel needs no undoing; PerformInstallation then does the changes in a fixed order. Menu rows
// carry numbers, not pointers: a part is its position in the pilot's inventory, a slot its index
// in the customer's tree, and each is turned back into a gear after the choice. SERV_INFO is set
// ahead of each menu, so the setting must move with the call.
constexpr int16_t SKILL_CYBERTECH = 24;
constexpr int16_t TRAIT_PRAGMATIC = 7;
constexpr int32_t OPERATION_SECONDS = 7200;
// The value of a slot-menu row that is not a place to install into.
constexpr int32_t NOT_A_SLOT = -2;

bool IsCyberware(GearPtr g) { return GearPresent(g) && AStringHasBString(GearSAttValue(g, "TYPE"), "CYBER"); }

int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }

// The places in the customer where the part may go: the customer itself and
// its components that may take it (with the option, also the parts inside,
// as rows under their parent), valued by their numbers in the customer's
// tree; a part inside that cannot take the implant is a row that is no
// slot.
void AddSlotRows(RPGMenu* menu, GearPtr pc, GearPtr list, GearPtr part, int level) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // At level 0 a component that cannot take the part is dropped with all its contents, since
        // the continue also skips the recursion. Deeper down it stays as a row, so that what lies
        // inside it is still shown under its parent.
        const bool legal = IsLegalSubCom(g, part);
        if (level == 0 && !legal) continue;
        const std::string indent(static_cast<size_t>(3 * level), ' ');
        // The prefix is built with std::string(1, '\0') because a literal "\0" would be read as an
        // empty string and the NUL would be lost.
        const std::string text = level == 0 ? FullGearName(g) : std::string(1, '\0') + indent + FullGearName(g);
        // The index is counted from pc, not from the list at hand, because ChooseSlot resolves it
        // from pc at whatever depth the row was found.
        AddRPGMenuItem(menu, text, legal ? FindGearIndex(pc, g) : NOT_A_SLOT);
        if (CHEAT_INSTALLCYBERWARE_SHOWSUBITEM) AddSlotRows(menu, pc, g->SubCom, part, level + 1);
    }
}

RPGMenu* CreateSlotMenu(GearPtr pc, GearPtr part) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    const bool intoBody = IsLegalSubCom(pc, part);
    // The customer is the root of its own tree and so has number 0, which lets ChooseSlot look it
    // up in the same way as a component.
    if (intoBody) AddRPGMenuItem(menu, FullGearName(pc), 0);
    // With the option the customer's own parts follow as rows inside it.
    AddSlotRows(menu, pc, pc->SubCom, part, intoBody && CHEAT_INSTALLCYBERWARE_SHOWSUBITEM ? 1 : 0);
    return menu;
}

// The slot the player picks; none when cancelled.
GearPtr ChooseSlot(GearPtr pc, GearPtr part, int32_t count) {
    RPGMenu* menu = CreateSlotMenu(pc, part);
    GearPtr slot = nullptr;
    if (menu == nullptr) return nullptr;
    // A single row is taken without asking. It is sure to be a real slot, because a NOT_A_SLOT row
    // is added only beneath a row that came before it.
    if (menu->NumItem == 1) {
        slot = LocateGearByNumber(pc, menu->FirstItem->Value, false, count, "InstallCyberware");
    } else if (menu->NumItem > 1) {
        ServiceReply(MsgString("SERVICES_Cyber_SelectSlot"));
        for (;;) {
            SERV_INFO = part;
            const int32_t n = SelectServiceMenu(menu, FocusOnOneRedraw);
            // NOT_A_SLOT (-2) lands here and the question is put again; -1 falls through to the
            // break with slot still null, which the caller treats as a cancel.
            if (n < -1) {
                DialogMSG(I18N_MsgString("InstallCyberware", "You can not install to it"));
                continue;
            }
            if (n >= 0) slot = LocateGearByNumber(pc, n, false, count, "InstallCyberware");
            break;
        }
    }
    DisposeRPGMenu(menu);
    return slot;
}

}  // namespace

// The caller must dispose of the menu. Without a pilot it comes back with no rows, which
// InstallCyberware answers as having no part.
RPGMenu* CreateCyberMenu(GearPtr PC) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    GearPtr pilot = LocatePilot(PC);
    if (!GearPresent(pilot)) return menu;
    int32_t n = 0;
    for (GearPtr g = pilot->InvCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // Items that are not cyberware are counted too, because RetrieveGearSib later takes the
        // number along the same inventory. With a coat first and an implant second, the implant's
        // row has value 2.
        ++n;
        if (IsCyberware(g)) AddRPGMenuItem(menu, GearName(g), n);
    }
    return menu;
}

// Asks for the fee and takes it at once, so a true result means the credits are gone and the
// installation must follow.
bool WillingToPay(GearPtr PC, GearPtr NPC, GearPtr Part) {
    // The stored Cybertech attribute is used, not SkillValue. Doubling in 64 bits before the clamp
    // keeps a large cost from overflowing.
    const int32_t price = Clamp32(
        2 * static_cast<int64_t>(SkillAdvCost(nullptr, Clamp16(NAttValue(NPC->NA, NAG_SKILL, SKILL_CYBERTECH)))));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    AddRPGMenuItem(menu, MsgString("SERVICES_Cyber_Pay_Yes"), 1);
    AddRPGMenuItem(menu, MsgString("SERVICES_Cyber_Pay_No"), -1);
    ServiceReply(ReplaceHash(MsgString("SERVICES_Cyber_Pay"), BStr(price)));
    SERV_INFO = Part;
    const int32_t n = SelectServiceMenu(menu, FocusOnOneRedraw);
    DisposeRPGMenu(menu);
    // Too few credits give the same false as a refusal; having exactly the price is enough.
    if (n != 1 || !GearPresent(PC) || Credits(PC) < price) return false;
    AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
    return true;
}

void ClearCyberSlot(GearPtr Slot, GearPtr Part) {
    const std::string name = GearSAttValue(Part, "CYBERSLOT");
    // An empty name has to stop here, or else every component without a CYBERSLOT would match it
    // and be removed.
    if (name.empty() || !GearPresent(Slot)) return;
    GearPtr g = Slot->SubCom;
    while (g != nullptr) {
        // The successor is read first, as g may no longer be usable once it is removed.
        GearPtr next = g->Next;
        if (GearPresent(g) && g != Part && UpCase(GearSAttValue(g, "CYBERSLOT")) == UpCase(name)) {
            RemoveGear(Slot->SubCom, g);
        }
        g = next;
    }
}

// Changes Part->V in place and returns 1, 2 or 3, the ending of the SERVICES_Cyber_Done message. A
// part that is no modifier, or has no trauma, is left alone and gives 2.
int16_t ReduceTrauma(GearPtr PC, GearPtr NPC, GearPtr Part) {
    if (!GearPresent(Part) || Part->G != GG_MODIFIER || Part->V <= 0) return 2;
    const int64_t p = NAttValue(PC->NA, NAG_CHARDESCRIPTION, -TRAIT_PRAGMATIC);
    int64_t v = Part->V;
    // A positive trait value lowers the trauma in proportion, a negative one adds half its size.
    // From V 40, a trait of 100 gives 40 * 300 / 400 = 30, and -20 gives 50.
    if (p > 0) v = v * (400 - p) / 400;
    if (p < 0) v = v + (-p) / 2;
    // Kept after the trait change, so the result measures the surgeon's rolls alone.
    const int64_t v0 = v;
    const int16_t step = SkillValue(NPC, SKILL_CYBERTECH);
    const int64_t r = static_cast<int64_t>(RollStep(step)) + RollStep(step) + RollStep(step);
    // Only the excess of the roll over the trauma comes off, never below 1. With v 30, a roll of
    // 40 leaves 20 (result 1), 50 leaves 10 (result 2), and 70 leaves 1 (result 3).
    if (v < r) v = std::max<int64_t>(v - (r - v), 1);
    Part->V = Clamp16(v);
    if (Part->V == 1) return 3;
    if (Part->V < v0 / 2) return 2;
    return 1;
}

void PerformInstallation(GameBoard* GB, GearPtr PC, GearPtr NPC, GearPtr Slot, GearPtr Part) {
    ClearCyberSlot(Slot, Part);
    // The part must leave the inventory list before InsertSubCom links it into the slot.
    if (Part->Parent != nullptr) DelinkGear(Part->Parent->InvCom, Part);
    const int16_t quality = ReduceTrauma(PC, NPC, Part);
    InsertSubCom(Slot, Part);
    if (GB != nullptr) QuickTime(GB, OPERATION_SECONDS);
    // Taken after the two hours have passed and before the drains, so Check_DrainMaxHP compares
    // against the state just ahead of them.
    const int32_t maxBefore = GearOperational(PC) ? GearMaxDamage(PC) : 0;
    AddStaminaDown(PC, static_cast<int16_t>(3 + Random(8) + Random(8) + Random(8)));
    AddMentalDown(PC, static_cast<int16_t>(3 + Random(8) + Random(8) + Random(8)));
    std::string drained;
    if (Check_DrainMaxHP(GB, PC, maxBefore, drained) && !drained.empty()) DialogMSG(drained);
    AddReputation(PC, TRAIT_PRAGMATIC, 3);
    ApplyCyberware(LocatePilot(PC), Part);

    // A menu with one row serves as a pause; its answer is ignored.
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
    AddRPGMenuItem(menu, MsgString("SERVICES_Cyber_WaitPrompt"), -1);
    ServiceReply(MsgString("SERVICES_Cyber_Wait"));
    SERV_INFO = Part;
    SelectServiceMenu(menu, FocusOnOneRedraw);
    DisposeRPGMenu(menu);

    ServiceReply(MsgString("SERVICES_Cyber_Done" + BStr(quality)));
    DialogMSG(ReplaceHash(MsgString("SERVICES_Cyber_Confirmation"), GearName(Part)));
}

void InstallCyberware(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    GearPtr pilot = LocatePilot(PC);
    if (!GearPresent(pilot)) return;
    SERV_GB = GB;
    SERV_PC = PC;
    SERV_CUSTOMER = PC;
    SERV_NPC = NPC;
    RPGMenu* menu = CreateCyberMenu(PC);
    const int32_t count = CountGearIndex(PC);
    if (menu == nullptr || menu->NumItem == 0) {
        DisposeRPGMenu(menu);
        ServiceReply(MsgString("SERVICES_Cyber_NoPart"));
        return;
    }
    ServiceReply(MsgString("SERVICES_Cyber_SelectPart"));
    SERV_INFO = pilot->InvCom;
    const int32_t n = SelectServiceMenu(menu, BrowseListRedraw);
    DisposeRPGMenu(menu);
    GearPtr part = n >= 1 && GearPresent(pilot) ? RetrieveGearSib(pilot->InvCom, n) : nullptr;
    if (part == nullptr) {
        ServiceReply(MsgString("SERVICES_Cyber_Cancel"));
        return;
    }
    GearPtr slot = ChooseSlot(PC, part, count);
    // The order matters: WillingToPay takes the credits, so it may run only once a slot is found.
    if (!GearPresent(slot) || !WillingToPay(PC, NPC, part)) {
        ServiceReply(MsgString("SERVICES_Cyber_Cancel"));
        return;
    }
    PerformInstallation(GB, PC, NPC, slot, part);
}
