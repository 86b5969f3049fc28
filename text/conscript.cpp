// The scripted-key feeder of the text programs.
#include "text/conscript.h"

#include <cstdlib>
#include <deque>

#include "core/errmsg.h"
#include "core/texutil.h"
#include "platform/timing.h"
#include "ui/keys.h"

namespace {

ScriptedKeyTarget target;
std::deque<ScriptedStep> steps;
std::string firstShot;
bool firstWaitSeen = false;
uint64_t holdUntil = 0;

bool StartsWith(const std::string& s, const char* prefix) {
    const std::string p = prefix;
    return s.size() >= p.size() && UpCase(s.substr(0, p.size())) == UpCase(p);
}

struct NamedKey {
    const char* Name;
    uint8_t Key;
    bool Typed;
};

// Keys with a character message are typed; the others come as the codes of
// the special keys.
constexpr NamedKey NAMED_KEYS[] = {
    {"Return", KBD_RET, true},      {"Enter", KBD_RET, true},        {"Escape", KBD_ESC, true},
    {"Backspace", KBD_BS, true},    {"Tab", KBD_TAB, true},          {"Space", ' ', true},
    {"Up", KBD_UP, false},          {"Down", KBD_DOWN, false},       {"Left", KBD_LEFT, false},
    {"Right", KBD_RIGHT, false},    {"Home", KBD_HOME, false},       {"End", KBD_END, false},
    {"PageUp", KBD_PGUP, false},    {"PageDown", KBD_PGDN, false},   {"Insert", KBD_INSERT, false},
    {"Delete", KBD_DELETE, false},  {"Keypad 5", KBD_KP5, false},    {"Clear", KBD_KP5, false},
    {"Keypad 1", KBD_END, false},   {"Keypad 2", KBD_DOWN, false},   {"Keypad 3", KBD_PGDN, false},
    {"Keypad 4", KBD_LEFT, false},  {"Keypad 6", KBD_RIGHT, false},  {"Keypad 7", KBD_HOME, false},
    {"Keypad 8", KBD_UP, false},    {"Keypad 9", KBD_PGUP, false},   {"Keypad 0", KBD_INSERT, false},
    {"Keypad .", KBD_DELETE, false}, {"Keypad Enter", KBD_RET, true},
};

}  // namespace

std::vector<ScriptedStep> ParseScriptedKeys(const std::string& list) {
    std::vector<ScriptedStep> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string token = list.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;
        ScriptedStep step;
        if (StartsWith(token, "Wait:")) {
            step.What = ScriptedStep::Kind::Wait;
            const long ms = std::strtol(token.c_str() + 5, nullptr, 10);
            step.Ms = ms > 0 ? (uint32_t)ms : 0;
        } else if (StartsWith(token, "Shot:") && token.size() > 5) {
            step.What = ScriptedStep::Kind::Shot;
            step.Text = token.substr(5);
        } else {
            step.Text = token;
        }
        out.push_back(step);
    }
    return out;
}

bool CellKeyOfName(const std::string& name, uint8_t& key, bool& typed) {
    if (name.size() == 1) {
        key = (uint8_t)name[0];
        typed = true;
        return true;
    }
    if (StartsWith(name, "Ctrl+") && name.size() == 6) {
        const char c = name[5];
        const char lower = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        if (lower < 'a' || lower > 'z') return false;
        key = (uint8_t)(lower - 'a' + 1);
        typed = true;
        return true;
    }
    if (UpCase(name) == "CTRL+RETURN") {
        key = KBD_LF;
        typed = true;
        return true;
    }
    for (const NamedKey& k : NAMED_KEYS) {
        if (UpCase(name) == UpCase(k.Name)) {
            key = k.Key;
            typed = k.Typed;
            return true;
        }
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        const long n = std::strtol(name.c_str() + 1, nullptr, 10);
        if (n >= 1 && n <= 20) {
            key = (uint8_t)(KBD_F1 + n - 1);
            typed = false;
            return true;
        }
    }
    return false;
}

void StartScriptedKeys(const ScriptedKeyTarget& t) {
    target = t;
    steps.clear();
    firstWaitSeen = false;
    holdUntil = 0;
    const char* keys = std::getenv("HV_SCRIPTED_KEYS");
    if (keys != nullptr) {
        for (const ScriptedStep& s : ParseScriptedKeys(keys)) steps.push_back(s);
    }
    const char* shot = std::getenv("HV_SCREENSHOT");
    firstShot = shot != nullptr ? shot : "";
}

void FinishScriptedKeys() {
    steps.clear();
    firstShot.clear();
    target = ScriptedKeyTarget{};
}

namespace {

void SaveShot(const std::string& file) {
    if (target.SaveScreen == nullptr || !target.SaveScreen(file)) {
        ErrorMessage("HV_SCREENSHOT: cannot save \"" + file + "\"");
    }
}

}  // namespace

void FeedScriptedKeys() {
    if (!firstWaitSeen) {
        firstWaitSeen = true;
        if (!firstShot.empty()) SaveShot(firstShot);
    }
    while (!steps.empty()) {
        const uint64_t now = PlatformMonotonicMs();
        if (now < holdUntil) return;
        const ScriptedStep step = steps.front();
        steps.pop_front();
        switch (step.What) {
            case ScriptedStep::Kind::Wait: holdUntil = now + step.Ms; break;
            case ScriptedStep::Kind::Shot: SaveShot(step.Text); break;
            case ScriptedStep::Kind::Key:
                if (target.DeliverKey == nullptr || !target.DeliverKey(step.Text)) {
                    ErrorMessage("HV_SCRIPTED_KEYS: unknown key \"" + step.Text + "\"");
                    break;
                }
                return;  // one key per look
        }
    }
}

bool ScriptedKeysPending() { return !steps.empty(); }
