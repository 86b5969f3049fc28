// The player's turn: the choice of control style, the key interface with its
// command table, the hidden-metaterrain check after every turn, the small
// toggles and debug commands, and the play screen's redraws.
//
// The key loop reads keys only while the actor's next action time has not
// passed the clock; a command that spends game time ends the turn by moving
// that time, one that ends the input without spending time (a walking step,
// AlwaysGPI) sets GotMove, and a command that ends the scene sets the
// board's quit flag.  Keys are compared with the live key map, so a key
// rebound in the configuration file is honoured; only the mouse and timer
// codes are fixed.
#include "player/pcaction.h"

#include <cstdlib>

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/keys.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/textentry.h"
#include "ui/title.h"

GearPtr PCACTIONRD_PC = nullptr;
GameBoard* PCACTIONRD_GB = nullptr;
RPGMenu* PCACTIONRD_MENU = nullptr;
GearPtr PCACTIONRD_MENUMEK = nullptr;
GearPtr PCACTIONRD_SPRITE = nullptr;
bool PC_SHOULD_RUN = false;

namespace {

constexpr int16_t SKILL_INVESTIGATION = 37;

bool TextProgram() { return CurrentProgramKind() != ProgramKind::Graphical; }

// The redraw callback the graphical program passes to modal screens; the
// text programs pass none.
RedrawProcedureType PlayScreenRedraw() { return TextProgram() ? nullptr : PCActionRedraw_WO_Flip; }

struct TurnState {
    GearPtr Mek = nullptr;
    Campaign* Camp = nullptr;
    GameBoard* GB = nullptr;
    bool GotMove = false;
};

using CommandProc = void (*)(TurnState&);

// One row of the key interface's command table: the key-map rows whose keys
// start it (a second one for Enter2) or, for the mouse and timer rows, the
// fixed codes; whether the text programs have the row; the command.  A row
// with a condition answers false when it does not apply, so later rows are
// still tested.
struct KeyCommand {
    int16_t kmc = 0;
    int16_t kmc2 = 0;
    uint8_t code = 0;
    uint8_t code2 = 0;
    bool graphicalOnly = false;
    bool (*applies)(const TurnState&) = nullptr;
    CommandProc run = nullptr;
};

bool Matches(const KeyCommand& row, uint8_t key) {
    if (row.kmc != 0 && KEYMAP[(size_t)row.kmc].KCODE == key) return true;
    if (row.kmc2 != 0 && KEYMAP[(size_t)row.kmc2].KCODE == key) return true;
    if (row.code != 0 && row.code == key) return true;
    return row.code2 != 0 && row.code2 == key;
}

void Walk(TurnState& t, int16_t keypad) {
    RLWalker(t.GB, t.Mek, keypad);
    t.GotMove = true;
}

void QuitGame(TurnState& t) {
    // The player chose to quit: with autosave on the campaign is written
    // first; NOAUTOSAVE is the player's own choice to leave unsaved.
    if (DOAUTOSAVE) PCSaveCampaign(t.Camp, t.Mek, true);
    t.GB->QuitTheGame = true;
}

void RepaintTick(TurnState& t) {
    // A screen at rest is not drawn again until something it shows changes.
    if (!FrameTickNeedsRedraw(t.GB)) return;
    IndicateTile(t.GB, t.Mek, true);
    const Point p = MouseMapPos();
    const bool onMap = MOUSE_ACTIVE && OnTheMap(p.X, p.Y);
    if (onMap) MouseAtTile(t.GB, p.X, p.Y);
    SDLCombatDisplay(t.GB);
    if (onMap) DisplayTileInfo(t.GB, p.X, p.Y, false);
    HVFlip();
}

void AlwaysGPI(TurnState& t) {
    // Without the setting the key is taken and nothing happens.
    if (!CHEAT_ALWAYS_GETPLAYERINPUT) return;
    CHEAT_ALWAYS_GETPLAYERINPUT = false;
    FLAG_GETMEKINPUT_FORCED2PAUSE = true;
    FLAG_PAUSE_LOOKAROUND4QRL = true;
    DialogMSG(I18N_MsgString("RLPlayerInput", "AlwaysGPI"));
    t.GotMove = true;
}

// The commands of the key interface, in the order they are tested.
const KeyCommand RL_COMMANDS[] = {
    {KMC_NORMSPEED, 0, 0, 0, false, nullptr,
     [](TurnState& t) {
         const int32_t d = NAttValue(t.Mek->NA, NAG_LOCATION, NAS_D);
         Walk(t, REVERSE_RL_D[(d % 8 + 8) % 8]);
     }},
    {KMC_FULLSPEED, 0, 0, 0, false, nullptr, [](TurnState& t) { PrepAction(t.GB, t.Mek, NAV_FULLSPEED); }},
    {KMC_REVERSE, 0, 0, 0, false, nullptr, [](TurnState& t) { PrepAction(t.GB, t.Mek, NAV_REVERSE); }},
    {KMC_TURNLEFT, 0, 0, 0, false, nullptr, [](TurnState& t) { PrepAction(t.GB, t.Mek, NAV_TURNLEFT); }},
    {KMC_TURNRIGHT, 0, 0, 0, false, nullptr, [](TurnState& t) { PrepAction(t.GB, t.Mek, NAV_TURNRIGHT); }},
    {KMC_STOP, 0, 0, 0, false, nullptr, [](TurnState& t) { PrepAction(t.GB, t.Mek, NAV_STOP); }},
    {KMC_SOUTHWEST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 1); }},
    {KMC_SOUTH, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 2); }},
    {KMC_SOUTHEAST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 3); }},
    {KMC_WEST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 4); }},
    {KMC_EAST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 6); }},
    {KMC_NORTHWEST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 7); }},
    {KMC_NORTH, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 8); }},
    {KMC_NORTHEAST, 0, 0, 0, false, nullptr, [](TurnState& t) { Walk(t, 9); }},
    {KMC_SHIFTGEARS, 0, 0, 0, false, nullptr, [](TurnState& t) { ShiftGears(t.GB, t.Mek); }},
    {KMC_TRANSFORMATION, 0, 0, 0, false, nullptr, [](TurnState& t) { UserTransformation(t.GB, t.Mek, false); }},
    {KMC_PURGEPARTS, 0, 0, 0, false, nullptr, [](TurnState& t) { UserPurgeParts(t.GB, t.Mek); }},
    {KMC_EXAMINEMAP, 0, 0, 0, false, nullptr, [](TurnState& t) { LookAround(t.GB, t.Mek); }},
    {KMC_ATTACKMENU, 0, 0, 0, false, nullptr, [](TurnState& t) { DoPlayerAttack(t.Mek, t.GB); }},
    {KMC_ATTACK, 0, 0, 0, false, nullptr, [](TurnState& t) { RLQuickAttack(t.GB, t.Mek); }},
    {KMC_QUITGAME, 0, 0, 0, false, nullptr, QuitGame},
    {KMC_TALK, 0, 0, 0, false, nullptr, [](TurnState& t) { PCTalk(t.GB, t.Mek); }},
    {KMC_TELEPHONE, 0, 0, 0, false, nullptr, [](TurnState& t) { PCTelephone(t.GB, t.Mek); }},
    {KMC_HELP, 0, 0, 0, false, nullptr, [](TurnState& t) { PCRLHelp(t.GB); }},
    {KMC_GET, 0, 0, 0, false, nullptr, [](TurnState& t) { PCGetItem(t.GB, t.Mek); }},
    {KMC_RECENTER, 0, 0, 0, false, nullptr, [](TurnState& t) { FocusOnMek(t.GB, t.Mek); }},
    {KMC_INVENTORY, 0, 0, 0, false, nullptr, [](TurnState& t) { PCBackpackMenu(t.GB, t.Mek, true); }},
    {KMC_EQUIPMENT, 0, 0, 0, false, nullptr, [](TurnState& t) { PCBackpackMenu(t.GB, t.Mek, false); }},
    {KMC_ENTER, KMC_ENTER2, 0, 0, false, nullptr, [](TurnState& t) { PCEnter(t.GB, t.Mek); }},
    {KMC_PARTBROWSER, 0, 0, 0, false, nullptr, [](TurnState& t) { MechaPartBrowser(t.Mek, PlayScreenRedraw()); }},
    {KMC_LEARNSKILLS, 0, 0, 0, false, nullptr, [](TurnState& t) { DoTraining(t.GB, t.Mek); }},
    {KMC_SAVEGAME, 0, 0, 0, false, nullptr, [](TurnState& t) { PCSaveCampaign(t.Camp, t.Mek, true); }},
    {KMC_CHARINFO, 0, 0, 0, false, nullptr,
     [](TurnState& t) {
         GearPtr p = LocatePilot(t.Mek);
         FHQ_ThisLancemateWasSelected(t.GB, p, p, true);
     }},
    {KMC_APPLYSKILL, 0, 0, 0, false, nullptr, [](TurnState& t) { PCActivateSkill(t.GB, t.Mek); }},
    {KMC_EJECT, 0, 0, 0, false, nullptr, [](TurnState& t) { DoEjection(t.GB, t.Mek); }},
    {KMC_REST, 0, 0, 0, false, nullptr, [](TurnState& t) { DoRest(t.GB, t.Mek); }},
    {KMC_HISTORY, 0, 0, 0, false, nullptr, [](TurnState& t) { DisplayConsoleHistory(t.GB); }},
    {KMC_FIELDHQ, 0, 0, 0, false, nullptr, [](TurnState& t) { PCFieldHQ(t.GB, t.Mek); }},
    {KMC_VIEWMEMO, 0, 0, 0, false, nullptr, [](TurnState& t) { MemoBrowser(t.GB, t.Mek); }},
    {KMC_USEPROP, 0, 0, 0, false, nullptr, [](TurnState& t) { PCUseProp(t.GB, t.Mek); }},
    {KMC_SEARCH, 0, 0, 0, false, nullptr, [](TurnState& t) { PCSearch(t.GB, t.Mek); }},
    {KMC_RUNTOGGLE, 0, 0, 0, false, nullptr, [](TurnState&) { PCRunToggle(); }},
    {0, 0, RPK_MOUSEBUTTON, 0, true,
     [](const TurnState&) { return MOUSE_ACTIVE && IsMouseOnMap() && !ISMENUACTIVE; },
     [](TurnState& t) { PCLeftButton(t.GB, t.Mek); }},
    {0, 0, RPK_RIGHTBUTTON, 0, true, [](const TurnState&) { return MOUSE_ACTIVE; },
     [](TurnState& t) { GameOptionMenu(t.Mek, t.GB); }},
    {0, 0, RPK_TIMEEVENT, RPK_MOUSEMOTION, true, nullptr, RepaintTick},
    {KMC_TOGGLEDRAWWALL, 0, 0, 0, true, nullptr,
     [](TurnState&) {
         ++DRAWWALLMODE;
         if (DRAWWALLMODE > 4) DRAWWALLMODE = 0;
         if (DRAWWALLMODE < 0) DRAWWALLMODE = 4;
     }},
    {KMC_TOGGLESKIPANIM, 0, 0, 0, false, nullptr, [](TurnState&) { SKIPANIM = !SKIPANIM; }},
    {KMC_FORCEPLOT, 0, 0, 0, false, nullptr, [](TurnState& t) { ForcePlot(t.GB, t.GB->Scene); }},
    {KMC_MECHAPARTBROWSER, 0, 0, 0, false, nullptr,
     [](TurnState& t) {
         if (t.GB->Scene != nullptr) MechaPartBrowser(FindRoot(t.GB->Scene), true, PlayScreenRedraw());
     }},
    {KMC_SHOWREP, 0, 0, 0, false, nullptr, [](TurnState& t) { ShowRep(t.Mek); }},
    {KMC_DIRECTSCRIPT, 0, 0, 0, false, nullptr, [](TurnState& t) { DirectScript(t.GB); }},
    {KMC_ADDRESSBOOK, 0, 0, 0, false, nullptr, [](TurnState& t) { PCAddressBook(t.GB, t.Mek); }},
    {KMC_ALWAYS_GETPLAYERINPUT, 0, 0, 0, false, nullptr, AlwaysGPI},
    {KMC_CANSEEALL, 0, 0, 0, false, nullptr, [](TurnState&) { DEBUG_CANSEEALL = !DEBUG_CANSEEALL; }},
};
static_assert(std::size(RL_COMMANDS) == 54, "the key interface has 54 commands");

// Runs the first command of the table whose key matches; an unknown key
// does nothing.
void DispatchKey(TurnState& t, uint8_t key) {
    const bool text = TextProgram();
    for (const KeyCommand& row : RL_COMMANDS) {
        if (text && row.graphicalOnly) continue;
        if (!Matches(row, key)) continue;
        if (row.applies != nullptr && !row.applies(t)) continue;
        row.run(t);
        return;
    }
}

bool TurnGoesOn(const TurnState& t) {
    return NAttValue(t.Mek->NA, NAG_ACTION, NAS_CALLTIME) <= t.GB->ComTime && !t.GotMove && !t.GB->QuitTheGame &&
           GearActive(t.Mek);
}

void RedrawPlayScreen(bool flip) {
    if (PCACTIONRD_GB == nullptr) return;
    if (MOUSE_ACTIVE) {
        const Point p = MouseMapPos();
        if (IsMouseOnMap() && !ISMENUACTIVE && OnTheMap(p.X, p.Y)) {
            MouseAtTile(PCACTIONRD_GB, p.X, p.Y);
        } else {
            MouseAtTile(PCACTIONRD_GB, -1, -1);
        }
    }
    SDLCombatDisplay(PCACTIONRD_GB);
    GearPtr shown = PCACTIONRD_PC;
    if (PCACTIONRD_MENU != nullptr) {
        shown = nullptr;
        RPGMenuItem* item = RPMLocateByPosition(PCACTIONRD_MENU, PCACTIONRD_MENU->SelectItem);
        if (item != nullptr && item->Value >= 0) shown = RetrieveGearSib(PCACTIONRD_MENUMEK, item->Value);
    }
    if (GearPresent(shown)) {
        InfoBox(UIZone::ZONE_TARGETINFO);
        DisplayTargetInfo(shown, PCACTIONRD_GB, UIZone::ZONE_TARGETINFO);
    }
    if (flip) HVFlip();
}

}  // namespace

int16_t InterfaceType(GameBoard* GB, GearPtr Mek) {
    if (!GearPresent(Mek) || (GB != nullptr && GB->Scale > 2)) return WORLDMAPMETHOD;
    if (Mek->G == GG_CHARACTER) return CHARACTERMETHOD;
    return CONTROLMETHOD;
}

void GetPlayerInput(GearPtr Mek, Campaign* Camp) {
    if (!GearPresent(Mek) || Camp == nullptr || Camp->GB == nullptr) return;
    GameBoard* GB = Camp->GB;
    PCACTIONRD_PC = Mek;
    PCACTIONRD_GB = GB;
    const int32_t limit = NAttValue(Mek->NA, NAG_ACTION, NAS_TIMELIMIT);
    if (limit > 0 && NAttValue(Mek->NA, NAG_ACTION, NAS_MOVEMODE) == MM_FLY) {
        DialogMSG(ReplaceHash(I18N_MsgString("GetPlayerInput", "time left"),
                              BStr(std::llabs(static_cast<long long>(limit) - GB->ComTime))));
    }
    if (!MoveLegal(Mek, NAV_NORMSPEED, GB->ComTime)) GearUp(Mek);
    if (InterfaceType(GB, Mek) == 0) {
        MenuPlayerInput(Mek, GB);
    } else {
        RLPlayerInput(Mek, Camp);
    }
    if (GearActive(Mek)) CheckHiddenMetaTerrain(GB, Mek);
}

void RLPlayerInput(GearPtr Mek, Campaign* Camp) {
    if (!GearPresent(Mek) || Camp == nullptr || Camp->GB == nullptr) return;
    TurnState t{Mek, Camp, Camp->GB};
    GameBoard* GB = t.GB;
    const bool mobile = BaseMoveRate(Mek) > 0;
    if (NAttValue(Mek->NA, NAG_LOCATION, NAS_SMARTACTION) != 0 && mobile) {
        // A pending smart action takes the place of keys, one step a turn.
        IndicateTile(GB, Mek, true);
        RLSmartAction(GB, Mek);
        if (!TextProgram()) SDLCombatDisplay(GB);
        HVFlip();
    } else {
        if (CHEAT_PRINT_TIMESTRING) DialogMSG(TimeString(GB->ComTime));
        if (CHEAT_AUTOSAVE_TRACE) PCSaveCampaign_For_Trace(Camp, Mek);
        while (TurnGoesOn(t)) {
            if (TextProgram()) {
                DisplayGearInfo(Mek, GB);
                ClrZone(UIZone::ZONE_MENU);
                IndicateTile(GB, Mek, true);
            }
            const uint8_t key = RPGKey();
            if (key != 0) DispatchKey(t, key);
        }
    }
    RedrawTile(GB, Mek);
}

void CheckHiddenMetaTerrain(GameBoard* GB, GearPtr Mek) {
    if (GB == nullptr || !GearPresent(Mek)) return;
    const Point p = GearCurrentLocation(Mek);
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || m->G != GG_METATERRAIN || m->Stat[STAT_METAVISIBILITY] <= 0) continue;
        if (Range(m, p.X, p.Y) > 1) continue;
        if (RollStep(SkillValue(Mek, SKILL_INVESTIGATION)) <= m->Stat[STAT_METAVISIBILITY]) continue;
        m->Stat[STAT_METAVISIBILITY] = 0;
        std::string trigger = "REVEAL";
        TriggerGearScript(GB, m, trigger);
        VisionCheck(GB, Mek);
    }
}

void PCRunToggle() {
    PC_SHOULD_RUN = !PC_SHOULD_RUN;
    DialogMSG(MsgString(PC_SHOULD_RUN ? "RUN_ON" : "RUN_OFF"));
}

void ShowRep(GearPtr Mek) {
    GearPtr pc = LocatePilot(Mek);
    if (pc == nullptr) return;
    for (int16_t i = 1; i <= NUM_PERSONALITY_TRAITS; ++i) {
        const int32_t v = NAttValue(pc->NA, NAG_CHARDESCRIPTION, static_cast<int16_t>(-i));
        if (v == 0) continue;
        DialogMSG(PersonalityTraitDesc(i, static_cast<int16_t>(v), true) + " (" + BStr(std::labs(v)) + ")");
    }
}

void DirectScript(GameBoard* GB) {
    if (GB == nullptr) return;
    std::string line = GetStringFromUser("GTRTL DJJC 50845", PlayScreenRedraw());
    if (line.empty()) return;
    if (TextProgram()) GFCombatDisplay(GB);
    // The typed line is one script event; the interpreter's own bounds hold.
    std::string trigger = line;
    InvokeEvent(line, GB, GB->Scene, trigger);
}

void PCActionRedraw() { RedrawPlayScreen(true); }

void PCActionRedraw_WO_Flip() { RedrawPlayScreen(false); }

void InitPcActionModule() {
    LogModuleStart("pcaction");
    ResetPcActionModule();
    PHONE_NAME_LIST = nullptr;
    Attach_SmartPointer("PCACTIONRD_PC: GearPtr", &PCACTIONRD_PC);
    Attach_SmartPointer("PCACTIONRD_GB: GameBoardPtr", &PCACTIONRD_GB);
    Attach_SmartPointer("PHONE_Name_List: SAttPtr", &PHONE_NAME_LIST);
    // The rest of the redraw context is registered too, so that no redraw
    // ever reads a freed menu or gear.
    Attach_SmartPointer("PCACTIONRD_MENU: RPGMenuPtr", &PCACTIONRD_MENU);
    Attach_SmartPointer("PCACTIONRD_MENUMEK: GearPtr", &PCACTIONRD_MENUMEK);
    Attach_SmartPointer("PCACTIONRD_SPRITE: GearPtr", &PCACTIONRD_SPRITE);
    Attach_SmartPointer("PCACTIONRD_SOURCE: GearPtr", &PCACTIONRD_SOURCE);
}

void FinishPcActionModule() {
    LogModuleFinish("pcaction");
    DisposeSAtt(PHONE_NAME_LIST);
}

void ResetPcActionModule() {
    PCACTIONRD_PC = nullptr;
    PCACTIONRD_GB = nullptr;
    PCACTIONRD_MENU = nullptr;
    PCACTIONRD_MENUMEK = nullptr;
    PCACTIONRD_SPRITE = nullptr;
    PCACTIONRD_SOURCE = nullptr;
    PCACTIONRD_CAPTION.clear();
    PC_SHOULD_RUN = false;
}
