// The scripted-key feeder shared by the three programs.
#include "platform/scriptedkeys.h"

#include <cctype>
#include <cstdlib>
#include <deque>

#include "platform/timing.h"

namespace {

ScriptedKeyTarget target;
bool started = false;
std::deque<ScriptedStep> steps;
std::string firstShot;
bool firstWaitSeen = false;
// The PlatformMonotonicMs reading before which no further step runs; 0 holds nothing back.
uint64_t holdUntil = 0;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = 0;
    for (; prefix[n] != '\0'; ++n) {
        // Text shorter than the prefix never matches, and this check keeps s[n] within the text.
        if (n >= s.size()) return false;
        if (std::toupper((unsigned char)s[n]) != std::toupper((unsigned char)prefix[n])) return false;
    }
    return true;
}

void Report(const std::string& line) {
    if (target.Report != nullptr) target.Report(line);
}

void SaveShot(const std::string& file) {
    if (target.SaveScreen == nullptr || !target.SaveScreen(file)) {
        Report("HV_SCREENSHOT: cannot save \"" + file + "\"");
    }
}

// "<width>x<height>", both from 1 to 16384 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
    char* end = nullptr;
    const long width = std::strtol(text.c_str(), &end, 10);
    // For "640x480" the first number stops at the x and the second must reach the end of the text,
    // so "640x480px" fails; w and h are written only on success.
    if (end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const long height = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0') return false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    w = (int)width;
    h = (int)height;
    return true;
}

}  // namespace

std::vector<ScriptedStep> ParseScriptedKeys(const std::string& list) {
    std::vector<ScriptedStep> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string token = list.substr(start, end - start);
        // Without a further comma this becomes size + 1 and ends the loop; after a trailing comma
        // it equals size and yields one empty token, which is skipped.
        start = end + 1;
        if (token.empty()) continue;
        ScriptedStep step;
        if (StartsWithNoCase(token, "Wait:")) {
            step.What = ScriptedStep::Kind::Wait;
            const long ms = std::strtol(token.c_str() + 5, nullptr, 10);
            // Text without digits parses as 0, and a negative number is raised to 0.
            step.Ms = ms > 0 ? (uint32_t)ms : 0;
        } else if (StartsWithNoCase(token, "Shot:") && token.size() > 5) {
            step.What = ScriptedStep::Kind::Shot;
            step.Text = token.substr(5);
        } else if (int w = 0, h = 0; StartsWithNoCase(token, "Resize:") && ParseSize(token.substr(7), w, h)) {
            step.What = ScriptedStep::Kind::Resize;
            step.Width = w;
            step.Height = h;
        } else {
            // Also takes a bare "Shot:" or an incomplete "Resize:640", whole, so it is reported
            // later as an unknown key unless the target accepts it.
            step.Text = token;
        }
        out.push_back(step);
    }
    return out;
}

void StartScriptedKeys(const ScriptedKeyTarget& t) {
    target = t;
    started = true;
    steps.clear();
    firstWaitSeen = false;
    holdUntil = 0;
    const char* keys = std::getenv("HV_SCRIPTED_KEYS");
    if (keys != nullptr) {
        for (const ScriptedStep& s : ParseScriptedKeys(keys)) steps.push_back(s);
    }
    const char* shot = std::getenv("HV_SCREENSHOT");
    firstShot = shot != nullptr && t.FirstShotFromEnvironment ? shot : "";
}

void FinishScriptedKeys() {
    steps.clear();
    firstShot.clear();
    target = ScriptedKeyTarget{};
    started = false;
}

// Waits, shots and failed steps run on within one call, while a delivered key or a successful
// resize ends it. With "a,Shot:p.png,b" and both keys accepted, one call delivers a; the next
// saves the picture, then delivers b.
void FeedScriptedKeys() {
    if (!started) return;
    if (!firstWaitSeen) {
        firstWaitSeen = true;
        if (!firstShot.empty()) SaveShot(firstShot);
    }
    while (!steps.empty()) {
        const uint64_t now = PlatformMonotonicMs();
        if (now < holdUntil) return;
        // Copied, because pop_front destroys the element and its text is still needed below.
        const ScriptedStep step = steps.front();
        steps.pop_front();
        switch (step.What) {
            // Counted from when the step is reached: at 1000, "Wait:250" makes calls return early
            // until the clock reads 1250.
            case ScriptedStep::Kind::Wait: holdUntil = now + step.Ms; break;
            case ScriptedStep::Kind::Shot: SaveShot(step.Text); break;
            case ScriptedStep::Kind::Resize:
                if (target.ResizeWindow == nullptr || !target.ResizeWindow(step.Width, step.Height)) {
                    Report("HV_SCRIPTED_KEYS: this window cannot be resized");
                    break;
                }
                return;  // the key wait takes the resize before the next step
            case ScriptedStep::Kind::Key:
                if (target.DeliverKey == nullptr || !target.DeliverKey(step.Text)) {
                    Report("HV_SCRIPTED_KEYS: unknown key \"" + step.Text + "\"");
                    break;
                }
                return;  // one key per look
        }
    }
}

// A final wait leaves the list as soon as it is reached, so its hold does not count as pending.
bool ScriptedKeysPending() { return !steps.empty(); }

bool ScriptedKeysStarted() { return started; }
