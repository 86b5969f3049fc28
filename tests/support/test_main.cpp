// Entry point of every test program: sets up the sandbox, then runs the
// suites.  The sandbox is removed at exit unless HV_KEEP_SANDBOX is set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/sandbox.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hv-update-golden") == 0) hvtest::SetUpdatingGolden(true);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hvtest::ResetDataCopy();
    int result = RUN_ALL_TESTS();
    // A filter that matches nothing (a renamed suite, a typo in CTest's
    // listing) must not pass as a green run.
    if (result == 0 && ::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matched; nothing was run\n");
        result = 1;
    }
    if (std::getenv("HV_KEEP_SANDBOX") == nullptr) {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(hvtest::Root(), ec);
    }
    return result;
}
