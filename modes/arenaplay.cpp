// The state of the scene loop and the enemy test the chips share with it;
// kept apart from the loop itself so that the chips' enemy test does not
// bring in the player's turn.
#include "modes/arenaplay.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"

bool FLAG_ENEMYALIVE = false;
bool LASTFLAG_GETPLAYERINPUT = true;
std::function<void(GearPtr)> SCENELOOP_AFTERINPUT;
std::function<void(GameBoard*)> SCENELOOP_BEFOREDRAIN;
std::function<void(Campaign*, GearPtr, bool)> SCENEPLAYER_ENTRY;
std::function<int16_t(Campaign*, bool, bool)> SCENEPLAYER_PLAY;

bool CheckMeks_EnemyAlive(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // The team and the map are read before the tree walks of the
        // damage tests; the answer is the same in any order.
        if (!IsMasterGear(g)) continue;
        const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
        if (team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM || !OnTheMap(g)) continue;
        if (NotDestroyed(g) && GearActive(g)) return true;
    }
    return false;
}

void InitArenaPlayModule() {
    LogModuleStart("arenaplay");
    ResetArenaPlayModule();
}

void FinishArenaPlayModule() {
    LogModuleFinish("arenaplay");
}

void ResetArenaPlayModule() {
    FLAG_ENEMYALIVE = false;
    LASTFLAG_GETPLAYERINPUT = true;
    SCENELOOP_AFTERINPUT = nullptr;
    SCENELOOP_BEFOREDRAIN = nullptr;
    SCENEPLAYER_ENTRY = nullptr;
    SCENEPLAYER_PLAY = nullptr;
}
