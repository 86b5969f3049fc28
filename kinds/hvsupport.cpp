// Support systems: see hvsupport.h.
#include "kinds/hvsupport.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/ui4hv.h"
#include "kinds/hvmodule.h"

namespace {

// Supplies names, hit points, mass and price for gyroscopes, engines and conversion equipment, and
// corrects their fields. Most results depend on the part alone, but CheckSupportRange also looks
// at an engine's parent and master. InitHvSupportModule enters the functions into the kind table.
int32_t SupportMassRow(GearPtr g) { return SupportBaseMass(g); }
int64_t SupportValueRow(GearPtr g) { return SupportValue(g); }

}  // namespace

std::string SupportName(GearPtr part) {
    if (!GearPresent(part)) return "";
    const int16_t kind = (part->S >= 1 && part->S <= NUMSUPPORTTYPE) ? part->S : GS_GYRO;
    return SUPNAME[kind];
}

int16_t SupportBaseDamage(GearPtr part) {
    if (!GearPresent(part)) return -1;
    return part->S == GS_ENGINE ? 3 : 1;
}

int16_t SupportBaseMass(GearPtr part) {
    if (!GearPresent(part)) return 0;
    const int16_t armor = part->Stat[1];
    // The division rounds up, so sizes 1 to 10 add 1 to the armour.
    if (part->S == GS_CONVEQP) return Clamp16((int32_t)armor + (part->V + 9) / 10);
    return armor;
}

int32_t SupportValue(GearPtr part) {
    if (!GearPresent(part)) return 0;
    const int64_t v = part->V;
    const int64_t armor = 25 * (int64_t)part->Stat[1];
    switch (part->S) {
        case GS_ENGINE:
            // At size 5 with armour 1, a high-output engine costs 5000 + 25 and an ordinary one
            // 225 + 25.
            return Clamp32((part->Stat[STAT_ENGINESUBTYPE] == EST_HIGHOUTPUT ? 1000 * v : 45 * v) + armor);
        case GS_CONVEQP: return Clamp32(45 * v + armor);
        default: return Clamp32(30 * v * v + armor);
    }
}

void CheckSupportRange(GearPtr part) {
    if (!GearPresent(part)) return;
    if (part->S < 1 || part->S > NUMSUPPORTTYPE) part->S = GS_GYRO;
    GearPtr parent = part->Parent;
    if (part->S == GS_ENGINE && parent != nullptr) {
        GearPtr master = FindMaster(part);
        const bool custom = CHEAT_MECHACUSTOMIZE_FREESUPPORT ||
                            (master != nullptr && !GearSAttValue(master, SATT_CUSTOM_ENGINE).empty());
        if (custom) {
            // A negative size asks for the parent's size; the limit of 10 comes afterwards and so
            // covers the copied value too. Size 0 is kept.
            if (part->V < 0) part->V = parent->V;
            if (part->V > 10) part->V = 10;
        } else {
            // Copied without a clamp, so the parent should have its own size corrected first. An
            // engine of size 3 in a body of size 7 becomes 7.
            part->V = parent->V;
        }
        part->Scale = parent->Scale;
    } else {
        // An engine without a parent also lands here.
        part->V = std::clamp<int16_t>(part->V, 1, 10);
    }
    part->Stat[1] = std::clamp<int16_t>(part->Stat[1], 0, 2);
}

void InitHvSupportModule() {
    LogModuleStart("hvsupport");
    if (KindRules* row = EditRulesOfKind(GG_SUPPORT)) {
        row->DefaultName = SupportName;
        row->CheckRange = CheckSupportRange;
        row->BaseMass = SupportMassRow;
        row->BaseValue = SupportValueRow;
        row->BaseDamage = SupportBaseDamage;
    }
}

void FinishHvSupportModule() { LogModuleFinish("hvsupport"); }
