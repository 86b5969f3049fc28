// The map view: module start and end, the overlay map and its writers, the
// projection between tiles and window pixels, the view origin and the mouse
// pointer on the map.  Also the title screen's zone forms of the box and the
// small text.
#include "gfx/sdlmap.h"

#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "core/gears_base.h"
#include "ui/frontend.h"
#include "ui/sprites.h"
#include "ui/title.h"

// Keeps a table of sprite references by tile, altitude and layer, and converts between tile
// coordinates and window pixels. Module start allocates the table and loads the sprites; the
// writers then fill cells through OverlayCell, after checking the table pointer, the tile and the
// layer. ORIGINX and ORIGINY, set by RecenterDisplay, shift both directions of the projection, so
// drawing and mouse picking agree. The mouse path runs from MouseMapPos through ScreenToMap to a
// tile, and MouseAtTile puts the marker in a layer of its own.
OverlayMapTable* OVERLAY_MAP = nullptr;
int32_t ORIGINX = 0;
int32_t ORIGINY = 0;

// The index is the wall style, and the order also decides the picture height: LoadMapSprites asks
// for 96 pixels for entries 1 to 8 and 64 for the rest.
const std::array<const char*, NUMTHINWALLS + 1> THIN_WALL_FILES = {
    "",
    "wall_earth.png",      "wall_rustysteel.png", "wall_stone.png",      "wall_industrial.png",
    "wall_residential.png", "wall_wood.png",      "wall_default.png",    "wall_fortress.png",
    "wall_hospital.png",   "wall_gold.png",       "wall_commercial.png", "wall_stainless.png",
    "wall_neon.png",       "wall_restaurant.png", "wall_garage.png",     "wall_organic.png",
};

SpriteRef TERRAIN_SPRITE;
SpriteRef META_TERRAIN_SHEET;
SpriteRef TERRAIN_TOUPEE_SPRITE;
SpriteRef TARGETING_SPRITE;
SpriteRef ITEMS_SPRITE;
SpriteRef DEFAULT_POINTANIMATION_SPRITE;
SpriteRef STRONG_HIT_SPRITE;
SpriteRef WEAK_HIT_SPRITE;
SpriteRef PARRY_SPRITE;
SpriteRef MISS_SPRITE;
SpriteRef WATER_SPRITE1;
SpriteRef WATER_SPRITE2;
std::array<SpriteRef, NUMTHINWALLS + 1> THIN_WALL_SPRITES;
SpriteRef THIN_WALL_CAP;
SpriteRef HILL_1;
SpriteRef HILL_2;
SpriteRef HILL_3;
SpriteRef OFF_MAP_MODEL_SPRITE;
SpriteRef DOOR_SPRITE;
SpriteRef MINI_MAP_SPRITE;

namespace {

constexpr uint8_t WATER_ALPHA = 150;

// The upper layer bound is inclusive because layers count from 0, so NUMOVERLAYLAYERS is itself a
// layer.
bool LayerInRange(int16_t z, int16_t l) { return z >= LOWALT && z <= HIALT && l >= 0 && l <= NUMOVERLAYLAYERS; }

SDL_Texture* TextureOf(SpriteRef ref) {
    const SensibleSprite* s = SpriteEntry(ref);
    return s == nullptr ? nullptr : s->IMG;
}

}  // namespace

// No bounds or null check here, so callers test first. Tiles count from 1 and altitudes from
// LOWALT: x 1 is index 0, z -3 is index 0 and z 5 is index 8.
Overlay_Description& OverlayCell(int16_t x, int16_t y, int16_t z, int16_t l) {
    return OVERLAY_MAP->Cells[(size_t)(x - 1)][(size_t)(y - 1)][(size_t)(z - LOWALT)][(size_t)l];
}

void LoadMapSprites() {
    TERRAIN_SPRITE = ConfirmSprite("big_terrain.png", "", 64, 96);
    META_TERRAIN_SHEET = ConfirmSprite("meta_terrain.png", "", 64, 96);
    TERRAIN_TOUPEE_SPRITE = ConfirmSprite("iso_64b.png", "", 64, 64);
    TARGETING_SPRITE = ConfirmSprite("target64.png", "", 64, 64);
    ITEMS_SPRITE = ConfirmSprite(ITEMS_SPRITE_NAME, "", 64, 64);
    // Emptied first so that a reload with animations switched off leaves no reference from an
    // earlier load.
    DEFAULT_POINTANIMATION_SPRITE = SpriteRef{};
    if (ENABLE_POINTANIMATION) DEFAULT_POINTANIMATION_SPRITE = ConfirmSprite("pointanimation.png", "", 64, 64);
    STRONG_HIT_SPRITE = ConfirmSprite("blast64.png", "", 64, 64);
    WEAK_HIT_SPRITE = ConfirmSprite("nodamage64.png", "", 64, 64);
    PARRY_SPRITE = ConfirmSprite("misc_parry.png", "", 64, 64);
    MISS_SPRITE = ConfirmSprite("misc_miss.png", "", 64, 64);
    WATER_SPRITE1 = ConfirmSprite("terrain_water1.png", "", 64, 64);
    WATER_SPRITE2 = ConfirmSprite("terrain_water2.png", "", 64, 64);
    for (int16_t t = 1; t <= NUMTHINWALLS; ++t) {
        THIN_WALL_SPRITES[(size_t)t] = ConfirmSprite(THIN_WALL_FILES[(size_t)t], "", 64, t <= 8 ? 96 : 64);
    }
    THIN_WALL_CAP = ConfirmSprite("wall_cap.png", "", 64, 96);
    HILL_1 = ConfirmSprite("hill_1.png", "", 64, 96);
    HILL_2 = ConfirmSprite("hill_2.png", "", 64, 96);
    HILL_3 = ConfirmSprite("hill_3.png", "", 64, 96);
    OFF_MAP_MODEL_SPRITE = ConfirmSprite("off_map.png", "", 16, 16);
    DOOR_SPRITE = ConfirmSprite("terrain_door.png", "", 64, 64);
    MINI_MAP_SPRITE = ConfirmSprite("minimap.png", "", 3, 3);

    // The alpha belongs to the texture, so it is set once here and holds for later copies; 150 of
    // 255 is about 59 percent opaque.
    for (SpriteRef w : {WATER_SPRITE1, WATER_SPRITE2}) {
        if (SDL_Texture* t = TextureOf(w)) SDL_SetTextureAlphaMod(t, WATER_ALPHA);
    }
    if (USE_ALPHA_BLENDING) {
        if (SDL_Texture* t = TextureOf(MINI_MAP_SPRITE)) {
            SDL_SetTextureAlphaMod(t, ALPHA_LEVEL);
        } else {
            ErrorMessage_Fork("Sprite of minimap is not found.");
        }
    }
}

void InitSdlMapModule() {
    LogModuleStart("sdlmap");
    if (OVERLAY_MAP == nullptr) OVERLAY_MAP = new OverlayMapTable;
    // x and y are the centre point of the map zone, not a top-left corner. A zone at x 0 that is
    // 600 wide gives x 300 and w 100.
    MAP_MID = SDL_Rect{ZONE_MAP.x + ZONE_MAP.w / 2, ZONE_MAP.y + ZONE_MAP.h / 2, ZONE_MAP.w / 6, ZONE_MAP.h / 6};
    LoadMapSprites();
}

void FinishSdlMapModule() {
    LogModuleFinish("sdlmap");
    // The table lives for the whole run; it is returned only at the end so
    // the leak checker stays quiet.
    delete OVERLAY_MAP;
    // The writers and ClearOverlayLayer test this pointer, so calls after module end return
    // without touching the freed table.
    OVERLAY_MAP = nullptr;
}

void ClearOverlayLayer(int16_t l) {
    if (OVERLAY_MAP == nullptr || l < 0 || l > NUMOVERLAYLAYERS) return;
    for (auto& column : OVERLAY_MAP->Cells) {
        for (OverlayTile& tile : column) {
            for (auto& alt : tile) {
                Overlay_Description& c = alt[(size_t)l];
                c.SPRITE = SpriteRef{};
                c.F = 0;
                c.SUBICON = 0;
                c.USEALPHA = false;
                c.NAME.clear();
            }
        }
    }
}

// Sets only the sprite and frame. SUBICON, USEALPHA and NAME keep their values until the layer is
// cleared. Positions out of range are dropped silently.
void AddInstantOverlay(int16_t x, int16_t y, int16_t z, int16_t l, int16_t f, SpriteRef ss) {
    if (OVERLAY_MAP == nullptr || !OnTheMap(x, y) || !LayerInRange(z, l)) return;
    Overlay_Description& c = OverlayCell(x, y, z, l);
    c.SPRITE = ss;
    c.F = f;
}

void AddOverlayIfClear(int16_t x, int16_t y, int16_t z, int16_t l, int16_t f, SpriteRef ss) {
    if (OVERLAY_MAP == nullptr || !OnTheMap(x, y) || !LayerInRange(z, l)) return;
    // The first writer keeps the cell. The stored entry pointer is tested, not whether the sprite
    // can still be drawn.
    if (OverlayCell(x, y, z, l).SPRITE.Entry == nullptr) AddInstantOverlay(x, y, z, l, f, ss);
}

void AddOverlay(int16_t x, int16_t y, int16_t z, int16_t l, const std::string& name, const std::string& color,
                const std::string& gname, int16_t w, int16_t h, int16_t f) {
    if (OVERLAY_MAP == nullptr || !OnTheMap(x, y) || !LayerInRange(z, l)) return;
    Overlay_Description& c = OverlayCell(x, y, z, l);
    c.SPRITE = ConfirmSprite(name, color, w, h);
    c.F = f;
    c.NAME = gname.substr(0, 255);
}

// One step in x goes right and down, one step in y left and down. Tile (5, 3) gives 128 - 64 = 64
// across and 64 + 32 = 96 down.
int32_t RelativeX(int32_t x, int32_t y) { return (x - 1) * HALFTILEWIDTH - (y - 1) * HALFTILEWIDTH; }
int32_t RelativeY(int32_t x, int32_t y) { return (x - 1) * HALFTILEHEIGHT + (y - 1) * HALFTILEHEIGHT; }
int32_t ScreenX(int32_t x, int32_t y) { return RelativeX(x, y) + ZONE_MAP.x + ORIGINX; }
int16_t ScreenY(int32_t x, int32_t y) { return (int16_t)(RelativeY(x, y) + ZONE_MAP.y + ORIGINY); }

// The margin of 64 pixels keeps tiles whose picture is only partly inside the zone.
bool OnTheScreen(int16_t x, int16_t y) {
    const int32_t sx = ScreenX(x, y);
    const int32_t sy = ScreenY(x, y);
    return sx >= ZONE_MAP.x - 64 && sx <= ZONE_MAP.x + ZONE_MAP.w + 64 && sy >= ZONE_MAP.y - 64 &&
           sy <= ZONE_MAP.y + ZONE_MAP.h + 64;
}

bool OnTheScreen(Gear* gear) {
    if (gear == nullptr || gear->G <= -32767) return false;
    return OnTheScreen((int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_X),
                       (int16_t)NAttValue(gear->NA, NAG_LOCATION, NAS_Y));
}

// Puts the point 32 right of and 64 below the tile's projected position in the middle of the zone.
// Tile (1, 1) in a 640 by 480 zone gives origins 288 and 176.
void RecenterDisplay(int16_t x, int16_t y) {
    ORIGINX = ZONE_MAP.w / 2 - RelativeX(x, y) - 32;
    ORIGINY = ZONE_MAP.h / 2 - RelativeY(x, y) - 64;
}

bool IsMouseOnMap() {
    return MOUSE_X >= ZONE_MAP.x && MOUSE_X <= ZONE_MAP.x + ZONE_MAP.w && MOUSE_Y >= ZONE_MAP.y &&
           MOUSE_Y <= ZONE_MAP.y + ZONE_MAP.h;
}

// Inverts the projection at ground level, ignoring altitude. Points outside the zone are clamped
// to its edge, but the tile returned may still lie off the map, so callers must check it.
Point ScreenToMap(int16_t x, int16_t y) {
    int16_t px = std::max<int16_t>(x, (int16_t)ZONE_MAP.x);
    int16_t py = std::max<int16_t>(y, (int16_t)ZONE_MAP.y);
    px = std::min<int16_t>(px, (int16_t)(ZONE_MAP.x + ZONE_MAP.w));
    py = std::min<int16_t>(py, (int16_t)(ZONE_MAP.y + ZONE_MAP.h));
    int16_t ax = (int16_t)(px - ZONE_MAP.x - ORIGINX);
    const int16_t ay = (int16_t)(py - ZONE_MAP.y - ORIGINY);
    Point p;
    // Starts from the tile in column x = 1 whose diamond has its upper half in this 16-pixel row.
    p.Y = (int16_t)(ay / 16 - 1);
    p.X = 1;
    // That tile lies (Y - 1) * 32 pixels left of tile (1, 1), so adding this measures ax from its
    // own left edge.
    ax = (int16_t)(ax + (p.Y - 1) * 32);
    const int16_t dx = (int16_t)(ax / 64);
    const int16_t tx = (int16_t)(ax % 64);
    const int16_t ty = (int16_t)(ay % 16);
    // The corners outside the diamond's upper half belong to neighbours: the left one to x - 1,
    // the right one to y - 1.
    if (tx < 32 && 31 - 2 * ty > tx) {
        p.X = (int16_t)(p.X - 1);
    } else if (tx > 32 && tx - 31 > 2 * ty) {
        p.Y = (int16_t)(p.Y - 1);
    }
    // Each 64 pixels to the right is one tile more in x and one less in y. For ax 96 and ay 144, Y
    // starts at 8, ax becomes 320, dx is 5 and the left corner applies, giving tile (5, 3).
    p.X = (int16_t)(p.X + dx);
    p.Y = (int16_t)(p.Y - dx);
    return p;
}

Point MouseMapPos() { return ScreenToMap((int16_t)MOUSE_X, (int16_t)MOUSE_Y); }

void MouseAtTile(GameBoard* gb, int16_t x, int16_t y) {
    // Clearing comes before the map test, so the old marker also vanishes when the pointer leaves
    // the map.
    ClearOverlayLayer(OVERLAY_IMAGE);
    if (!OnTheMap(x, y)) return;
    // The marker lies on the tile's surface, where the cursor of the same
    // tile is drawn too: on a hill it is not a second mark under the hill.
    int16_t z = gb != nullptr ? TileTerrain(gb, x, y).Altitude : 0;
    // AddInstantOverlay would drop an altitude outside the table, so the marker falls back to
    // level 0.
    if (z < LOWALT || z > HIALT) z = 0;
    AddInstantOverlay(x, y, z, OVERLAY_IMAGE, 1, TARGETING_SPRITE);
}

void InfoBox(UIZone zone) { InfoBox(ZoneRect(zone)); }

void QuickTinyText(const std::string& text, UIZone zone, UIColor color) {
    QuickTinyText(text, ZoneRect(zone), ColorOf(color));
}
