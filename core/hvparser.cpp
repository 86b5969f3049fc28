// The design-file reader: one pass over the lines of a file, turning command
// words and macros into a gear tree, then the validity checks that clamp
// every gear and complete or throw out mecha.
//
// Invariants: all reader state lives in one ReaderState per call, so a
// command that reads another file (NPC, MONSTER, STC) nests safely.  Every
// command word is taken off the line before it runs, so the word loop of a
// line always ends.  Nesting through SUB and INV is bounded
// (MAX_DESIGN_DEPTH), so the recursive scans over the tree stay shallow
// whatever the file holds.  The loaders of start-up lists and patterns live
// in hvparser_patterns.cpp.
#include "core/hvparser.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsupport.h"

SAttPtr Parser_Macros = nullptr;

namespace {

// Map-feature statistics set by ROOM.
constexpr int STAT_MFWIDTH = 3;
constexpr int STAT_MFHEIGHT = 4;

// Numeric-attribute groups written by SETALLY and SETENEMY.
constexpr int16_t NAG_SIDEREACTION = -1;
constexpr int16_t NAG_FACTIONSCORE = 8;

// Deepest nesting a design may build with SUB and INV; hand-written designs
// stay far below it.
constexpr int MAX_DESIGN_DEPTH = 64;

// CHARDESC YOUNG and OLD draw until the age offset leaves its band; an
// offset far outside -100..100 would take millions of draws.
constexpr int MAX_AGE_DRAWS = 1000;

// One parameter of a macro definition, taken apart once: "?n" takes the
// next word of the design line when there is one, else n; a plain number is
// that number (a missing parameter reads 0).
struct MacroParam {
    bool fromLine = false;
    int32_t value = 0;
};

// A macro definition taken apart: its command letter (G, S or N; 0 for a
// definition that does nothing) and the three parameters it may use.
struct MacroDef {
    char command = 0;
    std::array<MacroParam, 3> params{};
};

// The macros by their keys: for each key (upper-cased, blanks removed) the
// definition of the first macro line with that key, which is what
// SAttValue would find walking the list.  A word holding a blank or "<" is
// looked up by the walk.
struct MacroIndex {
    SAttPtr list = nullptr;
    std::unordered_map<std::string, MacroDef> defs;
};

struct ReaderState {
    GearPtr it = nullptr;  // the result list
    GearPtr c = nullptr;   // the current gear
    uint8_t dest = SLOT_NEXT;
    std::string line;  // the words of the current line not yet taken
    std::string fileName;
    int64_t lineNumber = 0;
    bool depthLogged = false;
    // Appends take constant time: a gear known to be at or near the end of
    // each list being built (keyed by the list's head field), and an index
    // beside the string attributes of each gear being filled.  Both are
    // dropped by the commands that run other code on the tree (loaders,
    // equipping), which could free or relink gears.
    GearPtr topTail = nullptr;  // of the result list
    std::unordered_map<GearPtr*, GearPtr> tails;
    std::unordered_map<GearPtr, SAttIndex> attIndex;
    MacroIndex macros;
};

// Lists shorter than this are walked: a walk that short costs less than an
// index, and stays within a constant bound.
constexpr int kShortList = 16;

// (The end of the result list stays known: those commands never free a
// gear of it.)
void ForgetListState(ReaderState& rs) {
    rs.tails.clear();
    rs.attIndex.clear();
}

// Appends the chain to the list, walking on only from the last known end.
void AppendToList(ReaderState& rs, GearPtr& head, GearPtr part) {
    if (part == nullptr) return;
    if (head == nullptr) {
        head = part;
        if (&head == &rs.it) rs.topTail = part;
        return;
    }
    GearPtr* known = &head == &rs.it ? &rs.topTail : nullptr;
    if (known == nullptr) {
        // A short list is walked; a long one gets a remembered end.
        GearPtr last = head;
        int n = 1;
        while (last->Next != nullptr && n < kShortList) {
            last = last->Next;
            ++n;
        }
        if (last->Next == nullptr) {
            last->Next = part;
            return;
        }
        known = &rs.tails[&head];
    }
    GearPtr& tail = *known;
    if (tail == nullptr) tail = head;
    while (tail->Next != nullptr) tail = tail->Next;
    tail->Next = part;
    tail = part;
}

// SetSAtt on a gear's list; a long list is filled through an index.
void SetGearSAtt(ReaderState& rs, GearPtr g, const std::string& line) {
    auto it = rs.attIndex.find(g);
    if (it == rs.attIndex.end()) {
        if (SAttListShorterThan(g->SA, SATT_INDEX_FROM)) {
            SetSAtt(g->SA, line);
            return;
        }
        it = rs.attIndex.try_emplace(g).first;
    }
    SetSAttIndexed(g->SA, it->second, line);
}

// The first key of a macro line: its text before the first "<", blanks
// removed, upper-cased; empty when the line holds no "<" or nothing before.
std::string MacroKey(const std::string& line) {
    std::string key;
    for (char ch : line) {
        if (ch == '<') return key;
        if (ch == ' ' || ch == '\t') continue;
        key.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
    }
    return {};
}

MacroDef ParseMacroDef(std::string def) {
    MacroDef m;
    const std::string cmd = UpCase(ExtractWord(def));
    if (cmd.empty() || (cmd[0] != 'G' && cmd[0] != 'S' && cmd[0] != 'N')) return m;
    m.command = cmd[0];
    for (MacroParam& p : m.params) {
        std::string w = ExtractWord(def);
        p.fromLine = !w.empty() && w[0] == '?';
        if (p.fromLine) w.erase(0, 1);
        p.value = ExtractValue(w);
    }
    return m;
}

void BuildMacroIndex(MacroIndex& index) {
    index.list = Parser_Macros;
    index.defs.clear();
    for (SAttPtr s = Parser_Macros; s != nullptr; s = s->Next) {
        const std::string key = MacroKey(s->Info);
        if (!key.empty() && index.defs.find(key) == index.defs.end()) {
            index.defs.emplace(key, ParseMacroDef(RetrieveAString(s->Info)));
        }
    }
}

// The macro SAttValue(Parser_Macros, word) names, through the index.
MacroDef MacroDefinition(ReaderState& rs, const std::string& word) {
    if (word.find_first_of(" \t<") != std::string::npos) return ParseMacroDef(SAttValue(Parser_Macros, word));
    if (rs.macros.list != Parser_Macros) BuildMacroIndex(rs.macros);
    // The words of a design line are upper-cased with the line already.
    const auto found = [&rs](const std::string& key) { return rs.macros.defs.find(key); };
    const bool upper = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const auto it = upper ? found(word) : found(UpCase(word));
    return it != rs.macros.defs.end() ? it->second : MacroDef{};
}

// True when nothing but blanks is left of the line (the blanks are removed).
bool LineDone(std::string& line) {
    DeleteWhiteSpace(line);
    return line.empty();
}

// The rest of the line with its leading blanks removed; the line is used up.
std::string TakeRest(std::string& line) {
    std::string rest = std::move(line);
    line.clear();
    DeleteWhiteSpace(rest);
    return rest;
}

// The first byte count of the line that holds at most max bytes and ends on
// a whole character.
size_t WholeCharPrefix(const std::string& line, size_t max) {
    size_t p = 0;
    while (p < line.size()) {
        const auto b = static_cast<uint8_t>(line[p]);
        size_t len = 1;
        if (IsMBCharLeadByte(b)) len = static_cast<size_t>(std::max<int16_t>(1, LengthMBChar(b)));
        if (p + len > max) break;
        p += len;
    }
    return p;
}

int GearDepthOf(GearPtr g) {
    int d = 0;
    for (GearPtr p = g != nullptr ? g->Parent : nullptr; p != nullptr; p = p->Parent) ++d;
    return d;
}

void LinkAfterChain(GearPtr chainMember, GearPtr part) {
    GearPtr last = LastGear(chainMember);
    last->Next = part;
    for (GearPtr p = part; p != nullptr; p = p->Next) p->Parent = chainMember->Parent;
}

// A pending SUB or INV that would nest deeper than the bound is dropped: the
// gear follows the current gear instead.
void CheckDepth(ReaderState& rs) {
    if (rs.dest == SLOT_NEXT || rs.c == nullptr) return;
    if (GearDepthOf(rs.c) + 1 < MAX_DESIGN_DEPTH) return;
    if (!rs.depthLogged) {
        ErrorMessage_Fork("ERROR: Gears nest too deep in " + rs.fileName + ":" + BStr(rs.lineNumber));
        rs.depthLogged = true;
    }
    rs.dest = SLOT_NEXT;
}

// Makes a new gear where the reader state says and makes it current.
void InstallGear(ReaderState& rs, int16_t g, int16_t s, int16_t v) {
    CheckDepth(rs);
    GearPtr it = nullptr;
    if (rs.dest != SLOT_NEXT && rs.c != nullptr) {
        it = NewGear(rs.c);
        AppendToList(rs, rs.dest == SLOT_SUB ? rs.c->SubCom : rs.c->InvCom, it);
        rs.dest = SLOT_NEXT;
    } else if (rs.c != nullptr) {
        it = NewGear(rs.c->Parent);
        if (it != nullptr) LinkAfterChain(rs.c, it);
    } else {
        it = NewGear(nullptr);
        AppendToList(rs, rs.it, it);
    }
    if (it == nullptr) return;
    if (!rs.attIndex.empty()) rs.attIndex.erase(it);
    it->G = g;
    it->S = s;
    it->V = v;
    InitGear(it);
    rs.c = it;
}

// Inserts a loaded gear where the reader state says and makes it current.
void Meta_InsertPartIntoIt(ReaderState& rs, GearPtr part) {
    if (part == nullptr) return;
    CheckDepth(rs);
    if (rs.dest != SLOT_NEXT && rs.c != nullptr) {
        for (GearPtr p = part; p != nullptr; p = p->Next) p->Parent = rs.c;
        AppendToList(rs, rs.dest == SLOT_SUB ? rs.c->SubCom : rs.c->InvCom, part);
    } else if (rs.c != nullptr) {
        LinkAfterChain(rs.c, part);
    } else {
        AppendToList(rs, rs.it, part);
    }
    rs.dest = SLOT_NEXT;
    rs.c = part;
}

// ---------------------------------------------------------------------------
// Command words

void CMD_MOD(ReaderState& rs) {
    int16_t code = LookupModuleCode(ExtractWord(rs.line));
    if (code < 1 || code > NUMMODULE) code = GS_STORAGE;
    GearPtr master = FindMaster(rs.c);
    if (master != nullptr) {
        rs.c = master;
        rs.dest = SLOT_SUB;
        InstallGear(rs, GG_MODULE, code, MasterSize(master));
    } else {
        rs.c = nullptr;
        InstallGear(rs, GG_MODULE, code, 0);
    }
    rs.dest = SLOT_NEXT;
}

void CMD_END(ReaderState& rs) {
    if (rs.dest == SLOT_NEXT && rs.c != nullptr) {
        rs.c = rs.c->Parent;
    } else {
        rs.dest = SLOT_NEXT;
    }
}

void CMD_SIZE(ReaderState& rs) {
    const int32_t v = ExtractValue(rs.line);
    if (rs.c != nullptr) rs.c->V = Clamp16(v);
}

void CMD_SCALE(ReaderState& rs) {
    if (rs.c != nullptr) rs.c->Scale = Clamp16(ExtractValue(rs.line));
}

void CMD_STATLINE(ReaderState& rs) {
    if (rs.c == nullptr) return;
    for (int t = 1; t <= NUMGEARSTATS; ++t) {
        if (LineDone(rs.line)) break;
        rs.c->Stat[t] = Clamp16(ExtractValue(rs.line));
    }
}

void CMD_ARCH(ReaderState& rs) {
    const std::string name = TakeRest(rs.line);
    InstallGear(rs, GG_CHARACTER, 0, 0);
    if (rs.c != nullptr) SetGearSAtt(rs, rs.c, "Name <" + name + ">");
}

void CMD_ROOM(ReaderState& rs) {
    const int64_t w = ExtractValue(rs.line);
    const int64_t h = ExtractValue(rs.line);
    InstallGear(rs, GG_MAPFEATURE, -1, 0);
    const int64_t r1 = Random(2);
    const int64_t r2 = Random(2);
    const int64_t r3 = Random(2);
    const int64_t r4 = Random(2);
    if (rs.c == nullptr) return;
    rs.c->Stat[STAT_MFWIDTH] = static_cast<int16_t>(std::clamp<int64_t>(w + r1 - r2, 5, 25));
    rs.c->Stat[STAT_MFHEIGHT] = static_cast<int16_t>(std::clamp<int64_t>(h + r3 - r4, 5, 15));
}

void CMD_SETALLY(ReaderState& rs, bool ally) {
    if (rs.c == nullptr) return;
    while (!LineDone(rs.line)) {
        const int16_t n = Clamp16(ExtractValue(rs.line));
        if (rs.c->G == GG_FACTION) {
            if (ally) {
                SetNAtt(rs.c->NA, NAG_FACTIONSCORE, n, 10);
            } else {
                AddNAtt(rs.c->NA, NAG_FACTIONSCORE, n, -10);
            }
        } else {
            SetNAtt(rs.c->NA, NAG_SIDEREACTION, n, ally ? 1 : -1);
        }
    }
}

void CMD_NPC(ReaderState& rs) {
    // A lookup always uses up its line: a name that is not found must not be
    // read on as commands.
    if (rs.it == nullptr) {
        ErrorMessage_Fork("ERROR: CMD_NPC() it = Nil");
        rs.line.clear();
        return;
    }
    const std::string name = TakeRest(rs.line);
    if (name.empty()) ErrorMessage_Fork("ERROR: CMD_NPC() TheLine is blank.");
    GearPtr npc = LoadNewNPC(name);
    if (npc == nullptr) {
        ErrorMessage_Fork("ERROR: CMD_NPC() NPC = Nil");
        return;
    }
    SetSAtt(npc->SA, "JOB <" + name + ">");
    Meta_InsertPartIntoIt(rs, npc);
}

// MONSTER and STC: a failed lookup is reported by the loader itself.
void CMD_LoadedPart(ReaderState& rs, const char* command, GearPtr (*load)(const std::string&)) {
    if (rs.it == nullptr) {
        ErrorMessage_Fork(std::string("ERROR: CMD_") + command + "() it = Nil");
        rs.line.clear();
        return;
    }
    const std::string name = TakeRest(rs.line);
    Meta_InsertPartIntoIt(rs, load(name));
}

// Adds draws to the age offset while it stays on the wrong side of the
// bound; after MAX_AGE_DRAWS draws the offset is put just past the bound.
void MoveAge(GearPtr pc, bool young) {
    int draws = 0;
    auto inBand = [&] {
        const int32_t age = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE);
        return young ? age >= 0 : age <= 20;
    };
    while (inBand()) {
        if (++draws > MAX_AGE_DRAWS) {
            ErrorMessage_Fork(std::string("WARNING: CHARDESC ") + (young ? "YOUNG" : "OLD") +
                              " age offset out of range, set to " + (young ? "-1" : "21"));
            SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, young ? -1 : 21);
            return;
        }
        const int32_t d = young ? -(Random(6) + 1) : Random(20) + 1;
        AddNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_DAGE, d);
    }
}

void CMD_CHARDESC(ReaderState& rs) {
    if (rs.c == nullptr || rs.c->G != GG_CHARACTER) {
        ErrorMessage_Fork("ERROR: CMD_CHARDESC() needs a character in " + rs.fileName + ":" +
                          BStr(rs.lineNumber));
        rs.line.clear();
        return;
    }
    GearPtr pc = rs.c;
    while (!LineDone(rs.line)) {
        const std::string w = ExtractWord(rs.line);
        for (int16_t g = 0; g < 4; ++g) {
            if (w == UpCase(GenderName[g])) SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, g);
        }
        for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
            const int32_t v = NAttValue(pc->NA, NAG_CHARDESCRIPTION, -t);
            if (w == UpCase(PTraitName[t].Positive)) {
                SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -t, v < 25 ? 25 : v + 10);
            } else if (w == UpCase(PTraitName[t].Negative)) {
                SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -t, v > -25 ? -25 : v - 10);
            }
        }
        if (w == "YOUNG") MoveAge(pc, true);
        if (w == "OLD") MoveAge(pc, false);
    }
}

void CMD_EQUIPCHAR(ReaderState& rs) {
    if (rs.c == nullptr || rs.c->G != GG_CHARACTER || Standard_Equipment_List == nullptr) return;
    SelectCombatEquipment(rs.c, Standard_Equipment_List, ExtractValue(rs.line));
}

// One macro parameter: the next word of the design line for "?n" (n when
// the line is used up), else the definition's number.
int32_t GetMacroValue(const MacroParam& p, ReaderState& rs) {
    if (p.fromLine && !LineDone(rs.line)) return ExtractValue(rs.line);
    return p.value;
}

// The "S" macro: statistic slot of the current gear, when it is 1..8.
void AssignStat(ReaderState& rs, int32_t slot, int32_t value) {
    if (rs.c != nullptr && slot >= 1 && slot <= NUMGEARSTATS) rs.c->Stat[slot] = Clamp16(value);
}

// The "N" macro: a numeric attribute of the current gear (0 removes it).
void AssignNAtt(ReaderState& rs, int32_t g, int32_t s, int32_t v) {
    if (rs.c != nullptr) SetNAtt(rs.c->NA, Clamp16(g), Clamp16(s), v);
}

void CheckMacros(ReaderState& rs, const std::string& word) {
    const MacroDef def = MacroDefinition(rs, word);
    if (def.command == 'G') {
        const int32_t g = GetMacroValue(def.params[0], rs);
        const int32_t s = GetMacroValue(def.params[1], rs);
        const int32_t v = GetMacroValue(def.params[2], rs);
        InstallGear(rs, Clamp16(g), Clamp16(s), Clamp16(v));
    } else if (def.command == 'S') {
        const int32_t i = GetMacroValue(def.params[0], rs);
        const int32_t v = GetMacroValue(def.params[1], rs);
        AssignStat(rs, i, v);
    } else if (def.command == 'N') {
        const int32_t g = GetMacroValue(def.params[0], rs);
        const int32_t s = GetMacroValue(def.params[1], rs);
        const int32_t v = GetMacroValue(def.params[2], rs);
        AssignNAtt(rs, g, s, v);
    }
}

enum class Command { None, Mod, Sub, Inv, End, Size, Arch, Statline, Room, SetAlly, SetEnemy, Npc, Scale, CharDesc,
                     Monster, Stc, EquipChar };

// The command word, found by its length first: every word of every line is
// looked up here before it is tried as a macro.
Command CommandOf(const std::string& w) {
    switch (w.size()) {
        case 3:
            if (w == "MOD") return Command::Mod;
            if (w == "SUB") return Command::Sub;
            if (w == "INV") return Command::Inv;
            if (w == "END") return Command::End;
            if (w == "NPC") return Command::Npc;
            if (w == "STC") return Command::Stc;
            break;
        case 4:
            if (w == "SIZE") return Command::Size;
            if (w == "ARCH") return Command::Arch;
            if (w == "ROOM") return Command::Room;
            break;
        case 5:
            if (w == "SCALE") return Command::Scale;
            break;
        case 7:
            if (w == "SETALLY") return Command::SetAlly;
            if (w == "MONSTER") return Command::Monster;
            break;
        case 8:
            if (w == "STATLINE") return Command::Statline;
            if (w == "SETENEMY") return Command::SetEnemy;
            if (w == "CHARDESC") return Command::CharDesc;
            break;
        case 9:
            if (w == "EQUIPCHAR") return Command::EquipChar;
            break;
        default:
            break;
    }
    return Command::None;
}

void DispatchWord(ReaderState& rs, const std::string& w) {
    switch (CommandOf(w)) {
        case Command::Mod: CMD_MOD(rs); break;
        case Command::Sub: rs.dest = SLOT_SUB; break;
        case Command::Inv: rs.dest = SLOT_INV; break;
        case Command::End: CMD_END(rs); break;
        case Command::Size: CMD_SIZE(rs); break;
        case Command::Arch: CMD_ARCH(rs); break;
        case Command::Statline: CMD_STATLINE(rs); break;
        case Command::Room: CMD_ROOM(rs); break;
        case Command::SetAlly: CMD_SETALLY(rs, true); break;
        case Command::SetEnemy: CMD_SETALLY(rs, false); break;
        case Command::Npc:
            ForgetListState(rs);
            CMD_NPC(rs);
            break;
        case Command::Scale: CMD_SCALE(rs); break;
        case Command::CharDesc: CMD_CHARDESC(rs); break;
        case Command::Monster:
            ForgetListState(rs);
            CMD_LoadedPart(rs, "MONSTER", LoadNewMonster);
            break;
        case Command::Stc:
            ForgetListState(rs);
            CMD_LoadedPart(rs, "STC", LoadNewSTC);
            break;
        case Command::EquipChar:
            ForgetListState(rs);
            CMD_EQUIPCHAR(rs);
            break;
        case Command::None: CheckMacros(rs, w); break;
    }
}

// UpCase(RetrieveAPreamble(line)) is NAME, NAME_I18N or NAME_RENAME.
bool IsNameKey(const std::string& line) {
    const size_t lt = line.find('<');
    if (lt == std::string::npos || lt < 2) return false;
    const std::string_view key(line.data(), lt - 1);
    auto same = [&key](std::string_view upper) {
        if (key.size() != upper.size()) return false;
        for (size_t i = 0; i < key.size(); ++i) {
            const char c = key[i] >= 'a' && key[i] <= 'z' ? static_cast<char>(key[i] - 'a' + 'A') : key[i];
            if (c != upper[i]) return false;
        }
        return true;
    };
    return same("NAME") || same("NAME_I18N") || same("NAME_RENAME");
}

void ProcessLine(ReaderState& rs, std::string line) {
    if (line.find('<') != std::string::npos) {
        if (IsNameKey(line)) Set_Check_DuplicateNames(RetrieveAString(line));
        if (rs.c != nullptr) SetGearSAtt(rs, rs.c, line);
        return;
    }
    rs.line = UpCase(std::move(line));
    while (!LineDone(rs.line)) {
        const size_t before = rs.line.size();
        const std::string w = ExtractWord(rs.line);
        if (rs.line.size() >= before) {
            // A byte the word splitter cannot take; drop it so the line ends.
            DeleteFirstChar(rs.line);
            continue;
        }
        DispatchWord(rs, w);
    }
}

// Bytes of a line kept while it is read: enough to tell a line that is too
// long and to cut it on a whole character.
constexpr size_t kKeptLineBytes = static_cast<size_t>(MAXLINELENGTH) + 8;

int CountBodies(GearPtr mek, GearPtr& firstBody) {
    int n = 0;
    firstBody = nullptr;
    for (GearPtr p = mek->SubCom; p != nullptr; p = p->Next) {
        if (GearPresent(p) && p->G == GG_MODULE && p->S == GS_BODY) {
            if (n == 0) firstBody = p;
            ++n;
        }
    }
    return n;
}

bool HasDirectPart(GearPtr host, int16_t g, int16_t s) {
    for (GearPtr p = host->SubCom; p != nullptr; p = p->Next) {
        if (GearPresent(p) && p->G == g && p->S == s) return true;
    }
    return false;
}

void AddSupport(GearPtr body, int16_t s, int16_t v) {
    GearPtr part = NewGear(body);
    if (part == nullptr) return;
    part->G = GG_SUPPORT;
    part->S = s;
    part->V = v;
    InitGear(part);
    InsertSubCom(body, part);
}

int CountCockpits(GearPtr list) {
    int n = 0;
    for (GearPtr p = list; p != nullptr; p = p->Next) {
        if (!GearPresent(p)) continue;
        if (p->G == GG_COCKPIT) ++n;
        n += CountCockpits(p->SubCom);
    }
    return n;
}

void ThrowOutMecha(GearPtr mek, const char* why) {
    ErrorMessage_Fork(std::string("ERROR: CheckMechaMetrics() ") + why + " \"" + GearName(mek) + "\" at \"" +
                      GearName(FindMaster(mek)) + "\"");
    mek->G = GG_ABSOLUTELYNOTHING;
    CheckAndNil_Pointer("CheckMechaMetrics()", mek, false);
}

}  // namespace

// ---------------------------------------------------------------------------
// The reader

GearPtr ReadGear(std::istream& f, const std::string& fileName) {
    ReaderState rs;
    rs.fileName = fileName;
    std::string raw;
    TextLineSource src = OpenTextLines(f, kKeptLineBytes, false);
    while (NextTextLine(src, raw)) {
        ++rs.lineNumber;
        bool broken = false;
        bool notice = false;
        if (raw.size() < static_cast<size_t>(MAXLINELENGTH)) {
            notice = raw.size() >= static_cast<size_t>(WARNINGLINELENGTH);
        } else {
            raw.resize(WholeCharPrefix(raw, MAXLINELENGTH));
            broken = true;
        }
        DeleteWhiteSpace(raw);
        if (raw.empty() || raw[0] == '%') continue;
        if (broken) {
            ErrorMessage_Fork("ERROR: Line is too long in " + fileName + ":" + BStr(rs.lineNumber));
        } else if (notice) {
            ErrorMessage_Fork("NOTICE: Line is too long in " + fileName + ":" + BStr(rs.lineNumber));
        }
        ProcessLine(rs, std::move(raw));
    }
    ReleaseTextLines(src);
    ForgetListState(rs);
    CheckValidity(rs.it);
    return rs.it;
}

void CheckValidity(GearPtr& it) {
    ComponentScan(it);
    MetricScan(it);
}

void ComponentScan(GearPtr it) {
    for (GearPtr g = it; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        CheckGearRange(g);
        ComponentScan(g->SubCom);
        ComponentScan(g->InvCom);
    }
}

void MetricScan(GearPtr& head) {
    GearPtr g = head;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (GearPresent(g)) {
            if (g->G == GG_MECHA) CheckMechaMetrics(g);
            if (g->G == GG_ABSOLUTELYNOTHING) {
                ErrorMessage_Fork("ERROR: MetricScan() \"" + GearName(g) + "\" at \"" + GearName(FindMaster(g)) +
                                  "\"");
                RemoveGear(head, g);
            } else {
                MetricScan(g->SubCom);
                MetricScan(g->InvCom);
            }
        }
        g = next;
    }
}

void CheckMechaMetrics(GearPtr it) {
    if (!GearPresent(it)) return;
    GearPtr body = nullptr;
    const int bodies = CountBodies(it, body);
    if (body != nullptr && !CHEAT_MECHACUSTOMIZE_FREESUPPORT) {
        if (SAttValue(it->SA, "CUSTOM_ENGINE").empty() && !HasDirectPart(body, GG_SUPPORT, GS_ENGINE)) {
            AddSupport(body, GS_ENGINE, body->V);
        }
        if (!HasDirectPart(body, GG_SUPPORT, GS_GYRO)) AddSupport(body, GS_GYRO, 1);
    }
    if (bodies != 1) ThrowOutMecha(it, "(Body <> 1)");
    if (CountCockpits(it->SubCom) != 1) ThrowOutMecha(it, "(CPit <> 1)");
}

// ---------------------------------------------------------------------------
// Module

void LoadParserMacros() {
    DisposeSAtt(Parser_Macros);
    Parser_Macros = LoadStringList(PARSER_MACRO_FILE);
    if (Parser_Macros == nullptr) {
        ErrorMessage_Fork(std::string("ERROR: No design-file macros in ") + PARSER_MACRO_FILE);
    }
}
