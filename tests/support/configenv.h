// A fresh data copy, an empty user directory as CONFIG_DIRECTORY, the
// message tables loaded and every option at its built-in default; undone
// when it goes out of scope.
#pragma once
#include <filesystem>
#include <string>

#include "core/gears_base.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "platform/paths.h"
#include "tests/support/sandbox.h"

namespace hvtest {

class ConfigEnv {
public:
    ConfigEnv() {
        ResetDataCopy();
        std::filesystem::remove_all(UserDir());
        std::filesystem::create_directories(UserDir());
        std::string arg0 = "hvarena";
        std::string arg1 = UserDir();
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        SetConfigDirectory(2, argv);
        InitI18nMsgModule();
        ResetUi4hvModule();
    }
    ~ConfigEnv() {
        ResetUi4hvModule();
        FinishI18nMsgModule();
    }
    ConfigEnv(const ConfigEnv&) = delete;
    ConfigEnv& operator=(const ConfigEnv&) = delete;

    // The configuration file of the user directory.
    static std::string Path() { return NativePath(CONFIG_FILE); }
    static void Write(const std::string& text) { WriteFile(Path(), text); }
    static std::string Read() { return ReadFile(Path()); }
    // One program run: module start, then module end.
    static void StartAndFinish() {
        InitUi4hvModule();
        FinishUi4hvModule();
    }
};

}  // namespace hvtest
