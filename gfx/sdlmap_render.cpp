// Painting the overlay map: every filled cell of every tile near the window,
// back to front, translucent inside the central ellipse where marked, names
// above heads when switched on, edge markers for masters outside the window,
// and the mini-map.  Never presents the frame.
//
// The painted picture is kept in a texture of the window's size together
// with a fingerprint of everything it was painted from (the cells of the
// tiles in sight, the edge markers, the mini-map, the view and the drawing
// switches).  A call whose fingerprint matches copies the kept picture
// instead of painting every cell again; the copy gives the same pixels.
#include <cstdlib>
#include <functional>

#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmap.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"

SDL_Rect MAP_MID{0, 0, 0, 0};
std::array<std::array<int16_t, NUMOMM + 1>, 5> OFF_MAP_MODELS{};
std::array<std::array<uint8_t, YMAX + 1>, XMAX + 1> MINI_MAP{};

namespace {

// Frame height of the cell's sprite; 0 for a freed or missing one.
int16_t FrameHeight(SpriteRef ref) {
    const SensibleSprite* s = SpriteEntry(ref);
    return s == nullptr ? 0 : s->H;
}

bool Translucent(const Overlay_Description& c, int16_t lx, int16_t ly) {
    if (!USE_ALPHA_BLENDING || DRAWWALLMODE < 1 || !c.USEALPHA) return false;
    if (DRAWWALLMODE >= 2) return true;
    const int32_t lx2 = (int32_t)lx * lx;
    return lx2 / 2 + (int32_t)ly * ly < MAP_MID.w * MAP_MID.h + 128;
}

void DrawTile(int16_t x, int16_t y) {
    const int32_t sx = ScreenX(x, y);
    const int32_t sy = ScreenY(x, y);
    const int16_t lx = (int16_t)(sx + 32 - MAP_MID.x);
    const int16_t ly = (int16_t)(sy + 64 - MAP_MID.y);
    const OverlayTile& tile = OVERLAY_MAP->Cells[(size_t)(x - 1)][(size_t)(y - 1)];
    for (int16_t z = LOWALT; z <= HIALT; ++z) {
        for (const Overlay_Description& c : tile[(size_t)(z - LOWALT)]) {
            if (c.SPRITE.Entry == nullptr) continue;
            const int16_t h = FrameHeight(c.SPRITE);
            if (h == 0) continue;  // freed by the cache: never drawn
            SDL_Rect dest{sx, sy - ALTITUDE_HEIGHT * z, 0, 0};
            if (h > 64) dest.y -= 32;
            if (Translucent(c, lx, ly)) {
                if (DRAWWALLMODE < 4) DrawAlphaSprite(c.SPRITE, dest, c.F);
            } else {
                DrawSprite(c.SPRITE, dest, c.F);
            }
            if (!c.NAME.empty() && NAMES_ABOVE_HEADS) {
                QuickTinyText(c.NAME, SDL_Rect{sx + 32, sy - ALTITUDE_HEIGHT * z - 10, 0, 0}, ColorOf(UIColor::StdWhite));
            }
        }
    }
}

void MarkOffMap(int16_t x, int16_t y, int16_t subicon) {
    const int32_t dx = ScreenX(x, y) - (ZONE_MAP.x + ZONE_MAP.w / 2);
    const int32_t dy = ScreenY(x, y) - (ZONE_MAP.y + ZONE_MAP.h / 2);
    int16_t quad = 1;
    if (dy <= dx) quad += 1;
    if (-dx >= dy) quad += 2;
    int32_t span = 0;
    int32_t pos = 0;
    if (quad == 1 || quad == 4) {
        span = 2 * std::abs(dy);
        pos = dx + std::abs(dy);
    } else {
        span = 2 * std::abs(dx);
        pos = dy + std::abs(dx);
    }
    if (span <= 0) return;  // the middle itself is never off the screen
    const int32_t n = (pos * 16) / span;
    if (n < 0 || n > NUMOMM) return;
    OFF_MAP_MODELS[(size_t)quad][(size_t)n] = subicon;
}

void DrawMiniMap() {
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            const int16_t v = MINI_MAP[(size_t)x][(size_t)y];
            const int16_t frame = v > 0 && v < 10 ? (int16_t)(v + AnimationStep(5) % 2) : (int16_t)(v % 100);
            DrawSprite(MINI_MAP_SPRITE, SDL_Rect{ZONE_MAP.x + 8 + 3 * x, ZONE_MAP.y + 8 + 3 * y, 3, 3}, frame);
        }
    }
}

}  // namespace

void DrawOffMap(int16_t quad, int16_t n) {
    if (quad < 1 || quad > 4 || n < 0 || n > NUMOMM) return;
    SDL_Rect dest{0, 0, 16, 16};
    switch (quad) {
        case OM_EAST: dest.x = ZONE_MAP.x + ZONE_MAP.w - 16; dest.y = ZONE_MAP.y + ZONE_MAP.h * (n + 1) / 18; break;
        case OM_WEST: dest.x = ZONE_MAP.x + 8; dest.y = ZONE_MAP.y + ZONE_MAP.h * (n + 1) / 18; break;
        case OM_SOUTH: dest.x = ZONE_MAP.x + ZONE_MAP.w * (n + 1) / 18; dest.y = ZONE_MAP.y + 8; break;
        default: dest.x = ZONE_MAP.x + ZONE_MAP.w * (n + 1) / 18; dest.y = ZONE_MAP.y + ZONE_MAP.h - 16; break;
    }
    const int16_t frame =
        (int16_t)(OFF_MAP_MODELS[(size_t)quad][(size_t)n] - 1 + (AnimationStep(5) % 2) * 3);
    DrawSprite(OFF_MAP_MODEL_SPRITE, dest, frame);
}

namespace {

// FNV-1a over the values a picture is painted from.
struct Fingerprint {
    uint64_t Value = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            Value ^= (v >> (8 * i)) & 0xFFu;
            Value *= 1099511628211ull;
        }
    }
    void Add(const std::string& text) {
        Add(text.size());
        Add(std::hash<std::string>{}(text));
    }
};

// The kept picture and what it was painted from.
struct KeptMapPicture {
    SDL_Texture* Texture = nullptr;
    SDL_Renderer* Renderer = nullptr;
    int W = 0;
    int H = 0;
    uint64_t Print = 0;
    bool Valid = false;
};
KeptMapPicture kept;
bool keepingMapPicture = true;

// Marks for the masters outside the window, as the painting places them.
void CollectOffMapMarkers() {
    for (auto& quad : OFF_MAP_MODELS) quad.fill(0);
    if (OVERLAY_MAP == nullptr) return;
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            if (OnTheScreen(x, y)) continue;
            const int16_t sub = OverlayCell(x, y, 0, OVERLAY_MASTER).SUBICON;
            if (sub > 0) MarkOffMap(x, y, sub);
        }
    }
}

bool AnyOffMapMarker() {
    for (const auto& quad : OFF_MAP_MODELS) {
        for (int16_t v : quad) {
            if (v > 0) return true;
        }
    }
    return false;
}

bool MiniMapBlinks() {
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) {
            const uint8_t v = MINI_MAP[(size_t)x][(size_t)y];
            if (v > 0 && v < 10) return true;
        }
    }
    return false;
}

// Everything the painting reads: after CollectOffMapMarkers.
uint64_t MapFingerprint() {
    Fingerprint f;
    f.Add((uint64_t)(int64_t)ORIGINX);
    f.Add((uint64_t)(int64_t)ORIGINY);
    f.Add((uint64_t)(((uint32_t)(uint16_t)ZONE_MAP.w << 16) | (uint16_t)ZONE_MAP.h));
    f.Add((uint64_t)((USE_ALPHA_BLENDING ? 1 : 0) | (NAMES_ABOVE_HEADS ? 2 : 0) | (DISPLAY_MINI_MAP ? 4 : 0)));
    f.Add((uint64_t)(int64_t)DRAWWALLMODE);
    f.Add((uint64_t)(int64_t)ALPHA_LEVEL);
    if (OVERLAY_MAP != nullptr) {
        for (int16_t x = 1; x <= XMAX; ++x) {
            for (int16_t y = 1; y <= YMAX; ++y) {
                if (!OnTheScreen(x, y)) continue;
                const OverlayTile& tile = OVERLAY_MAP->Cells[(size_t)(x - 1)][(size_t)(y - 1)];
                for (size_t z = 0; z < tile.size(); ++z) {
                    for (size_t l = 0; l < tile[z].size(); ++l) {
                        const Overlay_Description& c = tile[z][l];
                        const SensibleSprite* entry = SpriteEntry(c.SPRITE);
                        if (entry == nullptr) continue;
                        f.Add(((uint64_t)(uint16_t)x << 48) | ((uint64_t)(uint16_t)y << 32) | (z << 8) | l);
                        f.Add(entry->SERIAL);
                        f.Add(((uint64_t)(uint16_t)entry->W << 32) | ((uint64_t)(uint16_t)entry->H << 16) |
                              (uint16_t)c.F);
                        f.Add(c.USEALPHA ? 1u : 0u);
                        if (NAMES_ABOVE_HEADS) f.Add(c.NAME);
                    }
                }
            }
        }
    }
    bool blinking = AnyOffMapMarker();
    for (const auto& quad : OFF_MAP_MODELS) {
        for (int16_t v : quad) f.Add((uint64_t)(uint16_t)v);
    }
    if (DISPLAY_MINI_MAP) {
        for (const auto& column : MINI_MAP) {
            for (uint8_t v : column) f.Add(v);
        }
        blinking = blinking || MiniMapBlinks();
    }
    // The markers blink with the clock: their phase is part of the picture
    // (and the frame is noted as showing it).
    if (blinking) f.Add((uint64_t)(AnimationStep(5) % 2));
    return f.Value;
}

void PaintMap() {
    if (GAME_RENDERER != nullptr) SDL_RenderSetClipRect(GAME_RENDERER, &ZONE_MAP);
    ClrZone(ZONE_MAP);
    if (OVERLAY_MAP != nullptr) {
        for (int16_t x = 1; x <= XMAX; ++x) {
            for (int16_t y = 1; y <= YMAX; ++y) {
                if (OnTheScreen(x, y)) DrawTile(x, y);
            }
        }
    }
    for (int16_t n = 0; n <= NUMOMM; ++n) {
        for (int16_t quad : {OM_NORTH, OM_SOUTH, OM_WEST, OM_EAST}) {
            if (OFF_MAP_MODELS[(size_t)quad][(size_t)n] > 0) DrawOffMap(quad, n);
        }
    }
    if (DISPLAY_MINI_MAP) DrawMiniMap();
    if (GAME_RENDERER != nullptr) SDL_RenderSetClipRect(GAME_RENDERER, nullptr);
}

void DropKeptPicture() {
    if (kept.Texture != nullptr) SDL_DestroyTexture(kept.Texture);
    kept = KeptMapPicture{};
}

// A texture of the window's size to keep the picture in; none where the
// renderer cannot draw into textures (the map is then painted directly).
bool PrepareKeptPicture() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(GAME_RENDERER, &w, &h) != 0) return false;
    if (kept.Texture != nullptr && kept.Renderer == GAME_RENDERER && kept.W == w && kept.H == h) return true;
    DropKeptPicture();
    if (SDL_RenderTargetSupported(GAME_RENDERER) != SDL_TRUE) return false;
    kept.Texture = SDL_CreateTexture(GAME_RENDERER, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (kept.Texture == nullptr) return false;
    SDL_SetTextureBlendMode(kept.Texture, SDL_BLENDMODE_NONE);
    kept.Renderer = GAME_RENDERER;
    kept.W = w;
    kept.H = h;
    return true;
}

}  // namespace

uint64_t MAP_PICTURES_PAINTED = 0;

void KeepMapPicture(bool on) {
    keepingMapPicture = on;
    if (!on) DropKeptPicture();
}

void ForgetMapPicture() { DropKeptPicture(); }

void RenderMap() {
    ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
    MAP_MID = SDL_Rect{ZONE_MAP.x + ZONE_MAP.w / 2, ZONE_MAP.y + ZONE_MAP.h / 2, ZONE_MAP.w / 6, ZONE_MAP.h / 6};
    CollectOffMapMarkers();
    // Painting into a texture needs the screen as the drawing target, and a
    // test that records every sprite drawn wants them drawn.
    const bool keep = keepingMapPicture && GAME_RENDERER != nullptr &&
                      SDL_GetRenderTarget(GAME_RENDERER) == ScreenCanvas() && !SpriteDrawHookInstalled() &&
                      PrepareKeptPicture();
    if (!keep) {
        ++MAP_PICTURES_PAINTED;
        PaintMap();
        return;
    }
    const uint64_t print = MapFingerprint();
    if (!kept.Valid || kept.Print != print) {
        ++MAP_PICTURES_PAINTED;
        {
            const DrawingInto into(kept.Texture);
            PaintMap();
        }
        kept.Print = print;
        kept.Valid = true;
    }
    SDL_RenderCopy(GAME_RENDERER, kept.Texture, &ZONE_MAP, &ZONE_MAP);
}
