// Entry point of every test program: sets up the sandbox, then runs the
// suites.  The sandbox is removed at exit unless HV_KEEP_SANDBOX is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/sandbox.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hvtest::ResetDataCopy();
    const int result = RUN_ALL_TESTS();
    if (std::getenv("HV_KEEP_SANDBOX") == nullptr) {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(hvtest::Root(), ec);
    }
    return result;
}
