// Hostile things put where a reader expects a file of the user folder: a
// folder, a FIFO, a link to /dev/zero, the sound file cut short, a file far
// beyond any reader's cap (sparse, so it costs no disk) and a gzip bomb that
// unpacks beyond the campaign save's cap.
// Each reader meeting one must return promptly, leave it exactly as it was
// and tell the player (a mode of the title menu on the next title screen).
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/userfiles.h"
#include "platform/timing.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

enum class Hostile { Folder, Fifo, LinkToDevZero, CutShort, Oversized, GzipBomb };

struct HostileCase {
    Hostile kind;
    const char* name;
};

// Every case; the gzip bomb only where the reader unpacks.
inline std::vector<HostileCase> HostileCases(bool packed) {
    std::vector<HostileCase> cases = {{Hostile::Folder, "a folder"},
                                      {Hostile::Fifo, "a FIFO"},
                                      {Hostile::LinkToDevZero, "a link to /dev/zero"},
                                      {Hostile::CutShort, "the file cut short"},
                                      {Hostile::Oversized, "a file of 1 GiB"}};
    if (packed) cases.push_back({Hostile::GzipBomb, "a gzip bomb"});
    return cases;
}

// A gzip file that unpacks to `mebibytes` MiB of zeros: one small member,
// written again and again (gzip reads joined members as one stream).
inline std::string GzipOfZeros(int mebibytes) {
    const std::string zeros(size_t{1} << 20, '\0');
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string member(deflateBound(&zs, zeros.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(zeros.size());
    zs.next_out = reinterpret_cast<Bytef*>(member.data());
    zs.avail_out = static_cast<uInt>(member.size());
    deflate(&zs, Z_FINISH);
    member.resize(member.size() - zs.avail_out);
    deflateEnd(&zs);
    std::string bomb;
    for (int i = 0; i < mebibytes; ++i) bomb += member;
    return bomb;
}

// Puts the hostile thing at the path (whatever lay there is removed first);
// sound is the content of a sound file of that kind.
inline void PlaceHostile(Hostile kind, const std::string& path, const std::string& sound) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(path, ec);
    switch (kind) {
        case Hostile::Folder: fs::create_directories(path); break;
        case Hostile::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
        case Hostile::LinkToDevZero: fs::create_symlink("/dev/zero", path); break;
        case Hostile::CutShort: WriteFile(path, sound.substr(0, sound.size() * 2 / 3)); break;
        case Hostile::Oversized:
            WriteFile(path, sound);
            fs::resize_file(path, uintmax_t{1} << 30);
            break;
        case Hostile::GzipBomb: WriteFile(path, GzipOfZeros(static_cast<int>(CAMPAIGN_SAVE_CAP >> 20) + 8)); break;
    }
}

// What lies at the path, to compare before and after a reader met it: its
// kind, and the content of a small regular file (the size of a large one).
inline std::string Footprint(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (st.st_size > (1 << 20)) return "file of " + std::to_string(st.st_size) + " bytes";
    return "file: " + ReadFile(path);
}

// Writes the sound file, so that the reader's file menu lists it, and swaps
// the hostile thing in while that menu is open (as a moment's change in the
// folder would); then checks that the reader returned within a second and
// left the thing as it was.  chooseAndRead pushes the menu choice and runs
// the reader.
template <typename Reader>
void ExpectPromptAndUntouched(Hostile kind, const std::string& path, const std::string& sound, const std::string& what,
                              Reader chooseAndRead) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);  // never write into a FIFO left by a case before
    WriteFile(path, sound);
    std::string placed;
    // Timed from the moment the thing is in place: making a bomb or a large
    // file is the test's work, not the reader's.  The reader's own work is
    // bounded on the thread's processor clock, which a busy machine does not
    // stretch; a reader that blocks shows on the clock, bounded generously.
    auto start = std::chrono::steady_clock::now();
    int64_t startCpu = PlatformThreadCpuNs();
    scripted::PushAction([&] {
        PlaceHostile(kind, path, sound);
        placed = Footprint(path);
        start = std::chrono::steady_clock::now();
        startCpu = PlatformThreadCpuNs();
    });
    chooseAndRead();
    EXPECT_LT(PlatformThreadCpuNs() - startCpu, 1'000'000'000) << what << ": a second of work at most";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << what << ": it does not block";
    EXPECT_FALSE(placed.empty()) << what << ": the menu was not opened";
    EXPECT_EQ(Footprint(path), placed) << what << ": it stays as it was";
}

// A mode of the title menu that refused a file ends where the title loop
// empties the message log: the player is told by a notice over the next
// title screen, so exactly this one notice is pending.
inline void ExpectToldOnTitle(const std::string& msg, const std::string& what) {
    EXPECT_EQ(PendingTitleNotices(), std::vector<std::string>{msg}) << what << ": a notice on the title screen";
}

}  // namespace hvtest
