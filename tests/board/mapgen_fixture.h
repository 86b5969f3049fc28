// Boards for the map generator's tests: the board test's mecha-scale board
// and scene, with the metaterrain defaults, the messages and the shipped
// generator styles loaded from the working copy of the data; builders for
// map features, and readers of what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/randmaps.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"

namespace hvtest {

class MapGenTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        InitHvPropModule();
        InitI18nMsgModule();
        InitRandMapsModule();
    }
    void TearDown() override {
        ResetRandMapsModule();
        ResetI18nMsgModule();
        ResetHvPropModule();
        BoardTest::TearDown();
    }

    // Replaces the generator's styles with the lines of a list (no header).
    static void Styles(const std::string& lines) {
        ResetRandMapsModule();
        STANDARD_PARAM_LIST = ReadStringList("header\n" + lines);
    }

    // A map feature of the style, a component of the parent.
    static GearPtr Feature(GearPtr parent, int16_t x, int16_t y, int16_t w, int16_t h, int16_t style = 0,
                           const std::string& param = std::string()) {
        GearPtr f = AddBareSub(parent, GG_MAPFEATURE, style);
        f->Stat[STAT_XPOS] = x;
        f->Stat[STAT_YPOS] = y;
        f->Stat[STAT_MFWIDTH] = w;
        f->Stat[STAT_MFHEIGHT] = h;
        if (!param.empty()) SetSAtt(f->SA, "PARAM <" + param + ">");
        return f;
    }
    // A door prototype (metaterrain door of that size) among the gear's
    // components.
    static GearPtr Prototype(GearPtr parent, int16_t size) {
        GearPtr d = AddBareSub(parent, GG_METATERRAIN, GS_METADOOR, size);
        SetSAtt(d->SA, "NAME <Prototype>");
        return d;
    }
    // Runs the feature's commands over its own rectangle.
    SAttPtr Render(GearPtr f) {
        return TheRenderer(gb, f, f->Stat[STAT_XPOS], f->Stat[STAT_YPOS], f->Stat[STAT_MFWIDTH],
                           f->Stat[STAT_MFHEIGHT], f->S);
    }

    void RenderAndDrop(GearPtr f) {
        SAttPtr cells = Render(f);
        DisposeSAtt(cells);
    }

public:
    // Tiles of the rectangle holding the terrain.
    static int Count(const GameBoard* b, int x0, int y0, int w, int h, int terr) {
        int n = 0;
        for (int x = x0; x < x0 + w; ++x) {
            for (int y = y0; y < y0 + h; ++y) {
                if (OnTheMap(x, y) && b->Map(x, y).Terr == terr) ++n;
            }
        }
        return n;
    }
    static int CountAll(const GameBoard* b, int terr) { return Count(b, 1, 1, XMAX, YMAX, terr); }
    static bool AllLegal(const GameBoard* b) {
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) {
                if (!IsLegalTerrain(b->Map(x, y).Terr)) return false;
            }
        }
        return true;
    }
    // The door gears of the scene's inventory.
    static std::vector<GearPtr> Doors(GearPtr sc) {
        std::vector<GearPtr> out;
        for (GearPtr g = sc ? sc->InvCom : nullptr; g; g = g->Next) {
            if (g->G == GG_METATERRAIN && g->S == GS_METADOOR) out.push_back(g);
        }
        return out;
    }
    static int16_t X(GearPtr g) { return static_cast<int16_t>(NAttValue(g->NA, NAG_LOCATION, NAS_X)); }
    static int16_t Y(GearPtr g) { return static_cast<int16_t>(NAttValue(g->NA, NAG_LOCATION, NAS_Y)); }
    static bool OnRing(int x, int y, int x0, int y0, int w, int h) {
        const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        return inside && (x == x0 || x == x0 + w - 1 || y == y0 || y == y0 + h - 1);
    }
    // The styles of the shipped list: every PARAM<n> key.
    static std::vector<int> ShippedStyles() {
        std::vector<int> out;
        for (SAttPtr s = STANDARD_PARAM_LIST; s; s = s->Next) {
            const std::string& line = s->Info;
            if (line.rfind("PARAM", 0) != 0 || line.rfind("PARAMDEFAULT", 0) == 0) continue;
            std::string rest = line.substr(5, line.find(' ') - 5);
            out.push_back(std::stoi(rest));
        }
        return out;
    }
    // No WARNING and no "not found" among the captured lines.
    static void ExpectQuiet(const LogCapture& log, const std::string& what) {
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("WARNING"), std::string::npos) << what << ": " << line;
            EXPECT_EQ(line.find("not found"), std::string::npos) << what << ": " << line;
        }
    }
    // A fresh scene of the style, not owned by the fixture (the board that
    // RandomMap makes owns it).
    static GearPtr NewScene(int16_t style) {
        GearPtr s = NewGear(nullptr);
        s->G = GG_SCENE;
        s->V = DEFAULTSCALE;
        s->Stat[STAT_MAPGENERATOR] = style;
        return s;
    }
};

}  // namespace hvtest
