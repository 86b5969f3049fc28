// File-system services the game takes from the operating system: joining the
// game's "\"-separated paths with the native separator, the home folder,
// existence tests that do not follow links, and folder creation.
#pragma once
#include <string>
#include <string_view>

// The native separator ('/' here).
char PlatformPathSeparator();

// A path written with "\" (as the game's data names paths) in native form;
// every "\" becomes the native separator, nothing else changes.
std::string NativePath(std::string_view gamePath);

// The user's home folder ($HOME, else the password database); empty if none.
std::string PlatformHomeFolder();

// True when the path names a directory itself (a symbolic link to one does
// not count: the data-folder check must not follow links).
bool PlatformDirectoryExists(const std::string& path);

// True when the path names a regular file (links followed).
bool PlatformFileExists(const std::string& path);

// A text that names the regular file and its state (device, file number,
// size and modification time): equal texts mean the same unchanged file.
// Empty when the path names no regular file.
std::string PlatformFileIdentity(const std::string& path);

// Creates one directory level; true when it exists afterwards.
bool PlatformMakeDirectory(const std::string& path);

// Renames a file over another (atomic replacement where the system offers it).
bool PlatformReplaceFile(const std::string& from, const std::string& to);

// Removes a file; true when it is gone afterwards.
bool PlatformRemoveFile(const std::string& path);
