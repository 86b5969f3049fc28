/*
 * Joins compile-time constants, the build label and a stamp file's first line into the version
 * text; both globals stay empty until Load_Version runs.
 */
#include "core/version.h"

#include <fstream>

#include "core/errmsg.h"
#include "core/texutil.h"

std::string VERSION_TXT;
std::string VERSION_ALL;

namespace {
constexpr const char* kReleaseNumber = "1.310";
constexpr const char* kReleaseSuffix = "-hv";

std::string BuildLabel() {
    std::string label = IsDebugBuild() ? "debug" : "release";
#if defined(HV_LUA_JIT)
    label += "-luajit";
#else
    label += "-lua53";
#endif
    return label;
}

constexpr const char* kBuildNumber = "1";
}  // namespace

std::string ProgramVersion() { return std::string(kReleaseNumber) + kReleaseSuffix; }

std::string BuildLabelAndNumber() { return BuildLabel() + " " + kBuildNumber; }

namespace {
// A release build with HV_LUA_JIT defined gives "1.310-hv BIN: release-luajit 1 MSG:", with no
// blank after the last colon.
std::string VersionPrefix() { return ProgramVersion() + " BIN: " + BuildLabelAndNumber() + " MSG:"; }
}  // namespace

void Load_Version() {
    // Cleared first, so a repeated call that cannot open the file keeps no old text; VERSION_ALL
    // then ends at "MSG:".
    VERSION_TXT.clear();
    std::ifstream in(FN_VERSION_TXT, std::ios::binary);
    if (in) {
        // The first line, capped while it is read.
        TextLineSource src = OpenTextLines(in, MAX_TEXT_LENGTH, false);
        std::string line;
        NextTextLine(src, line);
        ReleaseTextLines(src);
        VERSION_TXT = line;
    }
    VERSION_ALL = VersionPrefix() + VERSION_TXT;
}

void InitVersionModule() {
    LogModuleStart("version");
    Load_Version();
}

void FinishVersionModule() { LogModuleFinish("version"); }
