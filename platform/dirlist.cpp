// POSIX directory enumeration; the matching itself is platform-free.
#include "platform/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Lists the folder entries whose names fit a wildcard pattern. PlatformFindFiles splits its
// argument at the last slash and passes each name from readdir through PlatformWildcardMatch to
// Glob, which compares ASCII letters in upper case. Nothing is kept between calls.
char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Iterative glob match with backtracking to the last "*": linear in
// practice and never recursive, whatever the pattern holds.
bool Glob(std::string_view p, std::string_view n) {
    size_t pi = 0, ni = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        // Tested before the literal comparison, or a "*" in the name would use up the pattern's
        // "*" as an ordinary character.
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || Fold(p[pi]) == Fold(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            // The last "*" takes one more character and matching restarts behind it: "*ab" on
            // "aab" fails at the second "a", then matches from there.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool PlatformWildcardMatch(std::string_view pattern, std::string_view name) { return Glob(pattern, name); }

std::vector<PlatformDirEntry> PlatformFindFiles(const std::string& nativePattern) {
    std::vector<PlatformDirEntry> found;
    const size_t cut = nativePattern.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : nativePattern.substr(0, cut));
    const std::string namePattern = cut == std::string::npos ? nativePattern : nativePattern.substr(cut + 1);
    // A pattern ending in a slash finds nothing.
    if (namePattern.empty()) return found;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return found;
    while (const dirent* e = readdir(dir)) {
        if (!PlatformWildcardMatch(namePattern, e->d_name)) continue;
        PlatformDirEntry entry;
        entry.Name = e->d_name;
        struct stat st {};
        const std::string full = folder + "/" + entry.Name;
        // A dangling link fails stat, so it is listed as a non-directory.
        entry.IsDirectory = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        found.push_back(std::move(entry));
    }
    closedir(dir);
    return found;
}
