// Helpers of the text front end's tests: the configuration at its defaults
// (or from lines), the encodings set, the zones fitted, and a terminal.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/termenc.h"
#include "core/ui4hv.h"
#include "tests/gditerm/crttest.h"
#include "tests/support/cellterm.h"
#include "tests/support/configenv.h"
#include "tests/support/sandbox.h"
#include "core/errmsg.h"
#include "core/i18nmsg.h"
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

// The language settings of the data copy with the key's line replaced (an
// empty value removes it).
inline void SetLanguageSetting(const std::string& key, const std::string& value) {
    const std::string path = hvtest::DataDir() + "/GameData/I18N_settings.txt";
    std::string out;
    for (const std::string& line : hvtest::SplitLines(hvtest::ReadFile(path))) {
        if (line.rfind(key + " ", 0) == 0) continue;
        out += line + "\n";
    }
    if (!value.empty()) out += key + " <" + value + ">\n";
    hvtest::WriteFile(path, out);
}

// A golden file of tests/data/text.
inline std::string Golden(const std::string& name) {
    return hvtest::ReadFile(hvtest::TestDataDir() + "/text/" + name);
}

}  // namespace texttest
