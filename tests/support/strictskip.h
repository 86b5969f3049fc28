// Skipping a test whose subject cannot exist on this machine (a program
// that was not built, a tool that is not installed).  In a CI run
// (hvtest::StrictRun) everything is set up, so the skip fails the test.
#pragma once
#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

#define HV_SKIP_UNLESS_STRICT(why)                                          \
    do {                                                                    \
        if (hvtest::StrictRun()) FAIL() << (why) << " (a CI run skips nothing)"; \
        GTEST_SKIP() << (why);                                              \
    } while (0)
