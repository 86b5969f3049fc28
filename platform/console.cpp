// Diagnostic channels on a Linux desktop: everything lands on standard error.
#include "platform/console.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {
std::vector<std::string> debugLines;
std::vector<std::string> boxLines;
bool consoleAllocated = false;
std::string consoleTitle;
// At least this many of the latest lines are kept: enough for a whole
// start-up with the memory trace on (a line for every line of the message
// files), so tests counting start-up lines see them all.
constexpr size_t kKeptLines = 8192;

// The oldest lines go in blocks, so a new line stays cheap however much is
// logged (a debug build traces every allocation).
void Keep(std::vector<std::string>& lines, const std::string& line) {
    if (lines.size() >= 2 * kKeptLines) {
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kKeptLines));
    }
    lines.push_back(line);
}
}  // namespace

void PlatformDebugOutput(const std::string& line) {
    Keep(debugLines, line);
    if (std::getenv("HV_DEBUG_CHANNEL") != nullptr) {
        std::fprintf(stderr, "[debug channel] %s\n", line.c_str());
    }
}

bool PlatformAllocConsole() {
    if (consoleAllocated) return false;
    consoleAllocated = true;
    return true;
}

void PlatformSetConsoleTitle(const std::string& title) { consoleTitle = title; }
std::string PlatformConsoleTitle() { return consoleTitle; }

void PlatformMessageBox(const std::string& text, const std::string& caption) {
    Keep(boxLines, text);
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

const std::vector<std::string>& PlatformDebugOutputLines() { return debugLines; }
const std::vector<std::string>& PlatformMessageBoxLines() { return boxLines; }
bool PlatformConsoleAllocated() { return consoleAllocated; }

void PlatformResetConsole() {
    debugLines.clear();
    boxLines.clear();
    consoleAllocated = false;
    consoleTitle.clear();
}
