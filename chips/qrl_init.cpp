/*
 * Builds the three chip search texts from CONFIG_DIRECTORY, which must be set before the init
 * call, and keeps them as globals until the reset empties them.
 */
#include "chips/qrl_init.h"

#include <cstdlib>

#include "chips/qrl.h"
#include "core/errmsg.h"
#include "core/gears_base.h"
#include "platform/paths.h"

std::string QRL_SYSTEMDIRECTORY;
std::string QRL_USERDIRECTORY;
std::string QRL_SEARCH_PATTERN;

void InitQrlInitModule() {
    LogModuleStart("qrl_init");
    QRL_SYSTEMDIRECTORY = "LuaData\\";
    QRL_USERDIRECTORY = CONFIG_DIRECTORY + "LuaData" + "\\";
    // Only the path handed to the file system calls is converted; the stored text keeps its
    // backslashes.
    const std::string path = NativePath(QRL_USERDIRECTORY);
    if (!PlatformDirectoryExists(path) && !PlatformMakeDirectory(path)) {
        ErrorMessage("ERROR: Can not make a directory \"" + path + "\".");
        std::exit(1);
    }
    QRL_SEARCH_PATTERN = std::string(QRL_FILEPREFIX) + "*" + QRL_SCRIPTFILEEXTNAME;
}

void FinishQrlInitModule() { LogModuleFinish("qrl_init"); }

void ResetQrlInitModule() {
    QRL_SYSTEMDIRECTORY.clear();
    QRL_USERDIRECTORY.clear();
    QRL_SEARCH_PATTERN.clear();
}
