// The window's own marks: box lines from their arms, triangles and arrows
// from the cell's size.
#include "gditerm/cellmarks.h"

#include <algorithm>

namespace crt {
namespace {

// The four arms of a box-drawing character: 0 none, 1 a light line, 2 a
// double line.
struct Arms {
    uint8_t Up = 0, Down = 0, Left = 0, Right = 0;
};

struct BoxEntry {
    uint32_t Cp;
    Arms A;
};

// The box-drawing characters the screens use (the box block of code page
// 437), with their arms: up, down, left, right.
constexpr BoxEntry BOX[] = {
    {0x2500, {0, 0, 1, 1}}, {0x2502, {1, 1, 0, 0}}, {0x250C, {0, 1, 0, 1}}, {0x2510, {0, 1, 1, 0}},
    {0x2514, {1, 0, 0, 1}}, {0x2518, {1, 0, 1, 0}}, {0x251C, {1, 1, 0, 1}}, {0x2524, {1, 1, 1, 0}},
    {0x252C, {0, 1, 1, 1}}, {0x2534, {1, 0, 1, 1}}, {0x253C, {1, 1, 1, 1}}, {0x2550, {0, 0, 2, 2}},
    {0x2551, {2, 2, 0, 0}}, {0x2552, {0, 1, 0, 2}}, {0x2553, {0, 2, 0, 1}}, {0x2554, {0, 2, 0, 2}},
    {0x2555, {0, 1, 2, 0}}, {0x2556, {0, 2, 1, 0}}, {0x2557, {0, 2, 2, 0}}, {0x2558, {1, 0, 0, 2}},
    {0x2559, {2, 0, 0, 1}}, {0x255A, {2, 0, 0, 2}}, {0x255B, {1, 0, 2, 0}}, {0x255C, {2, 0, 1, 0}},
    {0x255D, {2, 0, 2, 0}}, {0x255E, {1, 1, 0, 2}}, {0x255F, {2, 2, 0, 1}}, {0x2560, {2, 2, 0, 2}},
    {0x2561, {1, 1, 2, 0}}, {0x2562, {2, 2, 1, 0}}, {0x2563, {2, 2, 2, 0}}, {0x2564, {0, 1, 2, 2}},
    {0x2565, {0, 2, 1, 1}}, {0x2566, {0, 2, 2, 2}}, {0x2567, {1, 0, 2, 2}}, {0x2568, {2, 0, 1, 1}},
    {0x2569, {2, 0, 2, 2}}, {0x256A, {1, 1, 2, 2}}, {0x256B, {2, 2, 1, 1}}, {0x256C, {2, 2, 2, 2}},
};

const Arms* ArmsOf(uint32_t cp) {
    for (const BoxEntry& e : BOX) {
        if (e.Cp == cp) return &e.A;
    }
    return nullptr;
}

// Where the strokes of one axis lie across it: a light line is one stroke
// of thickness t at the middle, a double line two strokes a gap of t apart.
struct Strokes {
    int First = 0, Second = -1;  // starts of the strokes (Second -1: none)
    int Begin = 0, End = 0;      // the span both cover
};
Strokes StrokesAcross(int size, int t, uint8_t kind) {
    const int mid = (size - t) / 2;
    Strokes s;
    if (kind == 2) {
        s.First = std::max(mid - t, 0);
        s.Second = std::min(mid + t, size - t);
    } else {
        s.First = mid;
    }
    s.Begin = s.First;
    s.End = (s.Second >= 0 ? s.Second : s.First) + t;
    return s;
}

void BoxLines(const Arms& a, int w, int h, CellMark& mark) {
    const int t = std::max(1, std::min(w, h) / 8);
    const uint8_t vertical = std::max(a.Up, a.Down), horizontal = std::max(a.Left, a.Right);
    // The strokes of each axis; an arm reaches past the middle to the far
    // side of the other axis's strokes, so that corners and crossings close.
    const Strokes across = StrokesAcross(w, t, vertical);     // x of vertical strokes
    const Strokes down = StrokesAcross(h, t, horizontal);     // y of horizontal strokes
    auto vertical_arm = [&](uint8_t kind, int y0, int y1) {
        const Strokes s = StrokesAcross(w, t, kind);
        mark.Rects.push_back(MarkRect{s.First, y0, t, y1 - y0});
        if (s.Second >= 0) mark.Rects.push_back(MarkRect{s.Second, y0, t, y1 - y0});
    };
    auto horizontal_arm = [&](uint8_t kind, int x0, int x1) {
        const Strokes s = StrokesAcross(h, t, kind);
        mark.Rects.push_back(MarkRect{x0, s.First, x1 - x0, t});
        if (s.Second >= 0) mark.Rects.push_back(MarkRect{x0, s.Second, x1 - x0, t});
    };
    if (a.Up != 0) vertical_arm(a.Up, 0, down.End);
    if (a.Down != 0) vertical_arm(a.Down, down.Begin, h);
    if (a.Left != 0) horizontal_arm(a.Left, 0, across.End);
    if (a.Right != 0) horizontal_arm(a.Right, across.Begin, w);
}

enum class Towards { Up, Down, Left, Right };

// A filled triangle pointing its way inside the square (x, y, side s).
MarkTriangle Triangle(Towards to, int x, int y, int s) {
    const int m = s / 2;
    switch (to) {
        case Towards::Up: return MarkTriangle{{x + m, x, x + s}, {y, y + s, y + s}};
        case Towards::Down: return MarkTriangle{{x, x + s, x + m}, {y, y, y + s}};
        case Towards::Left: return MarkTriangle{{x, x + s, x + s}, {y + m, y, y + s}};
        case Towards::Right: return MarkTriangle{{x, x + s, x}, {y, y + m, y + s}};
    }
    return MarkTriangle{};
}

// The map-edge triangles fill a square in the middle of the cell; an arrow
// is a smaller head on a shaft that runs to the cell's far margin.
void Pointer(Towards to, bool arrow, int w, int h, CellMark& mark) {
    const int side = std::max(2, std::min(w, h) - 2);
    const int x = (w - side) / 2, y = (h - side) / 2;
    if (!arrow) {
        mark.Triangles.push_back(Triangle(to, x, y, side));
        return;
    }
    const int t = std::max(1, std::min(w, h) / 8);
    const int head = std::max(2, side / 2);
    const bool vertical = to == Towards::Up || to == Towards::Down;
    const int margin = 1;
    if (vertical) {
        const int hx = (w - head) / 2;
        const int shaftX = (w - t) / 2;
        if (to == Towards::Up) {
            mark.Triangles.push_back(Triangle(to, hx, margin, head));
            mark.Rects.push_back(MarkRect{shaftX, margin + head, t, h - 2 * margin - head});
        } else {
            mark.Triangles.push_back(Triangle(to, hx, h - margin - head, head));
            mark.Rects.push_back(MarkRect{shaftX, margin, t, h - 2 * margin - head});
        }
    } else {
        const int hy = (h - head) / 2;
        const int shaftY = (h - t) / 2;
        if (to == Towards::Left) {
            mark.Triangles.push_back(Triangle(to, margin, hy, head));
            mark.Rects.push_back(MarkRect{margin + head, shaftY, w - 2 * margin - head, t});
        } else {
            mark.Triangles.push_back(Triangle(to, w - margin - head, hy, head));
            mark.Rects.push_back(MarkRect{margin, shaftY, w - 2 * margin - head, t});
        }
    }
}

}  // namespace

bool IsBoxLineCodePoint(uint32_t cp) { return ArmsOf(cp) != nullptr; }

bool IsPointerCodePoint(uint32_t cp) {
    switch (cp) {
        case 0x25B2:
        case 0x25BC:
        case 0x25C4:
        case 0x25BA:
        case 0x2190:
        case 0x2191:
        case 0x2192:
        case 0x2193: return true;
        default: return false;
    }
}

CellMark MarkOf(uint32_t cp, int w, int h) {
    CellMark mark;
    if (w <= 0 || h <= 0) return mark;
    if (const Arms* a = ArmsOf(cp)) {
        BoxLines(*a, w, h, mark);
        return mark;
    }
    switch (cp) {
        case 0x25B2: Pointer(Towards::Up, false, w, h, mark); break;
        case 0x25BC: Pointer(Towards::Down, false, w, h, mark); break;
        case 0x25C4: Pointer(Towards::Left, false, w, h, mark); break;
        case 0x25BA: Pointer(Towards::Right, false, w, h, mark); break;
        case 0x2191: Pointer(Towards::Up, true, w, h, mark); break;
        case 0x2193: Pointer(Towards::Down, true, w, h, mark); break;
        case 0x2190: Pointer(Towards::Left, true, w, h, mark); break;
        case 0x2192: Pointer(Towards::Right, true, w, h, mark); break;
        default: break;
    }
    return mark;
}

}  // namespace crt
