// The picture of a board: terrain of every seen tile, walls whose pieces
// join their neighbours, hills shaped by the heights around them, animated
// water, the gears with their sheets, colours, names, facings and shadows,
// wreckage, doors, clouds and fires, and the mini-map codes.  Layers 0..6
// are rebuilt on every call; the indicator layer 7 is left alone.
#include "core/gears_base.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "ui/frontend.h"

namespace {

constexpr std::array<int16_t, NUMTERR + 1> BuildTerrainImage() {
    std::array<int16_t, NUMTERR + 1> t{};
    for (int16_t n = 0; n <= NUMTERR; ++n) t[(size_t)n] = n;
    t[13] = -THINWALL_RESIDENTIAL;
    t[15] = -THINWALL_STONE;
    t[18] = -THINWALL_HOSPITAL;
    t[23] = -THINWALL_DEFAULT;
    t[24] = -THINWALL_GOLDEN;
    t[27] = -THINWALL_WOOD;
    t[29] = -THINWALL_RUSTYSTEEL;
    t[31] = -THINWALL_EARTH;
    t[32] = -THINWALL_COMMERCIAL;
    t[33] = -THINWALL_FORTRESS;
    t[34] = -THINWALL_STAINLESSSTEEL;
    t[35] = -THINWALL_INDUSTRIAL;
    t[36] = -THINWALL_NEON;
    t[37] = -THINWALL_RESTAURANT;
    t[38] = -THINWALL_GARAGE;
    t[42] = -THINWALL_ORGANIC;
    return t;
}

constexpr std::array<bool, NUMTERR + 1> BuildIsNotWall() {
    std::array<bool, NUMTERR + 1> t{};
    const std::array<int16_t, NUMTERR + 1> img = BuildTerrainImage();
    for (size_t n = 0; n <= NUMTERR; ++n) t[n] = img[n] >= 0 && n != 12;
    return t;
}

constexpr std::array<uint8_t, NUMTERR + 1> BuildToupee() {
    std::array<uint8_t, NUMTERR + 1> t{};
    t[2] = 1;
    t[3] = 2;
    t[19] = 4;
    t[40] = 5;
    return t;
}

constexpr int16_t TERRAIN_WATER = 4;
constexpr int16_t TERRAIN_DEEP_WATER = 21;
constexpr int16_t TERRAIN_VERY_DEEP_WATER = 22;
constexpr int16_t PAVEMENT_FRAME = 5;
constexpr int16_t ENCLOSED_CAP = 15;
constexpr int16_t PLAYER_TEAM = 1;

// Empties layers 0..NUMCONSTANTLAYERS in one pass over the table (the same
// result as ClearOverlayLayer of each, in a seventh of the memory passes).
void ClearConstantLayers() {
    for (auto& column : OVERLAY_MAP->Cells) {
        for (OverlayTile& tile : column) {
            for (auto& alt : tile) {
                for (int16_t l = 0; l <= NUMCONSTANTLAYERS; ++l) {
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
}

int16_t TerrAt(const GameBoard* gb, int16_t x, int16_t y) {
    const int16_t t = gb->Map(x, y).Terr;
    return t >= 1 && t <= NUMTERR ? t : 1;
}

bool SeesAll() { return DEBUG_CANSEEALL; }

bool TileSeen(const GameBoard* gb, int16_t x, int16_t y) { return SeesAll() || gb->Map(x, y).Visible; }

int16_t WaterFrame(int16_t x, int16_t y, int16_t t) {
    // Only water in sight makes the picture move with the clock.
    const int32_t step = OnTheScreen(x, y) ? AnimationStep(5) : ANIMATION_PHASE / 5;
    int16_t w = (int16_t)((((x + y) % 2) * 4 + step) % 8);
    if (t == TERRAIN_DEEP_WATER) w += 8;
    if (t == TERRAIN_VERY_DEEP_WATER) w += 16;
    return w;
}

SpriteRef HillSprite(int16_t t) { return t == 8 ? HILL_1 : t == 9 ? HILL_2 : HILL_3; }

void EnterTerrain(const GameBoard* gb, int16_t x, int16_t y) {
    if (!TileSeen(gb, x, y)) {
        MINI_MAP[(size_t)x][(size_t)y] = 0;
        AddInstantOverlay(x, y, 0, OVERLAY_TERRAIN, DEFAULT_UNKNOWN, ITEMS_SPRITE);
        return;
    }
    const int16_t t = TerrAt(gb, x, y);
    MINI_MAP[(size_t)x][(size_t)y] = (uint8_t)(t + 9);
    if (DRAWWALLMODE >= 2 && !TERRAIN_ISNOTWALL[(size_t)t]) {
        if (!(USE_ALPHA_BLENDING && DRAWWALLMODE < 3)) return;
        OverlayCell(x, y, 0, OVERLAY_TERRAIN).USEALPHA = true;
    }
    if (t == 8 || t == 9 || t == 10) {
        // A hill stands on open ground, so where it is drawn translucent
        // (in the middle of the view) the ground shows through it, not the
        // black behind the map.
        AddInstantOverlay(x, y, 0, OVERLAY_TERRAIN, 0, TERRAIN_SPRITE);
        AddInstantOverlay(x, y, 0, OVERLAY_TOUPEE, HillFrame(gb, x, y), HillSprite(t));
        OverlayCell(x, y, 0, OVERLAY_TOUPEE).USEALPHA = true;
    } else if (TERRAIN_IMAGE[(size_t)t] < 0) {
        const int16_t cap = WallCapFrame(gb, x, y);
        if (cap >= ENCLOSED_CAP) return;
        AddInstantOverlay(x, y, 0, OVERLAY_TERRAIN, WallFloorFrame(gb, x, y), TERRAIN_SPRITE);
        const size_t style = (size_t)-TERRAIN_IMAGE[(size_t)t];
        AddInstantOverlay(x, y, 0, OVERLAY_THINWALL, WallFrame(gb, x, y), THIN_WALL_SPRITES[style]);
        AddInstantOverlay(x, y, 0, OVERLAY_TOUPEE, cap, THIN_WALL_CAP);
        OverlayCell(x, y, 0, OVERLAY_THINWALL).USEALPHA = true;
        OverlayCell(x, y, 0, OVERLAY_TOUPEE).USEALPHA = true;
    } else if (t == TERRAIN_WATER || t == TERRAIN_DEEP_WATER || t == TERRAIN_VERY_DEEP_WATER) {
        const int16_t w = WaterFrame(x, y, t);
        AddInstantOverlay(x, y, 0, OVERLAY_TERRAIN, w, WATER_SPRITE1);
        AddInstantOverlay(x, y, 0, OVERLAY_TOUPEE, w, WATER_SPRITE2);
    } else {
        AddInstantOverlay(x, y, 0, OVERLAY_TERRAIN, (int16_t)(t - 1), TERRAIN_SPRITE);
        if (TERRAIN_TOUPEE[(size_t)t] != 0) {
            AddInstantOverlay(x, y, 0, OVERLAY_TOUPEE, (int16_t)(TERRAIN_TOUPEE[(size_t)t] - 1),
                              TERRAIN_TOUPEE_SPRITE);
        }
    }
}

int16_t SideOf(const GameBoard* gb, int32_t team) {
    if (AreAllies(gb, PLAYER_TEAM, team)) return SI_ALLY;
    if (AreEnemies(gb, PLAYER_TEAM, team)) return SI_ENEMY;
    return SI_NEUTRAL;
}

void EnterMaster(GameBoard* gb, GearPtr g, int16_t x, int16_t y, int16_t z, int16_t side) {
    if (g->G == GG_PROP) {
        AddOverlay(x, y, z, OVERLAY_MASTER, GearSpriteName(gb, g), "", GearName(g), 64, 64,
                   (int16_t)NAttValue(g->NA, NAG_DISPLAY, NAS_PRIMARYFRAME));
    } else {
        const int32_t facing = NAttValue(g->NA, NAG_LOCATION, NAS_D);
        AddOverlay(x, y, z, OVERLAY_MASTER, GearSpriteName(gb, g), TeamColorString(gb, g), PilotName(g), 64, 64,
                   (int16_t)(((facing + 1) % 8 + 8) % 8));
    }
    OverlayCell(x, y, 0, OVERLAY_MASTER).SUBICON = side;
    MINI_MAP[(size_t)x][(size_t)y] = (uint8_t)(side == SI_ALLY ? 5 : side == SI_ENEMY ? 1 : 3);
    AddInstantOverlay(x, y, TERRMAN[(size_t)TerrAt(gb, x, y)].Altitude, OVERLAY_SHADOW, DEFAULT_SHADOW,
                      ITEMS_SPRITE);
}

void EnterMetaTerrain(const GameBoard* gb, GearPtr g, int16_t x, int16_t y, int16_t z) {
    const int16_t fr = (int16_t)NAttValue(g->NA, NAG_DISPLAY, NAS_PRIMARYFRAME);
    if (g->S == GS_METACLOUD) {
        for (int16_t a = z; a <= HIALT; ++a) AddOverlayIfClear(x, y, a, OVERLAY_METATERRAIN, fr, META_TERRAIN_SHEET);
    } else if (g->S == GS_METAFIRE && z < 1) {
        for (int16_t a = z; a <= 1; ++a) AddInstantOverlay(x, y, a, OVERLAY_METATERRAIN, fr, META_TERRAIN_SHEET);
    } else if (g->S == GS_METADOOR) {
        const int16_t f = (int16_t)((EffectiveWall(gb, (int16_t)(x + 1), y) ? 1 : 0) + (g->Stat[STAT_PASS] == 0 ? 2 : 0));
        AddInstantOverlay(x, y, z, OVERLAY_METATERRAIN, f, DOOR_SPRITE);
    } else {
        AddInstantOverlay(x, y, z, OVERLAY_METATERRAIN, fr, META_TERRAIN_SHEET);
    }
}

void EnterGear(GameBoard* gb, GearPtr g) {
    const int16_t x = (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_X);
    const int16_t y = (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_Y);
    const int16_t z = MekAltitude(gb, g);
    const int16_t side = SideOf(gb, NAttValue(g->NA, NAG_LOCATION, NAS_TEAM));
    const bool onMap = OnTheMap(x, y);
    if (DISPLAY_MINI_MAP_WITH_ALL_GEARS && onMap && (SeesAll() || MekVisible(gb, g))) {
        MINI_MAP[(size_t)x][(size_t)y] = (uint8_t)(side == SI_ALLY ? 105 : side == SI_ENEMY ? 101 : 103);
    }
    if (IsMasterGear(g) && NotDestroyed(g)) {
        if (onMap && (SeesAll() || MekVisible(gb, g))) EnterMaster(gb, g, x, y, z, side);
        return;
    }
    if (!onMap || !TileSeen(gb, x, y)) return;
    if (g->G == GG_MECHA || g->G == GG_PROP) {
        AddInstantOverlay(x, y, z, OVERLAY_ITEM, DEFAULT_WRECKAGE, ITEMS_SPRITE);
    } else if (g->G == GG_CHARACTER) {
        AddInstantOverlay(x, y, z, OVERLAY_ITEM, DEFAULT_DEAD_THING, ITEMS_SPRITE);
    } else if (g->G == GG_METATERRAIN) {
        if (NotDestroyed(g) && (SeesAll() || MekVisible(gb, g))) EnterMetaTerrain(gb, g, x, y, z);
    } else {
        AddOverlay(x, y, z, OVERLAY_ITEM, GearSpriteName(gb, g), "", "", 64, 64,
                   (int16_t)NAttValue(g->NA, NAG_DISPLAY, NAS_PRIMARYFRAME));
    }
}

}  // namespace

const std::array<int16_t, NUMTERR + 1> TERRAIN_IMAGE = BuildTerrainImage();
const std::array<bool, NUMTERR + 1> TERRAIN_ISNOTWALL = BuildIsNotWall();
const std::array<uint8_t, NUMTERR + 1> TERRAIN_TOUPEE = BuildToupee();

bool EffectiveHill(const GameBoard* gb, int16_t x, int16_t y, int16_t minZ) {
    if (!OnTheMap(x, y)) return true;
    return TERRMAN[(size_t)TerrAt(gb, x, y)].Altitude >= minZ;
}

bool EffectiveWall(const GameBoard* gb, int16_t x, int16_t y) {
    if (!OnTheMap(x, y)) return true;
    const int16_t t = TerrAt(gb, x, y);
    return t == TERRAIN_THRESHOLD || TERRMAN[(size_t)t].Pass < -99;
}

bool EffectiveFloor(const GameBoard* gb, int16_t x, int16_t y) {
    if (!OnTheMap(x, y)) return false;
    const int16_t t = TerrAt(gb, x, y);
    return t != TERRAIN_THRESHOLD && TERRMAN[(size_t)t].Obscurement == 0;
}

int16_t HillFrame(const GameBoard* gb, int16_t x, int16_t y) {
    const int16_t minZ = TERRMAN[(size_t)TerrAt(gb, x, y)].Altitude;
    return (int16_t)((EffectiveHill(gb, (int16_t)(x - 1), y, minZ) ? 1 : 0) +
                     (EffectiveHill(gb, x, (int16_t)(y - 1), minZ) ? 2 : 0) +
                     (EffectiveHill(gb, (int16_t)(x + 1), y, minZ) ? 4 : 0) +
                     (EffectiveHill(gb, x, (int16_t)(y + 1), minZ) ? 8 : 0));
}

int16_t WallFrame(const GameBoard* gb, int16_t x, int16_t y) {
    return (int16_t)((EffectiveWall(gb, (int16_t)(x - 1), y) ? 1 : 0) + (EffectiveWall(gb, x, (int16_t)(y - 1)) ? 2 : 0) +
                     (EffectiveWall(gb, (int16_t)(x + 1), y) ? 4 : 0) + (EffectiveWall(gb, x, (int16_t)(y + 1)) ? 8 : 0));
}

int16_t WallCapFrame(const GameBoard* gb, int16_t x, int16_t y) {
    const auto w = [gb](int dx, int dy, int16_t ox, int16_t oy) {
        return EffectiveWall(gb, (int16_t)(ox + dx), (int16_t)(oy + dy));
    };
    int16_t c = 0;
    if (w(-1, -1, x, y) && w(-1, 0, x, y) && w(0, -1, x, y)) c += 1;
    if (w(1, -1, x, y) && w(1, 0, x, y) && w(0, -1, x, y)) c += 2;
    if (w(1, 1, x, y) && w(1, 0, x, y) && w(0, 1, x, y)) c += 4;
    if (w(-1, 1, x, y) && w(-1, 0, x, y) && w(0, 1, x, y)) c += 8;
    return c;
}

int16_t WallFloorFrame(const GameBoard* gb, int16_t x, int16_t y) {
    const int16_t candidates[3][2] = {{1, 1}, {0, 1}, {1, 0}};
    for (const auto& d : candidates) {
        const int16_t cx = (int16_t)(x + d[0]);
        const int16_t cy = (int16_t)(y + d[1]);
        if (EffectiveFloor(gb, cx, cy)) return (int16_t)(TerrAt(gb, cx, cy) - 1);
    }
    return PAVEMENT_FRAME;
}

void NFDisplayMap(GameBoard* gb) {
    if (gb == nullptr || OVERLAY_MAP == nullptr) return;
    ClearConstantLayers();
    for (int16_t x = 1; x <= XMAX; ++x) {
        for (int16_t y = 1; y <= YMAX; ++y) EnterTerrain(gb, x, y);
    }
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (g->G > -32767) EnterGear(gb, g);
    }
    RenderMap();
}

void MapEditTileInfo(int16_t pen, const SDL_Rect& dest) {
    if (pen == 8 || pen == 9 || pen == 10) {
        DrawSprite(HillSprite(pen), dest, 0);
    } else if (pen < 0) {
        DrawSprite(TERRAIN_SPRITE, dest, 0);
    } else if (pen == TERRAIN_WATER || pen == TERRAIN_DEEP_WATER || pen == TERRAIN_VERY_DEEP_WATER) {
        const int16_t f = pen == TERRAIN_WATER ? 0 : pen == TERRAIN_DEEP_WATER ? 8 : 16;
        DrawSprite(WATER_SPRITE1, dest, f);
        DrawSprite(WATER_SPRITE2, dest, f);
    } else {
        DrawSprite(TERRAIN_SPRITE, dest, (int16_t)(pen - 1));
    }
}
