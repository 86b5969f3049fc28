// Painting the overlay map: every filled cell of every tile near the window,
// back to front, translucent inside the central ellipse where marked, names
// above heads when switched on, edge markers for masters outside the window,
// and the mini-map.  Never presents the frame.
#include <cstdlib>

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
            const int16_t frame = v > 0 && v < 10 ? (int16_t)(v + (ANIMATION_PHASE / 5) % 2) : (int16_t)(v % 100);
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
        (int16_t)(OFF_MAP_MODELS[(size_t)quad][(size_t)n] - 1 + ((ANIMATION_PHASE / 5) % 2) * 3);
    DrawSprite(OFF_MAP_MODEL_SPRITE, dest, frame);
}

void RenderMap() {
    ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
    ClrZone(ZONE_MAP);
    if (GAME_RENDERER != nullptr) SDL_RenderSetClipRect(GAME_RENDERER, &ZONE_MAP);
    MAP_MID = SDL_Rect{ZONE_MAP.x + ZONE_MAP.w / 2, ZONE_MAP.y + ZONE_MAP.h / 2, ZONE_MAP.w / 6, ZONE_MAP.h / 6};
    for (auto& quad : OFF_MAP_MODELS) quad.fill(0);
    if (OVERLAY_MAP != nullptr) {
        for (int16_t x = 1; x <= XMAX; ++x) {
            for (int16_t y = 1; y <= YMAX; ++y) {
                if (OnTheScreen(x, y)) {
                    DrawTile(x, y);
                } else {
                    const int16_t sub = OverlayCell(x, y, 0, OVERLAY_MASTER).SUBICON;
                    if (sub > 0) MarkOffMap(x, y, sub);
                }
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
