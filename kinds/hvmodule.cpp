// Module and modifier rules: see hvmodule.h.
#include "kinds/hvmodule.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/hvholder.h"
#include "kinds/hvsupport.h"

namespace {

// Modifier prices: the base price by bonus 1..5, times the factor.
constexpr int64_t BASEPRICE[6] = {0, 10, 25, 45, 70, 100};
// A bonus of 3 has the base price 45 x 2000 = 90000, before the adjustments in ModifierCost.
constexpr int64_t PRICEFACTOR = 2000;
constexpr int32_t MinModifierCost = 2000;

// Guards every routine that indexes CMODULE by S. The kind is tested too, because S has another
// meaning in gears of other kinds.
bool IsModuleOfKnownKind(GearPtr part) {
    return GearPresent(part) && part->G == GG_MODULE && part->S >= 1 && part->S <= NUMMODULE;
}

std::string UpCaseAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// The percentage an adjustment attribute sets, or false when it is empty.
bool Adjustment(GearPtr part, const char* key, int64_t& percent) {
    // Testing for empty text first keeps a missing adjustment apart from one of 0 percent. When it
    // is missing, percent is left alone and the caller uses the normal formula.
    if (GearSAttValue(part, key).empty()) return false;
    percent = SAttValueToInt(part->SA, key);
    return true;
}

bool ParentIsMecha(GearPtr part) { return part->Parent != nullptr && part->Parent->G == GG_MECHA; }

int64_t ModifierValue(GearPtr part) { return ModifierCost(part); }
int32_t ModuleMassOfGear(GearPtr part) { return ModuleBaseMass(part); }

bool FormAcceptsModule(int16_t form, int16_t moduleKind) {
    if (!IsMechaForm(form) || moduleKind < 1 || moduleKind > NUMMODULE) return false;
    return FORMXMODULE[form][moduleKind];
}

}  // namespace

// ---------------------------------------------------------------------------
// Modules.

int16_t LookupModuleCode(const std::string& name) {
    const std::string key = UpCaseAscii(name);
    int16_t found = -1;
    // The scan starts at 1, so an empty name does not match the unused entry 0 and gives -1.
    for (int16_t k = 1; k <= NUMMODULE; ++k)
        if (UpCaseAscii(CMODULE[k].Name) == key) found = k;
    return found;
}

void InitModule(GearPtr part) {
    // A module without a parent keeps its own material, as there is nothing to copy from.
    if (!GearPresent(part) || part->Parent == nullptr) return;
    SetNAtt(part->NA, NAG_GEAROPS, NAS_MATERIAL, NAttValue(part->Parent->NA, NAG_GEAROPS, NAS_MATERIAL));
}

int16_t ModuleBaseDamage(GearPtr part) {
    if (!IsModuleOfKnownKind(part)) return 0;
    int64_t pct = 0;
    // The adjustment is a percentage of the size and replaces the formula of the kind: size 6 at
    // 150 gives 9. It comes before the switch, so even a storage module gets hit points this way.
    if (Adjustment(part, SATT_ADJUSTMENT_DP, pct)) return Clamp16(part->V * pct / 100);
    switch (CMODULE[part->S].MHP) {
        case MHP_NOHP: return -1;
        case MHP_EQUALSIZE: return part->V;
        case MHP_SIZEPLUSONE: return Clamp16(part->V + 1);
        case MHP_SIZETIMESTWO: return Clamp16(2 * part->V);
        // Halves are rounded up, so size 5 has 3 hit points and size 1 still has 1.
        case MHP_HALFSIZE: return Clamp16((part->V + 1) / 2);
    }
    return 0;
}

int16_t ModuleBaseMass(GearPtr part) {
    if (!IsModuleOfKnownKind(part)) return 0;
    int64_t base = 0;
    int64_t pct = 0;
    if (Adjustment(part, SATT_ADJUSTMENT_MASS, pct)) {
        base = part->V * pct / 100;
    } else {
        // Half-size kinds fall under the default and weigh their full size: a head of size 5 has a
        // base of 5 here, though it has 3 hit points.
        switch (CMODULE[part->S].MHP) {
            case MHP_NOHP: base = 0; break;
            case MHP_SIZEPLUSONE: base = part->V + 1; break;
            case MHP_SIZETIMESTWO: base = 2 * part->V; break;
            default: base = part->V; break;
        }
    }
    // Armour is added after the adjustment, so the percentage does not scale it.
    return Clamp16(base + part->Stat[STAT_ARMOR]);
}

int16_t ModuleComplexity(GearPtr part) {
    if (!IsModuleOfKnownKind(part)) return 0;
    int64_t pct = 0;
    // The percentage applies to size + 1 for every kind; the doubling for body and storage below
    // belongs to the unadjusted case.
    if (Adjustment(part, SATT_ADJUSTMENT_CMX, pct)) return Clamp16((part->V + 1) * pct / 100);
    if (part->S == GS_BODY || part->S == GS_STORAGE) return Clamp16(2 * (part->V + 1));
    return Clamp16(part->V + 1);
}

std::string ModuleName(GearPtr part) {
    if (!IsModuleOfKnownKind(part)) return "Unknown";
    return CMODULE[part->S].Name;
}

void CheckModuleRange(GearPtr part) {
    if (!GearPresent(part)) return;
    // The kind is settled first, because the size limit below depends on whether this is a body.
    if (part->S < 1 || part->S > NUMMODULE) part->S = GS_STORAGE;
    const bool inMecha = ParentIsMecha(part);
    if (inMecha) {
        const int16_t mekSize = part->Parent->V;
        if (part->S == GS_BODY)
            part->V = mekSize;
        else if (part->V > mekSize + 1)
            part->V = Clamp16(mekSize + 1);
    }
    // Must follow the mecha limit: a mecha of size 10 would let an arm reach 11, and this brings
    // it back to 10.
    if (part->V > 10) part->V = 10;
    int16_t& armor = part->Stat[STAT_ARMOR];
    if (armor < 0) armor = 0;
    if (inMecha) {
        // The armour limit is the mecha's size, not the module's: an arm of size 5 on a mecha of
        // size 4 carries at most 4.
        if (armor > part->Parent->V) armor = part->Parent->V;
    } else if (armor > 10) {
        armor = 10;
    }
    part->Stat[STAT_INFOTIER] = std::clamp<int16_t>(part->Stat[STAT_INFOTIER], 0, 3);
    // Clearing starts at 4, which leaves the resizable flag in Stat 2 as it was.
    for (int i = 4; i <= NUMGEARSTATS; ++i) part->Stat[i] = 0;
}

bool IsLegalModuleInv(GearPtr slot, GearPtr item) {
    if (!GearPresent(slot) || !GearPresent(item)) return false;
    bool legal = false;
    if (item->G == GG_SHIELD) {
        if (slot->S == GS_ARM || slot->S == GS_TAIL) {
            legal = true;
        } else if (slot->S == GS_CONVERSION) {
            // A conversion module needs a shield with a plug text equal to its receptacle; two
            // empty texts do not count as a match.
            const std::string plug = GearSAttValue(item, SATT_SHIELD_PLUG);
            legal = !plug.empty() && plug == GearSAttValue(slot, SATT_SHIELD_RECEPTACLE);
        }
    } else if (item->G == GG_EXARMOR) {
        if (item->S == slot->S) {
            // Here two empty texts do match, so plain conversion armour fits a plain conversion
            // module.
            legal = item->S != GS_CONVERSION ||
                    GearSAttValue(item, SATT_EXARMOR_PLUG) == GearSAttValue(slot, SATT_EXARMOR_RECEPTACLE);
        }
    }
    // Tested last so that a difference in scale overrules any match found above.
    if (item->Scale != slot->Scale) legal = false;
    return legal;
}

bool IsLegalModuleSub(GearPtr slot, GearPtr item) {
    if (!GearPresent(slot) || !GearPresent(item)) return false;
    const std::string plug = GearSAttValue(item, SATT_SUBCOM_PLUG);
    const std::string receptacle = GearSAttValue(slot, SATT_SUBCOM_RECEPTACLE);
    // A plug must find its equal receptacle, but a receptacle does not shut out items without a
    // plug.
    if (!plug.empty() && plug != receptacle) return false;
    switch (item->G) {
        case GG_COCKPIT:
        case GG_WEAPON:
        case GG_MOVESYS:
        case GG_SENSOR:
        case GG_ELECTRONICS: return true;
        case GG_HOLDER:
            // A body refuses hands before the plug exception below is reached, so a matching plug
            // does not help there.
            if (slot->S == GS_BODY) return item->S != GS_HAND;
            if (item->S == GS_MOUNT) return true;
            if (item->S == GS_HAND) return slot->S == GS_ARM || (!plug.empty() && plug == receptacle);
            return false;
        case GG_SUPPORT:
            if (slot->S == GS_BODY || CHEAT_MECHACUSTOMIZE_FREESUPPORT) return true;
            if (item->S == GS_ENGINE) {
                // Outside the body an engine depends on the master of the whole gear, not on the
                // module: the master must carry a non-empty custom engine text.
                GearPtr master = FindMaster(slot);
                return master != nullptr && !GearSAttValue(master, SATT_CUSTOM_ENGINE).empty();
            }
            // Conversion equipment goes anywhere; a gyroscope only in the body.
            return item->S == GS_CONVEQP;
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// Modifiers.

int32_t ModifierCost(GearPtr part) {
    if (!GearPresent(part)) return 0;
    int64_t bonus = 0;
    int64_t penalty = 0;
    // For a stat modifier, gains and losses are summed apart, so +3 and -1 count as bonus 3 and
    // penalty 1, not as a net 2.
    if (part->S == GS_STATMODIFIER) {
        for (int i = 1; i <= NUMGEARSTATS; ++i) {
            if (part->Stat[i] > 0)
                bonus += part->Stat[i];
            else if (part->Stat[i] < 0)
                penalty -= part->Stat[i];
        }
    } else if (part->S == GS_SKILLMODIFIER) {
        bonus = part->Stat[STAT_SKILLMODBONUS];
    }
    int64_t cost = 0;
    // Each point above 5 adds a flat 100000, and the rest is priced as 5, which also keeps the
    // index inside BASEPRICE. A bonus of 7 comes to 200000 + 200000 = 400000.
    if (bonus >= 6) {
        cost += (bonus - 5) * 100000;
        bonus = 5;
    }
    if (bonus >= 1) cost += BASEPRICE[bonus] * PRICEFACTOR;
    // Each penalty point takes off 10000, and a modifier with no penalty costs half as much again.
    // With +3 and -1 the cost is 80000; with +3 alone it is 135000.
    if (penalty >= 1)
        cost -= penalty * 10000;
    else
        cost = cost * 3 / 2;
    // For a character modifier the trauma lowers the price: 80000 at trauma 20 becomes 64000.
    // Other types pay half, whatever their trauma.
    if (AStringHasBString(GearSAttValue(part, "TYPE"), "CHARA"))
        cost = cost * (100 - part->V) / 100;
    else
        cost /= 2;
    if (part->S == GS_SKILLMODIFIER && part->Stat[STAT_SKILLTOMODIFY] >= 11) cost /= 2;
    // Penalties can push the cost below zero, so the minimum is applied at the end, while the
    // value still has 64 bits.
    return (int32_t)std::clamp<int64_t>(cost, MinModifierCost, INT32_MAX);
}

void CheckModifierRange(GearPtr part) {
    if (!GearPresent(part)) return;
    if (part->S < GS_STATMODIFIER) part->S = GS_STATMODIFIER;
    if (part->S > GS_SKILLMODIFIER) part->S = GS_SKILLMODIFIER;
    if (part->V < 0) part->V = 0;
    // A trauma above the limit drops to 80, not 100.
    if (part->V > 100) part->V = 80;
    if (part->Scale != 0) part->Scale = 0;
    if (part->S == GS_STATMODIFIER) {
        for (int i = 1; i <= NUMGEARSTATS; ++i) part->Stat[i] = std::clamp<int16_t>(part->Stat[i], -5, 10);
    } else {
        // The skill number in Stat 1 is left unchanged. Unlike a stat bonus, a skill bonus cannot
        // be zero or negative.
        part->Stat[STAT_SKILLMODBONUS] = std::clamp<int16_t>(part->Stat[STAT_SKILLMODBONUS], 1, 10);
    }
}

// ---------------------------------------------------------------------------
// Module.

void InitHvModuleModule() {
    LogModuleStart("hvmodule");
    if (KindRules* row = EditRulesOfKind(GG_MODULE)) {
        row->Init = InitModule;
        row->DefaultName = ModuleName;
        row->CheckRange = CheckModuleRange;
        row->LegalSubCom = IsLegalModuleSub;
        row->LegalInvCom = IsLegalModuleInv;
        row->BaseMass = ModuleMassOfGear;
        row->Complexity = ModuleComplexity;
        row->BaseDamage = ModuleBaseDamage;
    }
    if (KindRules* row = EditRulesOfKind(GG_MODIFIER)) {
        row->CheckRange = CheckModifierRange;
        row->BaseValue = ModifierValue;
    }
    // Lets the form-by-module table be asked through the hook, with both indexes checked first.
    KIND_HOOKS.FormAcceptsModule = FormAcceptsModule;
}

void FinishHvModuleModule() { LogModuleFinish("hvmodule"); }
