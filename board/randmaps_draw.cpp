// The drawing commands of a feature's command text and the door routines
// they share with the mazes.  Each command takes its terrain numbers off the
// text in its own order, each number overridable by one feature statistic.
//
// Invariants: only tiles on the board are read or written; a tile is only
// ever given a terrain 1..NUMTERR, so a command whose terrain is out of range
// is skipped (its numbers still taken off the text) with one WARNING, and a
// secondary terrain out of range means no secondary terrain.  SCATTER and
// ELLIPSE test each of their terrains themselves and are never skipped.
#include <algorithm>
#include <cstdlib>

#include "board/randmaps.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/hvprop.h"

namespace {

// Plain doors made without a prototype.
constexpr int16_t PLAIN_DOOR_SIZE = 5;
// CARVE picks at most this many spots in all, carved or not, so a feature
// with nothing carved inside it cannot hold the loop.
constexpr int64_t MAXCARVEPICKS = 100 * static_cast<int64_t>(MAXCARVELDRAWS);

bool IsWall(int32_t terrain) { return IsLegalTerrain(terrain) && TERRMAN[terrain].Pass < -99; }

int32_t Secondary(int32_t terrain) { return IsLegalTerrain(terrain) ? terrain : 0; }

void SetTile(GameBoard* gb, int32_t x, int32_t y, int32_t terrain) {
    if (OnTheMap(x, y) && IsLegalTerrain(terrain)) gb->Map(x, y).Terr = static_cast<int16_t>(terrain);
}

GearPtr PlainDoor() {
    GearPtr door = NewGear(nullptr);
    if (!door) return nullptr;
    door->G = GG_METATERRAIN;
    door->S = GS_METADOOR;
    door->V = PLAIN_DOOR_SIZE;
    InitGear(door);
    door->V = PLAIN_DOOR_SIZE;
    return door;
}

// An L of floor from (x, y): one arm along the row, one along the column,
// each of random length and side, limited by the board only.
void DrawCarveL(GameBoard* gb, int32_t x, int32_t y, int32_t floor, int32_t secondary) {
    int32_t x1 = x, x2 = x, y1 = y, y2 = y;
    if (Random(2) == 1) x1 = x - 3 - Random(15);
    else x2 = x + 3 + Random(15);
    if (Random(2) == 1) y1 = y - 2 - Random(10);
    else y2 = y + 2 + Random(10);
    for (int32_t xx = x1; xx <= x2; ++xx) DrawTerrain(gb, xx, y, floor, secondary);
    for (int32_t yy = y1; yy <= y2; ++yy) DrawTerrain(gb, x, yy, floor, secondary);
}

bool IsGoodWallAnchor(const GameBoard* gb, int32_t x, int32_t y) {
    return OnTheMap(x, y) && gb->Map(x, y).Terr != TERRAIN_THRESHOLD;
}

void StoreRoom(SAttPtr& cells, int32_t x, int32_t y, int32_t w, int32_t h) {
    // An area without tiles is no room: a child drawn into it would have no
    // rectangle.
    if (w < 1 || h < 1) return;
    StoreSAtt(cells, BStr(x) + " " + BStr(y) + " " + BStr(w) + " " + BStr(h));
}

void DivideArea(GameBoard* gb, SAttPtr& cells, int32_t cx, int32_t cy, int32_t cw, int32_t ch, int32_t wall,
                GearPtr proto);

// Splits the area by a wall from top to bottom at column cx + D.
void HorizontalDivision(GameBoard* gb, SAttPtr& cells, int32_t cx, int32_t cy, int32_t cw, int32_t ch, int32_t wall,
                        GearPtr proto) {
    for (int tries = 0; tries < 6; ++tries) {
        const int32_t d = 1 + Random(cw - 2);
        if (IsGoodWallAnchor(gb, cx + d, cy - 1) && IsGoodWallAnchor(gb, cx + d, cy + ch)) {
            DrawWall(gb, cx + d, cy, ch, DW_VERTICAL, wall, proto);
            DivideArea(gb, cells, cx, cy, d, ch, wall, proto);
            DivideArea(gb, cells, cx + d + 1, cy, cw - d - 1, ch, wall, proto);
            return;
        }
    }
    StoreRoom(cells, cx, cy, cw, ch);
}

// Splits the area by a wall from left to right at row cy + D.
void VerticalDivision(GameBoard* gb, SAttPtr& cells, int32_t cx, int32_t cy, int32_t cw, int32_t ch, int32_t wall,
                      GearPtr proto) {
    for (int tries = 0; tries < 6; ++tries) {
        const int32_t d = 1 + Random(ch - 2);
        if (IsGoodWallAnchor(gb, cx - 1, cy + d) && IsGoodWallAnchor(gb, cx + cw, cy + d)) {
            DrawWall(gb, cx, cy + d, cw, DW_HORIZONTAL, wall, proto);
            DivideArea(gb, cells, cx, cy, cw, d, wall, proto);
            DivideArea(gb, cells, cx, cy + d + 1, cw, ch - d - 1, wall, proto);
            return;
        }
    }
    StoreRoom(cells, cx, cy, cw, ch);
}

void DivideArea(GameBoard* gb, SAttPtr& cells, int32_t cx, int32_t cy, int32_t cw, int32_t ch, int32_t wall,
                GearPtr proto) {
    if (cw > 6 && ch > 1 && Random(2) == 1) HorizontalDivision(gb, cells, cx, cy, cw, ch, wall, proto);
    else if (ch > 6 && cw > 1 && Random(2) == 1) VerticalDivision(gb, cells, cx, cy, cw, ch, wall, proto);
    else if (cw > ch && cw > 4 && ch > 1) HorizontalDivision(gb, cells, cx, cy, cw, ch, wall, proto);
    else if (ch > 4 && cw > 1) VerticalDivision(gb, cells, cx, cy, cw, ch, wall, proto);
    else StoreRoom(cells, cx, cy, cw, ch);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared routines

bool CommandTerrainOK(const char* command, int32_t terrain) {
    if (IsLegalTerrain(terrain)) return true;
    ErrorMessage_Fork("WARNING: " + std::string(command) + " skipped: terrain " + BStr(terrain) + " is outside 1.." +
                      BStr(NUMTERR) + ".");
    return false;
}

namespace {
// Both terrains legal, else one WARNING naming the first that is not.
bool CommandTerrainsOK(const char* command, int32_t a, int32_t b) {
    return CommandTerrainOK(command, IsLegalTerrain(a) ? b : a);
}
}  // namespace

int32_t GetTerrain(const GameBoard* gb, int32_t x, int32_t y) {
    return gb && OnTheMap(x, y) ? gb->Map(x, y).Terr : 1;
}

void DrawTerrain(GameBoard* gb, int32_t x, int32_t y, int32_t t1, int32_t t2) {
    if (!gb || !OnTheMap(x, y)) return;
    const int32_t draw = Random(3);
    SetTile(gb, x, y, (draw == 1 && t2 != 0) ? t2 : t1);
}

void RectFill(GameBoard* gb, int32_t t1, int32_t t2, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    if (!gb) return;
    // Tiles off the board draw nothing, not even their random number.
    const int32_t xb = std::min<int32_t>(XMAX, x0 + w - 1), yb = std::min<int32_t>(YMAX, y0 + h - 1);
    for (int32_t x = std::max<int32_t>(1, x0); x <= xb; ++x) {
        for (int32_t y = std::max<int32_t>(1, y0); y <= yb; ++y) DrawTerrain(gb, x, y, t1, t2);
    }
}

int32_t LocalWall(const GameBoard* gb, int32_t x, int32_t y) {
    // East, south, west, north.  A neighbour off the board is no wall and
    // is not looked at.
    int32_t last = 0;
    for (int d = 0; d < 8; d += 2) {
        const int32_t nx = x + ANGDIR[d].X, ny = y + ANGDIR[d].Y;
        if (!gb || !OnTheMap(nx, ny)) continue;
        last = gb->Map(nx, ny).Terr;
        if (IsWall(last)) return last;
    }
    return last != 0 ? last : GetTerrain(gb, x, y);
}

int32_t WallCoverage(const GameBoard* gb, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t wall) {
    if (!gb) return 0;
    int64_t tiles = 0, walls = 0;
    const int32_t xb = std::min<int32_t>(XMAX, x0 + w - 1), yb = std::min<int32_t>(YMAX, y0 + h - 1);
    for (int32_t x = std::max<int32_t>(1, x0); x <= xb; ++x) {
        for (int32_t y = std::max<int32_t>(1, y0); y <= yb; ++y) {
            ++tiles;
            if (gb->Map(x, y).Terr == wall) ++walls;
        }
    }
    return tiles > 0 ? static_cast<int32_t>(walls * 100 / tiles) : 0;
}

void AddDoor(GameBoard* gb, GearPtr feature, GearPtr prototype, int32_t x, int32_t y) {
    if (!gb) return;
    GearPtr door = prototype ? CloneGear(prototype) : PlainDoor();
    if (!door) return;
    SetNAtt(door->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(door->NA, NAG_LOCATION, NAS_Y, y);
    if (feature) {
        const std::string i18n = GearSAttValue(feature, "NAME_I18N");
        std::string name = GearSAttValue(feature, "NAME");
        if (name.empty()) name = i18n;
        if (!name.empty()) {
            SetSAtt(door->SA, "NAME <" + ReplaceHash(I18N_MsgString("RANDMAPS", "DoorSign"), name) + ">");
            if (!i18n.empty()) {
                SetSAtt(door->SA,
                        "NAME_I18N <" + ReplaceHash(I18N_MsgString("RANDMAPS", "DoorSign_I18N"), i18n) + ">");
            } else {
                ErrorMessage_Fork("NOTICE: There is no NAME_I18N at AddDoor(). The name of the door is \"" + name +
                                  "\".");
            }
        }
        const int32_t locked = NAttValue(feature->NA, NAG_NARRATIVE, NAS_LOCKEDDOORCHANCE);
        if (locked > 0) {
            const int32_t r = Random(100);
            if (r < locked) door->Stat[STAT_LOCK] = static_cast<int16_t>(r / 4 + 5);
        }
        const int32_t secret = NAttValue(feature->NA, NAG_NARRATIVE, NAS_SECRETDOORCHANCE);
        if (secret > 0) {
            const int32_t r = Random(100);
            if (r < secret) {
                DrawTerrain(gb, x, y, LocalWall(gb, x, y), 0);
                door->Stat[STAT_METAVISIBILITY] = static_cast<int16_t>(r / 4 + 5);
            }
        }
    }
    if (gb->Scene) InsertInvCom(gb->Scene, door);
    else DisposeGear(door);  // without a scene there is no inventory to hold it
}

void ConvertDoors(GameBoard* gb, GearPtr prototype, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    if (!gb || !gb->Scene || !prototype) return;
    GearPtr scene = gb->Scene;
    // A converted tile is marked, so the copies appended to the list are
    // not converted again when the walk reaches them.
    bool marked[XMAX][YMAX] = {};
    GearPtr g = scene->InvCom;
    while (g) {
        GearPtr next = g->Next;
        if (GearPresent(g) && g->G == GG_METATERRAIN && g->S == GS_METADOOR) {
            const int32_t x = NAttValue(g->NA, NAG_LOCATION, NAS_X), y = NAttValue(g->NA, NAG_LOCATION, NAS_Y);
            if (OnTheMap(x, y) && !marked[x - 1][y - 1] && RectPointOverlap(x0 - 1, y0 - 1, x0 + w, y0 + h, x, y)) {
                RemoveGear(scene->InvCom, g);
                GearPtr copy = CloneGear(prototype);
                if (copy) {
                    SetNAtt(copy->NA, NAG_LOCATION, NAS_X, x);
                    SetNAtt(copy->NA, NAG_LOCATION, NAS_Y, y);
                    InsertInvCom(scene, copy);
                }
                marked[x - 1][y - 1] = true;
            }
        }
        g = next;
    }
}

void DrawWall(GameBoard* gb, int32_t x, int32_t y, int32_t l, int16_t direction, int32_t wall, GearPtr prototype) {
    if (!gb || !IsLegalTerrain(wall)) return;
    const int32_t doorAt = 2 + Random(l - 2);
    for (int32_t t = 1; t <= l; ++t) {
        if (!OnTheMap(x, y)) break;  // the wall stops at the board's edge
        if (t == doorAt) {
            SetTile(gb, x, y, TERRAIN_THRESHOLD);
            AddDoor(gb, nullptr, prototype, x, y);
        } else {
            SetTile(gb, x, y, wall);
        }
        if (direction == DW_HORIZONTAL) ++x;
        else ++y;
    }
}

// ---------------------------------------------------------------------------
// Commands

void ProcessFill(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const int32_t primary = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t secondary = DecideTerrainType(feature, text, STAT_MFMARBLE);
    if (!CommandTerrainOK("FILL", primary)) return;
    RectFill(gb, primary, Secondary(secondary), x0, y0, w, h);
}

void ProcessWall(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                 bool gaps, bool doors) {
    const int32_t wall = DecideTerrainType(feature, text, STAT_MFBORDER);
    if (!gb || !CommandTerrainOK(doors ? "DWALL" : gaps ? "OWALL" : "WALL", wall)) return;
    GearPtr proto = feature ? SeekCurrentLevelGear(feature->SubCom, GG_METATERRAIN, GS_METADOOR) : nullptr;
    // Gaps need a feature, and a ring of at least 3 x 3 so that every side
    // has a tile that is no corner.
    const bool useGaps = gaps && feature && w >= 3 && h >= 3;
    auto drawNow = [&](int32_t x, int32_t y, bool isGap) {
        if (!OnTheMap(x, y)) return;
        if (useGaps && isGap) {
            if (doors) {
                SetTile(gb, x, y, TERRAIN_THRESHOLD);
                AddDoor(gb, feature, proto, x, y);
            } else {
                SetTile(gb, x, y, 1);
            }
        } else {
            SetTile(gb, x, y, wall);
        }
    };
    int32_t gap = x0 + 1 + Random(w - 2);
    for (int32_t x = x0; x < x0 + w; ++x) drawNow(x, y0, x == gap);
    gap = x0 + 1 + Random(w - 2);
    for (int32_t x = x0; x < x0 + w; ++x) drawNow(x, y0 + h - 1, x == gap);
    gap = y0 + 1 + Random(h - 2);
    for (int32_t y = y0; y < y0 + h; ++y) drawNow(x0 + w - 1, y, y == gap);
    gap = y0 + 1 + Random(h - 2);
    for (int32_t y = y0; y < y0 + h; ++y) drawNow(x0, y, y == gap);
}

void ProcessCarve(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const int32_t floor = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t secondary = Secondary(DecideTerrainType(feature, text, STAT_MFMARBLE));
    const int32_t wall = DecideTerrainType(feature, text, STAT_MFBORDER);
    if (!gb || !CommandTerrainsOK("CARVE", floor, wall)) return;
    RectFill(gb, wall, 0, x0, y0, w, h);
    DrawCarveL(gb, x0 + w / 2, y0 + h / 2, floor, secondary);
    int32_t draws = 1;
    int64_t picks = 0;
    // Coverage only changes when an L is drawn.
    int32_t coverage = WallCoverage(gb, x0, y0, w, h, wall);
    while (coverage > 50) {
        if (draws >= MAXCARVELDRAWS || picks >= MAXCARVEPICKS) {
            ErrorMessage_Fork("WARNING: CARVE stopped after " + BStr(draws) + " passages with " + BStr(coverage) +
                              " percent of wall left.");
            break;
        }
        const int32_t px = x0 + 1 + Random(w - 2);
        const int32_t py = y0 + 1 + Random(h - 2);
        ++picks;
        if (OnTheMap(px, py) && gb->Map(px, py).Terr != wall) {
            DrawCarveL(gb, px, py, floor, secondary);
            ++draws;
            coverage = WallCoverage(gb, x0, y0, w, h, wall);
        }
    }
}

void ProcessScatter(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h) {
    const int32_t first = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t second = DecideTerrainType(feature, text, STAT_MFMARBLE);
    const int32_t third = DecideTerrainType(feature, text, STAT_MFSPECIAL);
    if (!gb || w < 1 || h < 1) return;
    const int64_t spots = static_cast<int64_t>(w) * h / 2;
    for (int64_t i = 0; i < spots; ++i) {
        // Two draws against each other bias the spot toward the centre.
        int32_t x = x0 + w / 2 + Random((w + 1) / 2);
        x -= Random((w + 1) / 2);
        int32_t y = y0 + h / 2 + Random((h + 1) / 2);
        y -= Random((h + 1) / 2);
        if (!OnTheMap(x, y)) continue;
        int16_t& terr = gb->Map(x, y).Terr;
        if (terr == first && IsLegalTerrain(second)) terr = static_cast<int16_t>(second);
        else if (terr == second && IsLegalTerrain(third)) terr = static_cast<int16_t>(third);
        else if (terr != third && IsLegalTerrain(first)) terr = static_cast<int16_t>(first);
    }
}

void ProcessEllipse(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h) {
    const int32_t outer = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t middle = DecideTerrainType(feature, text, STAT_MFMARBLE);
    const int32_t inner = DecideTerrainType(feature, text, STAT_MFSPECIAL);
    if (!gb || w < 1 || h < 1) return;
    const int32_t mx = x0 + (w - 1) / 2, my = y0 + (h - 1) / 2;
    const int32_t xb = std::min<int32_t>(XMAX, x0 + w - 1), yb = std::min<int32_t>(YMAX, y0 + h - 1);
    for (int32_t x = std::max<int32_t>(1, x0); x <= xb; ++x) {
        for (int32_t y = std::max<int32_t>(1, y0); y <= yb; ++y) {
            const int32_t sx = std::abs(x - mx) * 100 / w, sy = std::abs(y - my) * 100 / h;
            const int32_t sr = Range(0, 0, sx, sy);
            int16_t& terr = gb->Map(x, y).Terr;
            if (sr <= 17 && IsLegalTerrain(inner)) terr = static_cast<int16_t>(inner);
            else if (sr <= 33 && IsLegalTerrain(middle)) terr = static_cast<int16_t>(middle);
            else if (sr <= 50 && IsLegalTerrain(outer)) terr = static_cast<int16_t>(outer);
        }
    }
}

void ProcessLattice(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                    int32_t h) {
    const int32_t field = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t line = DecideTerrainType(feature, text, STAT_MFSPECIAL);
    if (!gb || !CommandTerrainsOK("LATTICE", field, line)) return;
    RectFill(gb, field, 0, x0, y0, w, h);
    // A step roll is positive; the bound keeps the loops finite anyway.
    auto step = [] { return std::max<int32_t>(1, 8 + RollStep(10)); };
    for (int32_t p = x0; p < x0 + w;) {
        p += step();
        for (int32_t c = p; c <= p + 3 && c < x0 + w; ++c) {
            for (int32_t y = y0; y < y0 + h; ++y) SetTile(gb, c, y, line);
        }
    }
    for (int32_t p = y0; p < y0 + h;) {
        p += step();
        for (int32_t r = p; r <= p + 3 && r < y0 + h; ++r) {
            for (int32_t x = x0; x < x0 + w; ++x) SetTile(gb, x, r, line);
        }
    }
}

SAttPtr ProcessMitose(GameBoard* gb, GearPtr feature, std::string& text, int32_t x0, int32_t y0, int32_t w,
                      int32_t h) {
    const int32_t floor = DecideTerrainType(feature, text, STAT_MFFLOOR);
    const int32_t wall = DecideTerrainType(feature, text, STAT_MFBORDER);
    if (!gb || !CommandTerrainsOK("MITOSE", floor, wall)) return nullptr;
    // The search starts at the feature itself, so its own components are
    // not searched: room doors are plain unless a prototype follows it.
    GearPtr proto = feature ? SeekCurrentLevelGear(feature, GG_METATERRAIN, GS_METADOOR) : nullptr;
    RectFill(gb, floor, 0, x0 + 1, y0 + 1, w - 2, h - 2);
    SAttPtr cells = nullptr;
    DivideArea(gb, cells, x0 + 1, y0 + 1, w - 2, h - 2, wall, proto);
    return cells;
}
