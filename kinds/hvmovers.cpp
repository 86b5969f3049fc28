// Movement-system rules: see hvmovers.h.
#include "kinds/hvmovers.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"

namespace {

// Derives the hit points, mass, name and price of a movement system from its table entry and size,
// and brings bad values into range. InitHvMoversModule puts these functions into the kind table's
// row. Mass is taken straight from the hit points, so a change to MoveSysBaseDamage moves both.
bool IsKnownKind(GearPtr part) { return part->S >= 1 && part->S <= NUMMOVESYS; }

int32_t MoveSysMassOfGear(GearPtr part) { return MoveSysBaseMass(part); }
int64_t MoveSysValueOfGear(GearPtr part) { return MoveSysValue(part); }

}  // namespace

int16_t MoveSysBaseDamage(GearPtr part) {
    // A kind outside the table (before the range check) has no hit points.
    if (!GearPresent(part) || !IsKnownKind(part)) return -1;
    const int16_t dmg = MOVESYSMAN[part->S].DMG;
    if (dmg == 0) return 1;
    // The product is formed in 32 bits and clamped because size has no upper limit: tracks of size
    // 20000 give 40000, stored as 32767.
    return (int16_t)std::clamp<int32_t>((int32_t)dmg * part->V, INT16_MIN, INT16_MAX);
}

int16_t MoveSysBaseMass(GearPtr part) { return MoveSysBaseDamage(part); }

std::string MoveSysName(GearPtr part) {
    if (!GearPresent(part) || !IsKnownKind(part)) return "";
    return "Class " + BStr(part->V) + " " + MOVESYSMAN[part->S].Name;
}

int32_t MoveSysValue(GearPtr part) {
    if (!GearPresent(part) || !IsKnownKind(part)) return 0;
    return (int32_t)MOVESYSMAN[part->S].COST * part->V;
}

void CheckMoverRange(GearPtr part) {
    if (!GearPresent(part)) return;
    if (part->S < 1) part->S = 1;
    if (part->S > NUMMOVESYS) part->S = NUMMOVESYS;
    // Only the lower end is limited; a large size is kept as it is.
    if (part->V < 1) part->V = 1;
    for (int i = 1; i <= NUMGEARSTATS; ++i) part->Stat[i] = 0;
}

void InitHvMoversModule() {
    LogModuleStart("hvmovers");
    if (KindRules* row = EditRulesOfKind(GG_MOVESYS)) {
        row->DefaultName = MoveSysName;
        row->CheckRange = CheckMoverRange;
        row->BaseMass = MoveSysMassOfGear;
        row->BaseValue = MoveSysValueOfGear;
        row->BaseDamage = MoveSysBaseDamage;
    }
}

void FinishHvMoversModule() { LogModuleFinish("hvmovers"); }
