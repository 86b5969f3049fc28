// Stepping from one character of the player's side to the next or previous
// one, wrapping around the board's gear list.
#include "board/locale.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "player/backpack.h"
#include "script/playwright.h"

namespace {

// Player-team gears count whatever includePets says; a lancemate without it needs a pilot with a
// nonzero NAS_CID.
bool OnPlayersSide(GearPtr g, bool includePets) {
    if (!IsMasterGear(g) || !GearActive(g)) return false;
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    if (team == NAV_DEFPLAYERTEAM) return true;
    if (team != NAV_LANCEMATETEAM) return false;
    if (includePets) return true;
    GearPtr pilot = LocatePilot(g);
    return pilot != nullptr && NAttValue(pilot->NA, NAG_PERSONAL, NAS_CID) != 0;
}

}  // namespace

// A current that is null or doesn't qualify never sets passed, so the first qualifying gear is
// returned.
GearPtr FindNextPC(GameBoard* GB, GearPtr current, bool includePets) {
    if (GB == nullptr) return current;
    GearPtr first = nullptr;
    bool passed = false;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!OnPlayersSide(g, includePets)) continue;
        if (first == nullptr) first = g;
        // Tested before passed is set, so current can't return itself here; from C in A, B, C the
        // loop runs out and wraps to A.
        if (passed) return g;
        if (g == current) passed = true;
    }
    return first != nullptr ? first : current;
}

GearPtr FindPrevPC(GameBoard* GB, GearPtr current, bool includePets) {
    if (GB == nullptr || current == nullptr) return current;
    GearPtr before = nullptr;
    GearPtr last = nullptr;
    bool found = false;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (!OnPlayersSide(g, includePets)) continue;
        if (g == current && !found) {
            found = true;
            // Must precede the update of last below, or before would be current itself.
            before = last;
        }
        last = g;
    }
    // From A in A, B, C, before is null and last has reached C, so C is returned.
    if (found && before != nullptr) return before;
    return last != nullptr ? last : current;
}
