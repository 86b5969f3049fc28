// Stand-ins for the diagnostic channels of the platform: the debugger output
// channel, an error console allocated on demand, and a modal message box.
// Here they all end on standard error, marked so that a reader can tell
// them apart; tests can read what was sent.
#pragma once
#include <string>
#include <vector>

// Sends one line to the debugger channel (kept for tests; echoed to standard
// error only when HV_DEBUG_CHANNEL is set, so lines are not doubled).
void PlatformDebugOutput(const std::string& line);

// Allocates the process's console; false when it already has one.
bool PlatformAllocConsole();
void PlatformSetConsoleTitle(const std::string& title);
std::string PlatformConsoleTitle();

// Shows a modal message box with one OK button.  With no display to show it
// on, the line is written to standard error and the call returns at once.
void PlatformMessageBox(const std::string& text, const std::string& caption);

// What the stand-ins received, for tests; cleared by PlatformResetConsole.
const std::vector<std::string>& PlatformDebugOutputLines();
const std::vector<std::string>& PlatformMessageBoxLines();
bool PlatformConsoleAllocated();
void PlatformResetConsole();
