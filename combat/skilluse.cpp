#include "combat/skilluse.h"

#include <cstdlib>

#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"

namespace {

// The gear's own share, without its components and items.
int64_t OwnRepairableDamage(GearPtr g, int16_t skill) {
    int64_t it = 0;
    if (RepairSkillNeeded(g) == skill) {
        it = std::llabs(static_cast<int64_t>(NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE))) +
             std::llabs(static_cast<int64_t>(NAttValue(g->NA, NAG_DAMAGE, NAS_ARMORDAMAGE)));
        // Parts whose components use more slots than they offer cost more to
        // repair; master gears never do.
        if (!IsMasterGear(g)) {
            const int64_t tcom = ComponentComplexity(g);
            const int64_t scom = SubComComplexity(g);
            if (tcom > 0 && tcom < scom) it = SatMul(it, scom) / tcom;
        }
    }
    for (int16_t n = 1; n <= NUM_STATUS_FX; ++n) {
        if (SX_REPSKILL[n] == skill && HasStatus(g, n)) it = SatAdd(it, SX_REPCOST[n]);
    }
    return it;
}

int64_t TreeRepairableDamage(GearPtr g, int16_t skill) {
    if (!GearPresent(g) || !IsLiveGear(g)) return 0;
    int64_t total = OwnRepairableDamage(g, skill);
    for (GearPtr s = g->SubCom; s != nullptr; s = s->Next) total = SatAdd(total, TreeRepairableDamage(s, skill));
    for (GearPtr i = g->InvCom; i != nullptr; i = i->Next) total = SatAdd(total, TreeRepairableDamage(i, skill));
    return total;
}

}  // namespace

int32_t TotalRepairableDamage(GearPtr target, int16_t skill) { return Clamp32(TreeRepairableDamage(target, skill)); }
