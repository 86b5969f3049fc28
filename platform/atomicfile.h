// Writing a whole file so that a failure never leaves it half written: the
// one way every file the game writes (configuration, string lists, saves)
// reaches the disk.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Writes the content to a temporary file with a fresh name, created
// exclusively in the target's folder (so no link placed there can redirect
// the write), flushes it to the disk, gives it the old file's mode (or the
// default mode for a new file) and renames it over the target.  A path that
// is a symbolic link has the file it points at replaced; the link stays.
// False (the old file untouched, no temporary left) when any step fails.
bool PlatformWriteFileAtomic(const std::string& path, std::string_view content);
// Bytes the temporary file's name adds to the target's name ("." in front,
// "." and six characters behind): a target name must stay this much below
// the file system's 255-byte limit to be writable.
inline constexpr size_t ATOMIC_TEMP_NAME_EXTRA = 8;
