// The game clock of a board and the upkeep that runs at fixed moments of
// it.  Timing is fixed by the clock alone; only the outcomes are random.
// QuickTime is exactly a run of one-second steps without status checks: it
// only skips over seconds in which such a step would do nothing but count,
// so a day of waiting does not walk the board once a second.
#include <algorithm>

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "ui/frontend.h"

namespace {

// Status effects the upkeep reads.
constexpr int16_t SX_DEPRESSION = 8;
constexpr int16_t SX_REJECTION = 9;
constexpr int16_t SX_ANEMIA = 11;
constexpr int16_t SX_IRRATIONALANGER = 12;
// Skills rolled by the checks.
constexpr int16_t SKILL_CYBERTECH = 24;
constexpr int16_t SKILL_RESISTANCE = 36;
// Trauma above which cyberware starts to fail.
constexpr int32_t TRAUMA_DISFUNCTION_STARTS = 72;

// A material outside the table counts as metal.
bool MaterialRegenerates(GearPtr g) {
    const int32_t m = NAttValue(g->NA, NAG_GEAROPS, NAS_MATERIAL);
    return m >= 0 && m <= NUMMATERIAL && MAT_REGENERATE[(size_t)m];
}

// One healed point of damage of the given slot with chance max in chances.
bool HealOnePoint(GearPtr m, int16_t slot, int32_t chances, int32_t max) {
    if (NAttValue(m->NA, NAG_DAMAGE, slot) <= 0 || Random(chances) >= max) return false;
    AddNAtt(m->NA, NAG_DAMAGE, slot, -1);
    return true;
}

// Recovery of spent stamina or mental points out of a maximum of n.
void RecoverPoints(GearPtr m, int16_t slot, int32_t n, bool pcTeam) {
    const int32_t spent = NAttValue(m->NA, NAG_CONDITION, slot);
    if (spent <= 0) return;
    int32_t recovery = 0;
    if (n > STAMINA_CHANCE) {
        recovery = n / STAMINA_CHANCE;
        n %= STAMINA_CHANCE;
    }
    if (Random(STAMINA_CHANCE) <= n) ++recovery;
    AddNAtt(m->NA, NAG_CONDITION, slot, -std::min(recovery, spent));
    if (pcTeam && Random(8) == 1) AddMoraleDmg(m, 1);
}

// Hunger, the mind's status effects, morale drift and cyberware of a
// character of the player's team; morale0 is its morale when the check
// began.
void PlayerTeamUpkeep(GearPtr m, int32_t morale0) {
    AddNAtt(m->NA, NAG_CONDITION, NAS_HUNGER, 1);
    if (NAttValue(m->NA, NAG_CONDITION, NAS_HUNGER) > HUNGER_PENALTY_STARTS)
        DialogMSG(ReplaceHash(MsgString("REGEN_Hunger"), GearName(m)));
    if (HasStatus(m, SX_REJECTION)) AddNAtt(m->NA, NAG_CONDITION, NAS_CYBERTRAUMA, 1);
    if (HasStatus(m, SX_DEPRESSION)) AddMoraleDmg(m, 1);
    if (HasStatus(m, SX_IRRATIONALANGER) && Random(50) == 1) AddReputation(m, 1, -1);
    if (Random(2) == 1) {
        const int32_t morale = NAttValue(m->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
        if (morale == morale0 && morale != 0) AddNAtt(m->NA, NAG_CONDITION, NAS_MORALEDAMAGE, morale > 0 ? -1 : 1);
    }
    CyberneticsCheck(m);
}

void RegenerateGear(GearPtr m) {
    const bool isChar = m->G == GG_CHARACTER;
    const bool heals = MaterialRegenerates(m);
    // Most of a board is metal parts, for which nothing below can happen:
    // they are passed without looking further.
    if (!isChar && !heals) return;
    const bool pcTeam = isChar && NAttValue(m->NA, NAG_LOCATION, NAS_TEAM) == NAV_DEFPLAYERTEAM;
    const int32_t morale0 = NAttValue(m->NA, NAG_CONDITION, NAS_MORALEDAMAGE);
    const bool alive = NotDestroyed(m);
    const bool canRegen = !HasStatus(m, SX_ANEMIA) && !(CHEAT_AVOID_ZOMBIE && !alive);
    if (heals && alive && canRegen) {
        if (HealOnePoint(m, NAS_STRUCDAMAGE, 200, GearMaxDamage(m)) && pcTeam) AddMoraleDmg(m, MORALE_HPREGEN);
        if (HealOnePoint(m, NAS_ARMORDAMAGE, 500, GearMaxArmor(m)) && pcTeam) AddMoraleDmg(m, MORALE_HPREGEN);
    }
    if (isChar && canRegen) {
        RecoverPoints(m, NAS_STAMINADOWN, CharStamina(m), pcTeam);
        RecoverPoints(m, NAS_MENTALDOWN, CharMental(m), pcTeam);
    }
    if (pcTeam) PlayerTeamUpkeep(m, morale0);
}

void StatusEffectsOf(GameBoard* gb, GearPtr m) {
    for (NAttPtr na = m->NA; na != nullptr;) {
        NAttPtr next = na->Next;
        const int16_t s = na->S;
        // Slots outside the table come from outside data: skipped.
        if (na->G != NAG_STATUSEFFECT || s < 1 || s > NUM_STATUS_FX) {
            na = next;
            continue;
        }
        if (EffectStringRuns(SX_EFFECT_STRING[s]))
            EffectFrontEnd(gb, m, m, SX_EFFECT_STRING[s],
                           I18N_MsgString("StatusEffectCheck", "Status_FXDesc" + std::to_string(s)));
        const int32_t v = NAttValue(m->NA, NAG_STATUSEFFECT, s);
        if (v > 0) {
            bool wears = false;
            if (SX_RESISTTARGET[s] == -1) wears = Random(2) == 1;
            else wears = RollStep(SkillValue(m, SKILL_RESISTANCE)) > SX_RESISTTARGET[s];
            if (wears) SetNAtt(m->NA, NAG_STATUSEFFECT, s, v - 1);
        }
        na = next;
    }
}

// The clock steps of one second after the increment, status check apart.
void TimedUpkeep(GameBoard* gb, int32_t t) {
    if (t % AP_5MINUTES == 0) SetTrigger(gb, TRIGGER_FIVEMINUTES);
    if (t % AP_HALFHOUR == 0) SetTrigger(gb, TRIGGER_HALFHOUR);
    if (t % AP_HOUR == 0) SetTrigger(gb, TRIGGER_HOUR);
    if (t % AP_QUARTER == 0) SetTrigger(gb, TRIGGER_QUARTER);
    if (t % 10 == 0) ReduceOverload(gb);
    if (t % AP_10MINUTES == 0) RegenerationCheck(gb->Meks);
}

// Is some mecha at the top of the board still overloaded?
bool AnyOverload(const GameBoard* gb) {
    for (GearPtr m = gb->Meks; m != nullptr; m = m->Next)
        if (GearPresent(m) && m->G == GG_MECHA && NAttValue(m->NA, NAG_CONDITION, NAS_OVERLOAD) > 0) return true;
    return false;
}

// Seconds from t to the next multiple of step after it (1..step).
int32_t ToNextMultiple(int32_t t, int32_t step) {
    const int32_t r = ((t % step) + step) % step;
    return step - r;
}

}  // namespace

void AdvanceGameClock(GameBoard* GB, bool DoStatus) {
    if (GB == nullptr) return;
    GB->ComTime += 1;
    const int32_t t = GB->ComTime;
    TimedUpkeep(GB, t);
    if (DoStatus && ((t % AP_3MINUTES) + AP_3MINUTES) % AP_3MINUTES == 97) StatusEffectCheck(GB);
}

void QuickTime(GameBoard* GB, int32_t Time) {
    if (GB == nullptr || Time <= 0) return;
    int32_t left = Time;
    // Cooling changes nothing once no mecha is overloaded, and nothing in
    // these steps overloads one, so then only the five- and ten-minute
    // marks are worth stopping at.
    bool cooling = AnyOverload(GB);
    while (left > 0) {
        const int32_t step = std::min(left, ToNextMultiple(GB->ComTime, cooling ? 10 : AP_5MINUTES));
        GB->ComTime += step - 1;
        left -= step;
        AdvanceGameClock(GB, false);
        if (cooling && GB->ComTime % 10 == 0) cooling = AnyOverload(GB);
    }
}

void ReduceOverload(GameBoard* GB) {
    if (GB == nullptr) return;
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || m->G != GG_MECHA) continue;
        if (NAttValue(m->NA, NAG_CONDITION, NAS_OVERLOAD) > 0) AddNAtt(m->NA, NAG_CONDITION, NAS_OVERLOAD, -1);
    }
}

void RegenerationCheck(GearPtr MList) {
    for (GearPtr m = MList; m != nullptr; m = m->Next) {
        if (!GearPresent(m)) continue;
        RegenerateGear(m);
        RegenerationCheck(m->InvCom);
        RegenerationCheck(m->SubCom);
    }
}

void CyberneticsCheck(GearPtr PC) {
    if (!GearPresent(PC)) return;
    int32_t n = 0;
    int32_t tt = 0;
    for (GearPtr c = PC->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c) || c->G != GG_MODIFIER) continue;
        ++n;
        if (c->V > 0) tt += c->V + 9;
    }
    if (tt <= 0) return;
    tt = tt / 5 + 3;
    if (HasTalent(PC, NAS_EXTROPIAN)) {
        const int32_t d = NAttValue(PC->NA, NAG_SKILL, SKILL_CYBERTECH);
        if (3 * n < d) return;
        tt -= d;
    }
    if (RollStep(SkillValue(PC, SKILL_CYBERTECH)) >= tt) return;
    if (HasTalent(PC, NAS_CYBERPSYCHO) && CurrentMental(PC) > Random(10) + 1) {
        AddMentalDown(PC, 1);
        AddMoraleDmg(PC, 2);
    } else {
        AddNAtt(PC->NA, NAG_CONDITION, NAS_CYBERTRAUMA, 1);
    }
    const int32_t trauma = NAttValue(PC->NA, NAG_CONDITION, NAS_CYBERTRAUMA);
    if (trauma <= TRAUMA_DISFUNCTION_STARTS) return;
    const int32_t r = Random(NUM_DISFUNCTIONS) + 1;
    if (HasStatus(PC, DIS_INDEX[r])) return;
    if (Random(trauma) > DIS_COST[r]) {
        SetNAtt(PC->NA, NAG_STATUSEFFECT, DIS_INDEX[r], -1);
        SetNAtt(PC->NA, NAG_CONDITION, NAS_CYBERTRAUMA, trauma / 2);
        DialogMSG(ReplaceHash(MsgString("Disfunction_" + std::to_string(r)), GearName(PC)));
    }
}

void StatusEffectCheck(GameBoard* GB) {
    if (GB == nullptr) return;
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (GearPresent(m) && GearActive(m)) StatusEffectsOf(GB, m);
    }
}
