// Reference searches for the hot maps, for tests and benchmarks: the plain
// two-pass sweep repeated until nothing changes and a plain Dijkstra search
// with a binary heap, both over the same step rule (the terrain cost of the
// tile being left, one more for a diagonal step, blocked tiles never
// entered); and the boards they are compared on (seeded random terrain, a
// serpentine maze).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "board/locale.h"
#include "combat/aibrain.h"

namespace hvtest {

// 51 x 51 costs, 1-based as the board.
using HotGrid = std::vector<std::vector<int16_t>>;

inline HotGrid BlankHotGrid() { return HotGrid(51, std::vector<int16_t>(51, HOT_MAP_UPPERLIMIT)); }

// The cost of leaving each tile in the mode; -1 for a tile not entered.
inline HotGrid HotStepCosts(const GameBoard* gb, int16_t mm) {
    HotGrid c(51, std::vector<int16_t>(51, -1));
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            if (!HotTileBlocksLOS(gb, x, y, mm)) c[x][y] = HotTerrainCost(mm, gb->Map(x, y).Terr);
        }
    }
    return c;
}

// Forward and backward sweeps until a whole repetition changes nothing.
inline HotGrid SweepHotMap(const GameBoard* gb, int16_t mm, const std::vector<Point>& goals) {
    HotGrid h = BlankHotGrid();
    for (const Point& g : goals) h[g.X][g.Y] = 0;
    const HotGrid c = HotStepCosts(gb, mm);
    auto at = [&](int x, int y) -> int32_t { return OnTheMap(x, y) ? h[x][y] : HOT_MAP_UPPERLIMIT; };
    auto relax = [&](int x, int y, int sx, int sy) {
        if (c[x][y] < 0) return false;
        const int32_t k = c[x][y];
        int32_t best = std::min({at(x + sx, y) + k, at(x, y + sy) + k, at(x + sx, y + sy) + k + 1,
                                 at(x - sx, y + sy) + k + 1});
        if (h[x][y] > best) {
            h[x][y] = static_cast<int16_t>(best);
            return true;
        }
        return false;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int y = 1; y <= YMAX; ++y)
            for (int x = 1; x <= XMAX; ++x) changed |= relax(x, y, -1, -1);
        for (int y = YMAX; y >= 1; --y)
            for (int x = XMAX; x >= 1; --x) changed |= relax(x, y, 1, 1);
    }
    return h;
}

// Least costs by Dijkstra's search with a binary heap, capped at the upper
// limit as the sweeps are; costs are taken from a prepared grid.
inline void DijkstraHotMap(const HotGrid& cost, const std::vector<Point>& goals, HotGrid& h) {
    using Entry = std::pair<int32_t, int32_t>;  // distance, x * 64 + y
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (auto& col : h) std::fill(col.begin(), col.end(), HOT_MAP_UPPERLIMIT);
    for (const Point& g : goals) {
        h[g.X][g.Y] = 0;
        open.push({0, g.X * 64 + g.Y});
    }
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        const int x0 = at / 64, y0 = at % 64;
        if (d != h[x0][y0]) continue;
        for (int dir = 0; dir < 8; ++dir) {
            const int x = x0 + ANGDIR[dir].X, y = y0 + ANGDIR[dir].Y;
            if (!OnTheMap(x, y) || cost[x][y] < 0) continue;
            const int32_t nd = d + cost[x][y] + dir % 2;
            if (nd < h[x][y] && nd < HOT_MAP_UPPERLIMIT) {
                h[x][y] = static_cast<int16_t>(nd);
                open.push({nd, x * 64 + y});
            }
        }
    }
}

// Every tile a terrain drawn from 1..42 (walls included).
inline void RandomTerrain(GameBoard* gb, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> terr(1, NUMTERR);
    for (int x = 1; x <= XMAX; ++x)
        for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Terr = static_cast<int16_t>(terr(rng));
}

// Walls on every even column, each with one gap, alternately at the
// bottom and at the top: the way from one side to the other runs up and
// down the whole board.
inline void SerpentineMaze(GameBoard* gb) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            const bool wallColumn = x % 2 == 0;
            const int gap = (x / 2) % 2 == 0 ? 1 : YMAX;
            gb->Map(x, y).Terr = wallColumn && y != gap ? int16_t{23} : int16_t{1};
        }
    }
}

}  // namespace hvtest
