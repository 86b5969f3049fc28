// Boards for tests: a board of mecha scale with a scene, team gears with
// attitudes, and gears placed at X, Y with a team, a move mode and an
// action: a walking character, a mecha with its pilot, a door, an item.
// Every kind's rules are in the table (tests/kinds/gearbuild.h), the
// runtime generator is seeded and the board module's settings are reset;
// the board frees every gear on it afterwards.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "kinds/hvprop.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/gearmake.h"

namespace hvtest {

class BoardTest : public GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        ResetLocaleModule();
        gb = NewMap();
        scene = NewGear(nullptr);
        scene->G = GG_SCENE;
        scene->S = 1;
        scene->V = gb->Scale;
        gb->Scene = scene;
    }
    void TearDown() override {
        DisposeMap(gb);
        ResetLocaleModule();
        GearTreeTest::TearDown();
    }

    // A team gear of the scene, named when a name is given.
    GearPtr TeamGear(int16_t team, const std::string& name = std::string()) {
        GearPtr t = AddBareSub(scene, GG_TEAM, team);
        if (!name.empty()) SetSAtt(t->SA, "NAME <" + name + ">");
        return t;
    }
    // The team gear's attitude toward the other team.
    static void Attitude(GearPtr team, int16_t other, int32_t value) {
        SetNAtt(team->NA, NAG_SIDEREACTION, other, value);
    }

    static void Place(GearPtr g, int16_t x, int16_t y, int32_t team) {
        SetNAtt(g->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(g->NA, NAG_LOCATION, NAS_Y, y);
        SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, team);
    }
    static void Move(GearPtr g, int16_t mode, int16_t action) {
        SetNAtt(g->NA, NAG_ACTION, NAS_MOVEMODE, mode);
        SetNAtt(g->NA, NAG_ACTION, NAS_MOVEACTION, action);
    }
    // Moves a top-level gear of the test onto the end of the board's gears.
    GearPtr OnBoard(GearPtr g) {
        DelinkGear(gears_, g);
        AppendGear(gb->Meks, g);
        return g;
    }

    // A character on foot, standing still in walk mode.
    GearPtr Walker(int16_t x, int16_t y, int32_t team, int16_t stats = 10) {
        GearPtr pc = BodiedCharacter(stats);
        Place(pc, x, y, team);
        Move(pc, MM_WALK, NAV_STOP);
        return OnBoard(pc);
    }
    struct Piloted {
        Mek mek;
        GearPtr pilot;
    };
    // A walking Battroid of the board's scale, standing still, with a pilot
    // in its cockpit (none when pilot is false).
    Piloted Mecha(int16_t x, int16_t y, int32_t team, bool pilot = true) {
        Piloted p{Battroid(), nullptr};
        Rescale(p.mek.mecha, gb->Scale);
        if (pilot) {
            p.pilot = BodiedCharacter(10);
            Seat(p.mek, p.pilot);
        }
        Place(p.mek.mecha, x, y, team);
        Move(p.mek.mecha, MM_WALK, NAV_STOP);
        OnBoard(p.mek.mecha);
        return p;
    }
    // A door (metaterrain) of 10 hit points, closed or open, of the board's
    // scale.
    GearPtr Door(int16_t x, int16_t y, bool closed = true) {
        GearPtr d = AddBare(gb->Meks, nullptr, GG_METATERRAIN, GS_METADOOR, 10, gb->Scale);
        d->Stat[STAT_PASS] = closed ? -100 : 0;
        d->Stat[STAT_ALTITUDE] = 6;
        SetNAtt(d->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(d->NA, NAG_LOCATION, NAS_Y, y);
        return d;
    }
    // An item lying on the tile.
    GearPtr Item(int16_t x, int16_t y) {
        GearPtr i = AddBare(gb->Meks, nullptr, GG_SWAG, 0, 1);
        SetNAtt(i->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(i->NA, NAG_LOCATION, NAS_Y, y);
        return i;
    }
    // Sets a rectangle of tiles to a terrain.
    void Terrain(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t terr) {
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) gb->Map(x, y).Terr = terr;
        }
    }

    // Terrain from a small text grid: row r of the grid is Y = y0 + r, column
    // c is X = x0 + c; each character names a terrain through the legend
    // (characters the legend lacks leave the tile alone).
    void TerrainGrid(int16_t x0, int16_t y0, std::initializer_list<const char*> rows,
                     const std::map<char, int16_t>& legend) {
        int16_t y = y0;
        for (const char* row : rows) {
            for (int16_t c = 0; row[c] != '\0'; ++c) {
                const auto t = legend.find(row[c]);
                if (t != legend.end() && OnTheMap(x0 + c, y)) gb->Map(x0 + c, y).Terr = t->second;
            }
            ++y;
        }
    }
    // Every tile seen by the player, or none.
    void SeeAll(bool seen = true) {
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = seen;
        }
    }
    static void Face(GearPtr g, int16_t facing) { SetNAtt(g->NA, NAG_LOCATION, NAS_D, facing); }
    // A piloted mecha of the form (its subtype) facing that way; a flyer
    // gets flight jets and moves, so it stands at altitude 5, any other
    // stands at its tile's height.
    Piloted FormMecha(int16_t x, int16_t y, int32_t team, int16_t form, int16_t facing = 0, bool flying = false) {
        Piloted p = Mecha(x, y, team);
        p.mek.mecha->S = form;
        Face(p.mek.mecha, facing);
        if (flying) {
            Sub(p.mek.body, GG_MOVESYS, GS_FLIGHTJETS, 10);
            Move(p.mek.mecha, MM_FLY, NAV_NORMSPEED);
        }
        return p;
    }
    // A gear of any kind lying or standing on the tile (kind, subtype).
    GearPtr Thing(int16_t x, int16_t y, int16_t kind, int16_t sub = 0, int32_t team = 0) {
        GearPtr g = AddBare(gb->Meks, nullptr, kind, sub, 1, gb->Scale);
        Place(g, x, y, team);
        return g;
    }

    GameBoard* gb = nullptr;
    GearPtr scene = nullptr;
};

}  // namespace hvtest
