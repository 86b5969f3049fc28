// The command line the picture programs of the smoke run share:
// "<tool> <out.png> [data folder]", the data folder defaulting to
// $HV_SOURCE_DATA, else ./data.  The program changes into the data folder.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace probe {

// The picture's absolute path; false (after the usage or folder message)
// when the arguments are wrong or the data folder cannot be entered.
inline bool EnterPictureDataFolder(int argc, char** argv, const char* tool, std::string& out) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png> [data folder]\n", tool);
        return false;
    }
    out = std::filesystem::absolute(argv[1]).string();
    const char* env = std::getenv("HV_SOURCE_DATA");
    const std::string data = argc > 2 ? argv[2] : env != nullptr ? env : "data";
    std::error_code ec;
    std::filesystem::current_path(data, ec);
    if (ec) {
        std::fprintf(stderr, "%s: no data folder %s\n", tool, data.c_str());
        return false;
    }
    return true;
}

}  // namespace probe
