// Bare gears for tests: kind, subtype, size and scale set, nothing else
// (no kind initialisation), so a test states every value it relies on.
#pragma once
#include <cstdint>

#include "core/gears.h"

namespace hvtest {

// Appended to the list with that parent.
inline GearPtr AddBare(GearPtr& list, GearPtr parent, int16_t kind, int16_t sub = 0, int16_t size = 0,
                       int16_t scale = 0) {
    GearPtr g = AddGear(list, parent);
    g->G = kind;
    g->S = sub;
    g->V = size;
    g->Scale = scale;
    return g;
}

// Installed as the last component of the parent.
inline GearPtr AddBareSub(GearPtr parent, int16_t kind, int16_t sub = 0, int16_t size = 0, int16_t scale = 0) {
    GearPtr g = NewGear(parent);
    g->G = kind;
    g->S = sub;
    g->V = size;
    g->Scale = scale;
    InsertSubCom(parent, g);
    return g;
}

}  // namespace hvtest
