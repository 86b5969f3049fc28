#include "modes/hvarena.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "board/locale.h"
#include "board/randmaps.h"
#include "board/wmonster.h"
#include "chips/qrl_init.h"
#include "combat/aibrain.h"
#include "combat/action.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "combat/mapmove.h"
#include "combat/se.h"
#include "combat/skilluse.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/notices.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "modes/mapedit.h"
#include "modes/navigate.h"
#include "modes/randchar.h"
#include "modes/services.h"
#include "platform/termination.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/layouts.h"
#include "ui/menus.h"
#include "ui/sprites.h"
#include "ui/startup.h"
#include "ui/title.h"

namespace {

// The command line, for the module that sets up the user folder.
int programArgc = 0;
char** programArgv = nullptr;
// The title logo of the graphical program, taken once the title menu exists.
SpriteRef TITLE_LOGO;

void StartGearsBase() { InitGearsBaseModule(programArgc, programArgv); }

template <FrontEndStage stage>
void StartStage() {
    StartFrontEndStage(stage);
}
template <FrontEndStage stage>
void FinishStage() {
    FinishFrontEndStage(stage);
}

struct ModuleStep {
    void (*Start)();
    void (*Finish)();
};

// Every module's start in the game's order; finishing runs the list upwards.
// The per-kind rule modules fill their rows of the kind table before the
// first module that builds gears (the metaterrain defaults).
constexpr ModuleStep START_UP_ORDER[] = {
    {InitErrMsgModule, FinishErrMsgModule},
    {InitVersionModule, FinishVersionModule},
    {InitPseudoSmartPointerModule, FinishPseudoSmartPointerModule},
    {StartGearsBase, FinishGearsBaseModule},  // user folder and the data-folder check
    {InitGearsModule, FinishGearsModule},
    {InitI18nMsgModule, FinishI18nMsgModule},
    {InitTermEncModule, FinishTermEncModule},
    {InitTextUtilModule, FinishTextUtilModule},
    {InitRndModule, FinishRndModule},
    {InitRpgDiceModule, FinishRpgDiceModule},
    {InitGearUtilModule, FinishGearUtilModule},
    {InitUi4hvModule, FinishUi4hvModule},  // key map and configuration file
    {StartStage<FrontEndStage::TextEntryDialog>, FinishStage<FrontEndStage::TextEntryDialog>},
    {StartStage<FrontEndStage::Video>, FinishStage<FrontEndStage::Video>},
    {InitQrlInitModule, FinishQrlInitModule},
    {StartStage<FrontEndStage::ChipViewer>, FinishStage<FrontEndStage::ChipViewer>},
    {StartStage<FrontEndStage::Graphics>, FinishStage<FrontEndStage::Graphics>},
    {InitHvCharsModule, FinishHvCharsModule},
    {InitHvMechaModule, FinishHvMechaModule},
    {InitHvMoversModule, FinishHvMoversModule},
    {InitMovementModule, FinishMovementModule},
    {InitHvModuleModule, FinishHvModuleModule},
    {InitHvSupportModule, FinishHvSupportModule},
    {InitHvIntrinsicModule, FinishHvIntrinsicModule},
    {InitHvWeaponModule, FinishHvWeaponModule},
    {InitHvSensorModule, FinishHvSensorModule},
    {InitHvHolderModule, FinishHvHolderModule},
    {InitHvGuardModule, FinishHvGuardModule},
    {InitHvSwagModule, FinishHvSwagModule},
    {InitHvCpitModule, FinishHvCpitModule},
    {InitHvPropModule, FinishHvPropModule},  // metaterrain default scripts
    {InitInteractModule, FinishInteractModule},  // conversation word and phrase lists
    {InitSeModule, FinishSeModule},  // sound names
    {InitActionModule, FinishActionModule},  // damage, game time, weapon readiness
    {InitEffectsModule, FinishEffectsModule},  // attack history and effect texts
    {InitArenaCfeModule, FinishArenaCfeModule},
    {InitSkillUseModule, FinishSkillUseModule},
    {InitHvParserModule, FinishHvParserModule},  // parser macros and start-up lists
    {InitAbilityModule, FinishAbilityModule},    // rule texts: body parts, mecha descriptions
    {InitDamageModule, FinishDamageModule},      // rule texts: damage reports
    {InitLocaleModule, FinishLocaleModule},  // the board: shadow map due for a rebuild
    {InitRandMapsModule, FinishRandMapsModule},
    {InitWMonsterModule, FinishWMonsterModule},  // random opposition: no state of its own
    {StartStage<FrontEndStage::Lists>, FinishStage<FrontEndStage::Lists>},
    {InitGrabGearModule, FinishGrabGearModule},
    {InitPlaywrightModule, FinishPlaywrightModule},
    {InitArenaScriptModule, FinishArenaScriptModule},  // script and value macros
    {InitAiBrainModule, FinishAiBrainModule},  // hot maps invalid, standard taunts
    {InitMapMoveModule, FinishMapMoveModule},
    {InitArenaPlayModule, FinishArenaPlayModule},
    {InitMenuGearModule, FinishMenuGearModule},  // gear menus: no state of their own
    {InitPcActionModule, FinishPcActionModule},  // the player's turn and the address book
    {InitGFLookerModule, FinishGFLookerModule},  // the looker's tracked pointers; the game starts paused
    {InitBackpackModule, FinishBackpackModule},  // the backpack's and the appearance pickers' redraw context
    {InitNavigateModule, FinishNavigateModule},
    {InitArenaHqModule, FinishArenaHqModule},
    {InitRandCharModule, FinishRandCharModule},
    {InitServicesModule, FinishServicesModule},
    {InitMapEditModule, FinishMapEditModule},
};

void StartAllModules() {
    for (const ModuleStep& step : START_UP_ORDER) step.Start();
}

void FinishAllModules() {
    for (auto step = std::rbegin(START_UP_ORDER); step != std::rend(START_UP_ORDER); ++step) step->Finish();
}

// Set once every module has started.
bool modulesStarted = false;

// SIGTERM and SIGINT end the program as "Quit Game" does: every module
// finishes (the configuration is written) and the exit code is 0.  (The
// window's close button stays without effect.)
[[noreturn]] void EndOnSignal(int signal) {
    ErrorMessage_Fork("Signal " + BStr(signal) + " received: the program ends.");
    if (modulesStarted) {
        modulesStarted = false;
        FinishAllModules();
    }
    std::exit(0);
}

// The same from the watch thread, while the program waits where no loop
// takes the request: the configuration is written and the program ends at
// once.
[[noreturn]] void EndAtOnceOnSignal(int) {
    if (modulesStarted) SaveConfig();
    std::_Exit(0);
}

// The version text of the title screen: program version and build, ", MSG: "
// and the message-set version.
std::string TitleVersionText() { return ProgramVersion() + " " + BuildLabelAndNumber() + ", MSG: " + VERSION_TXT; }

bool IsGraphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

void AddTitleItem(RPGMenu* menu, const char* label, int32_t value) {
    AddRPGMenuItem(menu, I18N_MsgString("hvarena", label), value);
}

RPGMenu* CreateTitleMenu() {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_TITLESCREENMENU);
    menu->Mode = RPMNOCANCEL;
    AddTitleItem(menu, "Start RPG Campaign", TITLE_START_CAMPAIGN);
    AddTitleItem(menu, "Load RPG Campaign", TITLE_LOAD_CAMPAIGN);
    if (ENABLE_ARENAMODE) {
        AddTitleItem(menu, "New Arena Unit", TITLE_NEW_ARENA_UNIT);
        AddTitleItem(menu, "Load Arena Unit", TITLE_LOAD_ARENA_UNIT);
    }
    AddTitleItem(menu, "Create Character", TITLE_CREATE_CHARACTER);
    if (ENABLE_EDITMAP) AddTitleItem(menu, "Edit Map", TITLE_EDIT_MAP);
    AddTitleItem(menu, "View Design Files", TITLE_VIEW_DESIGNS);
    if (IsGraphical()) AddTitleItem(menu, "View Color Selector", TITLE_COLOR_SELECTOR);
    AddRPGMenuItem(menu, "(" + ProgramVersion() + ")", TITLE_VERSION_LINE);
    AddRPGMenuItem(menu, "(" + BuildLabelAndNumber() + ")", TITLE_VERSION_LINE);
    AddRPGMenuItem(menu, "(MSG: " + VERSION_TXT + ")", TITLE_VERSION_LINE);
    AddTitleItem(menu, "Quit Game", TITLE_QUIT);
    if (CHEAT_MAINMENU_ADDMENUKEY) AlphaKeyMenu(menu);
    return menu;
}

void DispatchTitleChoice(int32_t choice) {
    switch (choice) {
        case TITLE_NEW_ARENA_UNIT: CreateNewUnit(); break;
        case TITLE_LOAD_ARENA_UNIT: LoadUnit(); break;
        case TITLE_CREATE_CHARACTER: GenerateNewPC(); break;
        case TITLE_START_CAMPAIGN: StartRPGCampaign(IsGraphical() ? MainMenuRedraw : nullptr); break;
        case TITLE_LOAD_CAMPAIGN: RestoreCampaign(IsGraphical() ? MainMenuRedraw : nullptr); break;
        case TITLE_EDIT_MAP: EditMap(); break;
        case TITLE_VIEW_DESIGNS: DesignDirBrowser(IsGraphical() ? RedrawOpening : nullptr); break;
        case TITLE_COLOR_SELECTOR: DoCosplay(); break;
        default: break;  // a version line
    }
}

// The title picture of the graphical program: the backdrop, the title
// menu's box (left out under a notice, whose box covers most of it), the
// logo and the version line.
void DrawTitleScreen(bool menuBox) {
    RedrawOpening();
    if (menuBox) InfoBox(UIZone::ZONE_TITLESCREENMENU);
    DrawSprite(TITLE_LOGO, UIZone::ZONE_TITLESCREENLOGO, 0);
    QuickTinyText(TitleVersionText(), UIZone::ZONE_TITLESCREENVERSION, UIColor::BrightYellow);
}

// The text of the notice on screen, for its redraw callback.
std::string SHOWN_NOTICE;

// The title screen below the notice, then the notice's framed box and its
// text.
void TitleNoticeRedraw() {
    DrawTitleScreen(false);
    SetupMemoDisplay();
    GameMsg(SHOWN_NOTICE, UIZone::ZONE_MEMOTEXT, UIColor::InfoGreen);
}

// One notice over the title screen, kept until the player confirms it:
// its one item takes Return (Escape closes it too).
void ShowTitleNotice(const std::string& text) {
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MEMOMENU);
    AddRPGMenuItem(menu, I18N_MsgString("hvarena", "Notice OK"), 1);
    SHOWN_NOTICE = text;
    if (IsGraphical()) {
        SelectMenu(menu, TitleNoticeRedraw);
    } else {
        // The box stands on a clear screen: the version line it would cut
        // comes back with the title.
        ClrScreen();
        SetupMemoDisplay();
        GameMsg(text, UIZone::ZONE_MEMOTEXT, UIColor::InfoGreen);
        SelectMenu(menu, nullptr);
        DrawTitleVersion();
    }
    SHOWN_NOTICE.clear();
    DisposeRPGMenu(menu);
}

// One pass of the title loop: a clean screen and message log, the notices
// kept since the last pass, the title menu, then the chosen mode.  Answers
// the choice.
int32_t TitlePass(RPGMenu* menu) {
    if (IsDebugBuild()) {
        ErrorMessage_Fork("DEBUG_MESSAGE: Main Loop");
        ErrorMessage_Fork(VERSION_ALL);
        ErrorMessage_Fork("(MSG: " + VERSION_TXT + ")");
    }
    ClearConsoleHistory();
    Purge_Check_DuplicateNames();
    DrawTitleVersion();
    if (IsGraphical()) PrepOpening();
    ShowTitleNotices();
    const int32_t choice = SelectMenu(menu, IsGraphical() ? MainMenuRedraw : nullptr);
    DispatchTitleChoice(choice);
    return choice;
}

}  // namespace

void MainMenuRedraw() { DrawTitleScreen(true); }

void DrawTitleVersion() {
    if (!IsGraphical()) ClrScreen();
    CMessage(TitleVersionText(), UIZone::ZONE_MAP, UIColor::InfoHiLight);
}

void ShowTitleNotices() {
    for (const std::string& notice : TakeTitleNotices()) ShowTitleNotice(notice);
}

int MainProgram(int argc, char** argv) {
    programArgc = argc;
    programArgv = argv;
    PlatformInstallTerminationHandlers(EndOnSignal, EndAtOnceOnSignal);
    StartAllModules();
    modulesStarted = true;
    if (IsDebugBuild()) ErrorMessage_Fork("DEBUG: hvarena");

    RPGMenu* menu = CreateTitleMenu();
    if (IsGraphical()) TITLE_LOGO = ConfirmSprite("sys_logo.png", "", 500, 218);
    int16_t lastChoice = 0;
    while (lastChoice != TITLE_QUIT) lastChoice = static_cast<int16_t>(TitlePass(menu));

    if (IsDebugBuild()) ErrorMessage_Fork("DEBUG_MESSAGE: Main Loop fin");
    DisposeRPGMenu(menu);
    if (IsDebugBuild()) ErrorMessage_Fork("DEBUG: hvarena(finalization)");
    modulesStarted = false;
    FinishAllModules();
    return 0;
}
