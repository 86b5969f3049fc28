// The common ground of the design-reader tests: a fresh data copy and
// registry, every kind module started, the runtime generator seeded, and the
// debug-build log lines on (the range checks log only in debug builds, and
// these tests read those lines in every build).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "core/errmsg.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sandbox.h"

namespace hvtest {

class ParserTest : public ::testing::Test {
protected:
    explicit ParserTest(uint64_t seed) : seed_(seed) {}
    void SetUp() override {
        ResetDataCopy();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        wasDebugBuild_ = IsDebugBuild();
        SetDebugBuildForTests(true);
        ResetHvParserModule();
        ResetHvCharsModule();
        ResetRandomForTests();
        SeedRandom(seed_);
        StartKindModules();
    }
    void TearDown() override {
        SetDebugBuildForTests(wasDebugBuild_);
        ResetHvParserModule();
        ResetHvCharsModule();
        ResetHvPropModule();
    }

private:
    uint64_t seed_;
    bool wasDebugBuild_ = true;
};

// The number of gears in the sibling list.
inline int CountGears(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) ++n;
    return n;
}

}  // namespace hvtest
