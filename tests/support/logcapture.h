// Captures the lines logged with ErrorMessage and ErrorMessage_Fork while it
// lives: the log is routed as in the GDI program, whose lines all reach the
// debugger channel that the platform stand-in keeps for tests.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/errmsg.h"
#include "platform/console.h"

namespace hvtest {

class LogCapture {
public:
    LogCapture() : saved_(CurrentProgramKind()) {
        PlatformResetConsole();
        SetProgramKind(ProgramKind::Gdi);
    }
    ~LogCapture() {
        SetProgramKind(saved_);
        PlatformResetConsole();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return PlatformDebugOutputLines(); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(Lines().begin(), Lines().end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // The lines that begin with the prefix, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : Lines()) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }
    // Lines that begin with the prefix.
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
                                              [&prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    void Clear() { PlatformResetConsole(); }

private:
    ProgramKind saved_;
};

}  // namespace hvtest
