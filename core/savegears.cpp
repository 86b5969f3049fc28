// The saved-gear text format: writer and reader side by side; see
// savegears.h for the layout.  Statistics equal to the kind's initial values
// are not stored: the reader runs the same initialisation (with no parent)
// before it applies the stored ones, so both sides must see the same kind
// rules.  The reader drops every attribute the initialisation gave a gear
// before it applies the file's lines, so a gear reads back with exactly the
// attributes it was written with.
#include "core/savegears.h"

#include <cstdio>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/termenc.h"
#include "core/texutil.h"

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kGuidKey = "QRL_GUID";

// ---------------------------------------------------------------------------
// Writing

void WriteList(std::ostream& f, GearPtr list, GearPtr tmpl) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // Gears marked for disposal are already gone as far as the game is
        // concerned; writing them would bring them back on loading.
        if (!GearPresent(g)) continue;
        SetSAtt(g->SA, std::string(kGuidKey) + " <" + GUIDToString(g->GUID) + ">");
        f << "0 " << g->G << ' ' << g->S << ' ' << g->V << ' ' << g->Scale << kEol;

        // The template starts as a fresh gear of the same kind, as on reading.
        DisposeNAtt(tmpl->NA);
        DisposeSAtt(tmpl->SA);
        tmpl->G = g->G;
        tmpl->S = g->S;
        tmpl->V = g->V;
        tmpl->Scale = 0;
        InitGear(tmpl);
        f << "Stats ";
        for (int i = 1; i <= NUMGEARSTATS; ++i) {
            if (g->Stat[i] != tmpl->Stat[i]) f << i << ' ' << g->Stat[i] << ' ';
        }
        f << kEol;

        for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
            f << "0 " << a->G << ' ' << a->S << ' ' << a->V << kEol;
        }
        f << SAVEFILESENTINEL << kEol;
        for (SAttPtr s = g->SA; s != nullptr; s = s->Next) {
            if (s->Info.find('<') != std::string::npos) f << s->Info << kEol;
        }
        f << 'Z' << kEol;

        WriteList(f, g->InvCom, tmpl);
        WriteList(f, g->SubCom, tmpl);
    }
    f << SAVEFILESENTINEL << kEol;
}

// ---------------------------------------------------------------------------
// Reading

struct Reader {
    std::istream& f;
    std::streambuf* buf = nullptr;
    bool truncated = false;  // the stream ended, or nesting was too deep
    bool stopped = false;    // nesting was too deep: read nothing more
};

// The next line (CR LF, LF or CR ends it), cut to 255 bytes.  False at the
// end of the stream, which means the open blocks cannot be complete.
bool NextLine(Reader& r, std::string& line) {
    line.clear();
    if (r.stopped || r.buf == nullptr) return false;
    using traits = std::char_traits<char>;
    int c = r.buf->sbumpc();
    if (c == traits::eof()) {
        r.f.setstate(std::ios::eofbit);
        r.truncated = true;
        return false;
    }
    while (c != traits::eof() && c != '\n' && c != '\r') {
        // Keep a little more than fits so that the cut can respect characters.
        if (line.size() < MAX_TEXT_LENGTH + 8) line.push_back((char)c);
        c = r.buf->sbumpc();
    }
    if (c == '\r' && r.buf->sgetc() == '\n') r.buf->sbumpc();
    if (c == traits::eof()) r.f.setstate(std::ios::eofbit);
    line = CutText(line);
    return true;
}

bool OnlyBlanks(const std::string& s) {
    for (char c : s) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

void ReadStats(Reader& r, GearPtr g) {
    std::string line;
    if (!NextLine(r, line)) return;
    ExtractWord(line);
    while (!OnlyBlanks(line)) {
        const size_t before = line.size();
        const int32_t slot = ExtractValue(line);
        const int32_t value = ExtractValue(line);
        if (slot >= 1 && slot <= NUMGEARSTATS) g->Stat[slot] = Clamp16(value);
        if (line.size() >= before) break;  // nothing taken: the rest is unreadable
    }
}

void ReadNumericAttributes(Reader& r, GearPtr g) {
    std::string line;
    while (NextLine(r, line)) {
        const int32_t n = ExtractValue(line);
        if (n == SAVEFILESENTINEL) return;
        if (n != SAVEFILECONTINUE) continue;
        const int16_t group = Clamp16(ExtractValue(line));
        const int16_t slot = Clamp16(ExtractValue(line));
        const int32_t value = ExtractValue(line);
        SetNAtt(g->NA, group, slot, value);
    }
}

void ReadStringAttributes(Reader& r, GearPtr g) {
    std::string line;
    while (NextLine(r, line)) {
        if (line.find('<') == std::string::npos) return;
        const std::string key = UpCase(RetrieveAPreamble(line));
        if ((key == "NAME" || key == "NAME_I18N" || key == "NAME_RENAME") &&
            KIND_HOOKS.SetCheckDuplicateNames != nullptr) {
            KIND_HOOKS.SetCheckDuplicateNames(RetrieveAString(line));
        }
        SetSAtt(g->SA, line);
    }
}

void ReadIdentifier(GearPtr g) {
    const std::string text = SAttValue(g->SA, kGuidKey);
    if (!text.empty() && StringToGUID(text, g->GUID)) return;
    // No identifier, or one that is not an identifier: the gear keeps the new
    // GUID NewGear gave it, and its line says so.
    SetSAtt(g->SA, std::string(kGuidKey) + " <" + GUIDToString(g->GUID) + ">");
}

GearPtr ReadList(Reader& r, GearPtr parent, int depth) {
    if (r.stopped) return nullptr;
    if (depth > SAVEFILE_MAXDEPTH) {
        ErrorMessage_Fork("ERROR: ReadCGears: gear lists nested deeper than " +
                          BStr(SAVEFILE_MAXDEPTH) + " levels; reading stopped.");
        r.truncated = true;
        r.stopped = true;
        return nullptr;
    }
    GearPtr head = nullptr, tail = nullptr;
    std::string line;
    while (NextLine(r, line)) {
        if (line.empty()) break;
        const int32_t n = ExtractValue(line);
        if (n == SAVEFILESENTINEL) break;
        if (n != SAVEFILECONTINUE) continue;

        const int16_t G = Clamp16(ExtractValue(line));
        const int16_t S = Clamp16(ExtractValue(line));
        const int16_t V = Clamp16(ExtractValue(line));
        const int16_t scale = Clamp16(ExtractValue(line));
        GearPtr g = NewGear(parent);
        if (g == nullptr) {
            r.truncated = true;
            r.stopped = true;
            break;
        }
        // Appending through a tail pointer is AddGear without the walk.
        if (tail == nullptr) head = g;
        else tail->Next = g;
        tail = g;

        // Initialised as a gear without parent, as the writer compared it.
        g->Parent = nullptr;
        g->G = G;
        g->S = S;
        g->V = V;
        InitGear(g);
        g->Parent = parent;
        DisposeNAtt(g->NA);
        DisposeSAtt(g->SA);
        g->Scale = scale;

        ReadStats(r, g);
        ReadNumericAttributes(r, g);
        ReadStringAttributes(r, g);
        ReadIdentifier(g);
        g->InvCom = ReadList(r, g, depth + 1);
        g->SubCom = ReadList(r, g, depth + 1);
    }
    return head;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `digits` hex digits of text from pos; false when one is not hex.
bool ReadHex(const std::string& text, size_t pos, int digits, uint64_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigit(text[pos + (size_t)i]);
        if (d < 0) return false;
        out = out * 16 + (uint64_t)d;
    }
    return true;
}

}  // namespace

void WriteCGears(std::ostream& f, GearPtr list) {
    Purge_Att(list);
    GearPtr tmpl = NewGear(nullptr);
    if (tmpl == nullptr) return;
    WriteList(f, list, tmpl);
    DisposeGear(tmpl);
}

GearPtr ReadCGears(std::istream& f, bool* truncated) {
    Reader r{f};
    r.buf = f.rdbuf();
    GearPtr list = ReadList(r, nullptr, 0);
    if (r.truncated && !r.stopped) {
        ErrorMessage_Fork("ERROR: ReadCGears: the saved gears end before their closing line; "
                          "the gears read so far are kept.");
    }
    if (truncated != nullptr) *truncated = r.truncated;
    return list;
}

std::string GUIDToString(const PlatformGuid& guid) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  (unsigned)guid.Data1, (unsigned)guid.Data2, (unsigned)guid.Data3,
                  guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                  guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return buf;
}

bool StringToGUID(const std::string& text, PlatformGuid& guid) {
    if (text.size() != 38 || text[0] != '{' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-' || text[37] != '}') {
        return false;
    }
    uint64_t d1, d2, d3, d4a, d4b;
    if (!ReadHex(text, 1, 8, d1) || !ReadHex(text, 10, 4, d2) || !ReadHex(text, 15, 4, d3) ||
        !ReadHex(text, 20, 4, d4a) || !ReadHex(text, 25, 12, d4b)) {
        return false;
    }
    PlatformGuid g;
    g.Data1 = (uint32_t)d1;
    g.Data2 = (uint16_t)d2;
    g.Data3 = (uint16_t)d3;
    g.Data4[0] = (uint8_t)(d4a >> 8);
    g.Data4[1] = (uint8_t)d4a;
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = (uint8_t)(d4b >> (8 * (5 - i)));
    guid = g;
    return true;
}
