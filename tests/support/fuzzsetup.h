// The start every fuzz target that reads game files shares: the working
// folder is the data folder named by HV_SOURCE_DATA (so lookups find the
// shipped lists as in play), no memory trace, release behaviour, and the
// gear-kind rules started.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/errmsg.h"
#include "core/pseudosmartpointer.h"
#include "tests/support/kindmodules.h"

namespace hvtest {

inline void StartFuzzWorld() {
    if (const char* data = std::getenv("HV_SOURCE_DATA")) {
        std::error_code ignored;
        std::filesystem::current_path(data, ignored);
    }
    DEBUG_MEMORYLEAK = false;
    SetDebugBuildForTests(false);
    StartKindModules();
}

}  // namespace hvtest
