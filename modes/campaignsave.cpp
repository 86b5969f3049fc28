#include "modes/campaignsave.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>
#include <sstream>
#include <zlib.h>

#include "chips/qrl.h"
#include "core/errmsg.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/userfiles.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "player/menugear.h"
#include "ui/frontend.h"

namespace {

constexpr const char* kEol = "\r\n";
constexpr int32_t kStoredMapFollows = 1;
constexpr int32_t kStoredMapsEnd = -1;

// The trace of the save's scene figures, debug builds only: index, the
// adventure's gears without and with disposed ones, the scene's first line.
void TraceFigures(const char* routine, GearPtr source, GearPtr scene, int32_t index) {
    if (!IsDebugBuild()) return;
    const std::string first = (scene != nullptr && scene->SA != nullptr) ? scene->SA->Info : std::string();
    // The text programs' reader names a missing first line "(NIL)".
    const bool nil = CurrentProgramKind() != ProgramKind::Graphical && std::string(routine) == "ReadCampaign" &&
                     (scene == nullptr || scene->SA == nullptr);
    const std::string line = std::string("TRACE: ") + routine + "(): " + BStr(index) + "/" +
                             BStr(CountGearIndex(source, false)) + "/" + BStr(CountGearIndex(source, true)) +
                             (nil ? std::string(": (NIL)") : ": " + MaskControlBytes(first));
    ErrorMessage_Fork(line);
    DialogMSG(line);
}

// The reader's lines: LF or CR LF ends, at most 255 bytes kept (the rest of
// a longer line skipped).  False at the end of the stream.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    std::streambuf* buf = in.rdbuf();
    if (buf == nullptr) return false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        if (line.size() <= MAX_TEXT_LENGTH) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > MAX_TEXT_LENGTH) line = CutText(std::move(line));
    if (!any) in.setstate(std::ios::eofbit);
    return any;
}

// A whole line holding one decimal integer within [lo, hi] (blanks around
// it allowed).
bool ParseNumber(const std::string& line, int64_t lo, int64_t hi, int64_t& value) {
    size_t b = 0, e = line.size();
    while (b < e && (line[b] == ' ' || line[b] == '\t')) ++b;
    while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t')) --e;
    if (b == e) return false;
    int64_t v = 0;
    const auto res = std::from_chars(line.data() + b, line.data() + e, v);
    if (res.ec != std::errc() || res.ptr != line.data() + e || v < lo || v > hi) return false;
    value = v;
    return true;
}

// Reading state: the first problem met ends the read.
struct CampaignReader {
    std::istream& in;
    std::string problem;

    bool Fail(const std::string& what) {
        if (problem.empty()) problem = what;
        return false;
    }
    bool Number(const char* what, int64_t lo, int64_t hi, int64_t& value) {
        std::string line;
        if (!ReadLine(in, line)) return Fail(std::string("the file ends before ") + what);
        if (!ParseNumber(line, lo, hi, value)) return Fail(std::string("no number for ") + what);
        return true;
    }
    bool Map(Location& map, const char* what) {
        bool sound = false;
        map = ReadMap(in, sound);
        return sound || Fail(std::string("damaged map record of ") + what);
    }
    bool Gears(GearPtr& list, const char* what) {
        bool truncated = false;
        list = ReadCGears(in, &truncated);
        return !truncated || Fail(std::string("damaged gear list of ") + what);
    }
};

bool ReadSections(CampaignReader& r, Campaign* camp, int32_t& index) {
    GameBoard* gb = camp->GB;
    int64_t v = 0;
    if (!r.Number("the clock", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) {
        return false;
    }
    gb->ComTime = static_cast<int32_t>(v);
    camp->ComTime = gb->ComTime;
    if (!r.Number("the scale", INT16_MIN, INT16_MAX, v)) return false;
    gb->Scale = static_cast<int16_t>(v);
    if (!r.Map(gb->Map, "the board")) return false;
    if (!r.Number("the scene index", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) {
        return false;
    }
    index = static_cast<int32_t>(v);
    if (!r.Gears(gb->Meks, "the board")) return false;
    // Stored maps until the end mark; any other number is passed over, but
    // every pass takes a line, so the loop ends with the file.
    for (;;) {
        if (!r.Number("the end of the stored maps", std::numeric_limits<int32_t>::min(),
                      std::numeric_limits<int32_t>::max(), v)) {
            return false;
        }
        if (v == kStoredMapsEnd) break;
        if (v != kStoredMapFollows) continue;
        FrozenLocationPtr fl = CreateFrozenLocation(camp->Maps);
        if (fl == nullptr) return r.Fail("no memory for a stored map");
        if (!ReadLine(r.in, fl->Name)) return r.Fail("the file ends before a stored map's name");
        if (!r.Map(fl->Map, "a stored map")) return false;
    }
    return r.Gears(camp->Source, "the adventure");
}

// Unpacking writes the compressed save's text in blocks of this size.
constexpr int LOAD_GAME_ARCHIVE_BUF_SIZE = 16384;
char LOAD_GAME_ARCHIVE_BUF[LOAD_GAME_ARCHIVE_BUF_SIZE];
// A gzip member starts with these two bytes.
bool GzipMemberAt(const std::string& packed, size_t at) {
    return packed.size() >= at + 2 && static_cast<unsigned char>(packed[at]) == 0x1f &&
           static_cast<unsigned char>(packed[at + 1]) == 0x8b;
}

// Inflates the gzip members of packed (one after another, as gzip itself
// writes them when files are joined), never beyond the cap: appended to
// text when store is set, else only counted in size.  An empty string when
// all went well, else why not.
std::string Inflate(const std::string& packed, bool store, std::string& text, size_t& size) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return "no memory to unpack";
    size = 0;
    size_t at = 0;
    std::string problem;
    while (problem.empty() && GzipMemberAt(packed, at)) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + at));
        zs.avail_in = static_cast<uInt>(std::min<size_t>(packed.size() - at, UINT32_MAX));
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(LOAD_GAME_ARCHIVE_BUF);
            zs.avail_out = LOAD_GAME_ARCHIVE_BUF_SIZE;
            rc = inflate(&zs, Z_NO_FLUSH);
            const size_t n = LOAD_GAME_ARCHIVE_BUF_SIZE - zs.avail_out;
            if (size + n > CAMPAIGN_SAVE_CAP) {
                problem = "it unpacks to more than " + BStr(static_cast<int64_t>(CAMPAIGN_SAVE_CAP >> 20)) + " MiB";
                break;
            }
            size += n;
            if (store) text.append(LOAD_GAME_ARCHIVE_BUF, n);
            if (rc == Z_BUF_ERROR && zs.avail_in == 0) problem = "unexpected end of file";
        }
        if (!problem.empty()) break;
        if (rc != Z_STREAM_END) {
            problem = zs.msg != nullptr ? zs.msg : "damaged data";
            break;
        }
        at = static_cast<size_t>(reinterpret_cast<const char*>(zs.next_in) - packed.data());
        inflateReset(&zs);
    }
    inflateEnd(&zs);
    return problem;
}

}  // namespace

void WriteCampaign(Campaign* camp, std::ostream& out) {
    if (camp == nullptr || camp->GB == nullptr) {
        ErrorMessage("ERROR: WriteCampaign(): no board to save.");
        return;
    }
    GameBoard* gb = camp->GB;
    out << gb->ComTime << kEol << gb->Scale << kEol;
    WriteMap(gb->Map, out);
    const int32_t index = FindGearIndex(camp->Source, gb->Scene);
    out << index << kEol;
    TraceFigures("WriteCampaign", camp->Source, gb->Scene, index);
    // The chips store their own state first, so what a hibernate entry
    // writes into the attributes of the board's gears is in this save.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (g->QRL != nullptr) QRL_hibernate(g, gb);
    }
    WriteCGears(out, gb->Meks);
    for (FrozenLocationPtr fl = camp->Maps; fl != nullptr; fl = fl->Next) {
        out << kStoredMapFollows << kEol << fl->Name << kEol;
        WriteMap(fl->Map, out);
    }
    out << kStoredMapsEnd << kEol;
    WriteCGears(out, camp->Source);
}

Campaign* ReadCampaign(std::istream& in) {
    Campaign* camp = NewCampaign();
    if (camp == nullptr) {
        ErrorMessage("ERROR: ReadCampaign(): no memory for the campaign.");
        return nullptr;
    }
    camp->GB = NewMap();
    CampaignReader r{in, {}};
    int32_t index = -1;
    bool ok = false;
    try {
        ok = camp->GB != nullptr ? ReadSections(r, camp, index) : r.Fail("no memory for the board");
    } catch (const std::exception&) {
        // A file stream reports a read error (a folder, a device) by throwing.
        ok = r.Fail("a read error");
    }
    if (!ok) {
        ErrorMessage("ERROR: ReadCampaign(): damaged campaign save (" + r.problem + "); nothing is loaded.");
        DisposeCampaign(camp);
        return nullptr;
    }
    // A save without an adventure (a board alone) has no scene to find.
    camp->GB->Scene = camp->Source != nullptr ? LocateGearByNumber(camp->Source, index, false) : nullptr;
    TraceFigures("ReadCampaign", camp->Source, camp->GB->Scene, index);
    return camp;
}

bool SaveCampaignFile(const std::string& fileName, Campaign* camp) {
    if (camp == nullptr || camp->GB == nullptr) {
        ErrorMessage("ERROR: SaveCampaignFile(): no board to save in " + Quoted(fileName) + ".");
        return false;
    }
    std::ostringstream out;
    WriteCampaign(camp, out);
    if (!out || !PlatformWriteFileAtomic(NativePath(fileName), out.str())) {
        ErrorMessage("ERROR: SaveCampaignFile(): cannot write " + Quoted(fileName) + "; the old file is kept.");
        return false;
    }
    return true;
}

bool UnpackSave(std::string packed, std::string& text, std::string& problem) {
    text.clear();
    problem.clear();
    // Like the gzip reader, a file that is not packed is taken as it is.
    if (!GzipMemberAt(packed, 0)) {
        text = std::move(packed);
        return true;
    }
    // Unpacked twice: first only counted, so that a file beyond the cap is
    // refused without holding its text, then into memory of the exact size.
    size_t size = 0;
    problem = Inflate(packed, false, text, size);
    if (problem.empty()) {
        text.reserve(size);
        problem = Inflate(packed, true, text, size);
    }
    if (problem.empty()) return true;
    text.clear();
    text.shrink_to_fit();
    return false;
}
