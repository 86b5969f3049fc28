// Whole runs of the program for the end-to-end tests: MainProgram from its
// title menu to "Quit Game", against the scripted front end, in a fresh
// copy of the shipped data and an empty user folder, with both random
// generators seeded.
//
// The program starts every module once and finishes it once, so each run
// happens in a child process (a death-test fork) that inherits the script
// pushed so far and writes what it saw to a report file: its exit code,
// every line of the error log (standard error and debug.log), every message
// shown to the player, every menu offered, every pager, every conversation
// line, the script steps
// left unread, the test failures reported inside the run and whether the
// leak checker found a leak (sanitizer builds).
// The parent reads the report back; the files the run wrote stay in the
// data copy and the user folder for the test to read.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/errmsg.h"

namespace hvtest {

struct GameRunReport {
    bool Complete = false;  // the child wrote its report to the end
    int ExitCode = -1;
    std::vector<std::string> Log;       // error-log lines, in order
    std::vector<std::string> Messages;  // "> " + message, every one shown
    std::vector<std::string> Menus;     // one line per menu: "value|text;..."
    std::vector<std::string> Pagers;    // one line per pager: its lines joined by " / "
    std::vector<std::string> Talk;      // the conversation line of every status panel drawn
    size_t PendingSteps = 0;            // script steps the run left unread
    bool Leaked = false;                // the leak checker found a leak
    bool Failed = false;                // a test failure was reported inside the run
    std::vector<std::string> Output;    // the messages of those failures
    std::map<std::string, std::string> Values;  // what the run reported by name (ReportValue)
    // True when some message begins with the text (after "> ").
    bool Showed(const std::string& text) const;
    // True when some conversation line holds the text.
    bool Said(const std::string& text) const;
    // True when some menu offered an item of that text.
    bool Offered(const std::string& itemText) const;
    // The value the run reported under the name; empty when none.
    std::string Value(const std::string& name) const;
};

// Inside a run: a value of the test's own for the report (a count a step
// source kept, a name it met), the last one given under a name.
void ReportValue(const std::string& name, const std::string& value);

// Lines of a log that a clean run must not hold: any "ERROR:" line and any
// line of a lookup that found nothing ("... not found"), but for the making
// of a new user folder and the one language setting whose built-in value the
// shipped file cannot hold.  Each is reported as a test failure; the number
// of them.
int ExpectCleanLog(const std::vector<std::string>& lines);

// True when the two texts hold the same lines, each as often, in any order
// (a save against its re-save, whose numeric attributes come back reversed).
bool SameLines(const std::string& a, const std::string& b);

class GameRun : public ::testing::Test {
public:
    // The user folder the runs are given.
    static std::string User();
    // The file of the user's SaveGame folder.
    static std::string SaveGame(const std::string& file);

protected:
    // A fresh data copy, an empty user folder, an empty script whose first
    // step seeds both generators with SEED when the title menu first opens.
    void SetUp() override;
    void TearDown() override;

    // Runs the program as the given kind of program over the script pushed
    // so far; fails the test unless it ends with code 0, its report is
    // complete, every script step was used, no leak was found and the log
    // is clean (ExpectCleanLog).
    GameRunReport Play(ProgramKind kind);
    // Seeds the runtime generator and RndX (Set_RndX) with the seed.
    static void SeedBoth(uint64_t seed);

    // Replaces the seed step with one of another seed, RndX given a seed of
    // its own when asked (the script must be empty but for the step).  Each
    // Play leaves a fresh seed step of SEED.
    void UseSeed(uint64_t seed) { UseSeed(seed, static_cast<uint32_t>(seed)); }
    void UseSeed(uint64_t seed, uint32_t rndxSeed);
    static constexpr uint64_t SEED = 71;
};

}  // namespace hvtest
