// The probe's map picture: a board built here (terrain from a small grid in
// the middle of the map, the nine mecha forms in three team colours, people
// of several jobs, a door) drawn by the map view itself with the shipped
// art and the mini-map.
#include "tests/gfx/probe/art_samples.h"

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "gfx/sdlzones.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "tests/support/actingmecha.h"
#include "tests/support/kindmodules.h"

namespace {

// Draws a made-up battlefield so that the caller can save the rendered picture. DrawBoardMapSample
// starts the rules and the map module, has SampleBoard build the board, points the view and the
// mouse at it, draws it and then takes everything down again. SampleBoard turns the letters of
// this grid into terrain through TerrainOf and places its mecha and people through OnBoard, using
// offsets from the same grid corner, so moving the grid moves them along. The display switches are
// shared globals, which is why they are saved before the drawing and restored after it.
const char* const GRID[16] = {
    "FFFf..hhH...iii.", "FFf...hHMH..iii.", "Ff....hHH...iiix", "f..SS.......pppp",
    "..www.......p...", ".wwWWw......p...", ".wWWWw..rr..p...", "..www.......p...",
    "....kk......p...", "........pppppppp", "..ssssss........", "..sgggcs........",
    "..sgggcs........", "..sssdss....oo..", "............oo..", "................",
};
// With 16 columns and rows the grid covers tiles 17 to 32 on both axes.
constexpr int16_t GRID_X = 17;  // the grid's top-left tile
constexpr int16_t GRID_Y = 17;

// A dot, like any letter without a case of its own, becomes terrain 1, so a mistyped letter shows
// up as that terrain and not as an error.
int16_t TerrainOf(char c) {
    switch (c) {
        case 'f': return 2;
        case 'F': return 3;
        case 'w': return 4;
        case 'W': return 21;
        case 'r': return 5;
        case 'p': return 6;
        case 'k': return 7;
        case 'h': return 8;
        case 'H': return 9;
        case 'M': return 10;
        case 's': return 15;
        case 'g': return 14;
        case 'c': return 25;
        case 'S': return 39;
        case 'x': return 40;
        case 'i': return 35;
        case 'o': return 28;
        case 'd': return 16;
        default: return 1;
    }
}


using hvtest::ActingPart;

// The gear goes straight into the board's own list, so callers need the returned pointer just to
// add parts and attributes.
GearPtr OnBoard(GameBoard* gb, int16_t kind, int16_t s, int16_t v, int16_t x, int16_t y, int32_t team) {
    GearPtr g = AddGear(gb->Meks, nullptr);
    g->G = kind;
    g->S = s;
    g->V = v;
    InitGear(g);
    // S and V are needed before InitGear, which works from them, and are written again so that the
    // requested values stand whatever InitGear leaves there.
    g->S = s;
    g->V = v;
    g->Scale = kind == GG_MECHA ? 2 : 0;
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
    SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
    return g;
}

// The caller owns the board and has to give it back with DisposeMap.
GameBoard* SampleBoard() {
    GameBoard* gb = NewMap();
    gb->Scale = 0;
    gb->Scene = NewGear(nullptr);
    gb->Scene->G = GG_SCENE;
    gb->Scene->S = 1;
    // Tiles count from 1 up to and including XMAX and YMAX; the whole map is revealed, not just
    // the grid.
    for (int16_t x = 1; x <= XMAX; ++x)
        for (int16_t y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = true;
    // Rows run along y and columns along x. Every row string must supply 16 characters, or the
    // read would run past its end.
    for (int16_t r = 0; r < 16; ++r)
        for (int16_t c = 0; c < 16; ++c) gb->Map(GRID_X + c, GRID_Y + r).Terr = TerrainOf(GRID[r][c]);
    // The nine forms, one row per team: the player's, an enemy's, an ally's.
    const int32_t teams[3] = {1, 2, 3};
    // Form 0 of the first row stands at tile 23,21 and form 8 of the last row at 31,23.
    for (int16_t row = 0; row < 3; ++row)
        for (int16_t form = 0; form < 9; ++form) {
            GearPtr m = OnBoard(gb, GG_MECHA, form, 5, (int16_t)(GRID_X + 6 + form), (int16_t)(GRID_Y + 4 + row),
                                teams[row]);
            GearPtr body = ActingPart(m, GG_MODULE, GS_BODY, 5);
            ActingPart(body, GG_SUPPORT, GS_ENGINE, 5);
            // Directions stay within 0 to 7 and differ between neighbours: form 8 in row 2 gives
            // 14 % 8 = 6.
            SetNAtt(m->NA, NAG_LOCATION, NAS_D, (form + row * 3) % 8);
        }
    const char* jobs[4] = {"Mercenary", "Medic", "Mecha Pilot", "Mechanic"};
    const char* names[4] = {"Orrin", "Maelis", "Tavi", "Brannock"};
    for (int16_t k = 0; k < 4; ++k) {
        // The four people fill a two by two block, tiles 29 to 30 by 30 to 31, which is exactly
        // where the grid has its four 'o' cells.
        GearPtr pc = OnBoard(gb, GG_CHARACTER, 0, 0, (int16_t)(GRID_X + 12 + k % 2), (int16_t)(GRID_Y + 13 + k / 2),
                             k == 1 ? 2 : 1);
        for (int i = 1; i <= NUM_CHAR_STATS; ++i) pc->Stat[i] = 10;
        ActingPart(pc, GG_MODULE, GS_HEAD, 2);
        ActingPart(pc, GG_MODULE, GS_BODY, 4);
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, k % 2 == 0 ? NAV_MALE : 1);
        SetSAtt(pc->SA, std::string("JOB <") + jobs[k] + ">");
        SetSAtt(pc->SA, std::string("NAME <") + names[k] + ">");
        SetNAtt(pc->NA, NAG_LOCATION, NAS_D, k * 2);
    }
    // The door is set up by hand without InitGear or a team. Its tile, 22,30, is the single 'd'
    // cell of the grid, so the two must move together.
    GearPtr door = AddGear(gb->Meks, nullptr);
    door->G = GG_METATERRAIN;
    door->S = GS_METADOOR;
    door->V = 10;
    door->Stat[STAT_PASS] = -100;
    SetNAtt(door->NA, NAG_LOCATION, NAS_X, GRID_X + 5);
    SetNAtt(door->NA, NAG_LOCATION, NAS_Y, GRID_Y + 13);
    return gb;
}

}  // namespace

void DrawBoardMapSample() {
    hvtest::StartKindModules();
    // A fixed seed makes whatever is drawn from the random generator repeat from run to run.
    SeedRandom(7);
    InitSdlMapModule();
    const bool seeAll = DEBUG_CANSEEALL, names = NAMES_ABOVE_HEADS, mini = DISPLAY_MINI_MAP;
    DEBUG_CANSEEALL = true;
    NAMES_ABOVE_HEADS = false;  // names would hide the crowded mecha rows
    DISPLAY_MINI_MAP = true;
    GameBoard* gb = SampleBoard();
    ZONE_MAP = SDL_Rect{0, 0, SCREENSIZE_WIDTH, SCREENSIZE_HEIGHT};
    RecenterDisplay(25, 25);
    // Tile 26,25 is a plain cell two rows below the last mecha row.
    MouseAtTile(gb, GRID_X + 9, GRID_Y + 8);
    NFDisplayMap(gb);
    // The board goes while the map module and the kind rules are still in place.
    DisposeMap(gb);
    DEBUG_CANSEEALL = seeAll;
    NAMES_ABOVE_HEADS = names;
    DISPLAY_MINI_MAP = mini;
    FinishSdlMapModule();
    ClearKindRules();
}
