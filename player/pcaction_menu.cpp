// The menu interface of the player's turn: the actor's possible orders in a
// menu that stays open until one costs game time; the options and
// information menus reachable from it; the entries to the backpack and the
// field headquarters.
#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// The menus of the player's turn share this callback; text programs get none.
RedrawProcedureType OptionRedraw() { return TextProgram() ? nullptr : GameOptionMenuControlRedraw; }

// The key doubles as the English label and is looked up in the "MenuPlayerInput" group, so
// changing its wording here breaks the lookup.
std::string MPI(const char* key) { return I18N_MsgString("MenuPlayerInput", key); }

RPGMenu* OptionZoneMenu(GameBoard* GB, GearPtr Mek) {
    return CreateRPGMenu(TeamColor(GB, Mek), UIColor::StdWhite, UIZone::ZONE_GAMEOPTIONMENU);
}

// The values are a contract with MenuPlayerInput: the NAV_ orders stand for themselves, 100 plus a
// mode is a mode change, and negative values are stopping, searching or further menus.
void BuildMoveMenu(RPGMenu* menu, GameBoard* GB, GearPtr Mek) {
    const int16_t m = static_cast<int16_t>(NAttValue(Mek->NA, NAG_ACTION, NAS_MOVEMODE));
    const int32_t clock = GB->ComTime;
    // An actor that cannot move at this map's scale gets no speed or turn orders, but may still
    // change its mode below.
    if (CPHMoveRate(Mek, GB->Scale) > 0) {
        if (m == MM_WALK) {
            AddRPGMenuItem(menu, MPI("Walk"), NAV_NORMSPEED);
            AddRPGMenuItem(menu, MPI("Run"), NAV_FULLSPEED);
        } else {
            AddRPGMenuItem(menu, MPI("Cruise Speed"), NAV_NORMSPEED);
            if (MoveLegal(Mek, NAV_FULLSPEED, clock)) AddRPGMenuItem(menu, MPI("Full Speed"), NAV_FULLSPEED);
        }
        if (MoveLegal(Mek, NAV_TURNLEFT, clock)) AddRPGMenuItem(menu, MPI("Turn Left"), NAV_TURNLEFT);
        if (MoveLegal(Mek, NAV_TURNRIGHT, clock)) AddRPGMenuItem(menu, MPI("Turn Right"), NAV_TURNRIGHT);
        if (MoveLegal(Mek, NAV_REVERSE, clock)) AddRPGMenuItem(menu, MPI("Reverse"), NAV_REVERSE);
    }
    for (int16_t mode = MM_FLY; mode >= MM_WALK; --mode) {
        // The current mode is left out, as are modes without speed and those not legal at this
        // moment.
        if (mode == m || BaseMoveRate(Mek, mode) <= 0 || !MoveLegal(Mek, mode, NAV_NORMSPEED, clock)) continue;
        const std::string name =
            mode == MM_FLY && JumpTime(Mek) > 0 ? MPI("Jump") : I18N_Name("MoveModeName", MOVEMODENAME[mode]);
        // The offset keeps modes apart from the orders: mode 3 is stored as 103, and
        // MenuPlayerInput takes the 100 off again.
        AddRPGMenuItem(menu, name, 100 + mode);
    }
    // Only the label depends on whether the actor is already standing still; both wordings give
    // the same stop order.
    AddRPGMenuItem(menu, NAttValue(Mek->NA, NAG_ACTION, NAS_MOVEACTION) == NAV_STOP ? MPI("Wait") : MPI("Stop"), -1);
    AddRPGMenuItem(menu, MPI("Weapons Menu"), -3);
    AddRPGMenuItem(menu, MPI("Info Menu"), -2);
    AddRPGMenuItem(menu, MPI("Options Menu"), -5);
    AddRPGMenuItem(menu, MPI("Search"), -6);
}

// An order that costs time moves the call time past the clock, which ends the turn: at clock 500,
// a call time of 500 keeps the menu open and 501 closes it. Quitting or an inactive actor ends it
// too.
bool TurnGoesOn(GameBoard* GB, GearPtr Mek) {
    return NAttValue(Mek->NA, NAG_ACTION, NAS_CALLTIME) <= GB->ComTime && !GB->QuitTheGame && GearActive(Mek);
}

// After a screen of its own the text programs repaint the map and the
// actor's panel.
void TextRepaint(GameBoard* GB, GearPtr Mek) {
    // PCBackpackMenu and PCFieldHQ do not test the board themselves, so it is tested here.
    if (!TextProgram() || GB == nullptr) return;
    GFCombatDisplay(GB);
    DisplayGearInfo(Mek, GB);
}

}  // namespace

// The menu is built once and reused until an order costs time. Orders that leave the call time
// alone, such as a look at the information menu, come back to the same menu.
void MenuPlayerInput(GearPtr Mek, GameBoard* GB) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    const bool text = TextProgram();
    RPGMenu* menu = OptionZoneMenu(GB, Mek);
    BuildMoveMenu(menu, GB, Mek);
    SetItemByValue(menu, NAttValue(Mek->NA, NAG_LOCATION, NAS_LASTMENUITEM));
    menu->Mode = RPMNOCLEANUP;
    // This is what gets remembered if the turn is already over and the loop never runs.
    int32_t v = -1;
    while (TurnGoesOn(GB, Mek)) {
        if (text) {
            DisplayGearInfo(Mek, GB);
            IndicateTile(GB, Mek, true);
            ClrZone(UIZone::ZONE_MENU);
        } else {
            IndicateTile(GB, Mek, true);
        }
        v = SelectMenu(menu, OptionRedraw());
        if (v >= 0 && v <= 99) {
            PrepAction(GB, Mek, static_cast<int16_t>(v));
        } else if (v >= 100 && v <= 199) {
            // The same steps as in ShiftGears: set the mode, stop, then put the next call one tick
            // ahead, which also ends this loop.
            SetNAtt(Mek->NA, NAG_ACTION, NAS_MOVEMODE, v - 100);
            PrepAction(GB, Mek, NAV_STOP);
            SetNAtt(Mek->NA, NAG_ACTION, NAS_CALLTIME, GB->ComTime + 1);
        } else if (v == -1) {
            PrepAction(GB, Mek, NAV_STOP);
        } else if (v == -2) {
            InfoMenu(Mek, GB);
        } else if (v == -3) {
            DoPlayerAttack(Mek, GB);
        } else if (v == -5) {
            GameOptionMenu(Mek, GB);
        } else if (v == -6) {
            PCSearch(GB, Mek);
        }
    }
    // The last choice is kept on the actor itself, so its next turn opens with the cursor on that
    // item.
    SetNAtt(Mek->NA, NAG_LOCATION, NAS_LASTMENUITEM, v);
    RedrawTile(GB, Mek);
    DisposeRPGMenu(menu);
}

// Negative values close the menu after their action, which is why ejecting and quitting carry
// them. The others come back here unless they cost time, and MenuPlayerInput then sees the later
// call time and ends the turn as well.
void GameOptionMenu(GearPtr Mek, GameBoard* GB) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    auto T = [](const char* key) { return I18N_MsgString("GameOptionMenu", key); };
    RPGMenu* menu = OptionZoneMenu(GB, Mek);
    AddRPGMenuItem(menu, T("Inventory"), 2);
    AddRPGMenuItem(menu, T("Get Item"), 3);
    AddRPGMenuItem(menu, T("Enter Location"), 4);
    AddRPGMenuItem(menu, T("Apply Skill"), 5);
    AddRPGMenuItem(menu, T("Combat Settings"), 1);
    AddRPGMenuItem(menu, T("Eject from Mecha"), -6);
    AddRPGMenuItem(menu, T("Character Info"), 6);
    AddRPGMenuItem(menu, T("Quit Game"), -2);
    AddRPGMenuItem(menu, T("Return to Main"), -1);
    DialogMSG(T("Advanced options menu"));
    int32_t v = 0;
    do {
        v = SelectMenu(menu, OptionRedraw());
        switch (v) {
            case 2: PCBackpackMenu(GB, Mek, true); break;
            case 3: PCGetItem(GB, Mek); break;
            case 4: PCEnter(GB, Mek); break;
            case 5: PCActivateSkill(GB, Mek); break;
            case 1: SetPlayOptions(GB, Mek); break;
            case -6: DoEjection(GB, Mek); break;
            case 6: {
                GearPtr p = LocatePilot(Mek);
                // The pilot is passed both as the player and as the character on view, so training
                // takes the player's path, and true adds the entry to the field headquarters.
                FHQ_ThisLancemateWasSelected(GB, p, p, true);
                break;
            }
            // The player chose to leave from a menu two choices deep: no
            // autosave here, unlike the QuitGame key.
            case -2: GB->QuitTheGame = true; break;
            default: break;
        }
    } while (v >= 0 && NAttValue(Mek->NA, NAG_ACTION, NAS_CALLTIME) <= GB->ComTime &&
             (!CHEAT_AVOID_ZOMBIE || GearOperational(Mek)));
    DisposeRPGMenu(menu);
}

// Neither entry is followed by a time check, so the menu stays until a negative choice closes it.
void InfoMenu(GearPtr Mek, GameBoard* GB) {
    if (!GearPresent(Mek) || GB == nullptr) return;
    RPGMenu* menu = OptionZoneMenu(GB, Mek);
    AddRPGMenuItem(menu, I18N_MsgString("InfoMenu", "Examine Map"), 1);
    AddRPGMenuItem(menu, I18N_MsgString("InfoMenu", "Mecha Browser"), 3);
    AddRPGMenuItem(menu, I18N_MsgString("InfoMenu", "Return to Main"), -1);
    DialogMSG(I18N_MsgString("InfoMenu", "Information Menu"));
    int32_t v = 0;
    do {
        v = SelectMenu(menu, OptionRedraw());
        if (v == 1) LookAround(GB, Mek);
        if (v == 3) MechaPartBrowser(Mek, TextProgram() ? nullptr : PCActionRedraw_WO_Flip);
    } while (v >= 0);
    DisposeRPGMenu(menu);
}

// BackpackMenu does the work; this entry adds the repaint that text programs need afterwards.
void PCBackpackMenu(GameBoard* GB, GearPtr Mek, bool startWithInventory) {
    if (!GearPresent(Mek)) return;
    BackpackMenu(GB, Mek, startWithInventory);
    TextRepaint(GB, Mek);
}

// The counterpart for the field headquarters, with the same repaint once the list is closed.
void PCFieldHQ(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek)) return;
    FieldHQ(GB, Mek);
    TextRepaint(GB, Mek);
}
