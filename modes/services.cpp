// The service screen shared by every service dialog (its state and redraw
// callbacks), the part browser the shop opens, and the module's start and
// end.
// Prices are in services_prices.cpp, the stock in services_stock.cpp, the
// shop dialog in services_shop.cpp, the school in services_school.cpp and
// express delivery and the shuttle in services_travel.cpp.
#include "modes/services.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/menus.h"
#include "ui/portraits.h"
#include "ui/title.h"

GameBoard* SERV_GB = nullptr;
GearPtr SERV_PC = nullptr;
GearPtr SERV_CUSTOMER = nullptr;
GearPtr SERV_NPC = nullptr;
GearPtr SERV_INFO = nullptr;
RPGMenu* SERV_MENU = nullptr;

namespace {

// The value of the highlighted item of the service menu; 0 when no menu
// is running.
int32_t HighlightedValue() {
    if (!ISMENUACTIVE || TEMPORARY_SELECTITEM == nullptr) return 0;
    return TEMPORARY_SELECTITEM->Value;
}

void ClearScreenState() {
    SERV_GB = nullptr;
    SERV_PC = nullptr;
    SERV_CUSTOMER = nullptr;
    SERV_NPC = nullptr;
    SERV_INFO = nullptr;
    SERV_MENU = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Redraw callbacks

void JustGBRedraw() { SDLCombatDisplay(SERV_GB); }

void BasicServiceRedraw() {
    SDLCombatDisplay(SERV_GB);
    InfoBox(UIZone::ZONE_SHOPTOP);
    InfoBox(UIZone::ZONE_SHOPBOTTOM);
    InfoBox(UIZone::ZONE_SHOPINFO);
    InfoBox(UIZone::ZONE_SHOPCASH);
    if (GearPresent(SERV_NPC)) {
        DrawPortrait(SERV_GB, SERV_NPC, UIZone::ZONE_SHOPNPCPORTRAIT, false);
        CMessage(GearName(SERV_NPC), UIZone::ZONE_SHOPNPCNAME, UIColor::InfoHiLight);
    }
    if (GearPresent(SERV_CUSTOMER)) {
        DrawPortrait(SERV_GB, SERV_CUSTOMER, UIZone::ZONE_SHOPPCPORTRAIT, false);
        CMessage(GearName(SERV_CUSTOMER), UIZone::ZONE_SHOPPCNAME, UIColor::InfoHiLight);
    }
    if (GearPresent(SERV_PC)) {
        CMessage("$" + BStr(NAttValue(SERV_PC->NA, NAG_EXPERIENCE, NAS_CREDITS)), UIZone::ZONE_SHOPCASH,
                 UIColor::InfoHiLight);
    }
    GameMsg(CHAT_MESSAGE, UIZone::ZONE_SHOPTEXT, UIColor::InfoGreen);
}

void BrowseListRedraw() {
    BasicServiceRedraw();
    const int32_t n = HighlightedValue();
    GearPtr part = n > 0 ? RetrieveGearSib(SERV_INFO, n) : nullptr;
    if (part != nullptr) LongformGearInfo(part, SERV_GB, UIZone::ZONE_SHOPINFO);
}

void BrowseTreeRedraw() {
    BasicServiceRedraw();
    const int32_t n = HighlightedValue();
    if (n <= 0 || !GearPresent(SERV_INFO)) return;
    // The count only checks the lookup in debug builds; every frame of a
    // release build walks the tree once, to the gear.
    const int32_t count = IsDebugBuild() ? CountGearIndex(SERV_INFO) : 0;
    GearPtr part = LocateGearByNumber(SERV_INFO, n, false, count, "BrowseTreeRedraw");
    if (part != nullptr) LongformGearInfo(part, SERV_GB, UIZone::ZONE_SHOPINFO);
}

void ShuttleServiceRedraw() {
    BasicServiceRedraw();
    const int32_t n = HighlightedValue();
    if (n < INT16_MIN || n > INT16_MAX) return;
    GearPtr scene = FindActualScene(SERV_GB, static_cast<int16_t>(n));
    if (scene != nullptr) LongformGearInfo(scene, SERV_GB, UIZone::ZONE_SHOPINFO);
}

void FocusOnOneRedraw() {
    BasicServiceRedraw();
    if (GearPresent(SERV_INFO)) LongformGearInfo(SERV_INFO, SERV_GB, UIZone::ZONE_SHOPINFO);
}

void ServiceReply(const std::string& text) {
    CHAT_MESSAGE = text.substr(0, 255);
    if (CurrentProgramKind() != ProgramKind::Graphical) DialogMSG(CHAT_MESSAGE);
}

int32_t SelectServiceMenu(RPGMenu* menu, RedrawProcedureType redraw) {
    if (CurrentProgramKind() != ProgramKind::Graphical) {
        if (GearPresent(SERV_INFO) && redraw == FocusOnOneRedraw) {
            LongformGearInfo(SERV_INFO, SERV_GB, UIZone::ZONE_SHOPINFO);
        }
        if (GearPresent(SERV_PC)) {
            GameMsg("$" + BStr(NAttValue(SERV_PC->NA, NAG_EXPERIENCE, NAS_CREDITS)), UIZone::ZONE_SHOPCASH,
                    UIColor::InfoHiLight);
        }
    }
    SERV_MENU = menu;
    const int32_t n = SelectMenu(menu, redraw);
    SERV_MENU = nullptr;
    return n;
}

// ---------------------------------------------------------------------------
// The inventory screen the shop opens

// The part browser over the shop's play screen.
void ShopMechaPartBrowser(GameBoard*, GearPtr Part) { MechaPartBrowser(Part, JustGBRedraw); }

// ---------------------------------------------------------------------------
// Module start and end

void InitServicesModule() {
    LogModuleStart("services");
    ClearScreenState();
    // The text programs have no redraw callbacks, so nothing there reads
    // the pointers after a gear goes.
    if (CurrentProgramKind() == ProgramKind::Graphical) {
        Attach_SmartPointer("SERV_GB: GameBoardPtr", &SERV_GB);
        Attach_SmartPointer("SERV_PC: GearPtr", &SERV_PC);
        Attach_SmartPointer("SERV_NPC: GearPtr", &SERV_NPC);
        Attach_SmartPointer("SERV_Info: GearPtr", &SERV_INFO);
    }
}

void FinishServicesModule() {
    LogModuleFinish("services");
    ForgetShopDesignFiles();
    ClearScreenState();
}

void ResetServicesModule() {
    ForgetShopDesignFiles();
    ClearScreenState();
}
