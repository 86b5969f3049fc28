/*
 * Turns a game path into a native one for the platform's capped read, and reduces the detailed
 * status to true or false.
 */
#include "core/userfiles.h"

#include "core/errmsg.h"
#include "core/texutil.h"
#include "platform/paths.h"

bool ReadUserFile(const std::string& routine, const std::string& gamePath, size_t cap, std::string& text,
                  bool missingIsError) {
    const UserFileStatus status = PlatformReadUserFile(NativePath(gamePath), cap, text);
    if (status == UserFileStatus::Whole) return true;
    if (status != UserFileStatus::Missing || missingIsError) {
        // The log shows the game path, not the native one opened.
        ErrorMessage_Fork("ERROR: " + routine + "(): cannot read " + Quoted(MaskControlBytes(gamePath)) + ": " +
                          UserFileProblem(status) + ".");
    }
    return false;
}
