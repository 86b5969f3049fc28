/*
 * Builds a game world from design text, puts a scene of it on a board and drives the game's own
 * loops over it for tests. A test loads a world, builds a board, places gears and then runs real
 * time, tactics rounds or a whole scene of a campaign, while triggers, input requests and results
 * gather in the harness. World, board and campaign can share one scene, so teardown cuts the
 * shared pointers before it frees anything. The loop runs borrow global callbacks and put the
 * test's own back afterwards.
 */
#include "tests/support/sceneharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/locale.h"
#include "board/randmaps.h"
#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "combat/mapmove.h"
#include "combat/se.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "kinds/hvprop.h"
#include "kinds/damage.h"
#include "modes/arenaplay.h"
#include "player/pcaction.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {
namespace {

// The scene gear with that number: the last live one met walking the world
// through components before inventories.
GearPtr SeekScene(GearPtr list, int16_t number) {
    // A later match overwrites an earlier one, so with duplicate numbers a scene in an inventory
    // wins over one among the components of the same gear. A gear that is not present is skipped
    // with everything inside it.
    GearPtr found = nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_SCENE && g->S == number) found = g;
        if (GearPtr sub = SeekScene(g->SubCom, number)) found = sub;
        if (GearPtr inv = SeekScene(g->InvCom, number)) found = inv;
    }
    return found;
}

// Looks at the gears of this list alone, not at their parts, and gives 0 for an empty list.
int32_t HighestUID(GearPtr list) {
    int32_t best = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) best = std::max(best, NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID));
    return best;
}

}  // namespace

// Both global callbacks hold this object's address, so the recorder must stay where it is while
// they are set; the destructor clears them.
ScenePlayerRecorder::ScenePlayerRecorder(Play play) {
    SCENEPLAYER_ENTRY = [this](Campaign* camp, GearPtr scene, bool restored) {
        ScenePlayerCall call;
        call.Scene = scene;
        call.SceneNumber = scene != nullptr ? scene->S : 0;
        call.Restored = restored;
        call.HadBoard = camp != nullptr && camp->GB != nullptr;
        if (call.HadBoard) call.CampaignFileName = camp->GB->CampaignFileName;
        calls_.push_back(call);
    };
    SetPlay(std::move(play));
}

ScenePlayerRecorder::~ScenePlayerRecorder() {
    SCENEPLAYER_ENTRY = nullptr;
    SCENEPLAYER_PLAY = nullptr;
}

// The callback reads play_ when it is called. Without a play function a scene ends at once with
// result 0, but its tactics flag is still recorded.
void ScenePlayerRecorder::SetPlay(Play play) {
    play_ = std::move(play);
    SCENEPLAYER_PLAY = [this](Campaign* camp, bool restored, bool tactics) -> int16_t {
        tactics_.push_back(tactics);
        GearPtr scene = camp->GB != nullptr ? camp->GB->Scene : nullptr;
        return play_ ? play_(camp, scene, restored) : 0;
    };
}

SceneHarness::SceneHarness(uint64_t seed) {
    // Read before the modules are reset, so that the destructor can put the caller's setting back.
    wasDebugBuild_ = IsDebugBuild();
    ResetPseudoSmartPointerModule();
    DEBUG_MEMORYLEAK = false;
    ResetHvParserModule();
    LoadParserMacros();
    // These three macros join the loaded list, so they must follow LoadParserMacros.
    StoreSAtt(Parser_Macros, "NAtt <N ?0 ?0 ?0>");
    StoreSAtt(Parser_Macros, "Stat <S ?0 ?0>");
    StoreSAtt(Parser_Macros, "Kind <G ?0 ?0 ?0>");
    ResetHvCharsModule();
    StartKindModules();
    ResetLocaleModule();
    ResetRandomForTests();
    // Seeded after the reset, so that the reset cannot undo the seed.
    SeedRandom(seed);
    scripted::Reset();
    ResetArenaScriptModule();
    InitArenaScriptModule();
    InitPlaywrightModule();
    ResetArenaPlayModule();
}

namespace {
const char* const STANDARD_MESSAGE_COPY = "/GameData/messages.txt";
}  // namespace

SceneHarness::~SceneHarness() {
    if (camp_ != nullptr) {
        // The world goes back to the harness; a board left over frees only
        // what is not the world's.
        if (camp_->GB != nullptr && camp_->GB->Scene != nullptr &&
            IsFoundAlongTrack(camp_->Source, FindRoot(camp_->GB->Scene))) {
            camp_->GB->Scene = nullptr;
        }
        // The campaign's play may have changed the head of the world list, so the harness takes it
        // from there. Source is then cleared to keep DisposeCampaign away from the world, which is
        // freed further down.
        world_ = camp_->Source;
        camp_->Source = nullptr;
        DisposeCampaign(camp_);
    }
    // The flag is set only when this harness read the styles itself; a list that was there before
    // stays for whoever loaded it.
    if (randMapsStarted_) ResetRandMapsModule();
    if (combatStarted_) {
        FinishAiBrainModule();
        ClearHotMaps();
        ResetEffectsModule();
        ResetActionModule();
        ResetSeModule();
        ResetAbilityModule();
        ResetI18nMsgModule();
    }
    if (messagesReplaced_) {
        WriteFile(DataDir() + STANDARD_MESSAGE_COPY, ReadFile(SourceDataDir() + STANDARD_MESSAGE_COPY));
    }
    if (hookInstalled_) SCENELOOP_INPUT = nullptr;
    // The board goes before the world: DisposeBoard searches world_ to learn who owns the scene,
    // which would fail on a freed list.
    DisposeBoard();
    if (chipsStarted_) {
        ResetQrlModule();
        ResetQrlInitModule();
    }
    ResetArenaScriptModule();
    DisposeGear(world_);
    ResetHvParserModule();
    ResetHvCharsModule();
    ResetHvPropModule();
    ResetLocaleModule();
    scripted::Reset();
    SetDebugBuildForTests(wasDebugBuild_);
}

void SceneHarness::DisposeBoard() {
    if (board_ == nullptr) return;
    // A scene of the world belongs to the world, not to the board.
    if (board_->Scene != nullptr && IsFoundAlongTrack(world_, FindRoot(board_->Scene))) board_->Scene = nullptr;
    DisposeMap(board_);
    board_ = nullptr;
}

bool SceneHarness::Load(const std::string& file) {
    const std::string path = file.find('/') == std::string::npos ? TestDataDir() + "/script/" + file : file;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Copying through the stream buffer does not set the end-of-file state of the input, so good()
    // tells here whether the file could be opened.
    return in.good() && LoadText(text.str());
}

bool SceneHarness::LoadText(const std::string& designText) {
    // The board is disposed first because that step still looks at the old world. Pointers a test
    // kept into the old world are invalid after this.
    DisposeBoard();
    DisposeGear(world_);
    std::istringstream in(designText);
    world_ = ReadGear(in, "harness");
    if (camp_ != nullptr) camp_->Source = world_;  // the campaign plays the new world
    return world_ != nullptr;
}

GameBoard* SceneHarness::AdoptBoard(GameBoard* board, GearPtr scene) {
    board_ = board;
    if (board_ == nullptr) return nullptr;
    board_->Scene = scene;
    // Moves the scene's inventory to the board in its old order and leaves the inventory empty.
    // Gears without a UID get numbers above the highest one found: UIDs 0, 5, 0 become 6, 5, 7.
    // The scene must not be null when there is a board.
    int32_t uid = HighestUID(scene->InvCom);
    while (GearPtr g = scene->InvCom) {
        DelinkGear(scene->InvCom, g);
        if (NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID) == 0) SetNAtt(g->NA, NAG_EPISODEDATA, NAS_UID, ++uid);
        AppendGear(board_->Meks, g);
    }
    return board_;
}

GameBoard* SceneHarness::BuildBoard(int16_t sceneNumber) {
    // Looked up before the old board is disposed, so an unknown number leaves that board in place.
    GearPtr scene = SeekScene(world_, sceneNumber);
    if (scene == nullptr) return nullptr;
    DisposeBoard();
    return AdoptBoard(NewMap(), scene);
}

GameBoard* SceneHarness::BuildRandomBoard(int16_t sceneNumber) {
    return BuildRandomBoardForScene(SeekScene(world_, sceneNumber));
}

// The old board is gone before the new one is made, so the scene passed in must not be one that
// the old board owns.
GameBoard* SceneHarness::BuildRandomBoardForScene(GearPtr scene) {
    if (scene == nullptr) return nullptr;
    DisposeBoard();
    // The generator's styles, read once per harness.
    if (STANDARD_PARAM_LIST == nullptr) {
        InitRandMapsModule();
        randMapsStarted_ = true;
    }
    // RandomMap still sees the scene with its inventory; AdoptBoard empties it afterwards.
    return AdoptBoard(RandomMap(scene), scene);
}

GameBoard* SceneHarness::BuildMapBoard(const std::string& mapFile, int16_t scale) {
    const std::string path = mapFile.find('/') == std::string::npos ? TestDataDir() + "/board/" + mapFile : mapFile;
    std::ifstream in(path, std::ios::binary);
    bool sound = false;
    const Location map = ReadMap(in, sound);
    // A file that cannot be opened or read soundly returns here, before the current board is
    // touched.
    if (!in.is_open() || !sound) return nullptr;
    DisposeBoard();
    board_ = NewMap();
    board_->Map = map;
    board_->Scale = scale;
    // The board owns a scene that is not part of the world.
    GearPtr scene = NewGear(nullptr);
    scene->G = GG_SCENE;
    scene->S = 1;
    scene->V = scale;
    board_->Scene = scene;
    return board_;
}

// This board has no scene, so AddTeam returns null on it.
GameBoard* SceneHarness::BuildEmptyBoard() {
    DisposeBoard();
    board_ = NewMap();
    return board_;
}

GearPtr SceneHarness::AddTeam(int16_t team, int16_t orders) {
    if (board_ == nullptr || board_->Scene == nullptr) return nullptr;
    GearPtr t = NewGear(board_->Scene);
    t->G = GG_TEAM;
    t->S = team;
    t->Stat[STAT_TEAMORDERS] = orders;
    // The team becomes part of the scene. When the scene belongs to the world, the team stays
    // there after the board is disposed.
    InsertSubCom(board_->Scene, t);
    return t;
}

GearPtr SceneHarness::Place(GearPtr gear, int16_t x, int16_t y, int32_t team, int16_t d) {
    if (board_ == nullptr || gear == nullptr) return nullptr;
    SetNAtt(gear->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(gear->NA, NAG_LOCATION, NAS_Y, y);
    SetNAtt(gear->NA, NAG_LOCATION, NAS_D, d);
    SetNAtt(gear->NA, NAG_LOCATION, NAS_TEAM, team);
    if (NAttValue(gear->NA, NAG_EPISODEDATA, NAS_UID) == 0) {
        // The lowest number given is 2: an empty board yields max(0, 1) + 1 = 2, and a highest UID
        // of 7 yields 8. A UID the gear already has is kept.
        SetNAtt(gear->NA, NAG_EPISODEDATA, NAS_UID, std::max(HighestUID(board_->Meks), 1) + 1);
    }
    SetNAtt(gear->NA, NAG_ACTION, NAS_MOVEACTION, NAV_STOP);
    // A move mode set before placing is kept; GearUp is for gears that have none yet.
    if (NAttValue(gear->NA, NAG_ACTION, NAS_MOVEMODE) == 0) GearUp(gear);
    AppendGear(board_->Meks, gear);
    return gear;
}

GearPtr SceneHarness::PlaceArchetype(const std::string& name, int16_t x, int16_t y, int32_t team, int16_t d) {
    return Place(LoadNewNPC(name), x, y, team, d);
}

GearPtr SceneHarness::PlaceDesign(const std::string& file, const std::string& name, int16_t x, int16_t y,
                                  int32_t team, const std::string& pilotArchetype, int16_t d) {
    GearPtr gear = Design(file, name);
    if (gear == nullptr) return nullptr;
    if (!pilotArchetype.empty()) {
        GearPtr pilot = LoadNewNPC(pilotArchetype);
        // A pilot that cannot board has no owner and is freed here; the gear is then placed
        // without one.
        if (pilot != nullptr && !BoardMecha(gear, pilot)) DisposeGear(pilot);
    }
    return Place(gear, x, y, team, d);
}

// Seeds two generators, where the constructor seeds only the first. The second takes the low 32
// bits, so 4294967301 reaches it as 5.
void SceneHarness::Seed(uint64_t seed) {
    SeedRandom(seed);
    Set_RndX(static_cast<uint32_t>(seed));
}

// The combat modules start once per harness, while the vision checks run on every call, so call it
// again after placing more gears. Without a board only the modules start.
void SceneHarness::StartScene() {
    if (!combatStarted_) {
        InitI18nMsgModule();
        InitSeModule();
        ResetActionModule();
        InitEffectsModule();
        InitAbilityModule();
        InitAiBrainModule();
        combatStarted_ = true;
    }
    if (board_ == nullptr) return;
    for (GearPtr g = board_->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && IsMasterGear(g) && OnTheMap(g)) VisionCheck(board_, g);
    }
    ClearHotMaps();
}

void SceneHarness::AdvanceClock() {
    AdvanceGameClock(board_, true);
    // Tested after the clock has moved, so it runs on reaching 30 or 60 but not 31. The board must
    // exist.
    if (board_->ComTime % 30 == 0) BrownianMotion(board_);
}

void SceneHarness::TakeTriggers() {
    if (board_ == nullptr) return;
    // Keeps the trigger texts for the test and drops the queue without running any script, so
    // nothing is left for Drain.
    for (SAttPtr t = board_->Trig; t != nullptr; t = t->Next) Triggers.push_back(t->Info);
    DisposeSAtt(board_->Trig);
}

namespace {

// The map corner farthest from every master on the map.
Point FarCorner(GameBoard* gb) {
    // Each corner is rated by its nearest master, with the larger of the two axis distances: from
    // (1,1), a master at (4,9) is max(3, 8) = 8 away. The corner with the highest rating wins. On
    // an empty map all corners tie at INT32_MAX and the strict comparison keeps the first.
    const Point corners[4] = {{1, 1, 0}, {XMAX, 1, 0}, {1, YMAX, 0}, {XMAX, YMAX, 0}};
    Point best = corners[0];
    int32_t bestDistance = -1;
    for (const Point& c : corners) {
        int32_t nearest = INT32_MAX;
        for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
            if (!GearPresent(g) || !IsMasterGear(g) || !OnTheMap(g)) continue;
            const Point p = GearCurrentLocation(g);
            nearest = std::min(nearest, std::max(std::abs(p.X - c.X), std::abs(p.Y - c.Y)));
        }
        if (nearest > bestDistance) {
            bestDistance = nearest;
            best = c;
        }
    }
    return best;
}

}  // namespace

GearPtr SceneHarness::AddTimekeeper(int32_t callTime) {
    const Point corner = FarCorner(board_);
    GearPtr keeper = PlaceArchetype("Merchant", corner.X, corner.Y, NAV_DEFPLAYERTEAM);
    if (keeper == nullptr) return nullptr;
    SetSAtt(keeper->SA, "NAME <Timekeeper>");
    SetNAtt(keeper->NA, NAG_ACTION, NAS_CALLTIME, callTime);
    // The move time is put off together with the call time, so the timekeeper has nothing due
    // before then.
    SetNAtt(keeper->NA, NAG_ACTION, NAS_MOVEETA, callTime);
    return keeper;
}

int32_t SceneHarness::RunRealTime(int32_t seconds, const std::function<bool()>& stop) {
    if (board_ == nullptr || seconds <= 0) return 0;
    const int32_t start = board_->ComTime;
    // With the clock at 100 and 30 seconds asked for, the bound is 130: the timekeeper falls due
    // then, and the quit key goes in at the first drain that sees 130 or later.
    const int32_t bound = start + seconds;
    GearPtr keeper = AddTimekeeper(bound);
    EXPECT_NE(keeper, nullptr) << "the timekeeper's archetype";
    bool keyGiven = false;
    // The timekeeper answers QuitGame once it is due; the key goes in just
    // before its turn so that it follows whatever keys the test queued.
    auto giveKey = [&] {
        // Several callbacks can reach this point in one run; the flag lets a single key through.
        if (keyGiven || keeper == nullptr) return;
        keyGiven = true;
        scripted::PushKeyCommand("QuitGame");
    };
    auto dueNow = [&] {
        if (keeper == nullptr) return;
        // Brings the timekeeper's turn forward to the present clock; otherwise the key would wait
        // for the original bound.
        SetNAtt(keeper->NA, NAG_ACTION, NAS_CALLTIME, board_->ComTime);
        giveKey();
    };
    // A test's own observers keep running, first.
    const std::function<void(GameBoard*)> testDrain = SCENELOOP_BEFOREDRAIN;
    const std::function<void(GearPtr)> testInput = SCENELOOP_AFTERINPUT;
    // This callback refers to local variables of the run, so it must be replaced before the
    // function returns.
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        if (testDrain) testDrain(gb);
        // The texts are only copied; the queue stays whole for the loop to handle.
        for (SAttPtr t = gb->Trig; t != nullptr; t = t->Next) Triggers.push_back(t->Info);
        if (keeper == nullptr) return;
        if (stop && stop()) dueNow();
        if (gb->ComTime >= NAttValue(keeper->NA, NAG_ACTION, NAS_CALLTIME)) giveKey();
        // A timekeeper put out of action cannot end the run: end it here.
        if (gb->ComTime > bound && !GearActive(keeper)) {
            ADD_FAILURE() << "the timekeeper is out of action; the run is cut at the bound";
            gb->QuitTheGame = true;
        }
    };
    SCENELOOP_AFTERINPUT = [&](GearPtr g) {
        if (testInput) testInput(g);
        // The timekeeper's own turn is no decision of the test's gears, so neither AfterDecision
        // nor the stop condition sees it.
        if (g == keeper) return;
        if (AfterDecision) AfterDecision(g);
        if (stop && stop()) dueNow();
    };
    if (!hooks_.empty()) InstallInputHook();
    Result = PlayOnCampaign([](Campaign* camp) { return CombatMain(camp); });
    SCENELOOP_BEFOREDRAIN = testDrain;
    SCENELOOP_AFTERINPUT = testInput;
    // The list is searched by address first, because play may have removed the timekeeper and its
    // pointer could then be stale. Its removal leaves the board without the helper for the next
    // run.
    if (keeper != nullptr && IsFoundAlongTrack(board_->Meks, keeper)) {
        DelinkGear(board_->Meks, keeper);
        DisposeGear(keeper);
    }
    // The time really played, which is shorter than asked for when the stop condition or a script
    // ended the run.
    return board_->ComTime - start;
}

int16_t SceneHarness::PlayOnCampaign(const std::function<int16_t(Campaign*)>& loop) {
    // A campaign around the harness's world for the loop, the autosave off.
    const bool autosave = DOAUTOSAVE;
    // The setting is global, so the old value is kept and put back after the loop.
    DOAUTOSAVE = false;
    Campaign camp;
    camp.GB = board_;
    camp.ComTime = board_->ComTime;
    camp.Source = world_;
    const int16_t result = loop(&camp);
    // The loop may change the head of the world list, so the harness reads it back before the
    // campaign goes out of scope.
    world_ = camp.Source;
    DOAUTOSAVE = autosave;
    return result;
}

int32_t SceneHarness::RunTactics(int32_t rounds, bool restored) {
    if (board_ == nullptr || rounds <= 0) return 0;
    const int32_t start = board_->ComTime;
    // A fresh run starts its first round at the present clock; a restored one keeps the start time
    // stored in the scene.
    if (!restored && board_->Scene != nullptr) {
        SetNAtt(board_->Scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART, start);
    }
    // Between turns the clock stays below the next round's start; it reaches
    // it only when the round's end moves it on.
    const int32_t last = start + rounds * TACTICSROUNDLENGTH;
    const std::function<void(GameBoard*)> testDrain = SCENELOOP_BEFOREDRAIN;
    const std::function<void(GearPtr)> testInput = SCENELOOP_AFTERINPUT;
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        if (testDrain) testDrain(gb);
        for (SAttPtr t = gb->Trig; t != nullptr; t = t->Next) Triggers.push_back(t->Info);
        // Ends the run by the board's flag once the last round is over, so it needs neither a
        // timekeeper nor a key.
        if (gb->ComTime >= last) gb->QuitTheGame = true;
    };
    SCENELOOP_AFTERINPUT = [&](GearPtr g) {
        if (testInput) testInput(g);
        if (AfterDecision) AfterDecision(g);
    };
    if (!hooks_.empty()) InstallInputHook();
    Result = PlayOnCampaign([restored](Campaign* camp) { return TacticsMain(camp, restored); });
    SCENELOOP_BEFOREDRAIN = testDrain;
    SCENELOOP_AFTERINPUT = testInput;
    return board_->ComTime - start;
}

// Each gear has one hook: a second call for the same gear replaces its cost and action instead of
// adding another.
void SceneHarness::HookInput(GearPtr gear, int32_t cost, std::function<void(GearPtr)> action) {
    if (gear == nullptr) return;
    InputHook hook{cost, std::move(action)};
    bool found = false;
    for (auto& [g, h] : hooks_) {
        if (g != gear) continue;
        h = hook;
        found = true;
    }
    if (!found) hooks_.emplace_back(gear, std::move(hook));
    InstallInputHook();
}

// Answers the input request of a hooked gear with its action and returns true; for other gears it
// returns false and leaves the request to the game. Requests are noted with the clock as it was
// before the action ran.
void SceneHarness::InstallInputHook() {
    hookInstalled_ = true;
    SCENELOOP_INPUT = [this](GearPtr mek, MekInputKind kind, bool forcePlayer) {
        for (auto& [g, hook] : hooks_) {
            if (g != mek) continue;
            const int32_t clock = board_ == nullptr ? 0 : board_->ComTime;
            InputsAsked.push_back({mek, kind, clock, forcePlayer});
            // A copy: the action may hook gears anew.
            const InputHook h = hook;
            if (h.Action) h.Action(mek);
            // Written after the action, so a positive cost overrides a call time the action set:
            // clock 50 and cost 10 give 60. A cost of 0 leaves the action's value. The gear must
            // outlive its own action.
            if (h.Cost > 0) SetNAtt(mek->NA, NAG_ACTION, NAS_CALLTIME, clock + h.Cost);
            // Returns at once, because an action that hooked another gear may have grown hooks_
            // under this loop.
            return true;
        }
        return false;
    };
}

std::vector<int32_t> SceneHarness::AskClocks(GearPtr gear) const {
    std::vector<int32_t> clocks;
    for (const InputAsk& a : InputsAsked) {
        if (a.Gear == gear) clocks.push_back(a.Clock);
    }
    return clocks;
}

// Steps the clock without the game's scene loop: no input hooks are asked and no trigger scripts
// run. In each step the triggers are collected first, then every master gear on the map moves and
// decides when it is due.
int32_t SceneHarness::RunAIOnly(int32_t seconds) {
    if (board_ == nullptr) return 0;
    int32_t run = 0;
    while (run < seconds) {
        AdvanceClock();
        ++run;
        TakeTriggers();
        for (GearPtr g = board_->Meks; g != nullptr;) {
            GearPtr next = g->Next;  // a decision may add gears (ejected pilots) behind
            if (GearPresent(g) && IsMasterGear(g) && OnTheMap(g)) {
                if (NAttValue(g->NA, NAG_ACTION, NAS_MOVEETA) <= board_->ComTime) ProcessMovement(board_, g);
                // The map is checked again because the movement just processed may have taken the
                // gear off it.
                if (OnTheMap(g) && NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME) <= board_->ComTime && GearActive(g)) {
                    GetAIInput(g, board_);
                    if (AfterDecision) AfterDecision(g);
                }
            }
            g = next;
        }
    }
    // Collects what the decisions of the last step queued.
    TakeTriggers();
    return run;
}

void SceneHarness::UseChips() {
    if (chipsStarted_) return;
    InitQrlInitModule();
    chipsStarted_ = true;
}

void SceneHarness::UseRandomMaps() {
    if (STANDARD_PARAM_LIST != nullptr) return;
    InitRandMapsModule();
    randMapsStarted_ = true;
}

// The board passes to the caller, and the harness no longer frees it. Its scene may still belong
// to the world, so the caller must clear that pointer before disposing of the board.
GameBoard* SceneHarness::ReleaseBoard() {
    GameBoard* gb = board_;
    board_ = nullptr;
    return gb;
}

bool SceneHarness::StartChips(bool restored) {
    // Chips need a board of scale 1 or more with a living enemy on it; otherwise nothing is
    // started and the result is false.
    if (board_ == nullptr || board_->Scale < 1 || !CheckMeks_EnemyAlive(board_->Meks)) return false;
    if (!chipsStarted_) {
        InitQrlInitModule();
        chipsStarted_ = true;
    }
    for (GearPtr g = board_->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_MECHA) continue;
        if (restored) {
            QRL_Resume(g, board_);
        } else {
            QRL_Start(g, board_);
        }
    }
    return true;
}

void SceneHarness::EndChips(int16_t result) {
    if (board_ == nullptr) return;
    for (GearPtr g = board_->Meks; g != nullptr; g = g->Next) {
        if (g->QRL == nullptr) continue;
        // A chip is kept only after result 0, and only in a working mecha still on the map. With
        // any other result every chip is destroyed.
        const bool keep = result == 0 && g->G == GG_MECHA && NotDestroyed(g) && IsMasterGear(g) && OnTheMap(g) &&
                          GearOperational(g);
        if (keep) {
            QRL_Stop(g, board_);
        } else {
            QRL_Destroy(g, board_);
        }
    }
}

Campaign* SceneHarness::MakeCampaign(int32_t clock) {
    // There is one campaign per harness: a later call returns the same one and ignores its clock
    // argument.
    if (camp_ != nullptr) return camp_;
    StartScene();
    if (STANDARD_PARAM_LIST == nullptr) {
        InitRandMapsModule();
        randMapsStarted_ = true;
    }
    if (!chipsStarted_) {
        InitQrlInitModule();
        chipsStarted_ = true;
    }
    camp_ = NewCampaign();
    camp_->ComTime = clock;
    // From here the world is reachable from both sides, which is why Scene searches the campaign's
    // list when there is one.
    camp_->Source = world_;
    return camp_;
}

GearPtr SceneHarness::Design(const std::string& file, const std::string& name) const {
    GearPtr list = LoadFile(file, DESIGN_DIRECTORY);
    GearPtr found = SeekGearByName(list, name);
    // The clone is independent of the loaded list, which is freed in either case; the caller owns
    // the result.
    GearPtr gear = found == nullptr ? nullptr : CloneGear(found);
    DisposeGear(list);
    return gear;
}

GearPtr SceneHarness::Scene(int16_t sceneNumber) const {
    return SeekScene(camp_ != nullptr ? camp_->Source : world_, sceneNumber);
}

int16_t SceneHarness::PlayScene(int16_t sceneNumber, GearPtr& forces, bool restored, int32_t seconds,
                                int16_t result) {
    MakeCampaign();
    GearPtr scene = Scene(sceneNumber);
    EXPECT_NE(scene, nullptr) << "scene " << sceneNumber;
    if (scene == nullptr) return 0;
    const std::function<void(GameBoard*)> testDrain = SCENELOOP_BEFOREDRAIN;
    bool started = false;
    int32_t quitAt = 0;
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        if (testDrain) testDrain(gb);
        for (SAttPtr t = gb->Trig; t != nullptr; t = t->Next) Triggers.push_back(t->Info);
        if (!started) {
            started = true;
            // The seconds count from the first drain, because the board and its clock are set up
            // inside ScenePlayer.
            quitAt = gb->ComTime + seconds;
            // Nobody acts: the scene is played for its start and its end.
            for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
                const int32_t call = NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME);
                // With the clock at 200 and 5 seconds, the scene ends at 205 and gears due earlier
                // are put off to 206; a gear due at 300 keeps its 300.
                SetNAtt(g->NA, NAG_ACTION, NAS_CALLTIME, std::max(call, quitAt + 1));
            }
        }
        // A scene that is already quitting keeps its own return code; the requested result is used
        // only when the time runs out.
        if (gb->ComTime >= quitAt && !gb->QuitTheGame) {
            gb->ReturnCode = result;
            gb->QuitTheGame = true;
        }
    };
    Result = ScenePlayer(camp_, scene, forces, restored);
    SCENELOOP_BEFOREDRAIN = testDrain;
    return Result;
}

void SceneHarness::SetScriptMacros(const std::string& listText) {
    // The new list replaces the old macros altogether; nothing is merged.
    DisposeSAtt(Script_Macros);
    Script_Macros = ReadStringList(listText);
}

void SceneHarness::SetValueMacros(const std::string& listText) {
    DisposeSAtt(Value_Macros);
    Value_Macros = ReadStringList(listText);
}

void SceneHarness::UseStandardMessages(const std::string& listText) {
    // Only the sandbox's copy is overwritten, and the flag makes the destructor restore it from
    // the source data.
    WriteFile(DataDir() + STANDARD_MESSAGE_COPY, listText);
    messagesReplaced_ = true;
    scripted::Reset();  // the list is read again on its next use
}

// The script runs with the harness's Trigger member as its trigger, so a test that depends on it
// sets it beforehand.
void SceneHarness::Run(const std::string& script, GearPtr source) { InvokeEvent(script, board_, source, Trigger); }

// Only queues the trigger; its scripts run when Drain is called or a scene loop handles the queue.
void SceneHarness::Queue(const std::string& trigger) { SetTrigger(board_, trigger); }

void SceneHarness::Drain() { HandleTriggers(board_); }

void SceneHarness::RunKey(GearPtr source, const std::string& key) { Run(AS_GetString(source, key), source); }

GearPtr SceneHarness::Find(const std::string& name) const {
    // The board comes first, since building it moves gears out of the scene; on equal names the
    // one on the board is returned.
    GearPtr found = board_ == nullptr ? nullptr : SeekGearByName(board_->Meks, name);
    return found != nullptr ? found : SeekGearByName(world_, name);
}

GearPtr SceneHarness::FindCID(int32_t cid) const {
    GearPtr found = board_ == nullptr ? nullptr : SeekGearByCID(board_->Meks, cid);
    return found != nullptr ? found : SeekGearByCID(world_, cid);
}

int32_t SceneHarness::NAtt(const std::string& name, int16_t group, int16_t slot) const {
    GearPtr g = Find(name);
    // A missing gear reads as 0, the same as an attribute whose value is 0, so use Find where the
    // difference matters.
    return g == nullptr ? 0 : NAttValue(g->NA, group, slot);
}

const std::vector<std::string>& SceneHarness::MessageLog() const { return scripted::MessageLog(); }

int SceneHarness::CountMessages(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : MessageLog()) {
        // Only the start of a line counts: the prefix "Hello" matches "> Hello there" but not ">
        // Oh, Hello".
        if (line.rfind("> " + prefix, 0) == 0) ++n;
    }
    return n;
}

bool SceneHarness::Quit() const { return board_ != nullptr && board_->QuitTheGame; }

int16_t SceneHarness::ReturnCode() const { return board_ == nullptr ? 0 : board_->ReturnCode; }

std::string WriteOpenGroundMap(const std::string& path) {
    GameBoard* gb = NewMap();
    std::ofstream out(path, std::ios::binary);
    WriteMap(gb->Map, out);
    DisposeMap(gb);
    // Returning the path lets the call stand as an argument of BuildMapBoard, which takes a path
    // with a slash as it is. The stream closes on return, so the file is then complete.
    return path;
}

}  // namespace hvtest
