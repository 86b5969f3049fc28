// Runs the enclosed code as a debug or release build would, whatever this
// build is, and puts the setting back afterwards: tests of trace and check
// lines that only debug builds write hold in both builds.
#pragma once
#include "core/errmsg.h"

namespace hvtest {

class DebugBuildScope {
public:
    explicit DebugBuildScope(bool debug) : was_(IsDebugBuild()) { SetDebugBuildForTests(debug); }
    ~DebugBuildScope() { SetDebugBuildForTests(was_); }
    DebugBuildScope(const DebugBuildScope&) = delete;
    DebugBuildScope& operator=(const DebugBuildScope&) = delete;

private:
    bool was_;
};

}  // namespace hvtest
