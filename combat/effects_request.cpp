// The request every attack travels in, the attack state, and readying one
// attack of a weapon.
#include <algorithm>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"

// These are globals, so a value written for one attack stays until something overwrites it.
// ClearAttack and FillAttackRequest neither read nor set them.
int16_t ATTACK_ATTACKROLL = 0;
int16_t ATTACK_HIDEFROLL = 0;
bool ATTACK_ITHIT = false;
bool ATTACK_PARRY = false;
bool ATTACK_RESIST = false;
int32_t ATTACK_DAMAGEDONE = 0;
int16_t ATTACK_MOS = 0;
int16_t ATTACK_NUMBEROFHITS = 0;
int16_t ATTACK_ATTSKILLRANK = 0;
int16_t ATTACK_DEFSKILLRANK = 0;
int32_t ATTACK_ATTACKERDAMAGE = 0;
GearPtr ATTACK_AMaster = nullptr;
GearPtr ATTACK_TMaster = nullptr;
GearPtr ATTACK_TPilot = nullptr;
bool ATTACK_TMASTEROK = false;
bool ATTACK_TPILOTOK = false;
bool ATTACK_TMASTERMOVE = false;

namespace {

// The kind is tested before the subtype, so ammunition that shares a subtype number with a weapon
// does not match, and a null gear gives false.
bool IsWeaponOf(GearPtr g, std::initializer_list<int16_t> subtypes) {
    return g != nullptr && g->G == GG_WEAPON && std::find(subtypes.begin(), subtypes.end(), g->S) != subtypes.end();
}

}  // namespace

// Readies one attack by choosing its ammunition, charging the rounds and starting the recharge. An
// attack uses atOp + 1 rounds, and atOp may come back changed, so the caller must go on with the
// returned value.
bool ClearAttack(GameBoard* gb, GearPtr attacker, GearPtr& ammo, int16_t& atOp) {
    ammo = nullptr;
    if (!GearPresent(attacker)) return false;
    bool ok = ReadyToFire(gb, FindRoot(attacker), attacker);
    if (ok && attacker->G == GG_WEAPON) {
        // Missiles need ammunition, ballistic weapons only when they have a magazine. Other
        // weapons pass with ammo left null.
        if (attacker->S == GS_MISSILE || (attacker->S == GS_BALLISTIC && attacker->Stat[STAT_MAGAZINE] > 0)) {
            ammo = LocateGoodAmmo(attacker);
            if (ammo == nullptr) {
                ok = false;
            } else {
                const int32_t left =
                    ammo->Stat[STAT_AMMOPRESENT] - NAttValue(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
                // Shortens a burst to the rounds left. With 10 present, 7 spent and atOp 4, left
                // is 3, below the 5 wanted, so atOp becomes 2 and the next line charges 3 rounds.
                if (atOp > 0 && left < atOp + 1) atOp = Clamp16(std::max<int32_t>(left - 1, 0));
                AddNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, atOp + 1);
            }
        }
    } else if (attacker->G == GG_AMMO) {
        // Ammunition used as the attacker takes its burst from its own stat, whatever the caller
        // passed.
        atOp = attacker->Stat[STAT_BURSTVALUE];
    }
    if (ok) {
        const int32_t ct = gb != nullptr ? gb->ComTime : 0;
        // Stores the clock time at which recharging ends, not a duration. It comes after the burst
        // was shortened because RechargeTime depends on atOp.
        SetNAtt(attacker->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, Clamp32((int64_t)ct + RechargeTime(attacker, atOp)));
    }
    return ok;
}

EffectRequest FillAttackRequest(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t atOp, int16_t aMod,
                                const std::string& atAt) {
    EffectRequest r;
    // Absent gears become null here, so the later tests need only compare with null.
    if (!GearPresent(attacker)) attacker = nullptr;
    if (!GearPresent(target)) target = nullptr;
    r.FXNAME = GearName(attacker);
    r.FXTYPE = FX_DODAMAGE;
    r.ORIGINATOR = FindRoot(attacker);
    r.ATTACKER = attacker;
    r.WEAPON = attacker;
    r.TARGET = target;
    const bool flail = HasAttackAttribute(atAt, AA_FLAIL);
    r.AF.CANTCALLSHOT = NoCalledShots(atAt, atOp);
    r.AF.CANDODGE = true;
    r.AF.CANBLOCK = !flail;
    // A flail rules out block and parry but leaves dodge. Otherwise only weapons outside the two
    // melee subtypes rule out parry; an attacker that is no weapon keeps it.
    r.AF.CANPARRY = !flail && !(attacker != nullptr && attacker->G == GG_WEAPON && attacker->S != GS_MELEE &&
                                attacker->S != GS_EMELEE);
    r.AF.CANRESIST = false;
    r.AF.CANINTERCEPT = IsWeaponOf(attacker, {GS_MISSILE});
    r.AF.CANECM = IsWeaponOf(attacker, {GS_BALLISTIC, GS_BEAMGUN, GS_MISSILE});
    r.AF.ATAT = atAt;
    int32_t mod = aMod;
    GearPtr tRoot = FindRoot(target);
    if (target != nullptr && tRoot != nullptr) {
        r.TX = Clamp16(NAttValue(tRoot->NA, NAG_LOCATION, NAS_X));
        r.TY = Clamp16(NAttValue(tRoot->NA, NAG_LOCATION, NAS_Y));
        // Target modifiers are added only when there is a target; otherwise FXMOD starts from aMod
        // alone.
        mod += CalcTotalModifiers(gb, attacker, target, atOp, atAt);
    }
    int32_t dice = WeaponDC(attacker, atOp);
    const int16_t skill = AttackSkillNeeded(attacker);
    r.FXSKILL = SkillValue(r.ORIGINATOR, skill);
    r.FXOPTION = atOp;
    r.FXDESC.clear();
    r.FXMOD = Clamp16(mod);
    r.FXDICE = Clamp16(dice);
    // FunkyMartialArts gets the whole request, so skill, modifier and dice must be filled in
    // first. The unseen bonus below reads both numbers back from the request to build on any
    // change.
    if (skill == 9) FunkyMartialArts(gb, r);
    // An attacker the target cannot see strikes harder and surer.
    if (GearPresent(r.ORIGINATOR) && tRoot != nullptr && !MekCanSeeTarget(gb, tRoot, r.ORIGINATOR)) {
        mod = r.FXMOD;
        dice = r.FXDICE;
        if (HasTalent(r.ORIGINATOR, NAS_NINJITSU)) {
            mod += 10;
            // Integer division drops the fraction: 7 dice become 10 here, or 8 in the branch
            // below.
            dice = dice * 3 / 2;
        } else {
            mod += 5;
            dice = dice * 5 / 4;
        }
        r.FXMOD = Clamp16(mod);
        r.FXDICE = Clamp16(dice);
    }
    return r;
}
