// POSIX implementation of the file-system services.
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Answers questions about paths and changes the file system through direct POSIX calls, reporting
// failure as false or an empty string. Link handling differs by function: PlatformDirectoryExists
// uses lstat and refuses a link to a folder, while PlatformMakeDirectory accepts one through stat.
char PlatformPathSeparator() { return '/'; }

std::string NativePath(std::string_view gamePath) {
    std::string out(gamePath);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::string PlatformHomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

bool PlatformDirectoryExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PlatformFileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PlatformFileIdentity(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
    // The nanoseconds are not zero-padded, so the text suits comparison for equality, not reading
    // as a decimal time.
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

bool PlatformMakeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st {};
    // An existing folder makes mkdir fail but still counts as success.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PlatformReplaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PlatformRemoveFile(const std::string& path) {
    if (unlink(path.c_str()) == 0) return true;
    struct stat st {};
    // Unlike stat, lstat still sees a dangling link that could not be removed.
    return lstat(path.c_str(), &st) != 0;
}
