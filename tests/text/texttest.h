// Helpers of the text front end's tests: the configuration at its defaults
// (or from lines), the encodings set, the zones fitted, and a terminal.
#pragma once
#include <string>
#include <string_view>

#include "core/termenc.h"
#include "core/ui4hv.h"
#include "tests/gditerm/crttest.h"
#include "tests/support/cellterm.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "text/congfx.h"

namespace texttest {

// Configuration lines applied, zones fitted for them.
class Screen {
public:
    explicit Screen(std::string_view config = {}, ENC_TYPE enc = SINGLEBYTE) : enc_(enc) {
        if (!config.empty()) LoadConfigFromText(config);
        CheckDimensions();
    }
    ~Screen() {
        ScreenZone = StoredZone;
        ScreenColumns = 80;
        ScreenRows = 25;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    hvtest::ConfigEnv env_;
    crttest::Encoding enc_;
};

// A golden file of tests/data/text.
inline std::string Golden(const std::string& name) {
    return hvtest::ReadFile(hvtest::TestDataDir() + "/text/" + name);
}

}  // namespace texttest
