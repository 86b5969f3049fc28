// The moving picture behind the title menu: a map with mecha of random
// designs and colours, over which the view drifts along a closed path of
// six legs.  The picture is built once per title menu into the overlay map
// and painted every frame; its recoloured sprites are checked references,
// so a screen that cleans the cache in between leaves gaps, never freed
// pictures.
#include <algorithm>
#include <cstdlib>

#include "board/randmaps.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "gfx/sdlzones.h"
#include "ui/title.h"

const std::array<std::array<Point, 2>, NUMLEG + 1> LEG_POINTS = {{
    {Point{0, 0, 0}, Point{0, 0, 0}},
    {Point{15, 15, 0}, Point{25, 15, 0}},
    {Point{25, 15, 0}, Point{25, 35, 0}},
    {Point{25, 35, 0}, Point{35, 35, 0}},
    {Point{35, 35, 0}, Point{35, 25, 0}},
    {Point{35, 25, 0}, Point{15, 25, 0}},
    {Point{15, 25, 0}, Point{15, 15, 0}},
}};
int16_t OPENING_PHASE = 1;
int16_t OPENING_COUNT = 0;
int32_t OPENING_LAST_ANIM_PHASE = 0;

namespace {

constexpr int32_t START_ORIGINX = 80;
constexpr int32_t START_ORIGINY = -260;
constexpr int TITLE_MECHA_ATTEMPTS = 25;
constexpr const char* DESIGN_PATTERNS[] = {"btr_*", "zoa_*", "ghu_*", "ara_*", "aer_*",
                                           "orn_*", "ger_*", "hov_*", "gca_*"};

bool IsFlyerSheet(const std::string& name) {
    for (const char* head : {"ger", "aer", "orn", "hov"}) {
        if (name.compare(0, 3, head) == 0) return true;
    }
    return false;
}

void PlaceTitleMecha(const GameBoard* gb, SAttPtr names) {
    const int32_t count = NumSAtts(names);
    for (int t = 0; t < TITLE_MECHA_ATTEMPTS; ++t) {
        const SAttPtr pick = RetrieveSAtt(names, Random(count) + 1);
        if (pick == nullptr) continue;
        const std::string colors = RandomColorString(CS_PRIMARYMECHA) + " " + RandomColorString(CS_SECONDARYMECHA) +
                                   " " + RandomColorString(CS_DETAILING);
        const SpriteRef s = ConfirmSprite(pick->Info, colors, 64, 64);
        const SensibleSprite* e = SpriteEntry(s);
        if (e == nullptr || e->IMG == nullptr) continue;
        const int16_t x = (int16_t)((t % 5) * 10 + Random(10) + 1);
        const int16_t y = (int16_t)((t / 5) * 10 + Random(10) + 1);
        const int16_t ground = TileTerrain(gb, x, y).Altitude;
        const int16_t z = IsFlyerSheet(pick->Info) ? HIALT : ground;
        AddInstantOverlay(x, y, z, OVERLAY_MASTER, (int16_t)Random(5), s);
        AddInstantOverlay(x, y, ground, OVERLAY_SHADOW, DEFAULT_SHADOW, ITEMS_SPRITE);
    }
}

// The origin that puts the tile at the middle of the map rectangle.
Point LegOrigin(const Point& tile) {
    return Point{(int16_t)(ZONE_MAP.w / 2 - RelativeX(tile.X, tile.Y)),
                 (int16_t)(ZONE_MAP.h / 2 - RelativeY(tile.X, tile.Y)), 0};
}

void AdvanceOpening() {
    OPENING_LAST_ANIM_PHASE = ANIMATION_PHASE;
    OPENING_COUNT = (int16_t)(OPENING_COUNT + 2);
    if (OPENING_PHASE < 1 || OPENING_PHASE > NUMLEG) OPENING_PHASE = 1;
    const auto& leg = LEG_POINTS[(size_t)OPENING_PHASE];
    const Point o1 = LegOrigin(leg[0]);
    const Point o2 = LegOrigin(leg[1]);
    // A leg never overshoots its end, whatever the parity of its length.
    const int32_t length = std::max(std::abs(o2.X - o1.X), std::abs(o2.Y - o1.Y));
    const Point at = OPENING_COUNT >= length ? o2 : SolveLine(o1.X, o1.Y, o2.X, o2.Y, OPENING_COUNT);
    ORIGINX = at.X;
    ORIGINY = at.Y;
    if (at.X == o2.X && at.Y == o2.Y) {
        OPENING_PHASE = (int16_t)(OPENING_PHASE % NUMLEG + 1);
        OPENING_COUNT = 0;
    }
}

}  // namespace

void PrepOpening() {
    CleanSpriteList();
    GearPtr scene = NewGear(nullptr);
    scene->G = GG_SCENE;
    scene->S = 1;
    // A scene of no particular style: the map generator's default terrain.
    GameBoard* gb = RandomMap(scene);
    if (gb == nullptr) {
        DisposeGear(scene);
        return;
    }
    ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
    for (int16_t l = 0; l <= NUMOVERLAYLAYERS; ++l) ClearOverlayLayer(l);
    for (int16_t x = 1; x <= XMAX; ++x)
        for (int16_t y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = true;
    NFDisplayMap(gb);
    ORIGINX = START_ORIGINX;
    ORIGINY = START_ORIGINY;
    SAttPtr names = nullptr;
    for (const char* pattern : DESIGN_PATTERNS) ExpandFileList(names, std::string(GRAPHICS_DIRECTORY) + pattern);
    if (names == nullptr) {
        ErrorMessage("No sprite data was found.");
    } else {
        PlaceTitleMecha(gb, names);
    }
    DisposeMap(gb);
    DisposeSAtt(names);
    OPENING_PHASE = 1;
    OPENING_COUNT = 0;
    OPENING_LAST_ANIM_PHASE = ANIMATION_PHASE;
}

void RedrawOpening() {
    if (ANIMATION_PHASE != OPENING_LAST_ANIM_PHASE) AdvanceOpening();
    // No cell of the title picture is translucent.
    const bool alpha = USE_ALPHA_BLENDING;
    USE_ALPHA_BLENDING = false;
    RenderMap();
    USE_ALPHA_BLENDING = alpha;
}
