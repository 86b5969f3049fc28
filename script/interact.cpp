#include "script/interact.h"

#include "core/errmsg.h"
#include "core/gears.h"

std::vector<int32_t> ForceInteract_Requests;

void CheckMechaEquipped(GameBoard*) {}

void PruneNothings(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->G == GG_ABSOLUTELYNOTHING) {
            Mark_GG_DisposeGear(g);
        } else if (g->G > GG_DISPOSEGEAR) {
            PruneNothings(g->SubCom);
            PruneNothings(g->InvCom);
        }
    }
}

void ForceInteract(GameBoard*, int32_t cid) { ForceInteract_Requests.push_back(cid); }

void InitInteractModule() {
    LogModuleStart("interact");
    ForceInteract_Requests.clear();
    LoadChatterLists();
}

void FinishInteractModule() {
    LogModuleFinish("interact");
    FreeChatterLists();
}
