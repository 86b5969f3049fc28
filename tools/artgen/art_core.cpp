// Canvas drawing, noise, PNG and WAV output, text masks.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <cstring>
#include <unistd.h>

#include "tools/artgen/art.h"

namespace art {

// Draws on RGBA canvases and writes them as PNG, and supplies the noise, colour mixing, text masks
// and WAV output that go with them. The round, line and polygon shapes share one sampler, Shape,
// which turns the covered part of a pixel into an alpha for Blend. Blend composites by alpha,
// while Set and Blit replace the pixel; all three skip positions off the canvas. The noise depends
// on its arguments alone, so equal input gives equal pictures. The font directory and the opened
// fonts are kept between calls.
void Img::Set(int x, int y, RGB c, int a) {
    if (!In(x, y)) return;
    At(x, y) = Px{uint8_t(ClampI(c.r, 0, 255)), uint8_t(ClampI(c.g, 0, 255)), uint8_t(ClampI(c.b, 0, 255)),
                  uint8_t(ClampI(a, 0, 255))};
}

// Source-over with colours not premultiplied, hence the division by the resulting alpha oa. Red
// 200 at a = 128 over an opaque 100 gives 200 * 0.502 + 100 * 0.498, stored as 150 with alpha 255;
// over a transparent pixel the red stays 200 and the alpha becomes 128.
void Img::Blend(int x, int y, RGB c, int a) {
    if (!In(x, y) || a <= 0) return;
    a = std::min(a, 255);
    Px& p = At(x, y);
    double sa = a / 255.0, da = p.a / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto ch = [&](int s, int d) { return uint8_t(ClampI(int((s * sa + d * da * (1 - sa)) / oa + 0.5), 0, 255)); };
    p = Px{ch(ClampI(c.r, 0, 255), p.r), ch(ClampI(c.g, 0, 255), p.g), ch(ClampI(c.b, 0, 255), p.b),
           uint8_t(ClampI(int(oa * 255 + 0.5), 0, 255))};
}

void Img::FillRect(int x, int y, int W, int H, RGB c, int a) {
    for (int j = y; j < y + H; ++j)
        for (int i = x; i < x + W; ++i) Blend(i, j, c, a);
}

void Img::Frame(int x, int y, int W, int H, RGB c, int a) {
    FillRect(x, y, W, 1, c, a);
    FillRect(x, y + H - 1, W, 1, c, a);
    // The sides leave out the top and bottom rows, since a translucent corner blended twice would
    // come out denser.
    FillRect(x, y + 1, 1, H - 2, c, a);
    FillRect(x + W - 1, y + 1, 1, H - 2, c, a);
}

// Anti-aliased shapes: coverage from a signed distance, 4x4 samples.
template <typename F>
static void Shape(Img& im, double x0, double y0, double x1, double y1, RGB c, int a, F inside) {
    // Only this box is sampled, so the caller's bounds must enclose the whole shape. It is widened
    // by a pixel and cut to the canvas.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(im.w - 1, int(std::ceil(x1)) + 1), iy1 = std::min(im.h - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int n = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    if (inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4)) ++n;
            // Full cover is n = 16. Half cover at a = 255 blends with 255 * 8 / 16 = 127.
            if (n) im.Blend(x, y, c, a * n / 16);
        }
}

void Img::Line(double x0, double y0, double x1, double y1, double width, RGB c, int a) {
    double hw = width / 2, dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    Shape(*this, std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw, c, a,
          [&](double x, double y) {
              // Clamping t gives round ends: for a line from (0, 0) to (10, 0) the point (12, 1)
              // has t = 1.2, cut to 1, and is measured from the end point. A line of no length
              // becomes a dot.
              double t = l2 > 0 ? Clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0, 1) : 0;
              double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
              return ex * ex + ey * ey <= hw * hw;
          });
}

void Img::Disc(double cx, double cy, double r, RGB c, int a) {
    Shape(*this, cx - r, cy - r, cx + r, cy + r, c, a,
          [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void Img::Ring(double cx, double cy, double r, double width, RGB c, int a) {
    // r runs along the middle of the band: r = 10 and width = 4 cover 8 to 12. A width above 2 * r
    // closes the hole.
    double ro = r + width / 2, ri = std::max(0.0, r - width / 2);
    Shape(*this, cx - ro, cy - ro, cx + ro, cy + ro, c, a, [&](double x, double y) {
        double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= ro * ro && d >= ri * ri;
    });
}

void Img::Poly(const std::vector<std::pair<double, double>>& pts, RGB c, int a) {
    if (pts.size() < 3) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& p : pts) {
        x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
    }
    Shape(*this, x0, y0, x1, y1, c, a, [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the state, so
            // doubly covered areas become holes. The first test also skips level edges, where yj -
            // yi would be a zero divisor.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void Img::Draw(const Img& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            const Px& p = src.At(i, j);
            if (p.a) Blend(x + i, y + j, RGB{p.r, p.g, p.b}, p.a);
        }
}

// Transparent source pixels overwrite too, unlike in Draw.
void Img::Blit(const Img& src, int sx, int sy, int W, int H, int x, int y) {
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i)
            if (src.In(sx + i, sy + j) && In(x + i, y + j)) At(x + i, y + j) = src.At(sx + i, sy + j);
}

Sheet::Sheet(int FW, int FH, int frames, int columns) : fw(FW), fh(FH) {
    // Without columns the sheet is a single row, so frames must then be at least 1. Rows round up:
    // 10 frames in 4 columns take (10 + 3) / 4 = 3.
    cols = columns > 0 ? columns : frames;
    int rows = (frames + cols - 1) / cols;
    img = Img(fw * cols, fh * rows);
}

void Sheet::Put(int n, const Img& frame) { img.Blit(frame, 0, 0, fw, fh, (n % cols) * fw, (n / cols) * fh); }

void SavePNG(const Img& img, const std::string& path, bool keyed) {
    // RGBA32 means the byte order R, G, B, A in memory on any machine, which is what the copy of q
    // below relies on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, keyed ? SDL_PIXELFORMAT_RGB888
                                                                               : SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    SDL_LockSurface(s);
    for (int y = 0; y < img.h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < img.w; ++x) {
            Px p = img.At(x, y);
            if (keyed) {
                // Keyed sheets are opaque: pixels less than half covered become
                // the key, the rest solid; a drawn pure blue is nudged off it.
                uint32_t v;
                if (p.a < 128) {
                    v = SDL_MapRGB(s->format, 0, 0, 255);
                } else {
                    if (p.r == 0 && p.g == 0 && p.b == 255) p.g = 1;
                    v = SDL_MapRGB(s->format, p.r, p.g, p.b);
                }
                std::memcpy(row + x * 4, &v, 4);
            } else {
                uint8_t q[4] = {p.r, p.g, p.b, p.a};
                // The loader drops pixels with R = G = 0 from sheets drawn
                // without colours: keep drawn ones visible.
                if (p.a != 0 && p.r == 0 && p.g == 0) q[0] = q[1] = 8;
                if (p.a == 0) q[0] = q[1] = q[2] = 0;
                std::memcpy(row + x * 4, q, 4);
            }
        }
    }
    SDL_UnlockSurface(s);
    SDL_Surface* out = s;
    if (keyed) out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    const std::string tmp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (out != nullptr && IMG_SavePNG(out, tmp.c_str()) == 0) {
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
    } else {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    }
    // Without the key, out is s itself and must not be freed twice.
    if (out != s) SDL_FreeSurface(out);
    SDL_FreeSurface(s);
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Hash01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) & 0xFFFFFF) / double(0xFFFFFF); }

// x and y count lattice cells. Each octave doubles both frequency and period, so the finer ones
// join at the same edge, and dividing by the summed weights (1.75 for three octaves) keeps the
// result in 0 to 1. It needs a period and an octave count of at least 1.
double Noise(double x, double y, int period, uint32_t seed, int octaves) {
    double sum = 0, amp = 1, tot = 0;
    int p = period;
    double fx = x, fy = y;
    for (int o = 0; o < octaves; ++o) {
        double ix = std::floor(fx), iy = std::floor(fy);
        double tx = fx - ix, ty = fy - iy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto v = [&](double a, double b) {
            // The second % brings negative cells into range: with p = 4, cell -1 gives -1 + 4 = 3,
            // the same corner value as cell 3.
            int ia = ((int(a) % p) + p) % p, ib = ((int(b) % p) + p) % p;
            return Hash01(uint32_t(ia), uint32_t(ib), seed + o * 977);
        };
        double n = (v(ix, iy) * (1 - tx) + v(ix + 1, iy) * tx) * (1 - ty) +
                   (v(ix, iy + 1) * (1 - tx) + v(ix + 1, iy + 1) * tx) * ty;
        sum += n * amp;
        tot += amp;
        amp *= 0.5;
        fx *= 2;
        fy *= 2;
        p *= 2;
    }
    return sum / tot;
}

uint32_t NameSeed(const std::string& s) {
    uint32_t h = 2166136261u;
    // The unsigned char makes bytes above 127 hash alike whether or not plain char is signed.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// t is not clamped, so values outside 0 to 1 run past the two colours; Set and Blend clamp the
// channels later.
RGB Mix(RGB a, RGB b, double t) {
    return RGB{int(a.r + (b.r - a.r) * t + 0.5), int(a.g + (b.g - a.g) * t + 0.5), int(a.b + (b.b - a.b) * t + 0.5)};
}

RGB Scale(RGB a, double f) { return RGB{int(a.r * f + 0.5), int(a.g * f + 0.5), int(a.b * f + 0.5)}; }

static std::string g_fontDir = "data/Image";
void SetFontDir(const std::string& dir) { g_fontDir = dir; }

// Fonts stay open, keyed by name and size without the directory, so SetFontDir has to come before
// the first use of a font. A failed open leaves a null entry and is tried again next time. Both
// failure paths return one transparent pixel, which draws nothing.
Img TextMask(const std::string& text, const std::string& font, int pt) {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font*& f = fonts[{font, pt}];
    if (f == nullptr) f = TTF_OpenFont((g_fontDir + "/" + font).c_str(), pt);
    if (f == nullptr) {
        std::fprintf(stderr, "artgen: font %s not found in %s\n", font.c_str(), g_fontDir.c_str());
        return Img(1, 1);
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return Img(1, 1);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Img out(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x) {
            const uint8_t* p = reinterpret_cast<uint8_t*>(c->pixels) + y * c->pitch + x * 4;
            out.At(x, y) = Px{255, 255, 255, p[3]};
        }
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return out;
}

void SaveWAV(const std::vector<float>& mono, const std::string& path) {
    const uint32_t rate = 22050, n = static_cast<uint32_t>(mono.size());
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 100 samples give 36 + 200 = 236 in a file of
    // 244 bytes.
    u32(36 + n * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(n * 2);
    // Clamping comes before the cast, so a loud sample flattens at 32000 instead of wrapping to
    // the other sign.
    for (float v : mono) u16(uint16_t(int16_t(std::lround(Clamp(v, -1, 1) * 32000))));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string tmp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
}

}  // namespace art
