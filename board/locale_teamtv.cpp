// The threat a team poses on the board: the wandering-monster budget of a
// team is spent until this sum reaches it.  Only active characters count,
// so a wrecked monster frees its share of the budget.
#include "board/locale.h"
#include "core/gears_base.h"
#include "kinds/ability.h"

int32_t TeamTV(GearPtr mList, int16_t team) {
    int64_t tv = 0;
    for (GearPtr g = mList; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_CHARACTER || !GearActive(g)) continue;
        if (NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == team) tv += g->V;
    }
    return Clamp32(tv);
}
