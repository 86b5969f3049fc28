// Shields and external armour: see hvguard.h.
#include "kinds/hvguard.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"

namespace {

// These four helpers widen the results of the public routines to the integer sizes used for the
// mass and value entries of the kind table.
int32_t ShieldMassRow(GearPtr g) { return ShieldBaseMass(g); }
int64_t ShieldValueRow(GearPtr g) { return ShieldValue(g); }
int32_t ArmorMassRow(GearPtr g) { return ArmorBaseMass(g); }
int64_t ArmorValueRow(GearPtr g) { return ArmorValue(g); }

}  // namespace

std::string ShieldName(GearPtr shield) {
    if (!GearPresent(shield)) return "";
    const std::string cls = "Class " + BStr(shield->V);
    return shield->S == GS_ENERGYSHIELD ? cls + " Beam Shield" : cls + " Shield";
}

int16_t ShieldBaseMass(GearPtr shield) {
    if (!GearPresent(shield)) return 0;
    // The bonus plays no part in the mass of a beam shield.
    if (shield->S == GS_ENERGYSHIELD) return 1;
    // The sum is made in 32 bits so that it cannot wrap before the clamp. Class 3 with bonus -5
    // gives -2, which is raised to 1.
    return Clamp16(std::max<int32_t>((int32_t)shield->V + shield->Stat[STAT_SHIELDBONUS], 1));
}

int32_t ShieldValue(GearPtr shield) {
    if (!GearPresent(shield)) return 0;
    int64_t value = (shield->S == GS_ENERGYSHIELD ? 75 : 25) * (int64_t)shield->V;
    const int16_t bonus = shield->Stat[STAT_SHIELDBONUS];
    // A negative bonus takes off a tenth per point, a positive one adds a quarter per point. A
    // physical shield of class 4 starts at 100: bonus -5 makes it 50, bonus 2 makes it 150.
    // Multiplying before dividing keeps the fraction until the last step.
    if (bonus < 0)
        value = value * (bonus + 10) / 10;
    else if (bonus > 0)
        value = value * (bonus + 4) / 4;
    return Clamp32(value);
}

void CheckShieldRange(GearPtr shield) {
    if (!GearPresent(shield)) return;
    if (shield->S < 0 || shield->S >= NUMSHIELDTYPE) shield->S = GS_PHYSICALSHIELD;
    // The lowest class is 1, unlike external armour, which may have class 0.
    shield->V = std::clamp<int16_t>(shield->V, 1, 10);
    shield->Stat[STAT_SHIELDBONUS] = std::clamp<int16_t>(shield->Stat[STAT_SHIELDBONUS], -5, 5);
}

bool IsLegalShieldSub(GearPtr shield, GearPtr item) {
    if (!GearPresent(shield) || !GearPresent(item)) return false;
    return shield->S == GS_PHYSICALSHIELD && item->G == GG_WEAPON;
}

std::string ArmorName(GearPtr armor) {
    if (!GearPresent(armor)) return "";
    // The subtype is checked here as well because a name may be asked for before the range check
    // has run, and it indexes CMODULE.
    const int16_t kind = (armor->S >= 1 && armor->S <= NUMMODULE) ? armor->S : GS_STORAGE;
    return "Class " + BStr(armor->V) + " " + CMODULE[kind].Name + " Armor";
}

int16_t ArmorBaseMass(GearPtr armor) {
    if (!GearPresent(armor)) return 0;
    return Clamp16(2 * (int32_t)armor->V);
}

int32_t ArmorValue(GearPtr armor) {
    if (!GearPresent(armor)) return 0;
    const int64_t v = armor->V;
    // Class 3 costs 135 + 90 + 105 = 330. The 64-bit v keeps the cube from overflowing for classes
    // that have not been range checked.
    return Clamp32(5 * v * v * v + 10 * v * v + 35 * v);
}

void CheckArmorRange(GearPtr armor) {
    if (!GearPresent(armor)) return;
    if (armor->S < 1 || armor->S > NUMMODULE) armor->S = GS_STORAGE;
    armor->V = std::clamp<int16_t>(armor->V, 0, 10);
}

bool IsLegalArmorSub(GearPtr armor, GearPtr item) {
    if (!GearPresent(armor) || !GearPresent(item)) return false;
    return item->G == GG_WEAPON || item->G == GG_MOVESYS || item->G == GG_ELECTRONICS;
}

// A missing master, or one that is neither mecha nor character, does not end the test: its trait
// text stays empty and the criteria are still matched against it. Only missing armour is refused
// outright.
bool ArmorFitsMaster(GearPtr armor, GearPtr master) {
    if (!GearPresent(armor)) return false;
    std::string traits;
    if (GearPresent(master)) {
        if (master->G == GG_MECHA)
            traits = MechaTraitDesc(master);
        else if (master->G == GG_CHARACTER)
            traits = NPCTraitDesc(master);
    }
    return PartMatchesCriteria(traits, GearSAttValue(armor, SATT_FITS));
}

void InitHvGuardModule() {
    LogModuleStart("hvguard");
    if (KindRules* row = EditRulesOfKind(GG_SHIELD)) {
        row->DefaultName = ShieldName;
        row->CheckRange = CheckShieldRange;
        row->LegalSubCom = IsLegalShieldSub;
        row->BaseMass = ShieldMassRow;
        row->BaseValue = ShieldValueRow;
    }
    if (KindRules* row = EditRulesOfKind(GG_EXARMOR)) {
        row->DefaultName = ArmorName;
        row->CheckRange = CheckArmorRange;
        row->LegalSubCom = IsLegalArmorSub;
        row->BaseMass = ArmorMassRow;
        row->BaseValue = ArmorValueRow;
    }
    // The fit test depends on both armour and master, so it is set as a hook of its own and not as
    // part of a kind's row.
    KIND_HOOKS.ArmorFitsMaster = ArmorFitsMaster;
}

void FinishHvGuardModule() { LogModuleFinish("hvguard"); }
