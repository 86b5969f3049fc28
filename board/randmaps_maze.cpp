// The maze commands: MONKEYMAZE fills its rectangle with wall and digs
// one-tile corridors along the rows and columns of a grid of nodes five
// tiles apart, then opens rooms around some nodes with doors where the
// corridors meet them; MONKEYHOUSE also cuts doors through the outer wall.
// The rooms are handed back as a cell list for the feature's children.
//
// Invariants: nodes are numbered 1..NXMax and 1..NYMax, at most 10 each (the
// board is 50 tiles wide), node (NX, NY) centred at (X0 + 5 NX - 3,
// Y0 + 5 NY - 3).  Every walk stops at the board's edge or the rectangle's,
// and the pass loops have fixed counts.
#include <algorithm>

#include "board/randmaps.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvprop.h"

namespace {

constexpr int32_t MAXNODES = 10;
constexpr int32_t MAZE_PASSES = 500;
constexpr int32_t CLEAR_NODE_DRAWS = 500;
constexpr int32_t WAYOUT_TRIES = 50;

// Direction vectors by keypad number 1..9 (index 0 unused).
constexpr DirVec VECDIR[10] = {{0, 0},  {-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                               {0, 0},  {1, 0},  {-1, -1}, {0, -1}, {1, -1}};

struct Maze {
    GameBoard* gb;
    GearPtr feature;
    GearPtr proto;
    int32_t x0, y0, w, h;
    int32_t floor, wall;
    int32_t nxMax, nyMax;
    bool nodeClear[MAXNODES + 1][MAXNODES + 1] = {};
    SAttPtr cells = nullptr;

    int32_t NodeX(int32_t nx) const { return x0 + 5 * nx - 3; }
    int32_t NodeY(int32_t ny) const { return y0 + 5 * ny - 3; }
    bool InRect(int32_t x, int32_t y) const { return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h; }
    bool IsFloor(int32_t x, int32_t y) const { return GetTerrain(gb, x, y) == floor; }
    bool Clear(int32_t nx, int32_t ny) const {
        return nx >= 1 && nx <= nxMax && ny >= 1 && ny <= nyMax && nodeClear[nx][ny];
    }
};

// The ends of a segment from node n: toward a random lower node when n is
// not the first and a coin says so (or n is the last), else toward a random
// higher node.  node(k) gives a node's coordinate.
template <typename NodeFn>
void ChooseSegment(int32_t n, int32_t nMax, NodeFn node, int32_t& a1, int32_t& a2) {
    if (n > 1 && (Random(2) == 1 || n == nMax)) {
        a1 = node(n) - 5 * (1 + Random(n - 1));
        a2 = node(n);
    } else {
        a1 = node(n);
        a2 = node(n) + 5 * (1 + Random(nMax - n));
    }
}

// Floor from the first end on; a floor tile met after the first ends it.
void DrawSegment(Maze& m, int32_t a1, int32_t a2, bool horizontal, int32_t fixed) {
    for (int32_t a = a1; a <= a2; ++a) {
        const int32_t x = horizontal ? a : fixed, y = horizontal ? fixed : a;
        if (a > a1 && m.IsFloor(x, y)) break;
        DrawTerrain(m.gb, x, y, m.floor, 0);
    }
}

void DrawOneLine(Maze& m, int32_t nx, int32_t ny) {
    int32_t a1, a2;
    if (Random(2) == 1) {
        ChooseSegment(nx, m.nxMax, [&m](int32_t k) { return m.NodeX(k); }, a1, a2);
        DrawSegment(m, a1, a2, true, m.NodeY(ny));
    } else {
        ChooseSegment(ny, m.nyMax, [&m](int32_t k) { return m.NodeY(k); }, a1, a2);
        DrawSegment(m, a1, a2, false, m.NodeX(nx));
    }
}

// Both segments are chosen first, then drawn: the row, then the column.
void DrawMazeL(Maze& m, int32_t nx, int32_t ny) {
    int32_t hx1, hx2, vy1, vy2;
    ChooseSegment(nx, m.nxMax, [&m](int32_t k) { return m.NodeX(k); }, hx1, hx2);
    ChooseSegment(ny, m.nyMax, [&m](int32_t k) { return m.NodeY(k); }, vy1, vy2);
    DrawSegment(m, hx1, hx2, true, m.NodeY(ny));
    DrawSegment(m, vy1, vy2, false, m.NodeX(nx));
}

// A wall node joins the nearest corridor in a random direction, when that
// direction holds one inside the rectangle.
void CarveALine(Maze& m, int32_t nx, int32_t ny) {
    const DirVec d = VECDIR[2 + 2 * Random(4)];
    const int32_t cx = m.NodeX(nx), cy = m.NodeY(ny);
    int32_t x = cx + d.X, y = cy + d.Y;
    while (m.InRect(x, y) && !m.IsFloor(x, y)) {
        x += d.X;
        y += d.Y;
    }
    if (!m.InRect(x, y)) return;
    x = cx;
    y = cy;
    while (true) {
        DrawTerrain(m.gb, x, y, m.floor, 0);
        x += d.X;
        y += d.Y;
        if (!OnTheMap(x, y) || m.IsFloor(x, y)) break;
    }
}

bool AllNodesConnected(const Maze& m) {
    for (int32_t nx = 1; nx <= m.nxMax; ++nx) {
        for (int32_t ny = 1; ny <= m.nyMax; ++ny) {
            if (GetTerrain(m.gb, m.NodeX(nx), m.NodeY(ny)) == m.wall) return false;
        }
    }
    return true;
}

void DrawTheMaze(Maze& m) {
    // A single node in a direction gives the first L that node.
    const int32_t lx = std::min(m.nxMax, 2 + Random(m.nxMax - 2));
    const int32_t ly = std::min(m.nyMax, 2 + Random(m.nyMax - 2));
    DrawMazeL(m, lx, ly);
    int32_t tries = MAZE_PASSES;
    do {
        for (int32_t nx = 1; nx <= m.nxMax; ++nx) {
            for (int32_t ny = 1; ny <= m.nyMax; ++ny) {
                if (m.IsFloor(m.NodeX(nx), m.NodeY(ny))) {
                    if (Random(12) == 1) DrawOneLine(m, nx, ny);
                } else {
                    CarveALine(m, nx, ny);
                }
            }
        }
        --tries;
    } while (!AllNodesConnected(m) && tries >= 1);
}

// A corridor mouth on the room's border becomes a door with chance 3 in 4.
void MaybeAddDoor(Maze& m, int32_t x, int32_t y) {
    if (!OnTheMap(x, y) || !m.IsFloor(x, y)) return;
    if (Random(4) == 1) return;
    m.gb->Map(x, y).Terr = TERRAIN_THRESHOLD;
    AddDoor(m.gb, m.feature, m.proto, x, y);
}

void RoomRenderer(Maze& m, int32_t x1, int32_t y1, int32_t w, int32_t h) {
    RectFill(m.gb, m.floor, 0, x1, y1, w, h);
    for (int32_t x = x1; x < x1 + w; ++x) {
        MaybeAddDoor(m, x, y1 - 1);
        MaybeAddDoor(m, x, y1 + h);
    }
    for (int32_t y = y1; y < y1 + h; ++y) {
        MaybeAddDoor(m, x1 - 1, y);
        MaybeAddDoor(m, x1 + w, y);
    }
    StoreSAtt(m.cells, BStr(x1) + " " + BStr(y1) + " " + BStr(w) + " " + BStr(h));
}

void DrawRoom(Maze& m, int32_t nx, int32_t ny) {
    int32_t nw = 1, nh = 1;
    const int32_t x1 = m.NodeX(nx) - 1, y1 = m.NodeY(ny) - 1;
    int32_t w = 3, h = 3;
    if (nx < m.nxMax - 1 && ny < m.nyMax - 1 && Random(5) == 1) {
        if (m.Clear(nx + 1, ny) && m.Clear(nx + 1, ny + 1) && m.Clear(nx, ny + 1)) {
            nw = nh = 2;
            w = h = 8;
        }
    } else if (nx < m.nxMax - 1 && Random(4) == 1) {
        const int32_t grow = 1 + Random(3);
        for (int32_t i = 0; i < grow && nx + nw <= m.nxMax && m.Clear(nx + nw, ny); ++i) {
            ++nw;
            w += 5;
        }
    } else if (ny < m.nyMax - 1 && Random(4) == 1) {
        const int32_t grow = 1 + Random(3);
        for (int32_t i = 0; i < grow && ny + nh <= m.nyMax && m.Clear(nx, ny + nh); ++i) {
            ++nh;
            h += 5;
        }
    }
    RoomRenderer(m, x1, y1, w, h);
    for (int32_t i = nx; i < nx + nw; ++i) {
        for (int32_t j = ny; j < ny + nh; ++j) m.nodeClear[i][j] = false;
    }
}

void FillDungeon(Maze& m) {
    for (int32_t nx = 1; nx <= m.nxMax; ++nx) {
        for (int32_t ny = 1; ny <= m.nyMax; ++ny) m.nodeClear[nx][ny] = m.IsFloor(m.NodeX(nx), m.NodeY(ny));
    }
    const int32_t rooms = std::max<int32_t>(1, m.nxMax * m.nyMax / 3);
    for (int32_t r = 0; r < rooms; ++r) {
        int32_t nx = 1, ny = 1;
        for (int32_t t = 0; t < CLEAR_NODE_DRAWS; ++t) {
            nx = 1 + Random(m.nxMax);
            ny = 1 + Random(m.nyMax);
            if (m.Clear(nx, ny)) break;
        }
        if (m.Clear(nx, ny)) DrawRoom(m, nx, ny);
    }
}

// A wall tile in the ring from which stepping inward meets floor before
// leaving the rectangle.
bool IsGoodEntrance(const Maze& m, int32_t x, int32_t y, const DirVec& d) {
    if (!OnTheMap(x, y) || GetTerrain(m.gb, x, y) != m.wall) return false;
    do {
        x += d.X;
        y += d.Y;
        if (m.IsFloor(x, y)) return true;
    } while (m.InRect(x, y));
    return false;
}

void RenderEntrance(Maze& m, int32_t x, int32_t y, const DirVec& d) {
    m.gb->Map(x, y).Terr = TERRAIN_THRESHOLD;
    AddDoor(m.gb, m.feature, m.proto, x, y);
    while (true) {
        x += d.X;
        y += d.Y;
        // A doorway already there is a way in as well; it keeps its door.
        if (m.IsFloor(x, y) || GetTerrain(m.gb, x, y) == TERRAIN_THRESHOLD) break;
        DrawTerrain(m.gb, x, y, m.floor, 0);
        if (!m.InRect(x, y)) break;
    }
}

void AddWayOut(Maze& m) {
    int32_t tries = WAYOUT_TRIES;
    while (tries > 0) {
        int32_t x, y, dir;
        switch (Random(4)) {
            case 0:
                x = m.x0 + 2 + Random(m.w - 2);
                y = m.y0;
                dir = 2;
                break;
            case 1:
                x = m.x0 + 2 + Random(m.w - 2);
                y = m.y0 + m.h - 1;
                dir = 6;
                break;
            case 2:
                x = m.x0;
                y = m.y0 + 2 + Random(m.h - 2);
                dir = 0;
                break;
            default:
                x = m.x0 + m.w - 1;
                y = m.y0 + 2 + Random(m.h - 2);
                dir = 4;
                break;
        }
        if (IsGoodEntrance(m, x, y, ANGDIR[dir])) {
            RenderEntrance(m, x, y, ANGDIR[dir]);
            tries -= 10 + Random(50);
        }
        --tries;
    }
}

}  // namespace

SAttPtr ProcessMonkeyMaze(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                          int32_t h, bool externalDoors) {
    const int32_t floor = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t wall = DecideTerrainType(feature, text, STAT_MFBORDER);
    const char* name = externalDoors ? "MONKEYHOUSE" : "MONKEYMAZE";
    if (!gb || !CommandTerrainOK(name, IsLegalTerrain(floor) ? wall : floor)) return nullptr;
    Maze m{gb, feature, nullptr, x0, y0, w, h, floor, wall, 0, 0};
    // The door prototype is searched as MITOSE searches it: the feature and
    // the gears after it.
    m.proto = feature ? SeekCurrentLevelGear(feature, GG_METATERRAIN, GS_METADOOR) : nullptr;
    m.nxMax = std::clamp<int32_t>(w / 5, 0, MAXNODES);
    m.nyMax = std::clamp<int32_t>(h / 5, 0, MAXNODES);
    RectFill(gb, wall, 0, x0, y0, w, h);
    if (m.nxMax > 0 && m.nyMax > 0) {
        DrawTheMaze(m);
        FillDungeon(m);
        if (externalDoors) AddWayOut(m);
    }
    return m.cells;
}
