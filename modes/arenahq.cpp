// The arena unit's headquarters: founding and loading a unit, the
// headquarters menu and screen, and the pilot and mecha lists the other
// arena screens share.
#include "modes/arenahq.h"


#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/hvchars.h"
#include "modes/arenaplay.h"
#include "modes/randchar.h"
#include "modes/services.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/layouts.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/textentry.h"
#include "ui/title.h"

GearPtr INFOHQ = nullptr;
RPGMenu* INFOMEKMENU = nullptr;
GearPtr INFOGEAR = nullptr;

namespace {

// The rows of the headquarters menu: label (section "HQMain") and value.
struct HQRow {
    const char* Label;
    int32_t Value;
};
constexpr HQRow HQ_ROWS[] = {
    {"Examine Characters", 5}, {"Examine Mecha", 1},        {"Go Shopping", 8},    {"Go Mecha Shop", 9},
    {"Purchase Hardware", 2},  {"Hire Character", 3},       {"Create New Character", 4},
    {"Start Exercise", 10},    {"Enter Combat", 6},         {"Display Log", 7},    {"Exit", 0},
};

// The overwrite question stands on the title's backdrop beside the message
// log that asks it, so nothing of the title menu or of the name prompt
// shows under its box (the text programs call no redraw).
void FoundOverRedraw() {
    RedrawOpening();
    InfoBox(UIZone::ZONE_DIALOG);
    RedrawConsole();
    InfoBox(UIZone::ZONE_TITLESCREENMENU);
}

// The question before a unit file is overwritten; true to go on.
bool MayFoundOver(GearPtr unit) {
    if (!PlatformFileExists(NativePath(UnitFileName(unit)))) return true;
    DialogMSG(ReplaceHash(I18N_MsgString("CreateNewUnit", "Exists"), GearName(unit)));
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    AddRPGMenuItem(menu, I18N_MsgString("CreateNewUnit", "Cancel"), 1);
    AddRPGMenuItem(menu, I18N_MsgString("CreateNewUnit", "Overwrite"), 0);
    const int32_t choice = SelectMenu(menu, FoundOverRedraw);
    DisposeRPGMenu(menu);
    return choice == 0;
}

void AddKeys(RPGMenu* menu, bool letters) {
    if (CHEAT_MENUORDER_EDIT) AddRPGMenuKey(menu, KEYMAP[KMC_EDITMENUORDER].KCODE, -128);
    if (letters) AlphaKeyMenu(menu);
}

void RunHQAction(Campaign* camp, int32_t choice) {
    GearPtr unit = camp->Source;
    switch (choice) {
        case 5: ExamineUnitPilots(unit); break;
        case 1: ExamineUnitMecha(camp->GB, unit); break;
        case 8:
        case 9:
            // No conversation leads into the headquarters' shops: the reply
            // line starts empty instead of showing the last shop's words.
            CHAT_MESSAGE.clear();
            OpenShop(camp->GB, unit, unit, choice == 8 ? "ALL" : "MEXTRAONLY ALL");
            break;
        case 2: BuyMechsForUnit(unit); break;
        case 3: AddPilotToUnit(unit); break;
        case 4: GenerateNewPC(); break;
        case 10: EnterCombat(camp, false); break;
        case 6: EnterCombat(camp, true); break;
        case 7: DisplayConsoleHistory(camp->GB); break;
        case 0: SaveUnit(unit); break;
        default: break;
    }
}

}  // namespace

void CreateNewUnit() {
    Campaign* camp = NewCampaign();
    if (camp == nullptr) return;
    camp->Source = NewGear(nullptr);
    if (camp->Source == nullptr) {
        DisposeCampaign(camp);
        return;
    }
    GearPtr unit = camp->Source;
    unit->G = GG_UNIT;
    SetNAtt(unit->NA, NAG_EXPERIENCE, NAS_CREDITS, NAV_STARTINGCASH);
    SetSAtt(unit->SA, "VERSION_GENERATE <" + VERSION_ALL + ">");
    const std::string name = GetStringFromUser(I18N_MsgString("CreateNewUnit", "Enter a Name"), nullptr);
    if (name.empty()) {
        DisposeCampaign(camp);
        return;
    }
    ErrorMessage_Fork("CreateNewUnit: \"" + name + "\".");
    SetSAtt(unit->SA, "name <" + name + ">");
    if (!MayFoundOver(unit)) {
        DisposeCampaign(camp);
        return;
    }
    Set_Check_DuplicateNames(name);
    SaveUnit(unit);
    HQMain(camp);
}

// The unit file menu stands on the title's backdrop, repainted on each
// frame, so nothing of the title menu it replaces shows through its box.
void LoadUnitRedraw() {
    RedrawOpening();
    InfoBox(UIZone::ZONE_MENU);
}

void LoadUnit() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    BuildFileMenu(menu, SAVE_UNIT_BASE + "*.txt");
    if (menu->NumItem == 0) {
        DisposeRPGMenu(menu);
        return;
    }
    RPMSortAlpha(menu);
    DialogMSG(I18N_MsgString("LoadUnit", "Select"));
    const std::string name = SelectFile(menu, LoadUnitRedraw);
    DisposeRPGMenu(menu);
    if (name.empty()) return;
    ErrorMessage_Fork("LoadUnit: \"" + name + "\".");
    GearPtr unit = ReadWholeUnitFile(SAVE_GAME_DIRECTORY + TextEncode(name), "LoadUnit");
    if (unit == nullptr) {
        // The title loop empties the message log: the next title screen
        // shows the refusal as a notice.
        const std::string refusal = I18N_MsgString("LoadUnit", "Cannot load");
        DialogMSG(refusal);
        QueueTitleNotice(refusal);
        return;
    }
    Campaign* camp = NewCampaign();
    if (camp == nullptr) {
        DisposeGear(unit);
        return;
    }
    camp->Source = unit;
    HQMain(camp);
}

void HQMain(Campaign*& camp) {
    if (camp == nullptr) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMENU);
    menu->Mode = RPMNOCANCEL;
    for (const HQRow& row : HQ_ROWS) AddRPGMenuItem(menu, I18N_MsgString("HQMain", row.Label), row.Value);
    AddRPGMenuKey(menu, KEYMAP[KMC_HISTORY].KCODE, 7);
    AddRPGMenuKey(menu, KEYMAP[KMC_QUITGAME].KCODE, 0);
    if (CHEAT_ARENAMODE_MAINMENU_ADDMENUKEY) AlphaKeyMenu(menu);
    SetupHQDisplay();
    int32_t choice = 0;
    do {
        // An exercise replaces the unit, so it is taken afresh each pass.
        UpdateHQDisplay(camp->Source);
        INFOHQ = camp->Source;
        choice = SelectMenu(menu, HQDisplayRedraw);
        RunHQAction(camp, choice);
        RedrawHQDisplay(camp->Source);
    } while (choice > 0);
    INFOHQ = nullptr;
    DisposeRPGMenu(menu);
    DisposeCampaign(camp);
}

RPGMenu* CreateHQPilotMenu(GearPtr unit) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQPILOTS);
    if (menu == nullptr || !GearPresent(unit)) return menu;
    int32_t n = 0;
    for (GearPtr c = unit->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c)) continue;
        ++n;
        const bool assigned = FindPilotsMecha(unit->InvCom, c) != nullptr;
        AddRPGMenuItem(menu, GearName(c) + (assigned ? " +" : ""), n);
    }
    AddKeys(menu, CHEAT_ARENAMODE_PILOTSMENU_ADDMENUKEY);
    return menu;
}

RPGMenu* CreateHQMechaMenu(GearPtr unit, bool showAll) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_HQMECHA);
    if (menu == nullptr || !GearPresent(unit)) return menu;
    int32_t n = 0;
    for (GearPtr g = unit->InvCom; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        ++n;
        if (g->G == GG_MECHA) {
            GearPtr pilot = FindMechasPilot(unit, g);
            AddRPGMenuItem(menu, GearName(g) + (pilot != nullptr ? " (" + GearName(pilot) + ")" : ""), n);
        } else if (showAll) {
            AddRPGMenuItem(menu, "UnAttached: " + GearName(g), n);
        }
    }
    AddKeys(menu, CHEAT_ARENAMODE_MECHAMENU_ADDMENUKEY);
    return menu;
}

void UpdateHQDisplay(GearPtr unit) {
    for (UIZone z : {UIZone::ZONE_HQPILOTS, UIZone::ZONE_HQMECHA, UIZone::ZONE_HQMENU, UIZone::ZONE_HQMENU2,
                     UIZone::ZONE_HQMENU3}) {
        // While an examine screen runs, the gear's sheet takes the place of
        // the main menu's box (HQDisplayRedraw).
        if (z == UIZone::ZONE_HQMENU && INFOGEAR != nullptr) continue;
        InfoBox(z);
    }
    if (!GearPresent(unit)) return;
    for (RPGMenu* menu : {CreateHQPilotMenu(unit), CreateHQMechaMenu(unit, true)}) {
        if (menu != nullptr && menu->NumItem > 0) DisplayMenu(menu, nullptr);
        DisposeRPGMenu(menu);
    }
    CMessage("$" + BStr(NAttValue(unit->NA, NAG_EXPERIENCE, NAS_CREDITS)), UIZone::ZONE_HQMENU3,
             UIColor::PlayerBlue);
}

void RedrawHQDisplay(GearPtr unit) {
    SetupHQDisplay();
    UpdateHQDisplay(unit);
}

// The headquarters of INFOHQ; while an examine screen runs, the sheet of
// the gear it looks at stands where the main menu's box is, in the
// information zone of the service screens, which is as wide as the sheet:
// the highlighted line of INFOMEKMENU numbers a gear of the INFOGEAR list,
// and without a menu INFOGEAR itself is the gear acted on.
void HQDisplayRedraw() {
    RedrawHQDisplay(INFOHQ);
    if (INFOGEAR == nullptr) return;
    GearPtr shown = INFOGEAR;
    if (INFOMEKMENU != nullptr) {
        const int32_t n = CurrentMenuItemValue(INFOMEKMENU);
        shown = n >= 1 ? RetrieveGearSib(INFOGEAR, n) : nullptr;
    }
    InfoBox(UIZone::ZONE_SHOPINFO);
    if (GearPresent(shown)) LongformGearInfo(shown, nullptr, UIZone::ZONE_SHOPINFO);
}

// The screens of the headquarters stand on the headquarters, so that
// nothing of an earlier screen shows through them.
void FHQRedraw() { HQDisplayRedraw(); }

void InitArenaHqModule() {
    LogModuleStart("arenahq");
    ResetArenaHqModule();
    Attach_SmartPointer("INFOHQ: GearPtr", &INFOHQ);
    Attach_SmartPointer("INFOGEAR: GearPtr", &INFOGEAR);
    Attach_SmartPointer("INFOMEKMENU: RPGMenuPtr", &INFOMEKMENU);
}

void FinishArenaHqModule() {
    LogModuleFinish("arenahq");
    ResetArenaHqModule();
}

void ResetArenaHqModule() {
    INFOHQ = nullptr;
    INFOMEKMENU = nullptr;
    INFOGEAR = nullptr;
}
