/*
 * Measures the damage a repair skill can mend in a gear and its contents, spends repair points on
 * it and runs a character's repair attempts. UseRepairSkill counts the damage, turns each roll
 * into points for ApplyRepairPoints and counts again at the end to get its result. Counting and
 * spending must pick the same gears, status effects and over-stuffing ratio, or the points asked
 * for will not match the work to be done.
 */
#include "combat/skilluse.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rpgdice.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "ui/frontend.h"

namespace {

// The gear's own share, without its components and items.
int64_t OwnRepairableDamage(GearPtr g, int16_t skill) {
    int64_t it = 0;
    if (RepairSkillNeeded(g) == skill) {
        // The absolute value makes a negative entry count as damage too; widening first keeps the
        // lowest 32-bit value from overflowing.
        it = std::llabs(static_cast<int64_t>(NAttValue(g->NA, NAG_DAMAGE, NAS_STRUCDAMAGE))) +
             std::llabs(static_cast<int64_t>(NAttValue(g->NA, NAG_DAMAGE, NAS_ARMORDAMAGE)));
        // Parts whose components use more slots than they offer cost more to
        // repair; master gears never do.
        if (!IsMasterGear(g)) {
            const int64_t tcom = ComponentComplexity(g);
            const int64_t scom = SubComComplexity(g);
            // Multiplies before dividing to keep precision: 10 damage with tcom 4 and scom 6
            // counts as 60 / 4 = 15.
            if (tcom > 0 && tcom < scom) it = SatMul(it, scom) / tcom;
        }
    }
    // Separate from the test above, so a status effect counts even on a gear whose damage needs
    // another skill.
    for (int16_t n = 1; n <= NUM_STATUS_FX; ++n) {
        if (SX_REPSKILL[n] == skill && HasStatus(g, n)) it = SatAdd(it, SX_REPCOST[n]);
    }
    return it;
}

int64_t TreeRepairableDamage(GearPtr g, int16_t skill) {
    // A gear that fails this test hides everything beneath it as well.
    if (!GearPresent(g) || !IsLiveGear(g)) return 0;
    int64_t total = OwnRepairableDamage(g, skill);
    for (GearPtr s = g->SubCom; s != nullptr; s = s->Next) total = SatAdd(total, TreeRepairableDamage(s, skill));
    for (GearPtr i = g->InvCom; i != nullptr; i = i->Next) total = SatAdd(total, TreeRepairableDamage(i, skill));
    return total;
}

}  // namespace

int32_t TotalRepairableDamage(GearPtr target, int16_t skill) { return Clamp32(TreeRepairableDamage(target, skill)); }

namespace {

// Repairs one kind of damage on the gear with the points left.
void RepairOne(GearPtr g, int16_t slot, int64_t& rp) {
    const int64_t d = std::llabs(static_cast<int64_t>(NAttValue(g->NA, NAG_DAMAGE, slot)));
    if (d == 0 || rp < 1) return;
    int64_t arp = rp;
    int64_t needed = d;
    const int64_t tcom = IsMasterGear(g) ? 0 : ComponentComplexity(g);
    const int64_t scom = IsMasterGear(g) ? 0 : SubComComplexity(g);
    if (tcom > 0 && tcom < scom) {
        // An over-stuffed part takes more points per point of damage.
        needed = std::clamp<int64_t>(SatMul(d, scom) / tcom, 0, INT32_MAX);
        // Turns points into damage mended, rounding up unless the cheat is on. With 5 points, tcom
        // 4 and scom 6 the exact value is 3.33, so 4 is mended, or 3 with the cheat.
        arp = CHEAT_DONOTROUNDUP_ARP ? SatMul(rp, tcom) / scom : SatAdd(SatMul(rp, tcom), scom - 1) / scom;
        // Any point spent mends at least 1 damage, even where the division gives 0.
        arp = std::clamp<int64_t>(arp, 1, INT32_MAX);
    }
    SetNAtt(g->NA, NAG_DAMAGE, slot, Clamp32(std::max<int64_t>(d - arp, 0)));
    // Charges for the whole damage even if the points covered only part. With 10 damage and 4
    // points, 6 damage remains and rp becomes -6, which stops further damage repair.
    rp -= needed;
}

void ApplyTree(GearPtr g, int16_t skill, int64_t& rp) {
    if (!GearPresent(g) || !IsLiveGear(g)) return;
    if (RepairSkillNeeded(g) == skill) {
        RepairOne(g, NAS_STRUCDAMAGE, rp);
        RepairOne(g, NAS_ARMORDAMAGE, rp);
    }
    for (int16_t n = 1; n <= NUM_STATUS_FX; ++n) {
        // Status effects are cured whole or not at all: one costing 8 stays when 7 points are
        // left.
        if (SX_REPSKILL[n] == skill && HasStatus(g, n) && SX_REPCOST[n] <= rp) {
            SetNAtt(g->NA, NAG_STATUSEFFECT, n, 0);
            rp -= SX_REPCOST[n];
        }
    }
    for (GearPtr s = g->SubCom; s != nullptr && rp >= 1; s = s->Next) ApplyTree(s, skill, rp);
    for (GearPtr i = g->InvCom; i != nullptr && rp >= 1; i = i->Next) ApplyTree(i, skill, rp);
}

}  // namespace

void ApplyRepairPoints(GearPtr target, int16_t skill, int32_t& rp) {
    int64_t points = rp;
    ApplyTree(target, skill, points);
    rp = Clamp32(points);
}

// A destroyed gear of scale 1 gives 3 + 10 = 13. Scales other than 0 and 1 start from 1.
int16_t RepairTargetNumber(GearPtr target, int16_t skill) {
    if (!GearPresent(target)) return 0;
    int16_t tn = 1;
    if (target->Scale == 0) tn = skill == 16 ? 10 : 5;
    else if (target->Scale == 1) tn = 3;
    if (Destroyed(target)) tn += 10;
    return tn;
}

int32_t UseRepairSkill(GameBoard* gb, GearPtr pc, GearPtr target, int16_t skill, int32_t repairLimit) {
    if (!GearPresent(pc) || !GearPresent(target)) return 0;
    // Swaps a gear with a pilot for the pilot, whose skill, mental points and stamina are used
    // from here on. The result is tested again because there may be none.
    pc = LocatePilot(pc);
    if (!GearPresent(pc) || !NotDestroyed(pc)) return 0;
    const int32_t maxHPBefore = GearOperational(pc) ? GearMaxDamage(pc) : 0;
    // The repairer must be able to stop moving; without a board this is not tested.
    if (gb != nullptr && !MoveLegal(FindRoot(pc), NAV_STOP, gb->ComTime)) return 0;
    const int32_t dp0 = TotalRepairableDamage(target, skill);
    // Only the working amount is limited. dp0 stays whole for the difference returned at the end.
    int64_t dp = std::min(dp0, repairLimit);
    // The most one try can yield: rank 4 on a target of scale 2 gives 4 * 3 + 1 = 13.
    const int64_t maxRP = (int64_t)SkillRank(pc, skill) * (target->Scale + 1) + 1;
    const int16_t skRk = SkillValue(pc, skill);
    const int16_t tn = RepairTargetNumber(target, skill);
    int32_t tries = 0;
    int64_t leftover = 0;
    while (tries < REPAIR_MAX_TRIES && dp > 0 && CurrentMental(pc) > 0) {
        int64_t rp = (int64_t)RollStep(skRk) - tn;
        if (rp > maxRP) {
            rp = maxRP;
            // Extra experience for a roll above the cap. It is tested before the cut to dp, so
            // little remaining damage cannot earn it.
            DoleSkillExperience(pc, skill, XPA_SK_USEREPAIR);
        }
        if (rp > dp) rp = dp;
        if (rp > 0) {
            rp += leftover;
            dp -= rp;
            int32_t points = Clamp32(rp);
            ApplyRepairPoints(target, skill, points);
            leftover = points;
            DoleExperience(pc, XPA_GOODREPAIRJOB);
        } else {
            // A failed roll drops the remainder carried from the try before.
            leftover = 0;
        }
        // Experience and mental strain apply to failed tries too, so the loop ends by tries or
        // exhaustion even if every roll fails.
        DoleSkillExperience(pc, skill, XPA_SK_USEREPAIR);
        AddMentalDown(pc, REPAIR_MENTAL_STRAIN);
        ++tries;
    }
    const bool medic = HasTalent(pc, NAS_COMBATMEDIC) && (skill == 20 || skill == 16) && gb != nullptr &&
                       !IsSafeArea(gb);
    if (medic) {
        // Out of safe areas the talent cuts the time to about a third at the price of stamina:
        // reaction time 60 and 3 tries take 61 instead of 180 and cost 1 stamina.
        WaitAMinute(gb, pc, Clamp16((int32_t)ReactionTime(pc) * tries / 3 + 1));
        AddStaminaDown(pc, Clamp16(tries / 2));
    } else {
        WaitAMinute(gb, pc, Clamp16((int32_t)ReactionTime(pc) * tries));
    }
    std::string msg;
    if (Check_DrainMaxHP(gb, pc, maxHPBefore, msg)) DialogMSG(msg);
    // Counted afresh, because points spent and damage removed can differ.
    return Clamp32((int64_t)dp0 - TotalRepairableDamage(target, skill));
}

void InitSkillUseModule() { LogModuleStart("skilluse"); }

void FinishSkillUseModule() { LogModuleFinish("skilluse"); }
