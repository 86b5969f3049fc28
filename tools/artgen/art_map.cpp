// The map's sheets: terrain, walls, caps, hills, water, doors, metaterrain,
// items, indicators, hit effects, edge markers and the mini-map.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "tools/artgen/art.h"
#include "tools/artgen/artgen.h"

namespace art {

namespace {

// Paints sprites procedurally and saves them as PNG sheets, with MakeMapArt as the entry that also
// runs MakeMetaTerrain and MakeMapIndicators. An isometric frame starts as a Floor (colour and
// relief in tile coordinates 0..32), a Model of primitives, or both; Tile or RenderSolids turns it
// into an image, which goes into a Sheet at a fixed frame index. Flat effects skip the renderer
// and draw straight into an image. Noise and random draws start from constant seeds, so adding or
// reordering a draw changes what follows it in that sequence. Several sheets share numbers, such
// as the 20 units per hill level, the wall height and the grass seed, and must change together to
// keep matching.
constexpr double PI = 3.14159265358979;

// ---- floors ----

struct Floor {
    std::function<RGB(double, double)> col;     // colour at tile coords 0..32
    std::function<double(double, double)> bump; // small relief, pixels
    // Tile prefers this over col, because a slope's colour depends on its normal and height, which
    // x and y alone don't give.
    std::function<RGB(const Hit&)> colHit;       // when set: colour by hit (slopes)
};

// Stretches the 32-unit tile over exactly `period` noise cells and hands Noise the same number as
// its period, so x = 0 and x = 32 lie one whole period apart. With period 4, x = 8 samples at 1.0.
double N(double x, double y, int period, uint32_t seed, int oct = 3) {
    return Noise(x / 32.0 * period, y / 32.0 * period, period, seed, oct);
}

// Layers three noises with different seeds: fine blades for brightness, a medium blend of two
// greens, and broad earthy patches of at most 60 percent. The seeds derive from one argument, so
// equal seeds give equal grass at equal coordinates.
RGB Grass(double x, double y, uint32_t seed) {
    double n = N(x, y, 4, seed), m = N(x, y, 16, seed + 1, 2);
    RGB c = Mix(RGB{70, 104, 44}, RGB{104, 128, 58}, n);
    c = Mix(c, RGB{116, 100, 62}, Smooth(0.62, 0.8, N(x, y, 2, seed + 5)) * 0.6);
    return Scale(c, 0.86 + 0.22 * m);
}

// Planks, slabs and tiles: a grid in tile coordinates.
double GridLine(double v, double step, double w) {
    // fmod keeps the sign of its input, so the large multiple of step lifts slightly negative
    // coordinates above zero without moving the grid.
    double f = std::fmod(v + 1000 * step, step);
    // A line is 2 * w wide and centred on a multiple of step, so a joint on the tile border is
    // drawn half by each neighbour. With step 16 and w 0.7, v = 15.5 exceeds 15.3 and counts as
    // line.
    return (f < w || f > step - w) ? 1 : 0;
}

// Returns the look of the ground for terrain t. The lambdas leave with the returned Floor and
// outlive this call, so they capture t, dk and base by value; a reference capture would dangle.
Floor FloorOf(int t) {
    Floor f;
    // Flat relief for the cases that set none. It has to be callable, since HGrid evaluates bump
    // at each grid point and an empty std::function throws.
    f.bump = [](double, double) { return 0.0; };
    switch (t) {
        case 1:
        case 2:
        case 3:
        // Numbers without a case of their own become grass too, which includes the hill terrains;
        // MakeMapArt then replaces their relief and colouring.
        default:
            f.col = [t](double x, double y) {
                // Seed 11 is shared with HillColour, so the grass at the foot of a hill continues
                // that of the flat tiles.
                RGB c = Grass(x, y, 11);
                if (t == 3) c = Scale(Mix(c, RGB{60, 70, 36}, 0.4), 0.82);
                return c;
            };
            f.bump = [](double x, double y) { return N(x, y, 4, 3) * 1.5; };
            break;
        case 4:
        case 21:
        case 22: {
            // Darkens the same water in steps: 1.0 for terrain 4, 0.78 for 21 and 0.6 for 22.
            double dk = t == 4 ? 1.0 : t == 21 ? 0.78 : 0.6;
            f.col = [dk](double x, double y) {
                // w is a diagonal wave moved into 0..1; the noise added to its phase bends the
                // crests so they don't run as straight stripes.
                double n = N(x, y, 4, 21), w = std::sin((x + y) * 0.5 + N(x, y, 2, 22) * 6) * 0.5 + 0.5;
                return Scale(Mix(RGB{30, 84, 150}, RGB{60, 130, 190}, n * 0.6 + w * 0.3), dk);
            };
            break;
        }
        case 5:
        case 12:
            f.col = [](double x, double y) {
                double n = N(x, y, 8, 51);
                return Mix(RGB{96, 88, 76}, RGB{132, 124, 110}, n);
            };
            // Lumps rise only where this noise passes 0.55 and reach 3 pixels. Its seed differs
            // from the colour's, so the lumps don't follow the light patches.
            f.bump = [](double x, double y) { return Smooth(0.55, 0.75, N(x, y, 8, 52)) * 3; };
            break;
        case 6:
            f.col = [](double x, double y) {
                double n = N(x, y, 16, 61, 2);
                RGB c = Mix(RGB{92, 92, 96}, RGB{112, 112, 116}, n);
                if (GridLine(x, 16, 0.7) || GridLine(y, 16, 0.7)) c = Scale(c, 0.78);
                return c;
            };
            break;
        case 7:
            f.col = [](double x, double y) {
                double n = N(x, y, 4, 71), p = N(x, y, 4, 72);
                RGB c = Mix(RGB{62, 74, 40}, RGB{88, 92, 52}, n);
                if (p > 0.58) c = Mix(c, RGB{46, 70, 66}, Smooth(0.58, 0.66, p));
                return c;
            };
            // Reads the same noise as p above (period 4, seed 72), so the ground sinks to 0 where
            // the dark wet colour gathers. Changing one seed or period alone would pull the pools
            // away from the hollows.
            f.bump = [](double x, double y) { return (1 - Smooth(0.55, 0.65, N(x, y, 4, 72))) * 1.2; };
            break;
        case 11:
            f.col = [](double x, double y) {
                double n = N(x, y, 8, 111);
                return Mix(RGB{112, 90, 62}, RGB{146, 120, 84}, n);
            };
            f.bump = [](double x, double y) { return Smooth(0.5, 0.8, N(x, y, 8, 112)) * 2.2; };
            break;
        case 14:
            f.col = [](double x, double y) {
                double n = N(x, y, 8, 141, 2);
                RGB c = Mix(RGB{112, 110, 106}, RGB{140, 136, 128}, n);
                // One hash value for each 8-unit slab, giving it a brightness of 0.9 to 1.1.
                // Truncation picks the slab: x = 20 falls in column 2.
                double cell = Hash01(uint32_t(x / 8), uint32_t(y / 8), 141);
                c = Scale(c, 0.9 + cell * 0.2);
                if (GridLine(x, 8, 0.6) || GridLine(y, 8, 0.6)) c = Scale(c, 0.7);
                return c;
            };
            break;
        case 16:
            f.col = [](double x, double y) {
                double n = N(x, y, 16, 161, 2);
                RGB c = Mix(RGB{150, 148, 140}, RGB{166, 164, 156}, n);
                if (GridLine(x, 16, 0.5) || GridLine(y, 16, 0.5)) c = Scale(c, 0.82);
                return c;
            };
            break;
        case 17:
            f.col = [](double x, double y) {
                double n = N(x, y, 8, 171);
                return Mix(RGB{104, 76, 50}, RGB{132, 98, 64}, n);
            };
            f.bump = [](double x, double y) { return N(x, y, 8, 172) * 1.2; };
            break;
        case 19:
            f.col = [](double x, double y) {
                // Same colours and noise as terrain 16 without the joints, so the ground of a
                // doorway matches the floor beside it.
                RGB c = Mix(RGB{150, 148, 140}, RGB{166, 164, 156}, N(x, y, 16, 161, 2));
                // The strip covers x 13 to 19, the same width as the two posts MakeMapArt stands
                // on this terrain.
                if (std::fabs(x - 16) < 3) c = Mix(RGB{120, 110, 90}, RGB{150, 136, 104}, N(x, y, 16, 191, 1));
                return c;
            };
            break;
        case 20:
        case 25: {
            RGB base = t == 20 ? RGB{44, 64, 140} : RGB{140, 34, 40};
            f.col = [base](double x, double y) {
                double n = N(x, y, 32, 201, 1);
                RGB c = Scale(base, 0.9 + 0.2 * n);
                // b is the distance to the nearest tile border, so testing it for 3 to 5 draws a
                // closed square frame with one condition.
                double bx = std::min(x, 32 - x), by = std::min(y, 32 - y), b = std::min(bx, by);
                if (b > 3 && b < 5) c = RGB{196, 168, 84};
                double dx = std::fabs(x - 16), dy = std::fabs(y - 16);
                // dx + dy is constant along a diamond's edge, so this draws a diamond outline
                // around the tile's centre.
                if (dx + dy < 6 && dx + dy > 4) c = RGB{196, 168, 84};
                return c;
            };
            break;
        }
        case 26:
            f.col = [](double x, double y) {
                // 32 / 6.4 makes five planks to a tile. floor comes before the cast so that a
                // slightly negative y belongs to plank -1 instead of joining plank 0.
                int plank = int(std::floor(y / 6.4));
                // Halving x and multiplying y by 4 draws the noise out along x into grain. The
                // plank number in the seed gives neighbouring planks different grain.
                double n = N(x * 0.5, y * 4, 8, 261 + plank, 2);
                RGB c = Mix(RGB{120, 80, 44}, RGB{156, 108, 62}, n);
                c = Scale(c, 0.9 + 0.2 * Hash01(uint32_t(plank + 10), 26));
                if (GridLine(y, 6.4, 0.4)) c = Scale(c, 0.6);
                // Shifts the end joint by a different amount in each plank. An offset of 8 puts
                // the joint at x = 24, where x + off reaches 32.
                double off = Hash01(uint32_t(plank + 10), 27) * 32;
                if (GridLine(x + off, 32, 0.4)) c = Scale(c, 0.7);
                return c;
            };
            break;
        case 28:
            f.col = [](double x, double y) {
                // The low bit of column plus row alternates the two colours. Four squares fit
                // along a side, an even number, so the pattern carries on over the tile border.
                bool odd = (int(std::floor(x / 8)) + int(std::floor(y / 8))) & 1;
                RGB c = odd ? RGB{176, 172, 160} : RGB{116, 128, 136};
                if (GridLine(x, 8, 0.35) || GridLine(y, 8, 0.35)) c = RGB{84, 84, 84};
                return c;
            };
            break;
        case 30:
            f.col = [](double x, double y) {
                double v = std::fabs(std::sin((x * 0.3 + y * 0.2) + N(x, y, 4, 301) * 8));
                // Veins lie where the sine crosses zero. The sixth power keeps them thin: v = 0.1
                // still gives 0.53 of the vein colour, v = 0.5 only 0.016.
                RGB c = Mix(RGB{216, 212, 204}, RGB{176, 170, 164}, std::pow(1 - v, 6));
                if (GridLine(x, 16, 0.4) || GridLine(y, 16, 0.4)) c = Scale(c, 0.86);
                return c;
            };
            break;
        case 39:
            f.col = [](double x, double y) {
                double r = std::sin((x - y) * 0.6 + N(x, y, 4, 391) * 5) * 0.5 + 0.5;
                return Mix(RGB{206, 180, 120}, RGB{226, 204, 146}, r * 0.6 + N(x, y, 8, 392) * 0.4);
            };
            // Repeats the ripple formula of the colour, so the pale crests are also the raised
            // ones. Edit both together.
            f.bump = [](double x, double y) { return (std::sin((x - y) * 0.6 + N(x, y, 4, 391) * 5) * 0.5 + 0.5) * 1.0; };
            break;
        case 40:
            f.col = [](double x, double y) {
                double n = N(x, y, 8, 401);
                RGB c = Mix(RGB{74, 68, 62}, RGB{104, 92, 80}, n);
                if (N(x, y, 4, 402) > 0.62) c = Mix(c, RGB{40, 36, 34}, 0.6);
                return c;
            };
            break;
        case 41:
            f.col = [](double x, double y) {
                double v = std::fabs(std::sin(x * 0.4 + N(x, y, 4, 411) * 9));
                RGB c = Mix(RGB{132, 70, 96}, RGB{168, 98, 118}, N(x, y, 8, 412));
                // v is near 0 where the bent sine changes sign, so a small threshold leaves narrow
                // winding veins.
                if (v < 0.12) c = RGB{96, 40, 70};
                return c;
            };
            f.bump = [](double x, double y) { return N(x, y, 4, 413) * 2; };
            break;
    }
    return f;
}

// A tile's height field sampled once on a grid, looked up bilinearly.
struct HGrid {
    // Samples every half unit from 0 to 32 inclusive, hence 32 * 2 + 1. The constructor's 65 * 65
    // and the factors 0.5 and 2 below depend on this number.
    int n = 65;
    std::vector<double> v;
    double hmax = 0;
    // Calls h once per grid point and doesn't keep it. hmax starts at 0, so a relief that lies
    // wholly below zero still reports 0.
    explicit HGrid(const std::function<double(double, double)>& h) : v(65 * 65) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                v[j * n + i] = h(i * 0.5, j * 0.5);
                hmax = std::max(hmax, v[j * n + i]);
            }
    }
    double operator()(double x, double y) const {
        // Stopping just short of the last index keeps ix + 1 and iy + 1 inside the grid. x = 32
        // becomes 63.999, so ix is 63 and the neighbour is 64. Coordinates outside the tile take
        // the border height.
        double fx = Clamp(x * 2, 0, n - 1.001), fy = Clamp(y * 2, 0, n - 1.001);
        int ix = int(fx), iy = int(fy);
        double tx = fx - ix, ty = fy - iy;
        auto g = [&](int a, int b) { return v[b * n + a]; };
        // Blends along x on two rows, then between the rows. x = 10.25 gives fx = 20.5 and so the
        // mean of the samples at 10.0 and 10.5.
        return (g(ix, iy) * (1 - tx) + g(ix + 1, iy) * tx) * (1 - ty) +
               (g(ix, iy + 1) * (1 - tx) + g(ix + 1, iy + 1) * tx) * ty;
    }
};

// Renders a tile: a floor height field plus solids (trees, rocks, walls).
Img Tile(int W, int H, const Floor& fl, const Model& solids, std::function<Surface(const Hit&)> solidSurf,
         double extraH = 0, int ss = 2) {
    Scene sc;
    sc.model = solids;
    // Sampling up front turns each later height query into a lookup instead of fresh noise. The
    // shared pointer lets copies of the lambda use one grid and keeps it alive as long as they
    // exist.
    auto grid = std::make_shared<HGrid>(fl.bump);
    sc.height = [grid](double x, double y) { return (*grid)(x, y); };
    // The grid measures the relief but knows nothing of the solids, so the caller adds room for
    // them through extraH: a wall block on flat floor gives 0 + 32.
    sc.hmax = grid->hmax + extraH;
    auto col = fl.col;
    auto colHit = fl.colHit;
    // solids is held by reference, which is enough because the rendering finishes before Tile
    // returns.
    sc.surface = [col, colHit, solidSurf, &solids](const Hit& h) {
        // A negative prim means the ray met the height field. This test must come first, since
        // prim is used as an index further down.
        if (h.prim < 0) {
            Surface s;
            s.col = colHit ? colHit(h) : col(h.pos.x, h.pos.y);
            return s;
        }
        // solidSurf may be empty; the solids then show the class and colour stored in their
        // primitives.
        if (solidSurf) return solidSurf(h);
        Surface s;
        s.cls = solids.p[h.prim].cls;
        s.col = solids.p[h.prim].col;
        return s;
    };
    RenderOpts o;
    o.ss = ss;
    o.outline = false;
    o.creases = false;
    o.cover = 0.5;
    // Puts the tile's origin 32 rows above the bottom edge. The floor diamond takes the lowest 32
    // rows for each H, and a taller frame just adds headroom: 64 rows at H 96, 32 at H 64.
    return Render(sc, IsoCamera(32, H - 32), W, H, o);
}

// ---- trees, rocks, scrap ----

void Tree(Model& m, double x, double y, double s, bool conifer, uint32_t seed) {
    // The trunk's centre and half height are both 5 * s, so it stands on the ground and ends at 10
    // * s. Tag 1 marks bark and tag 2 foliage for Leafy.
    m.Add(CYL, {x, y, 5 * s}, {1.3 * s, 1.3 * s, 5 * s}, FREE, {92, 64, 40}).tag = 1;
    if (conifer) {
        for (int k = 0; k < 3; ++k) {
            // Three shrinking balls stacked 5 * s apart form the cone, with radii of 6.5, 4.7 and
            // 2.9 times s. A conifer makes no random draws, so its seed has no effect.
            double r = (6.5 - 1.8 * k) * s;
            m.Add(BALL, {x, y, (10 + 5 * k) * s}, {r, r, 3.6 * s}, FREE, {40, 86, 46}).tag = 2;
        }
    } else {
        Rng r(seed);
        m.Add(BALL, {x, y, 15 * s}, {7 * s, 7 * s, 6.5 * s}, FREE, {66, 116, 48}).tag = 2;
        for (int k = 0; k < 3; ++k)
            m.Add(BALL, {x + r.R(-4, 4) * s, y + r.R(-4, 4) * s, (14 + r.R(0, 5)) * s}, {4.5 * s, 4.5 * s, 4 * s}, FREE,
                  {76, 128, 54})
                .tag = 2;
    }
}

// Looks the hit up by index, so m must hold the same primitives in the same order as the rendered
// model. Primitives with neither tag keep their plain colour, which lets beams and scrap pass
// through here too.
Surface Leafy(const Hit& h, const Model& m) {
    Surface s;
    const Prim& q = m.p[h.prim];
    s.col = q.col;
    if (q.tag == 2) {
        // Cells a third of a unit wide speckle the leaves. Foliage can reach past the tile's edge,
        // and the 500 keeps such coordinates positive, because converting a negative double to
        // unsigned is undefined.
        double n = Hash01(uint32_t(h.pos.x * 3 + 500), uint32_t(h.pos.y * 3 + 500), uint32_t(h.pos.z * 3 + 500));
        s.col = Scale(q.col, 0.8 + 0.35 * n);
    }
    if (q.tag == 1) s.col = Scale(q.col, 0.85 + 0.2 * Hash01(uint32_t(h.pos.z * 2), 7));
    return s;
}

// Scatters n boulders whose centres stay 5 units inside the tile. Shape, proportions, tint and
// tilt come from the seed, and n = 0 adds nothing.
void Rocks(Model& m, uint32_t seed, int n, double size, RGB col) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        double x = r.R(5, 27), y = r.R(5, 27), s = r.R(0.6, 1.2) * size;
        // Before tilting, the centre sits at 0.5 * s with a half height of 0.8 * s, so a rock is
        // sunk 0.3 * s into the ground and doesn't seem to float.
        Prim& p = m.Add(r.I(2) ? BOX : BALL, {x, y, s * 0.5}, {s, s * r.R(0.7, 1.2), s * 0.8}, FREE,
                        Scale(col, r.R(0.8, 1.15)));
        // The reference from Add is finished with before the next Add, so it can't go stale if the
        // list has to grow.
        p.yaw = r.R(0, PI);
        p.pitch = r.R(-0.3, 0.3);
    }
}

// The rectangle limits the centres only; a long or tilted piece can stick out of it. Callers
// narrow it to pile the scrap in one corner.
void Scrap(Model& m, uint32_t seed, int n, double x0, double x1, double y0, double y1) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        double x = r.R(x0, x1), y = r.R(y0, y1);
        RGB c = r.I(3) == 0 ? RGB{120, 70, 40} : RGB{int(r.R(70, 120)), int(r.R(70, 110)), int(r.R(70, 100))};
        Prim& p = m.Add(r.I(3) == 0 ? CYL : BOX, {x, y, r.R(1, 3)}, {r.R(1, 4), r.R(0.6, 2.5), r.R(0.8, 2.5)}, FREE, c);
        p.yaw = r.R(0, PI);
        p.pitch = r.R(-0.6, 0.6);
        p.roll = r.R(-0.5, 0.5);
    }
}

// ---- walls ----

constexpr double WALL_H = 32;

// Colours one point of a wall. On a side, s runs along the wall and t is the height; on top, they
// are the two ground coordinates. The top ignores style, so walls of different styles join without
// a seam above and callers may pass 0 there.
RGB WallFace(int style, double s, double t, bool top) {
    if (top) {
        double n = Noise(s / 8, t / 8, 4, 9001, 2);
        return Mix(RGB{70, 72, 78}, RGB{90, 92, 98}, n);
    }
    const double h = t;  // height above floor
    // Lays bricks with odd rows shifted by half a brick. At bh 6.4 and bw 10.67, h = 7 is row 1,
    // so s moves by 5.335 before the joints and the brick number are worked out. Each brick's tint
    // is hashed from its column, row and style.
    auto bricks = [&](RGB a, RGB b, double bw, double bh, RGB mortar) {
        int row = int(std::floor(h / bh));
        double off = (row & 1) ? bw / 2 : 0;
        if (GridLine(h, bh, 0.5) || GridLine(s + off, bw, 0.5)) return mortar;
        return Mix(a, b, Hash01(uint32_t(std::floor((s + off) / bw) + 100), uint32_t(row + 100), uint32_t(style)));
    };
    switch (style) {
        case 1: {
            double n = Noise(s / 6, h / 3, 6, 1101, 2);
            RGB c = Mix(RGB{112, 82, 54}, RGB{140, 104, 70}, n);
            // The noise added to the height makes the dark seams, one every 8 units, wander up and
            // down.
            if (std::fmod(h + n * 3, 8) < 1) c = Scale(c, 0.75);
            return c;
        }
        case 2: {
            double n = Noise(s / 4, h / 4, 8, 1201, 3);
            RGB c = Mix(RGB{126, 72, 42}, RGB{96, 86, 80}, n);
            if (GridLine(s, 16, 0.5) || GridLine(h, 16, 0.5)) c = Scale(c, 0.6);
            // Position within a 16-unit panel. The circle test puts one rivet of radius about 1.1
            // near the low corner of each panel.
            double rx = std::fmod(s + 32, 16), ry = std::fmod(h, 16);
            if ((rx - 2.5) * (rx - 2.5) + (ry - 2.5) * (ry - 2.5) < 1.2) c = RGB{170, 120, 90};
            return c;
        }
        case 3: return bricks(RGB{120, 118, 112}, RGB{150, 146, 138}, 10.67, 6.4, RGB{84, 82, 78});
        case 4: {
            RGB c = GridLine(s, 4, 0.9) ? RGB{74, 76, 80} : RGB{98, 100, 104};
            // Adding s and h turns 4-unit bands into diagonal warning stripes, kept to the lowest
            // 5 units.
            if (h < 5) c = (int(std::floor((s + h) / 4)) & 1) ? RGB{210, 176, 40} : RGB{40, 40, 36};
            return c;
        }
        case 5: {
            RGB c = Mix(RGB{196, 180, 150}, RGB{210, 196, 168}, Noise(s / 4, h / 4, 8, 1501, 2));
            double sx = std::fmod(s + 32, 16), sy = h;
            // One window for each 16 units of wall, 8 wide and 11 high, split by a pale bar each
            // way through sx = 8 and height 19.5.
            if (sx > 4 && sx < 12 && sy > 14 && sy < 25) {
                c = (std::fabs(sx - 8) < 0.5 || std::fabs(sy - 19.5) < 0.5) ? RGB{220, 214, 200} : RGB{70, 96, 120};
            }
            if (h < 2) c = RGB{120, 104, 86};
            return c;
        }
        case 6: {
            int plank = int(std::floor((s + 32) / 4));
            // The plank number goes into the seed so that the grain breaks at each board, and
            // dividing the height by 12 stretches it upright.
            RGB c = Mix(RGB{110, 74, 42}, RGB{142, 98, 58}, Noise(s / 4, h / 12, 8, 1601 + plank, 2));
            if (GridLine(s, 4, 0.35)) c = Scale(c, 0.6);
            return c;
        }
        case 7: {
            RGB c = Mix(RGB{128, 128, 124}, RGB{146, 146, 140}, Noise(s / 4, h / 4, 8, 1701, 2));
            if (GridLine(s, 16, 0.4) || GridLine(h, 16, 0.4)) c = Scale(c, 0.78);
            return c;
        }
        case 8: {
            RGB c = bricks(RGB{74, 72, 70}, RGB{96, 92, 88}, 16, 10.67, RGB{50, 48, 46});
            if (h > 28) c = Scale(c, 0.85);
            return c;
        }
        case 9: {
            RGB c{222, 224, 220};
            if (h > 10 && h < 14) c = RGB{110, 170, 200};
            double sx = std::fmod(s + 32, 16);
            if (sx > 5 && sx < 11 && h > 17 && h < 27) c = RGB{120, 150, 170};
            return c;
        }
        case 10: {
            RGB c = Mix(RGB{190, 150, 40}, RGB{236, 200, 80}, Noise(s / 4, h / 4, 8, 2001, 2));
            if (GridLine(s, 8, 0.5) || GridLine(h, 8, 0.5)) c = RGB{150, 110, 24};
            return c;
        }
        case 11: {
            RGB c{90, 92, 98};
            if (h > 4 && h < 26 && !GridLine(s, 8, 0.7)) c = Mix(RGB{70, 110, 140}, RGB{140, 180, 200}, Smooth(4, 26, h));
            if (h >= 26 && h < 30) c = RGB{180, 60, 50};
            return c;
        }
        case 12: {
            // Fine steps along s and very coarse ones in height give the upright streaks of
            // brushed metal.
            double n = Noise(s / 2, h / 16, 16, 2201, 1);
            RGB c = Mix(RGB{170, 176, 182}, RGB{204, 208, 214}, n);
            if (GridLine(s, 16, 0.4)) c = RGB{120, 126, 132};
            return c;
        }
        case 13: {
            RGB c{34, 30, 44};
            // WallSurface tells the glowing lines of this style by red or green above 200. A new
            // glow colour must pass that test, and the dark base must stay below it.
            if (std::fabs(h - 24) < 1) c = RGB{80, 240, 250};
            if (std::fabs(h - 8) < 1) c = RGB{250, 80, 200};
            if (GridLine(s, 16, 0.6) && h > 8 && h < 24) c = RGB{250, 220, 90};
            return c;
        }
        case 14: {
            RGB c = bricks(RGB{150, 60, 44}, RGB{176, 82, 58}, 8, 4, RGB{196, 176, 150});
            double sx = std::fmod(s + 32, 16);
            if (sx > 4 && sx < 12 && h > 12 && h < 24) c = RGB{236, 190, 100};
            return c;
        }
        case 15: {
            RGB c{112, 114, 110};
            double sx = std::fmod(s + 32, 32);
            // One shutter per tile, from 4 to 28 and 24 high, with a dark line every 3 units
            // between its slats.
            if (sx > 4 && sx < 28 && h < 24) c = GridLine(h, 3, 0.5) ? RGB{96, 98, 96} : RGB{150, 152, 146};
            return c;
        }
        case 16:
        default: {
            double v = std::sin(s * 0.8 + Noise(s / 6, h / 6, 6, 2601, 2) * 4) * 0.5 + 0.5;
            return Mix(RGB{96, 50, 96}, RGB{150, 90, 140}, v);
        }
    }
}

// A cap's face on the tile's front border only shows when the neighbour
// there is enclosed by walls and drawn as nothing: it then reads as roof.
bool RoofFace(const Hit& h, Surface& s) {
    // The 31.9 leaves a little tolerance for hits computed just short of the border at 32. On
    // false, s is untouched and the caller goes on colouring it.
    if (!((h.n.x > 0.5 && h.pos.x > 31.9) || (h.n.y > 0.5 && h.pos.y > 31.9))) return false;
    // Moving x and y back by the height lets the roof texture run on down the upright face: the
    // point (32, 28, 12) samples (20, 16). Style 0 is fine because the top ignores it.
    s.col = Scale(WallFace(0, h.pos.x - h.pos.z, h.pos.y - h.pos.z, true), 0.95);
    // With normal shading the face would take the tone of a side wall and no longer pass for roof.
    s.unlit = true;
    return true;
}

// Picks texture coordinates from the normal. A face looking along x extends along y, so y becomes
// the distance along the wall; the other sides use x. Bricks therefore keep their size on both.
Surface WallSurface(int style, const Hit& h) {
    Surface s;
    if (h.n.z > 0.5) {
        s.col = WallFace(style, h.pos.x, h.pos.y, true);
    } else if (std::fabs(h.n.x) > 0.5) {
        s.col = WallFace(style, h.pos.y, h.pos.z, false);
    } else {
        s.col = WallFace(style, h.pos.x, h.pos.z, false);
    }
    // Tops are left out, so only the sides can glow.
    if (style == 13 && h.n.z <= 0.5) {
        RGB c = s.col;
        if (c.r > 200 || c.g > 200) s.unlit = true;
    }
    return s;
}

// Turns corner bounds into the centre and half sizes a box wants, with its base at z = 0. It sets
// no colour, so such blocks need a surface function of their own.
void AddBlock(Model& m, double x0, double x1, double y0, double y1, double z1) {
    m.Add(BOX, {(x0 + x1) / 2, (y0 + y1) / 2, z1 / 2}, {(x1 - x0) / 2, (y1 - y0) / 2, z1 / 2}, FREE);
}

// Builds a centre post plus one arm per set bit: 1 towards low x, 2 low y, 4 high x, 8 high y. The
// arms run to the middle of the post, so no gap opens between them. Bits 5 give a straight wall
// along x from 0 to 32.
Model WallModel(int bits) {
    Model m;
    AddBlock(m, 10, 22, 10, 22, WALL_H);
    if (bits & 1) AddBlock(m, 0, 16, 10, 22, WALL_H);
    if (bits & 2) AddBlock(m, 10, 22, 0, 16, WALL_H);
    if (bits & 4) AddBlock(m, 16, 32, 10, 22, WALL_H);
    if (bits & 8) AddBlock(m, 10, 22, 16, 32, WALL_H);
    return m;
}

// Like Tile but with no height field, so the frame holds the solids without a floor and can be
// laid over another tile. surf may be empty, as the callers with plainly coloured models pass
// nullptr.
Img RenderSolids(int W, int H, const Model& m, std::function<Surface(const Hit&)> surf, int ss = 2) {
    Scene sc;
    sc.model = m;
    sc.surface = std::move(surf);
    RenderOpts o;
    o.ss = ss;
    o.outline = false;
    o.creases = false;
    o.cover = 0.5;
    return Render(sc, IsoCamera(32, H - 32), W, H, o);
}

// ---- hills ----

// Grass on the flat, earth and rock on the slopes.
RGB HillColour(const Hit& h) {
    // Shifting the texture by the height keeps it from smearing down steep slopes. At height 0 the
    // shift vanishes, so the hill's foot lines up with the flat grass.
    double x = h.pos.x + h.pos.z * 0.7, y = h.pos.y - h.pos.z * 0.7;
    // Grass is complete once the normal's z reaches 0.9 and gone below 0.55, with a blend between.
    double flat = Smooth(0.55, 0.9, h.n.z);
    RGB rock = Mix(RGB{118, 96, 64}, RGB{146, 128, 100}, N(x, y, 8, 821, 2));
    // Darkens a band 1.1 units thick every 7 units of height. The 200 sets the phase: bands start
    // at heights 3, 10, 17 and so on.
    if (std::fmod(h.pos.z + 200, 7) < 1.1) rock = Scale(rock, 0.85);
    return Mix(rock, Grass(x, y, 11), flat);
}

// A set bit means the hill continues on that side, in the same order as the wall bits. Each clear
// side multiplies in a ramp from 0 at the border to 1 at 0.42 of the tile, about 13 units in. With
// bits 0 the centre reaches the full H, give or take the bump.
double HillHeight(double x, double y, int bits, double H) {
    double u = x / 32, v = y / 32, f = 1;
    auto edge = [](double d) { return Smooth(0.0, 0.42, d); };
    if (!(bits & 1)) f *= edge(u);
    if (!(bits & 2)) f *= edge(v);
    if (!(bits & 4)) f *= edge(1 - u);
    if (!(bits & 8)) f *= edge(1 - v);
    // Scaling the bump by f flattens it at open sides, so the hill meets the neighbouring ground
    // at height 0 with no step.
    double bump = (N(x, y, 4, 811) - 0.5) * 3 * f;
    return std::max(0.0, H * f + bump);
}


// ---- effects painted in 2D ----

// A fireball of radius R; heat 1 is white hot, 0 cold smoke.
void Fireball(Img& im, double cx, double cy, double R, double heat, uint32_t seed, int alpha = 255) {
    // The ragged rim can reach 1.12 * R, so the margin of 3 is enough up to R = 25; the largest
    // radius used here is 22. A bigger ball needs a wider margin or its rim is cut off.
    for (int y = int(cy - R - 3); y <= int(cy + R + 3); ++y)
        for (int x = int(cx - R - 3); x <= int(cx + R + 3); ++x) {
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 1.15, d = std::sqrt(dx * dx + dy * dy);
            double ang = std::atan2(dy, dx);
            // The angle is mapped onto 0..8 with a noise period of 8, so the outline closes where
            // atan2 jumps from PI to -PI. Feeding heat in as the second coordinate lets the rim
            // change as the ball cools.
            double edge = R * (0.82 + 0.3 * Noise((ang + PI) / (2 * PI) * 8, heat * 3, 8, seed, 2));
            if (d > edge) continue;
            double k = d / edge;
            // Local heat falls from the centre to the rim. At heat 1 it goes from 1 to 0.5; at
            // heat 0.5 from 0.7 to 0, which it reaches at k = 0.78, so the smoke closes in from
            // outside.
            double inner = Clamp(heat * 1.4 - k * 0.9, 0, 1);
            RGB c = inner > 0.66 ? Mix(RGB{255, 200, 80}, RGB{255, 250, 220}, (inner - 0.66) * 3)
                  : inner > 0.33 ? Mix(RGB{230, 90, 30}, RGB{255, 200, 80}, (inner - 0.33) * 3)
                  : inner > 0 ? Mix(RGB{90, 80, 76}, RGB{230, 90, 30}, inner * 3)
                              : RGB{84, 80, 78};
            double n = Noise(x / 6.0, y / 6.0, 16, seed + 7, 2);
            c = Scale(c, 0.85 + 0.3 * n);
            // Burning parts keep the full alpha, while smoke thins outwards and with cooling. At
            // heat 0 the factor is 0.6 in the centre and 0.12 at the rim.
            int a = int(alpha * (inner > 0 ? 1.0 : Clamp(1.2 - k, 0, 1) * (0.6 + 0.4 * heat * 2)));
            im.Blend(x, y, c, a);
        }
}

void Sparks(Img& im, double cx, double cy, double t, uint32_t seed, RGB col) {
    // Reseeding on each call gives the same angles and speeds for the same seed, so from frame to
    // frame t just moves the same sparks outwards.
    Rng r(seed);
    for (int i = 0; i < 10; ++i) {
        double a = r.R(0, 2 * PI), sp = r.R(8, 22), len = r.R(3, 6);
        double d = sp * t;
        double x0 = cx + std::cos(a) * d, y0 = cy + std::sin(a) * d * 0.7;
        double x1 = cx + std::cos(a) * (d + len), y1 = cy + std::sin(a) * (d + len) * 0.7;
        im.Line(x0, y0, x1, y1, 1.4, col, int(255 * (1 - t * 0.8)));
    }
    // The flash and its ring belong to the first half; their alpha reaches 0 at t = 0.5, so they
    // end without a jump.
    if (t < 0.5) {
        im.Disc(cx, cy, 5 * (1 - t), RGB{255, 255, 240}, int(255 * (1 - t * 2)));
        im.Ring(cx, cy, 4 + 16 * t, 1.5, RGB{220, 230, 240}, int(200 * (1 - t * 2)));
    }
}

Img Frame64() { return Img(64, 64); }

// k runs from 0 to 9. The ball rises 6 pixels while its radius grows from 6 to 22, fast at first
// because of the square root: k = 4 gives a radius of 16.7 and a heat of 0.56.
void Blast(Img& f, int k, uint32_t seed) {
    double t = k / 9.0;
    Fireball(f, 32, 40 - 6 * t, 6 + 16 * std::sqrt(t), 1 - t, seed);
    // The flash shrinks through radii 10, 7 and 4. The limit on k also keeps the radius from going
    // negative.
    if (k < 3) f.Disc(32, 42, 10 - k * 3, RGB{255, 255, 230}, 200);
}

// k runs from 0 to 4. The crossed strokes flatten and fade, the glint's arms shrink from 12 to 2
// pixels, and the ring widens until its alpha hits 0 in the last frame.
void Parry(Img& f, int k) {
    double t = k / 4.0;
    int a = int(255 * (1 - t * 0.7));
    f.Line(18, 24 + 4 * t, 46, 48 - 4 * t, 3, RGB{230, 230, 240}, a);
    f.Line(46, 24 + 4 * t, 18, 48 - 4 * t, 3, RGB{230, 230, 240}, a);
    double g = 10 * (1 - t) + 2;
    f.Line(32 - g, 36, 32 + g, 36, 2, RGB{255, 240, 160}, a);
    f.Line(32, 36 - g, 32, 36 + g, 2, RGB{255, 240, 160}, a);
    f.Ring(32, 36, 6 + 12 * t, 2, RGB{250, 220, 120}, int(180 * (1 - t)));
}

void Miss(Img& f, int k) {
    double t = k / 4.0;
    int a = int(230 * (1 - t * 0.6));
    for (int i = 0; i < 3; ++i) {
        // The tail moves 18 pixels and the head 8, so the streaks shorten from 32 to 22 as they
        // slide right.
        double y = 26 + i * 8, x0 = 12 + 18 * t, x1 = 44 + 8 * t;
        // Lower streaks are thinner and fainter. In the last frame a is 92, so the third still has
        // an alpha of 12; a steeper fade would go below zero.
        f.Line(x0, y + 2, x1, y - 2, 2 - i * 0.4, RGB{220, 228, 236}, a - i * 40);
    }
    if (k >= 1) {
        Img m = TextMask("MISS", "VeraBd.ttf", 10);
        // Copies the text's coverage multiplied by the current fade. The word is centred on x = 32
        // and climbs from row 11 to row 8.
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (m.At(x, y).a) f.Blend(32 - m.w / 2 + x, int(12 - 4 * t) + y, RGB{255, 250, 200}, m.At(x, y).a * a / 255);
    }
}

void Arcs(Img& f, int k, uint32_t seed) {
    // Adding k to the seed gives each frame different bolts, so they flicker; Sparks keeps its
    // pattern by reusing one seed.
    Rng r(seed + k);
    double t = k / 9.0;
    for (int i = 0; i < 4; ++i) {
        double x = 32, y = 38;
        double a = r.R(0, 2 * PI);
        for (int s = 0; s < 5; ++s) {
            double nx = x + std::cos(a) * 5, ny = y + std::sin(a) * 4;
            f.Line(x, y, nx, ny, 1.6, RGB{200, 140, 255}, int(255 * (1 - t)));
            x = nx, y = ny, a += r.R(-0.9, 0.9);
        }
    }
    f.Disc(32, 38, 5 * (1 - t) + 1, RGB{240, 220, 255}, int(230 * (1 - t)));
}

void AreaRing(Img& f, int k, uint32_t seed) {
    double t = k / 9.0;
    // The ring is an ellipse half as high as it is wide, like the floor diamond, centred on that
    // diamond at (32, 48). It reaches the tile's half width of 32 just as its alpha drops to 0.
    double rx = 6 + 26 * t;
    for (int i = 0; i < 64; ++i) {
        double a = i / 64.0 * 2 * PI;
        f.Disc(32 + std::cos(a) * rx, 48 + std::sin(a) * rx * 0.5, 2.5 * (1 - t) + 1, RGB{255, 170, 70},
               int(220 * (1 - t)));
    }
    Fireball(f, 32, 44, 4 + 10 * t, 1 - t, seed, 200);
}

// The screen direction of a shot of frame F (1..8).
void ShotDir(int F, double& dx, double& dy) {
    // Each step of F turns 45 degrees on the map, and F = 2 points along +x.
    double a = (F - 2) * PI / 4;
    double mx = std::cos(a), my = std::sin(a);
    // Projects the map direction the way the tiles are drawn, then reduces it to length 1. F = 2
    // gives (32, 16), down to the right; F = 1 gives straight right and F = 3 straight down. A
    // unit direction never projects to zero, so the division is sound.
    dx = (mx - my) * 32;
    dy = (mx + my) * 16;
    double l = std::sqrt(dx * dx + dy * dy);
    dx /= l, dy /= l;
}

}  // namespace

// Builds the markers, item icons and hit effects, then saves them under the folder img. Each block
// owns its sheets and seeds, so the blocks don't depend on one another's order.
void MakeMapIndicators(const std::string& img) {
    {
        Sheet sh(64, 64, 3);
        Img a = Frame64(), b = Frame64(), c = Frame64();
        auto dia = [](Img& f, double inset, RGB col, double w, int al) {
            // The inset counts half as much vertically, which keeps the diamond's 2:1 shape. An
            // inset of 3 gives corners at y 33.5 and 62.5 and at x 3 and 61.
            double t = 32 + inset / 2, bt = 64 - inset / 2, l = inset, r = 64 - inset;
            f.Line(32, t, r, 48, w, col, al);
            f.Line(r, 48, 32, bt, w, col, al);
            f.Line(32, bt, l, 48, w, col, al);
            f.Line(l, 48, 32, t, w, col, al);
        };
        dia(a, 3, RGB{250, 220, 60}, 2, 255);
        dia(a, 8, RGB{250, 220, 60}, 1, 120);
        // Mouse marker: the diamond's four corners.
        const double cx[4] = {32, 62, 32, 2}, cy[4] = {33, 48, 63, 48};
        for (int i = 0; i < 4; ++i) {
            // The next and the previous corner. Adding 3 instead of subtracting 1 keeps the index
            // from going negative, and drawing 30 percent of each side leaves the middles open.
            int j = (i + 1) % 4, h = (i + 3) % 4;
            b.Line(cx[i], cy[i], cx[i] + (cx[j] - cx[i]) * 0.3, cy[i] + (cy[j] - cy[i]) * 0.3, 2, RGB{240, 240, 240});
            b.Line(cx[i], cy[i], cx[i] + (cx[h] - cx[i]) * 0.3, cy[i] + (cy[h] - cy[i]) * 0.3, 2, RGB{240, 240, 240});
        }
        c.Ring(32, 40, 11, 2, RGB{240, 50, 40});
        c.Line(32, 24, 32, 34, 2, RGB{240, 50, 40});
        c.Line(32, 46, 32, 56, 2, RGB{240, 50, 40});
        c.Line(16, 40, 26, 40, 2, RGB{240, 50, 40});
        c.Line(38, 40, 48, 40, 2, RGB{240, 50, 40});
        sh.Put(0, a);
        sh.Put(1, b);
        sh.Put(2, c);
        SavePNG(sh.img, img + "/target64.png");
    }
    {
        Sheet sh(64, 64, 6);
        Model crate;
        crate.Add(BOX, {16, 16, 4}, {4.5, 4.5, 4}, FREE, RGB{150, 116, 70});
        crate.Add(BOX, {16, 16, 8.3}, {4.8, 4.8, 0.4}, FREE, RGB{110, 84, 50});
        sh.Put(0, RenderSolids(64, 64, crate, nullptr, 3));
        Model wreck;
        Scrap(wreck, 902, 16, 7, 25, 7, 25);
        wreck.Add(BOX, {16, 16, 2}, {7, 5, 2}, FREE, RGB{60, 56, 54}).yaw = 0.6;
        Img w = RenderSolids(64, 64, wreck, nullptr, 3);
        // A heat of 0.05 is nearly pure smoke: even the centre gets just 0.07 of local heat. The
        // low alpha lets the wreck show through.
        Fireball(w, 30, 30, 6, 0.05, 903, 120);
        sh.Put(1, w);
        Model bag;
        bag.Add(BALL, {16, 16, 3.5}, {4, 3.5, 3.5}, FREE, RGB{120, 110, 80});
        sh.Put(2, RenderSolids(64, 64, bag, nullptr, 3));
        Img sd = Frame64();
        for (int y = 32; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // d is already a squared distance, and squaring it again below keeps the shadow
                // dark across the middle with a quick fade at the rim: d = 0.5 still leaves 90 of
                // 120.
                double dx = (x + 0.5 - 32) / 15, dy = (y + 0.5 - 48) / 7.5, d = dx * dx + dy * dy;
                if (d < 1) sd.Set(x, y, RGB{16, 16, 18}, int(120 * (1 - d * d)));
            }
        sh.Put(3, sd);
        Img fog = Frame64();
        for (int y = 32; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The sum is 1 exactly along the outline of the floor diamond, so the cover fills
                // one tile and spares the frame's corners.
                double a = std::fabs(x + 0.5 - 32) / 32 + std::fabs(y + 0.5 - 48) / 16;
                if (a <= 1) fog.Set(x, y, Scale(RGB{26, 26, 32}, 0.8 + 0.3 * Noise(x / 8.0, y / 4.0, 8, 41, 2)));
            }
        sh.Put(4, fog);
        Img dead = Frame64();
        for (int y = 36; y < 62; ++y)
            for (int x = 10; x < 54; ++x) {
                double dx = (x - 32) / 16.0, dy = (y - 49) / 8.0, d = dx * dx + dy * dy;
                // Noise moves the limit by up to 0.4 either way, which frays the stain's edge. d
                // may dip below 0 there, and the clamp holds alpha at 180 or less.
                d += (Noise(x / 5.0, y / 5.0, 16, 51, 2) - 0.5) * 0.8;
                if (d < 1) dead.Set(x, y, RGB{90, 24, 20}, int(180 * Clamp(1.3 - d, 0, 1)));
            }
        dead.Line(24, 48, 40, 52, 2.5, RGB{220, 214, 196});
        dead.Disc(23, 47, 2, RGB{220, 214, 196});
        dead.Disc(41, 53, 2, RGB{220, 214, 196});
        dead.Disc(36, 44, 4, RGB{214, 208, 190});
        dead.Disc(35, 44, 1, RGB{40, 36, 34});
        dead.Disc(38, 44, 1, RGB{40, 36, 34});
        sh.Put(5, dead);
        SavePNG(sh.img, img + "/default_items.png");
    }
    {
        // pa has rows of ten: row 0 holds the shots by direction in frames 1 to 8, and rows 1 to 6
        // hold one effect each, at 10 * row + k.
        Sheet blast(64, 64, 10), nod(64, 64, 10), par(64, 64, 5), mis(64, 64, 5), pa(64, 64, 70, 10);
        for (int k = 0; k < 10; ++k) {
            Img a = Frame64(), b = Frame64();
            Blast(a, k, 700);
            // Alternating between two seeds makes the sparks jump between two patterns from frame
            // to frame; the copy in pa keeps one seed and flies smoothly.
            Sparks(b, 32, 38, k / 9.0, 800 + k % 2, RGB{230, 230, 210});
            blast.Put(k, a);
            nod.Put(k, b);
            Img p1 = Frame64(), p2 = Frame64(), p3 = Frame64(), p4 = Frame64(), p5 = Frame64(), p6 = Frame64();
            Blast(p1, k, 710);
            Sparks(p2, 32, 38, k / 9.0, 810, RGB{255, 220, 140});
            // Parry and Miss have five steps, so k / 2 shows each step twice to fill a row of ten.
            Parry(p3, k / 2);
            Miss(p4, k / 2);
            Arcs(p5, k, 730);
            AreaRing(p6, k, 740);
            pa.Put(10 + k, p1);
            pa.Put(20 + k, p2);
            pa.Put(30 + k, p3);
            pa.Put(40 + k, p4);
            pa.Put(50 + k, p5);
            pa.Put(60 + k, p6);
        }
        for (int k = 0; k < 5; ++k) {
            Img a = Frame64(), b = Frame64();
            Parry(a, k);
            Miss(b, k);
            par.Put(k, a);
            mis.Put(k, b);
        }
        for (int F = 1; F <= 8; ++F) {
            Img s = Frame64();
            double dx, dy;
            ShotDir(F, dx, dy);
            // A wide faint stroke lies under a narrow bright one. The trail starts 14 pixels
            // behind the centre and the tip is 6 ahead.
            s.Line(32 - dx * 14, 40 - dy * 14, 32 + dx * 6, 40 + dy * 6, 3, RGB{255, 170, 60}, 140);
            s.Line(32 - dx * 10, 40 - dy * 10, 32 + dx * 6, 40 + dy * 6, 1.6, RGB{255, 240, 190});
            s.Disc(32 + dx * 6, 40 + dy * 6, 2.2, RGB{255, 255, 230});
            pa.Put(F, s);
        }
        SavePNG(blast.img, img + "/blast64.png");
        SavePNG(nod.img, img + "/nodamage64.png");
        SavePNG(par.img, img + "/misc_parry.png");
        SavePNG(mis.img, img + "/misc_miss.png");
        SavePNG(pa.img, img + "/pointanimation.png");
    }
    {
        Sheet sh(16, 16, 6);
        const RGB side[3] = {{220, 40, 36}, {220, 196, 50}, {50, 200, 70}};
        for (int k = 0; k < 6; ++k) {
            Img f(16, 16);
            RGB c = side[k % 3];
            f.Disc(8, 8, 6.5, RGB{20, 20, 22});
            // The first three dots are the plain colours, and the next three repeat them mixed 45
            // percent towards white.
            f.Disc(8, 8, 5, k < 3 ? c : Mix(c, RGB{255, 255, 255}, 0.45));
            f.Disc(6.5, 6.5, 1.8, RGB{255, 255, 255}, 140);
            sh.Put(k, f);
        }
        SavePNG(sh.img, img + "/off_map.png");
    }
}

// Draws each symbol at a fixed frame number. Nothing is put into frame 1, so it stays as Sheet
// created it.
void MakeMetaTerrain(const std::string& img) {
    Sheet sh(64, 96, 15, 8);
    auto solid = [&](int f, const Model& m) { sh.Put(f, RenderSolids(64, 96, m, nullptr, 3)); };
    // 0: a closed door, as the door sheet draws it.
    {
        Model m;
        m.Add(BOX, {16, 3, WALL_H / 2}, {3, 3, WALL_H / 2}, FREE, RGB{96, 90, 84});
        m.Add(BOX, {16, 29, WALL_H / 2}, {3, 3, WALL_H / 2}, FREE, RGB{96, 90, 84});
        m.Add(BOX, {16, 16, WALL_H - 3}, {3, 10, 3}, FREE, RGB{96, 90, 84});
        // Half of WALL_H - 6 as centre and half height stands the panel on the ground and ends it
        // at 26, where the lintel begins.
        m.Add(BOX, {16, 16, (WALL_H - 6) / 2}, {1.5, 10, (WALL_H - 6) / 2}, FREE, RGB{132, 92, 54});
        solid(0, m);
    }
    // 2: a cloud of smoke.
    {
        Img f(64, 96);
        Rng r(202);
        for (int i = 0; i < 9; ++i)
            f.Disc(r.R(16, 48), r.R(40, 76), r.R(8, 14), Scale(RGB{170, 170, 166}, r.R(0.8, 1.1)), 70);
        sh.Put(2, f);
    }
    // 3, 4, 5: a city, a town and a village as clusters of buildings.
    for (int k = 0; k < 3; ++k) {
        Model m;
        Rng r(300 + k);
        int n = k == 0 ? 7 : k == 1 ? 5 : 4;
        for (int i = 0; i < n; ++i) {
            double x = r.R(6, 26), y = r.R(6, 26);
            // Height sets the three kinds apart: towers of 10 to 34, houses of 6 to 14 and huts of
            // 4 to 7. The first kind gets no pitched roofs.
            double hgt = k == 0 ? r.R(10, 34) : k == 1 ? r.R(6, 14) : r.R(4, 7);
            double s = k == 2 ? 3 : r.R(2.5, 4.5);
            RGB c = k == 0 ? Scale(RGB{150, 156, 166}, r.R(0.75, 1.1)) : k == 1 ? RGB{196, 176, 140} : RGB{150, 116, 70};
            m.Add(BOX, {x, y, hgt / 2}, {s, s, hgt / 2}, FREE, c);
            if (k > 0) {
                Prim& roof = m.Add(BOX, {x, y, hgt + 1}, {s * 1.05, s * 0.75, 1.5}, FREE,
                                   k == 1 ? RGB{160, 60, 44} : RGB{170, 150, 80});
                roof.roll = 0.5;
            }
        }
        solid(3 + k, m);
    }
    // 6: stairs up, 7: stairs down.
    {
        Model up;
        // Each step is a solid block from the ground up, with tops at 4, 8, 12, 16 and 20. Blocks
        // 5 wide set 5 apart touch without gaps.
        for (int s = 0; s < 5; ++s) up.Add(BOX, {6 + s * 5.0, 16, (s + 1) * 2.0}, {2.5, 8, (s + 1) * 2.0}, FREE,
                                           Scale(RGB{150, 146, 138}, 0.85 + s * 0.05));
        solid(6, up);
        Img down = RenderSolids(64, 96, Model{}, nullptr);
        for (int s = 0; s < 5; ++s) {
            // Diamonds that shrink from a half width of 22 to 10, each lower and darker than the
            // last, read as steps sinking into a pit.
            double y = 72 + s * 3.0, w = 22 - s * 3.0;
            down.Poly({{32 - w, y}, {32, y - w / 2}, {32 + w, y}, {32, y + w / 2}}, Scale(RGB{120, 116, 110}, 1 - s * 0.17));
        }
        down.Poly({{22, 86}, {32, 81}, {42, 86}, {32, 91}}, RGB{16, 14, 12});
        sh.Put(7, down);
    }
    // 8: a cave mouth in a rock mound.
    {
        Model m;
        m.Add(BALL, {16, 16, 2}, {13, 13, 14}, FREE, RGB{112, 104, 92});
        // The cave's mouth is no hole but a dark ball pushed out through the front of the mound.
        m.Add(BALL, {26, 22, 0}, {6, 6, 8}, FREE, RGB{20, 18, 16});
        solid(8, m);
    }
    // 9: a temple: columns under a roof.
    {
        Model m;
        m.Add(BOX, {16, 16, 1.5}, {13, 13, 1.5}, FREE, RGB{200, 196, 184});
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j)
                m.Add(CYL, {6 + i * 6.7, 7 + j * 18.0, 11}, {1.6, 1.6, 8}, FREE, RGB{214, 210, 198});
        m.Add(BOX, {16, 16, 20.5}, {13, 13, 1.5}, FREE, RGB{190, 184, 170});
        Prim& r = m.Add(BOX, {16, 16, 23.5}, {13, 9, 2}, FREE, RGB{170, 90, 60});
        r.roll = 0.15;
        solid(9, m);
    }
    // 10: an elevator platform in a frame.
    {
        Model m;
        m.Add(BOX, {16, 16, 1}, {11, 11, 1}, FREE, RGB{150, 156, 160});
        for (int i = 0; i < 4; ++i)
            m.Add(BOX, {i & 1 ? 27.0 : 5.0, i & 2 ? 27.0 : 5.0, 15}, {1.2, 1.2, 15}, FREE, RGB{190, 160, 50});
        m.Add(BOX, {16, 16, 30}, {12, 12, 1}, FREE, RGB{120, 124, 128});
        solid(10, m);
    }
    // 11: a trapdoor.
    {
        Model m;
        m.Add(BOX, {16, 16, 0.6}, {8, 8, 0.6}, FREE, RGB{110, 78, 46});
        m.Add(BOX, {16, 16, 1.3}, {1, 7, 0.3}, FREE, RGB{80, 80, 84});
        m.Add(BOX, {20, 16, 1.4}, {1, 1, 0.4}, FREE, RGB{170, 170, 160});
        solid(11, m);
    }
    // 12: a rubble pile.
    {
        Model m;
        Rocks(m, 1212, 14, 3, RGB{128, 120, 108});
        solid(12, m);
    }
    // 13: a sign on a post.
    {
        Model m;
        m.Add(CYL, {16, 16, 8}, {1, 1, 8}, FREE, RGB{110, 80, 50});
        m.Add(BOX, {16, 16, 16}, {1, 8, 4}, FREE, RGB{200, 180, 130});
        solid(13, m);
    }
    // 14: fire.
    {
        Img f(64, 96);
        Rng r(1414);
        for (int i = 0; i < 7; ++i) {
            double x = r.R(22, 42), y = r.R(70, 82), h = r.R(14, 26);
            // A tongue of flame is ten discs drawn from base to tip, shrinking from radius 6 to
            // 1.5 while yellow turns to red. i shifts the sway so the tongues don't bend in step.
            for (int k = 0; k < 10; ++k) {
                double t = k / 10.0;
                f.Disc(x + std::sin(t * 6 + i) * 2, y - h * t, 5 * (1 - t) + 1, Mix(RGB{255, 230, 120}, RGB{230, 70, 20}, t),
                       200);
            }
        }
        sh.Put(14, f);
    }
    SavePNG(sh.img, img + "/meta_terrain.png");
}

// Builds and saves the map sheets one after another, then runs the two other builders. Frame
// numbers are worked out from terrain, style or neighbour bits, so code that reads these sheets
// depends on those formulas.
void MakeMapArt(const std::string& img) {
    // Terrain: 42 frames, terrain n in frame n - 1.
    {
        Sheet sh(64, 96, 42, 7);
        for (int t = 1; t <= 42; ++t) {
            Floor fl = FloorOf(t);
            Model m;
            std::function<Surface(const Hit&)> surf;
            double extra = 0;
            // A style above 0 marks a wall terrain, which shows a block on floor 16 in place of
            // the ground FloorOf gave.
            int style = WallStyleOfTerrain(t);
            if (style > 0) {
                fl = FloorOf(16);
                m = WallModel(0);
                m.p.clear();
                AddBlock(m, 2, 30, 2, 30, WALL_H);
                surf = [style](const Hit& h) { return WallSurface(style, h); };
                extra = WALL_H;
            } else if (t == 2 || t == 3) {
                Tree(m, 9, 9, t == 2 ? 0.9 : 1.0, t == 3, 20 + t);
                if (t == 3) Tree(m, 23, 7, 1.1, true, 31), Tree(m, 7, 22, 0.95, true, 32);
                else Tree(m, 24, 12, 0.7, false, 33);
                // Holds m by reference; both live until the end of this pass and Tile renders
                // within it. Finish adding trees before the Tile call, as Leafy looks primitives
                // up by index.
                surf = [&m](const Hit& h) { return Leafy(h, m); };
                // Must clear the highest treetop: the conifer of scale 1.1 ends at 23.6 * 1.1,
                // about 26.
                extra = 30;
            } else if (t == 5) {
                Rocks(m, 55, 9, 2.6, RGB{120, 112, 100});
                extra = 6;
            } else if (t == 7) {
                Rng r(77);
                for (int i = 0; i < 9; ++i)
                    m.Add(CYL, {r.R(4, 28), r.R(4, 28), 3}, {0.4, 0.4, 3}, FREE, RGB{120, 130, 60});
                extra = 7;
            } else if (t >= 8 && t <= 10) {
                // Levels of 20, 40 and 60, as on the hill sheets. extra stays 0 because the relief
                // itself holds the height and HGrid measures it.
                double Hh = 20.0 * (t - 7);
                fl.bump = [Hh](double x, double y) { return HillHeight(x, y, 0, Hh); };
                fl.colHit = HillColour;
            } else if (t == 12) {
                Rocks(m, 121, 0, 1, {});
                m.Add(BOX, {16, 16, 5}, {15, 4, 5}, FREE, RGB{126, 122, 114});
                surf = [](const Hit& h) {
                    Surface s;
                    // The 3 shifts the brick rows against the ground. On top, z = 10 becomes 13,
                    // just 0.2 past the joint at 12.8, so the whole top takes the mortar colour;
                    // another offset or box height would change that.
                    s.col = WallFace(3, h.n.z > 0.5 ? h.pos.x : std::fabs(h.n.x) > 0.5 ? h.pos.y : h.pos.x,
                                     h.pos.z + 3, false);
                    return s;
                };
                extra = 10;
            } else if (t == 19) {
                m.Add(BOX, {16, 2.5, WALL_H / 2}, {3, 2.5, WALL_H / 2}, FREE, RGB{110, 100, 84});
                m.Add(BOX, {16, 29.5, WALL_H / 2}, {3, 2.5, WALL_H / 2}, FREE, RGB{110, 100, 84});
                extra = WALL_H;
            } else if (t == 40) {
                Scrap(m, 401, 14, 4, 28, 4, 28);
                extra = 6;
            }
            Img fr = Tile(64, 96, fl, m, surf, extra);
            sh.Put(t - 1, fr);
        }
        SavePNG(sh.img, img + "/big_terrain.png", true);
        // The mini-map colour of each terrain: the mean of its floor.
        Sheet mm(3, 3, 52, 52);
        auto cell = [&](int n, RGB c, RGB rim) {
            Img f(3, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) f.Set(x, y, (x == 1 && y == 1) ? c : rim);
            mm.Put(n, f);
        };
        // Frame 0 is near black, and 1 to 6 hold pairs for the three sides, plain and with a white
        // centre. Terrain t goes to 9 + t, so 42 ends at 51, the last of the 52 frames.
        cell(0, RGB{8, 8, 8}, RGB{8, 8, 8});
        const RGB side[3] = {{230, 40, 40}, {230, 210, 60}, {60, 220, 80}};
        for (int k = 0; k < 3; ++k) {
            cell(1 + 2 * k, side[k], side[k]);
            cell(2 + 2 * k, RGB{250, 250, 250}, side[k]);
        }
        for (int t = 1; t <= 42; ++t) {
            int style = WallStyleOfTerrain(t);
            Floor fl = FloorOf(t);
            double r = 0, g = 0, b = 0;
            for (int i = 0; i < 64; ++i) {
                // Averages an 8 by 8 grid of samples 4 units apart. Floors are sampled 2 units in,
                // at the middle of each cell, which avoids joints lying on the tile border.
                RGB c = style > 0 ? WallFace(style, i % 8 * 4, i / 8 * 4, false) : fl.col(i % 8 * 4 + 2, i / 8 * 4 + 2);
                r += c.r, g += c.g, b += c.b;
            }
            RGB c{int(r / 64), int(g / 64), int(b / 64)};
            // The floor's mean would show just the ground under the trees, so woods get fixed
            // greens, the second one darker.
            if (t == 2 || t == 3) c = t == 2 ? RGB{60, 110, 46} : RGB{36, 80, 40};
            // Hills would average to plain grass; instead they go from green to tan by level, with
            // mixes of 0, 0.5 and 1.
            if (t >= 8 && t <= 10) c = Mix(RGB{110, 130, 60}, RGB{170, 150, 100}, (t - 8) / 2.0);
            cell(9 + t, c, c);
        }
        SavePNG(mm.img, img + "/minimap.png");
    }
    // Toupees: the parts of a tile drawn over its occupant.
    {
        Sheet sh(64, 64, 5);
        for (int f = 0; f < 5; ++f) {
            Model m;
            if (f == 0) Tree(m, 27, 27, 0.75, false, 90);
            if (f == 1) Tree(m, 28, 22, 0.9, true, 91), Tree(m, 22, 29, 0.8, true, 92);
            // A beam from height 26 to 32 across the whole tile, level with the tops of terrain
            // 19's posts.
            if (f == 3) m.Add(BOX, {16, 16, WALL_H - 3}, {3, 16, 3}, FREE, RGB{110, 100, 84});
            if (f == 4) Scrap(m, 404, 5, 22, 31, 22, 31);
            // Frame 2 has no parts, so it is skipped and left untouched.
            if (m.p.empty()) continue;
            Img fr = RenderSolids(64, 64, m, [&m](const Hit& h) { return Leafy(h, m); });
            sh.Put(f, fr);
        }
        SavePNG(sh.img, img + "/iso_64b.png");
    }
    // Walls: sixteen styles, sixteen frames each (W1 + N2 + E4 + S8).
    for (int style = 1; style <= 16; ++style) {
        // The floor takes the lowest 32 rows, so even the 64-row frames keep 32 rows above it for
        // the wall.
        int H = style <= 8 ? 96 : 64;
        Sheet sh(64, H, 16, 8);
        for (int bits = 0; bits < 16; ++bits)
            sh.Put(bits, RenderSolids(64, H, WallModel(bits), [style](const Hit& h) { return WallSurface(style, h); }));
        SavePNG(sh.img, img + "/" + WallFileOfStyle(style), true);
    }
    // Wall caps fill the corners between three wall neighbours.
    {
        Sheet sh(64, 96, 15, 8);
        for (int c = 0; c < 15; ++c) {
            Model m;
            // Bits go round the corners: 1 low x and low y, 2 high x, 4 high both, 8 high y. The
            // blocks reach 10.5 and 21.5, half a unit into the wall arms that start at 10 and end
            // at 22, which hides the seam.
            if (c & 1) AddBlock(m, 0, 10.5, 0, 10.5, WALL_H);
            if (c & 2) AddBlock(m, 21.5, 32, 0, 10.5, WALL_H);
            if (c & 4) AddBlock(m, 21.5, 32, 21.5, 32, WALL_H);
            if (c & 8) AddBlock(m, 0, 10.5, 21.5, 32, WALL_H);
            if (m.p.empty()) continue;
            sh.Put(c, RenderSolids(64, 96, m, [](const Hit& h) {
                       Surface s;
                       // Must come before the ordinary colouring, which would paint these border
                       // faces as grey wall sides.
                       if (RoofFace(h, s)) return s;
                       s.col = h.n.z > 0.5 ? WallFace(0, h.pos.x, h.pos.y, true) : RGB{96, 96, 100};
                       return s;
                   }));
        }
        SavePNG(sh.img, img + "/wall_cap.png", true);
    }
    // Hills: altitude 1 to 3, sixteen neighbour shapes.
    for (int alt = 1; alt <= 3; ++alt) {
        Sheet sh(64, 96, 16, 8);
        // The highest level reaches 60 plus up to 1.5 of bump. The step of 20 has to match the
        // hill frames on the terrain sheet.
        double Hh = 20.0 * alt;
        for (int bits = 0; bits < 16; ++bits) {
            Floor fl;
            fl.bump = [bits, Hh](double x, double y) { return HillHeight(x, y, bits, Hh); };
            fl.col = [](double x, double y) { return Grass(x, y, 11); };
            fl.colHit = HillColour;
            sh.Put(bits, Tile(64, 96, fl, Model{}, nullptr));
        }
        SavePNG(sh.img, img + "/hill_" + std::to_string(alt) + ".png", true);
    }
    // Water: the bed and the surface, eight frames per depth.
    {
        Sheet bed(64, 64, 24, 8), top(64, 64, 24, 8);
        for (int d = 0; d < 3; ++d)
            for (int f = 0; f < 8; ++f) {
                // ph makes one full turn in eight frames and enters the sines unscaled, so frame 7
                // leads smoothly back to frame 0. Depth darkens the bed to 1.0, 0.8 and 0.6.
                double ph = f / 8.0 * 2 * PI, dk = 1.0 - 0.2 * d;
                Floor fl;
                fl.bump = [](double, double) { return 0.0; };
                fl.col = [ph, dk](double x, double y) {
                    double c = std::sin(x * 0.45 + std::sin(y * 0.3 + ph) * 2 + ph) * std::sin(y * 0.4 - ph);
                    RGB base = Mix(RGB{40, 96, 150}, RGB{70, 140, 180}, N(x, y, 4, 31) * 0.5 + Smooth(0.6, 1, c) * 0.5);
                    return Scale(base, dk);
                };
                bed.Put(d * 8 + f, Tile(64, 64, fl, Model{}, nullptr));
                Img s(64, 64);
                for (int y = 32; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        // Undoes the isometric projection to find the tile point under a pixel.
                        // Pixel (32, 48) gives a = 0 and b = 1, so u = v = 16, the tile's centre.
                        double a = (x - 32) / 32.0, b = (y - 32) / 16.0;
                        double u = (a + b) / 2 * 32, v = (b - a) / 2 * 32;
                        // Cuts the square of pixels down to the floor diamond, so the surface
                        // never spills over neighbouring tiles.
                        if (u < 0 || v < 0 || u > 32 || v > 32) continue;
                        double w = std::sin((u + v) * 0.55 + ph + std::sin(u * 0.3) * 1.5);
                        // Only the crests are painted, with alpha rising from 90 to 170, plus a
                        // faint band below them; elsewhere nothing is set and the bed can show
                        // through.
                        if (w > 0.8) s.Set(x, y, RGB{200, 230, 250}, int(90 + (w - 0.8) * 400));
                        else if (w > 0.4) s.Set(x, y, RGB{120, 180, 220}, 50);
                    }
                top.Put(d * 8 + f, s);
            }
        SavePNG(bed.img, img + "/terrain_water1.png");
        SavePNG(top.img, img + "/terrain_water2.png");
    }
    // Doors: +1 when the wall runs east-west, +2 open.
    {
        Sheet sh(64, 64, 4);
        for (int f = 0; f < 4; ++f) {
            bool alongX = f & 1, open = f & 2;
            Model m;
            // Adds a box given by its range along the wall, its height range and its half
            // thickness. One set of numbers thus serves both directions, with alongX choosing
            // which axis a0 and a1 lie on.
            auto piece = [&](double a0, double a1, double z0, double z1, double w, RGB c) {
                double cx = (a0 + a1) / 2, hl = (a1 - a0) / 2;
                V3 ctr = alongX ? V3{cx, 16, (z0 + z1) / 2} : V3{16, cx, (z0 + z1) / 2};
                V3 r = alongX ? V3{hl, w, (z1 - z0) / 2} : V3{w, hl, (z1 - z0) / 2};
                m.Add(BOX, ctr, r, FREE, c);
            };
            // The surface function below recognises the panel by its red value of 132. Change the
            // two together, and keep the frame's red different.
            RGB frame{96, 90, 84}, panel{132, 92, 54};
            piece(0, 6, 0, WALL_H, 6, frame);
            piece(26, 32, 0, WALL_H, 6, frame);
            piece(6, 26, WALL_H - 6, WALL_H, 6, frame);
            if (!open) {
                piece(6, 26, 0, WALL_H - 6, 2, panel);
            } else {
                // The panel swung back against the far side of the frame.
                Prim& p = m.Add(BOX, {0, 0, (WALL_H - 6) / 2}, {1, 10, (WALL_H - 6) / 2}, FREE, panel);
                p.c = alongX ? V3{7, 6, (WALL_H - 6) / 2} : V3{6, 7, (WALL_H - 6) / 2};
                // The open panel is thin along the wall and 10 deep across it, a quarter turn from
                // the closed one. With alongX it fills x 6 to 8, right beside the post that ends
                // at 6.
                p.r = alongX ? V3{1, 10, (WALL_H - 6) / 2} : V3{10, 1, (WALL_H - 6) / 2};
                p.c = alongX ? V3{7, 16 - 10, (WALL_H - 6) / 2} : V3{16 - 10, 7, (WALL_H - 6) / 2};
            }
            sh.Put(f, RenderSolids(64, 64, m, [&m](const Hit& h) {
                       Surface s;
                       s.col = m.p[h.prim].col;
                       if (s.col.r == 132) {
                           // Draws a dark line at the foot of every 6 units of height: z = 12.3
                           // leaves 0.3 and gives 0.7. The value 0 marks the top face, which the
                           // next line turns back into full brightness.
                           double v = h.n.z > 0.5 ? 0 : std::fmod(h.pos.z, 6) < 0.6 ? 0.7 : 1;
                           s.col = Scale(s.col, v == 0 ? 1 : v);
                       }
                       return s;
                   }));
        }
        SavePNG(sh.img, img + "/terrain_door.png");
    }
    MakeMetaTerrain(img);
    MakeMapIndicators(img);
}

}  // namespace art
