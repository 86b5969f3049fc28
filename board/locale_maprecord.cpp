// The map text format, the "Location Record": a header line, the width and
// the height, terrain runs (a run length line, then a terrain line), "***",
// then visibility runs alternating between unseen and seen, the first run
// unseen (0 when tile (1, 1) was seen).  Both sections visit the tiles in
// NextPoint order, X fastest.  Saves and the map files of Series\ hold these
// records, so what WriteMap writes never changes.
//
// The reader takes outside files: it never writes outside the map, stops at
// the end of the stream, keeps terrain within 1..NUMTERR, and tells its
// caller whether the record was complete and sound.
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"

namespace {

constexpr const char* RECORD_HEADER = "*** Halvork Location Record ***";
constexpr const char* SECTION_MARK = "***";
constexpr const char* CRLF = "\r\n";
// Bytes of a line kept for parsing; a number never needs more.
constexpr size_t KEPT_LINE_BYTES = 64;

// The reader's view of one record: the stream, and the first problem met.
struct RecordReader {
    std::istream& in;
    std::string problem;

    void Damage(const std::string& what) {
        if (problem.empty()) problem = what;
    }

    // One line (LF or CR LF), at most KEPT_LINE_BYTES of it kept; false at
    // the end of the stream before any byte.
    bool Line(std::string& line) {
        line.clear();
        bool any = false;
        int c;
        while ((c = in.get()) != std::char_traits<char>::eof()) {
            any = true;
            if (c == '\n') break;
            if (line.size() < KEPT_LINE_BYTES) line.push_back(static_cast<char>(c));
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return any;
    }

    // The integer at the start of a line (leading blanks skipped, the rest
    // ignored), clamped to 32 bits; 0 for a line without one.  False at the
    // end of the stream.
    bool Number(int32_t& value, const char* what) {
        std::string line;
        if (!Line(line)) {
            Damage(std::string("the record ends before its ") + what);
            return false;
        }
        size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        bool negative = false;
        if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
            negative = line[i] == '-';
            ++i;
        }
        int64_t v = 0;
        bool digits = false;
        bool clamped = false;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
            digits = true;
            if (v <= INT32_MAX) v = v * 10 + (line[i] - '0');
            ++i;
        }
        if (!digits) {
            Damage(std::string("a line without a number for a ") + what);
            value = 0;
            return true;
        }
        if (negative) v = -v;
        if (v > INT32_MAX) {
            v = INT32_MAX;
            clamped = true;
        } else if (v < INT32_MIN) {
            v = INT32_MIN;
            clamped = true;
        }
        // A cut line that still held digits past the kept bytes is too long
        // for any 32-bit number.
        if (line.size() >= KEPT_LINE_BYTES && i >= KEPT_LINE_BYTES) clamped = true;
        if (clamped) Damage(std::string("a number out of range for a ") + what);
        value = static_cast<int32_t>(v);
        return true;
    }

    bool Skip(const char* what) {
        std::string line;
        if (Line(line)) return true;
        Damage(std::string("the record ends before its ") + what);
        return false;
    }
};

// Number of tiles from p (inclusive) to the end of the map.
int32_t TilesLeft(const Point& p) { return (YMAX - p.Y) * XMAX + (XMAX - p.X) + 1; }

// Sets up to run tiles from p on; a run longer than what is left is cut.
template <typename SetTile>
void Run(Point& p, int32_t run, RecordReader& reader, const char* section, SetTile set) {
    if (run < 0) {
        reader.Damage(std::string("a negative ") + section + " run");
        return;
    }
    if (run > TilesLeft(p)) {
        reader.Damage(std::string("a ") + section + " run past the last tile");
        run = TilesLeft(p);
    }
    for (int32_t i = 0; i < run; ++i) {
        set(p);
        NextPoint(p);
    }
}

bool ReadTerrain(RecordReader& reader, Location& map) {
    Point p{1, 1, 0};
    while (p.Y <= YMAX) {
        int32_t run = 0;
        int32_t terr = 0;
        if (!reader.Number(run, "terrain run length")) return false;
        if (!reader.Number(terr, "terrain number")) return false;
        if (terr < 1 || terr > NUMTERR) {
            reader.Damage("terrain " + std::to_string(terr) + " outside 1.." + std::to_string(NUMTERR));
            terr = 1;
        }
        const int16_t t = static_cast<int16_t>(terr);
        Run(p, run, reader, "terrain", [&map, t](const Point& q) { map(q.X, q.Y).Terr = t; });
    }
    return true;
}

bool ReadVisibility(RecordReader& reader, Location& map) {
    Point p{1, 1, 0};
    bool current = false;
    while (p.Y <= YMAX) {
        int32_t run = 0;
        if (!reader.Number(run, "visibility run length")) return false;
        Run(p, run, reader, "visibility", [&map, current](const Point& q) { map(q.X, q.Y).Visible = current; });
        current = !current;
    }
    return true;
}

}  // namespace

void WriteMap(const Location& map, std::ostream& out) {
    out << RECORD_HEADER << CRLF << XMAX << CRLF << YMAX << CRLF;

    Point p{1, 1, 0};
    int16_t current = map(1, 1).Terr;
    int32_t count = 0;
    while (p.Y <= YMAX) {
        const int16_t t = map(p.X, p.Y).Terr;
        if (t == current) {
            ++count;
        } else {
            out << count << CRLF << current << CRLF;
            current = t;
            count = 1;
        }
        NextPoint(p);
    }
    out << count << CRLF << current << CRLF;

    out << SECTION_MARK << CRLF;

    p = Point{1, 1, 0};
    bool seen = false;
    count = 0;
    while (p.Y <= YMAX) {
        if (map(p.X, p.Y).Visible == seen) {
            ++count;
        } else {
            out << count << CRLF;
            seen = !seen;
            count = 1;
        }
        NextPoint(p);
    }
    out << count << CRLF;
}

Location ReadMap(std::istream& in, bool& sound) {
    Location map;
    RecordReader reader{in, {}};
    bool complete = reader.Skip("header") && reader.Skip("width") && reader.Skip("height") &&
                    ReadTerrain(reader, map) && reader.Skip("visibility section") &&
                    ReadVisibility(reader, map);
    sound = complete && reader.problem.empty();
    if (!sound) ErrorMessage_Fork("WARNING: ReadMap(): damaged Location Record: " + reader.problem + ".");
    return map;
}
