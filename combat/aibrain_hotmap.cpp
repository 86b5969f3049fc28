// Hot maps: per tile the least movement cost to the nearest goal tile for
// one hot movement mode, 0 on the goals and HOT_MAP_UPPERLIMIT where no
// goal is reached; beside it the cold map counts the gears standing in the
// way.  A step costs the terrain cost of the tile being left, one more when
// diagonal.  Blocked tiles are never entered, but a goal on a blocked tile
// keeps 0 and feeds its neighbours.  The costs are found with a bucket
// queue (every step costs 1..6), which gives exactly the least costs that
// repeated forward and backward sweeps settle on: a tile whose least cost
// would reach the upper limit stays at the limit, as under the sweeps.
#include <array>
#include <vector>

#include "board/locale.h"
#include "combat/aibrain.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"

// One row per terrain type, columns: character on foot, walk, roll, skim,
// fly.
const int16_t HOT_TERR[43][5] = {
    {-1, -1, -1, -1, -1},  // (no terrain 0)
    {2, 2, 2, 2, 2},       // 1 Open Ground
    {3, 3, -1, 3, 2},      // 2 Light Forest
    {4, 4, -1, 4, 2},      // 3 Heavy Forest
    {-1, 5, -1, 2, 2},     // 4 Water
    {2, 2, 3, 2, 2},       // 5 Rubble
    {2, 2, 1, 2, 2},       // 6 Pavement
    {3, 3, 4, 3, 2},       // 7 Swamp
    {3, 3, 3, 3, 2},       // 8 Hill
    {4, 4, 4, 4, 2},       // 9 Hill
    {5, 5, 5, 5, 2},       // 10 Hill
    {3, 3, 4, 2, 2},       // 11 Rough Ground
    {-1, -1, -1, -1, 2},   // 12 Low Wall
    {-1, -1, -1, -1, -1},  // 13 Residential Wall
    {2, 2, 2, 2, 2},       // 14 Stone Floor
    {-1, -1, -1, -1, -1},  // 15 Stone Wall
    {2, 2, 2, 2, 2},       // 16 Floor
    {2, 2, 2, 2, 2},       // 17 Dirt
    {-1, -1, -1, -1, -1},  // 18 Hospital Wall
    {2, 2, 2, 2, 2},       // 19 Threshold
    {2, 2, 2, 2, 2},       // 20 Blue Carpet
    {-1, 5, 5, 2, 2},      // 21 Deep Water
    {-1, 5, 5, 2, 2},      // 22 Very Deep Water
    {-1, -1, -1, -1, -1},  // 23 Wall
    {-1, -1, -1, -1, -1},  // 24 Gold Wall
    {2, 2, 2, 2, 2},       // 25 Red Carpet
    {2, 2, 2, 2, 2},       // 26 Wooden Floor
    {-1, -1, -1, -1, -1},  // 27 Wooden Wall
    {2, 2, 2, 2, 2},       // 28 Tile Floor
    {-1, -1, -1, -1, -1},  // 29 Steel Wall
    {2, 2, 2, 2, 2},       // 30 Marble Floor
    {-1, -1, -1, -1, -1},  // 31 Earth Wall
    {-1, -1, -1, -1, -1},  // 32 Commercial Wall
    {-1, -1, -1, -1, -1},  // 33 Fortress Wall
    {-1, -1, -1, -1, -1},  // 34 Stainless Steel Wall
    {-1, -1, -1, -1, -1},  // 35 Industrial Wall
    {-1, -1, -1, -1, -1},  // 36 Neon Wall
    {-1, -1, -1, -1, -1},  // 37 Restaurant Wall
    {-1, -1, -1, -1, -1},  // 38 Garage Wall
    {2, 2, 2, 2, 2},       // 39 Sand
    {4, 4, -1, 4, 2},      // 40 Wreckage
    {2, 2, 2, 2, 2},       // 41 Organic Floor
    {-1, -1, -1, -1, -1},  // 42 Organic Wall
};

int16_t HOTMAP[NUMFFMAP + 1][51][51];
int16_t COLDMAP[NUMFFMAP + 1][51][51];
int32_t MAPUPDATE[NUMFFMAP + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int16_t MAPTEAM[NUMFFMAP + 1];
int16_t MAPMOVEMODE[NUMFFMAP + 1];
int16_t MAPORDER[NUMFFMAP + 1];

namespace {

bool ValidSlot(int16_t n) { return n >= 1 && n <= NUMFFMAP; }

int32_t ValidUntil(const GameBoard* gb, int32_t seconds) {
    return Clamp32(int64_t{gb == nullptr ? 0 : gb->ComTime} + seconds);
}

void SetGoal(int16_t n, int32_t x, int32_t y) {
    if (OnTheMap(x, y)) HOTMAP[n][x][y] = 0;
}

// The one walk of the board's gears every goal seeding makes: the cold map
// counts operational masters and solid metaterrain on the map; each master
// counted is offered to the seeding's goal test.
template <typename GoalTest>
bool WalkObstacles(const GameBoard* gb, int16_t n, GoalTest isGoal) {
    bool found = false;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        const Point p = GearCurrentLocation(g);
        if (!OnTheMap(p.X, p.Y)) continue;
        if (IsMasterGear(g) && GearOperational(g)) {
            COLDMAP[n][p.X][p.Y] = Clamp16(int32_t{COLDMAP[n][p.X][p.Y]} + 1);
            if (isGoal(g)) {
                HOTMAP[n][p.X][p.Y] = 0;
                found = true;
            }
        } else if (g->G == GG_METATERRAIN && g->Stat[STAT_PASS] <= -100 && NotDestroyed(g)) {
            COLDMAP[n][p.X][p.Y] = Clamp16(int32_t{COLDMAP[n][p.X][p.Y]} + 1);
        }
    }
    return found;
}

int32_t TeamOf(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// The distance buckets of the flood fill: every step costs 1 to 6, so the
// tiles waiting at any time lie within 7 consecutive distances.
constexpr int BUCKETS = 8;
constexpr int16_t TILE_INDEX_STRIDE = 64;

}  // namespace

int16_t HotTerrainCost(int16_t mm, int16_t terrain) {
    if (mm < 0 || mm > 4 || terrain < 1 || terrain > NUMTERR) return -1;
    return HOT_TERR[terrain][mm];
}

bool HotTileBlocksLOS(const GameBoard* gb, int32_t x, int32_t y, int16_t mm) {
    if (gb == nullptr || !OnTheMap(x, y)) return true;
    return TileBlocksLOS(gb, x, y, 5) || HotTerrainCost(mm, gb->Map(x, y).Terr) < 0;
}

void HotMapFloodFill(const GameBoard* gb, int16_t n, int16_t mm) {
    if (gb == nullptr || !ValidSlot(n)) return;
    // Cost of leaving each tile; -1 for a tile the fill must not enter.
    static int16_t cost[51][51];
    static std::array<std::vector<int16_t>, BUCKETS> bucket;
    for (auto& b : bucket) b.clear();
    int32_t waiting = 0;
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            cost[x][y] = HotTileBlocksLOS(gb, x, y, mm) ? int16_t{-1} : HotTerrainCost(mm, gb->Map(x, y).Terr);
            const int16_t h = HOTMAP[n][x][y];
            if (h < HOT_MAP_UPPERLIMIT) {
                bucket[h % BUCKETS].push_back(static_cast<int16_t>(x * TILE_INDEX_STRIDE + y));
                ++waiting;
            }
        }
    }
    for (int32_t d = 0; waiting > 0 && d < HOT_MAP_UPPERLIMIT; ++d) {
        std::vector<int16_t>& here = bucket[d % BUCKETS];
        size_t kept = 0;
        // Tiles pushed during this pass land in later buckets only.
        for (size_t i = 0; i < here.size(); ++i) {
            const int16_t x0 = here[i] / TILE_INDEX_STRIDE;
            const int16_t y0 = here[i] % TILE_INDEX_STRIDE;
            if (HOTMAP[n][x0][y0] > d) {
                // A value the map held before the fill, due in a later round.
                here[kept++] = here[i];
                continue;
            }
            --waiting;
            if (HOTMAP[n][x0][y0] != d) continue;  // settled lower already
            for (int dir = 0; dir < 8; ++dir) {
                const int16_t x = static_cast<int16_t>(x0 + ANGDIR[dir].X);
                const int16_t y = static_cast<int16_t>(y0 + ANGDIR[dir].Y);
                if (!OnTheMap(x, y) || cost[x][y] < 0) continue;
                const int32_t nd = d + cost[x][y] + (dir % 2);
                if (nd >= HOTMAP[n][x][y] || nd >= HOT_MAP_UPPERLIMIT) continue;
                HOTMAP[n][x][y] = static_cast<int16_t>(nd);
                bucket[nd % BUCKETS].push_back(static_cast<int16_t>(x * TILE_INDEX_STRIDE + y));
                ++waiting;
            }
        }
        here.resize(kept);
    }
}

void Calc_SDMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm) {
    const bool found = WalkObstacles(gb, n, [&](GearPtr g) {
        return TeamCanSeeTarget(gb, key, g) && AreEnemies(gb, int32_t{key}, TeamOf(g));
    });
    if (found) HotMapFloodFill(gb, n, mm);
}

void Calc_TeamMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm) {
    const bool found = WalkObstacles(gb, n, [&](GearPtr g) { return TeamOf(g) == key; });
    if (found) HotMapFloodFill(gb, n, mm);
}

void Calc_FollowMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm) {
    WalkObstacles(gb, n, [](GearPtr) { return false; });
    // The gear followed need not be an operational master: any gear of the
    // list with the id that stands on the map is a goal.
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID) != key) continue;
        const Point p = GearCurrentLocation(g);
        if (!OnTheMap(p.X, p.Y)) continue;
        HOTMAP[n][p.X][p.Y] = 0;
        HotMapFloodFill(gb, n, mm);
    }
}

void Calc_SpotMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm) {
    WalkObstacles(gb, n, [](GearPtr) { return false; });
    SetGoal(n, key % 51, key / 51);
    MAPUPDATE[n] = ValidUntil(gb, HOT_MAP_LONG_VALIDITY);
    HotMapFloodFill(gb, n, mm);
}

void Calc_EdgeMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm) {
    WalkObstacles(gb, n, [](GearPtr) { return false; });
    // A direction outside 0..7 (outside data) points at no edge.
    if (key >= 0 && key <= 7) {
        const DirVec d = ANGDIR[key];
        for (int16_t i = 1; i <= XMAX; ++i) {
            if (d.Y == -1) SetGoal(n, i, 1);
            if (d.Y == 1) SetGoal(n, i, YMAX);
            if (d.X == -1) SetGoal(n, 1, i);
            if (d.X == 1) SetGoal(n, XMAX, i);
        }
    }
    MAPUPDATE[n] = ValidUntil(gb, HOT_MAP_LONG_VALIDITY);
    HotMapFloodFill(gb, n, mm);
}

void Calc_NearestEdgeMap(GameBoard* gb, int16_t n, int16_t mm) {
    WalkObstacles(gb, n, [](GearPtr) { return false; });
    for (int16_t i = 1; i <= XMAX; ++i) {
        SetGoal(n, i, 1);
        SetGoal(n, i, YMAX);
        SetGoal(n, 1, i);
        SetGoal(n, XMAX, i);
    }
    MAPUPDATE[n] = ValidUntil(gb, HOT_MAP_LONG_VALIDITY);
    HotMapFloodFill(gb, n, mm);
}

void CalculateHotMap(GameBoard* gb, int16_t n, int16_t key, int16_t mm, int16_t order) {
    if (!ValidSlot(n)) return;
    MAPUPDATE[n] = ValidUntil(gb, HOT_MAP_VALIDITY);
    MAPTEAM[n] = key;
    MAPMOVEMODE[n] = mm;
    MAPORDER[n] = order;
    for (int16_t x = 0; x <= XMAX; ++x) {
        for (int16_t y = 0; y <= YMAX; ++y) {
            HOTMAP[n][x][y] = HOT_MAP_UPPERLIMIT;
            COLDMAP[n][x][y] = 0;
        }
    }
    if (gb == nullptr) return;
    UpdateShadowMap(gb);
    switch (order) {
        case ORD_SEEKENEMY: Calc_SDMap(gb, n, key, mm); break;
        case ORD_SEEKSINGLEMODEL: Calc_FollowMap(gb, n, key, mm); break;
        case ORD_SEEKSPOT: Calc_SpotMap(gb, n, key, mm); break;
        case ORD_SEEKEDGE: Calc_EdgeMap(gb, n, key, mm); break;
        case ORD_SEEKTEAM: Calc_TeamMap(gb, n, key, mm); break;
        case ORD_SEEKNEARESTEDGE: Calc_NearestEdgeMap(gb, n, mm); break;
        default: ErrorMessage_Fork("ERROR: aibrain: CalculateHotMap(): ORDER is out of range."); break;
    }
}

int16_t GetHotMap(GameBoard* gb, int16_t key, int16_t mm, int16_t order) {
    if (mm < 0 || gb == nullptr) return 0;
    int16_t candidate = 1;
    int16_t found = 0;
    for (int16_t t = 1; t <= NUMFFMAP; ++t) {
        if (gb->ComTime <= MAPUPDATE[t] && MAPTEAM[t] == key && MAPMOVEMODE[t] == mm && MAPORDER[t] == order) {
            found = t;
        }
        if (MAPUPDATE[t] < MAPUPDATE[candidate]) candidate = t;
    }
    if (found != 0) return found;
    CalculateHotMap(gb, candidate, key, mm, order);
    return candidate;
}

void ClearHotMaps() {
    for (int32_t& u : MAPUPDATE) u = -1;
}

int16_t HotMoveMode(GearPtr mek) {
    if (!GearPresent(mek)) return -1;
    const int16_t m = Clamp16(NAttValue(mek->NA, NAG_ACTION, NAS_MOVEMODE));
    return m == MM_WALK && mek->G == GG_CHARACTER ? int16_t{0} : m;
}
