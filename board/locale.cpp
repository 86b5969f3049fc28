// The board, the campaign, frozen maps, the terrain table and the walk over
// all tiles.  The module's state: the set of live boards (every board made
// by NewMap and not yet disposed), the shadow-map stamp, and the settings of
// the other families of this module (reset together by ResetLocaleModule).
#include "board/locale.h"

#include <limits>
#include <new>
#include <unordered_set>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"

// Module state of every family of the module lives here, so that the map
// reader needs no more of the module than this file.
bool LOCALE_COLLECTTRIGGERS = true;
// Indexes start at 0 for both map coordinates, which start at 1, and for the height, which starts
// at LOWSHADOW. There are 5 - (-3) + 1 = 9 levels, so tile (1, 1) at height 0 is
// SHADOW_MAP[0][0][3].
int16_t SHADOW_MAP[XMAX][YMAX][SHADOW_LEVELS] = {};
// A new board's clock starts at 0, already past -1, so the first sight test on it finds the map
// due for a rebuild.
int32_t SHADOW_MAP_UPDATE = -1;
int16_t PC_TEAM_X = 0;
int16_t PC_TEAM_Y = 0;
int16_t SCRIPT_GATE_TO_SEEK = 0;
int16_t SCRIPT_TERRAIN_TO_SEEK = 0;

namespace {

// Holds addresses only and owns nothing: NewMap adds a board and DisposeMap takes it out.
std::unordered_set<const GameBoard*> LIVE_BOARDS;

// An address with all bits set, written into links of records about to be freed. Unlike nullptr it
// does not pass for the end of a list, so a stale use shows up instead of quietly finding nothing.
template <typename T>
T* PoisonPointer() {
    return reinterpret_cast<T*>(std::numeric_limits<uintptr_t>::max());
}

// Frees one frozen location record (already unlinked).
void FreeFrozenLocation(FrozenLocationPtr fl, const char* caller, const char* label) {
    // The check and the trace come first, while the record is still whole. The caller must have
    // read Next already, because it is overwritten below.
    CheckAndNil_Pointer(caller, fl, false);
    Trace_MemoryLeak(label, fl);
    // An empty name has no first character to overwrite.
    if (!fl->Name.empty()) fl->Name[0] = '@';
    fl->Next = PoisonPointer<FrozenLocation>();
    delete fl;
}

}  // namespace

// Row layout: Name, Pass, MMPass {unused, walk, roll, skim, fly},
// Obscurement, Altitude, Dmg, Destroyed, Flammable.
const TerrDesc TERRMAN[NUMTERR + 1] = {
    {"", 0, {false, false, false, false, false}, 0, 0, 0, 0, false},  // 0: unused
    {"Open Ground", 0, {false, true, true, true, true}, 0, 0, 20, 11, true},  // 1
    {"Light Forest", 50, {false, true, false, true, true}, 2, 0, 5, 11, true},  // 2
    {"Heavy Forest", 100, {false, true, false, true, true}, 3, 0, 10, 2, true},  // 3
    {"Water", 300, {false, true, false, true, true}, 2, -1, 0, 0, false},  // 4
    {"Rubble", 25, {false, true, true, true, true}, 0, 0, 0, 0, false},  // 5
    {"Pavement", -5, {false, true, true, true, true}, 0, 0, 10, 11, false},  // 6
    {"Swamp", 50, {false, true, true, true, true}, 0, 0, 0, 0, false},  // 7
    {"Hill", 0, {false, true, true, true, true}, 0, 1, 32, 11, false},  // 8
    {"Hill", 0, {false, true, true, true, true}, 0, 2, 35, 9, false},  // 9
    {"Hill", 0, {false, true, true, true, true}, 0, 3, 39, 10, false},  // 10
    {"Rough Ground", 50, {false, true, true, true, true}, 0, 0, 19, 5, false},  // 11
    {"Low Wall", -100, {false, true, true, true, true}, 1, 1, 18, 40, true},  // 12
    {"Residential Wall", -100, {false, true, true, true, true}, 1, 6, 26, 40, true},  // 13
    {"Stone Floor", 0, {false, true, true, true, true}, 0, 0, 20, 11, false},  // 14
    {"Stone Wall", -100, {false, true, true, true, true}, 1, 6, 26, 31, false},  // 15
    {"Floor", 0, {false, true, true, true, true}, 0, 0, 20, 11, true},  // 16
    {"Dirt", 0, {false, true, true, true, true}, 0, 0, 20, 11, false},  // 17
    {"Hospital Wall", -100, {false, true, true, true, true}, 1, 6, 26, 40, false},  // 18
    {"Threshold", 0, {false, true, true, true, true}, 0, 0, 15, 5, true},  // 19
    {"Blue Carpet", -3, {false, true, true, true, true}, 0, 0, 7, 1, true},  // 20
    {"Deep Water", 300, {false, true, false, true, true}, 2, -2, 0, 0, false},  // 21
    {"Very Deep Water", 300, {false, true, false, true, true}, 2, -3, 0, 0, false},  // 22
    {"Wall", -100, {false, true, true, true, true}, 1, 6, 30, 40, true},  // 23
    {"Gold Wall", -100, {false, true, true, true, true}, 1, 6, 24, 40, false},  // 24
    {"Red Carpet", -3, {false, true, true, true, true}, 0, 0, 7, 1, true},  // 25
    {"Wooden Floor", -5, {false, true, true, true, true}, 0, 0, 7, 11, true},  // 26
    {"Wooden Wall", -100, {false, true, true, true, true}, 1, 6, 20, 11, true},  // 27
    {"Tile Floor", -5, {false, true, true, true, true}, 0, 0, 9, 11, false},  // 28
    {"Steel Wall", -100, {false, true, true, true, true}, 1, 6, 50, 40, false},  // 29
    {"Marble Floor", -5, {false, true, true, true, true}, 0, 0, 9, 11, false},  // 30
    {"Earth Wall", -100, {false, true, true, true, true}, 1, 6, 20, 17, false},  // 31
    {"Commercial Wall", -100, {false, true, true, true, true}, 1, 6, 20, 40, true},  // 32
    {"Fortress Wall", -100, {false, true, true, true, true}, 1, 6, 42, 40, false},  // 33
    {"Stainless Steel Wall", -100, {false, true, true, true, true}, 1, 6, 50, 40, false},  // 34
    {"Industrial Wall", -100, {false, true, true, true, true}, 1, 6, 50, 40, false},  // 35
    {"Neon Wall", -100, {false, true, true, true, true}, 1, 6, 20, 40, true},  // 36
    {"Restaurant Wall", -100, {false, true, true, true, true}, 1, 6, 20, 40, true},  // 37
    {"Garage Wall", -100, {false, true, true, true, true}, 1, 6, 20, 40, false},  // 38
    {"Sand", 0, {false, true, true, true, true}, 0, 0, 20, 11, false},  // 39
    {"Wreckage", 100, {false, true, false, true, true}, 3, 0, 14, 5, true},  // 40
    {"Organic Floor", 0, {false, true, true, true, true}, 0, 0, 0, 0, false},  // 41
    {"Organic Wall", -100, {false, true, true, true, true}, 1, 6, 30, 41, false},  // 42
};

// Two maps are equal when terrain and seen flag agree on all 2,500 tiles; the first difference
// ends the walk.
bool Location::operator==(const Location& other) const {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            const Tile& a = (*this)(x, y);
            const Tile& b = other(x, y);
            if (a.Terr != b.Terr || a.Visible != b.Visible) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Boards

GameBoard* NewMap() {
    // The nothrow form turns a failed allocation into nullptr, which callers have to test for.
    GameBoard* gb = new (std::nothrow) GameBoard;
    if (gb == nullptr) return nullptr;
    // A board that cannot be registered as live is no board at all.
    try {
        LIVE_BOARDS.insert(gb);
    } catch (const std::bad_alloc&) {
        // The trace call for a new board has not run yet, so this delete needs no matching dispose
        // trace.
        delete gb;
        return nullptr;
    }
    Trace_MemoryLeak("NewMap() New", gb);
    return gb;
}

// Clearing the caller's variable first means that nothing reached during the disposal can find a
// half-freed board through it. Other copies of the pointer are not cleared; IsLiveBoard is the way
// to test those. ArenaSource is left alone because the board does not own it.
void DisposeMap(GameBoard*& gb) {
    if (gb == nullptr) return;
    GameBoard* b = gb;
    gb = nullptr;
    DisposeGear(b->Meks);
    DisposeGear(b->Scene);
    DisposeSAtt(b->Trig);
    // Must come before the delete, or the set would go on reporting a freed address as live.
    LIVE_BOARDS.erase(b);
    CheckAndNil_Pointer("DisposeMap()", b, false);
    Trace_MemoryLeak("DisposeMap() Dispose", b);
    // The trees are gone by now, so overwriting the fields loses nothing and marks the record as
    // dead for any stale reader.
    b->ComTime = -32767;
    b->Scale = -32767;
    b->ReturnCode = -32767;
    b->Scene = PoisonPointer<Gear>();
    b->Trig = PoisonPointer<SAtt>();
    b->Meks = PoisonPointer<Gear>();
    delete b;
}

// Compares the address without reading through it, so it may be asked about a pointer whose board
// has already been freed.
bool IsLiveBoard(const GameBoard* gb) { return gb != nullptr && LIVE_BOARDS.count(gb) > 0; }

Campaign* NewCampaign() {
    Campaign* camp = new (std::nothrow) Campaign;
    if (camp == nullptr) return nullptr;
    Trace_MemoryLeak("NewCampaign() New", camp);
    return camp;
}

void DisposeCampaign(Campaign*& camp) {
    if (camp == nullptr) return;
    Campaign* c = camp;
    camp = nullptr;
    // A board restored from a save plays a scene of the adventure tree; the
    // tree frees that scene, so the board must not free it a second time.
    if (c->GB != nullptr && c->GB->Scene != nullptr && c->Source != nullptr) {
        // Source can be a list of several trees, so the scene's topmost gear is compared with each
        // sibling. With trees A and B and a scene somewhere below B, the root is B and the second
        // pass matches. This has to happen before Source is freed, since both walks read its
        // gears.
        const GearPtr root = FindRoot(c->GB->Scene);
        for (GearPtr g = c->Source; g != nullptr; g = g->Next) {
            if (g == root) {
                // With the link cut, DisposeMap finds no scene to free. A scene outside the source
                // trees keeps its link and is freed with the board.
                c->GB->Scene = nullptr;
                break;
            }
        }
    }
    DisposeGear(c->Source);
    DisposeMap(c->GB);
    DisposeFrozenLocation(c->Maps);
    CheckAndNil_Pointer("DisposeCampaign()", c, false);
    Trace_MemoryLeak("DisposeCampaign() Dispose", c);
    c->ComTime = -32767;
    c->GB = PoisonPointer<GameBoard>();
    c->Maps = PoisonPointer<FrozenLocation>();
    c->Source = PoisonPointer<Gear>();
    delete c;
}

// ---------------------------------------------------------------------------
// Frozen maps

FrozenLocationPtr CreateFrozenLocation(FrozenLocationPtr& list) {
    FrozenLocationPtr fl = new (std::nothrow) FrozenLocation;
    if (fl == nullptr) return nullptr;
    Trace_MemoryLeak("CreateFrozenLocation() New", fl);
    // Pushing on the front makes the newest record the first one a search by name meets.
    fl->Next = list;
    list = fl;
    return fl;
}

void DisposeFrozenLocation(FrozenLocationPtr& list) {
    FrozenLocationPtr fl = list;
    list = nullptr;
    while (fl != nullptr) {
        // Next has to be read before the record is freed, as FreeFrozenLocation overwrites it.
        FrozenLocationPtr next = fl->Next;
        FreeFrozenLocation(fl, "DisposeFrozenLocation()", "DisposeFrozenLocation() Dispose");
        fl = next;
    }
}

// The record is found by address, not by name, and prev trails one step behind to allow the
// unlinking.
void RemoveFrozenLocation(FrozenLocationPtr& list, FrozenLocationPtr fl) {
    FrozenLocationPtr prev = nullptr;
    FrozenLocationPtr cur = list;
    while (cur != nullptr && cur != fl) {
        prev = cur;
        cur = cur->Next;
    }
    // Reached with an empty list, a null record or one from another list; nothing is changed or
    // freed then.
    if (cur == nullptr || fl == nullptr) {
        ErrorMessage_Fork("ERROR- RemoveFrozenLocation asked to remove a link that doesnt exist.");
        return;
    }
    // Without a predecessor the record is the head, so the caller's list variable itself must move
    // on. Removing B from A, B, C instead links A to C.
    if (prev == nullptr) list = cur->Next;
    else prev->Next = cur->Next;
    FreeFrozenLocation(cur, "RemoveFrozenLocation()", "RemoveFrozenLocation() Dispose");
}

FrozenLocationPtr FindFrozenLocation(const std::string& name, FrozenLocationPtr list) {
    // Both sides are put in upper case, so "Old Town" finds "OLD TOWN". The wanted name is
    // converted once, outside the loop.
    const std::string wanted = UpCase(name);
    for (FrozenLocationPtr fl = list; fl != nullptr; fl = fl->Next) {
        if (UpCase(fl->Name) == wanted) return fl;
    }
    return nullptr;
}

// The older record is freed before the name is copied, so the name passed in must not be a
// reference to that record's own Name. The tiles are copied by value, and later changes to the
// board do not reach the stored map.
void FreezeLocation(const std::string& name, const GameBoard* gb, FrozenLocationPtr& list) {
    if (gb == nullptr) return;
    FrozenLocationPtr old = FindFrozenLocation(name, list);
    if (old != nullptr) RemoveFrozenLocation(list, old);
    FrozenLocationPtr fl = CreateFrozenLocation(list);
    if (fl == nullptr) return;
    fl->Name = name;
    fl->Map = gb->Map;
}

// Only the tiles come back. Clock, scale, scene and gears have the defaults of a new board, and
// the caller has to set them.
GameBoard* UnfreezeLocation(const std::string& name, FrozenLocationPtr& list) {
    FrozenLocationPtr fl = FindFrozenLocation(name, list);
    if (fl == nullptr) return nullptr;
    GameBoard* gb = NewMap();
    // Out of memory: the record stays, so the map is not lost.
    if (gb == nullptr) return nullptr;
    // The tiles must be copied before the next line frees the record that holds them.
    gb->Map = fl->Map;
    RemoveFrozenLocation(list, fl);
    return gb;
}

// ---------------------------------------------------------------------------
// Terrain and the walk over all tiles

const TerrDesc& TileTerrain(const GameBoard* gb, int32_t x, int32_t y) {
    // The map's own access does no range check, so this test must come before it. A tile off the
    // map, such as (0, 5), or a missing board reads as open ground.
    if (gb == nullptr || x < 1 || x > XMAX || y < 1 || y > YMAX) return TERRMAN[1];
    const int16_t t = gb->Map(x, y).Terr;
    // Keeps the table index in range: 0 or 43 would give row 1, so the returned reference is valid
    // for any stored number.
    return (t >= 1 && t <= NUMTERR) ? TERRMAN[t] : TERRMAN[1];
}

// There is no early exit, so each later match replaces the one before. With matches at (3, 40) and
// (7, 2) the result is (7, 2), because X is the outer loop.
Point FindThisTerrain(const GameBoard* gb, int16_t terr) {
    Point found;
    if (gb == nullptr) return found;
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            if (gb->Map(x, y).Terr == terr) {
                found.X = x;
                found.Y = y;
            }
        }
    }
    return found;
}

// Start at (1, 1) and continue while Y is at most YMAX to visit each tile once. (50, 1) is
// followed by (1, 2), and (50, 50) by (1, 51), which ends such a loop. Z is not touched.
void NextPoint(Point& p) {
    ++p.X;
    if (p.X > XMAX) {
        p.X = 1;
        ++p.Y;
    }
}

// ---------------------------------------------------------------------------

void InitLocaleModule() {
    LogModuleStart("locale");
    // Only the stamp is reset; the old contents stay in the shadow map until the next rebuild
    // replaces them.
    SHADOW_MAP_UPDATE = -1;
}

void FinishLocaleModule() { LogModuleFinish("locale"); }

// The set of live boards is deliberately not cleared here: boards made before the reset still
// exist and are still removed by DisposeMap.
void ResetLocaleModule() {
    // The loops go by reference so that the zeros land in the shadow map itself and not in copies.
    for (auto& column : SHADOW_MAP) {
        for (auto& tile : column) {
            for (int16_t& z : tile) z = 0;
        }
    }
    SHADOW_MAP_UPDATE = -1;
    PC_TEAM_X = 0;
    PC_TEAM_Y = 0;
    SCRIPT_GATE_TO_SEEK = 0;
    SCRIPT_TERRAIN_TO_SEEK = 0;
    LOCALE_COLLECTTRIGGERS = true;
}
