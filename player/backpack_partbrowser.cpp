// Three views of a gear tree: the part editor (any part of a mecha opens
// its item menu), the part browser (a read-only walk with descriptions, and
// a debug form over the whole adventure) and the sibling menu, which moves
// one gear to another place among its siblings.  Menus list the tree in
// gear-number order, so an entry's value finds its gear again.
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/textentry.h"
#include "ui/title.h"

namespace {

// Menu values the browser's and editor's extra keys return.
constexpr int32_t MENU_EDITORDER = -128;
constexpr int32_t MENU_DELETE = -3;
constexpr int32_t MENU_SEARCHFORWARD = -4;
constexpr int32_t MENU_SEARCHBACKWARD = -5;

// The browser's numbering counts disposed gears in its debug form; the
// redraw finds the highlighted gear with the same numbering.
bool MPB_Debug = false;
// The last text searched for in the debug browser.
std::string MPB_SearchText;

bool Graphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

uint8_t KeyOf(int command) { return KEYMAP[static_cast<size_t>(command)].KCODE; }

// A remembered scroll position and highlight of a menu rebuilt each pass.
struct MenuPlace {
    int16_t Top = 0;
    int16_t Select = 0;
    void Remember(const RPGMenu* menu) {
        Top = menu->TopItem;
        Select = menu->SelectItem;
    }
    void Restore(RPGMenu* menu) const {
        menu->TopItem = Top;
        menu->SelectItem = Select;
    }
};

// The long description of the highlighted gear below the source, or of the
// source itself when none is highlighted.  No tag: a redraw runs every
// frame and must not write trace lines.
void DescribeHighlighted(UIZone zone, bool includeDisposed) {
    if (BP_ActiveMenu == nullptr || !GearPresent(BP_Source)) return;
    const int32_t n = CurrentMenuItemValue(BP_ActiveMenu);
    GearPtr g = n > 0 ? LocateGearByNumber(BP_Source, n, includeDisposed) : nullptr;
    LongformGearInfo(g != nullptr ? g : BP_Source, InfoGB, zone);
}

bool IsPlayerCharacter(GearPtr g) {
    return g->G == GG_CHARACTER && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM;
}

bool HoldsPlayerCharacter(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (IsPlayerCharacter(g) || HoldsPlayerCharacter(g->SubCom) || HoldsPlayerCharacter(g->InvCom)) return true;
    }
    return false;
}

// The debug browser's delete key: marks the gear for disposal, except the
// root, a scene, or the player character (or a gear holding it), whose loss
// would break the running game; those get a warning line instead.
void MarkForDisposal(GearPtr g) {
    if (g == nullptr) return;
    if (g->Parent == nullptr || g->G == GG_SCENE || IsPlayerCharacter(g) || HoldsPlayerCharacter(g->SubCom) ||
        HoldsPlayerCharacter(g->InvCom)) {
        ErrorMessage("WARNING: MechaPartBrowser: " + GearName(g, true) + " cannot be deleted");
        return;
    }
    Mark_GG_DisposeGear(g);
}

// Moves the highlight to the next (or previous) entry holding the text,
// going round the end of the menu; unchanged when none does.
void SearchMenu(RPGMenu* menu, bool forward) {
    MPB_SearchText = GetStringFromUser(forward ? "Search String Forward" : "Search String Backward", nullptr,
                                       MPB_SearchText);
    const int16_t count = menu->NumItem;
    if (count < 1) return;
    const int16_t start = menu->SelectItem < 1 || menu->SelectItem > count ? 1 : menu->SelectItem;
    int16_t pos = start;
    for (;;) {
        if (forward) {
            pos = pos >= count ? 1 : static_cast<int16_t>(pos + 1);
        } else {
            pos = pos <= 1 ? count : static_cast<int16_t>(pos - 1);
        }
        if (pos == start) return;
        const RPGMenuItem* item = RPMLocateByPosition(menu, pos);
        if (item != nullptr && item->Msg.find(MPB_SearchText) != std::string::npos) {
            SetItemByPosition(menu, pos);
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The part editor

void MPERedraw() {
    if (InfoGB != nullptr) SDLCombatDisplay(InfoGB);
    if (GearPresent(BP_Source)) {
        InfoBox(UIZone::ZONE_TARGETINFO);
        DisplayTargetInfo(BP_Source, InfoGB, UIZone::ZONE_TARGETINFO);
    }
    InfoBox(UIZone::ZONE_FHQMENU1);
    InfoBox(UIZone::ZONE_FHQMENU2);
    InfoBox(UIZone::ZONE_FHQINFO);
    if (GearPresent(BP_Source)) MechaEngineeringInfo(BP_Source, InfoGB, UIZone::ZONE_FHQMENU1);
    DescribeHighlighted(UIZone::ZONE_FHQINFO, false);
}

void MechaPartEditor(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Mek) {
    if (!GearPresent(Mek)) return;
    DrawBPBorder();
    MenuPlace place;
    int32_t n;
    do {
        if (!Graphical()) {
            GameMsg(FullGearName(Mek) + " " + MechaDescription(Mek), UIZone::ZONE_FHQMENU1, UIColor::MenuItem);
            DisplayGearInfo(Mek, GB);
        }
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU2);
        const int32_t count = BuildGearMenu(menu, Mek, false);
        if (CHEAT_MECHAPARTEDITOR_KEEPPOSITION && place.Select > 0) place.Restore(menu);
        AddRPGMenuItem(menu, I18N_MsgString("MechaPartEditor", "Exit Editor"), -1);
        if (CHEAT_MENUORDER_EDIT) AddRPGMenuKey(menu, KeyOf(KMC_EDITMENUORDER), static_cast<int16_t>(MENU_EDITORDER));
        if (CHEAT_MECHAPARTEDITOR_ADDMENUKEY) AlphaKeyMenu(menu);
        BP_Source = Mek;
        InfoGB = GB;
        BP_ActiveMenu = menu;
        n = SelectMenu(menu, MPERedraw);
        place.Remember(menu);
        if (n == MENU_EDITORDER) {
            InfoGear = LocateGearByNumber(Mek, CurrentMenuItemValue(menu), false, count, "MechaPartEditor");
            SwapMenu(UIZone::ZONE_INVMENU, InfoGear);
        }
        BP_ActiveMenu = nullptr;
        DisposeRPGMenu(menu);
        if (n >= 0 && GearPresent(Mek)) {
            GearPtr part = LocateGearByNumber(Mek, n, false, count, "MechaPartEditor");
            if (part != nullptr) ThisItemWasSelected(GB, LList, PC, Mek, part);
        }
        if (!GearPresent(Mek)) break;
    } while (n != -1 && !(CHEAT_AVOID_ZOMBIE && GB != nullptr && !GearOperational(PC)));
}

// ---------------------------------------------------------------------------
// The part browser

void PartBrowserRedraw() {
    if (MPB_Redraw != nullptr) MPB_Redraw();
    if (!BPRD_Caption.empty()) {
        InfoBox(UIZone::ZONE_FHQTITLE);
        CMessage(BPRD_Caption, UIZone::ZONE_FHQTITLE, UIColor::InfoHiLight);
    }
    InfoBox(UIZone::ZONE_FHQMENU);
    InfoBox(UIZone::ZONE_FHQINFO);
    DescribeHighlighted(UIZone::ZONE_FHQINFO, MPB_Debug);
}

void MechaPartBrowser(GearPtr Mek, RedrawProcedureType redraw) { MechaPartBrowser(Mek, false, redraw); }

void MechaPartBrowser(GearPtr Mek, bool debug, RedrawProcedureType redraw) {
    // The debug form may browse a disposed tree, but never a missing one.
    if (Mek == nullptr || (!debug && !GearPresent(Mek))) return;
    MenuPlace place;
    bool remembered = false;
    bool again;
    do {
        again = false;
        MPB_Redraw = redraw;
        MPB_Debug = debug;
        BP_Source = Mek;
        BPRD_Caption.clear();
        if (Graphical()) BPRD_Caption = ReplaceHash(MsgString("PARTBROWSER_CAPTION"), FullGearName(Mek));
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
        BP_ActiveMenu = menu;
        if (Graphical()) DialogMSG(I18N_MsgString("MechaPartBrowser", "Working on it"));
        MPB_Gear = (GearPresent(Mek) || debug) ? Mek : nullptr;
        const int32_t count = BuildGearMenu(menu, Mek, debug);
        AddRPGMenuItem(menu, I18N_MsgString("MechaPartBrowser", "Exit Browser"), -1);
        if (CHEAT_MENUORDER_EDIT) AddRPGMenuKey(menu, KeyOf(KMC_EDITMENUORDER), static_cast<int16_t>(MENU_EDITORDER));
        if (debug && CHEAT_MECHAPARTBROWSER_DELETE) AddRPGMenuKey(menu, KeyOf(KMC_STOP), MENU_DELETE);
        if (debug) {
            AddRPGMenuKey(menu, KeyOf(KMC_EXAMINEMAP), MENU_SEARCHFORWARD);
            AddRPGMenuKey(menu, KeyOf(KMC_SEARCH), MENU_SEARCHBACKWARD);
        }
        if (remembered) place.Restore(menu);
        int32_t n;
        do {
            n = SelectMenu(menu, PartBrowserRedraw);
            if (n >= 0) {
                MPB_Gear = LocateGearByNumber(Mek, n, debug, count, "MechaPartBrowser");
            } else if (n == MENU_EDITORDER) {
                MPB_Gear = LocateGearByNumber(Mek, CurrentMenuItemValue(menu), debug, count, "MechaPartBrowser");
                again = SwapMenu(UIZone::ZONE_MENU, MPB_Gear);
            } else if (n == MENU_DELETE) {
                MarkForDisposal(LocateGearByNumber(Mek, CurrentMenuItemValue(menu), debug, count, "MechaPartBrowser"));
                again = true;
            } else if (n == MENU_SEARCHFORWARD || n == MENU_SEARCHBACKWARD) {
                SearchMenu(menu, n == MENU_SEARCHFORWARD);
                again = true;
            }
        } while (n != -1 && !again);
        place.Remember(menu);
        remembered = true;
        BP_ActiveMenu = nullptr;
        DisposeRPGMenu(menu);
    } while (again);
    MPB_Redraw = nullptr;
    MPB_Debug = false;
    BPRD_Caption.clear();
}

// ---------------------------------------------------------------------------
// The order of siblings

void BuildSiblingMenu(RPGMenu* menu, GearPtr List, GearPtr Marked) {
    if (menu == nullptr) return;
    int32_t n = 0;
    for (GearPtr g = List; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        ++n;
        AddRPGMenuItem(menu, (g == Marked ? "< " : "   ") + GearName(g), n);
    }
}

void SwapParts(GearPtr& List, GearPtr A, GearPtr B) {
    if (List == nullptr || !GearPresent(A) || !GearPresent(B) || A == B) return;
    // The first of the two in the list, the second, and the gears before
    // each (none for the head).
    GearPtr first = nullptr, second = nullptr, beforeFirst = nullptr, beforeSecond = nullptr;
    for (GearPtr prev = nullptr, g = List; g != nullptr; prev = g, g = g->Next) {
        if (g != A && g != B) continue;
        if (first == nullptr) {
            first = g;
            beforeFirst = prev;
        } else {
            second = g;
            beforeSecond = prev;
            break;
        }
    }
    if (second == nullptr) return;  // not both in this list
    GearPtr afterSecond = second->Next;
    if (first->Next == second) {
        second->Next = first;
    } else {
        second->Next = first->Next;
        beforeSecond->Next = first;
    }
    first->Next = afterSecond;
    if (beforeFirst == nullptr) {
        List = second;
    } else {
        beforeFirst->Next = second;
    }
}

bool SwapMenu_NoParent(GearPtr& List, UIZone zone, GearPtr Part) {
    if (List == nullptr || Part == nullptr || NumSiblingGears(List) <= 1) return false;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, zone);
    GearPtr held = Part;
    bool done = false;
    MenuPlace place{1, 1};
    int32_t n;
    do {
        BuildSiblingMenu(menu, List, held);
        AddRPGMenuItem(menu, I18N_MsgString("BACKPACK_SwapMenu", done ? "Exit" : "Cancel"), -1);
        place.Restore(menu);
        if (Graphical()) InfoBox(zone);
        n = SelectMenu(menu, nullptr);
        if (n > 0) {
            GearPtr chosen = RetrieveGearSib(List, n);
            if (held != nullptr) {
                if (chosen != nullptr && chosen != held) {
                    SwapParts(List, held, chosen);
                    done = true;
                }
                held = nullptr;
            } else {
                held = chosen;
            }
        }
        place.Remember(menu);
        ClearMenu(menu);
    } while (n != -1);
    DisposeRPGMenu(menu);
    return done;
}

bool SwapMenu(UIZone zone, GearPtr Part) {
    if (Part == nullptr || Part->Parent == nullptr) return false;
    GearPtr parent = Part->Parent;
    if (IsInvCom(Part)) return SwapMenu_NoParent(parent->InvCom, zone, Part);
    return SwapMenu_NoParent(parent->SubCom, zone, Part);
}
