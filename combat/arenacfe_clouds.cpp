// Clouds and fires living on the board, one pass every 30 seconds of game
// time.  A pass first keeps one cloud per tile (a lasting one, else the
// longest-lived) and one fire per tile, then scans the tiles X outer, Y
// inner: a cloud that drifts onto a tile not scanned yet is met again in the
// same pass, so clouds drifting east or south age faster.  Smoke and fires
// made during the pass are not met by it.  The tables hold gears of this
// pass only and are dropped with it.
#include <vector>

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "kinds/damage.h"
#include "kinds/hvprop.h"
#include "ui/frontend.h"

namespace {

struct PassTables {
    GearPtr Cloud[XMAX][YMAX] = {};
    GearPtr Fire[XMAX][YMAX] = {};
    bool Occupied[XMAX][YMAX] = {};
    GearPtr& CloudAt(int x, int y) { return Cloud[x - 1][y - 1]; }
    GearPtr& FireAt(int x, int y) { return Fire[x - 1][y - 1]; }
    bool& OccupiedAt(int x, int y) { return Occupied[x - 1][y - 1]; }
};

bool IsMeta(GearPtr g, int16_t sub) { return g->G == GG_METATERRAIN && g->S == sub; }
int16_t Duration(GearPtr cloud) { return cloud->Stat[STAT_CLOUDDURATION]; }

// The cloud entered on the tile or the new one, whichever lasts: the other
// goes.
void EnterCloud(GameBoard* gb, PassTables& t, GearPtr c, int x, int y) {
    GearPtr& entry = t.CloudAt(x, y);
    if (entry == nullptr) {
        entry = c;
    } else if (Duration(c) < 0 || (Duration(entry) < Duration(c) && Duration(entry) > 0)) {
        RemoveGear(gb->Meks, entry);
        entry = c;
    } else {
        RemoveGear(gb->Meks, c);
    }
}

void GatherTables(GameBoard* gb, PassTables& t) {
    for (GearPtr g = gb->Meks; g != nullptr;) {
        GearPtr next = g->Next;
        const Point p = GearCurrentLocation(g);
        if (GearPresent(g) && OnTheMap(p.X, p.Y)) {
            if (IsMeta(g, GS_METACLOUD)) {
                EnterCloud(gb, t, g, p.X, p.Y);
            } else if (IsMeta(g, GS_METAFIRE)) {
                if (t.FireAt(p.X, p.Y) == nullptr) t.FireAt(p.X, p.Y) = g;
                else RemoveGear(gb->Meks, g);
            } else {
                t.OccupiedAt(p.X, p.Y) = true;
            }
        }
        g = next;
    }
}

// Random(2) - Random(2), the two draws in that order.
int32_t Drift() {
    const int32_t a = Random(2);
    return a - Random(2);
}

void CloudStep(GameBoard* gb, PassTables& t, int x, int y) {
    GearPtr c = t.CloudAt(x, y);
    if (t.OccupiedAt(x, y)) MetaEffect(gb, c, (int16_t)x, (int16_t)y);
    if (Duration(c) > 0) --c->Stat[STAT_CLOUDDURATION];
    if (Duration(c) == 0) {
        RemoveGear(gb->Meks, c);
        t.CloudAt(x, y) = nullptr;
        RedrawTile(gb, (int16_t)x, (int16_t)y);
        return;
    }
    const int32_t nx = x + Drift();
    const int32_t ny = y + Drift();
    if (!OnTheMap(nx, ny) || t.CloudAt(nx, ny) != nullptr || TileBlocksLOS(gb, nx, ny, 5)) return;
    t.CloudAt(x, y) = nullptr;
    t.CloudAt(nx, ny) = c;
    SetNAtt(c->NA, NAG_LOCATION, NAS_X, nx);
    SetNAtt(c->NA, NAG_LOCATION, NAS_Y, ny);
    RedrawTile(gb, (int16_t)x, (int16_t)y);
    RedrawTile(gb, (int16_t)nx, (int16_t)ny);
}

void FireStep(GameBoard* gb, PassTables& t, int x, int y) {
    GearPtr f = t.FireAt(x, y);
    if (t.OccupiedAt(x, y)) MetaEffect(gb, f, (int16_t)x, (int16_t)y);
    if (Random(3) != 1 && t.CloudAt(x, y) == nullptr) {
        GearPtr smoke = RiseFromTile(gb, "SMOKE-1", x, y);
        if (smoke != nullptr) smoke->Stat[STAT_CLOUDDURATION] = RollStep(2);
    }
    for (const DirVec& d : ANGDIR) {
        const int32_t qx = x + d.X;
        const int32_t qy = y + d.Y;
        if (!OnTheMap(qx, qy) || !TileTerrain(gb, qx, qy).Flammable || t.FireAt(qx, qy) != nullptr) continue;
        if (Random(15) != 1) continue;
        if (RiseFromTile(gb, "FIRE-1", qx, qy) != nullptr) RedrawTile(gb, (int16_t)qx, (int16_t)qy);
    }
    // The entry stays: a tile whose fire went out this pass takes no new
    // fire before the next one.
    if (Random(20) == 1 || !TileTerrain(gb, x, y).Flammable) {
        RemoveGear(gb->Meks, f);
        RedrawTile(gb, (int16_t)x, (int16_t)y);
    } else if (Random((int32_t)TileTerrain(gb, x, y).Dmg + 2) == 1) {
        DestroyTerrain(gb, x, y);
        if (Random(10) == 1) RemoveGear(gb->Meks, f);
        RedrawTile(gb, (int16_t)x, (int16_t)y);
    }
}

}  // namespace

void BrownianMotion(GameBoard* GB) {
    if (GB == nullptr) return;
    PassTables t;
    GatherTables(GB, t);
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            if (t.CloudAt(x, y) != nullptr) CloudStep(GB, t, x, y);
            if (t.FireAt(x, y) != nullptr) FireStep(GB, t, x, y);
        }
    }
}

void MetaEffect(GameBoard* GB, GearPtr MT, int16_t X, int16_t Y) {
    if (GB == nullptr || !GearPresent(MT)) return;
    const std::string fx = SAttValue(MT->SA, "EFFECT");
    if (!EffectStringRuns(fx)) return;
    const std::string desc = SAttValue(MT->SA, "FX_DESC");
    // The gears are taken before any effect runs: an effect may relink
    // ejected pilots into the board.
    std::vector<GearPtr> here;
    const int16_t n = NumGearsXY(GB, X, Y);
    for (int16_t i = 1; i <= n; ++i) here.push_back(FindGearXY(GB, X, Y, i));
    for (GearPtr g : here) {
        if (g != MT && GearPresent(g) && NotDestroyed(g)) EffectFrontEnd(GB, MT, g, fx, desc);
    }
}
