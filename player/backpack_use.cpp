// Using items: starting the continuous use of an instrument or tool, an
// item's own event scripts (the use script and the clue skills), and
// eating.  The uses whose effect happens on the map end the backpack at
// once through ForceQuit.
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/arenacfe.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvswag.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/mapdisplay.h"
#include "ui/menus.h"

namespace {

// Carries out what the player does with a backpack item: starting continuous use, running one of
// its scripts, trying a clue skill on it, or eating it. Each action that goes ahead charges its
// delay when there is a board and sets ForceQuit, while a refusal prints a message and leaves
// ForceQuit alone. UseSkillOnItem only picks a skill and passes its number on to UseScriptItem as
// a trigger name. EatItem uses WaitLong because a heavy meal can take longer than one wait call
// accepts.
bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// Charges a delay that may exceed what one call takes, in chunks of at
// most WAITTIME_MAX.
void WaitLong(GameBoard* GB, GearPtr who, int64_t wait) {
    while (wait > WAITTIME_MAX) {
        WaitAMinute(GB, who, static_cast<int16_t>(WAITTIME_MAX));
        wait -= WAITTIME_MAX;
    }
    WaitAMinute(GB, who, static_cast<int16_t>(wait));
}

}  // namespace

// Nothing is used here yet: the action is stored in the PC's attributes for later turns. The item
// is remembered by its index within PC, not by pointer, so an item that is not found there (index
// below 1) is refused.
void StartContinuousUseItem(GameBoard* GB, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    const int32_t n = FindGearIndex(PC, Item);
    if (n > 0) {
        if (GB != nullptr) WaitAMinute(GB, PC, 1);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTACTION, NAV_USEITEM);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTWEAPON, n);
        SetNAtt(PC->NA, NAG_LOCATION, NAS_SMARTCOUNT, 3);
        ForceQuit = true;
    } else {
        DialogMSG(MsgString("BACKPACK_CantUse"));
    }
}

void UseScriptItem(GameBoard* GB, GearPtr PC, GearPtr Item, const std::string& Trigger) {
    if (!GearPresent(Item)) return;
    // Tested before any time is charged, so an item without this script costs nothing and the
    // backpack stays open.
    if (SAttValue(Item->SA, Trigger).empty()) {
        DialogMSG(ReplaceHash(MsgString("BACKPACK_CannotUseScript"), GearName(Item)));
        return;
    }
    DialogMSG(ReplaceHash(MsgString("BACKPACK_Script_" + Trigger), GearName(Item)));
    if (GearPresent(PC) && GB != nullptr) WaitAMinute(GB, PC, ReactionTime(PC));
    ForceQuit = true;
    if (TextProgram() && GB != nullptr) GFCombatDisplay(GB);
    std::string trigger = Trigger;
    TriggerGearScript(GB, Item, trigger);
}

void UseSkillOnItem(GameBoard* GB, GearPtr LList, GearPtr PC, GearPtr Item) {
    if (!GearPresent(Item)) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INVMENU);
    const bool jack = GearPresent(PC) && HasTalent(PC, NAS_JACKOFALL);
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        if (SKILLMAN[s].Usage != USAGE_CLUE) continue;
        // Jack of all trades opens every clue skill. Otherwise the team on the board must have the
        // skill, or, without a board, the gears in LList.
        bool can = jack;
        if (GB != nullptr) {
            can = can || TeamHasSkill(GB, NAV_DEFPLAYERTEAM, s);
        } else if (LList != nullptr) {
            can = can || TeamHasSkill(LList, s);
        }
        if (!can) continue;
        AddRPGMenuItem(menu,
                       ReplaceHash(ReplaceHash(I18N_MsgString("BACKPACK", "ClueSkillPrompt"),
                                               I18N_Name("SkillMan", SKILLMAN[s].Name)),
                                   GearName(Item)),
                       s);
    }
    AddRPGMenuItem(menu, MsgString("BACKPACK_CancelSkillUse"), -1);
    // The redraw callback gets no arguments, so these globals must be set before SelectMenu runs.
    InfoGB = GB;
    BP_Source = GearPresent(PC) ? PC : nullptr;
    BP_Focus = Item;
    const int32_t v = SelectMenu(menu, TextProgram() ? nullptr : FocusOnOneItemRedraw);
    if (menu != nullptr) DisposeRPGMenu(menu);
    if (v < 0) return;
    // The menu value is the skill number, so skill 3 runs the item's CLUE3 script.
    UseScriptItem(GB, PC, Item, "CLUE" + std::to_string(v));
}

void EatItem(GameBoard* GB, GearPtr PC, GearPtr Item) {
    if (!GearPresent(PC) || !GearPresent(Item)) return;
    GearPtr eater = LocatePilot(PC);
    if (!GearPresent(eater)) {
        DialogMSG(ReplaceHash(MsgString("BACKPACK_CantBeEaten"), GearName(Item)));
        return;
    }
    const int32_t food = Item->V;
    // The eater must be hungrier than half the food value, rounded down. Food 10 is refused at
    // hunger 5 and eaten at 6, which leaves hunger at -4. Food of value 0 skips the test and can
    // be eaten at any time.
    if (food != 0 && NAttValue(eater->NA, NAG_CONDITION, NAS_HUNGER) <= food / 2) {
        DialogMSG(MsgString("BACKPACK_NotHungry"));
        return;
    }
    DialogMSG(ReplaceHash(ReplaceHash(I18N_MsgString("BACKPACK", "YouAreEating"), GearName(eater)), GearName(Item)));
    // Reaction time 30 and mass 4 give 121. The product is taken in 64 bits so that it can't
    // overflow, and the added 1 makes even a massless item cost some time.
    if (GB != nullptr) WaitLong(GB, eater, static_cast<int64_t>(ReactionTime(eater)) * GearMass(Item) + 1);
    ForceQuit = true;
    // Hunger may fall below 0: a big meal keeps the eater full for longer.
    AddNAtt(eater->NA, NAG_CONDITION, NAS_HUNGER, -food);
    // The sign is turned because the call takes morale damage: a boost of 2 passes -30, and a
    // negative boost does harm.
    AddMoraleDmg(eater, static_cast<int16_t>(-15 * Item->Stat[STAT_MORALEBOOST]));
    const std::string effect = SAttValue(Item->SA, "EFFECT");
    if (!effect.empty()) {
        if (TextProgram() && GB != nullptr) GFCombatDisplay(GB);
        // Runs before the portion is counted off, while the item is still in its list.
        EffectFrontEnd(GB, Item, eater, effect, "");
    }
    Item->Stat[STAT_FOODQUANTITY] -= 1;
    if (Item->Stat[STAT_FOODQUANTITY] < 1) {
        GearPtr parent = Item->Parent;
        // An item with no parent hangs in no list it could be removed from, so it stays with its
        // quantity used up.
        if (parent == nullptr) return;
        // The item must be removed through the list that holds it, and it is not touched again
        // afterwards.
        if (IsInvCom(Item)) {
            RemoveGear(parent->InvCom, Item);
        } else {
            RemoveGear(parent->SubCom, Item);
        }
    }
}
