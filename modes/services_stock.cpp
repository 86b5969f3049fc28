// A shop's stock.  Every random choice from the seeding in CreateWaresList
// to the last cap removal comes from RndX, in one fixed order: the magazine
// draws of AddAmmo, the file and design picks of AddSomeMeks, the draws of
// AddMekExtras, the Shopping rolls of NotGoodWares, the cap removals.  The
// design files are taken sorted by name (ASCII case ignored), so a stock
// repeats on any machine whatever order the folder lists them in.
//
// The design files are parsed once and kept while they stay unchanged (the
// same file, size and modification time): every visit copies from the kept
// gears, so the stock and its draws are those of reading the files anew.
// A file that is missing or cannot be read is logged as a WARNING and adds
// nothing, so a shop may open with what could be read, or with nothing.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvweapon.h"
#include "modes/services.h"
#include "platform/paths.h"
#include "script/playwright.h"

namespace {

constexpr int64_t SEED_MODULUS = 2147483648LL;
constexpr int32_t SECONDS_PER_DAY = 86400;

void PushFront(GearPtr& list, GearPtr g) {
    if (g == nullptr) return;
    g->Parent = nullptr;
    g->Next = list;
    list = g;
}

// Parsed design files by the identity of the file they were read from;
// owned here, never handed out (callers get copies).  The table itself is
// never destroyed, so gears still kept at exit stay reachable; the module's
// end frees them.
std::unordered_map<std::string, GearPtr>& DesignCache = *new std::unordered_map<std::string, GearPtr>;
// Past this many files the cache starts afresh (old versions of files that
// changed would otherwise pile up).
constexpr size_t DESIGN_CACHE_LIMIT = 256;

// The parsed gears of the design file, kept in the cache; none with
// *readable false when the file is missing or cannot be read whole.
GearPtr CachedDesignFile(const std::string& file, bool& missing, bool& readable) {
    const std::string native = NativePath(file);
    const std::string id = PlatformFileIdentity(native);
    missing = id.empty();
    readable = !missing;
    if (missing) return nullptr;
    if (const auto it = DesignCache.find(id); it != DesignCache.end()) return it->second;
    std::ifstream in(native, std::ios::binary);
    if (!in.is_open()) {
        readable = false;
        return nullptr;
    }
    GearPtr list = ReadGear(in, file);
    if (in.bad()) {
        DisposeGear(list);
        readable = false;
        return nullptr;
    }
    if (DesignCache.size() >= DESIGN_CACHE_LIMIT) ForgetShopDesignFiles();
    DesignCache.emplace(id, list);
    return list;
}

GearPtr CopyList(GearPtr list) {
    GearPtr copy = nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) AppendGear(copy, CloneGear(g));
    }
    return copy;
}

// A copy of the gears of one of the shop's design files; a WARNING and
// nothing when it is missing or unreadable.
GearPtr ReadShopFile(const char* file) {
    bool missing = false, readable = false;
    GearPtr list = CachedDesignFile(file, missing, readable);
    if (missing) {
        ErrorMessage_Fork(std::string("WARNING: CreateWaresList() cannot find \"") + file + "\"; the shop goes without it.");
    } else if (!readable) {
        ErrorMessage_Fork(std::string("WARNING: CreateWaresList() cannot read \"") + file + "\"; the shop goes without it.");
    }
    return CopyList(list);
}

// True when the name, read as a file pattern in its folder, matches only
// its own file among the names listed: no wildcard in it and no other name
// equal to it with case ignored.
bool MatchesOnlyItself(const std::string& name, SAttPtr names) {
    if (name.find_first_of("*?") != std::string::npos) return false;
    const std::string up = UpCase(name);
    int n = 0;
    for (SAttPtr s = names; s != nullptr; s = s->Next) {
        if (UpCase(s->Info) == up) ++n;
    }
    return n == 1;
}

// One random design of the file, as LoadSingleMechaRndX draws it: the
// file among those its pattern matches (here only itself), then a gear of
// the file; from the cache when the pattern can match nothing else.
GearPtr OneDesignOf(const std::string& name, SAttPtr allNames) {
    if (!MatchesOnlyItself(name, allNames)) return LoadSingleMechaRndX(name, DESIGN_DIRECTORY);
    bool missing = false, readable = false;
    GearPtr list = CachedDesignFile(DESIGN_DIRECTORY + name, missing, readable);
    if (missing) return nullptr;
    RndX(1);
    return CloneGear(SelectRndXGear(list));
}

bool HasKeyword(const std::string& wares, const char* word) { return AStringHasBString(wares, word); }

// A word of the wares string as a number: a whole decimal number, else 0
// (the mecha kind).
int64_t WordAsNumber(const std::string& word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    if (i == word.size()) return 0;
    int64_t v = 0;
    for (; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return 0;
        v = std::min<int64_t>(v * 10 + (word[i] - '0'), INT32_MAX);
    }
    return negative ? -v : v;
}

bool KindListed(int16_t kind, const std::string& wares) {
    std::string rest = wares;
    for (std::string word = ExtractWord(rest); !word.empty(); word = ExtractWord(rest)) {
        if (WordAsNumber(word) == kind) return true;
    }
    return false;
}

void AddAmmoBelow(GearPtr& list, GearPtr tree) {
    for (GearPtr g = tree; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_WEAPON) {
            const bool stocked = RndX(3) == 1;
            if (stocked && (g->S == GS_BALLISTIC || g->S == GS_MISSILE)) {
                for (GearPtr a = g->SubCom; a != nullptr; a = a->Next) {
                    if (GearPresent(a) && a->G == GG_AMMO) PushFront(list, CloneGear(a));
                }
            }
        }
        AddAmmoBelow(list, g->SubCom);
        AddAmmoBelow(list, g->InvCom);
    }
}

// The Design\*.txt files, sorted by name with ASCII case ignored (exact
// bytes break ties).
SAttPtr SortedDesignFiles() {
    SAttPtr names = CreateFileList(std::string(DESIGN_DIRECTORY) + DEFAULT_SEARCH_PATTERN);
    std::vector<std::string> sorted;
    for (SAttPtr s = names; s != nullptr; s = s->Next) sorted.push_back(s->Info);
    DisposeSAtt(names);
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpCase(a), ub = UpCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    SAttPtr tail = nullptr;
    for (const std::string& name : sorted) StoreSAttAfter(names, tail, name);
    return names;
}

int32_t LiveCount(GearPtr list) {
    int32_t n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) ++n;
    }
    return n;
}

}  // namespace

void ForgetShopDesignFiles() {
    for (auto& entry : DesignCache) DisposeGear(entry.second);
    DesignCache.clear();
}

void AddAmmo(GearPtr& List, GearPtr Tree) { AddAmmoBelow(List, Tree); }

void AddSomeMeks(GearPtr& List) {
    SAttPtr names = SortedDesignFiles();
    SAttPtr allNames = nullptr;
    SAttPtr tail = nullptr;
    for (SAttPtr s = names; s != nullptr; s = s->Next) StoreSAttAfter(allNames, tail, s->Info);
    while (NumSAtts(names) > 0) {
        SAttPtr pick = SelectRndXSAtt(names);
        if (pick == nullptr) break;
        GearPtr design = OneDesignOf(pick->Info, allNames);
        RemoveSAtt(names, pick);
        if (design != nullptr && design->G == GG_MECHA) {
            PushFront(List, design);
        } else {
            DisposeGear(design);
        }
    }
    DisposeSAtt(allNames);
    DisposeSAtt(names);
}

void AddMekExtras(GearPtr& List) {
    GearPtr extras = ReadShopFile(MEK_EQUIPMENT_FILE);
    for (GearPtr g = extras; g != nullptr; g = g->Next) {
        if (GearPresent(g) && RndX(7) == 1) PushFront(List, CloneGear(g));
    }
    DisposeGear(extras);
}

bool NotGoodWares(GearPtr item, GearPtr NPC, const std::string& Wares) {
    if (!GearPresent(item) || !GearPresent(NPC)) return true;
    if (!KindListed(item->G, Wares)) return true;
    int64_t v = GearValue(item);
    for (int16_t s = 0; s < item->Scale; ++s) v /= 5;
    int16_t halvings = 0;
    while (v > 2) {
        v /= 2;
        ++halvings;
    }
    return RollStepRndX(SkillValue(NPC, NAS_SHOPPING)) < halvings;
}

GearPtr CreateWaresList(GameBoard* GB, GearPtr NPC, const std::string& Wares) {
    if (!GearPresent(NPC)) return nullptr;
    int64_t seed = NAttValue(NPC->NA, NAG_PERSONAL, NAS_RANDSEED);
    int64_t restock = NAttValue(NPC->NA, NAG_PERSONAL, NAS_RESTOCKTIME);
    if (seed == 0 && restock == 0) {
        seed = RandomU32(static_cast<uint32_t>(SEED_MODULUS));
        restock = 1 + Random(SECONDS_PER_DAY);
        SetNAtt(NPC->NA, NAG_PERSONAL, NAS_RANDSEED, static_cast<int32_t>(seed));
        SetNAtt(NPC->NA, NAG_PERSONAL, NAS_RESTOCKTIME, static_cast<int32_t>(restock));
    }
    // Each paid arena battle moves the restock second a day on, so it may
    // lie far past one day; the sum is taken in 64 bits before the modulus.
    const int64_t clock = GB != nullptr ? GB->ComTime : 0;
    int64_t day = seed + (restock + clock) / SECONDS_PER_DAY;
    day %= SEED_MODULUS;
    if (day < 0) day += SEED_MODULUS;
    Set_RndX(static_cast<uint32_t>(day));

    GearPtr list = ReadShopFile(PC_EQUIPMENT_FILE);
    AddAmmo(list, list);
    if (HasKeyword(Wares, "MECHA")) AddSomeMeks(list);
    if (HasKeyword(Wares, "MEXTRAONLY")) {
        DisposeGear(list);
        AddMekExtras(list);
    } else if (HasKeyword(Wares, "MEXTRA")) {
        AddMekExtras(list);
    }
    if (!HasKeyword(Wares, "ALL")) {
        GearPtr g = list;
        while (g != nullptr) {
            GearPtr next = g->Next;
            if (NotGoodWares(g, NPC, Wares)) RemoveGear(list, g);
            g = next;
        }
    }
    while (LiveCount(list) > MAXSHOPITEMS) {
        GearPtr g = SelectRndXGear(list);
        if (g == nullptr) break;
        RemoveGear(list, g);
    }
    Set_RndX(RandomU32(UINT32_MAX));
    return list;
}
