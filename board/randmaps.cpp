// The random map generator: makes the board of a scene.  A scene with a
// "MAP" attribute gets the stored map of that name from Series\; any other
// is drawn feature by feature.  Each feature runs its command text over its
// rectangle, then its children are placed (into the rooms its last
// room-making command left, at their own spot, or at a random spot clear of
// their siblings) and drawn before the next child is placed, and finally a
// large feature's gaps may be filled with extra random features.  Last,
// metaterrain that later drawing walled in is moved out of the wall.
//
// Ordering constraints: a child is fully drawn before the next one is
// placed, so later children see the terrain of earlier ones; gap fillers join
// the container's components at once, so later tries avoid them.  Every
// placement loop has a fixed number of tries.
#include "board/randmaps.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvprop.h"
#include "platform/paths.h"

SAttPtr STANDARD_PARAM_LIST = nullptr;

namespace {

// No command reaches further than this from its rectangle's corner: the
// board is 50 tiles, so a larger rectangle (only bad data makes one) is cut
// to keep every command's work bounded.
constexpr int32_t MAXRECTSIDE = 2 * XMAX;

// Placement tries per child, and the try from which the terrain test is
// dropped.
constexpr int32_t PLACEMENT_TRIES = 10000;
constexpr int32_t PLACEMENT_TERRAIN_TRIES = 9000;
constexpr int32_t GAPFILL_TRIES = 15000;
constexpr int32_t METATERRAIN_SPOT_TRIES = 100;

std::string ListValue(const char* key, int32_t style) { return SAttValue(STANDARD_PARAM_LIST, key + BStr(style)); }

// The feature's own attribute, else the list entry of the style.
std::string FeatureOrList(GearPtr feature, const char* key, int32_t style) {
    std::string text = feature ? GearSAttValue(feature, key) : std::string();
    if (text.empty()) text = ListValue(key, style);
    return text;
}

// The rectangle a feature's statistics give, as drawn.
void FeatureRect(GearPtr f, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    x = f->Stat[STAT_XPOS];
    y = f->Stat[STAT_YPOS];
    w = f->Stat[STAT_MFWIDTH];
    h = f->Stat[STAT_MFHEIGHT];
}

// Reads the stored map into the board; false (the board untouched) when the
// name is refused, the file cannot be opened or the record is damaged.
bool ReadStoredMap(GameBoard* gb, const std::string& name) {
    if (!IsPlainFileName(name)) {
        ErrorMessage_Fork("WARNING: RandomMap refuses the map file name " + Quoted(name) +
                          ": only a plain name in Series\\ is read; the scene is drawn instead.");
        return false;
    }
    const std::string path = "Series\\" + name;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) {
        ErrorMessage_Fork("WARNING: RandomMap cannot open the map file " + path + "; the scene is drawn instead.");
        return false;
    }
    bool sound = false;
    const Location map = ReadMap(in, sound);
    // ReadMap has logged what was wrong with a damaged record.
    if (!sound) return false;
    gb->Map = map;
    return true;
}

// Runs one command word of a command text.
void RunCommand(GameBoard* gb, GearPtr feature, const std::string& cmd, std::string& text, int32_t x, int32_t y,
                int32_t w, int32_t h, SAttPtr& cells) {
    auto replaceCells = [&cells](SAttPtr fresh) {
        DisposeSAtt(cells);
        cells = fresh;
    };
    if (cmd == "FILL") ProcessFill(gb, feature, text, x, y, w, h);
    else if (cmd == "WALL") ProcessWall(gb, feature, text, x, y, w, h, false, false);
    else if (cmd == "OWALL") ProcessWall(gb, feature, text, x, y, w, h, true, false);
    else if (cmd == "DWALL") ProcessWall(gb, feature, text, x, y, w, h, true, true);
    else if (cmd == "CARVE") ProcessCarve(gb, feature, text, x, y, w, h);
    else if (cmd == "SCATTER") ProcessScatter(gb, feature, text, x, y, w, h);
    else if (cmd == "ELLIPSE") ProcessEllipse(gb, feature, text, x, y, w, h);
    else if (cmd == "LATTICE") ProcessLattice(gb, feature, text, x, y, w, h);
    else if (cmd == "MITOSE") replaceCells(ProcessMitose(gb, feature, text, x, y, w, h));
    else if (cmd == "MONKEYMAZE") replaceCells(ProcessMonkeyMaze(gb, feature, text, x, y, w, h, false));
    else if (cmd == "MONKEYHOUSE") replaceCells(ProcessMonkeyMaze(gb, feature, text, x, y, w, h, true));
    // Any other word, a stray number included, is skipped.
}

// The specials of a feature, in their fixed order.
void ApplySpecials(GameBoard* gb, GearPtr feature, int32_t x, int32_t y, int32_t w, int32_t h) {
    const std::string special = GetSpecial(feature);
    if (special.find("STARTHERE") != std::string::npos && gb->Scene) {
        SetNAtt(gb->Scene->NA, NAG_PARALOCATION, 0, feature->Stat[STAT_XPOS] + 1);
        SetNAtt(gb->Scene->NA, NAG_PARALOCATION, 1, feature->Stat[STAT_YPOS] + 1);
    }
    if (special.find("SHOWALL") != std::string::npos) ShowArea(gb, x, y, w, h);
    if (special.find("CELL") != std::string::npos) {
        GearPtr proto = SeekCurrentLevelGear(feature->SubCom, GG_METATERRAIN, GS_METADOOR);
        ConvertDoors(gb, proto, feature->Stat[STAT_XPOS], feature->Stat[STAT_YPOS], feature->Stat[STAT_MFWIDTH],
                     feature->Stat[STAT_MFHEIGHT]);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Terrain arguments

bool IsLegalTerrain(int32_t terrain) { return terrain >= 1 && terrain <= NUMTERR; }

int32_t DecideTerrainType(GearPtr feature, std::string& text, int32_t index) {
    const int32_t t = ExtractValue(text);
    // Only the eight statistics can override; any other index leaves the
    // number from the text.
    if (feature && index >= 1 && index <= NUMGEARSTATS && IsLegalTerrain(feature->Stat[index])) {
        return feature->Stat[index];
    }
    return t;
}

std::string GetSpecial(GearPtr feature) { return UpCase(GearSAttValue(feature, "SPECIAL")); }

// ---------------------------------------------------------------------------
// The board of a scene

GameBoard* RandomMap(GearPtr scene) {
    if (!GearPresent(scene)) scene = nullptr;
    GameBoard* gb = NewMap();
    if (!gb) return nullptr;
    gb->Scene = scene;
    if (scene) {
        const std::string mapName = GearSAttValue(scene, "MAP");
        if (!mapName.empty() && ReadStoredMap(gb, mapName)) return gb;
    }
    RenderFeature(gb, scene);
    SettleMetaTerrain(gb);
    return gb;
}

void RenderFeature(GameBoard* gb, GearPtr feature) {
    if (!gb) return;
    int32_t style = 0, x = 1, y = 1, w = XMAX, h = YMAX;
    if (feature) {
        if (feature->G == GG_SCENE) {
            style = feature->Stat[STAT_MAPGENERATOR];
        } else if (feature->G == GG_MAPFEATURE) {
            style = feature->S;
            FeatureRect(feature, x, y, w, h);
        } else {
            ErrorMessage_Fork("WARNING: RenderFeature draws scenes and map features only, not a gear of kind " +
                              BStr(feature->G) + ".");
            return;
        }
    }
    SAttPtr cells = TheRenderer(gb, feature, x, y, w, h, style);

    std::string rule = FeatureOrList(feature, "SELECTOR", style);
    const int32_t check = ExtractValue(rule);
    int32_t terrain = 0;
    if (check != 0) {
        const int32_t index = ExtractValue(rule);
        terrain = DecideTerrainType(feature, rule, index);
    }
    const std::string gapText = FeatureOrList(feature, "GAPFILL", style);

    if (feature) {
        for (GearPtr child = feature->SubCom; child; child = child->Next) {
            if (!GearPresent(child) || child->G != GG_MAPFEATURE) continue;
            SelectPlacementPoint(gb, feature, child, cells, check, terrain);
            RenderFeature(gb, child);
        }
    }
    if (!gapText.empty()) DoGapFilling(gb, feature, x, y, w, h, check, terrain, gapText);
    DisposeSAtt(cells);
}

SAttPtr TheRenderer(GameBoard* gb, GearPtr feature, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style) {
    if (!gb) return nullptr;
    w = std::min(w, MAXRECTSIDE);
    h = std::min(h, MAXRECTSIDE);
    std::string text = FeatureOrList(feature, "PARAM", style);
    if (text.empty()) text = SAttValue(STANDARD_PARAM_LIST, "PARAMDEFAULT");

    SAttPtr cells = nullptr;
    while (!text.empty()) {
        const size_t before = text.size();
        const std::string cmd = UpCase(ExtractWord(text));
        RunCommand(gb, feature, cmd, text, x, y, w, h, cells);
        // A word that takes nothing off the text would repeat forever.
        if (text.size() >= before) break;
    }
    if (feature) {
        ApplySpecials(gb, feature, x, y, w, h);
        PlaceMetaTerrain(gb, feature);
    }
    return cells;
}

// ---------------------------------------------------------------------------
// Placement

bool RectPointOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

bool RectRectOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                     int32_t h2) {
    if (w1 < 1 || h1 < 1 || w2 < 1 || h2 < 1) return false;
    return x1 <= x2 + w2 - 1 && x2 <= x1 + w1 - 1 && y1 <= y2 + h2 - 1 && y2 <= y1 + h1 - 1;
}

bool RegionClear(const GameBoard* gb, int32_t check, int32_t terrain, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (check == 0) return true;
    bool found = false;
    if (gb) {
        const int32_t xa = std::max<int32_t>(1, x - 1), xb = std::min<int32_t>(XMAX, x + w);
        const int32_t ya = std::max<int32_t>(1, y - 1), yb = std::min<int32_t>(YMAX, y + h);
        for (int32_t xx = xa; xx <= xb && !found; ++xx) {
            for (int32_t yy = ya; yy <= yb; ++yy) {
                if (gb->Map(xx, yy).Terr == terrain) {
                    found = true;
                    break;
                }
            }
        }
    }
    return check > 0 ? found : !found;
}

bool PlacementPointIsGood(const GameBoard* gb, GearPtr container, int32_t check, int32_t terrain, int32_t x,
                          int32_t y, int32_t w, int32_t h) {
    if (container) {
        for (GearPtr f = container->SubCom; f; f = f->Next) {
            if (f->G != GG_MAPFEATURE || !OnTheMap(f->Stat[STAT_XPOS], f->Stat[STAT_YPOS])) continue;
            if (RectRectOverlap(x - 1, y - 1, w + 2, h + 2, f->Stat[STAT_XPOS], f->Stat[STAT_YPOS],
                                f->Stat[STAT_MFWIDTH], f->Stat[STAT_MFHEIGHT])) {
                return false;
            }
        }
    }
    return RegionClear(gb, check, terrain, x, y, w, h);
}

Point RandomPointWithinBounds(GearPtr container, int32_t w, int32_t h) {
    int32_t x, y;
    if (!container || container->G == GG_SCENE) {
        x = 3 + Random(47 - w);
        y = 3 + Random(47 - h);
    } else {
        const int32_t cw = container->Stat[STAT_MFWIDTH], ch = container->Stat[STAT_MFHEIGHT];
        x = container->Stat[STAT_XPOS] + 1;
        if (cw - 3 > w) x += Random(cw - w - 4);
        y = container->Stat[STAT_YPOS] + 1;
        if (ch - 3 > h) y += Random(ch - h - 4);
    }
    Point p;
    p.X = Clamp16(x);
    p.Y = Clamp16(y);
    return p;
}

void SelectPlacementPoint(GameBoard* gb, GearPtr container, GearPtr child, SAttPtr& cells, int32_t check,
                          int32_t terrain) {
    if (!child) return;
    if (NumSAtts(cells) > 0) {
        SAttPtr line = SelectRandomSAtt(cells);
        std::string rect = line->Info;
        // The child takes the whole cell: its own size is replaced.
        for (int16_t s = STAT_XPOS; s <= STAT_MFHEIGHT; ++s) child->Stat[s] = Clamp16(ExtractValue(rect));
        RemoveSAtt(cells, line);
        PurgeSAtt(cells);
        return;
    }
    if (OnTheMap(child->Stat[STAT_XPOS], child->Stat[STAT_YPOS])) return;
    const int32_t w = child->Stat[STAT_MFWIDTH], h = child->Stat[STAT_MFHEIGHT];
    Point p;
    for (int32_t tries = 1;; ++tries) {
        p = RandomPointWithinBounds(container, w, h);
        if (tries > PLACEMENT_TERRAIN_TRIES) check = 0;
        // The last try is taken untested.
        if (tries > PLACEMENT_TRIES) break;
        if (PlacementPointIsGood(gb, container, check, terrain, p.X, p.Y, w, h)) break;
    }
    child->Stat[STAT_XPOS] = p.X;
    child->Stat[STAT_YPOS] = p.Y;
}

void DoGapFilling(GameBoard* gb, GearPtr container, int32_t x, int32_t y, int32_t w, int32_t h, int32_t check,
                  int32_t terrain, const std::string& text) {
    if (!gb || w <= 12 || h <= 12) return;
    std::string rest = text;
    int32_t styles[MAXGFSTYLE + 1];
    int32_t n = 0;
    for (int32_t& s : styles) {
        s = ExtractValue(rest);
        if (s != 0) ++n;
    }
    if (n == 0) return;
    for (int32_t t = 0; t < GAPFILL_TRIES; ++t) {
        const int32_t fw = 3 + Random(15);
        const int32_t fh = 3 + Random(15);
        // Picked by position among the first N entries: non-zero styles are
        // expected first, so "0 5" draws only style 0.
        const int32_t style = styles[Random(n)];
        const Point p = RandomPointWithinBounds(container, fw, fh);
        if (!PlacementPointIsGood(gb, container, check, terrain, p.X, p.Y, fw, fh)) continue;
        GearPtr filler = nullptr;
        if (container) {
            filler = NewGear(container);
            if (!filler) return;
            filler->G = GG_MAPFEATURE;
            filler->S = Clamp16(style);
            InsertSubCom(container, filler);
            InitGear(filler);
            filler->S = Clamp16(style);
            filler->Stat[STAT_XPOS] = p.X;
            filler->Stat[STAT_YPOS] = p.Y;
            filler->Stat[STAT_MFWIDTH] = Clamp16(fw);
            filler->Stat[STAT_MFHEIGHT] = Clamp16(fh);
        }
        SAttPtr cells = TheRenderer(gb, filler, p.X, p.Y, fw, fh, style);
        DisposeSAtt(cells);
    }
}

// ---------------------------------------------------------------------------
// Metaterrain, specials

bool ThingInSpot(const GameBoard* gb, int32_t x, int32_t y) {
    if (!gb || !gb->Scene) return false;
    for (GearPtr g = gb->Scene->InvCom; g; g = g->Next) {
        if (GearPresent(g) && NAttValue(g->NA, NAG_LOCATION, NAS_X) == x &&
            NAttValue(g->NA, NAG_LOCATION, NAS_Y) == y) {
            return true;
        }
    }
    return false;
}

Point SelectSpotInFeature(const GameBoard* gb, GearPtr feature) {
    int32_t x = 1, y = 1, w = XMAX, h = YMAX;
    // A scene's statistics are no rectangle (the first is its map style):
    // its metaterrain is placed over the whole board.
    if (feature && feature->G != GG_SCENE) FeatureRect(feature, x, y, w, h);
    int32_t t = METATERRAIN_SPOT_TRIES;
    int32_t px, py;
    do {
        if (w > 4 && h > 4) {
            px = x + 2 + Random(w - 4);
            py = y + 2 + Random(h - 4);
        } else if (w > 2 && h > 2 && t == METATERRAIN_SPOT_TRIES) {
            px = x + 1 + Random(w - 2);
            py = y + 1 + Random(h - 2);
        } else if (w > 1 && h > 1) {
            px = x + Random(w);
            py = y + Random(h);
        } else {
            px = x;
            py = y;
            t = 0;
        }
        --t;
    } while (ThingInSpot(gb, px, py) && t >= 1);
    Point p;
    p.X = Clamp16(px);
    p.Y = Clamp16(py);
    return p;
}

void PlaceMetaTerrain(GameBoard* gb, GearPtr feature) {
    if (!gb || !feature) return;
    GearPtr scene = gb->Scene;
    GearPtr g = feature->SubCom;
    while (g) {
        GearPtr next = g->Next;
        if (g->G == GG_METATERRAIN) {
            if (g->S == GS_METADOOR) {
                // Door prototypes serve only while the feature is drawn.
                DelinkGear(feature->SubCom, g);
                DisposeGear(g);
            } else if (scene) {
                DelinkGear(feature->SubCom, g);
                const Point p = SelectSpotInFeature(gb, feature);
                SetNAtt(g->NA, NAG_LOCATION, NAS_X, p.X);
                SetNAtt(g->NA, NAG_LOCATION, NAS_Y, p.Y);
                g->Scale = scene->V;
                InsertInvCom(scene, g);
            }
        }
        g = next;
    }
}

bool WallTile(const GameBoard* gb, int32_t x, int32_t y) {
    const int16_t t = gb->Map(x, y).Terr;
    return t >= 1 && t <= NUMTERR && TERRMAN[t].Pass < -99;
}

void SettleMetaTerrain(GameBoard* gb) {
    if (!gb || !gb->Scene) return;
    for (GearPtr g = gb->Scene->InvCom; g; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_METATERRAIN || g->S == GS_METADOOR) continue;
        const int32_t x0 = NAttValue(g->NA, NAG_LOCATION, NAS_X), y0 = NAttValue(g->NA, NAG_LOCATION, NAS_Y);
        if (!OnTheMap(x0, y0) || !WallTile(gb, x0, y0)) continue;
        // The nearest free tile that is no wall, ring by ring; the rings are
        // searched in a fixed order so no random number is drawn.
        bool moved = false;
        for (int32_t r = 1; r < XMAX && !moved; ++r) {
            for (int32_t dy = -r; dy <= r && !moved; ++dy) {
                for (int32_t dx = -r; dx <= r && !moved; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    const int32_t x = x0 + dx, y = y0 + dy;
                    if (!OnTheMap(x, y) || WallTile(gb, x, y) || ThingInSpot(gb, x, y)) continue;
                    SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
                    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
                    moved = true;
                }
            }
        }
    }
}

void ShowArea(GameBoard* gb, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!gb) return;
    const int32_t xb = std::min<int32_t>(XMAX, x + w - 1), yb = std::min<int32_t>(YMAX, y + h - 1);
    for (int32_t xx = std::max<int32_t>(1, x); xx <= xb; ++xx) {
        for (int32_t yy = std::max<int32_t>(1, y); yy <= yb; ++yy) gb->Map(xx, yy).Visible = true;
    }
}

// ---------------------------------------------------------------------------

void InitRandMapsModule() {
    LogModuleStart("randmaps");
    DisposeSAtt(STANDARD_PARAM_LIST);
    STANDARD_PARAM_LIST = LoadStringList(RANDMAPS_PARAM_FILE);
}

void FinishRandMapsModule() {
    LogModuleFinish("randmaps");
    DisposeSAtt(STANDARD_PARAM_LIST);
}

void ResetRandMapsModule() { DisposeSAtt(STANDARD_PARAM_LIST); }
