// The appearance pickers: the colours, map sprite and portrait of a
// character or mecha, chosen from the shipped images of Image\ and the front
// end's colour chooser, and stored in the attributes the front end reads
// when it draws the gear.
#include <string>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "ui/colorchooser.h"
#include "ui/frontend.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/sprites.h"
#include "ui/title.h"

GameBoard* SP_GB = nullptr;
GearPtr SP_M = nullptr;

namespace {


int32_t Gender(GearPtr g) { return NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_GENDER); }

// Highlights the entry naming the current file; with none the last entry
// (EXIT) stays highlighted.  The menu scrolls to the highlight itself.
void HighlightCurrent(RPGMenu* menu, const std::string& current) {
    menu->SelectItem = menu->NumItem;
    int16_t n = 1;
    for (RPGMenuItem* item = menu->FirstItem; item != nullptr; item = item->Next, ++n) {
        if (item->Msg == current) {
            menu->SelectItem = n;
            break;
        }
    }
    menu->TopItem = -1;
}

}  // namespace

void SelectColors(GearPtr G, RedrawProcedureType redraw) {
    if (!GearPresent(G)) return;
    // A gear without colours of its own starts from a scheme of its sets,
    // so the chooser's first picture is painted.
    const std::string current = TeamColorString(nullptr, G);
    std::string answer;
    if (G->G == GG_CHARACTER) {
        answer = SelectColorPalette(COLORMENU_MODE_CHARACTER, SAttValue(G->SA, "SDL_PORTRAIT"), current, 100, 150, 0,
                                    redraw);
    } else {
        answer = SelectColorPalette(COLORMENU_MODE_MECHA, SAttValue(G->SA, "SDL_SPRITE"), current, 64, 64, 8, redraw);
    }
    if (!answer.empty()) SetSAtt(G->SA, "SDL_COLORS <" + answer + ">");
}

void SelectSprite(GearPtr G, RedrawProcedureType redraw) {
    if (!GearPresent(G)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARVIEWMENU);
    if (CHEAT_UNLIMITED_SPRITE) {
        BuildFileMenu(menu, "Image\\cha_*.*");
    } else if (Gender(G) == NAV_MALE) {
        BuildFileMenu(menu, "Image\\cha_m_*.*");
    } else if (Gender(G) == NAV_FEMALE) {
        BuildFileMenu(menu, "Image\\cha_f_*.*");
    } else {
        BuildFileMenu(menu, "Image\\cha_*_*.*");
    }
    AddRPGMenuItem(menu, MsgString("EXIT"), -1);
    HighlightCurrent(menu, SAttValue(G->SA, "SDL_SPRITE"));
    const std::string choice = SelectFile(menu, redraw);
    if (!choice.empty()) SetSAtt(G->SA, "SDL_SPRITE <" + choice + ">");
    DisposeRPGMenu(menu);
}

void SelectPortrait(GameBoard* GB, GearPtr G) {
    if (!GearPresent(G)) return;
    SP_GB = GB;
    SP_M = G;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
    if (CHEAT_UNLIMITED_PORTRAIT) {
        BuildFileMenu(menu, "Image\\por_*.*");
    } else if (Gender(G) == NAV_MALE) {
        BuildFileMenu(menu, "Image\\por_m_*.*");
    } else if (Gender(G) == NAV_FEMALE) {
        BuildFileMenu(menu, "Image\\por_f_*.*");
    } else {
        const int32_t next = BuildFileMenu(menu, "Image\\por_m_*.*");
        BuildFileMenu(menu, "Image\\por_n_*.*", BuildFileMenu(menu, "Image\\por_f_*.*", next));
    }
    AddRPGMenuItem(menu, MsgString("EXIT"), -1);
    HighlightCurrent(menu, SAttValue(G->SA, "SDL_PORTRAIT"));
    const bool graphical = CurrentProgramKind() == ProgramKind::Graphical;
    const std::string choice = SelectFile(menu, graphical ? pickers::CharViewRedraw : nullptr);
    if (!choice.empty() && GearPresent(G)) SetSAtt(G->SA, "SDL_PORTRAIT <" + choice + ">");
    DisposeRPGMenu(menu);
    SP_GB = nullptr;
    SP_M = nullptr;
}

namespace pickers {

void CharViewRedraw() {
    InfoBox(UIZone::ZONE_FHQMENU);
    if (SP_GB == nullptr || !GearPresent(SP_M)) return;
    InfoBox(UIZone::ZONE_FHQINFO);
    if (TEMPORARY_SELECTITEM == nullptr) return;
    DrawSprite(ConfirmSprite(TEMPORARY_SELECTITEM->Desc, TeamColorString(SP_GB, SP_M), 100, 150), UIZone::ZONE_FHQINFO,
               0);
}

}  // namespace pickers

void InitBackpackModule() {
    LogModuleStart("backpack");
    SP_GB = nullptr;
    SP_M = nullptr;
    MPB_Gear = nullptr;
    MPB_Redraw = nullptr;
    Attach_SmartPointer("SP_GB: GameBoardPtr", &SP_GB);
    Attach_SmartPointer("SP_M: GearPtr", &SP_M);
    Attach_SmartPointer("MPB_Gear: GearPtr", &MPB_Gear);
    InitBackpackScreens();
}

void FinishBackpackModule() {
    ResetBackpackScreens();
    LogModuleFinish("backpack");
}
