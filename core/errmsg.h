// The error log: every module reports errors, warnings and trace output as
// single lines through ErrorMessage and ErrorMessage_Fork.  Where a line goes
// depends on the program and the build (debug.log, standard error, the
// debugger channel, the error console, a message box).  This module starts
// first and ends last so that every other module's start and end is logged.
// A failed write never stops the program.
#pragma once
#include <string>

// Which of the three programs is running; each program's main sets it before
// the modules start.  Routing of log lines depends on it.
enum class ProgramKind { Graphical, SdlTerminal, Gdi };
void SetProgramKind(ProgramKind kind);
ProgramKind CurrentProgramKind();

// True in debug builds.  Fixed at compile time; tests may flip it to check
// the release behaviour of a routine inside the debug build.
bool IsDebugBuild();
void SetDebugBuildForTests(bool debug);

inline constexpr const char* LOGFILE = "debug.log";
inline constexpr const char* ERRCONSOLE_TITLE = "Halvork ErrorMessages";

// Reports a serious error (in the GDI programs also in a message box).
void ErrorMessage(const std::string& line);
// Reports everything else: warnings, notices, debug and trace lines.
void ErrorMessage_Fork(const std::string& line);
// Opens the error console on its first call; always true.
bool InitializeConsole();

// True while debug.log is open (debug builds, between module start and end).
bool ErrorLogReady();

// Module start: in debug builds opens debug.log (appending) and logs
// "DEBUG: errmsg".  Module end logs "DEBUG: errmsg(finalization)" and closes.
void InitErrMsgModule();
void FinishErrMsgModule();

// Logs "DEBUG: <module>" in debug builds; the start line of every module.
void LogModuleStart(const char* module);
// Logs "DEBUG: <module>(finalization)" in debug builds.
void LogModuleFinish(const char* module);
