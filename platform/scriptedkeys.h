// Scripted keys for smoke runs of the real programs: the environment
// variable HV_SCRIPTED_KEYS holds a comma-separated list of steps, each a
// key name (one character is typed text; a longer name such as "Return",
// "Escape", "Up" or "Keypad 5" names a key; "Ctrl+" in front adds the
// Control key), "Wait:<ms>" (the steps after it come no earlier than that
// many milliseconds later, while the program idles in its key wait),
// "Shot:<file>" (the screen as shown then is saved there as PNG) or
// "Resize:<width>x<height>" (the program's window is resized to that many
// pixels, as a window manager would do it).
// HV_SCREENSHOT names a file for the screen of the first key wait.
//
// Each program's key wait asks for the next step whenever it looks for
// input; the program supplies how a named key reaches it, how its screen
// is saved and where problems are reported.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScriptedStep {
    enum class Kind : uint8_t { Key, Wait, Shot, Resize };
    Kind What = Kind::Key;
    std::string Text;  // key name or file name
    uint32_t Ms = 0;   // wait
    int Width = 0, Height = 0;  // resize
};

// The steps of a list; empty entries are skipped, a "Wait:" with no number
// waits 0 ms, a "Resize:" without two sizes is a key name.
std::vector<ScriptedStep> ParseScriptedKeys(const std::string& list);

// How the program takes a scripted key and saves its screen.
struct ScriptedKeyTarget {
    bool (*DeliverKey)(const std::string& name) = nullptr;  // false: unknown name
    bool (*SaveScreen)(const std::string& file) = nullptr;  // false: not saved
    void (*Report)(const std::string& line) = nullptr;      // unknown names, unsaved pictures
    // Resizes the program's window; none (or false) where it cannot.
    bool (*ResizeWindow)(int width, int height) = nullptr;
    // False when the program saves the HV_SCREENSHOT picture itself.
    bool FirstShotFromEnvironment = true;
};

// Reads HV_SCRIPTED_KEYS and HV_SCREENSHOT for the target (nothing happens
// without one); FinishScriptedKeys drops what is left.
void StartScriptedKeys(const ScriptedKeyTarget& target);
void FinishScriptedKeys();
// Called by the key wait whenever it looks for input: the first call saves
// the HV_SCREENSHOT picture; then screenshots that are due are saved and at
// most one key is delivered.  A wait holds back the steps after it until
// its time is over.
void FeedScriptedKeys();
// True while steps are left.
bool ScriptedKeysPending();
// True from StartScriptedKeys to FinishScriptedKeys.
bool ScriptedKeysStarted();
