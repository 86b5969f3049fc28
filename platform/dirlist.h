// Directory enumeration with the wildcard rules of the game's file patterns:
// a pattern is a folder followed by a name pattern ("Series/PLOT*.txt");
// "*" matches any run of characters (dots included), "?" exactly one, and
// letters match without regard to ASCII case.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct PlatformDirEntry {
    std::string Name;          // bare name, without the folder
    bool IsDirectory = false;  // a folder (or a link to one)
};

// True when the name matches the name pattern.
bool PlatformWildcardMatch(std::string_view pattern, std::string_view name);

// The entries of the pattern's folder (the current folder when the pattern
// has none) whose names match its last part, in the order the file system
// gives them; "." and ".." are included where the pattern matches them.
// Nothing when the folder cannot be read.
std::vector<PlatformDirEntry> PlatformFindFiles(const std::string& nativePattern);
