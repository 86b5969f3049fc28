#include "combat/aibrain.h"

#include "board/locale.h"
#include "core/errmsg.h"

void InitAiBrainModule() { LogModuleStart("aibrain"); }

void FinishAiBrainModule() { LogModuleFinish("aibrain"); }

bool DoorPresent(const GameBoard* gb, int32_t x, int32_t y) {
    return gb != nullptr && OnTheMap(x, y) && gb->Map(x, y).Terr == TERRAIN_THRESHOLD;
}
