// A small ray caster: boxes, balls and cylinders in model space plus an
// optional height field, lit from the upper left, supersampled, with the
// silhouette outlined so sprites read at map scale.
#include <algorithm>
#include <array>

#include "tools/artgen/art.h"

namespace art {

// Turns a scene of simple solids into a sprite by tracing a grid of rays through each pixel.
// Render copies the prims and fills in their rotation matrices, asks the camera for a ray per
// sample, and keeps the nearest hit among the prims, tested by HitPrim, and the height field. The
// lit samples of a pixel are then reduced to one colour, depth and part number, which the crease
// pass and after it the outline pass read. The reference Add returns points into the model's
// vector, so it holds only until the next Add.
Prim& Model::Add(PrimType t, V3 c, V3 r, Cls cls, RGB col) {
    Prim q;
    q.type = t;
    q.c = c;
    q.r = r;
    q.cls = cls;
    q.col = col;
    p.push_back(q);
    return p.back();
}

// Inverts the projection sx = cx + s(x - y), sy = cy + s(x + y) / 2 - s z. With cx = cy = 0 and s
// = 1, pixel (10, 0) gives a = 10, b = 0 and the ground point (5, -5, 0). The ray starts 400 steps
// back from there. Its direction is not unit length, so t = 400 is the z = 0 plane and one unit of
// t is about 1.73 model units.
Camera IsoCamera(double cx, double cy, double s) {
    Camera cam;
    cam.ray = [=](double sx, double sy, V3& o, V3& d) {
        double a = (sx - cx) / s, b = 2 * (sy - cy) / s;
        V3 p0{(a + b) / 2, (b - a) / 2, 0};
        o = p0 + V3{1, 1, 1} * 400;
        d = V3{-1, -1, -1};
    };
    return cam;
}

// Looks along -y, with x to the right and z up, hence the minus on sy. The direction has length 1,
// so depths are plain model units here, and it sets its own light where IsoCamera keeps the Camera
// default.
Camera FrontCamera(double cx, double cy, double s) {
    Camera cam;
    cam.ray = [=](double sx, double sy, V3& o, V3& d) {
        o = V3{(sx - cx) / s, 400, -(sy - cy) / s};
        d = V3{0, -1, 0};
    };
    cam.light = Norm(V3{-0.6, 0.9, 0.8});
    return cam;
}

namespace {

// Rotation matrix from yaw (z), pitch (y), roll (x), row-major local->model.
void Rot(double yaw, double pitch, double roll, double* m) {
    double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch), cr = std::cos(roll),
           sr = std::sin(roll);
    double a[9] = {cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr,
                   sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr,
                   -sp,     cp * sr,                cp * cr};
    std::copy(a, a + 9, m);
}
V3 Mul(const double* m, V3 v) {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}
// Multiplies by the transpose, which for a pure rotation is the inverse, so it undoes Mul. It
// would not do so for a matrix that also scales.
V3 MulT(const double* m, V3 v) {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

// Ray against a prim in its unit space; returns t and the unit-space normal.
bool HitPrim(const Prim& q, V3 o, V3 d, double& t, V3& n) {
    V3 lo = MulT(q.m, o - q.c), ld = MulT(q.m, d);
    lo = {lo.x / q.r.x, lo.y / q.r.y, lo.z / q.r.z};
    ld = {ld.x / q.r.x, ld.y / q.r.y, ld.z / q.r.z};
    if (q.type == BALL) {
        double A = Dot(ld, ld), B = 2 * Dot(lo, ld), C = Dot(lo, lo) - 1, D = B * B - 4 * A * C;
        if (D < 0) return false;
        // Only the nearer root is used, so a ray that starts inside the ball counts as a miss. On
        // a unit ball the hit point is also the normal.
        t = (-B - std::sqrt(D)) / (2 * A);
        if (t < 0) return false;
        n = lo + ld * t;
        return true;
    }
    if (q.type == BOX) {
        // Slab test: t0 is the latest entry and t1 the earliest exit over the three axes, and the
        // box is hit if entry comes before exit. With os = 5 and ds = -1, a = 6 and b = 4 are
        // swapped, so the ray enters at t = 4 through the +1 face and the normal sign is 1.
        double t0 = -1e30, t1 = 1e30;
        int axis = 0;
        double sgn = 1;
        const double os[3] = {lo.x, lo.y, lo.z}, ds[3] = {ld.x, ld.y, ld.z};
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces would divide by zero. It misses if it starts
            // outside them, else the axis sets no limit.
            if (std::fabs(ds[i]) < 1e-12) {
                if (os[i] < -1 || os[i] > 1) return false;
                continue;
            }
            double a = (-1 - os[i]) / ds[i], b = (1 - os[i]) / ds[i];
            double s = -1;
            if (a > b) std::swap(a, b), s = 1;
            if (a > t0) t0 = a, axis = i, sgn = s;
            t1 = std::min(t1, b);
        }
        if (t0 > t1 || t0 < 0) return false;
        t = t0;
        n = V3{axis == 0 ? sgn : 0, axis == 1 ? sgn : 0, axis == 2 ? sgn : 0};
        return true;
    }
    // Cylinder: x^2 + y^2 <= 1, |z| <= 1.
    double best = 1e30;
    V3 bn;
    double A = ld.x * ld.x + ld.y * ld.y, B = 2 * (lo.x * ld.x + lo.y * ld.y), C = lo.x * lo.x + lo.y * lo.y - 1;
    if (A > 1e-12) {
        double D = B * B - 4 * A * C;
        if (D >= 0) {
            double tt = (-B - std::sqrt(D)) / (2 * A);
            double z = lo.z + ld.z * tt;
            // Only the near wall is tested. A ray that enters through an end has its near root
            // beyond |z| = 1, and the cap test below finds it instead.
            if (tt >= 0 && z >= -1 && z <= 1) best = tt, bn = V3{lo.x + ld.x * tt, lo.y + ld.y * tt, 0};
        }
    }
    if (std::fabs(ld.z) > 1e-12) {
        for (double cz : {-1.0, 1.0}) {
            double tt = (cz - lo.z) / ld.z;
            double x = lo.x + ld.x * tt, y = lo.y + ld.y * tt;
            if (tt >= 0 && tt < best && x * x + y * y <= 1) best = tt, bn = V3{0, 0, cz};
        }
    }
    if (best >= 1e29) return false;
    t = best;
    n = bn;
    return true;
}

struct Sample {
    bool ok = false;
    Cls cls = FREE;
    double r = 0, g = 0, b = 0;  // lit colour
    double depth = 0;
    // -2 means nothing was hit, -1 the height field, and 0 or more an index into the prims.
    int part = -2;
};

}  // namespace

Img Render(const Scene& sc, const Camera& cam, int W, int H, const RenderOpts& opt) {
    // A copy, because the scene is const and each prim's matrix m has to be filled in before
    // tracing.
    std::vector<Prim> prims = sc.model.p;
    double world[9];
    Rot(sc.yaw, 0, 0, world);
    for (Prim& q : prims) Rot(q.yaw, q.pitch, q.roll, q.m);
    const int S = opt.ss;
    std::vector<Sample> smp(static_cast<size_t>(W) * H * S * S);
    auto trace = [&](double sx, double sy) {
        Sample out;
        V3 o, d;
        cam.ray(sx, sy, o, d);
        Hit best;
        // Model space ray.
        V3 mo = MulT(world, o - sc.at), md = MulT(world, d);
        for (size_t i = 0; i < prims.size(); ++i) {
            double t;
            V3 n;
            if (!HitPrim(prims[i], mo, md, t, n)) continue;
            if (t < best.t) {
                best.ok = true;
                best.t = t;
                best.prim = int(i);
                const Prim& q = prims[i];
                // Normals scale by the inverse of the radii, not by the radii: on a ball with
                // radii (2, 1, 1) the unit normal (1, 1, 0) becomes (0.5, 1, 0), leaning towards
                // the flatter side. It is normalised before the two rotations, which keep its
                // length.
                V3 nn{n.x / q.r.x, n.y / q.r.y, n.z / q.r.z};
                best.n = Mul(world, Mul(q.m, Norm(nn)));
                best.pos = o + d * t;
            }
        }
        if (sc.height && sc.hmax >= 0) {
            // March down from the top of the field; the first point under the
            // surface is the one nearest the viewer.
            double dz = d.z;
            // Level rays, such as those of FrontCamera, never come down on the field and would
            // divide by zero below.
            if (dz < 0) {
                // hmax must be at least the highest point of the field, or the march starts under
                // the surface. Each step drops 0.25 in z until z = -0.3, and stops early at a prim
                // already found nearer.
                double t0 = (sc.hmax + 0.01 - o.z) / dz;
                double step = 0.25 / -dz;
                double tEnd = (-0.3 - o.z) / dz;
                for (double t = t0; t <= tEnd && t < best.t; t += step) {
                    V3 p = o + d * t;
                    if (p.x < sc.hx0 || p.y < sc.hy0 || p.x > sc.hx1 || p.y > sc.hy1) continue;
                    double h = sc.height(p.x, p.y);
                    if (p.z <= h) {
                        // Refine between the last two steps.
                        double ta = t - step, tb = t;
                        // Six halvings cut the 0.25 drop to about 0.004, which hides the steps of
                        // the march. tb stays on or under the surface throughout.
                        for (int k = 0; k < 6; ++k) {
                            double tm = (ta + tb) / 2;
                            V3 q = o + d * tm;
                            if (q.z <= sc.height(q.x, q.y)) tb = tm;
                            else ta = tm;
                        }
                        p = o + d * tb;
                        const double e = 0.35;
                        double hx = sc.height(std::min(p.x + e, sc.hx1), p.y) - sc.height(std::max(p.x - e, sc.hx0), p.y);
                        double hy = sc.height(p.x, std::min(p.y + e, sc.hy1)) - sc.height(p.x, std::max(p.y - e, sc.hy0));
                        best.ok = true;
                        best.t = tb;
                        best.prim = -1;
                        best.pos = p;
                        // The normal of a height field is (-slope x, -slope y, 1). A rise of 0.7
                        // over the 0.7 between the two x samples is slope 1 and gives (-1, 0, 1)
                        // before normalising.
                        best.n = Norm(V3{-hx / (2 * e), -hy / (2 * e), 1});
                        break;
                    }
                }
            }
        }
        if (!best.ok) return out;
        Surface s;
        if (sc.surface) {
            s = sc.surface(best);
        } else {
            // A ground hit has prim -1 and can't be looked up here, so a scene with a height field
            // must supply surface.
            const Prim& q = prims[best.prim];
            s.cls = q.cls;
            s.col = q.col;
            s.val = q.val;
            s.gloss = q.gloss;
        }
        double lam = std::max(0.0, Dot(best.n, cam.light));
        double shade = s.unlit ? 1.0 : sc.ambient + sc.diffuse * lam;
        // Half vector between the light and the way back to the viewer. d is normalised first
        // because IsoCamera's isn't unit length and would outweigh the light.
        V3 h = Norm(cam.light + Norm(d * -1));
        double specular = s.unlit ? 0 : s.gloss * std::pow(std::max(0.0, Dot(best.n, h)), 16) * 90;
        out.ok = true;
        out.cls = s.cls;
        out.depth = best.t;
        out.part = best.prim;
        if (s.cls == FREE) {
            out.r = s.col.r * shade + specular;
            out.g = s.col.g * shade + specular;
            out.b = s.col.b * shade + specular;
        } else {
            // Outside FREE a sample carries one brightness in all three channels; the class picks
            // the output channels after averaging.
            double base = s.cls == GREY ? s.col.r : s.val;
            double v = base * shade + specular;
            out.r = out.g = out.b = v;
        }
        return out;
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i)
                    smp[((static_cast<size_t>(y) * W + x) * S + j) * S + i] =
                        trace(x + (i + 0.5) / S, y + (j + 0.5) / S);
    Img img(W, H);
    std::vector<double> depth(static_cast<size_t>(W) * H, 1e30);
    std::vector<int> part(static_cast<size_t>(W) * H, -2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Sample* s = &smp[(static_cast<size_t>(y) * W + x) * S * S];
            int count[5] = {0, 0, 0, 0, 0}, hits = 0;
            for (int k = 0; k < S * S; ++k)
                if (s[k].ok) ++count[s[k].cls], ++hits;
            // With S = 4 and cover 0.5, a pixel needs 8 of its 16 samples to hit or it stays
            // transparent. cover must be above 0, so that n below can't be 0.
            if (hits < opt.cover * S * S) continue;
            int cls = 0;
            // The class with most samples owns the pixel, and on a tie the lower number wins.
            // Averaging only its samples keeps a red channel area from mixing with free colour at
            // their border, and dividing by n keeps part-covered edges from darkening.
            for (int c = 1; c < 5; ++c)
                if (count[c] > count[cls]) cls = c;
            double r = 0, g = 0, b = 0, dmin = 1e30;
            int n = 0, pt = -2;
            for (int k = 0; k < S * S; ++k)
                if (s[k].ok && s[k].cls == cls) {
                    r += s[k].r, g += s[k].g, b += s[k].b, ++n;
                    if (s[k].depth < dmin) dmin = s[k].depth, pt = s[k].part;
                }
            r /= n, g /= n, b /= n;
            RGB c;
            switch (cls) {
                case RED: c = RGB{int(r), 0, 0}; break;
                case YEL: c = RGB{int(r), int(r), 0}; break;
                case GRN: c = RGB{0, int(r), 0}; break;
                default: c = RGB{int(r), int(g), int(b)};
            }
            c = RGB{ClampI(c.r, 0, 255), ClampI(c.g, 0, 255), ClampI(c.b, 0, 255)};
            if (cls != FREE && cls != GREY) {
                // Keep channel shades readable: never darker than value 40.
                int v = std::max({c.r, c.g, c.b});
                // Scaling keeps the hue: a red of 20 is multiplied by 2 and becomes 40.
                if (v < 40) c = Scale(c, 40.0 / std::max(1, v));
            }
            if (cls == FREE || cls == GREY) {
                // Opaque pixels must not read as pure blue or black.
                if (c.r == 0 && c.g == 0) c.r = c.g = 8, c.b = std::max(c.b, 8);
            }
            img.Set(x, y, c, 255);
            depth[y * W + x] = dmin;
            part[y * W + x] = pt;
        }
    if (opt.creases) {
        Img src = img;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!src.At(x, y).a) continue;
                double d0 = depth[y * W + x];
                bool edge = false;
                for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (!src.In(nx, ny) || !src.At(nx, ny).a) continue;
                    // Looking only left and up puts the line on the farther part, to the right of
                    // or below the nearer one. The limit of 3 is in units of t, so it depends on
                    // the camera's ray length.
                    if (part[ny * W + nx] != part[y * W + x] && depth[ny * W + nx] < d0 - 3) edge = true;
                }
                if (edge) {
                    Px p = src.At(x, y);
                    img.At(x, y) = Px{uint8_t(p.r * 0.6), uint8_t(p.g * 0.6), uint8_t(p.b * 0.6), 255};
                    Px& q = img.At(x, y);
                    // Truncation can take a 1 to 0, so (1, 1, 50) would end as (0, 0, 30); this
                    // lifts it to (8, 8, 30).
                    if (q.r == 0 && q.g == 0) q.r = q.g = 8;
                }
            }
    }
    if (opt.outline) {
        // Neighbours are read from a copy, or each fresh outline pixel would count as opaque and
        // spread right and down. This runs after the creases because outline pixels keep depth
        // 1e30, and that pass would take them for a far part and darken them.
        Img src = img;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (src.At(x, y).a) continue;
                bool near = false;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    if (src.In(x + dx, y + dy) && src.At(x + dx, y + dy).a) near = true;
                if (near) img.Set(x, y, opt.outlineCol, 255);
            }
    }
    return img;
}

}  // namespace art
