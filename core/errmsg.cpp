// Routing of log lines by program and build:
//   graphical / GDI: debugger channel always; release builds also open the
//   error console at the first line; GDI ErrorMessage adds a message box.
//   debug builds: debug.log while it is open, else standard error;
//   release builds: standard error.
// Write failures are ignored: losing a log line must never end a game.
#include "core/errmsg.h"

#include <cstdio>

#include "platform/console.h"

namespace {
ProgramKind programKind = ProgramKind::SdlTerminal;
bool debugBuild = HV_DEBUG_BUILD != 0;
std::FILE* FP = nullptr;
bool FP_READY = false;

bool UsesDebuggerChannel() { return programKind != ProgramKind::SdlTerminal; }
bool UsesErrorConsole() { return !debugBuild && programKind != ProgramKind::SdlTerminal; }

void WriteLine(std::FILE* to, const std::string& line) {
    // Result deliberately unchecked: a full disk or a closed stream only
    // loses the line.
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

void Route(const std::string& line) {
    if (UsesDebuggerChannel()) PlatformDebugOutput(line);
    if (UsesErrorConsole()) InitializeConsole();
    if (debugBuild && FP_READY) {
        WriteLine(FP, line);
    } else {
        WriteLine(stderr, line);
    }
}
}  // namespace

void SetProgramKind(ProgramKind kind) { programKind = kind; }
ProgramKind CurrentProgramKind() { return programKind; }
bool IsDebugBuild() { return debugBuild; }
void SetDebugBuildForTests(bool debug) { debugBuild = debug; }
bool ErrorLogReady() { return FP_READY; }

void ErrorMessage(const std::string& line) {
    Route(line);
    if (programKind == ProgramKind::Gdi) PlatformMessageBox(line, "ERROR");
}

void ErrorMessage_Fork(const std::string& line) { Route(line); }

bool InitializeConsole() {
    // The platform refuses a second console, so only the first call sets it
    // up.  Here the console is standard error itself: no window needs to be
    // searched for, only the title is kept.
    if (!PlatformAllocConsole()) return true;
    PlatformSetConsoleTitle(ERRCONSOLE_TITLE);
    return true;
}

void InitErrMsgModule() {
    if (debugBuild && !FP_READY) {
        FP = std::fopen(LOGFILE, "a");
        FP_READY = FP != nullptr;
    }
    LogModuleStart("errmsg");
}

void FinishErrMsgModule() {
    LogModuleFinish("errmsg");
    if (FP_READY) {
        FP_READY = false;
        std::fclose(FP);
        FP = nullptr;
    }
}

void LogModuleStart(const char* module) {
    if (debugBuild) ErrorMessage_Fork(std::string("DEBUG: ") + module);
}

void LogModuleFinish(const char* module) {
    if (debugBuild) ErrorMessage_Fork(std::string("DEBUG: ") + module + "(finalization)");
}
