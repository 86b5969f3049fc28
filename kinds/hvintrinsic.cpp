// Intrinsic abilities: see hvintrinsic.h.
#include "kinds/hvintrinsic.h"

#include "core/errmsg.h"
#include "core/kindrules.h"

namespace {
int64_t IntrinsicCostHook(GearPtr gear) { return IntrinsicCost(gear); }
}  // namespace

int32_t IntrinsicCost(GearPtr gear) {
    if (!GearPresent(gear)) return 0;
    int32_t cost = 0;
    // One present node per slot (the attribute writers keep it so); removed
    // nodes carry NAG_DISPOSENA and are not of this group.
    for (NAttPtr a = gear->NA; a != nullptr; a = a->Next)
        if (a->G == NAG_INTRINSIC && a->S >= 1 && a->S <= NUMINTRINSIC && a->V != 0) cost += INTRINSIC_VALUE[a->S];
    return cost;
}

bool PartHasIntrinsic(GearPtr gear, int16_t n) {
    return GearPresent(gear) && NAttValue(gear->NA, NAG_INTRINSIC, n) != 0;
}

void InitHvIntrinsicModule() {
    LogModuleStart("hvintrinsic");
    KIND_HOOKS.PartHasIntrinsic = PartHasIntrinsic;
    KIND_HOOKS.IntrinsicCost = IntrinsicCostHook;
}
void FinishHvIntrinsicModule() { LogModuleFinish("hvintrinsic"); }
