// Fuzz target for the map generator: the input is a parameter list in the
// form of "GameData\randmaps.txt" whose first line (the header, skipped as
// a list entry) starts with the style to draw.  The list is drawn over a
// fixed scene of that style holding two features: one still to be placed,
// of the same style, with a door prototype, and one placed building.  Every
// run must return with every tile holding a terrain 1..NUMTERR and every
// door on the board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/randmaps.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/hvprop.h"
#include "ui/frontend.h"

// Logic linked here may show a message to the player; there is no screen.
void DialogMSG(const std::string&) {}

namespace {

GearPtr Sub(GearPtr parent, int16_t kind, int16_t s) {
    GearPtr g = NewGear(parent);
    g->G = kind;
    g->S = s;
    InsertSubCom(parent, g);
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetDebugBuildForTests(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string header = text.substr(0, text.find('\n'));
    const int16_t style = Clamp16(ExtractValue(header));

    SeedRandom(size);
    STANDARD_PARAM_LIST = ReadStringList(text);
    GearPtr scene = NewGear(nullptr);
    scene->G = GG_SCENE;
    scene->V = DEFAULTSCALE;
    scene->Stat[STAT_MAPGENERATOR] = style;
    GearPtr loose = Sub(scene, GG_MAPFEATURE, style);
    loose->Stat[STAT_MFWIDTH] = 20;
    loose->Stat[STAT_MFHEIGHT] = 14;
    SetSAtt(loose->SA, "NAME <Depot>");
    SetNAtt(loose->NA, NAG_NARRATIVE, NAS_LOCKEDDOORCHANCE, 50);
    SetNAtt(loose->NA, NAG_NARRATIVE, NAS_SECRETDOORCHANCE, 50);
    GearPtr proto = Sub(loose, GG_METATERRAIN, GS_METADOOR);
    proto->V = 7;
    GearPtr placed = Sub(scene, GG_MAPFEATURE, GS_BUILDING);
    placed->Stat[STAT_XPOS] = 30;
    placed->Stat[STAT_YPOS] = 30;
    placed->Stat[STAT_MFWIDTH] = 15;
    placed->Stat[STAT_MFHEIGHT] = 12;

    GameBoard* gb = RandomMap(scene);
    if (!gb) std::abort();
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) {
            if (!IsLegalTerrain(gb->Map(x, y).Terr)) std::abort();
        }
    }
    for (GearPtr g = scene->InvCom; g; g = g->Next) {
        if (g->G == GG_METATERRAIN && g->S == GS_METADOOR &&
            !OnTheMap(NAttValue(g->NA, NAG_LOCATION, NAS_X), NAttValue(g->NA, NAG_LOCATION, NAS_Y))) {
            std::abort();
        }
    }
    DisposeMap(gb);
    ResetRandMapsModule();
    return 0;
}
