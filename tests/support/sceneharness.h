// The headless scene harness: a scene or a whole adventure read from a
// design file, a board built for one of its scenes with the scene's
// inhabitants standing on it, scripts run from a chosen source, and what the
// scripts did read back (the message log, the board's quit flag and return
// code, the attributes of a gear found by name or character id).
//
// Every harness starts the modules it needs afresh (tracked-pointer
// registry, parser macros, kind rules, the script module with the shipped
// macro files, the scripted front end) and seeds the runtime generator, so
// tests can queue exact draws.  Error-log lines are captured while it lives.
// Design files may set any numeric attribute with the harness's own parser
// macro "NAtt <group> <slot> <value>" (for instance "NAtt 5 0 7", character
// id 7), any statistic with "Stat <slot> <value>", and start a gear of any
// kind with "Kind <G> <S> <V>" (a sub-plot: "Kind -9 2 0").
//
// Boards where computer-driven masters act: a board from a stored map file
// or drawn by the random map generator for a scene of the world, gears from
// design files and archetypes placed in teams, both generators seeded, the
// scene start (vision checked, hot maps cleared) and the real-time loop
// itself (CombatMain, with autosave off).  The loop drains the trigger queue
// through the scripts, moves every master on the map when its movement time
// has come and asks it for its action when its call time has come: team 1
// takes the player's turn (GetPlayerInput reads the scripted front end's
// keys, menu choices and typed text), other characters the AI, mecha their
// chips.  A run is bounded in game seconds and ends by the real path: the
// harness adds a timekeeper, a team-1 character far from the action whose
// call time is the bound, and gives it the QuitGame key when it is due.
// Tactics mode runs a given number of rounds instead.  An input hook can
// stand in for the decisions of chosen masters in either loop and records
// every input it was asked for.
//
// Campaigns: the world as the source of a campaign, the player's forces
// (campaignmake.h) and a scene of the world played whole by ScenePlayer
// (deployment, autosave, chips, the real loop, the end of the scene); a
// recorder of the scene player's calls that plays scenes without a loop.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "modes/arenaplay.h"
#include "tests/support/logcapture.h"

struct Campaign;
struct GameBoard;

namespace hvtest {

// One call of the scene player as it came in.
struct ScenePlayerCall {
    GearPtr Scene = nullptr;
    int16_t SceneNumber = 0;       // the scene's S at the call
    bool Restored = false;
    bool HadBoard = false;         // the campaign came with its board
    std::string CampaignFileName;  // that board's
};

// Records the scene player's calls while it lives, and plays each scene
// with the play routine in place of the loops: it sees the campaign with
// the scene deployed (the forces on the board), the scene and whether the
// scene plays as restored, and answers the scene's result (without a
// routine every scene gives 0).  Everything else of the scene player is
// real: deployment, autosave, chips, the end of the scene.
class ScenePlayerRecorder {
public:
    using Play = std::function<int16_t(Campaign* camp, GearPtr scene, bool restored)>;
    explicit ScenePlayerRecorder(Play play = {});
    ~ScenePlayerRecorder();
    ScenePlayerRecorder(const ScenePlayerRecorder&) = delete;
    ScenePlayerRecorder& operator=(const ScenePlayerRecorder&) = delete;
    // A new play routine; none: each scene gives 0 without a loop.
    void SetPlay(Play play);
    const std::vector<ScenePlayerCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // Whether tactics mode was asked for, per call that played.
    const std::vector<bool>& Tactics() const { return tactics_; }

private:
    Play play_;
    std::vector<ScenePlayerCall> calls_;
    std::vector<bool> tactics_;
};

class SceneHarness {
public:
    explicit SceneHarness(uint64_t seed = 1);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Reads the design file (a path, or a name in tests/data/script/); its
    // gears become the harness's world.  False when it holds no gear.
    bool Load(const std::string& file);
    // The same from text.
    bool LoadText(const std::string& designText);
    // The first gear of the world (the adventure, or a lone scene).
    GearPtr World() const { return world_; }

    // A board for the scene of that number (found anywhere in the world):
    // the scene's inventory moves onto the board, each gear given a unique
    // id when it has none.  None when there is no such scene.
    GameBoard* BuildBoard(int16_t sceneNumber);
    // A board without a scene.
    GameBoard* BuildEmptyBoard();
    // The same as BuildBoard, with the map drawn by the random map
    // generator from the scene (its features, or its stored "MAP").
    GameBoard* BuildRandomBoard(int16_t sceneNumber);
    // The same for a scene gear itself (a dynamic encounter the campaign
    // loop put into the adventure shares its number with the scene it came
    // from); none for none.
    GameBoard* BuildRandomBoardForScene(GearPtr scene);
    // A board whose map is read from a map record file (a path, or a name
    // in tests/data/board/), with a scene of its own of that scale (its V).
    // None when the file holds no sound map record.
    GameBoard* BuildMapBoard(const std::string& mapFile, int16_t scale = 0);

    // A team gear of the board's scene with the members' default orders.
    GearPtr AddTeam(int16_t team, int16_t orders = 0);
    // Places a top-level gear on the board at (x, y) facing d in the team:
    // a unique id when it has none, stopped, in its first usable move mode.
    GearPtr Place(GearPtr gear, int16_t x, int16_t y, int32_t team, int16_t d = 0);
    // A copy of the archetype (LoadNewNPC), placed.
    GearPtr PlaceArchetype(const std::string& name, int16_t x, int16_t y, int32_t team, int16_t d = 0);
    // A copy of the gear of that name from the design file (a name in the
    // Design folder), placed; a pilot archetype, when named, is seated in it.
    GearPtr PlaceDesign(const std::string& file, const std::string& name, int16_t x, int16_t y, int32_t team,
                        const std::string& pilotArchetype = std::string(), int16_t d = 0);

    // Seeds the runtime generator and RndX.
    void Seed(uint64_t seed);
    // The scene start: every master on the map checked for vision, the hot
    // maps cleared.  Starts the message, sound, damage and effect tables and
    // the standard taunts the combat rules read (once per harness).
    void StartScene();
    // The real-time loop (CombatMain on a campaign of the board and the
    // world) for at most that many game seconds; ends after the second in
    // which stop (when given) answers true (tested after every decision and
    // before every drain), or earlier when the scene ends (the quit flag,
    // or on a board without a scene one of teams 1 and 2 gone; the
    // timekeeper counts in team 1 there).  The number of seconds run.  The
    // timekeeper leaves the board afterwards.
    int32_t RunRealTime(int32_t seconds, const std::function<bool()>& stop = {});
    // One second of the game clock (AdvanceGameClock with the status check),
    // then a pass of clouds and fires when the clock is a multiple of 30.
    void AdvanceClock();
    // Takes the board's trigger queue into Triggers, in order.
    void TakeTriggers();
    // Team 1's masters always take the player's turn in the real loop; the
    // flag is kept for the tests that say so and changes nothing.
    bool PlayerTurns = false;
    // Called after every decision of the loop with the master asked (not
    // for the timekeeper).
    std::function<void(GearPtr)> AfterDecision;
    // Every trigger the loop drained from the board (as queued when each
    // drain began), oldest first; AdvanceClock's are added by TakeTriggers.

    // Chips, as a scene starts and ends them.  StartChips: when the board's
    // scale is 1 or more and an enemy is active, every top-level mecha of
    // the board gets QRL_Resume (restored) or QRL_Start, the chip folders
    // prepared first (once per harness); false when chip mode stays off.
    // The real loop hands every mecha outside team 1 to its chip
    // (GetQRLInput) whatever ChipDriven says; RunAIOnly is the reference
    // run of AI-driven mecha.  EndChips: every top-level gear with an open
    // chip gets QRL_Stop when the result is 0 and it is an intact
    // operational mecha master on the map, QRL_Destroy otherwise.
    bool StartChips(bool restored = false);
    void EndChips(int16_t result = 0);
    // The chip module and the generator's styles started (once per harness,
    // undone with it), for code under test that starts chips or draws
    // random maps itself (the arena battle).
    void UseChips();
    void UseRandomMaps();
    // Gives the board to the caller, who frees it (DisposeMap frees a scene
    // the board owns); the harness holds none afterwards.
    GameBoard* ReleaseBoard();
    bool ChipDriven = false;
    // A reference run outside the real loop, for comparing costs: each
    // second the clock steps (AdvanceClock), the trigger queue is taken into
    // Triggers, and every master on the map moves when due and asks the AI
    // (GetAIInput) when due and active, mecha included.  The seconds run.
    int32_t RunAIOnly(int32_t seconds);
    std::vector<std::string> Triggers;
    // What the last RunRealTime's CombatMain (or RunTactics's TacticsMain)
    // answered.
    int16_t Result = 0;

    // Tactics mode (TacticsMain on a campaign of the board and the world,
    // autosave off) for that many rounds: the board's quit flag is set at the
    // drain that follows the last round's advance of the clock, and is left
    // set.  A fresh scene starts its first round at the board's clock, as a
    // deployment does; a restored one keeps the round start it has.  The
    // drained triggers go to Triggers and AfterDecision is called, as in
    // RunRealTime.  The game seconds the board's clock moved.
    int32_t RunTactics(int32_t rounds, bool restored = false);

    // The input hook: stands in for the player's, the AI's and the chip's
    // decision for the gear.  Whenever one of the loops asks the gear for
    // an action, the ask is recorded in InputsAsked, the action (when
    // given) runs, and the gear's call time becomes the clock plus the cost
    // (a cost of 0 or less leaves it where it is).  Gears not hooked get
    // their real input.
    void HookInput(GearPtr gear, int32_t cost, std::function<void(GearPtr)> action = {});
    struct InputAsk {
        GearPtr Gear = nullptr;
        MekInputKind Input = MekInputKind::Player;
        int32_t Clock = 0;
        bool ForcePlayer = false;
    };
    std::vector<InputAsk> InputsAsked;
    // The clocks at which the gear was asked, oldest first.
    std::vector<int32_t> AskClocks(GearPtr gear) const;
    GameBoard* Board() const { return board_; }

    // Replaces the script or value macros with the lines of a string list
    // (the first line is a header).
    void SetScriptMacros(const std::string& listText);
    void SetValueMacros(const std::string& listText);

    // Replaces the standard message file of the data copy with the lines of
    // a string list (the first line is a header) until the harness ends.
    void UseStandardMessages(const std::string& listText);

    // Runs the script with the board (none before BuildBoard) and the source.
    void Run(const std::string& script, GearPtr source);
    // Runs the source's script stored under the key.
    void RunKey(GearPtr source, const std::string& key);
    // Queues a trigger on the board (SetTrigger) and drains the queue the
    // way the scene loop does (HandleTriggers).
    void Queue(const std::string& trigger);
    void Drain();
    // The trigger text the last run saw and left.
    std::string Trigger = "TEST";

    // A gear of the board or the world by name, or by character id.
    GearPtr Find(const std::string& name) const;
    GearPtr FindCID(int32_t cid) const;
    int32_t NAtt(const std::string& name, int16_t group, int16_t slot) const;

    // The message log as shown ("> " + message), and the lines that begin
    // with the prefix (without "> ").
    const std::vector<std::string>& MessageLog() const;
    int CountMessages(const std::string& prefix) const;
    bool Quit() const;
    int16_t ReturnCode() const;

    // ---- Campaigns played by the scene player --------------------------
    // A campaign around the world, which is its source while the harness
    // lives (the harness takes it back and frees the campaign at its end),
    // its clock as given.  The random map generator's styles, the combat
    // tables and the chip folders are started for it.
    Campaign* MakeCampaign(int32_t clock = 0);
    Campaign* Camp() const { return camp_; }
    // A copy of the gear of that name from the design file (a name in the
    // Design folder), not placed; none when absent.
    GearPtr Design(const std::string& file, const std::string& name) const;
    // Plays the scene of that number (found anywhere in the world) with
    // ScenePlayer and the real loops, the campaign made when there is none:
    // the scene ends through the quit flag, with the result as its return
    // code, at the first drain at least that many game seconds after its
    // first; no master is asked for an action before then (their call
    // times are put after it at the first drain).  Every trigger the loop
    // drained goes into Triggers.  The scene's answer.
    int16_t PlayScene(int16_t sceneNumber, GearPtr& forces, bool restored = false, int32_t seconds = 1,
                      int16_t result = 0);
    // The scene gear of that number in the world; none.
    GearPtr Scene(int16_t sceneNumber) const;

    LogCapture Log;

private:
    // Runs a scene loop on a campaign around the world and the board, with
    // the autosave off; the loop's result.
    int16_t PlayOnCampaign(const std::function<int16_t(Campaign*)>& loop);
    Campaign* camp_ = nullptr;
    GearPtr world_ = nullptr;
    GameBoard* board_ = nullptr;
    bool wasDebugBuild_ = true;
    bool messagesReplaced_ = false;
    bool combatStarted_ = false;
    bool randMapsStarted_ = false;
    bool chipsStarted_ = false;
    struct InputHook {
        int32_t Cost = 0;
        std::function<void(GearPtr)> Action;
    };
    std::vector<std::pair<GearPtr, InputHook>> hooks_;
    bool hookInstalled_ = false;
    void InstallInputHook();
    GameBoard* AdoptBoard(GameBoard* board, GearPtr scene);
    void DisposeBoard();
    GearPtr AddTimekeeper(int32_t callTime);
};

// Writes a new map of plain open ground as a map record file at the path
// (for LoadMapFile and the scenes' MAP); the path.
std::string WriteOpenGroundMap(const std::string& path);

}  // namespace hvtest
