// Two pictures of the generated art for people to look at: the map view of
// a sample board (map_sample.cpp), and a panel sample drawn with plain SDL
// blits until the panels draw it (boxes, portraits in several colourings,
// gauges, icons, the colour chooser's panel).
#include "tests/gfx/probe/art_samples.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"

namespace {

struct Tex {
    SDL_Texture* t = nullptr;
    int w = 0, h = 0;
};

std::map<std::string, Tex> g_cache;

// The recolouring the sprite cache applies to alpha sheets drawn with a
// colour string: greys keep their value, red, yellow and green shades take
// the scheme's colours scaled by their value.
void Recolour(SDL_Surface* s, const std::string& colors) {
    int c[9] = {0};
    std::istringstream in(colors);
    for (int& v : c) in >> v;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
            double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn, h = 0;
            if (d > 0) {
                if (mx == r) h = std::fmod((g - b) / d + 6, 6);
                else if (mx == g) h = (b - r) / d + 2;
                else h = (r - g) / d + 4;
            }
            double sat = mx > 0 ? d / mx : 0;
            int V = int(mx * 255);
            if (sat < 0.5) {
                p[0] = p[1] = p[2] = uint8_t(V);
            } else if (p[0] == 0 && p[1] == 0) {
                p[2] = 0, p[3] = 0;
            } else {
                int k = (h < 0.5 || h > 4) ? 0 : h < 1.5 ? 1 : 2;
                for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::min(255, c[k * 3 + i] * V / 200));
            }
        }
    SDL_UnlockSurface(s);
}

Tex Load(const std::string& file, const std::string& colors = "") {
    const std::string key = file + "|" + colors;
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second;
    Tex t;
    SDL_Surface* raw = IMG_Load(("Image/" + file).c_str());
    if (raw != nullptr) {
        SDL_Surface* s = nullptr;
        if (raw->format->Amask == 0) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
            SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0, 0, 255));
        } else {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            if (!colors.empty()) Recolour(s, colors);
        }
        t.t = SDL_CreateTextureFromSurface(GAME_RENDERER, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
    } else {
        std::fprintf(stderr, "art sample: no %s\n", file.c_str());
    }
    g_cache[key] = t;
    return t;
}

void Frame(const Tex& t, int fw, int fh, int frame, int x, int y, int alpha = 255) {
    if (t.t == nullptr) return;
    int cols = std::max(1, t.w / fw);
    SDL_Rect src{(frame % cols) * fw, (frame / cols) * fh, fw, fh}, dst{x, y, fw, fh};
    SDL_SetTextureAlphaMod(t.t, uint8_t(alpha));
    SDL_RenderCopy(GAME_RENDERER, t.t, &src, &dst);
    SDL_SetTextureAlphaMod(t.t, 255);
}

// ---- panel sample ----

void Box(int x, int y, int w, int h) {
    Tex back = Load("sys_boxbackdrop.png"), border = Load("sys_boxborder.png");
    for (int j = y; j < y + h; j += 16)
        for (int i = x; i < x + w; i += 16) {
            SDL_Rect src{0, 0, std::min(16, x + w - i), std::min(16, y + h - j)}, dst{i, j, src.w, src.h};
            SDL_RenderCopy(GAME_RENDERER, back.t, &src, &dst);
        }
    for (int i = x; i < x + w; i += 8) Frame(border, 8, 8, 1, i, y - 4), Frame(border, 8, 8, 1, i, y + h - 4);
    for (int j = y; j < y + h; j += 8) Frame(border, 8, 8, 2, x - 4, j), Frame(border, 8, 8, 2, x + w - 4, j);
    Frame(border, 8, 8, 0, x - 4, y - 4);
    Frame(border, 8, 8, 3, x + w - 4, y - 4);
    Frame(border, 8, 8, 4, x - 4, y + h - 4);
    Frame(border, 8, 8, 5, x + w - 4, y + h - 4);
}

std::vector<std::string> Colours() {
    std::vector<std::string> out;
    FILE* f = std::fopen("GameData/sdl_colors.txt", "r");
    if (f == nullptr) return out;
    char line[256];
    bool first = true;
    while (std::fgets(line, sizeof line, f)) {
        if (first) {
            first = false;
            continue;
        }
        std::string s = line;
        size_t a = s.find('<'), b = s.find('>');
        if (a != std::string::npos && b != std::string::npos) out.push_back(s.substr(a + 1, b - a - 1));
    }
    std::fclose(f);
    return out;
}

void DrawPanelSample(long phase) {
    SDL_SetRenderDrawColor(GAME_RENDERER, 10, 12, 18, 255);
    SDL_RenderClear(GAME_RENDERER);
    // Portraits in several colourings, on their backdrop.
    const char* por[4] = {"por_m_dorn.png", "por_f_lise(JCY).png", "por_n_wren(J-Y).png", "por_m_ostrik(O--).png"};
    const char* col[4] = {" 66 121 179 240 214 190  64  42  30", "180  10 120 208 160 112 214 176 100",
                          " 66 121 119 130  86  58  30  28  30", "175 175 171 232 190 160 236 236 232"};
    for (int k = 0; k < 4; ++k) {
        int x = 8 + k * 108, y = 4;
        Box(x, y, 100, 150);
        Frame(Load("backdrops.png"), 100, 150, 0, x, y);
        Frame(Load(por[k], col[k]), 100, 150, 0, x, y);
    }
    // The logo, scaled to fit beside them.
    Tex logo = Load("sys_logo.png");
    SDL_Rect src{0, 0, 500, 218}, dst{448, 2, 344, 150};
    if (logo.t != nullptr) SDL_RenderCopy(GAME_RENDERER, logo.t, &src, &dst);
    // A status box: modules, compass, gauges, status icons, conversation gauges.
    Box(8, 168, 184, 424);
    Tex mod = Load("modules.png");
    for (int s = 1; s <= 9; ++s)
        for (int k = 0; k < 10; ++k) {
            Frame(mod, 16, 16, 10 * s - 10 + k, 12 + k * 18, 174 + (s - 1) * 20);
            Frame(mod, 16, 16, 10 * (s + 9) - 10 + (k + 3) % 10, 12 + k * 18, 174 + (s - 1) * 20);
        }
    for (int k = 0; k < 8; ++k) Frame(mod, 16, 16, 180 + k, 12 + k * 20, 360);
    Tex alt = Load("sys_altimeter.png"), spd = Load("sys_speedometer.png");
    for (int k = 0; k < 5; ++k) Frame(alt, 26, 48, k * 2, 12 + k * 34, 384);
    for (int k = 0; k < 5; ++k) Frame(spd, 26, 48, k * 2, 12 + k * 34, 436);
    Tex sfx = Load("statusfx.png"), ofx = Load("otherfx.png"), inter = Load("interact.png");
    for (int e = 0; e < 25; ++e) Frame(sfx, 10, 12, 2 * e + int(phase % 2), 12 + (e % 13) * 13, 494 + (e / 13) * 15);
    for (int e = 0; e < 14; ++e) Frame(ofx, 10, 12, e, 12 + e * 12, 526);
    Frame(inter, 4, 16, 0, 12, 550);
    for (int e = 0; e < 10; ++e) Frame(inter, 4, 16, 8 + (e < 6 ? 0 : e < 8 ? 10 - 8 : 1), 16 + e * 4, 550);
    Frame(inter, 4, 16, 4, 12, 570);
    for (int e = 0; e < 10; ++e) Frame(inter, 4, 16, e < 5 ? 11 : e < 8 ? 12 : 13, 16 + e * 4, 570);
    Frame(Load("cursor.png"), 8, 16, 0, 64, 570);
    // The colour chooser's panel with its swatches and a mecha picture.
    const int px = 198, py = 144;
    SDL_Rect blue{px, py, 600, 456};
    SDL_SetRenderDrawColor(GAME_RENDERER, 0, 0, 160, 255);
    SDL_RenderFillRect(GAME_RENDERER, &blue);
    Frame(Load("color_menu.png"), 600, 456, 0, px, py);
    std::vector<std::string> cols = Colours();
    for (int b = 0; b < 3; ++b)
        for (size_t k = 0; k < cols.size() && k < 100; ++k) {
            int cx = px + 253 + int(k % 20) * 16, cy = py + 11 + 145 * b + 19 + int(k / 20) * 24;
            Frame(Load("color_menu_swatch.png", cols[k] + " 0 0 0  0 0 0"), 16, 24, 0, cx + 1, cy + 1);
            if (k == size_t(3 + b * 7)) Frame(Load("color_menu_bits.png"), 16, 24, 1, cx, cy);
            if (k == size_t(5 + b)) Frame(Load("color_menu_bits.png"), 16, 24, 0, cx, cy);
        }
    Tex pic = Load("mecha_kestrel.png", " 66 121 179 210 215  80 205  25   0");
    Frame(pic, 160, 160, 0, px + 45, py + 94);
}

}  // namespace

int SaveArtSamples(const std::string& folder) {
    int saved = 0;
    DrawBoardMapSample();
    if (SaveScreenshot(folder + "/map-sample.png") > 0) ++saved;
    DrawPanelSample(3);
    if (SaveScreenshot(folder + "/panel-sample.png") > 0) ++saved;
    for (auto& [k, t] : g_cache)
        if (t.t != nullptr) SDL_DestroyTexture(t.t);
    g_cache.clear();
    return saved;
}
