// The marks the terminal window draws itself instead of a face's glyph: the
// lines of the box-drawing characters (so that they meet their neighbours
// at the cell edges whatever the face's proportions) and the triangles and
// arrows of the map-edge markers (for a face that has none of its own, or
// draws them at another width than its letters).  A mark is a few filled
// rectangles and triangles in pixels of one cell, platform-free so that its
// shape can be checked without a window.
#pragma once
#include <cstdint>
#include <vector>

namespace crt {

struct MarkRect {
    int X = 0, Y = 0, W = 0, H = 0;
};
struct MarkTriangle {
    int X[3] = {}, Y[3] = {};
};
struct CellMark {
    std::vector<MarkRect> Rects;
    std::vector<MarkTriangle> Triangles;
    bool Empty() const { return Rects.empty() && Triangles.empty(); }
};

// True for the box-drawing characters the window always draws itself.
bool IsBoxLineCodePoint(uint32_t cp);
// True for the triangles and arrows it draws when the face cannot.
bool IsPointerCodePoint(uint32_t cp);
// The mark of a code point in a cell of w x h pixels; empty for any code
// point of neither kind.
CellMark MarkOf(uint32_t cp, int w, int h);

}  // namespace crt
