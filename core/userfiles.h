// Files that the player picks or that the game finds in the user folder
// (saves, characters, units, address books, the configuration) and the
// design files that start a campaign, read whole before they are parsed:
// only regular files, never more than the cap of their kind.
#pragma once
#include <cstddef>
#include <string>

#include "platform/userfile.h"

// Caps by kind of file.  Real files stay far below them; the caps stop a
// crafted or damaged file from filling the memory.
inline constexpr size_t CAMPAIGN_SAVE_CAP = size_t{64} << 20;   // a campaign save, also unpacked
inline constexpr size_t GEAR_FILE_CAP = size_t{64} << 20;       // characters, units, design files
inline constexpr size_t TEXT_FILE_CAP = size_t{4} << 20;        // configuration, string lists

// Reads the file (a game path) whole into text.  False, with the line
// "ERROR: <routine>(): cannot read "<path>": <reason>." in the log, when it
// is missing, not a regular file, beyond the cap or unreadable; a missing
// file is logged only when missingIsError.
bool ReadUserFile(const std::string& routine, const std::string& gamePath, size_t cap, std::string& text,
                  bool missingIsError = true);
