// Reading a file that the player picks or that the game finds in the user
// folder: the one way such a file reaches memory.  Only a regular file is
// read (a symbolic link only when it leads to one); a folder, device, FIFO
// or socket is refused without being read or waited on, and a file larger
// than the caller's cap is refused before it is read.
#pragma once
#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

enum class UserFileStatus {
    Whole,       // read to its end
    Missing,     // no such file
    NotAFile,    // a folder, device, FIFO or socket (or a link to one)
    TooLarge,    // beyond the cap
    Unreadable,  // the system refused to open or read it
};

// Reads the file at the native path whole into content (emptied first).
// Anything but Whole leaves content empty.
UserFileStatus PlatformReadUserFile(const std::string& nativePath, size_t cap, std::string& content);

// A short English reason for the status, for log lines ("not a regular
// file", ...); empty for Whole.
const char* UserFileProblem(UserFileStatus status);

// An input stream over text held in memory, without copying it: the readers
// that take a stream read a file read whole through it.  The text must
// outlive the stream.
class TextViewStream : public std::istream {
public:
    explicit TextViewStream(std::string_view text);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::string_view text);

    protected:
        pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    };
    Buffer buffer_;
};
