// The window's own box lines: each arm of a box character reaches its cell
// edge with one stroke for a light line and two for a double one, and no
// stroke reaches an edge without an arm, in cells of several sizes; marks
// of other characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gditerm/cellmarks.h"

namespace {

// The strokes (runs of lit pixels) the mark's rectangles leave on each
// edge of the cell: top, bottom, left, right.
struct EdgeRuns {
    int Up = 0, Down = 0, Left = 0, Right = 0;
};
EdgeRuns RunsOnEdges(const crt::CellMark& mark, int w, int h) {
    std::vector<bool> lit((size_t)w * (size_t)h, false);
    for (const crt::MarkRect& r : mark.Rects) {
        EXPECT_GE(r.X, 0);
        EXPECT_GE(r.Y, 0);
        EXPECT_LE(r.X + r.W, w);
        EXPECT_LE(r.Y + r.H, h);
        for (int y = r.Y; y < r.Y + r.H; ++y)
            for (int x = r.X; x < r.X + r.W; ++x) lit[(size_t)y * (size_t)w + (size_t)x] = true;
    }
    auto runs = [&](bool row, int fixed) {
        int n = 0;
        bool in = false;
        for (int i = 0; i < (row ? w : h); ++i) {
            const size_t at = row ? (size_t)fixed * (size_t)w + (size_t)i : (size_t)i * (size_t)w + (size_t)fixed;
            const bool on = lit[at];
            if (on && !in) ++n;
            in = on;
        }
        return n;
    };
    return EdgeRuns{runs(true, 0), runs(true, h - 1), runs(false, 0), runs(false, w - 1)};
}

TEST(CellMarks, BoxArmsReachTheirEdgesWithOneOrTwoStrokes) {
    struct Case {
        uint32_t cp;
        EdgeRuns arms;
    };
    const Case cases[] = {
        {0x2500, {0, 0, 1, 1}},  // horizontal line
        {0x2502, {1, 1, 0, 0}},  // vertical line
        {0x250C, {0, 1, 0, 1}},  // top-left corner
        {0x2518, {1, 0, 1, 0}},  // bottom-right corner
        {0x253C, {1, 1, 1, 1}},  // crossing
        {0x2550, {0, 0, 2, 2}},  // double horizontal
        {0x2551, {2, 2, 0, 0}},  // double vertical
        {0x2554, {0, 2, 0, 2}},  // double top-left corner
        {0x2552, {0, 1, 0, 2}},  // down light, right double
        {0x2562, {2, 2, 1, 0}},  // double vertical, light left
        {0x256C, {2, 2, 2, 2}},  // double crossing
    };
    const std::pair<int, int> sizes[] = {{8, 15}, {8, 16}, {11, 20}, {6, 11}};
    for (const auto& [w, h] : sizes) {
        for (const Case& c : cases) {
            ASSERT_TRUE(crt::IsBoxLineCodePoint(c.cp));
            const EdgeRuns e = RunsOnEdges(crt::MarkOf(c.cp, w, h), w, h);
            const std::string what = std::to_string(c.cp) + " in " + std::to_string(w) + "x" + std::to_string(h);
            EXPECT_EQ(e.Up, c.arms.Up) << what;
            EXPECT_EQ(e.Down, c.arms.Down) << what;
            EXPECT_EQ(e.Left, c.arms.Left) << what;
            EXPECT_EQ(e.Right, c.arms.Right) << what;
        }
    }
}

TEST(CellMarks, PointersAreTrianglesInsideTheCellAndOtherCharactersHaveNoMark) {
    for (uint32_t cp : {0x25B2u, 0x25BCu, 0x25C4u, 0x25BAu, 0x2190u, 0x2191u, 0x2192u, 0x2193u}) {
        ASSERT_TRUE(crt::IsPointerCodePoint(cp)) << cp;
        const crt::CellMark m = crt::MarkOf(cp, 8, 15);
        ASSERT_EQ(m.Triangles.size(), 1u) << cp;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(m.Triangles[0].X[i] >= 0 && m.Triangles[0].X[i] <= 8) << cp;
            EXPECT_TRUE(m.Triangles[0].Y[i] >= 0 && m.Triangles[0].Y[i] <= 15) << cp;
        }
        EXPECT_EQ(m.Rects.size(), cp >= 0x2190 && cp <= 0x2193 ? 1u : 0u) << "an arrow has a shaft";
    }
    for (uint32_t cp : {(uint32_t)'A', 0xE9u, 0x20ACu, 0x2588u}) {
        EXPECT_FALSE(crt::IsBoxLineCodePoint(cp) || crt::IsPointerCodePoint(cp)) << cp;
        EXPECT_TRUE(crt::MarkOf(cp, 8, 15).Empty()) << cp;
    }
}

}  // namespace
