// The field headquarters' wargear menu: one mecha or loose item of the
// player's side, with its backpack, hand-over, pilot, repairs, parts,
// names, chip and colours; and the pilot and mecha selectors, renaming and
// the chip menu that other screens and scripts call too.
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/menus.h"
#include "ui/sprites.h"
#include "ui/textentry.h"
#include "ui/title.h"

namespace {

// Each program kind other than Graphical counts as a text program. The selectors then print the
// gear's details once before the menu, because no redraw procedure will show them.
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }
// Menus and text entry get a null redraw in a text program, so the drawing procedures below are
// not run from them there.
RedrawProcedureType Graphic(RedrawProcedureType r) { return TextProgram() ? nullptr : r; }

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }
bool HasCID(GearPtr g) { return NAttValue(g->NA, NAG_PERSONAL, NAS_CID) != 0; }

// Which summary the selector redraw shows for BP_Focus.
bool SelectingPilot = true;

// InfoGB is null when a screen was opened without a board; the boxes are then drawn with no map
// behind them.
void BoardView() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
}

// An empty caption draws neither box nor text. The selectors rely on this when they clear
// BPRD_Caption after the menu, so that an old title does not stay over the next screen.
void CaptionFrame() {
    if (BPRD_Caption.empty()) return;
    InfoBox(UIZone::ZONE_FHQTITLE);
    CMessage(BPRD_Caption, UIZone::ZONE_FHQTITLE, UIColor::InfoHiLight);
}

// Draws from the shared state that a selector sets before SelectMenu: BP_Focus fills the first
// zone and the highlighted entry the information zone. The boxes come first because their text is
// drawn inside them.
void SelectorRedraw() {
    BoardView();
    CaptionFrame();
    InfoBox(UIZone::ZONE_FHQMENU1);
    InfoBox(UIZone::ZONE_FHQMENU2);
    InfoBox(UIZone::ZONE_FHQINFO);
    if (BP_Focus != nullptr) {
        if (SelectingPilot) MechaInfoForSelectingAPilot(BP_Focus, InfoGB, UIZone::ZONE_FHQMENU1);
        else PilotInfoForSelectingAMecha(BP_Focus, InfoGB, UIZone::ZONE_FHQMENU1);
    }
    // The selectors set BP_ActiveMenu to null before they dispose of the menu, so this test keeps
    // a later redraw from reading a menu that is gone.
    if (BP_ActiveMenu != nullptr && BP_Source != nullptr) {
        const int32_t v = CurrentMenuItemValue(BP_ActiveMenu);
        // The EXIT entry has the value -1 and leaves the information box empty. A positive value
        // is a gear's place in BP_Source.
        if (v > 0) {
            GearPtr g = RetrieveGearSib(BP_Source, v);
            if (g != nullptr) LongformGearInfo(g, InfoGB, UIZone::ZONE_FHQINFO);
        }
    }
}

// Text programs get an empty string, which CaptionFrame treats as no caption.
std::string Caption(const std::string& key, GearPtr g) {
    return TextProgram() ? std::string() : ReplaceHash(MsgString(key), GearName(g));
}

}  // namespace

// Shows InfoGear rather than the highlighted entry, because this menu lists actions on one item:
// the information stays the same while the cursor moves.
void FHQWargearRedraw() {
    BoardView();
    CaptionFrame();
    InfoBox(UIZone::ZONE_FHQMENU);
    InfoBox(UIZone::ZONE_FHQINFO);
    if (InfoGear != nullptr) LongformGearInfo(InfoGear, InfoGB, UIZone::ZONE_FHQINFO);
}

// A redraw procedure takes no arguments, so the mode travels in SelectingPilot. It is set at each
// redraw, which keeps a value left by the other selector from choosing the wrong summary.
void SelectPilotForMechaRedraw() {
    SelectingPilot = true;
    SelectorRedraw();
}

void SelectMechaForPilotRedraw() {
    SelectingPilot = false;
    SelectorRedraw();
}

void FHQ_SelectQRL_Redraw() {
    BoardView();
    InfoBox(UIZone::ZONE_MENU);
}

// Both selectors end here, so a pairing started from the pilot and one started from the mecha lead
// to the same call and the same message, which names the pilot alone.
void FHQ_AssociatePilotMek(GearPtr Pilot, GearPtr Mek, GearPtr List) {
    AssociatePilotMek(List, Pilot, Mek);
    DialogMSG(ReplaceHash(MsgString("FHQ_AssociatePM"), GearName(Pilot)));
}

// Moves an item lying in LList itself into the inventory of a chosen master gear. LList is a
// reference because unlinking the item can change the head of the list.
void FHQ_Transfer(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
    int32_t n = 0;
    for (GearPtr g = LList; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        // The count takes in present gears that are not offered, because the entry's value must be
        // the place RetrieveGearSib looks up. With a mecha, a loose item and a character in the
        // list, the character gets 3 although it may be the second entry. Sorting moves the
        // entries but leaves their values.
        ++n;
        if (!IsMasterGear(g) || g == Item) continue;
        // The slot is tested while the menu is built, so the chosen destination needs no second
        // test before the item moves.
        if ((Team(g) == Team(PC) || Team(g) == NAV_LANCEMATETEAM) && IsLegalSlot(g, Item))
            AddRPGMenuItem(menu, LancemateMenuName(LList, g), n);
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("FHQ_ReturnToMain"), -1);
    DialogMSG(MsgString("FHQ_SelectDestination"));
    InfoGB = GB;
    InfoGear = Item;
    BP_Source = LList;
    BP_ActiveMenu = menu;
    BPRD_Caption = Caption("TRANSFER_GiveTo", Item);
    if (TextProgram()) DisplayGearInfo(Item, GB);
    const int32_t v = SelectMenu(menu, Graphic(TransferRedraw));
    BP_ActiveMenu = nullptr;
    BPRD_Caption.clear();
    DisposeRPGMenu(menu);
    GearPtr dest = v > 0 ? RetrieveGearSib(LList, v) : nullptr;
    if (dest == nullptr) {
        DialogMSG(MsgString("Cancelled"));
        return;
    }
    // The item leaves the list before it enters the inventory, because its sibling link can serve
    // one list at a time. A cancel has returned by now with the item still in place.
    DelinkGear(LList, Item);
    InsertInvCom(dest, Item);
    DialogMSG(MsgString("FHQ_ItemMoved"));
}

void FHQ_SelectPilotForMecha(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU2);
    int32_t n = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        ++n;
        if (g->G != GG_CHARACTER) continue;
        // A character of the player's own team qualifies at once, while a lancemate also needs a
        // nonzero NAS_CID.
        if (Team(g) == NAV_DEFPLAYERTEAM || (Team(g) == NAV_LANCEMATETEAM && HasCID(g)))
            AddRPGMenuItem(menu, GearName(g), n);
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("EXIT"), -1);
    BP_Focus = Mek;
    BP_Source = GB->Meks;
    InfoGB = GB;
    BPRD_Caption = Caption("FIELDHQ_SELECTPILOTFORMECHA", Mek);
    BP_ActiveMenu = menu;
    if (TextProgram()) DisplayGearInfo(Mek, GB);
    const int32_t v = SelectMenu(menu, Graphic(SelectPilotForMechaRedraw));
    BP_ActiveMenu = nullptr;
    BPRD_Caption.clear();
    DisposeRPGMenu(menu);
    GearPtr pilot = v > 0 ? RetrieveGearSib(GB->Meks, v) : nullptr;
    if (pilot != nullptr) FHQ_AssociatePilotMek(pilot, Mek, GB->Meks);
}

void FHQ_SelectMechaForPilot(GameBoard* GB, GearPtr Pilot) {
    if (!GearPresent(Pilot) || GB == nullptr) {
        InfoGear = nullptr;
        return;
    }
    BP_Focus = Pilot;
    BP_Source = GB->Meks;
    InfoGB = GB;
    BPRD_Caption = Caption("FIELDHQ_SELECTMECHAFORPILOT", Pilot);
    // Refuses when both conditions fail: a lancemate with a NAS_CID of 0 gets the message, while a
    // gear of the player's team with 0 goes on to the menu. The caption set above is cleared,
    // since no menu will follow to clear it.
    if (!HasCID(Pilot) && Team(Pilot) != NAV_DEFPLAYERTEAM) {
        BPRD_Caption.clear();
        DialogMSG(ReplaceHash(MsgString("FHQ_SMFP_NoPets"), GearName(Pilot)));
        return;
    }
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU2);
    int32_t n = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        ++n;
        // Lancemate teams are left out here: the mecha must be on the player's own team to be
        // listed.
        if (g->G == GG_MECHA && Team(g) == NAV_DEFPLAYERTEAM) AddRPGMenuItem(menu, LancemateMenuName(GB->Meks, g), n);
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("EXIT"), -1);
    BP_ActiveMenu = menu;
    if (TextProgram()) DisplayGearInfo(Pilot, GB);
    const int32_t v = SelectMenu(menu, Graphic(SelectMechaForPilotRedraw));
    BP_ActiveMenu = nullptr;
    BPRD_Caption.clear();
    DisposeRPGMenu(menu);
    GearPtr mek = v > 0 ? RetrieveGearSib(GB->Meks, v) : nullptr;
    if (mek != nullptr) FHQ_AssociatePilotMek(Pilot, mek, GB->Meks);
}

// Loops until the user cancels or gives a name that can be settled. Say the design is "Alpha" and
// its rename "Beta": "alpha" or an empty entry drops the rename, "BETA" changes nothing, and
// "Gamma" is checked against the names in use.
void Rename_Mecha(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek)) return;
    InfoGB = GB;
    const std::string old = SAttValue(Mek->SA, "name_rename");
    std::string text = GearName(Mek);
    std::string prompt = ReplaceHash(MsgString("FHQ_Rename_Prompt"), GearName(Mek));
    for (;;) {
        bool cancelled = false;
        text = GetStringFromUser(prompt, Graphic(PlainRedraw), text, cancelled);
        if (cancelled) return;
        // Names are compared without regard to case, so retyping the current rename keeps its
        // stored spelling. This comes before the duplicate check, where the mecha's own registered
        // name could count as taken.
        if (!text.empty() && UpCase(text) == UpCase(old)) return;
        if (!text.empty() && UpCase(text) != UpCase(SAttValue(Mek->SA, "name"))) {
            // A name in use asks again with the other prompt; text still holds the rejected entry,
            // so the user can edit it instead of starting over.
            if (Check_DuplicateNames(text)) {
                prompt = ReplaceHash(MsgString("FHQ_Rename_Prompt_Retry"), GearName(Mek));
                continue;
            }
            // The register of names and the attribute change together: the old name is released
            // and the new one entered before it is stored on the mecha.
            Remove_Check_DuplicateNames(old);
            Set_Check_DuplicateNames(text);
            SetSAtt(Mek->SA, "name_rename <" + text + ">");
            return;
        }
        // The design's own name typed back, or nothing: the rename goes.
        Remove_Check_DuplicateNames(old);
        SetSAtt(Mek->SA, "name_rename <>");
        return;
    }
}

// The present designation is offered as the starting text, so confirming it unchanged stores that
// same text under desig_redesig.
void Redesig_Mecha(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek)) return;
    InfoGB = GB;
    const std::string desig = GearDesig(Mek);
    bool cancelled = false;
    // A cancel keeps the designation; an empty entry removes it.
    const std::string text =
        GetStringFromUser(ReplaceHash(MsgString("FHQ_Redesig_Prompt"), desig), Graphic(PlainRedraw), desig, cancelled);
    if (cancelled) return;
    SetSAtt(Mek->SA, "desig_redesig <" + text + ">");
}

void FHQ_SelectQRL(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek)) return;
    InfoGB = GB;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    // Both directories feed one menu. The first call returns the number from which the second goes
    // on, so the entries' values do not overlap.
    const int32_t next = BuildFileMenu(menu, QRL_SYSTEMDIRECTORY + QRL_SEARCH_PATTERN, 1);
    BuildFileMenu(menu, QRL_USERDIRECTORY + QRL_SEARCH_PATTERN, next);
    std::string chosen;
    if (menu->NumItem > 0) {
        RPMSortAlpha(menu);
        // The attribute holds the file name without its extension while the menu shows it with
        // one, so the extension is added before comparing. A match puts the cursor on the file now
        // in use.
        const std::string current = SAttValue(Mek->SA, QRL_FILENAME_TAG) + QRL_SCRIPTFILEEXTNAME;
        int16_t n = 1;
        for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++n) {
            if (item->Msg == current) {
                menu->SelectItem = n;
                break;
            }
        }
        menu->TopItem = -1;
        DialogMSG(I18N_MsgString("FHQ_SelectQRL", "Select QRL File"));
        chosen = SelectFile(menu, Graphic(FHQ_SelectQRL_Redraw));
        if (!chosen.empty()) ErrorMessage_Fork("Select QRL File: \"" + chosen + "\".");
    }
    DisposeRPGMenu(menu);
    // No file, or a cancel, keeps the chip the mecha has.
    if (chosen.empty()) {
        DialogMSG(I18N_MsgString("FHQ_SelectQRL", "No QRL File"));
        return;
    }
    // The extension is cut off again, to match the form in which the mecha's attribute keeps the
    // name.
    const size_t ext = chosen.find(QRL_SCRIPTFILEEXTNAME);
    if (ext != std::string::npos) chosen.erase(ext);
    QRL_SetFile(GB, Mek, chosen);
}

// Rebuilds the menu after each action, since an action can change what may be offered. It ends on
// a negative choice, or under CHEAT_AVOID_ZOMBIE when PC is gone or no longer operational on a
// board.
void FHQ_ThisWargearWasSelected(GameBoard* GB, GearPtr& LList, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    int32_t last = 1;
    int32_t v = 0;
    do {
        BPRD_Caption.clear();
        // Without a board nothing counts as safe, so hand-over, repairs and the part editor are
        // then not offered.
        const bool safe = GB != nullptr && IsSafeArea(GB);
        const bool master = IsMasterGear(Item);
        const bool mecha = Item->G == GG_MECHA;
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
        if (master && (safe || OnTheMap(Item))) AddRPGMenuItem(menu, MsgString("FHQ_GoBackpack"), 1);
        // The value is negative so that the loop ends after the hand-over: the item may have left
        // LList, and this menu works on an item still lying there.
        if (!master && safe) AddRPGMenuItem(menu, MsgString("FHQ_Transfer"), -3);
        if (safe) AddRepairOptions(menu, PC, Item);
        if (mecha) {
            AddRPGMenuItem(menu, MsgString("FHQ_SelectMecha"), 2);
            AddRPGMenuItem(menu, MsgString("FHQ_Rename"), 6);
            AddRPGMenuItem(menu, MsgString("FHQ_Redesig"), 7);
        }
        if (safe) AddRPGMenuItem(menu, MsgString("FHQ_PartEditor"), 4);
        if (mecha) AddRPGMenuItem(menu, I18N_MsgString("FHQ", "Select QRL"), 8);
        if (mecha && !TextProgram()) AddRPGMenuItem(menu, MsgString("FHQ_EditColor"), 5);
        AddRPGMenuItem(menu, MsgString("FHQ_ReturnToMain"), -1);
        if (CHEAT_FIELDHQ_ADDMENUKEY) AlphaKeyMenu(menu);
        // Puts the cursor back on the action just used; after a rename, for example, it rests on
        // the entry with value 6.
        SetItemByValue(menu, last);
        InfoGB = GB;
        InfoGear = Item;
        if (TextProgram()) DisplayGearInfo(Item, GB);
        v = SelectMenu(menu, Graphic(FHQWargearRedraw));
        DisposeRPGMenu(menu);
        last = v;
        // Repair entries take the six values above REPAIR_OPTION_BASE, and the difference, 1 to 6,
        // indexes RepairSkillIndex. The fixed values in the switch must stay outside that range.
        if (v > REPAIR_OPTION_BASE && v <= REPAIR_OPTION_BASE + 6) {
            DoFieldRepair(GB, PC, Item, RepairSkillIndex[v - REPAIR_OPTION_BASE]);
        } else {
            switch (v) {
                case 1: RealBackpack(GB, LList, PC, Item, false); break;
                case -3: FHQ_Transfer(GB, LList, PC, Item); break;
                case 2: FHQ_SelectPilotForMecha(GB, Item); break;
                case 6: Rename_Mecha(GB, Item); break;
                case 7: Redesig_Mecha(GB, Item); break;
                case 4: MechaPartEditor(GB, LList, PC, Item); break;
                case 8: FHQ_SelectQRL(GB, Item); break;
                // PlainRedraw is passed without Graphic because this entry is added in the
                // graphical program alone.
                case 5: SelectColors(Item, PlainRedraw); break;
                default: break;
            }
        }
    } while (v >= 0 && !(CHEAT_AVOID_ZOMBIE && GB != nullptr && (!GearPresent(PC) || !GearOperational(PC))));
    // Later redraws would otherwise go on showing this item, which may since have been moved.
    InfoGear = nullptr;
    if (!TextProgram()) CleanSpriteList();
}
