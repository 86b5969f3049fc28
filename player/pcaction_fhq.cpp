// The field headquarters' main list (lancemates, robots and the player's
// wargear on the board) and the character view of one character: its
// backpack, training, mecha, options, history, names, dismissal, rejoining
// and, for robots, taking apart.
#include <algorithm>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/mapview.h"
#include "ui/sprites.h"
#include "ui/textentry.h"
#include "ui/title.h"

// Two nested menu loops do the work: FieldHQ lists gears from the board's Meks chain and hands the
// chosen one to the character view or the wargear view, while the character view runs one action
// and then offers its menu again. Both rebuild their menu on each round, because an action can
// change what may be offered. The redraw callbacks take no arguments, so they read the board,
// character, menu and caption from shared PCACTIONRD variables, which have to be set before
// SelectMenu runs. In text programs SelectMenu gets no callback.
GearPtr PCACTIONRD_SOURCE = nullptr;
std::string PCACTIONRD_CAPTION;

namespace {

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }
int32_t CID(GearPtr g) { return NAttValue(g->NA, NAG_PERSONAL, NAS_CID); }
// The job is compared without regard to case, so "Robot" and "ROBOT" both count.
bool IsRobot(GearPtr g) { return UpCase(SAttValue(g->SA, "JOB")) == "ROBOT"; }

// A character off the lancemate team is listed only if its type is NAV_CTLANCEMATE and its CID is
// 0, which keeps it reachable for FHQ_Rejoin. The last test is reached only by gears that are not
// characters, so a player character is not listed merely for being on the player's team.
bool ListedInFieldHQ(GearPtr g) {
    if (Team(g) == NAV_LANCEMATETEAM) return true;
    if (g->G == GG_CHARACTER) return NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTLANCEMATE && CID(g) == 0;
    return Team(g) == NAV_DEFPLAYERTEAM;
}

bool OnMap(GearPtr g) { return OnTheMap(g); }

}  // namespace

// The pc stored here is the character on view, which need not be the player character. The caption
// is cut to 255 characters, and an empty one makes CharViewRedraw leave out the caption box.
void SetCharViewContext(GameBoard* GB, GearPtr pc, const std::string& caption) {
    PCACTIONRD_GB = GB;
    PCACTIONRD_PC = pc;
    PCACTIONRD_CAPTION = caption.substr(0, 255);
}

namespace pcaction {

// Paints from back to front: the map, then the boxes, then their contents, since later drawing
// covers earlier drawing. Parts that depend on a shared pointer are skipped while it is null.
void CharViewRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    InfoBox(UIZone::ZONE_CHARVIEWMENU);
    InfoBox(UIZone::ZONE_CHARVIEWDESC);
    if (PCACTIONRD_PC != nullptr) {
        InfoBox(UIZone::ZONE_CHARVIEWCHAR);
        CharacterDisplay(PCACTIONRD_PC, PCACTIONRD_GB, UIZone::ZONE_CHARVIEWCHAR);
    }
    // PCACTIONRD_SPRITE is set only while a sprite is being chosen, so this preview stays out of
    // the other character screens. It follows the highlighted item, whose Desc names the sprite to
    // draw.
    if (PCACTIONRD_SPRITE != nullptr && PCACTIONRD_MENU != nullptr) {
        RPGMenuItem* item = RPMLocateByPosition(PCACTIONRD_MENU, PCACTIONRD_MENU->SelectItem);
        if (item != nullptr && !item->Desc.empty())
            DrawSprite(ConfirmSprite(item->Desc, TeamColorString(PCACTIONRD_GB, PCACTIONRD_SPRITE), 64, 64),
                       UIZone::ZONE_CHARVIEWDESC, 0);
    }
    if (!PCACTIONRD_CAPTION.empty()) {
        InfoBox(UIZone::ZONE_CHARVIEWCAPTION);
        CMessage(PCACTIONRD_CAPTION, UIZone::ZONE_CHARVIEWCAPTION, UIColor::InfoGreen);
    }
}

}  // namespace pcaction

// The target info fills the same zone as the sprite preview, and must come second because
// CharViewRedraw paints that zone's box.
void ThisLancemateWasSelectedRedraw() {
    pcaction::CharViewRedraw();
    if (PCACTIONRD_PC != nullptr) DisplayTargetInfo(PCACTIONRD_PC, PCACTIONRD_GB, UIZone::ZONE_CHARVIEWDESC);
}

void FieldHQRedraw() {
    if (PCACTIONRD_GB != nullptr) SDLCombatDisplay(PCACTIONRD_GB);
    if (!PCACTIONRD_CAPTION.empty()) {
        InfoBox(UIZone::ZONE_FHQTITLE);
        CMessage(PCACTIONRD_CAPTION, UIZone::ZONE_FHQTITLE, UIColor::InfoHiLight);
    }
    InfoBox(UIZone::ZONE_FHQMENU);
    InfoBox(UIZone::ZONE_FHQINFO);
    // The info panel follows the highlight. It needs both the menu, for the item's value, and the
    // chain which that value indexes.
    if (PCACTIONRD_MENU != nullptr && PCACTIONRD_SOURCE != nullptr) {
        const int32_t v = CurrentMenuItemValue(PCACTIONRD_MENU);
        // EXIT carries -1, so highlighting it leaves the panel empty.
        if (v > 0) {
            GearPtr g = RetrieveGearSib(PCACTIONRD_SOURCE, v);
            if (g != nullptr) LongformGearInfo(g, PCACTIONRD_GB, UIZone::ZONE_FHQINFO);
        }
    }
}

void FieldHQ(GameBoard* GB, GearPtr PC) {
    if (!GearPresent(PC) || GB == nullptr) return;
    // These outlive the call, so a later visit can reopen the list where the last one ended.
    static int32_t lastChoice = 0;
    static int16_t top = 1, highlighted = 1;
    for (;;) {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_FHQMENU);
        int32_t n = 0;
        for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
            if (!GearPresent(g)) continue;
            // The count also rises for present gears that are not listed, so a value refers to the
            // chain and not to the row. With three present gears and the second unlisted, the
            // items get 1 and 3, and sorting does not disturb them.
            ++n;
            if (ListedInFieldHQ(g)) AddRPGMenuItem(menu, LancemateMenuName(GB->Meks, g), n);
        }
        // Sorting comes before EXIT is added, so that EXIT stays at the bottom.
        if (!CHEAT_FIELDHQ_MECHA_NOSORT) RPMSortAlpha(menu);
        AddRPGMenuItem(menu, MsgString("EXIT"), -1);
        AlphaKeyMenu(menu);
        if (CHEAT_FIELDHQ_MECHA_KEEPPOSITION && lastChoice > 0) {
            menu->TopItem = top;
            SetItemByValue(menu, lastChoice);
        }
        // The edit key returns -128, apart from both the gear values above 0 and the -1 of EXIT.
        if (CHEAT_MENUORDER_EDIT) AddRPGMenuKey(menu, KEYMAP[KMC_EDITMENUORDER].KCODE, -128);
        // Set again on each round, because the character view overwrites the shared board,
        // character and caption.
        PCACTIONRD_GB = GB;
        PCACTIONRD_SOURCE = GB->Meks;
        PCACTIONRD_PC = PC;
        PCACTIONRD_MENU = menu;
        PCACTIONRD_CAPTION = MsgString("FIELDHQ_TITLE");
        if (CHEAT_DISPLAYGEARINFO) PCACTIONRD_MENUMEK = GB->Meks;
        const int32_t v = SelectMenu(menu, TextProgram() ? nullptr : FieldHQRedraw);
        // The menu is about to be disposed of, so the shared pointer is cleared first; otherwise a
        // later redraw could read a freed menu.
        PCACTIONRD_MENU = nullptr;
        PCACTIONRD_MENUMEK = nullptr;
        highlighted = menu->SelectItem;
        top = menu->TopItem;
        lastChoice = v > 0 ? v : highlighted;
        // For the edit key v is only -128, so the gear under the cursor has to be read from the
        // menu before it is freed.
        const int32_t highlightedValue = CurrentMenuItemValue(menu);
        DisposeRPGMenu(menu);
        if (v == -128) {
            GearPtr g = highlightedValue > 0 ? RetrieveGearSib(GB->Meks, highlightedValue) : nullptr;
            if (g != nullptr) SwapMenu_NoParent(GB->Meks, UIZone::ZONE_FHQMENU, g);
        } else if (v > 0) {
            GearPtr g = RetrieveGearSib(GB->Meks, v);
            if (g != nullptr && g->G == GG_CHARACTER) {
                FHQ_ThisLancemateWasSelected(GB, PC, g, false);
            } else if (g != nullptr) {
                FHQ_ThisWargearWasSelected(GB, GB->Meks, PC, g);
            }
        }
        if (v == -1) return;
        // With this setting on, the list also closes once an action has left the player character
        // absent or out of operation.
        if (CHEAT_AVOID_ZOMBIE && (!GearPresent(PC) || !GearOperational(PC))) return;
    }
}

// Keeps the register of used names in step with the "name_rename" attribute: the old name is
// released whenever it is replaced or dropped. A cancel changes nothing.
void FHQ_Rename(GameBoard*, GearPtr NPC) {
    if (!GearPresent(NPC)) return;
    const std::string old = SAttValue(NPC->SA, "name_rename");
    std::string prompt = ReplaceHash(MsgString("FHQ_Rename_Prompt"), GearName(NPC));
    std::string text = GearName(NPC);
    for (;;) {
        bool cancelled = false;
        text = GetStringFromUser(prompt, TextProgram() ? nullptr : PCActionRedraw, text, cancelled);
        if (cancelled) return;
        // An empty entry or the gear's own "name" drops the rename, so the attribute is emptied
        // instead of storing a copy.
        if (text.empty() || UpCase(text) == UpCase(SAttValue(NPC->SA, "name"))) {
            Remove_Check_DuplicateNames(old);
            SetSAtt(NPC->SA, "name_rename <>");
            return;
        }
        // Retyping the current rename, in whatever case, changes nothing. The test comes before
        // the duplicate check, which could otherwise refuse the name because this gear holds it.
        if (UpCase(text) == UpCase(old)) return;
        // A name in use is asked for again, with the refused text still in the entry field for
        // editing.
        if (Check_DuplicateNames(text)) {
            prompt = ReplaceHash(MsgString("FHQ_Rename_Prompt_Retry"), GearName(NPC));
            continue;
        }
        Remove_Check_DuplicateNames(old);
        Set_Check_DuplicateNames(text);
        SetSAtt(NPC->SA, "name_rename <" + text + ">");
        return;
    }
}

void FHQ_Redesig(GameBoard*, GearPtr NPC) {
    if (!GearPresent(NPC)) return;
    const std::string desig = GearDesig(NPC);
    bool cancelled = false;
    // A cancel keeps the designation; an empty entry removes it.
    const std::string text = GetStringFromUser(ReplaceHash(MsgString("FHQ_Redesig_Prompt"), desig),
                                               TextProgram() ? nullptr : PCActionRedraw, desig, cancelled);
    if (cancelled) return;
    SetSAtt(NPC->SA, "desig_redesig <" + text + ">");
}

void FHQ_Rejoin(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    // The count must be strictly below the points: with 3 points, a character can rejoin when 2
    // are present but not when 3 are.
    if (LancematesPresent(GB) < LancematePoints(PC)) {
        DialogMSG(ReplaceHash(MsgString("REJOIN_OK"), GearName(NPC)));
        AddLancemate(GB, NPC);
    } else {
        DialogMSG(ReplaceHash(MsgString("REJOIN_DontWant"), GearName(NPC)));
    }
}

void FHQ_Disassemble(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    // The robot must be in the Meks chain, since RemoveGear below takes it out of that very list.
    if (GB == nullptr || !GearPresent(PC) || !GearPresent(NPC) || !IsFoundAlongTrack(GB->Meks, NPC)) return;
    const int16_t x = Clamp16(NAttValue(NPC->NA, NAG_LOCATION, NAS_X));
    const int16_t y = Clamp16(NAttValue(NPC->NA, NAG_LOCATION, NAS_Y));
    // The robot's money goes to the player character rather than vanishing.
    const int32_t money = Shakedown(GB, NPC, x, y);
    AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, money);
    DialogMSG(ReplaceHash(MsgString("FHQ_DIS_Doing"), GearName(NPC)));
    // The mass and the name are read while the robot still exists; after RemoveGear, NPC must not
    // be used.
    const int64_t mass = GearMass(NPC);
    RemoveGear(GB->Meks, NPC);
    GearPtr parts = LoadNewSTC("SPAREPARTS-1");
    if (parts == nullptr) return;
    // The parts are worth five times the mass, capped to fit V: a mass of 100 gives 500, while
    // 7000 would give 35000 and is held at 32767.
    parts->V = Clamp16(std::min<int64_t>(mass * 5, 32767));
    InsertInvCom(PC, parts);
}

// Gathers the history from the root above the current scene, not from the character, so PC matters
// only for the text programs' repaint. Without any history lines no pager opens.
void BrowsePersonalHistory(GameBoard* GB, GearPtr PC) {
    if (GB == nullptr || GB->Scene == nullptr) return;
    GearPtr adv = FindRoot(GB->Scene);
    SAttPtr lines = nullptr;
    for (SAttPtr sa = adv->SA; sa != nullptr; sa = sa->Next) {
        const std::string key = RetrieveAPreamble(sa->Info);
        // Only the first seven letters count, so keys with a suffix, such as "HISTORY12", are
        // gathered too.
        if (UpCase(key.substr(0, 7)) == "HISTORY") StoreSAtt(lines, RetrieveAString(sa->Info));
    }
    if (lines == nullptr) return;
    MoreText(lines, 1, TextProgram() ? nullptr : PCActionRedraw);
    DisposeSAtt(lines);
    if (TextProgram() && GearPresent(PC)) DisplayGearInfo(PC, GB);
}

// The player view depends on NPC's team, while fromPlayerView only decides whether the way to the
// field headquarters is offered. The last highlighted value is shared by all characters viewed.
void FHQ_ThisLancemateWasSelected(GameBoard* GB, GearPtr PC, GearPtr NPC, bool fromPlayerView) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    static int32_t highlighted = 1;
    const bool playerView = Team(NPC) == NAV_DEFPLAYERTEAM;
    const bool graphical = !TextProgram();
    for (;;) {
        const bool onMap = OnMap(NPC);
        const bool safe = GB != nullptr && IsSafeArea(GB);
        const bool robot = IsRobot(NPC);
        const int32_t cid = CID(NPC);
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_CHARVIEWMENU);
        auto add = [&](const char* key, int32_t v) { AddRPGMenuItem(menu, MsgString(key), v); };
        // Equipment can be handled in a safe area even if the character is off the map, or
        // anywhere while it is on the map.
        if (safe || onMap) add("FHQ_LMV_Equip", 1);
        add("FHQ_LMV_Train", 2);
        if (playerView) {
            add("FHQ_SelectMecha", 4);
            add("PCVIEW_Injuries", 9);
            // FieldHQ opens this view with false, so the two screens cannot keep opening each
            // other in a growing stack.
            if (fromPlayerView) add("PCVIEW_FieldHQ", 10);
            add("PCVIEW_SetOptions", 11);
            add("HELP_PersonalHistory", 12);
            if (graphical) add("PCVIEW_SetColor", 13);
            if (graphical && CHEAT_SELECTSPRITE) add("PCVIEW_SetSprite", 14);
        } else {
            if (cid != 0) add("FHQ_SelectMecha", 4);
            if (cid == 0 || robot) {
                add("FHQ_Rename", 5);
                add("FHQ_Redesig", 15);
            }
            // Rejoining is for characters with CID 0 off the lancemate team; dismissal below needs
            // that team, so the two are never offered together.
            if (cid == 0 && Team(NPC) != NAV_LANCEMATETEAM) add("FHQ_Rejoin", 6);
            if (GB != nullptr && GB->Scene != nullptr && IsSubCom(GB->Scene) && safe && onMap &&
                Team(NPC) == NAV_LANCEMATETEAM)
                add("FHQ_LMV_Dismiss", 3);
            if (robot && cid == 0) add("FHQ_Disassemble", 7);
            if (graphical && (NPC->G == GG_CHARACTER || CHEAT_SELECTSPRITE)) add("PCVIEW_SetSprite", 14);
        }
        add("FHQ_PartViewer", 8);
        add("EXIT", -1);
        if (CHEAT_FIELDHQ_ADDMENUKEY) AlphaKeyMenu(menu);
        SetItemByValue(menu, highlighted);
        int32_t v;
        if (graphical) {
            SetCharViewContext(GB, NPC, "");
            v = SelectMenu(menu, ThisLancemateWasSelectedRedraw);
        } else {
            DisplayGearInfo(NPC, GB);
            if (CHEAT_ASCII_DISPLAY_CHARACTERDISPLAY) CharacterDisplay(NPC, GB, UIZone::ZONE_CHARVIEWCHAR);
            v = SelectMenu(menu, nullptr);
        }
        // The value is kept, not the row, because the set of items can differ on the next round.
        highlighted = CurrentMenuItemValue(menu);
        DisposeRPGMenu(menu);
        bool close = v == -1;
        switch (v) {
            case 1: LancemateBackpack(GB, PC, NPC); break;
            case 2:
                // The identity test gives the player character DoTraining whatever its CID; other
                // characters with CID 0 train through AutoTraining.
                if (NPC == PC || CID(NPC) != 0) DoTraining(GB, NPC);
                else AutoTraining(GB, NPC);
                break;
            case 4: FHQ_SelectMechaForPilot(GB, NPC); break;
            case 9:
                InjuryViewer(NPC, graphical ? ThisLancemateWasSelectedRedraw : nullptr);
                // Waits for a key, so that the injuries stay on screen until they have been read.
                RPGKey();
                break;
            case 10: FieldHQ(GB, PC); break;
            case 11: SetPlayOptions(GB, NPC); break;
            case 12: BrowsePersonalHistory(GB, NPC); break;
            case 13: SelectColors(NPC, ThisLancemateWasSelectedRedraw); break;
            case 14:
                PCACTIONRD_SPRITE = NPC;
                SelectSprite(NPC, pcaction::CharViewRedraw);
                PCACTIONRD_SPRITE = nullptr;
                break;
            case 5: FHQ_Rename(GB, NPC); break;
            case 15: FHQ_Redesig(GB, NPC); break;
            case 6: FHQ_Rejoin(GB, PC, NPC); break;
            case 3:
                RemoveLancemate(GB, NPC);
                DialogMSG(ReplaceHash(MsgString("FHQ_LMV_Removed"), GearName(NPC)));
                close = true;
                break;
            case 7:
                FHQ_Disassemble(GB, PC, NPC);
                // The robot may no longer exist, so the view has to close before NPC is examined
                // again.
                close = true;
                break;
            case 8: MechaPartBrowser(NPC, graphical ? ThisLancemateWasSelectedRedraw : nullptr); break;
            default: break;
        }
        if (close) break;
        if (CHEAT_AVOID_ZOMBIE && (!GearPresent(NPC) || !GearOperational(NPC))) break;
    }
    if (TextProgram() && GB != nullptr) SDLCombatDisplay(GB);
}
