// Holders: see hvholder.h.
#include "kinds/hvholder.h"

#include "core/errmsg.h"
#include "core/kindrules.h"

namespace {

}  // namespace

std::string HolderName(GearPtr holder) {
    if (!GearPresent(holder)) return "";
    // Any subtype other than a hand reads as a mounting point, the same fallback the range check
    // uses.
    return holder->S == GS_HAND ? "Hand" : "Mounting Point";
}

void CheckHolderRange(GearPtr holder) {
    if (!GearPresent(holder)) return;
    if (holder->S != GS_HAND && holder->S != GS_MOUNT) holder->S = GS_MOUNT;
    holder->V = 1;
    for (int i = 1; i <= NUMGEARSTATS; ++i) holder->Stat[i] = 0;
}

bool IsLegalHolderInv(GearPtr holder, GearPtr item) {
    if (!GearPresent(holder) || !GearPresent(item)) return false;
    // Scales must be equal, so a smaller item is refused just like a larger one.
    if (item->Scale != holder->Scale) return false;
    // Both subtypes are named, so a holder with any other subtype accepts nothing until the range
    // check has made it a mounting point.
    if (item->G == GG_WEAPON) return holder->S == GS_HAND || holder->S == GS_MOUNT;
    if (item->G == GG_MOVESYS) return holder->S == GS_MOUNT;
    return false;
}

void InitHvHolderModule() {
    LogModuleStart("hvholder");
    if (KindRules* row = EditRulesOfKind(GG_HOLDER)) {
        row->DefaultName = HolderName;
        row->CheckRange = CheckHolderRange;
        row->LegalInvCom = IsLegalHolderInv;
    }
}

void FinishHvHolderModule() { LogModuleFinish("hvholder"); }
