// POSIX implementation of the user-file reader.
#include "platform/userfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kReadBlock = 1u << 16;

UserFileStatus OpenFailure(int error) {
    return error == ENOENT || error == ENOTDIR ? UserFileStatus::Missing : UserFileStatus::Unreadable;
}

// Refuses what is not a regular file or is beyond the cap.
UserFileStatus CheckKind(const struct stat& st, size_t cap) {
    if (!S_ISREG(st.st_mode)) return UserFileStatus::NotAFile;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > cap) return UserFileStatus::TooLarge;
    return UserFileStatus::Whole;
}

UserFileStatus ReadOpenFile(int fd, size_t cap, std::string& content) {
    char block[kReadBlock];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n == 0) return UserFileStatus::Whole;
        if (n < 0) {
            if (errno == EINTR) continue;
            return UserFileStatus::Unreadable;
        }
        // A file that grows while it is read is held to the cap all the same.
        if (content.size() + static_cast<size_t>(n) > cap) return UserFileStatus::TooLarge;
        content.append(block, static_cast<size_t>(n));
    }
}

}  // namespace

UserFileStatus PlatformReadUserFile(const std::string& nativePath, size_t cap, std::string& content) {
    content.clear();
    // Looked at first so that a device is never opened; checked again on the
    // opened file, which is what is read, whatever the path names by then.
    struct stat st {};
    if (stat(nativePath.c_str(), &st) != 0) return OpenFailure(errno);
    UserFileStatus status = CheckKind(st, cap);
    if (status != UserFileStatus::Whole) return status;
    // Non-blocking, so that a FIFO put in the file's place meanwhile is
    // opened without waiting for a writer, and then refused.
    const int fd = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return OpenFailure(errno);
    if (fstat(fd, &st) != 0) {
        status = UserFileStatus::Unreadable;
    } else {
        status = CheckKind(st, cap);
    }
    if (status == UserFileStatus::Whole) {
        content.reserve(static_cast<size_t>(st.st_size));
        status = ReadOpenFile(fd, cap, content);
    }
    close(fd);
    if (status != UserFileStatus::Whole) {
        content.clear();
        content.shrink_to_fit();
    }
    return status;
}

const char* UserFileProblem(UserFileStatus status) {
    switch (status) {
        case UserFileStatus::Whole: return "";
        case UserFileStatus::Missing: return "there is no such file";
        case UserFileStatus::NotAFile: return "it is not a regular file";
        case UserFileStatus::TooLarge: return "it is too large";
        case UserFileStatus::Unreadable: return "it cannot be read";
    }
    return "it cannot be read";
}

TextViewStream::Buffer::Buffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
}

std::streambuf::pos_type TextViewStream::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode which) {
    if ((which & std::ios_base::in) == 0) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur) base = gptr() - eback();
    else if (dir == std::ios_base::end) base = egptr() - eback();
    const off_type target = base + off;
    if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

std::streambuf::pos_type TextViewStream::Buffer::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

TextViewStream::TextViewStream(std::string_view text) : std::istream(nullptr), buffer_(text) { rdbuf(&buffer_); }
