// The saved-gear text format: writer and reader side by side; see
// savegears.h for the layout.  Statistics equal to the kind's initial values
// are not stored: the reader runs the same initialisation (with no parent)
// before it applies the stored ones, so both sides must see the same kind
// rules.  The reader drops every attribute the initialisation gave a gear
// before it applies the file's lines, so a gear reads back with exactly the
// attributes it was written with.
#include "core/savegears.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>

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
//
// Each gear's lines are put together in one text buffer with plain integer
// formatting and handed to the stream in large pieces.

constexpr size_t kFlushAt = 1 << 16;

void PutNumber(std::string& out, int64_t v) {
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, res.ptr);
}

void PutHex(std::string& out, uint64_t v, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(v >> (4 * i)) & 0xF]);
}

void PutGuid(std::string& out, const PlatformGuid& guid) {
    out.push_back('{');
    PutHex(out, guid.Data1, 8);
    out.push_back('-');
    PutHex(out, guid.Data2, 4);
    out.push_back('-');
    PutHex(out, guid.Data3, 4);
    out.push_back('-');
    PutHex(out, guid.Data4[0], 2);
    PutHex(out, guid.Data4[1], 2);
    out.push_back('-');
    for (int i = 2; i < 8; ++i) PutHex(out, guid.Data4[i], 2);
    out.push_back('}');
}

struct Writer {
    std::ostream& f;
    std::string out;
    GearPtr tmpl = nullptr;
    bool depthLogged = false;
};

void Flush(Writer& w, bool always) {
    if (w.out.empty() || (!always && w.out.size() < kFlushAt)) return;
    w.f.write(w.out.data(), static_cast<std::streamsize>(w.out.size()));
    w.out.clear();
}

// The gear's identifier line, as SetSAtt would store it: in place of the
// line with that key, or appended.
void SetIdentifierLine(GearPtr g, const std::string& line) {
    SAttPtr node = FindSAtt(g->SA, kGuidKey);
    if (node == nullptr) {
        StoreSAtt(g->SA, line);
    } else if (node->Info != line) {
        node->Info = line;
    }
}

void WriteList(Writer& w, GearPtr list, int depth) {
    // The reader follows gear lists SAVEFILE_MAXDEPTH deep; what lies deeper
    // is not written, so that every file written reads back whole.
    if (depth > SAVEFILE_MAXDEPTH && list != nullptr) {
        if (!w.depthLogged) {
            ErrorMessage_Fork("ERROR: WriteCGears: gear lists nested deeper than " + BStr(SAVEFILE_MAXDEPTH) +
                              " levels; the deeper gears are not written.");
            w.depthLogged = true;
        }
        list = nullptr;
    }
    std::string& out = w.out;
    std::string guidLine;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // Gears marked for disposal are already gone as far as the game is
        // concerned; writing them would bring them back on loading.
        if (!GearPresent(g)) continue;
        guidLine.assign(kGuidKey);
        guidLine += " <";
        PutGuid(guidLine, g->GUID);
        guidLine.push_back('>');
        SetIdentifierLine(g, guidLine);
        out += "0 ";
        PutNumber(out, g->G);
        out.push_back(' ');
        PutNumber(out, g->S);
        out.push_back(' ');
        PutNumber(out, g->V);
        out.push_back(' ');
        PutNumber(out, g->Scale);
        out += kEol;

        // The template starts as a fresh gear of the same kind, as on reading.
        GearPtr tmpl = w.tmpl;
        DisposeNAtt(tmpl->NA);
        DisposeSAtt(tmpl->SA);
        tmpl->G = g->G;
        tmpl->S = g->S;
        tmpl->V = g->V;
        tmpl->Scale = 0;
        InitGear(tmpl);
        out += "Stats ";
        for (int i = 1; i <= NUMGEARSTATS; ++i) {
            if (g->Stat[i] == tmpl->Stat[i]) continue;
            PutNumber(out, i);
            out.push_back(' ');
            PutNumber(out, g->Stat[i]);
            out.push_back(' ');
        }
        out += kEol;

        for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
            out += "0 ";
            PutNumber(out, a->G);
            out.push_back(' ');
            PutNumber(out, a->S);
            out.push_back(' ');
            PutNumber(out, a->V);
            out += kEol;
        }
        out += "-1";
        out += kEol;
        for (SAttPtr s = g->SA; s != nullptr; s = s->Next) {
            if (s->Info.find('<') == std::string::npos) continue;
            out += s->Info;
            out += kEol;
        }
        out += "Z";
        out += kEol;
        Flush(w, false);

        WriteList(w, g->InvCom, depth + 1);
        WriteList(w, g->SubCom, depth + 1);
    }
    out += "-1";
    out += kEol;
}

// ---------------------------------------------------------------------------
// Reading

struct Reader {
    std::istream& f;
    TextLineSource src;
    bool truncated = false;  // the stream ended, or nesting was too deep
    bool stopped = false;    // nesting was too deep: read nothing more
};

// The next line (CR LF, LF or CR ends it), cut to 255 bytes.  False at the
// end of the stream, which means the open blocks cannot be complete.
bool NextLine(Reader& r, std::string& line) {
    line.clear();
    if (r.stopped) return false;
    // A little more than fits is kept so that the cut can respect characters.
    if (!NextTextLine(r.src, line)) {
        r.truncated = true;
        return false;
    }
    if (line.size() > MAX_TEXT_LENGTH) line = CutText(std::move(line));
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

// SetNAtt on a list only this reader fills.  A short list is walked; from
// kNAttIndexFrom nodes on, an index of the nodes by group and slot is used
// (every key has one node: SetNAtt makes no second).  Removed nodes carry
// the removed mark as group and slot, which the index does not know; such a
// key goes to SetNAtt itself.
constexpr size_t kNAttIndexFrom = 16;

struct NAttFill {
    size_t nodes = 0;
    bool indexed = false;
    std::unordered_map<uint32_t, NAttPtr> index;
};

uint32_t NAttKey(int16_t group, int16_t slot) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(group)) << 16) | static_cast<uint16_t>(slot);
}

void SetReadNAtt(GearPtr g, NAttFill& fill, int16_t group, int16_t slot, int32_t value) {
    const bool removedKey = group == NAG_DISPOSENA && slot == NAS_DISPOSENA;
    if (!fill.indexed && fill.nodes >= kNAttIndexFrom && !removedKey) {
        for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
            if (!(a->G == NAG_DISPOSENA && a->S == NAS_DISPOSENA)) fill.index.emplace(NAttKey(a->G, a->S), a);
        }
        fill.indexed = true;
    }
    if (!fill.indexed || removedKey) {
        NAttPtr before = g->NA;
        SetNAtt(g->NA, group, slot, value);
        if (g->NA != before) {
            ++fill.nodes;
            if (fill.indexed && !removedKey) fill.index.emplace(NAttKey(group, slot), g->NA);
        }
        return;
    }
    const uint32_t key = NAttKey(group, slot);
    const auto it = fill.index.find(key);
    if (it == fill.index.end()) {
        if (value == 0) return;
        NAttPtr node = CreateNAtt(g->NA);
        if (node == nullptr) return;
        node->G = group;
        node->S = slot;
        node->V = value;
        fill.index.emplace(key, node);
        ++fill.nodes;
    } else if (value == 0) {
        RemoveNAtt(g->NA, it->second);
        fill.index.erase(it);
    } else {
        it->second->V = value;
    }
}

void ReadNumericAttributes(Reader& r, GearPtr g) {
    std::string line;
    NAttFill fill;
    while (NextLine(r, line)) {
        const int32_t n = ExtractValue(line);
        if (n == SAVEFILESENTINEL) return;
        if (n != SAVEFILECONTINUE) continue;
        const int16_t group = Clamp16(ExtractValue(line));
        const int16_t slot = Clamp16(ExtractValue(line));
        const int32_t value = ExtractValue(line);
        SetReadNAtt(g, fill, group, slot, value);
    }
}

void ReadStringAttributes(Reader& r, GearPtr g, SAttIndex& index) {
    std::string line;
    while (NextLine(r, line)) {
        if (line.find('<') == std::string::npos) return;
        const std::string key = UpCase(RetrieveAPreamble(line));
        if ((key == "NAME" || key == "NAME_I18N" || key == "NAME_RENAME") &&
            KIND_HOOKS.SetCheckDuplicateNames != nullptr) {
            KIND_HOOKS.SetCheckDuplicateNames(RetrieveAString(line));
        }
        SetSAttFilling(g->SA, index, line);
    }
}

void ReadIdentifier(GearPtr g, SAttIndex& index) {
    SAttPtr node = FindSAttFilling(g->SA, index, kGuidKey);
    const std::string text = node != nullptr ? RetrieveAString(node->Info) : std::string();
    if (!text.empty() && StringToGUID(text, g->GUID)) return;
    // No identifier, or one that is not an identifier: the gear keeps the new
    // GUID NewGear gave it, and its line says so.
    SetSAttFilling(g->SA, index, std::string(kGuidKey) + " <" + GUIDToString(g->GUID) + ">");
}

void ReportTooDeep(Reader& r) {
    ErrorMessage_Fork("ERROR: ReadCGears: gear lists nested deeper than " + BStr(SAVEFILE_MAXDEPTH) +
                      " levels; reading stopped.");
    r.truncated = true;
    r.stopped = true;
}

// Reads one gear list.  A list deeper than the bound is still read when it
// is empty (every gear at the bound ends with two empty lists); a gear in it
// is real nesting past the bound, which stops the read.
GearPtr ReadList(Reader& r, GearPtr parent, int depth) {
    if (r.stopped) return nullptr;
    GearPtr head = nullptr, tail = nullptr;
    std::string line;
    while (NextLine(r, line)) {
        if (line.empty()) break;
        const int32_t n = ExtractValue(line);
        if (n == SAVEFILESENTINEL) break;
        if (n != SAVEFILECONTINUE) continue;
        if (depth > SAVEFILE_MAXDEPTH) {
            ReportTooDeep(r);
            break;
        }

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
        SAttIndex index;
        ReadStringAttributes(r, g, index);
        ReadIdentifier(g, index);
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
    Writer w{f, {}, nullptr, false};
    w.tmpl = NewGear(nullptr);
    if (w.tmpl == nullptr) return;
    WriteList(w, list, 0);
    Flush(w, true);
    DisposeGear(w.tmpl);
}

GearPtr ReadCGears(std::istream& f, bool* truncated) {
    Reader r{f, OpenTextLines(f, MAX_TEXT_LENGTH + 8, true), false, false};
    GearPtr list = ReadList(r, nullptr, 0);
    ReleaseTextLines(r.src);
    if (r.truncated && !r.stopped) {
        ErrorMessage_Fork("ERROR: ReadCGears: the saved gears end before their closing line; "
                          "the gears read so far are kept.");
    }
    if (truncated != nullptr) *truncated = r.truncated;
    return list;
}

std::string GUIDToString(const PlatformGuid& guid) {
    std::string text;
    text.reserve(38);
    PutGuid(text, guid);
    return text;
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
