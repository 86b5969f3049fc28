// One attack from its declaration to the damage on each target: spending
// the shot, the resolution routine chosen by the attack's attributes, the
// roll against the target's defence, hits and margin, damage, experience,
// the effects a hit carries, and the cleanup after the attack (heat,
// strain, thrown weapons).
#include <algorithm>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "combat/se.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvsupport.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace {

int32_t LocX(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_X); }
int32_t LocY(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_Y); }
// Turns a gear that is gone into nullptr, so the code after it needs only a plain null test.
GearPtr Live(GearPtr g) { return GearPresent(g) ? g : nullptr; }

// Needs a weapon that is not null; HitsByKind is reached only after that test.
bool RangedWeapon(GearPtr w) {
    return w->G == GG_WEAPON && (w->S == GS_BALLISTIC || w->S == GS_BEAMGUN || w->S == GS_MISSILE);
}

// The defence message of the option, when there is one to show.
void DefenceMessage(const std::string& hiRollMsg, const char* key) {
    // Stays silent unless the option is on and there is a message that is not the drain marker.
    // The caller passes "Fail" or "Success", which picks the text put into the message.
    if (!CHEAT_PRINT_ATTEMPTDEFENSES || hiRollMsg.empty() || IsHiRollDrainMarker(hiRollMsg)) return;
    RecordAnnouncement(ReplaceHash(hiRollMsg, I18N_MsgString("AttemptDefenses", key)));
}

// Hits and margin by what the attack was made with.
void HitsByKind(const EffectRequest& r, GearPtr weapon, int32_t& hits, int32_t& mos, int32_t& dice) {
    // How far the attack beat the defence. Burst fire below uses this raw difference, not the
    // margin already divided by MOSMEASURE.
    const int32_t diff = (int32_t)ATTACK_ATTACKROLL - ATTACK_HIDEFROLL;
    if (RangedWeapon(weapon) && r.FXOPTION >= 1) {
        hits = diff;
        // Large bursts scale with the difference, which counts up to 10. With FXOPTION 19 and a
        // difference of 6, 20 * 6 / 10 gives 12 hits; a difference of 10 or more lands all 20.
        if (r.FXOPTION >= 10) {
            hits = std::min<int32_t>(hits, 10);
            hits = ((int32_t)r.FXOPTION + 1) * hits / 10;
        } else {
            // Small bursts land one hit per point of difference, up to the shots fired: FXOPTION 3
            // and a difference of 6 give 4 hits.
            hits = std::min<int32_t>(hits, r.FXOPTION + 1);
        }
    } else if (weapon->G == GG_WEAPON && weapon->S == GS_MELEE) {
        // Margin above 6 turns into extra hits: a margin of 9 with 1 hit becomes 6 with 4 hits.
        // The loop after it may trade further points, each with a one in five chance, and stops at
        // the first failed draw.
        if (mos > 6) {
            hits += mos - 6;
            mos = 6;
        }
        while (mos >= 1 && Random(5) == 1) {
            --mos;
            ++hits;
        }
    } else if (weapon->G == GG_WEAPON && weapon->S == GS_EMELEE) {
        // Same trade as for melee, but without the cap at 6 and with a one in six chance per
        // point.
        while (mos >= 1 && Random(6) == 1) {
            --mos;
            ++hits;
        }
    } else if (weapon->G == GG_MODULE) {
        if (mos > 6) {
            hits += mos - 6;
            mos = 6;
        }
        // Modules trade margin for hits readily, yet the loop stops once the margin is down to 2.
        while (mos >= 3 && Random(4) != 1) {
            --mos;
            ++hits;
        }
        // Added after the trades, so these 3 points stay margin and cannot be turned into hits.
        if (HasTalent(ATTACK_AMaster, NAS_KUNGFU)) mos += 3;
    }
    // Anything that is not a weapon pays a margin penalty, and a margin pushed below zero also
    // costs dice. A margin of -2 with 5 dice leaves 3 dice; at least one die remains.
    if (weapon->G != GG_WEAPON) {
        mos -= NON_WEAPON_MOS_PENALTY;
        if (mos < 0) dice = std::max<int32_t>(dice + mos, 1);
    } else if (weapon->S == GS_EMELEE) {
        mos += 2;
    }
    // When an attack carries both attributes, only the armor piercing bonus counts.
    if (HasAttackAttribute(r.AF.ATAT, AA_ARMORPIERCING)) mos += 2;
    else if (HasAttackAttribute(r.AF.ATAT, AA_ARMORIGNORE)) mos += 12;
}

// Called shots, critical hits, spotted weaknesses and the defender's
// talents.
void CriticalAndTalents(const EffectRequest& r, GearPtr originator, int32_t& mos, int32_t& dice) {
    // An attack that cannot call its shot loses 2 margin and skips the critical roll, the sniper
    // dice and the anatomist bonus.
    if (r.AF.CANTCALLSHOT) {
        mos -= 2;
    } else if (originator != nullptr) {
        const int32_t roll = RollStep(SkillValue(originator, 18));
        // The critical roll must beat the defence roll, but never less than CRITHITMINTAR, so a
        // helpless target does not make criticals automatic. A roll of 17 against 10 adds 7 / 5 +
        // 1 = 2 margin.
        const int32_t critTar = std::max<int32_t>(ATTACK_HIDEFROLL, CRITHITMINTAR);
        if (roll > critTar) mos += (roll - critTar) / 5 + 1;
        // The rank in skill 18 adds dice whether or not the critical roll succeeded, halved and
        // rounded down without the sniper talent.
        if (HasSkill(originator, 18)) {
            const int32_t rank = SkillRank(originator, 18);
            dice += HasTalent(originator, NAS_SNIPER) ? rank : rank / 2;
        }
        if (HasTalent(originator, NAS_ANATOMIST) && r.TARGET != nullptr &&
            NAttValue(r.TARGET->NA, NAG_GEAROPS, NAS_MATERIAL) == NAV_MEAT)
            mos += 1;
    }
    // The defender's talents count even when there is no originator, so they also soften
    // explosions.
    GearPtr tm = ATTACK_TMaster;
    if (tm == nullptr) return;
    if (tm->G == GG_CHARACTER && HasTalent(tm, NAS_HARDASNAILS)) mos -= 2;
    if (tm->G == GG_MECHA && HasTalent(tm, NAS_HULLDOWN)) {
        const int32_t mm = NAttValue(tm->NA, NAG_ACTION, NAS_MOVEMODE);
        if (mm == MM_WALK || mm == MM_ROLL) mos -= 3;
    }
}

// Works out margin, hits and dice, then deals the damage in one call. The order matters:
// HitsByKind may trade margin for hits, and CriticalAndTalents then adjusts only what is left. The
// final dice are written back into the request, where the caller can see them.
void ResolveHit(GameBoard* gb, EffectRequest& r, GearPtr originator, GearPtr weapon, const std::string& hiRollMsg,
                bool targetOK) {
    DefenceMessage(hiRollMsg, "Fail");
    if (originator != nullptr) {
        DoleExperienceFromTarget(ATTACK_AMaster, ATTACK_TMaster, 2);
        // A hit made with poor odds teaches more. Skill 3 with a modifier of -2 makes 1, below 5,
        // and earns a further (7 - 3 + 2) / 2 = 3.
        if ((int32_t)r.FXSKILL + r.FXMOD < 5)
            DoleExperienceFromTarget(ATTACK_AMaster, ATTACK_TMaster, (7 - (int32_t)r.FXSKILL - r.FXMOD) / 2);
    }
    int32_t mos = 0;
    // Only a master gear that is not a prop yields a margin from the rolls. Props and single parts
    // give a flat 0, or 2 with the gatecrasher talent. An area effect can land here with a roll
    // below the defence, so the margin may be negative.
    if (IsMasterGear(r.TARGET) && r.TARGET->G != GG_PROP) {
        mos = ((int32_t)ATTACK_ATTACKROLL - ATTACK_HIDEFROLL) / MOSMEASURE;
    } else {
        mos = HasTalent(originator, NAS_GATECRASHER) ? 2 : 0;
    }
    int32_t hits = (int32_t)r.FXOPTION + 1;
    int32_t dice = r.FXDICE;
    // Tested before the damage is dealt, so the blow that destroys a target still earns this,
    // while hitting a wreck does not.
    if (originator != nullptr && mos >= 1 && !Destroyed(r.TARGET)) {
        DoleExperienceFromTarget(originator, ATTACK_TMaster, 3 * mos);
        if (weapon != nullptr) DoleSkillExperience(originator, AttackSkillNeeded(weapon), 2);
    }
    if (weapon != nullptr) HitsByKind(r, weapon, hits, mos, dice);
    CriticalAndTalents(r, originator, mos, dice);
    ATTACK_MOS = Clamp16(mos);
    ATTACK_NUMBEROFHITS = Clamp16(hits);
    r.FXDICE = Clamp16(dice);
    // Kept from before the damage, so the reward below goes by what the target was when it was
    // struck.
    const bool wasMaster = IsMasterGear(r.TARGET);
    ATTACK_DAMAGEDONE =
        DamageGear(gb, r.TARGET, weapon, r.FXDICE, ATTACK_MOS, ATTACK_NUMBEROFHITS, r.AF.ATAT);
    // A target that was already out of action before the hit gives no reward for being finished
    // off.
    if (originator == nullptr || !targetOK) return;
    if (r.TARGET->G == GG_MECHA && !GearOperational(r.TARGET)) DoleExperience(originator, r.TARGET, 45);
    else if (r.TARGET->G != GG_MECHA && wasMaster && Destroyed(r.TARGET)) DoleExperience(originator, r.TARGET, 45);
    else if (!wasMaster && Destroyed(r.TARGET)) DoleExperience(originator, 1);
}

// The overload and status effects a hit carries.
void CarriedEffects(GameBoard* gb, EffectRequest& r) {
    // A mecha rolls its carried effects with skill 17; other attackers keep the skill of the
    // attack itself.
    if (ATTACK_AMaster != nullptr && ATTACK_AMaster->G == GG_MECHA) r.FXSKILL = SkillValue(ATTACK_AMaster, 17);
    // The hit has already landed, so dodging, blocking and the like are switched off and the
    // target can only resist.
    r.AF.CANDODGE = r.AF.CANBLOCK = r.AF.CANPARRY = r.AF.CANINTERCEPT = r.AF.CANECM = false;
    r.AF.CANRESIST = true;
    if (HasAttackAttribute(r.AF.ATAT, AA_OVERLOAD)) {
        // Done before the dice are set to 1 below, so the overload still works with the full dice
        // of the hit.
        EffectRequest o = r;
        o.FXTYPE = FX_OVERLOAD;
        ProcessOverloadEffect(gb, o);
    }
    r.FXTYPE = FX_CAUSESTATUSFX;
    r.FXDICE = 1;
    // FXOPTION now holds the number of the status, counted from 1, and no longer the extra shots.
    // Each status named in the attack's attributes gets its own roll.
    for (int16_t n = 1; n <= NUM_STATUS_FX; ++n) {
        r.FXOPTION = n;
        if (AStringHasBString(r.AF.ATAT, SX_NAME[n])) ProcessStatusEffect(gb, r);
    }
}

}  // namespace

// Resolves one attack on one target and leaves the outcome in the shared ATTACK_ variables, which
// the next call overwrites. They are set even when the target is missing, so no pilot or master of
// an earlier target lingers. The request is a copy, so changes to dice or target stay inside this
// call.
void ProcessAttackEffect(GameBoard* gb, EffectRequest r) {
    ATTACK_TPilot = Live(LocatePilot(r.TARGET));
    ATTACK_TPILOTOK = ATTACK_TPilot != nullptr && NotDestroyed(ATTACK_TPilot);
    if (!GearPresent(r.TARGET)) r.TARGET = nullptr;
    // Without a called shot the whole gear is attacked, not the part that was passed in. The pilot
    // was looked up first, from the target as given.
    if (r.AF.CANTCALLSHOT && r.TARGET != nullptr) r.TARGET = FindRoot(r.TARGET);
    GearPtr originator = Live(r.ORIGINATOR);
    GearPtr weapon = Live(r.WEAPON);
    ATTACK_AMaster = Live(FindRoot(originator));
    ATTACK_TMaster = Live(FindRoot(r.TARGET));
    // False when the target's root is the pilot itself, so a character on foot is not counted as
    // both pilot and machine.
    ATTACK_TMASTEROK = ATTACK_TMaster != nullptr && NotDestroyed(ATTACK_TMaster) && ATTACK_TMaster != ATTACK_TPilot;
    // Remembered from before the damage; the crash test at the end compares against it.
    ATTACK_TMASTERMOVE = ATTACK_TMaster != nullptr && BaseMoveRate(ATTACK_TMaster) >= 1;
    ATTACK_ATTACKERDAMAGE = 0;
    ATTACK_ATTSKILLRANK = r.FXSKILL;
    if (r.TARGET == nullptr) return;
    const bool targetOK = GearOperational(r.TARGET);
    ATTACK_ATTACKROLL = Clamp16((int32_t)RollStep(r.FXSKILL) + r.FXMOD);
    std::string hiRollMsg;
    ATTACK_HIDEFROLL = AttemptDefenses(gb, ATTACK_TMaster, weapon, ATTACK_ATTACKROLL, r.AF, hiRollMsg);
    if (HasAreaEffect(r.AF.ATAT)) {
        // An area effect is never avoided, only weakened.
        if (ATTACK_ATTACKROLL < 1) ATTACK_ATTACKROLL = 1;
        // Each halving of the defence also halves the dice until the attack roll is enough. Attack
        // 5 against 18 takes two steps, 18 to 9 to 4, so 12 dice become 3. With 3 dice the same
        // steps leave 0, which counts as a miss. The floor of 1 above keeps the loop finite: t
        // never falls below 0, so a negative roll would never be reached.
        int32_t t = ATTACK_HIDEFROLL;
        while (t > ATTACK_ATTACKROLL) {
            t /= 2;
            r.FXDICE = (int16_t)(r.FXDICE / 2);
        }
        ATTACK_ITHIT = r.FXDICE >= 1;
    } else {
        // A tie goes to the defender.
        ATTACK_ITHIT = ATTACK_HIDEFROLL < ATTACK_ATTACKROLL;
    }
    if (ATTACK_ITHIT) {
        ResolveHit(gb, r, originator, weapon, hiRollMsg, targetOK);
    } else {
        DefenceMessage(hiRollMsg, "Success");
        ATTACK_DAMAGEDONE = 0;
        DoleExperienceFromTarget(ATTACK_TMaster, ATTACK_AMaster, 3);
    }
    if (!IsHiRollDrainMarker(hiRollMsg)) {
        GearPtr g = weapon != nullptr ? weapon : Live(r.ATTACKER);
        if (!r.FXDESC.empty()) Indicate_Attack_Effect(gb, g, r.FXDESC);
        else Indicate_Latest_Attack(gb, g);
    }
    if (ATTACK_ITHIT) CarriedEffects(gb, r);
    // A weapon of a smaller scale than the map leaves the terrain alone. After a hit the carried
    // effects have set the dice to 1, so the tile gets that; after a miss it gets the attack's
    // dice, weakened as an accident.
    if (weapon == nullptr || gb == nullptr || weapon->Scale >= gb->Scale)
        SceneryChewing(gb, r.TX, r.TY, r.FXDICE, !ATTACK_ITHIT, r.AF.ATAT);
    // Looked up again because the damage may have taken the target away. Only a gear that could
    // move before this attack and cannot now crashes, so one already immobile does not crash
    // twice.
    GearPtr tRoot = Live(FindRoot(r.TARGET));
    if (ATTACK_TMASTERMOVE && tRoot != nullptr && BaseMoveRate(tRoot) == 0) {
        Crash(gb, tRoot);
        // Shown one event after the result of the attack.
        ++EFFECTS_EVENT_ORDER;
        RecordAnnouncement(ReplaceHash(I18N_MsgString("ProcessAttackEffect", "crashed"), PilotName(tRoot)));
        --EFFECTS_EVENT_ORDER;
    }
}

void ProcessStatusEffect(GameBoard* gb, EffectRequest r) {
    GearPtr tm = Live(FindRoot(Live(r.TARGET)));
    if (tm == nullptr || !GearActive(tm)) return;
    if (r.FXOPTION < 1 || r.FXOPTION > NUM_STATUS_FX) return;
    GearPtr weapon = Live(r.WEAPON);
    // A weapon of a smaller scale than its target cannot inflict a status on it.
    if (weapon != nullptr && weapon->Scale < tm->Scale) return;
    const int32_t material = NAttValue(tm->NA, NAG_GEAROPS, NAS_MATERIAL);
    // The range test guards the table lookup, which has entries for materials 0 to 2 only.
    if (material < 0 || material > 2 || !SX_VUNERABILITY[r.FXOPTION][material]) return;
    const int16_t attack = RollStep(r.FXSKILL);
    std::string hiRollMsg;
    const int16_t def = AttemptDefenses(gb, r.TARGET, weapon, attack, r.AF, hiRollMsg);
    if (def < attack) {
        DefenceMessage(hiRollMsg, "Fail");
        // A lasting status (-1) stays lasting when it strikes again.
        if (NAttValue(tm->NA, NAG_STATUSEFFECT, r.FXOPTION) != -1)
            AddNAtt(tm->NA, NAG_STATUSEFFECT, r.FXOPTION, r.FXDICE);
        RecordAnnouncement(
            ReplaceHash(SAttValue(FX_MESSAGES, "Status_Announce" + std::to_string(r.FXOPTION)), GearName(tm)));
    } else {
        DefenceMessage(hiRollMsg, "Success");
    }
}

void ProcessOverloadEffect(GameBoard* gb, EffectRequest r) {
    GearPtr tm = Live(FindRoot(Live(r.TARGET)));
    if (tm == nullptr || !GearActive(tm) || tm->G != GG_MECHA) return;
    const int16_t attack = RollStep(r.FXSKILL);
    std::string hiRollMsg;
    const int16_t def = AttemptDefenses(gb, r.TARGET, Live(r.WEAPON), attack, r.AF, hiRollMsg);
    if (attack > def) {
        DefenceMessage(hiRollMsg, "Fail");
        // Both the dice and the winning difference add heat: 6 dice with 14 against 7 give 6 + 2 +
        // 5 = 13, plus Random(6).
        AddNAtt(tm->NA, NAG_CONDITION, NAS_OVERLOAD,
                (int32_t)r.FXDICE + Random(r.FXDICE) + ((int32_t)attack - def) / 3 + 5);
        RecordAnnouncement(ReplaceHash(SAttValue(FX_MESSAGES, "Status_Overload"), GearName(tm)));
    } else {
        // A defended overload still heats the mecha a little, silently.
        DefenceMessage(hiRollMsg, "Success");
        AddNAtt(tm->NA, NAG_CONDITION, NAS_OVERLOAD, Random(r.FXDICE) + 2);
    }
}

// ---------------------------------------------------------------------------
// The attack itself

void AttackSingleTarget(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, int16_t aMod,
                        const std::string& atAt) {
    // The area routines call this once per target, so the attacker gains skill experience for each
    // gear reached, hit or not.
    if (!GearPresent(attacker) || !GearPresent(target)) return;
    const EffectRequest r = FillAttackRequest(gb, attacker, target, atOp, aMod, atAt);
    DoleSkillExperience(r.ORIGINATOR, AttackSkillNeeded(attacker), 1);
    ProcessAttackEffect(gb, r);
}

void DoDirectFireAttack(GameBoard* gb, GearPtr attacker, GearPtr target, int32_t x, int32_t y, int32_t z,
                        int16_t atOp, int16_t aMod, const std::string& atAt) {
    if (!GearPresent(attacker)) return;
    GearPtr master = FindMaster(attacker);
    GearPtr root = FindRoot(attacker);
    const std::string sprite = SAttValue(attacker->SA, SDL_POINTANIMATION);
    // Recorded before the event counter moves on, so the shot is shown ahead of its result.
    Add_Shot_Precisely(gb, master != nullptr ? LocX(master) : 0, master != nullptr ? LocY(master) : 0,
                       MekAltitude(gb, root), x, y, z, sprite);
    const EffectRequest r = FillAttackRequest(gb, attacker, target, atOp, aMod, atAt);
    if (GearPresent(target)) {
        RecordAnnouncement(ReplaceHash(I18N_MsgString("DoDirectFireAttack", "attacks"), PilotName(master),
                                       PilotName(FindMaster(target)), r.FXNAME));
        ++EFFECTS_EVENT_ORDER;
        DoleSkillExperience(r.ORIGINATOR, AttackSkillNeeded(attacker), 1);
        ProcessAttackEffect(gb, r);
        return;
    }
    // With no target the shot goes into the ground, where a weapon smaller than the map's scale
    // has no effect and is not announced.
    if (gb != nullptr && attacker->Scale < gb->Scale) return;
    const char* key = attacker->Stat[STAT_MAGAZINE] > 0 ? "fires" : "attack";
    RecordAnnouncement(
        ReplaceHash(I18N_MsgString("DoDirectFireAttack", key), PilotName(master), GearName(attacker)));
    ++EFFECTS_EVENT_ORDER;
    Add_Point_Animation(x, y, z, GS_DAMAGINGHIT, sprite);
    // The tile was aimed at, so this is no accident and the damage is not cut by the extra random
    // draw.
    SceneryChewing(gb, x, y, Clamp16((int32_t)WeaponDC(attacker, atOp) + 2), false, atAt);
}

// Adds up the ratings of the working engines in the list and everything mounted below it, high
// output engines counting double: a high output engine of 5 and a plain one of 3 give 13. A
// destroyed gear or a cockpit is skipped with all it contains, and carried inventory is not
// searched.
int32_t SeekPartAlongTrack(GearPtr list) {
    int64_t total = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!NotDestroyed(g) || g->G == GG_COCKPIT) continue;
        if (g->G == GG_SUPPORT && g->S == GS_ENGINE)
            total += g->Stat[STAT_ENGINESUBTYPE] == EST_HIGHOUTPUT ? 2 * (int64_t)g->V : g->V;
        total += SeekPartAlongTrack(g->SubCom);
    }
    return Clamp32(total);
}

namespace {

// Heats the mecha that fired, less what its engine or body absorbs. A weapon of 8 with burst value
// 2 makes 10, tripled by hyper to 30 and doubled by an area effect to 60; one scale below its
// mecha it falls to 15, and a mecha of 7 absorbs all but 8.
void WeaponHeat(GearPtr master, GearPtr attacker) {
    if (master->G != GG_MECHA || attacker->G != GG_WEAPON) return;
    if (attacker->S != GS_EMELEE && attacker->S != GS_BEAMGUN) return;
    int64_t heat = (int64_t)attacker->V + attacker->Stat[STAT_BURSTVALUE];
    if (HasAttackAttribute(WeaponAttackAttributes(attacker), AA_HYPER)) heat *= 3;
    if (HasAreaEffect(attacker)) heat *= 2;
    // Each scale the weapon is below its mecha divides the heat by four.
    for (int s = attacker->Scale; s < master->Scale; ++s) heat /= 4;
    if (!SAttValue(master->SA, "CUSTOM_ENGINE").empty()) {
        heat -= SeekPartAlongTrack(master->SubCom);
    } else {
        GearPtr engine = SeekGear(master, GG_SUPPORT, GS_ENGINE, true);
        if (engine != nullptr && engine->Stat[STAT_ENGINESUBTYPE] == EST_HIGHOUTPUT) heat /= 2;
        if (CHEAT_MECHACUSTOMIZE_FREESUPPORT) heat -= engine != nullptr ? engine->V : 0;
        else heat -= master->V;
    }
    // Even a fully absorbed shot adds 1.
    AddNAtt(master->NA, NAG_CONDITION, NAS_OVERLOAD, Clamp32(std::max<int64_t>(heat, 1)));
}

// Returns the list head itself, not a copy, so that taking out the first gear updates the parent.
// A gear without a parent gets a shared empty list; the callers test for a parent first.
GearPtr& ParentList(GearPtr g) {
    static GearPtr none = nullptr;
    if (g->Parent == nullptr) return none;
    return IsInvCom(g) ? g->Parent->InvCom : g->Parent->SubCom;
}

}  // namespace

void PostAttackCleanup(GameBoard* gb, GearPtr attacker, int32_t tx, int32_t ty, int32_t tz) {
    if (!GearPresent(attacker)) return;
    // Found while the weapon is still attached; once it is unlinked below, the thrower could not
    // be reached from it.
    GearPtr master = FindRoot(attacker);
    WeaponHeat(master, attacker);
    // Must be read before the strain and mental costs, since Check_DrainMaxHP compares against it.
    const int32_t maxHPBefore = GearOperational(master) ? GearMaxDamage(master) : 0;
    const std::string atAt = WeaponAttackAttributes(attacker);
    if (HasAttackAttribute(atAt, AA_STRAIN)) AddStaminaDown(master, 10);
    if (HasAttackAttribute(atAt, AA_COMPLEX)) AddMentalDown(master, HasAttackAttributeNum(atAt, AA_COMPLEX));
    std::string msg;
    if (Check_DrainMaxHP(gb, master, maxHPBefore, msg) && !msg.empty()) RecordAnnouncement(msg);
    // What follows is for weapons that leave the hand; any other attack is finished here.
    if (!MustBeThrown(gb, master, attacker, tx, ty)) return;
    if (attacker->G == GG_AMMO) {
        AddNAtt(attacker->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 1);
        // Removed once every charge is spent, or more than that.
        if (NAttValue(attacker->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT) >= attacker->Stat[STAT_AMMOPRESENT] &&
            attacker->Parent != nullptr)
            RemoveGear(ParentList(attacker), attacker);
        return;
    }
    if (HasAttackAttribute(atAt, AA_RETURNING)) {
        ++EFFECTS_EVENT_ORDER;
        // The shot is drawn backwards, from the target to the thrower, and the weapon stays where
        // it was mounted.
        Add_Shot_Precisely(gb, tx, ty, tz, LocX(master), LocY(master), MekAltitude(gb, master),
                           SAttValue(attacker->SA, SDL_POINTANIMATION));
        return;
    }
    if (gb == nullptr || attacker->Parent == nullptr) return;
    // Unlinked from its owner before it joins the board's list, as a gear belongs to one list at a
    // time. It then lies on the target tile under the thrower's team.
    DelinkGear(ParentList(attacker), attacker);
    // A gear placed on the board gets the next free unique id.
    SetNAtt(attacker->NA, NAG_EPISODEDATA, NAS_UID, Clamp32(int64_t{MaxIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID)} + 1));
    AppendGear(gb->Meks, attacker);
    SetNAtt(attacker->NA, NAG_LOCATION, NAS_X, tx);
    SetNAtt(attacker->NA, NAG_LOCATION, NAS_Y, ty);
    SetNAtt(attacker->NA, NAG_LOCATION, NAS_TEAM, NAttValue(master->NA, NAG_LOCATION, NAS_TEAM));
}

void DoAttack(GameBoard* gb, GearPtr attacker, GearPtr target, int32_t x, int32_t y, int32_t z, int16_t atOp,
              int16_t aMod) {
    if (!GearPresent(attacker)) return;
    // Done before the shot is checked, so a refused attack leaves an empty history and not the
    // previous one.
    ClearAttackHistory();
    const std::string atAt = WeaponAttackAttributes(attacker);
    GearPtr ammo = nullptr;
    if (!ClearAttack(gb, attacker, ammo, atOp)) return;
    Record_SoundEffect(GetName_SoundEffect("Fire", attacker));
    if (!GearPresent(target)) target = nullptr;
    GearPtr tRoot = FindRoot(target);
    if (tRoot != nullptr) {
        // A target overrides the coordinates passed in: the aim point becomes the tile and
        // altitude of its root. The cleanup at the end uses the same point for a thrown weapon.
        x = LocX(tRoot);
        y = LocY(tRoot);
        z = MekAltitude(gb, tRoot);
    }
    // The first match wins, so an attack with several attributes is resolved once: attacks that do
    // no damage come first, then swarm, blast and line.
    if (NonDamagingAttack(atAt)) DoSTCAttack(gb, attacker, ammo, x, y, atOp, aMod, atAt);
    else if (HasAttackAttribute(atAt, AA_SWARMATTACK)) DoSwarmAttack(gb, attacker, x, y, atOp, aMod, atAt);
    else if (HasAttackAttribute(atAt, AA_BLASTATTACK)) DoBlastAttack(gb, attacker, x, y, atOp, aMod, atAt);
    else if (HasAttackAttribute(atAt, AA_LINEATTACK)) DoLineAttack(gb, attacker, x, y, z, atOp, aMod, atAt);
    else DoDirectFireAttack(gb, attacker, target, x, y, z, atOp, aMod, atAt);
    GearPtr master = FindRoot(attacker);
    if (master != nullptr) {
        const int32_t ct = gb != nullptr ? gb->ComTime : 0;
        // The attacker may act again only after its reaction time, counted from the current combat
        // time.
        SetNAtt(master->NA, NAG_ACTION, NAS_CALLTIME, Clamp32((int64_t)ct + ReactionTime(master)));
        if (tRoot != nullptr && gb != nullptr)
            DeclarationOfHostilities(gb, NAttValue(master->NA, NAG_LOCATION, NAS_TEAM),
                                     NAttValue(tRoot->NA, NAG_LOCATION, NAS_TEAM));
    }
    // Has to come last, because it may remove spent ammo or move the weapon to the board.
    PostAttackCleanup(gb, attacker, x, y, z);
}
