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
// scene start (vision checked, hot maps cleared) and a stand-in of the
// real-time loop.  Each loop second the clock steps (AdvanceClock: the game
// clock with its upkeep and status checks, and clouds and fires every 30
// seconds, as in the real-time loop), the board's trigger queue is taken
// into Triggers (in place of trigger dispatch), then every master on the map,
// in list order, moves when its movement time has come and is asked for a
// decision (GetAIInput) when its call time has come and it is active.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "tests/support/logcapture.h"

struct GameBoard;

namespace hvtest {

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
    // The stand-in real-time loop, at most that many game seconds; stops
    // after a second in which stop (when given) answers true.  The number of
    // seconds run.
    int32_t RunRealTime(int32_t seconds, const std::function<bool()>& stop = {});
    // One second of the game clock (AdvanceGameClock with the status check),
    // then a pass of clouds and fires when the clock is a multiple of 30.
    void AdvanceClock();
    // Takes the board's trigger queue into Triggers, in order.
    void TakeTriggers();
    // With this set, the loop hands team 1's masters to the player's turn
    // (GetPlayerInput, which reads the scripted front end's keys, menu
    // choices and typed text) instead of the AI, and ends once the board's
    // quit flag is set.
    bool PlayerTurns = false;
    // Called after every decision of the loop with the master asked.
    std::function<void(GearPtr)> AfterDecision;

    // Chips, as a scene starts and ends them.  StartChips: when the board's
    // scale is 1 or more and an enemy is active, every top-level mecha of
    // the board gets QRL_Resume (restored) or QRL_Start, the chip folders
    // prepared first (once per harness); false when chip mode stays off.
    // While ChipDriven is set, RunRealTime hands every master with an open
    // chip to GetQRLInput instead of GetAIInput (clear it for the reference
    // battle of AI-driven mecha).  EndChips: every top-level gear with an
    // open chip gets QRL_Stop when the result is 0 and it is an intact
    // operational mecha master on the map, QRL_Destroy otherwise.
    bool StartChips(bool restored = false);
    void EndChips(int16_t result = 0);
    bool ChipDriven = false;
    // Every trigger the loop took from the board, oldest first.
    std::vector<std::string> Triggers;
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

    LogCapture Log;

private:
    GearPtr world_ = nullptr;
    GameBoard* board_ = nullptr;
    bool wasDebugBuild_ = true;
    bool messagesReplaced_ = false;
    bool combatStarted_ = false;
    bool randMapsStarted_ = false;
    bool chipsStarted_ = false;
    GameBoard* AdoptBoard(GameBoard* board, GearPtr scene);
    void DisposeBoard();
    void PlayerTurn(GearPtr mek);
};

}  // namespace hvtest
