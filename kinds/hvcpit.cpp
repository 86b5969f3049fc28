// Cockpits: see hvcpit.h.
#include "kinds/hvcpit.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/kindrules.h"

namespace {

// Gives the 16-bit mass back as 32 bits for the BaseMass entry of the kind table.
int32_t CockpitMassRow(GearPtr g) { return CockpitBaseMass(g); }

}  // namespace

int16_t CockpitBaseMass(GearPtr cpit) { return GearPresent(cpit) ? cpit->Stat[1] : 0; }

void CheckCpitRange(GearPtr cpit) {
    if (!GearPresent(cpit)) return;
    cpit->S = 0;
    cpit->V = 0;
    // The template argument makes the literals int16_t too; without it the mixed types would not
    // compile. An armour of 5 becomes 2.
    cpit->Stat[1] = std::clamp<int16_t>(cpit->Stat[1], 0, 2);
    // The limit is strict: in a cockpit of scale 2, a pilot scale of 2 or more becomes 1.
    if (cpit->Stat[STAT_PILOTSCALE] >= cpit->Scale) cpit->Stat[STAT_PILOTSCALE] = (int16_t)(cpit->Scale - 1);
    for (int i = 3; i <= NUMGEARSTATS; ++i) cpit->Stat[i] = 0;
}

bool IsLegalCpitSub(GearPtr cpit, GearPtr item) {
    if (!GearPresent(cpit) || !GearPresent(item)) return false;
    return item->G == GG_CHARACTER && item->Scale == cpit->Stat[STAT_PILOTSCALE];
}

void InitHvCpitModule() {
    LogModuleStart("hvcpit");
    if (KindRules* row = EditRulesOfKind(GG_COCKPIT)) {
        row->CheckRange = CheckCpitRange;
        row->LegalSubCom = IsLegalCpitSub;
        row->BaseMass = CockpitMassRow;
    }
}

void FinishHvCpitModule() { LogModuleFinish("hvcpit"); }
