// The art generator's shared pieces: a plain RGBA canvas, fixed-seed noise,
// a small ray caster for shaded solids and height fields, and the PNG/WAV
// writers.  Every picture of the game is drawn from these.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct RGB {
    int r = 0, g = 0, b = 0;
};

// One pixel of a canvas; a = 0 is transparent.
struct Px {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Img {
    int w = 0, h = 0;
    std::vector<Px> px;
    Img() = default;
    Img(int W, int H) : w(W), h(H), px(static_cast<size_t>(W) * H) {}
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Px& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const Px& At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    void Set(int x, int y, RGB c, int a = 255);
    // Paints c over the pixel with coverage a (0..255).
    void Blend(int x, int y, RGB c, int a);
    void FillRect(int x, int y, int W, int H, RGB c, int a = 255);
    void Frame(int x, int y, int W, int H, RGB c, int a = 255);
    void Line(double x0, double y0, double x1, double y1, double width, RGB c, int a = 255);
    void Disc(double cx, double cy, double r, RGB c, int a = 255);
    void Ring(double cx, double cy, double r, double width, RGB c, int a = 255);
    void Poly(const std::vector<std::pair<double, double>>& pts, RGB c, int a = 255);
    // Copies src with its alpha at (x, y).
    void Draw(const Img& src, int x, int y);
    // Copies the W x H block of src at (sx, sy) to (x, y), replacing pixels.
    void Blit(const Img& src, int sx, int sy, int W, int H, int x, int y);
};

// A sheet of frames laid left to right, then row by row.
struct Sheet {
    Img img;
    int fw, fh, cols;
    Sheet(int FW, int FH, int frames, int columns = 0);
    // Puts frame n (fw x fh) in place.
    void Put(int n, const Img& frame);
};

// Saves as an alpha PNG, or as an RGB PNG whose transparent pixels become
// the blue key (0, 0, 255).  Written through a temporary file and renamed,
// so two builds writing at once never leave half a file.
void SavePNG(const Img& img, const std::string& path, bool keyed = false);

// Deterministic noise: integer hash, periodic value noise in [0, 1].
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Value noise of period p on both axes (so tiles join), octave sum.
double Noise(double x, double y, int period, uint32_t seed, int octaves = 3);

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double U() { return (Next() & 0xFFFFFF) / double(0x1000000); }
    double R(double a, double b) { return a + (b - a) * U(); }
    int I(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};
uint32_t NameSeed(const std::string& s);

inline double Clamp(double v, double a, double b) { return v < a ? a : v > b ? b : v; }
inline int ClampI(int v, int a, int b) { return v < a ? a : v > b ? b : v; }
inline double Smooth(double a, double b, double x) {
    double t = Clamp((x - a) / (b - a), 0, 1);
    return t * t * (3 - 2 * t);
}
RGB Mix(RGB a, RGB b, double t);
RGB Scale(RGB a, double f);

// ---- 3D ----
struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Norm(V3 a) {
    double l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1 / l) : a;
}

// Surface classes.  Channel classes become pure red, yellow or green
// shades (value 200 at normal light, the recolouring's swap value); GREY
// a grey of the given value; FREE a colour as given.
enum Cls : uint8_t { FREE, GREY, RED, YEL, GRN };

enum PrimType : uint8_t { BOX, BALL, CYL };  // CYL: axis along local z

struct Prim {
    PrimType type = BOX;
    V3 c;                 // centre (model space)
    V3 r{1, 1, 1};        // half sizes / radii
    double yaw = 0, pitch = 0, roll = 0;  // local orientation, radians
    Cls cls = GREY;
    RGB col{128, 128, 128};  // FREE colour, or GREY value in col.r
    double val = 200;     // value of a channel class at normal light
    double gloss = 0;     // specular share
    int tag = 0;          // free for the caller's colour callback
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // filled by Prepare
};
struct Model {
    std::vector<Prim> p;
    Prim& Add(PrimType t, V3 c, V3 r, Cls cls, RGB col = {128, 128, 128});
};

// A hit of one ray.
struct Hit {
    bool ok = false;
    double t = 1e30;
    V3 pos, n;       // world position and normal
    int prim = -1;   // -1: the height field
};
struct Surface {
    Cls cls = FREE;
    RGB col;
    double val = 200;   // channel classes: value at normal light
    double gloss = 0;   // specular share
    bool unlit = false; // glowing parts keep their colour
};

// How a pixel becomes a ray: origin far on the viewer's side, direction
// into the scene (world space, z up).
struct Camera {
    std::function<void(double sx, double sy, V3& o, V3& d)> ray;
    V3 light = Norm(V3{-0.5, 0.9, 1.2});
};
// The map's projection: world units are pixels, a tile is 32 x 32 units;
// screen x = cx + (X - Y) * s, screen y = cy + ((X + Y) / 2 - Z) * s.
Camera IsoCamera(double cx, double cy, double s = 1);
// A front view: screen x = X, screen up = Z, looking along -Y.
Camera FrontCamera(double cx, double cy, double s = 1);

struct Scene {
    Model model;
    double yaw = 0;          // model rotation around z
    V3 at;                   // model origin in world
    // Optional height field over [x0, x1] x [y0, y1], heights 0..hmax.
    std::function<double(double, double)> height;
    double hx0 = 0, hy0 = 0, hx1 = 32, hy1 = 32, hmax = 0;
    std::function<Surface(const Hit&)> surface;  // default: the prim's class
    double ambient = 0.48, diffuse = 0.62;
};

struct RenderOpts {
    int ss = 3;              // supersampling per axis
    bool outline = true;     // dark line around the silhouette
    RGB outlineCol{24, 22, 20};
    bool creases = true;     // darken edges between parts
    double cover = 0.45;     // share of subsamples that makes a pixel solid
};
// Renders the scene into a fresh canvas of W x H.
Img Render(const Scene& sc, const Camera& cam, int W, int H, const RenderOpts& o = {});

// ---- text ----
// Renders text with a shipped Vera font (data/Image) as a coverage mask.
Img TextMask(const std::string& text, const std::string& font, int pt);
void SetFontDir(const std::string& dir);

// ---- sound ----
void SaveWAV(const std::vector<float>& mono, const std::string& path);

}  // namespace art
