// Attribute lists, string lists and their files, and the start-up paths.
//
// Node allocation and release go through NewNode/FreeNode below so that
// every node is reported to the memory trace and to the tracked-pointer
// registry in exactly one place.  Freed nodes are poisoned before release
// (G = S = V = -32768 or the line "@", and a successor with all bits set);
// nothing reads them afterwards.
#include "core/gears_base.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <new>

#include "core/errmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "platform/atomicfile.h"
#include "platform/dirlist.h"
#include "platform/paths.h"

// Builds, searches, edits and frees the singly linked attribute and string lists, moves string
// lists to and from files, and sets up the folders used at start-up. The setters look a node up
// first, then overwrite it, add one or mark it removed; a marked node stays linked until a purge
// walks the list, so pointers and walks in progress survive a removal. String lines are added
// through AppendLine, which trusts the tail its caller hands over. A reader filling a long list
// can keep an SAttIndex beside it, which stays right only if every later change goes through it.
// At start-up the paths must be set before the folders are checked.
std::string CONFIG_DIRECTORY;
std::string CONFIG_FILE;
std::string SAVE_GAME_DIRNAME;
std::string SAVE_GAME_DIRECTORY;
std::string SAVE_CHARACTER_BASE;
std::string SAVE_UNIT_BASE;
std::string SAVE_CAMPAIGN_BASE;
std::string SAVE_CAMPAIGN_ADDRESSBOOK_BASE;
bool STARTUP_OK = true;
std::string APPLICATION_NAME;

namespace {

constexpr const char* kRemovedLine = "@";
constexpr const char* kStringListHeader = "%%% File saved by SaveStringList %%%";

// A pointer value with all bits set, written into the links of freed nodes.
template <typename T>
T* PoisonPointer() {
    // The value is not null, so a walk that tests for null would not mistake a freed node for the
    // end of a list.
    return reinterpret_cast<T*>(std::numeric_limits<uintptr_t>::max());
}

// Bytes outside a to z pass unchanged, so the result does not depend on the locale and bytes of
// encoded non-ASCII text stay intact.
char UpAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Writes the removed mark.  (Filled in place rather than assigned from a
// C string, which trips a false -Wrestrict warning of GCC 12.)
void MarkLineRemoved(std::string& line) { line.assign(1, '@'); }


// --- numeric nodes

NAttPtr NewNAttNode() {
    // The nothrow form turns a failed allocation into null, which the list functions test for. The
    // new address is reported too, since it may be that of a node freed earlier.
    NAttPtr node = new (std::nothrow) NAtt;
    if (node == nullptr) return nullptr;
    Trace_MemoryLeak("CreateNAtt() New", node);
    CheckAndNil_NewPointer("CreateNAtt() New", node, true);
    return node;
}

void FreeNAttNode(NAttPtr node, std::string_view message) {
    // Both reports come before the poisoning and the delete, while the node is still whole. The
    // caller must already have unlinked it or saved its Next, because that field is overwritten
    // here.
    Trace_MemoryLeak(message, node);
    CheckAndNil_Pointer(message, node, true);
    node->G = GG_FREED;
    node->S = GG_FREED;
    node->V = -32768;
    node->Next = PoisonPointer<NAtt>();
    delete node;
}

// G alone decides. The test covers both the removal mark -32767 and the freed value -32768.
bool NAttRemoved(const NAtt* node) { return node->G < GG_LOWEST_PRESENT; }

void MarkNAttRemoved(NAttPtr node) {
    // Next is left as it is, so a loop standing on this node, such as the one in StripNAtt, can go
    // on after marking it.
    node->G = NAG_DISPOSENA;
    node->S = NAS_DISPOSENA;
    node->V = NAV_DISPOSENA;
}

// --- string nodes

SAttPtr NewSAttNode() {
    SAttPtr node = new (std::nothrow) SAtt;
    if (node == nullptr) return nullptr;
    Trace_MemoryLeak("CreateSAtt() New", node);
    CheckAndNil_NewPointer("CreateSAtt() New", node, true);
    return node;
}

void FreeSAttNode(SAttPtr node, std::string_view message) {
    Trace_MemoryLeak(message, node);
    CheckAndNil_Pointer(message, node, true);
    MarkLineRemoved(node->Info);
    node->Next = PoisonPointer<SAtt>();
    delete node;
}

// Counted by NumSAtts: not empty and not beginning with "@".
bool SAttCounts(const SAtt* node) { return !node->Info.empty() && node->Info[0] != '@'; }

// Appends a line after tail (the list's last node, or none for an empty
// list) in constant time; tail becomes the new node.
SAttPtr AppendLine(SAttPtr& list, SAttPtr& tail, std::string_view line) {
    // A null tail makes the new node the head, so it may be passed only for an empty list;
    // otherwise the existing nodes would be lost. When the allocation fails, list and tail are
    // both unchanged.
    SAttPtr node = NewSAttNode();
    if (node == nullptr) return nullptr;
    node->Info = CutText(std::string(line));
    if (tail == nullptr) {
        list = node;
    } else {
        tail->Next = node;
    }
    tail = node;
    return node;
}

SAttPtr SelectCountedSAtt(SAttPtr list, bool useRndX) {
    const int16_t count = NumSAtts(list);
    // With no counted line the function returns before either generator is asked for a number.
    if (count < 1) return nullptr;
    const int32_t r = useRndX ? RndX(static_cast<uint16_t>(count)) : Random(count);
    // The draw counts from 0 and RetrieveSAtt from 1, hence the added 1: with three counted lines,
    // a draw of 0 picks the first and 2 the third.
    return RetrieveSAtt(list, r + 1);
}

// True when the line begins with the upper-cased prefix, ASCII case ignored.
bool HeadMatches(const std::string& upPrefix, const std::string& line) {
    // The length test keeps the index below inside the line. An empty prefix passes it and matches
    // every line. Only the line is folded here, so the caller must upper-case the prefix first.
    if (line.size() < upPrefix.size()) return false;
    for (size_t i = 0; i < upPrefix.size(); ++i) {
        if (UpAscii(line[i]) != upPrefix[i]) return false;
    }
    return true;
}

// --- files

bool EndsInDelimiter(const std::string& path) {
    return !path.empty() && (path.back() == '\\' || path.back() == PlatformPathSeparator());
}

// Creates a missing user folder with its two log lines; ends the program
// when it cannot be made.  The two lines are notices of a first start, not
// errors: they never raise the error box of the GDI program.
void EnsureDirectory(const std::string& gamePath) {
    const std::string path = NativePath(gamePath);
    if (PlatformDirectoryExists(path)) return;
    ErrorMessage_Fork("Directory \"" + path + "\" is not found.");
    ErrorMessage_Fork("Making a directory \"" + path + "\" ...");
    if (!PlatformMakeDirectory(path)) {
        ErrorMessage("Can not make a directory.");
        std::exit(1);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Numeric attributes

NAttPtr CreateNAtt(NAttPtr& list) {
    NAttPtr node = NewNAttNode();
    if (node == nullptr) return nullptr;
    // Inserting at the head avoids a walk, and makes FindNAtt meet the newest node first. Until
    // the caller fills it in, the node reads as group 0, slot 0, value 0.
    node->Next = list;
    list = node;
    return node;
}

NAttPtr FindNAtt(NAttPtr list, int16_t G, int16_t S) {
    for (NAttPtr n = list; n != nullptr; n = n->Next) {
        if (n->G == G && n->S == S) return n;
    }
    return nullptr;
}

int32_t NAttValue(NAttPtr list, int16_t G, int16_t S) {
    int32_t v = 0;
    for (NAttPtr n = list; n != nullptr; n = n->Next) {
        // The walk goes on after a match, so two nodes of the same group and slot holding 5 and
        // then 9 read as 9. SetNAtt and AddNAtt keep to one node by calling FindNAtt before they
        // create.
        if (n->G == G && n->S == S) v = n->V;
    }
    return v;
}

NAttPtr SetNAtt(NAttPtr& list, int16_t G, int16_t S, int32_t V) {
    NAttPtr node = FindNAtt(list, G, S);
    if (node == nullptr) {
        if (V == 0) return nullptr;
        node = CreateNAtt(list);
        if (node == nullptr) return nullptr;
        node->G = G;
        node->S = S;
        node->V = V;
    } else if (V == 0) {
        // Marking overwrites G and S, so later lookups of this pair miss the node and a new value
        // gets a new node at the head. The pointer returned here then refers to a marked node that
        // the next purge frees.
        RemoveNAtt(list, node);
    } else {
        node->V = V;
    }
    return node;
}

NAttPtr AddNAtt(NAttPtr& list, int16_t G, int16_t S, int32_t delta) {
    NAttPtr node = FindNAtt(list, G, S);
    if (node == nullptr) {
        node = CreateNAtt(list);
        if (node == nullptr) return nullptr;
        node->G = G;
        node->S = S;
        node->V = delta;
    } else {
        // The sum is made in 64 bits so that it can be clamped instead of overflowing: 2147483600
        // plus 100 gives 2147483700, which is stored as 2147483647.
        int64_t sum = static_cast<int64_t>(node->V) + delta;
        if (sum < V_MIN) sum = V_MIN;
        if (sum > V_MAX) sum = V_MAX;
        node->V = static_cast<int32_t>(sum);
    }
    // This catches both a sum such as 3 plus -3 and a node just created with a delta of 0. In
    // either case the caller gets the marked node back, not null, unlike SetNAtt with 0 for an
    // absent pair.
    if (node->V == 0) RemoveNAtt(list, node);
    return node;
}

void RemoveNAtt(NAttPtr& list, NAttPtr node) {
    if (node != nullptr) MarkNAttRemoved(node);
}

void PurgeNAtt(NAttPtr& list) {
    // link is the address of the pointer that leads to the current node, either the head or the
    // Next of the last node kept, so removing the first node needs no special case. After a
    // removal link stays put and already leads to the successor, so runs of marked nodes are all
    // freed.
    NAttPtr* link = &list;
    while (*link != nullptr) {
        NAttPtr node = *link;
        if (NAttRemoved(node)) {
            *link = node->Next;
            FreeNAttNode(node, "PurgeNAtt() Dispose");
        } else {
            link = &node->Next;
        }
    }
}

void DisposeNAtt(NAttPtr& list) {
    NAttPtr node = list;
    // The head is cleared before any node goes, so nothing that looks at the list during the
    // reports finds a half-freed chain.
    list = nullptr;
    while (node != nullptr) {
        // Next has to be read first, as FreeNAttNode poisons it.
        NAttPtr next = node->Next;
        FreeNAttNode(node, "DisposeNAtt() Dispose");
        node = next;
    }
}

namespace {
void StripNAttList(GearPtr list, int16_t G) {
    for (GearPtr g = list; g != nullptr; g = g->Next) StripNAtt(g, G);
}
}  // namespace

void StripNAtt(GearPtr gear, int16_t G) {
    // StripNAtt and StripNAttList call each other: siblings are handled by a loop and child lists
    // by recursion, so the depth follows the nesting of the tree. The siblings of the gear passed
    // in are not touched.
    if (gear == nullptr) return;
    for (NAttPtr n = gear->NA; n != nullptr; n = n->Next) {
        if (n->G == G) MarkNAttRemoved(n);
    }
    StripNAttList(gear->InvCom, G);
    StripNAttList(gear->SubCom, G);
}

// ---------------------------------------------------------------------------
// String attributes

SAttPtr CreateSAtt(SAttPtr& list) {
    // Finding the tail costs a walk of the whole list on every call. Code that adds many lines
    // should keep its own tail and use StoreSAttAfter.
    SAttPtr tail = LastSAtt(list);
    return AppendLine(list, tail, {});
}

SAttPtr StoreSAtt(SAttPtr& list, const std::string& line) {
    SAttPtr tail = LastSAtt(list);
    return AppendLine(list, tail, line);
}

SAttPtr StoreSAttAfter(SAttPtr& list, SAttPtr& tail, const std::string& line) {
    return AppendLine(list, tail, line);
}

SAttPtr LastSAtt(SAttPtr list) {
    if (list == nullptr) return nullptr;
    while (list->Next != nullptr) list = list->Next;
    return list;
}

bool LabelsMatch(std::string_view line, std::string_view label) {
    if (line.empty() || label.empty()) return false;
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        while (j < label.size() && IsBlank(label[j])) ++j;
        // Blanks on both sides have been skipped by now, so when the label is used up, line[i] is
        // the first non-blank character after the key. "Job Name <x>" matches the label "JOBNAME",
        // while "JOB" fails because N follows instead of "<".
        if (i >= line.size() || j >= label.size()) break;
        if (UpAscii(line[i]) != UpAscii(label[j])) break;
        ++i;
        ++j;
    }
    return j >= label.size() && i < line.size() && line[i] == '<';
}

SAttPtr FindSAtt(SAttPtr list, std::string_view label) {
    // LabelsMatch compares without case, which is the same as upper-casing
    // the label first.
    for (SAttPtr n = list; n != nullptr; n = n->Next) {
        if (LabelsMatch(n->Info, label)) return n;
    }
    return nullptr;
}

std::string RetrieveAString(std::string_view line) {
    const size_t lt = line.find('<');
    if (lt == std::string_view::npos) return {};
    // The first ">" of the whole line is taken, so one standing before the "<" gives an empty
    // value. "NAME <a>b>" gives "a", and "NAME <abc" without a ">" gives "abc".
    const size_t gt = line.find('>');
    if (gt == std::string_view::npos) return std::string(line.substr(lt + 1));
    if (gt < lt) return {};
    return std::string(line.substr(lt + 1, gt - lt - 1));
}

std::string SAttValue(SAttPtr list, std::string_view label) {
    SAttPtr node = FindSAtt(list, label);
    return node == nullptr ? std::string() : RetrieveAString(node->Info);
}

std::string GearSAttValue(GearPtr gear, std::string_view label) {
    return gear == nullptr ? std::string() : SAttValue(gear->SA, label);
}

int16_t SAttValueToInt(SAttPtr list, std::string_view label) {
    std::string value = SAttValue(list, label);
    if (value.empty()) return 0;
    const int32_t v = ExtractValue(value);
    // Values outside 16 bits stop at the nearest end, so a stored 70000 reads as 32767 instead of
    // wrapping.
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(v);
}

namespace {

// Whether RetrieveAString of the line is not empty, without making it.
bool HasAStringValue(std::string_view line) {
    // These branches mirror RetrieveAString one for one and must change together with it, because
    // SetSAtt decides between storing and removing by this answer. "X <>" and "X <" both count as
    // having no value.
    const size_t lt = line.find('<');
    if (lt == std::string_view::npos) return false;
    const size_t gt = line.find('>');
    if (gt == std::string_view::npos) return lt + 1 < line.size();
    return gt > lt + 1;
}

}  // namespace

SAttPtr SetSAtt(SAttPtr& list, const std::string& line) {
    const std::string_view key = PeekWord(line);
    // A line without a key is never looked up, so with a value it is appended. A removed node
    // holds "@" without a "<" and no longer matches its old key; setting that key again therefore
    // adds a node at the end.
    SAttPtr node = key.empty() ? nullptr : FindSAtt(list, key);
    if (HasAStringValue(line)) {
        if (node == nullptr) node = CreateSAtt(list);
        if (node != nullptr) node->Info = CutText(std::string(line));
    } else if (node != nullptr) {
        RemoveSAtt(list, node);
    }
    return node;
}

// --- the index beside a list being filled

namespace {

// Keys are indexed for the first kIndexedKeys "<" of a line; a label with
// that many "<" of its own is looked up by walking the list.
constexpr int kIndexedKeys = 4;
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Upper-casing makes the hash ignore case as LabelsMatch does. The cast to an unsigned byte keeps
// a character above 127 from being sign-extended where char is signed.
uint64_t HashStep(uint64_t h, char c) { return (h ^ static_cast<uint8_t>(UpAscii(c))) * kFnvPrime; }

// The hashes of the line's keys: the blanks-removed, upper-cased text before
// each of its first "<" (LabelsMatch's notion of a key), in order.
int LineKeyHashes(std::string_view line, std::array<uint64_t, kIndexedKeys>& out) {
    int n = 0;
    uint64_t h = kFnvOffset;
    bool any = false;
    for (char c : line) {
        if (IsBlank(c)) continue;
        if (c == '<') {
            // The hash is stored before the "<" itself is mixed in. "A<B<x>" therefore yields the
            // keys "A" and "A<B", the two labels LabelsMatch would accept for it. A line that
            // begins with "<" records nothing for the empty text before it.
            if (any) out[static_cast<size_t>(n++)] = h;
            if (n == kIndexedKeys) break;
        }
        h = HashStep(h, c);
        any = true;
    }
    return n;
}

void IndexNode(SAttIndex& index, SAttPtr node) {
    std::array<uint64_t, kIndexedKeys> keys{};
    const int n = LineKeyHashes(node->Info, keys);
    // at() throws for an unknown node, so the node's place must be entered in order before this
    // call.
    const uint64_t place = index.order.at(node);
    for (int i = 0; i < n; ++i) {
        auto [it, added] = index.first.emplace(keys[static_cast<size_t>(i)], node);
        // An existing entry gives way only to a node standing earlier in the list. If the node at
        // place 7 gains a key held by place 3, the entry stays; if place 9 held it, the entry
        // moves to 7.
        if (!added && index.order.at(it->second) > place) it->second = node;
    }
}

void BuildSAttIndex(SAttPtr list, SAttIndex& index) {
    index.first.clear();
    index.order.clear();
    index.tail = nullptr;
    index.count = 0;
    for (SAttPtr n = list; n != nullptr; n = n->Next) {
        // Places count up from 0 in list order, so during the build the first node to bring a key
        // keeps it.
        index.order[n] = index.count++;
        IndexNode(index, n);
        index.tail = n;
    }
    index.built = true;
}

// After the node's line changed from `old`: every key whose first node it
// was passes to the next node holding that key, and its new keys are added.
void ReindexNode(SAttIndex& index, SAttPtr node, const std::string& old) {
    std::array<uint64_t, kIndexedKeys> before{}, after{};
    const int nb = LineKeyHashes(old, before);
    const int na = LineKeyHashes(node->Info, after);
    // This is the usual case of a changed value: "HP <3>" becoming "HP <5>" keeps the same key
    // hashes, and the search for successors is skipped.
    if (nb == na && std::equal(before.begin(), before.begin() + nb, after.begin())) return;
    for (int i = 0; i < nb; ++i) {
        const uint64_t key = before[static_cast<size_t>(i)];
        auto it = index.first.find(key);
        // If another node is on record for the key, it stands earlier and stays the right answer.
        if (it == index.first.end() || it->second != node) continue;
        index.first.erase(it);
        // Only later nodes need searching, since this node was the first with the key. If none has
        // it, the entry stays erased and a lookup reports the key as absent.
        for (SAttPtr n = node->Next; n != nullptr; n = n->Next) {
            std::array<uint64_t, kIndexedKeys> keys{};
            const int k = LineKeyHashes(n->Info, keys);
            if (std::find(keys.begin(), keys.begin() + k, key) != keys.begin() + k) {
                index.first.emplace(key, n);
                break;
            }
        }
    }
    // A key in both the old and the new line may just have passed to a later node; IndexNode takes
    // it back because this node's place is lower.
    IndexNode(index, node);
}

}  // namespace

bool SAttListShorterThan(SAttPtr list, int n) {
    for (; list != nullptr; list = list->Next) {
        // With n at 16, a list of 15 nodes runs out first and gives true, while the sixteenth node
        // brings n to 0 and gives false.
        if (--n <= 0) return false;
    }
    return true;
}

SAttPtr SetSAttFilling(SAttPtr& list, SAttIndex& index, const std::string& line) {
    // The built flag is tested first, so once an index exists every line goes through it. Before
    // that, SetSAtt may change the list freely because the index is built from the list as it then
    // stands.
    if (!index.built && SAttListShorterThan(list, SATT_INDEX_FROM)) return SetSAtt(list, line);
    return SetSAttIndexed(list, index, line);
}

SAttPtr FindSAttFilling(SAttPtr list, SAttIndex& index, std::string_view label) {
    if (!index.built && SAttListShorterThan(list, SATT_INDEX_FROM)) return FindSAtt(list, label);
    return FindSAttIndexed(list, index, label);
}

SAttPtr FindSAttIndexed(SAttPtr list, SAttIndex& index, std::string_view label) {
    if (!index.built) BuildSAttIndex(list, index);
    if (label.empty()) return nullptr;
    uint64_t h = kFnvOffset;
    int angles = 0;
    bool any = false;
    for (char c : label) {
        if (IsBlank(c)) continue;
        if (c == '<') ++angles;
        h = HashStep(h, c);
        any = true;
    }
    // A label holding 3 "<" is the text before a line's fourth one, the last key that is indexed;
    // with 4 or more the list is walked. A label of blanks alone is walked too, as no key is
    // recorded for empty text.
    if (!any || angles >= kIndexedKeys) return FindSAtt(list, label);
    const auto it = index.first.find(h);
    // Every key this label could equal has been recorded, so a missing hash proves the label
    // absent. A hit proves nothing by itself, so the text is compared below.
    if (it == index.first.end()) return nullptr;
    if (LabelsMatch(it->second->Info, label)) return it->second;
    return FindSAtt(list, label);  // two keys with one hash
}

SAttPtr SetSAttIndexed(SAttPtr& list, SAttIndex& index, const std::string& line) {
    if (!index.built) BuildSAttIndex(list, index);
    const std::string_view key = PeekWord(line);
    SAttPtr node = key.empty() ? nullptr : FindSAttIndexed(list, index, key);
    const bool hasValue = HasAStringValue(line);
    if (node == nullptr) {
        if (!hasValue) return nullptr;
        // AppendLine moves index.tail on to the new node, which keeps the next append from walking
        // the list.
        node = AppendLine(list, index.tail, line);
        if (node == nullptr) return nullptr;
        // The place must be entered before IndexNode, which looks it up.
        index.order[node] = index.count++;
        IndexNode(index, node);
        return node;
    }
    // The old text is copied before it is overwritten, because ReindexNode needs it to find the
    // keys the node gives up. A removed node becomes "@", which has no keys, but stays linked, so
    // the tail and the places of the others still hold.
    const std::string old = node->Info;
    if (hasValue) {
        node->Info = CutText(std::string(line));
    } else {
        RemoveSAtt(list, node);
    }
    ReindexNode(index, node, old);
    return node;
}

SAttPtr AddSAtt(SAttPtr& list, const std::string& label, const std::string& value) {
    const std::string up = UpCase(label);
    int64_t N = 1;
    for (SAttPtr n = list; n != nullptr; n = n->Next) {
        std::string rest = n->Info;
        const std::string word = UpCase(ExtractWord(rest));
        if (word.compare(0, up.size(), up) != 0) continue;
        std::string number = word.substr(up.size());
        const int64_t found = ExtractValue(number);
        // The number is one above the highest found and gaps are not filled: with LOG1 and LOG4
        // present, the label "log" gives LOG5. N has 64 bits so that adding 1 to a 32-bit maximum
        // does not wrap.
        if (found >= N) N = found + 1;
    }
    // The new key is not in the list yet, so an empty value makes SetSAtt store nothing and return
    // null.
    return SetSAtt(list, up + std::to_string(N) + " <" + value + ">");
}

void RemoveSAtt(SAttPtr& list, SAttPtr node) {
    if (node != nullptr) MarkLineRemoved(node->Info);
}

void PurgeSAtt(SAttPtr& list) {
    SAttPtr* link = &list;
    while (*link != nullptr) {
        SAttPtr node = *link;
        // Only a line that is exactly "@" is freed. A longer line beginning with "@" stays,
        // although NumSAtts does not count it.
        if (node->Info == kRemovedLine) {
            *link = node->Next;
            FreeSAttNode(node, "PurgeSAtt() Dispose");
        } else {
            link = &node->Next;
        }
    }
}

void DisposeSAtt(SAttPtr& list) {
    SAttPtr node = list;
    list = nullptr;
    while (node != nullptr) {
        SAttPtr next = node->Next;
        FreeSAttNode(node, "DisposeSAtt() Dispose");
        node = next;
    }
}

int16_t NumSAtts(SAttPtr list) {
    int32_t n = 0;
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        // The count stops at 32767 instead of wrapping to a negative number.
        if (SAttCounts(s) && n < std::numeric_limits<int16_t>::max()) ++n;
    }
    return static_cast<int16_t>(n);
}

SAttPtr RetrieveSAtt(SAttPtr list, int32_t n) {
    if (n <= 0) return nullptr;
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        // The order of the tests matters: n goes down only for lines that count, so empty and "@"
        // lines do not use up a position.
        if (SAttCounts(s) && --n == 0) return s;
    }
    return nullptr;
}

SAttPtr SelectRndXSAtt(SAttPtr list) { return SelectCountedSAtt(list, true); }

SAttPtr SelectRandomSAtt(SAttPtr list) { return SelectCountedSAtt(list, false); }

SAttPtr CloneSAtt(SAttPtr list) {
    SAttPtr copy = nullptr;
    // SetSAtt makes this a merge, not a plain copy: "A <1>" followed by "A <2>" becomes the single
    // line "A <2>", and a line without a value is not carried over. It suits attribute lists, not
    // lists of free text.
    for (SAttPtr s = list; s != nullptr; s = s->Next) SetSAtt(copy, s->Info);
    return copy;
}

// ---------------------------------------------------------------------------
// String-list files and file lists

SAttPtr ReadStringList(std::string_view text) {
    SAttPtr list = nullptr;
    SAttPtr tail = nullptr;
    bool header = true;
    size_t p = 0;
    while (p < text.size()) {
        size_t end = p;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        const std::string_view line = text.substr(p, end - p);
        if (!header && !line.empty()) AppendLine(list, tail, line);
        // The first line is dropped even when it is empty, whatever it says. "H", "A", an empty
        // line and "B" give the entries A and B.
        header = false;
        p = end + 1;
        if (end < text.size() && text[end] == '\r' && p < text.size() && text[p] == '\n') ++p;
    }
    return list;
}

SAttPtr LoadStringList(const std::string& fileName, bool* failed) {
    if (failed != nullptr) *failed = false;
    const std::string path = NativePath(fileName);
    if (!PlatformFileExists(path)) return nullptr;
    SAttPtr list = nullptr;
    // Binary mode hands over the line ends unchanged, so the line reader sees the same bytes on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    bool ok = in.is_open();
    if (ok) {
        // The same lines ReadStringList takes from a text, read a line at a
        // time with each line capped.
        TextLineSource src = OpenTextLines(in, MAX_TEXT_LENGTH + 8, true);
        SAttPtr tail = nullptr;
        std::string line;
        bool header = true;
        while (NextTextLine(src, line)) {
            if (!header && !line.empty()) AppendLine(list, tail, line);
            header = false;
        }
        // The failure flag is read before the source is released.
        ok = !src.failed;
        ReleaseTextLines(src);
    }
    if (!ok) {
        // Lines read before the failure are freed, so the caller gets the whole file or nothing.
        DisposeSAtt(list);
        ErrorMessage_Fork("ERROR: LoadStringList: cannot read \"" + fileName + "\".");
        if (failed != nullptr) *failed = true;
        return nullptr;
    }
    return list;
}

bool SaveStringList(const std::string& fileName, SAttPtr list) {
    // The loaders discard the first line of a file, so this header must come first or the first
    // entry would be lost on the next load.
    std::string text = std::string(kStringListHeader) + "\r\n";
    // Removed lines are left out so that they do not come back as entries
    // on the next load.
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (s->Info == kRemovedLine) continue;
        text += s->Info;
        text += "\r\n";
    }
    const bool ok = PlatformWriteFileAtomic(NativePath(fileName), text);
    if (!ok) ErrorMessage_Fork("ERROR: SaveStringList: cannot write \"" + fileName + "\".");
    return ok;
}

void ExpandFileList(SAttPtr& list, const std::string& pattern) {
    // The tail is found once and then carried along by AppendLine, so names are added after any
    // existing lines without walking the list again.
    SAttPtr tail = LastSAtt(list);
    for (const PlatformDirEntry& entry : PlatformFindFiles(NativePath(pattern))) {
        // A folder whose name matches would be offered and then opened as a
        // file; only files are listed.
        if (entry.IsDirectory) continue;
        AppendLine(list, tail, TextDecode(entry.Name));
    }
}

SAttPtr CreateFileList(const std::string& pattern) {
    SAttPtr list = nullptr;
    ExpandFileList(list, pattern);
    return list;
}

int16_t NumHeadMatches(const std::string& prefix, SAttPtr list) {
    const std::string up = UpCase(prefix);
    int32_t n = 0;
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        // Unlike NumSAtts this does not leave out removed or empty lines, so an empty prefix
        // counts every node.
        if (HeadMatches(up, s->Info) && n < std::numeric_limits<int16_t>::max()) ++n;
    }
    return static_cast<int16_t>(n);
}

SAttPtr FindHeadMatch(const std::string& prefix, SAttPtr list, int32_t n) {
    if (n <= 0) return nullptr;
    const std::string up = UpCase(prefix);
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (HeadMatches(up, s->Info) && --n == 0) return s;
    }
    return nullptr;
}

bool StringInList(const std::string& text, SAttPtr list) {
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (s->Info == text) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// User directory and data folders

void SetConfigDirectory(int argc, char** argv) {
    // An empty first argument counts as none: it would name the root folder.
    if (argc >= 2 && argv != nullptr && argv[1] != nullptr && argv[1][0] != '\0') {
        CONFIG_DIRECTORY = argv[1];
        if (!EndsInDelimiter(CONFIG_DIRECTORY)) CONFIG_DIRECTORY += OS_DIR_SEPARATOR;
    } else {
        // The name is set only when the home folder is used; with a directory argument it keeps
        // its earlier value.
        APPLICATION_NAME = USER_DIRECTORY_NAME;
        CONFIG_DIRECTORY = PlatformHomeFolder() + OS_DIR_SEPARATOR + USER_DIRECTORY_NAME + OS_DIR_SEPARATOR;
    }
    // The user folder's paths are kept in native form, so that every log
    // line names a file with one separator (opening converts them anyway).
    CONFIG_DIRECTORY = NativePath(CONFIG_DIRECTORY);
    // Everything from here on is built from CONFIG_DIRECTORY, which must be final and end in a
    // separator. Where the separator is "/", the argument "cfg" gives "cfg/", then "cfg/SaveGame/"
    // and "cfg/SaveGame/CHA"; the bases have no closing separator, so text added to them continues
    // the file name.
    CONFIG_FILE = CONFIG_DIRECTORY + CONFIG_FILE_NAME;
    SAVE_GAME_DIRNAME = "SaveGame";
    SAVE_GAME_DIRECTORY = CONFIG_DIRECTORY + SAVE_GAME_DIRNAME + PlatformPathSeparator();
    SAVE_CHARACTER_BASE = SAVE_GAME_DIRECTORY + "CHA";
    SAVE_UNIT_BASE = SAVE_GAME_DIRECTORY + "HVU";
    SAVE_CAMPAIGN_BASE = SAVE_GAME_DIRECTORY + "RPG";
    SAVE_CAMPAIGN_ADDRESSBOOK_BASE = SAVE_GAME_DIRECTORY + "PHONE";
}

void CheckDirectoryPresent() {
    for (const char* folder : {DESIGN_DIRNAME, SERIES_DIRNAME, DATA_DIRNAME, GRAPHICS_DIRNAME, SOUND_DIRNAME}) {
        if (!PlatformDirectoryExists(folder)) {
            ErrorMessage(std::string("Directory \"") + folder + "\" is not found.");
            // The loop goes on after a missing folder so that one run reports them all; the exit
            // waits until the end. The names are relative, so they are looked up from the current
            // directory.
            STARTUP_OK = false;
        }
    }
    // The user folder comes first because the save folder lies inside it.
    EnsureDirectory(CONFIG_DIRECTORY);
    EnsureDirectory(SAVE_GAME_DIRECTORY);
    if (!STARTUP_OK) std::exit(1);
}

void InitGearsBaseModule(int argc, char** argv) {
    LogModuleStart("gears_base");
    SetConfigDirectory(argc, argv);
    CheckDirectoryPresent();
}

void FinishGearsBaseModule() { LogModuleFinish("gears_base"); }

void ResetGearsBaseModule() {
    CONFIG_DIRECTORY.clear();
    CONFIG_FILE.clear();
    SAVE_GAME_DIRNAME.clear();
    SAVE_GAME_DIRECTORY.clear();
    SAVE_CHARACTER_BASE.clear();
    SAVE_UNIT_BASE.clear();
    SAVE_CAMPAIGN_BASE.clear();
    SAVE_CAMPAIGN_ADDRESSBOOK_BASE.clear();
    // CheckDirectoryPresent only ever clears this flag, so without the reset a later check would
    // end the program even with every folder in place.
    STARTUP_OK = true;
    APPLICATION_NAME.clear();
}
