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
#include "text/conmenus.h"
#include "text/context.h"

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

// The text front end on an in-memory terminal: configuration at its
// defaults (or from lines), the system and terminal encodings with their
// converters, the zones fitted, the message table and log, the menus.
class Front {
public:
    explicit Front(TerminalKind kind, const std::string& system = "ISO8859-1", const std::string& terminal = "C",
                   std::string_view config = {}) {
        SetLanguageSetting("SYSTEM_ENCODING", system);
        FinishI18nMsgModule();
        InitI18nMsgModule();
        SetProgramKind(ProgramKind::SdlTerminal);
        setenv("HALVORK_LANG", terminal.c_str(), 1);
        InitTermEncModule();
        if (!config.empty()) LoadConfigFromText(config);
        CheckDimensions();
        InitContextModule();
        InitConMenusModule();
        term_ = std::make_unique<hvtest::CellTerm>(kind, ScreenColumns, ScreenRows);
    }
    ~Front() {
        term_.reset();
        FinishConMenusModule();
        FinishContextModule();
        ResetTermEncModule();
        unsetenv("HALVORK_LANG");
        ScreenZone = StoredZone;
        ScreenColumns = 80;
        ScreenRows = 25;
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    hvtest::CellTerm& Term() { return *term_; }

private:
    hvtest::ConfigEnv env_;
    std::unique_ptr<hvtest::CellTerm> term_;
};

// A golden file of tests/data/text.
inline std::string Golden(const std::string& name) {
    return hvtest::ReadFile(hvtest::TestDataDir() + "/text/" + name);
}

// Compares a dump with its golden file of tests/data/text, which
// tools/update-golden.sh rewrites (tests/support/golden.h).
inline void ExpectGolden(const std::string& dump, const std::string& name) {
    if (hvtest::UpdatingGolden()) hvtest::WriteFile(hvtest::TestDataDir() + "/text/" + name, dump);
    EXPECT_EQ(dump, Golden(name)) << name;
}

}  // namespace texttest
