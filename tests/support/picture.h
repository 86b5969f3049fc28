// The one picture type of the screenshot tests: a screen read back from a
// front end (SDL renderer, X11 window, a saved PNG) as plain 0xRRGGBB
// pixels, with the region comparisons and key-colour checks that the
// picture tests share.  Free of SDL and X11; picture_sdl.h reads SDL
// renderers, surfaces and PNG files into it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace hvshot {

struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct Picture {
    int W = 0, H = 0;
    std::vector<uint32_t> Px;  // row by row, 0xRRGGBB

    Picture() = default;
    Picture(int w, int h, uint32_t fill = 0) : W(w), H(h), Px((size_t)std::max(0, w) * (size_t)std::max(0, h), fill) {}
    bool Empty() const { return W <= 0 || H <= 0; }
    Rect Whole() const { return Rect{0, 0, W, H}; }
    uint32_t At(int x, int y) const { return Px[(size_t)y * (size_t)W + (size_t)x]; }
    void Set(int x, int y, uint32_t rgb) { Px[(size_t)y * (size_t)W + (size_t)x] = rgb & 0xFFFFFFu; }
};

inline uint8_t Red(uint32_t rgb) { return (uint8_t)(rgb >> 16); }
inline uint8_t Green(uint32_t rgb) { return (uint8_t)(rgb >> 8); }
inline uint8_t Blue(uint32_t rgb) { return (uint8_t)rgb; }
inline uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return ((uint32_t)r << 16) | ((uint32_t)g << 8) | b; }

// The rectangle cut to the picture.
inline Rect Clip(const Picture& p, Rect r) {
    const int x0 = std::clamp(r.X, 0, p.W), y0 = std::clamp(r.Y, 0, p.H);
    const int x1 = std::clamp(r.X + r.W, 0, p.W), y1 = std::clamp(r.Y + r.H, 0, p.H);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline Picture Crop(const Picture& p, Rect r) {
    r = Clip(p, r);
    Picture out(r.W, r.H);
    for (int y = 0; y < r.H; ++y)
        for (int x = 0; x < r.W; ++x) out.Set(x, y, p.At(r.X + x, r.Y + y));
    return out;
}

// Where two pictures differ inside a region (pixels outside either picture
// count as different).
struct Difference {
    long Count = 0;
    int FirstX = -1, FirstY = -1;
    uint32_t First = 0, Second = 0;
    explicit operator bool() const { return Count != 0; }
    // Counts one differing pixel; the first is kept for the description.
    void Add(int x, int y, uint32_t first, uint32_t second) {
        if (Count++ == 0) {
            FirstX = x;
            FirstY = y;
            First = first;
            Second = second;
        }
    }
    std::string Describe() const {
        if (Count == 0) return "no pixel differs";
        std::ostringstream s;
        s << Count << " pixels differ, the first at (" << FirstX << "," << FirstY << "): " << std::hex << First << " vs "
          << Second;
        return s.str();
    }
};

inline Difference Compare(const Picture& a, const Picture& b, Rect r) {
    Difference d;
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) {
            const bool inA = x >= 0 && y >= 0 && x < a.W && y < a.H;
            const bool inB = x >= 0 && y >= 0 && x < b.W && y < b.H;
            const uint32_t pa = inA ? a.At(x, y) : 0xFF000000u, pb = inB ? b.At(x, y) : 0xFE000000u;
            if (pa != pb) d.Add(x, y, pa, pb);
        }
    return d;
}
inline Difference Compare(const Picture& a, const Picture& b) {
    return Compare(a, b, Rect{0, 0, std::max(a.W, b.W), std::max(a.H, b.H)});
}

// The picture made smaller by a whole factor, each pixel the mean of its
// factor x factor block (a partial block at the right or bottom edge is
// left out).
inline Picture Shrink(const Picture& p, int factor) {
    if (factor <= 1) return p;
    Picture out(p.W / factor, p.H / factor);
    for (int y = 0; y < out.H; ++y)
        for (int x = 0; x < out.W; ++x) {
            long r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint32_t c = p.At(x * factor + dx, y * factor + dy);
                    r += Red(c);
                    g += Green(c);
                    b += Blue(c);
                }
            const long n = (long)factor * factor;
            out.Set(x, y, Rgb((uint8_t)(r / n), (uint8_t)(g / n), (uint8_t)(b / n)));
        }
    return out;
}

// The mean absolute difference of two pictures of one size, per colour
// channel (0: the same pixels, 255: black against white everywhere); -1
// when their sizes differ.
inline double MeanDifference(const Picture& a, const Picture& b) {
    if (a.W != b.W || a.H != b.H) return -1;
    if (a.Empty()) return 0;
    double sum = 0;
    for (size_t i = 0; i < a.Px.size(); ++i) {
        sum += std::abs(Red(a.Px[i]) - Red(b.Px[i])) + std::abs(Green(a.Px[i]) - Green(b.Px[i])) +
               std::abs(Blue(a.Px[i]) - Blue(b.Px[i]));
    }
    return sum / (3.0 * (double)a.Px.size());
}

inline Rect Grow(Rect r, int n) { return Rect{r.X - n, r.Y - n, r.W + 2 * n, r.H + 2 * n}; }
inline bool Inside(Rect r, int x, int y) { return x >= r.X && y >= r.Y && x < r.X + r.W && y < r.Y + r.H; }
inline bool Inside(Rect outer, Rect r) {
    return r.X >= outer.X && r.Y >= outer.Y && r.X + r.W <= outer.X + outer.W && r.Y + r.H <= outer.Y + outer.H;
}

// The pixels between two rectangles along the axis that parts them: 0 when
// they touch, negative when they overlap.
inline int Gap(Rect a, Rect b) {
    const int across = std::max(b.X - (a.X + a.W), a.X - (b.X + b.W));
    const int down = std::max(b.Y - (a.Y + a.H), a.Y - (b.Y + b.H));
    return std::max(across, down);
}

// The first fault of a screen's boxes: one reaching out of the window, or
// two less than minGap pixels apart; empty when there is none.
struct NamedRect {
    std::string Name;
    Rect R;
};
inline std::string CrowdedBoxes(const std::vector<NamedRect>& boxes, Rect window, int minGap) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!Inside(window, boxes[i].R)) return boxes[i].Name + " reaches out of the window";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const int gap = Gap(boxes[i].R, boxes[j].R);
            if (gap < minGap) {
                return boxes[i].Name + " and " + boxes[j].Name + " are " + std::to_string(gap) + " pixels apart";
            }
        }
    }
    return std::string();
}

// The lines of text in a region: each run of pixel rows holding a bright
// pixel, with the rightmost bright pixel of the run.
inline std::vector<int> RightEdgesOfLines(const Picture& p, Rect r) {
    const auto bright = [](uint32_t c) { return std::max({Red(c), Green(c), Blue(c)}) >= 90; };
    std::vector<int> edges;
    bool inLine = false;
    for (int y = r.Y; y < r.Y + r.H; ++y) {
        int right = -1;
        for (int x = r.X; x < r.X + r.W; ++x) {
            if (bright(p.At(x, y))) right = x;
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) edges.push_back(right);
        edges.back() = std::max(edges.back(), right);
        inLine = true;
    }
    return edges;
}

// The relative luminance of a colour (0 black .. 1 white) and the contrast
// ratio of two colours (1 .. 21) as the web's accessibility guidelines
// define them; text reads well from a ratio of 4.5.
inline double Luminance(uint32_t rgb) {
    const auto linear = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Red(rgb)) + 0.7152 * linear(Green(rgb)) + 0.0722 * linear(Blue(rgb));
}
inline double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where two pictures of one size differ inside the region but outside every
// rectangle of holes: what a box drawn into a hole changed beyond it, or
// where two screens differ but for the parts that are meant to differ.
inline Difference CompareOutside(const Picture& a, const Picture& b, const std::vector<Rect>& holes, Rect region) {
    Difference d;
    const int bottom = std::min({a.H, b.H, region.Y + region.H}), right = std::min({a.W, b.W, region.X + region.W});
    for (int y = std::max(region.Y, 0); y < bottom; ++y)
        for (int x = std::max(region.X, 0); x < right; ++x) {
            bool inHole = false;
            for (const Rect& r : holes) inHole = inHole || Inside(r, x, y);
            if (!inHole && a.At(x, y) != b.At(x, y)) d.Add(x, y, a.At(x, y), b.At(x, y));
        }
    if (a.W != b.W || a.H != b.H) ++d.Count;
    return d;
}
// The same over the whole pictures.
inline Difference CompareOutside(const Picture& a, const Picture& b, const std::vector<Rect>& holes) {
    return CompareOutside(a, b, holes, Rect{0, 0, std::max(a.W, b.W), std::max(a.H, b.H)});
}

// The pixels of the rectangle (cut to the picture) for which the test holds.
template <typename Test>
long CountPixels(const Picture& p, Rect r, Test test) {
    long n = 0;
    r = Clip(p, r);
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) n += test(p.At(x, y)) ? 1 : 0;
    return n;
}

// The pixels outside every rectangle of keep that are not the ground
// colour: what an earlier screen left where the screen has nothing.
inline Difference StrayPixels(const Picture& p, const std::vector<Rect>& keep, uint32_t ground = 0) {
    Difference d;
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x) {
            bool kept = false;
            for (const Rect& r : keep) kept = kept || Inside(r, x, y);
            if (!kept && p.At(x, y) != ground) d.Add(x, y, p.At(x, y), ground);
        }
    return d;
}

// The recolouring keys: shades of pure red (G = B = 0), yellow (R = G,
// B = 0) and green (R = B = 0).  A shade darker than minValue is not
// counted, since a sheet's dark outlines and anti-aliasing reach them too.
inline bool IsKeyColour(uint32_t rgb, int minValue = 48) {
    const int r = Red(rgb), g = Green(rgb), b = Blue(rgb);
    if (b != 0) return false;
    if (g == 0) return r >= minValue;
    if (r == 0) return g >= minValue;
    return r == g && r >= minValue;
}

struct KeyColourCount {
    long Count = 0;
    int FirstX = -1, FirstY = -1;
    uint32_t First = 0;
    std::string Describe() const {
        if (Count == 0) return "no key-colour pixel";
        std::ostringstream s;
        s << Count << " key-colour pixels, the first at (" << FirstX << "," << FirstY << "): " << std::hex << First;
        return s.str();
    }
};

inline KeyColourCount CountKeyColours(const Picture& p, Rect r, int minValue = 48) {
    r = Clip(p, r);
    KeyColourCount k;
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x)
            if (IsKeyColour(p.At(x, y), minValue) && k.Count++ == 0) {
                k.FirstX = x;
                k.FirstY = y;
                k.First = p.At(x, y);
            }
    return k;
}
inline KeyColourCount CountKeyColours(const Picture& p) { return CountKeyColours(p, p.Whole()); }

}  // namespace hvshot
