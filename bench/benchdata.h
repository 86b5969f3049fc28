// Where the benchmarks find the shipped data, whatever folder they are
// started from.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hvbench {

// The shipped data folder, as an absolute path: HV_SOURCE_DATA when set
// (HV_BENCH_DATA is read as another name for it), else the data/ folder of
// the source tree the program was built from.  The path is also put into
// HV_SOURCE_DATA, where the test support looks for it (the sandbox copies
// that folder), so that no lookup falls back on the working folder.
inline const std::string& SourceData() {
    static const std::string folder = [] {
        const char* env = std::getenv("HV_SOURCE_DATA");
        if (env == nullptr || *env == '\0') env = std::getenv("HV_BENCH_DATA");
        const char* dir = env != nullptr && *env != '\0' ? env : HV_BENCH_SOURCE_DATA;
        std::error_code ec;
        std::string path = std::filesystem::absolute(dir, ec).lexically_normal().string();
        if (ec) path = dir;
        setenv("HV_SOURCE_DATA", path.c_str(), 1);
        return path;
    }();
    return folder;
}

// Makes the shipped data folder the working folder, as the game's readers
// expect; false when it cannot be entered.
inline bool EnterSourceData() {
    std::error_code ec;
    std::filesystem::current_path(SourceData(), ec);
    return !ec;
}

// The same for the benchmarks that can measure nothing without the data:
// the program ends with a message when the folder cannot be entered.
inline void RequireSourceData() {
    if (EnterSourceData()) return;
    std::fprintf(stderr, "the data folder %s cannot be entered (set HV_SOURCE_DATA)\n", SourceData().c_str());
    std::exit(1);
}

}  // namespace hvbench
