// The player's turn: the move mode geared up before input, the key
// interface's table (shared and rebound keys, quitting with and without
// autosave, the facing step, the hidden cheat, the wall toggle, the repaint
// tick), a pending smart action in place of keys, hidden metaterrain found
// by a roll, the text programs' rows, and the screen context's registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/hvprop.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "player/pcaction.h"
#include "platform/paths.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"
#include "ui/menus.h"

namespace {

// Feeds queued keys and menu choices to GetPlayerInput and checks what the actor, the board and
// the screen records look like afterwards. The call reads keys until one spends the actor's turn
// or ends the game, so a test whose keys do neither closes its queue with QuitGame, and sets
// gb->QuitTheGame back to false before calling again. Settings changed on the way are globals,
// copied in SetUp and restored in TearDown. The last tests leave this pattern: one checks tracked
// pointers, the other plays turns on a full scene.
class PlayerTurn : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        scripted::Reset();
        ResetPcActionModule();
        FLAG_GETMEKINPUT_FORCED2PAUSE = false;
        FLAG_PAUSE_LOOKAROUND4QRL = false;
        Backpack_Calls.clear();
        // The whole table is copied, so a test may rebind any key without affecting later ones.
        savedKeys = KEYMAP;
        savedAutosave = DOAUTOSAVE;
        // With autosave off, the QuitGame that closes most key queues writes no file.
        DOAUTOSAVE = false;
        savedWall = DRAWWALLMODE;
        savedCheat = CHEAT_ALWAYS_GETPLAYERINPUT;
        savedMouse = MOUSE_ACTIVE;
        savedKind = CurrentProgramKind();
        SetProgramKind(ProgramKind::Graphical);
        // The campaign borrows the base fixture's board; TearDown takes it away again before the
        // base class tears the board down.
        camp.GB = gb;
        pc = Walker(10, 10, NAV_DEFPLAYERTEAM);
        Face(pc, 0);
    }
    void TearDown() override {
        KEYMAP = savedKeys;
        DOAUTOSAVE = savedAutosave;
        DRAWWALLMODE = savedWall;
        CHEAT_ALWAYS_GETPLAYERINPUT = savedCheat;
        MOUSE_ACTIVE = savedMouse;
        SetProgramKind(savedKind);
        ResetPcActionModule();
        Init_LookAround4QRL();
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "every scripted step was used";
        camp.GB = nullptr;
        BoardTest::TearDown();
    }
    // Takes command names instead of key codes, so the tests do not depend on the default
    // bindings. The commands are read in the order given.
    static void Keys(std::initializer_list<const char*> commands) {
        for (const char* c : commands) scripted::PushKeyCommand(c);
    }

    Campaign camp;
    GearPtr pc = nullptr;
    std::array<KeyMapDesc, NUMMAPPEDKEYS + 1> savedKeys{};
    bool savedAutosave = true;
    int16_t savedWall = 0;
    bool savedCheat = false;
    bool savedMouse = true;
    ProgramKind savedKind = ProgramKind::Graphical;
};

TEST_F(PlayerTurn, AnIllegalMoveModeGearsUpBeforeInput) {
    // A jumper whose jets are still recharging may not move on: it takes its
    // lowest working mode.  Mecha take the menu interface by default, which
    // reads no key here.
    Piloted m = Mecha(12, 12, NAV_DEFPLAYERTEAM);
    GearPtr mecha = m.mek.mecha;
    Sub(m.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 8);
    Move(mecha, MM_FLY, NAV_STOP);
    // The recharge ends 100 seconds from now, so flight is not legal at the present moment, which
    // the two assertions confirm before the input starts.
    SetNAtt(mecha->NA, NAG_ACTION, NAS_JUMPRECHARGE, gb->ComTime + 100);
    ASSERT_GT(JumpTime(mecha), 0);
    ASSERT_FALSE(MoveLegal(mecha, NAV_NORMSPEED, gb->ComTime));
    scripted::PushMenuValue(-1);  // the menu interface: wait
    GetPlayerInput(mecha, &camp);
    EXPECT_EQ(NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);
    ASSERT_EQ(scripted::MenusOffered().size(), 1u) << "the menu interface ran";
    EXPECT_EQ(scripted::MenusOffered()[0].Zone, UIZone::ZONE_GAMEOPTIONMENU);

    // Without its legs the lowest working mode is the jets' flight.
    Wreck(m.mek.leftLeg);
    Wreck(m.mek.rightLeg);
    Move(mecha, MM_FLY, NAV_STOP);
    ASSERT_FALSE(MoveLegal(mecha, NAV_NORMSPEED, gb->ComTime));
    // The call time goes back to the present, so the second input starts from the same moment as
    // the first.
    SetNAtt(mecha->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
    scripted::PushMenuValue(-1);
    int16_t lowest = 0;
    // Counting down and overwriting leaves the smallest mode number that has any speed, which is
    // the mode the actor should fall back to.
    for (int16_t mode = 4; mode >= 1; --mode) {
        if (BaseMoveRate(mecha, mode) > 0) lowest = mode;
    }
    GetPlayerInput(mecha, &camp);
    EXPECT_EQ(NAttValue(mecha->NA, NAG_ACTION, NAS_MOVEMODE), lowest);

    // A legal mode is left alone, whatever the actor's speed.
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_MOVEMODE), MM_WALK);
}

TEST_F(PlayerTurn, StarTransformsAndARebindedPurgeKeyPurges) {
    // The form menu says "Select Form" first, the purge menu "Select Mode".
    SetSAtt(pc->SA, "TRANSFORMABLE <1>");
    SetSAtt(pc->SA, "TRANSFORM_CURRENT <1>");
    SetSAtt(pc->SA, "SEPARABLE <1>");
    const std::string form = I18N_MsgString("Transformation", "Select Form");
    const std::string mode = I18N_MsgString("PurgeParts", "Select Mode");
    // Counts exact lines over the whole message log. The log is not reset between the two inputs,
    // so the later counts include the earlier ones: the form text reaches 2 and the purge text 1.
    auto said = [](const std::string& text) {
        int n = 0;
        for (const std::string& line : scripted::MessageLog()) n += line == "> " + text;
        return n;
    };
    ASSERT_EQ(KEYMAP[KMC_TRANSFORMATION].KCODE, KEYMAP[KMC_PURGEPARTS].KCODE) << "both share '*' by default";
    // The actor qualifies for both commands, so the shared key alone decides between them, and the
    // one tested first takes it.
    scripted::PushKey('*');
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(said(form), 1) << "Transformation is tested first";
    EXPECT_EQ(said(mode), 0);

    gb->QuitTheGame = false;
    // Once purging has a key of its own, '_' reaches it and '*' still means transformation. The
    // purge opens a menu, which takes the queued cancel; the form command needs no menu step here.
    KEYMAP[KMC_PURGEPARTS].KCODE = '_';
    scripted::PushKey('_');
    scripted::PushMenuCancel();
    scripted::PushKey('*');
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(said(mode), 1);
    EXPECT_EQ(said(form), 2);
}

TEST_F(PlayerTurn, QuitGameSavesOnlyWithAutosave) {
    hvtest::ConfigEnv env;  // a user folder to save in
    std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
    const std::string save = NativePath(SAVE_CAMPAIGN_BASE + "Tester.txt");
    DOAUTOSAVE = true;
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_TRUE(gb->QuitTheGame);
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "saved without a menu";

    // The first save is removed, so a file found after the second quit could only be a new one.
    std::filesystem::remove(save);
    gb->QuitTheGame = false;
    DOAUTOSAVE = false;
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_TRUE(gb->QuitTheGame) << "the scene ends all the same";
    EXPECT_FALSE(std::filesystem::exists(save)) << "NOAUTOSAVE: nothing written";
    std::filesystem::remove_all(NativePath(SAVE_GAME_DIRECTORY));
}

// Facings count clockwise from 0 in the east, so 2 is south, 4 west, 6 north and 7 north-east.
// NormSpeed turns the facing into its keypad number, 6 for east, and orders a move that way. As
// the actor already faces there, it steps without turning and the order is cleared.
TEST_F(PlayerTurn, NormSpeedStepsOnceInTheFacingDirection) {
    // Each facing's keypad number (REVERSE_RL_D) is the way the actor
    // faces: one step at once, the order done, no key more.
    for (const int16_t facing : {0, 1, 2, 4, 6, 7}) {
        Face(pc, facing);
        Move(pc, MM_WALK, NAV_STOP);
        // The previous round spent time, so the call time is put back to make the actor due again.
        SetNAtt(pc->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
        Keys({"NormSpeed"});
        GetPlayerInput(pc, &camp);
        EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_MOVEACTION), NAV_NORMSPEED) << "facing " << facing;
        EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), 0) << "facing " << facing;
    }
    // The direction keys walk by their keypad numbers: facing east, south-
    // west (keypad 1) is three steps clockwise and north-east (keypad 9)
    // one step counter-clockwise; the order stays for the next turn.
    struct Case {
        const char* key;
        int32_t keypad, turn;
    };
    for (const Case& c : {Case{"Dir-SouthWest", 1, NAV_TURNRIGHT}, Case{"Dir-NorthEast", 9, NAV_TURNLEFT}}) {
        Face(pc, 0);
        Move(pc, MM_WALK, NAV_STOP);
        SetNAtt(pc->NA, NAG_ACTION, NAS_CALLTIME, gb->ComTime);
        // An order left from the previous case would be carried out in place of reading the key.
        SetNAtt(pc->NA, NAG_LOCATION, NAS_SMARTACTION, 0);
        Keys({c.key});
        GetPlayerInput(pc, &camp);
        EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), c.keypad) << c.key;
        EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_MOVEACTION), c.turn) << c.key;
    }
}

// No QuitGame follows the turn: a key that spends time must end the input by itself, and the call
// time moves past the present.
TEST_F(PlayerTurn, TurningSpendsTimeAndEndsTheTurn) {
    Keys({"TurnLeft"});
    GetPlayerInput(pc, &camp);
    EXPECT_GT(NAttValue(pc->NA, NAG_ACTION, NAS_CALLTIME), gb->ComTime);
    EXPECT_FALSE(gb->QuitTheGame);
}

// With the cheat off, the command changes no flag, says nothing and lets the loop read the next
// key. With it on, the command turns the cheat off, raises both pause flags, says one line and
// returns, which is why the second queue holds no QuitGame.
TEST_F(PlayerTurn, AlwaysGPIWithoutTheCheatDoesNothing) {
    CHEAT_ALWAYS_GETPLAYERINPUT = false;
    Keys({"AlwaysGPI", "QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_FALSE(FLAG_GETMEKINPUT_FORCED2PAUSE);
    EXPECT_FALSE(FLAG_PAUSE_LOOKAROUND4QRL);
    EXPECT_TRUE(scripted::MessageLog().empty());
    EXPECT_TRUE(gb->QuitTheGame) << "the key was taken and the loop read on";

    gb->QuitTheGame = false;
    CHEAT_ALWAYS_GETPLAYERINPUT = true;
    Keys({"AlwaysGPI"});
    GetPlayerInput(pc, &camp);
    EXPECT_FALSE(CHEAT_ALWAYS_GETPLAYERINPUT);
    EXPECT_TRUE(FLAG_GETMEKINPUT_FORCED2PAUSE);
    EXPECT_TRUE(FLAG_PAUSE_LOOKAROUND4QRL);
    EXPECT_EQ(scripted::MessageLog().size(), 1u);
    EXPECT_FALSE(gb->QuitTheGame) << "it ends the input by itself";
}

// The modes run from 0 to 4. From 3 the five steps go 4, 0, 1, 2, 3; the single step from 4 checks
// the wrap on its own.
TEST_F(PlayerTurn, ToggleDrawWallFiveTimesComesBack) {
    for (const int16_t start : {0, 3}) {
        gb->QuitTheGame = false;
        DRAWWALLMODE = start;
        for (int i = 0; i < 5; ++i) Keys({"ToggleDrawWall"});
        Keys({"QuitGame"});
        GetPlayerInput(pc, &camp);
        EXPECT_EQ(DRAWWALLMODE, start);
    }
    gb->QuitTheGame = false;
    DRAWWALLMODE = 4;
    Keys({"ToggleDrawWall", "QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(DRAWWALLMODE, 0) << "wraps above 4";
}

TEST_F(PlayerTurn, APendingSmartActionReadsNoKey) {
    // Keypad number 6 is east, the way the actor already faces. The order stands in for the key,
    // so nothing is queued, and the screen is flipped once.
    SetNAtt(pc->NA, NAG_LOCATION, NAS_SMARTACTION, 6);
    const int flips = scripted::FlipCount();
    GetPlayerInput(pc, &camp);
    // Facing east, the eastward order steps at once and is done.
    EXPECT_EQ(NAttValue(pc->NA, NAG_ACTION, NAS_MOVEACTION), NAV_NORMSPEED);
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), 0);
    EXPECT_EQ(scripted::FlipCount(), flips + 1);
}

TEST_F(PlayerTurn, TimerTickOffTheMapRepaintsWithoutMarker) {
    GearPtr there = Walker(12, 14, NAV_DEFPLAYERTEAM);
    // Counts over the whole record, so the 1 expected further down follows from the 0 checked
    // first.
    auto tilePanels = [] {
        int n = 0;
        for (const scripted::PanelCall& p : scripted::PanelsDrawn()) n += p.Name == "DisplayTargetInfo";
        return n;
    };
    MOUSE_ACTIVE = true;
    // The false marks the pointer as off the map. The tick must still repaint the board once, but
    // with no tile to mark or describe.
    scripted::SetMouseMapPos(0, 0, false);
    const int shown = scripted::CombatDisplayCount();
    scripted::PushKey(RPK_TIMEEVENT);
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(scripted::CombatDisplayCount(), shown + 1);
    EXPECT_TRUE(scripted::MouseAtTileCalls().empty());
    EXPECT_EQ(tilePanels(), 0) << "no tile panel";

    gb->QuitTheGame = false;
    // Now the pointer is over the second walker's tile, so that tile is marked, its panel drawn,
    // and the gear standing there becomes LOOKER_GEAR.
    scripted::SetMouseMapPos(12, 14, true);
    scripted::PushKey(RPK_MOUSEMOTION);
    Keys({"QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_EQ(scripted::MouseAtTileCalls(), (std::vector<std::string>{"12 14"}));
    EXPECT_EQ(tilePanels(), 1) << "the panel of the tile under the pointer";
    EXPECT_EQ(LOOKER_GEAR, there);
}

TEST_F(PlayerTurn, ATextProgramHasNoMouseTimerOrWallRows) {
    SetProgramKind(ProgramKind::SdlTerminal);
    // The mouse is on and over the map, so what keeps the mouse keys without effect is the program
    // kind and not the mouse setting.
    MOUSE_ACTIVE = true;
    scripted::SetMouseMapPos(12, 14, true);
    DRAWWALLMODE = 2;
    const int shown = scripted::CombatDisplayCount();
    scripted::PushKey(RPK_MOUSEBUTTON);
    scripted::PushKey(RPK_RIGHTBUTTON);
    scripted::PushKey(RPK_TIMEEVENT);
    // With the three special keys these make five reads. The first four change nothing, and the
    // last ends the input.
    Keys({"ToggleDrawWall", "QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_TRUE(scripted::MenusOffered().empty()) << "no GameOptionMenu";
    EXPECT_EQ(NAttValue(pc->NA, NAG_LOCATION, NAS_SMARTACTION), 0) << "no PCLeftButton";
    EXPECT_EQ(DRAWWALLMODE, 2);
    EXPECT_EQ(scripted::CombatDisplayCount(), shown);
    // Before each of the five key reads: the actor's panel and a clear menu.
    EXPECT_EQ(scripted::ZonesCleared().size(), 5u);
    EXPECT_EQ(scripted::GearInfoShown().size(), 5u);

    SetProgramKind(ProgramKind::Graphical);
    gb->QuitTheGame = false;
    scripted::PushKey(RPK_RIGHTBUTTON);
    scripted::PushMenuValue(-1);  // Return to Main
    Keys({"QuitGame"});
    // Counted before the call, so the check sees what this one right click added.
    const size_t menus = scripted::MenusOffered().size();
    GetPlayerInput(pc, &camp);
    ASSERT_EQ(scripted::MenusOffered().size(), menus + 1) << "the graphical program has the row";
    EXPECT_EQ(scripted::MenusOffered().back().Zone, UIZone::ZONE_GAMEOPTIONMENU);
}

// The near door is the tile next to the actor at 10,10. The roll must be greater than the door's
// visibility: 5 against 5 leaves it hidden, 6 reveals it, and revealing sets the value to 0.
TEST_F(PlayerTurn, HiddenMetaterrainBesideTheActorNeedsARollAboveItsVisibility) {
    GearPtr hidden = Door(11, 10);
    hidden->Stat[STAT_METAVISIBILITY] = 5;
    GearPtr far = Door(14, 10);
    far->Stat[STAT_METAVISIBILITY] = 5;
    // A queued draw of d gives d + 1 on the die: 4 rolls 5; 5 rolls 6 (on
    // a six-sided die that rolls again, and the 0 after it adds 1).
    ASSERT_GE(SkillValue(pc, 37), 2);
    ASSERT_LE(SkillValue(pc, 37), 5) << "one die of six sides or more";
    QueueRandomDraws({4});
    CheckHiddenMetaTerrain(gb, pc);
    EXPECT_EQ(hidden->Stat[STAT_METAVISIBILITY], 5) << "a roll of 5 does not beat 5";
    // Clears what the first check may have left, so the second starts with its own two draws.
    ResetRandomForTests();
    QueueRandomDraws({5, 0});
    CheckHiddenMetaTerrain(gb, pc);
    EXPECT_EQ(hidden->Stat[STAT_METAVISIBILITY], 0) << "a roll of 6 reveals it";
    EXPECT_EQ(far->Stat[STAT_METAVISIBILITY], 5) << "three tiles off: never rolled for";
}

TEST_F(PlayerTurn, RunToggleAndPersonality) {
    InitI18nMsgModule();
    // The first toggle turns running on and the second off, each with its own message, so the flag
    // ends as false.
    Keys({"RunToggle", "RunToggle", "QuitGame"});
    GetPlayerInput(pc, &camp);
    EXPECT_FALSE(PC_SHOULD_RUN);
    EXPECT_EQ(scripted::MessageLog(), (std::vector<std::string>{"> " + MsgString("RUN_ON"),
                                                                "> " + MsgString("RUN_OFF")}));
    // One trait is positive and one negative. ShowRep prints the size without the sign, so -60
    // appears as (60). Its two lines follow the two run messages, at places 2 and 3 of the log.
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -1, 30);
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -3, -60);
    ShowRep(pc);
    ASSERT_EQ(scripted::MessageLog().size(), 4u);
    EXPECT_NE(scripted::MessageLog()[2].find("(30)"), std::string::npos);
    EXPECT_NE(scripted::MessageLog()[3].find("(60)"), std::string::npos);
    FinishI18nMsgModule();
}

TEST_F(PlayerTurn, EveryPointerOfTheScreenContextIsTracked) {
    // The tracking module is started before the player-action module, whose pointers it has to
    // follow, and is finished after it.
    ResetPseudoSmartPointerModule();
    InitPseudoSmartPointerModule();
    InitPcActionModule();
    GearPtr shown = hvtest::AddBare(gears_, nullptr, GG_SWAG);
    // Three pointers share one gear, so a single disposal must clear them all; clearing just the
    // first one found would not pass.
    PCACTIONRD_PC = shown;
    PCACTIONRD_MENUMEK = shown;
    PCACTIONRD_SPRITE = shown;
    // The gear leaves the fixture's list before it is freed, so the list does not keep a link to
    // freed memory.
    DelinkGear(gears_, shown);
    DisposeGear(shown);
    EXPECT_EQ(PCACTIONRD_PC, nullptr);
    EXPECT_EQ(PCACTIONRD_MENUMEK, nullptr);
    EXPECT_EQ(PCACTIONRD_SPRITE, nullptr);
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    PCACTIONRD_MENU = menu;
    DisposeRPGMenu(menu);
    EXPECT_EQ(PCACTIONRD_MENU, nullptr);
    FinishPcActionModule();
    FinishPseudoSmartPointerModule();
    ResetPseudoSmartPointerModule();
}

TEST_F(PlayerTurn, OnTheSceneHarnessACharacterTurnsAndQuitsWithoutSaving) {
    // An open map of plain ground, as a map record file.
    const std::string mapFile = hvtest::Root() + "/player-turn-open.map";
    {
        GameBoard* open = NewMap();
        std::ofstream out(mapFile, std::ios::binary);
        WriteMap(open->Map, out);
        DisposeMap(open);
    }
    hvtest::SceneHarness h(3);
    ASSERT_NE(h.BuildMapBoard(mapFile), nullptr);
    // She starts facing 2, south, which gives the expected facings further down: left to 1, then
    // right to 2.
    GearPtr ann = h.PlaceArchetype("Mercenary", 10, 10, NAV_DEFPLAYERTEAM, 2);
    ASSERT_NE(ann, nullptr);
    h.StartScene();
    h.PlayerTurns = true;
    DOAUTOSAVE = false;
    std::vector<int32_t> facings;
    // The facing is noted at each of her decisions, when the turn just ordered need not have been
    // made yet. An entry therefore shows the effect of the order before it, which is why the
    // checks start at index 1.
    h.AfterDecision = [&](GearPtr g) {
        if (g == ann) facings.push_back(NAttValue(ann->NA, NAG_LOCATION, NAS_D));
    };
    Keys({"TurnLeft", "TurnRight", "QuitGame"});
    // 600 seconds is the upper limit of the run; a smaller result means that quitting ended it
    // early.
    const int32_t seconds = h.RunRealTime(600);
    EXPECT_TRUE(h.Quit()) << "QuitGame ends the scene";
    EXPECT_LT(seconds, 600);
    ASSERT_EQ(facings.size(), 3u) << "three turns: left, right, quit";
    EXPECT_EQ(facings[1], 1) << "the left turn was made before the second turn";
    EXPECT_EQ(facings[2], 2) << "and the right turn before the third";
    // NOAUTOSAVE: no save.
    const std::string saves = hvtest::UserDir() + "/SaveGame";
    std::error_code ec;
    // A missing folder is as good as an empty one. The error-code overloads keep a missing path
    // from throwing, and is_empty is asked only when the folder exists.
    EXPECT_TRUE(!std::filesystem::exists(saves, ec) || std::filesystem::is_empty(saves, ec)) << saves;
}

}  // namespace
