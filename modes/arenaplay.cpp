#include "modes/arenaplay.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"

bool CheckMeks_EnemyAlive(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!IsMasterGear(g) || !NotDestroyed(g) || !GearActive(g) || !OnTheMap(g)) continue;
        const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
        if (team != NAV_DEFPLAYERTEAM && team != NAV_LANCEMATETEAM) return true;
    }
    return false;
}

std::vector<EnterCombatCall> EnterCombat_Calls;

void EnterCombat(Campaign* camp, bool paid) { EnterCombat_Calls.push_back({camp, paid}); }

void InitArenaPlayModule() {
    LogModuleStart("arenaplay");
    EnterCombat_Calls.clear();
}

void FinishArenaPlayModule() {
    LogModuleFinish("arenaplay");
    EnterCombat_Calls.clear();
}
