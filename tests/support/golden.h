// Golden files: a test compares its output byte for byte with a stored
// file.  tools/update-golden.sh runs the test programs with
// --hv-update-golden to write the files instead (from code whose output is
// known good); nothing else rewrites them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sandbox.h"

namespace hvtest {

inline void ExpectGoldenFile(const std::string& path, const std::string& text) {
    if (UpdatingGolden()) {
        WriteFile(path, text);
        return;
    }
    ASSERT_TRUE(Exists(path)) << path << " is missing (tools/update-golden.sh writes it)";
    const std::string stored = ReadFile(path);
    EXPECT_EQ(stored.size(), text.size()) << path;
    EXPECT_TRUE(stored == text) << "the output differs from " << path;
}

}  // namespace hvtest
