// Mecha rules: see hvmecha.h.
#include "kinds/hvmecha.h"

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "kinds/hvmodule.h"

namespace {

// Serves both the default name and the trait text, so armour criteria are matched against the same
// form name that the mecha shows by default.
std::string FormNameOf(GearPtr mek) {
    if (!GearPresent(mek)) return "";
    if (mek->G != GG_MECHA) return "Not A Mecha";
    // A form outside the table (before the range check) has no name.
    return IsMechaForm(mek->S) ? FORMNAME[mek->S] : "";
}

// Both hooks answer 0 for a form outside the table, so callers may pass an unchecked form without
// reading past the array.
int16_t FormMVBonus(int16_t form) { return IsMechaForm(form) ? FORMMVBONUS[form] : 0; }
int16_t FormTRBonus(int16_t form) { return IsMechaForm(form) ? FORMTRBONUS[form] : 0; }

}  // namespace

void InitMecha(GearPtr mek) {
    if (!GearPresent(mek)) return;
    mek->Scale = 2;
}

std::string MechaName(GearPtr mek) { return FormNameOf(mek); }

std::string MechaTraitDesc(GearPtr mek) { return FormNameOf(mek); }

void CheckMechaRange(GearPtr mek) {
    if (!GearPresent(mek)) return;
    // An unknown form becomes form 0, which makes later lookups in the form tables valid.
    if (!IsMechaForm(mek->S)) mek->S = GS_BATTROID;
    if (mek->V < 1) mek->V = 1;
    if (mek->V > 10) mek->V = 10;
    for (int i = 1; i <= NUMGEARSTATS; ++i) mek->Stat[i] = 0;
}

bool IsLegalMechaSubCom(GearPtr mek, GearPtr part) {
    if (!GearPresent(mek) || !GearPresent(part)) return false;
    if (part->G == GG_MODULE) {
        // A body must have exactly the mecha's size, while other modules may be smaller or one
        // size larger: a mecha of size 5 takes a body of 5 and an arm of up to 6. CheckModuleRange
        // enforces the same limits on installed modules.
        if (part->S == GS_BODY) return part->V == mek->V;
        return part->V <= mek->V + 1;
    }
    if (part->G == GG_MODIFIER) return AStringHasBString(GearSAttValue(part, "TYPE"), "MECHA");
    return false;
}

void InitHvMechaModule() {
    LogModuleStart("hvmecha");
    if (KindRules* row = EditRulesOfKind(GG_MECHA)) {
        row->Init = InitMecha;
        row->DefaultName = MechaName;
        row->CheckRange = CheckMechaRange;
        row->LegalSubCom = IsLegalMechaSubCom;
    }
    KIND_HOOKS.FormMVBonus = FormMVBonus;
    KIND_HOOKS.FormTRBonus = FormTRBonus;
}

void FinishHvMechaModule() { LogModuleFinish("hvmecha"); }
