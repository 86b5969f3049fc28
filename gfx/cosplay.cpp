// The image browser: the kind menu, the file menu of a kind, and the
// chooser each file opens in.  This file does not include ui/title.h: its
// own background routine shares the name of the title screen's.
#include "gfx/cosplay.h"

#include <array>

#include "core/i18nmsg.h"
#include "gfx/colormenu.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlzones.h"
#include "ui/menus.h"

namespace {

// The colours an image opens with: one colour of each channel's set (the
// clothing, skin and hair of a person, the paints of anything else), so the
// first picture shown is already painted rather than in its bare keys.
std::string OpeningColors(int16_t colorMode) {
    const int16_t first = colorMode == COLORMENU_MODE_CHARACTER ? CS_CLOTHING : CS_PRIMARYMECHA;
    return RandomColorString(first) + " " + RandomColorString((int16_t)(first + 1)) + " " +
           RandomColorString((int16_t)(first + 2));
}

// The mecha sheets of the nine forms, in menu order.
constexpr std::array<const char*, 9> MECHA_PATTERNS = {
    "Image\\aer_*.png", "Image\\ara_*.png", "Image\\btr_*.png", "Image\\gca_*.png", "Image\\ger_*.png",
    "Image\\ghu_*.png", "Image\\hov_*.png", "Image\\orn_*.png", "Image\\zoa_*.png",
};

struct ImageKind {
    const char* Name;     // the item's message key in "DoCosplay"
    const char* Pattern;  // inside Image\; empty for the mecha forms
    int16_t Width, Height, Frames, Mode;
};

constexpr std::array<ImageKind, 4> IMAGE_KINDS = {{
    {"Browse Portraits", "por_*.png", 100, 150, 0, COLORMENU_MODE_CHARACTER},
    {"Browse Mecha", "", 64, 64, 8, COLORMENU_MODE_MECHA},
    {"Browse Monsters", "monster_*.png", 64, 64, 8, COLORMENU_MODE_ALLCOLORS},
    {"Browse All", "*.png", 211, 308, 0, COLORMENU_MODE_ALLCOLORS},
}};

// The background of both menus: a cleared screen and the menu's frame.
void RedrawOpening() {
    ClrScreen();
    ClearExtendedBorder(ZONE_MENU.GetRect());
}

void ClearScreenRedraw() { ClrScreen(); }

}  // namespace

RPGMenu* CosplayFileMenu(const std::string& fPat) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    if (fPat.empty()) {
        // Each form's files number on from the previous form's.
        int32_t next = 1;
        for (const char* pattern : MECHA_PATTERNS) next = BuildFileMenu(menu, pattern, next);
    } else {
        BuildFileMenu(menu, "Image\\" + fPat);
    }
    RPMSortAlpha(menu);
    AddRPGMenuItem(menu, MsgString("EXIT"), -1);
    return menu;
}

void BrowseByType(const std::string& fPat, int16_t width, int16_t height, int16_t frames, int16_t colorMode) {
    RPGMenu* menu = CosplayFileMenu(fPat);
    while (true) {
        const std::string name = SelectFile(menu, RedrawOpening);
        if (name.empty()) break;
        SelectColorPalette(colorMode, name, OpeningColors(colorMode), width, height, frames, ClearScreenRedraw);
    }
    DisposeRPGMenu(menu);
}

void DoCosplay() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    for (size_t i = 0; i < IMAGE_KINDS.size(); ++i) {
        AddRPGMenuItem(menu, I18N_MsgString("DoCosplay", IMAGE_KINDS[i].Name), (int32_t)(i + 1));
    }
    int32_t v = 0;
    do {
        v = SelectMenu(menu, RedrawOpening);
        if (v >= 1 && v <= (int32_t)IMAGE_KINDS.size()) {
            const ImageKind& k = IMAGE_KINDS[(size_t)(v - 1)];
            BrowseByType(k.Pattern, k.Width, k.Height, k.Frames, k.Mode);
        }
    } while (v != -1);
    DisposeRPGMenu(menu);
}
