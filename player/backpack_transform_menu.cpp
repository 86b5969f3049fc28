// The form and purge menus of the player, the backpack and the shops.
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "player/backpack.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/title.h"

namespace {

// Asks the player for a new form or a purge mode and hands the answer to DoTransformation or
// DoPurgeParts, which change the mecha and charge the time. Both entry points get a menu from
// FormMenu and fill it from the mecha's numbered attributes, with the form or mode number as the
// item value and -1 for cancel. RunMenu then shows the menu and frees it. In the graphical program
// TransformationRedraw repaints the screen while the menu waits.
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }
bool Usable(GearPtr g) { return g != nullptr && g->G > GG_DISPOSEGEAR; }
int16_t SAttInt(GearPtr g, const std::string& key) { return SAttValueToInt(g->SA, key); }
std::string WaitKey(int16_t from, int16_t to) { return "TRANSFORM_WAIT_" + BStr(from) + "_" + BStr(to); }
bool ChangeAllowed(int16_t wait, bool allowRestricted) { return wait != 0 && (allowRestricted || wait > 0); }

// Runs a form or purge menu; the text programs draw it beside the map
// without a redraw callback and clear the menu zone afterwards.
int32_t RunMenu(RPGMenu* menu, GearPtr mek) {
    PCACTIONRD_PC = mek;
    int32_t choice = -1;
    if (TextProgram()) {
        choice = SelectMenu(menu, nullptr);
        ClrZone(UIZone::ZONE_MENU);
    } else {
        choice = SelectMenu(menu, TransformationRedraw);
    }
    // The menu is gone after this, so callers work from the returned value alone.
    DisposeRPGMenu(menu);
    return choice;
}

RPGMenu* FormMenu() {
    const bool text = TextProgram();
    RPGMenu* menu =
        CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, text ? UIZone::ZONE_MENU2 : UIZone::ZONE_MENU2RIGHT);
    if (menu != nullptr) AttachMenuDesc(menu, text ? UIZone::ZONE_MENU1 : UIZone::ZONE_MENU1RIGHT);
    return menu;
}

}  // namespace

// A negative wait marks a restricted change. With TRANSFORM_WAIT_1_2 at -30, a mecha in form 1 is
// offered form 2 only when allowRestricted is set, and DoTransformation then charges 30.
void UserTransformation(GameBoard* GB, GearPtr mek, bool allowRestricted) {
    if (!Usable(mek)) return;
    const int16_t n = SAttInt(mek, "TRANSFORMABLE");
    const int16_t c = SAttInt(mek, "TRANSFORM_CURRENT");
    if (n < 1 || c < 1) return;
    DialogMSG(I18N_MsgString("Transformation", "Select Form"));
    if (!CheckConversionSystem(mek, allowRestricted)) {
        DialogMSG(I18N_MsgString("Transformation", "Can not transform"));
        return;
    }
    RPGMenu* menu = FormMenu();
    if (menu == nullptr) return;
    for (int16_t i = 1; i <= n; ++i) {
        // The current form is listed whatever its wait, so the cursor has an item to start on.
        // Choosing it costs no time, because DoTransformation returns when the form is unchanged.
        if (i == c || ChangeAllowed(SAttInt(mek, WaitKey(c, i)), allowRestricted))
            AddRPGMenuItem(menu, GearSAttValue(mek, "TRANSFORM_NAME_" + BStr(i)), i);
    }
    AddRPGMenuItem(menu, I18N_MsgString("Transformation", "Cancel"), -1);
    SetItemByValue(menu, c);
    const int32_t t = RunMenu(menu, mek);
    // Cancel returns -1 and fails the range test. A current form above n also ends as cancelled,
    // whatever was picked.
    if (c <= n && t >= 1 && t <= n) {
        DialogMSG(GearSAttValue(mek, "TRANSFORM_NAME_" + BStr(static_cast<int16_t>(t))));
        DoTransformation(GB, mek, static_cast<int16_t>(t));
    } else {
        DialogMSG(I18N_MsgString("Transformation", "Cancelled"));
    }
}

void UserPurgeParts(GameBoard* GB, GearPtr mek) {
    if (!Usable(mek)) return;
    const int16_t m = SAttInt(mek, "SEPARABLE");
    if (m < 1) return;
    DialogMSG(I18N_MsgString("PurgeParts", "Select Mode"));
    RPGMenu* menu = FormMenu();
    if (menu == nullptr) return;
    for (int16_t i = 1; i <= m; ++i) {
        // Only a negative wait bars a purge mode; unlike a form change, a wait of 0 is allowed.
        if (SAttInt(mek, "SEPARATE_WAIT_" + BStr(i)) >= 0)
            AddRPGMenuItem(menu, GearSAttValue(mek, "SEPARATE_NAME_" + BStr(i)), i);
    }
    AddRPGMenuItem(menu, I18N_MsgString("PurgeParts", "Cancel"), -1);
    SetItemByValue(menu, -1);
    const int32_t t = RunMenu(menu, mek);
    const bool valid = t >= 1 && t <= m && SAttInt(mek, "SEPARATE_WAIT_" + BStr(static_cast<int16_t>(t))) >= 0;
    if (valid) {
        DialogMSG(GearSAttValue(mek, "SEPARATE_NAME_" + BStr(static_cast<int16_t>(t))));
        DoPurgeParts(GB, mek, static_cast<int16_t>(t));
    } else {
        DialogMSG(I18N_MsgString("PurgeParts", "Cancelled"));
    }
}

// The board comes from PCACTIONRD_GB, because a redraw callback gets no arguments. The pointer's
// tile is set before the map is drawn, and the menu's box goes on top last.
void TransformationRedraw() {
    if (MOUSE_ACTIVE) {
        bool marked = false;
        if (IsMouseOnMap() && !ISMENUACTIVE) {
            const Point p = MouseMapPos();
            if (OnTheMap(p.X, p.Y)) {
                MouseAtTile(PCACTIONRD_GB, p.X, p.Y);
                marked = true;
            }
        }
        if (!marked) MouseAtTile(PCACTIONRD_GB, -1, -1);
    }
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(UIZone::ZONE_MENURIGHT);
}
