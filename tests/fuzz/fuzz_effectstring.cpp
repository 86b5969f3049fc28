// Fuzz target for effect strings, which come from design files, saves and
// scripts: the input's first line is the effect string, the rest its
// description.  The string is applied to a character on foot and to a
// piloted mecha of a small board, with and without an attacker.  Every run
// must return; negative numbers in the string must reach the dice as
// nothing rolled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "kinds/hvmodule.h"
#include "tests/support/frontend_stubs.h"
#include "tests/support/kindmodules.h"
#include "ui/frontend.h"

// Logic linked here may show a message to the player; there is no screen.
void DialogMSG(const std::string&) {}

namespace {

GearPtr Part(GearPtr parent, int16_t kind, int16_t s, int16_t v) {
    GearPtr g = NewGear(parent);
    g->G = kind;
    g->S = s;
    g->V = v;
    InsertSubCom(parent, g);
    InitGear(g);
    return g;
}

GearPtr Placed(GameBoard* board, int16_t kind, int16_t x, int16_t team) {
    GearPtr m = AddGear(board->Meks, nullptr);
    m->G = kind;
    m->V = 5;
    InitGear(m);
    SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, x);
    SetNAtt(m->NA, NAG_LOCATION, NAS_Y, 5);
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        DEBUG_MEMORYLEAK = false;
        SetDebugBuildForTests(false);
        hvtest::StartKindModules();
        InitActionModule();
        InitEffectsModule();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t nl = text.find('\n');
    const std::string fx = text.substr(0, nl);
    const std::string desc = nl == std::string::npos ? std::string() : text.substr(nl + 1);
    SeedRandom(size);

    GameBoard* board = NewMap();
    board->Scale = 0;
    GearPtr pc = Placed(board, GG_CHARACTER, 4, 1);
    Part(pc, GG_MODULE, GS_BODY, 4);
    Part(pc, GG_MODULE, GS_HEAD, 2);
    GearPtr mecha = Placed(board, GG_MECHA, 6, 2);
    GearPtr body = Part(mecha, GG_MODULE, GS_BODY, 5);
    Part(mecha, GG_MODULE, GS_LEG, 5);
    Part(body, GG_CHARACTER, 0, 0);
    HandleEffectString(board, nullptr, pc, fx, desc);
    HandleEffectString(board, pc, mecha, fx, desc);
    HandleEffectString(board, mecha, body, fx, desc);
    ClearAttackHistory();
    DisposeMap(board);
    return 0;
}
