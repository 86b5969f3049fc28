// Play options, the memo browser, the plot command and the menu screens the
// player's commands share.
//
// The options change the configuration module's settings in place; the
// configuration file written at exit keeps them.  The plot command reads a
// file the player picks from the "Series" folder's file menu and hands the
// plot to the story module; a file that gives no plot is reported as
// rejected and play goes on.
#include <fstream>

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/layouts.h"
#include "ui/mapdisplay.h"
#include "ui/menus.h"
#include "script/playwright.h"
#include "ui/title.h"

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

std::string OptionText(const std::string& key) { return I18N_MsgString("SetPlayOptions", key); }

// Value names; the configuration reader keeps the settings in range, and
// anything else shows as "?".
std::string ControlName(uint8_t v) { return v < CONTROLTYPENAME.size() ? CONTROLTYPENAME[v] : "?"; }
std::string BurstName(uint8_t v) { return v >= BV_OFF && v <= BV_MAX ? BVTYPENAME[v] : "?"; }

enum : int32_t {
    OPT_MECHA = 1,
    OPT_BALLISTIC = 2,
    OPT_ENERGY = 3,
    OPT_MISSILE = 4,
    OPT_CHARA = 5,
    OPT_EXPLORE = 6,
    OPT_TRANSPARENCY = 7,
    OPT_MINIMAP = 8,
    OPT_NAMES = 9,
    OPT_ACCESSIBILITY = 10,
};

RPGMenu* BuildOptionsMenu(bool text) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect,
                                  text ? UIZone::ZONE_MENU2 : UIZone::ZONE_CENTERMENU);
    if (menu == nullptr) return nullptr;
    AddRPGMenuItem(menu, OptionText("Mecha Control") + ControlName(CONTROLMETHOD), OPT_MECHA);
    AddRPGMenuItem(menu, OptionText("Chara Control") + ControlName(CHARACTERMETHOD), OPT_CHARA);
    AddRPGMenuItem(menu, OptionText("Explore Control") + ControlName(WORLDMAPMETHOD), OPT_EXPLORE);
    AddRPGMenuItem(menu, OptionText("Ballistic Wpn BV") + BurstName(DEFBALLISTICBV), OPT_BALLISTIC);
    AddRPGMenuItem(menu, OptionText("Energy Wpn BV") + BurstName(DEFBEAMGUNBV), OPT_ENERGY);
    AddRPGMenuItem(menu, OptionText("Missile BV") + BurstName(DEFMISSILEBV), OPT_MISSILE);
    if (text) {
        AddRPGMenuItem(menu, OptionText(ACCESSIBILITY_ON ? "Disable Accessibility+" : "Enable Accessibility+"),
                       OPT_ACCESSIBILITY);
    } else {
        // Each key names the state it is shown in (the texts read so).
        AddRPGMenuItem(menu, OptionText(USE_ALPHA_BLENDING ? "Enable Transparency" : "Disable Transparency"),
                       OPT_TRANSPARENCY);
        AddRPGMenuItem(menu, OptionText(DISPLAY_MINI_MAP ? "Enable Mini-Map" : "Disable Mini-Map"), OPT_MINIMAP);
        AddRPGMenuItem(menu, OptionText(NAMES_ABOVE_HEADS ? "Enable Name Display" : "Disable Name Display"),
                       OPT_NAMES);
    }
    AddRPGMenuItem(menu, OptionText("Exit"), -1);
    return menu;
}

void SwitchControl(uint8_t& setting, GameBoard* GB, GearPtr gear) {
    setting = setting != 0 ? 0 : 1;
    WaitAMinute(GB, gear, 1);
}

// A play-screen redraw with a framed box in the zone.
void BoxedRedraw(UIZone zone) {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(zone);
}

}  // namespace

void SetPlayOptions(GameBoard* GB, GearPtr gear) {
    const bool text = TextProgram();
    if (text) CMessage(OptionText("prefrences"), UIZone::ZONE_MENU1, UIColor::NeutralGrey);
    int32_t choice = 1;
    do {
        RPGMenu* menu = BuildOptionsMenu(text);
        if (menu == nullptr) return;
        SetItemByValue(menu, choice);
        choice = SelectMenu(menu, CenterMenuRedraw);
        DisposeRPGMenu(menu);
        switch (choice) {
            case OPT_MECHA: SwitchControl(CONTROLMETHOD, GB, gear); break;
            case OPT_CHARA: SwitchControl(CHARACTERMETHOD, GB, gear); break;
            case OPT_EXPLORE: SwitchControl(WORLDMAPMETHOD, GB, gear); break;
            case OPT_BALLISTIC: DEFBALLISTICBV = DEFBALLISTICBV == BV_OFF ? BV_MAX : BV_OFF; break;
            case OPT_ENERGY: DEFBEAMGUNBV = DEFBEAMGUNBV == BV_OFF ? BV_MAX : BV_OFF; break;
            case OPT_MISSILE: DEFMISSILEBV = DEFMISSILEBV >= BV_MAX ? BV_OFF : DEFMISSILEBV + 1; break;
            case OPT_TRANSPARENCY: USE_ALPHA_BLENDING = !USE_ALPHA_BLENDING; break;
            case OPT_MINIMAP: DISPLAY_MINI_MAP = !DISPLAY_MINI_MAP; break;
            case OPT_NAMES: NAMES_ABOVE_HEADS = !NAMES_ABOVE_HEADS; break;
            case OPT_ACCESSIBILITY: ACCESSIBILITY_ON = !ACCESSIBILITY_ON; break;
            default: break;
        }
    } while (choice != -1);
}

void MemoBrowser(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC)) return;
    const int16_t rating = PCommRating(PC);
    if (rating < 1) {
        DialogMSG(MsgString("MEMO_NoBrowser"));
        return;
    }
    if (rating == 1) {
        BrowseMemoType(GB, "MEMO");
        return;
    }
    const bool text = TextProgram();
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MEMOTEXT);
    if (menu == nullptr) return;
    AddRPGMenuItem(menu, MsgString("MEMO_ReadMemo"), 1);
    AddRPGMenuItem(menu, MsgString("MEMO_ReadEMail"), 2);
    if (rating >= 5) AddRPGMenuItem(menu, MsgString("MEMO_ReadNews"), 5);
    AlphaKeyMenu(menu);
    int32_t choice = 0;
    do {
        if (text) SetupMemoDisplay();
        choice = SelectMenu(menu, PCSRedraw);
        if (choice == 1) BrowseMemoType(GB, "MEMO");
        if (choice == 2) BrowseMemoType(GB, "EMAIL");
        if (choice == 5) BrowseMemoType(GB, "NEWS");
    } while (choice != -1);
    DisposeRPGMenu(menu);
    if (text && GB != nullptr) GFCombatDisplay(GB);
}

void ForcePlot(GameBoard* GB, GearPtr Scene) {
    if (!GearPresent(Scene) || Scene->Parent == nullptr) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    if (menu == nullptr) return;
    BuildFileMenu(menu, "Series\\PLOT*.txt");
    if (menu->NumItem < 1) {
        DisposeRPGMenu(menu);
        return;
    }
    RPMSortAlpha(menu);
    DialogMSG(I18N_MsgString("ForcePlot", "Select"));
    const std::string name = SelectFile(menu, MenuControlRedraw);
    DisposeRPGMenu(menu);
    if (name.empty()) return;
    // The name comes from the folder's own listing; anything that is not a
    // plain name inside "Series" is refused all the same.
    GearPtr plot = nullptr;
    if (name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos) {
        const std::string path = "Series\\" + name;
        std::ifstream f(NativePath(path), std::ios::binary);
        if (f) plot = ReadGear(f, path);
    } else {
        ErrorMessage("WARNING: ForcePlot(): not a plain file name: " + name);
    }
    if (plot != nullptr && plot->Next != nullptr) {
        // One plot per file: anything after the first gear is dropped.
        GearPtr rest = plot->Next;
        plot->Next = nullptr;
        DisposeGear(rest);
    }
    // A file that gives no plot is rejected like a plot that finds no cast.
    const bool placed = plot != nullptr && InsertPlot(FindRoot(Scene), plot, true, GB);
    DialogMSG(I18N_MsgString("ForcePlot", placed ? "successfully" : "rejected"));
}

void MenuControlRedraw() { BoxedRedraw(UIZone::ZONE_MENU); }

void MenuRightControlRedraw() { BoxedRedraw(UIZone::ZONE_MENURIGHT); }

void GameOptionMenuControlRedraw() { BoxedRedraw(UIZone::ZONE_GAMEOPTIONMENU); }

void CenterMenuRedraw() { BoxedRedraw(UIZone::ZONE_CENTERMENU); }

void PCSRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    SetupMemoDisplay();
}
