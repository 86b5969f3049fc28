// The to-hit modifier of an attack and the skill it is rolled with.
#include "board/locale.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace {

// The general switch applies the rule to every weapon, the compatible one only to weapons that
// name a caliber.
bool CaliberRule(GearPtr weapon) {
    if (BACKPORT_CALIBER) return true;
    return BACKPORT_CALIBER_HV1COMPATIBLE &&
           (!GearSAttValue(weapon, SATT_CALIBER).empty() || !GearSAttValue(weapon, SATT_CALIBERI18N).empty());
}

// A missile's ammo accuracy replaces the launcher's instead of adding to it: launcher 2 with ammo
// -1 gives -1, while ammo 0 keeps the 2.
int32_t WeaponTerms(GearPtr weapon, GearPtr aMaster, int16_t atOp) {
    int32_t v = weapon->Stat[STAT_ACCURACY];
    if (weapon->S == GS_MISSILE && CaliberRule(weapon)) {
        GearPtr ammo = LocateGoodAmmo(weapon);
        if (ammo != nullptr && ammo->Stat[STAT_ACCURACY] != 0) v = ammo->Stat[STAT_ACCURACY];
    }
    for (GearPtr a = weapon->InvCom; a != nullptr; a = a->Next) {
        if (GearPresent(a) && a->G == GG_WEAPONADDON && NotDestroyed(a)) v += a->Stat[STAT_ACCURACY];
    }
    // Missiles aim with the sensors, not with the targeting computer that
    // the mecha skill value already counts.
    if (weapon->S == GS_MISSILE && aMaster != nullptr && aMaster->G == GG_MECHA)
        v = v - MechaTargeting(aMaster) + MechaSensorRating(aMaster);
    // Half of atOp, rounded down, with a cap of 5: 1 gives 0, 9 gives 4, and 10 or more gives 5.
    if ((weapon->S == GS_BALLISTIC || weapon->S == GS_BEAMGUN || weapon->S == GS_MISSILE) && atOp >= 1)
        v += atOp < 10 ? atOp / 2 : 5;
    return v;
}

// The minimum range is tested first, since such a distance would otherwise earn the short-range
// bonus. For range 20 under that rule, distance 4 gives -10 + 4 - 1 = -7. Distances above the
// range up to twice the range give 0, and beyond that the penalty applies.
int32_t RangeBand(GearPtr attacker, int32_t rng) {
    if (rng < 2 || attacker->G != GG_WEAPON) return 0;
    const int32_t w = attacker->Stat[STAT_RANGE];
    if (w == 0) return 0;
    if (w > HAS_MINIMUM_RANGE && w / 2 >= rng) return -(w / 2) + rng - 1;
    if (w >= rng) return SHORTRANGEBONUS;
    if (2 * w < rng) return -LONGRANGEPENALTY;
    return 0;
}

int32_t MapTerms(GameBoard* gb, GearPtr attacker, GearPtr aMaster, GearPtr tMaster, const std::string& atAt) {
    int32_t v = 0;
    const bool blast = HasAttackAttribute(atAt, AA_BLASTATTACK);
    // A blast attack ignores cover between the two.
    if (!blast) {
        const int16_t obs = CalcObscurement(aMaster, tMaster, gb);
        if (obs >= 1) v -= obs;
    }
    const int16_t za = MekAltitude(gb, aMaster);
    const int16_t zt = MekAltitude(gb, tMaster);
    if (za < 0) v -= UNDERWATERATTACKPENALTY;
    v += RangeBand(attacker, Range(gb, aMaster, tMaster));
    if (zt == 5 && za != 5 && !HasAttackAttribute(atAt, AA_ANTIAIR)) v -= FLYINGPENALTY;
    if (zt < za) v += HIGHGROUNDBONUS;
    return v;
}

// Searches components at every depth, but a hand's inventory is only checked for being empty.
bool FreeHandIn(GearPtr list, int16_t scale) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (g->G == GG_HOLDER && g->S == GS_HAND && g->Scale >= scale) {
            bool empty = true;
            // An item that GearPresent rejects does not fill the hand.
            for (GearPtr i = g->InvCom; i != nullptr; i = i->Next) empty = empty && !GearPresent(i);
            if (empty) return true;
        }
        if (FreeHandIn(g->SubCom, scale)) return true;
    }
    return false;
}

// Any excess costs 5 at once, plus half the excess per scale step: w 20 against l 10 gives -10 at
// scale 0 and -7 at scale 1. The scale must not be -1, which would divide by zero.
int16_t WeightPenalty(int64_t w, int64_t l, int16_t scale) { return Clamp16(-5 - ((w - l) / (scale + 1)) / 2); }

}  // namespace

// Positive terms help the attacker. They are summed in 64 bits and clamped once at the end, so
// large opposing terms cancel before the limit applies.
int16_t CalcTotalModifiers(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, const std::string& atAt) {
    if (!GearPresent(attacker) || !GearPresent(target)) return 0;
    GearPtr aMaster = FindRoot(attacker);
    GearPtr tMaster = FindRoot(target);
    if (aMaster == nullptr || tMaster == nullptr) return 0;
    int64_t v = attacker->G == GG_WEAPON ? WeaponTerms(attacker, aMaster, atOp) : -2;
    // Only the returned penalty counts here; the two hand results are discarded.
    if (IsExternalPart(aMaster, attacker)) {
        bool needHand = false;
        int16_t withHand = 0;
        v += WeaponWeightModifier(attacker, atOp, aMaster, needHand, withHand);
    }
    GearPtr module = FindModule(attacker);
    GearPtr shield = module != nullptr ? SeekGearByG(module->InvCom, GG_SHIELD) : nullptr;
    // A shield in the same module hinders the attack, by 8 for a bonus of 3, unless the attacking
    // gear sits directly in that shield.
    if (shield != nullptr && attacker->Parent != shield) v -= 5 + shield->Stat[STAT_SHIELDBONUS];
    if (!HasAttackAttribute(atAt, AA_BLASTATTACK)) {
        // Signed: an attacker of smaller scale than the target gains from the difference.
        v -= ((int64_t)attacker->Scale - target->Scale) * PENALTYPERSCALE;
        v -= (int64_t)GearDepth(target) * PENALTYPERDEPTH;
    }
    const int32_t action = NAttValue(aMaster->NA, NAG_ACTION, NAS_MOVEACTION);
    if (action == NAV_STOP) v += STOPBONUS;
    else if (action == NAV_FULLSPEED) v -= RUNPENALTY;
    // Integer division makes speeds below CLICKSPERPENALTY free of penalty. A target that is not
    // moving adds a term that depends on whether it could move at all.
    const int16_t spd = CalcRelativeSpeed(tMaster, gb);
    if (spd >= 1) v -= spd / CLICKSPERPENALTY;
    else v += BaseMoveRate(tMaster) >= 1 ? STOPPENALTY : IMMOBILEPENALTY;
    if (HasAttackAttribute(atAt, AA_STRAIN) && CurrentStamina(aMaster) < 1) v -= 10;
    const int16_t complexity = HasAttackAttributeNum(atAt, AA_COMPLEX);
    if (complexity >= 1 && CurrentMental(aMaster) < 1) v -= complexity;
    if (OnTheMap(aMaster) && OnTheMap(tMaster)) v += MapTerms(gb, attacker, aMaster, tMaster, atAt);
    return Clamp16(v);
}

// A beam gun of V 10 gives skill 1 and one of V 11 gives 2; under a character master these become
// 6 and 7. Gears other than weapons and ammo start from 4.
int16_t AttackSkillNeeded(GearPtr attacker) {
    if (!GearPresent(attacker)) return 0;
    int32_t skill = 4;
    if (attacker->G == GG_WEAPON) {
        if (attacker->S == GS_MELEE || attacker->S == GS_EMELEE) skill = 3;
        else if ((attacker->S == GS_BALLISTIC || attacker->S == GS_BEAMGUN) && attacker->V <= 10) skill = 1;
        else skill = 2;
    } else if (attacker->G == GG_AMMO) {
        skill = attacker->Stat[STAT_GRENADESKILL];
    }
    GearPtr master = FindMaster(attacker);
    if (master != nullptr && master->G == GG_CHARACTER) skill += 5;
    // A skill named by the gear itself replaces the rule, when the skill
    // table has it.
    const int16_t use = SAttValueToInt(attacker->SA, "UseSkill");
    // Replaces the result after the character offset, so the named number is used as it stands.
    if (use > 0 && use <= NUMSKILL) skill = use;
    return Clamp16(skill);
}

// Melee weapons count double and missiles ignore atOp. Otherwise each point adds one and a half,
// rounded down in total: mass 10 with atOp 5 gives 17.
int16_t Firing_Weight(GearPtr weapon, int16_t atOp) {
    if (!GearPresent(weapon)) return 0;
    const int64_t bfw = GearMass(weapon);
    if (weapon->G == GG_WEAPON && (weapon->S == GS_MELEE || weapon->S == GS_EMELEE)) return Clamp16(2 * bfw);
    if (atOp < 1 || (weapon->G == GG_WEAPON && weapon->S == GS_MISSILE)) return Clamp16(bfw);
    return Clamp16(bfw + (3 * (int64_t)atOp) / 2);
}

// A mecha of V 5 can handle 12.
int16_t Firing_Weight_Limit(GearPtr user) {
    if (!GearPresent(user)) return 0;
    if (user->G == GG_MECHA) return Clamp16(2 * (int32_t)user->V + 2);
    if (user->G == GG_CHARACTER) return CStat(user, 2);
    return 100;
}

bool HasFreeHand(GearPtr master) { return GearPresent(master) && FreeHandIn(master->SubCom, master->Scale); }

// With scales 0, weight 20 and limit 12, needHand is set and the penalty is -9; a free hand
// triples the limit to 36 and removes it. At weight 40 modifierWithHand is -7. needHand is
// reported even when a hand is free.
int16_t WeaponWeightModifier(GearPtr attacker, int16_t atOp, GearPtr aMaster, bool& needHand,
                             int16_t& modifierWithHand) {
    needHand = false;
    modifierWithHand = 0;
    if (!GearPresent(attacker) || !GearPresent(aMaster)) return 0;
    // Negative scales count as 0, which keeps the divisor in WeightPenalty at 1 or more.
    const int16_t scale = std::max<int16_t>(aMaster->Scale, 0);
    const int64_t w = (int64_t)Firing_Weight(attacker, atOp) * (attacker->Scale + 1);
    int64_t l = (int64_t)Firing_Weight_Limit(aMaster) * (scale + 1);
    GearPtr module = FindModule(attacker);
    if (module != nullptr && module->S == GS_BODY) l *= 2;
    if (l < w) {
        needHand = true;
        if (3 * l < w) modifierWithHand = WeightPenalty(w, 3 * l, scale);
    }
    if (HasFreeHand(aMaster)) l *= 3;
    return l < w ? WeightPenalty(w, l, scale) : 0;
}
