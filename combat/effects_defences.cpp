// The target's best defence against an attack roll.
#include "board/locale.h"
#include "combat/action.h"
#include "combat/effects.h"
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
#include "kinds/hvguard.h"
#include "kinds/hvsensor.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"

namespace {

constexpr int16_t SKILL_MECHAFIGHTING = 4;
constexpr int16_t SKILL_MECHAPILOTING = 5;
constexpr int16_t SKILL_ARMEDCOMBAT = 8;
constexpr int16_t SKILL_MARTIALARTS = 9;
constexpr int16_t SKILL_DODGE = 10;
constexpr int16_t SKILL_EWARFARE = 17;
constexpr int16_t SKILL_RESISTANCE = 36;
// Added to the board clock at each shield block attempt: a shield used at clock 100 is ready again
// at 120.
constexpr int16_t SHIELD_RECHARGE = 20;

std::string Msg(const char* section, const std::string& key) { return I18N_MsgString(section, key); }

// Without a board the clock reads 0, so a shield with a stored recharge time above 0 then counts
// as not ready.
int32_t ClockOf(const GameBoard* gb) { return gb != nullptr ? gb->ComTime : 0; }

// With no attacker this is the lowest int16_t value, so the callers' "at least the attacker's
// scale" tests pass for gears of any scale.
int16_t ScaleOf(GearPtr attacker) { return attacker != nullptr ? attacker->Scale : INT16_MIN; }

// Depth-first over a gear, its components, its inventory, then its next
// sibling; the subtree of a destroyed gear is skipped.  The first or the
// most accurate gear that passes the test.
template <typename Test>
void WalkDefenceGear(GearPtr list, Test& test) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        // The continue moves on to the next sibling, so a wreck hides its own contents but not the
        // gears listed after it.
        if (!GearPresent(g) || !NotDestroyed(g)) continue;
        test(g);
        WalkDefenceGear(g->SubCom, test);
        WalkDefenceGear(g->InvCom, test);
    }
}

// Components are searched before the inventory, and tMaster itself is not tested. The walk does
// not stop at a hit; the check for a null found keeps the first shield.
GearPtr SeekShield(GameBoard* gb, GearPtr tMaster, GearPtr attacker) {
    GearPtr found = nullptr;
    auto test = [&](GearPtr g) {
        if (found == nullptr && g->G == GG_SHIELD && InGoodModule(g) &&
            ClockOf(gb) >= NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE) && g->Scale >= ScaleOf(attacker))
            found = g;
    };
    WalkDefenceGear(tMaster->SubCom, test);
    WalkDefenceGear(tMaster->InvCom, test);
    return found;
}

// Only a strictly higher accuracy replaces the best gear, so on a tie the one met first stays. The
// null check lets a gear with negative accuracy win when it is the only one that fits.
template <typename Fits>
GearPtr SeekMostAccurate(GearPtr tMaster, Fits fits) {
    GearPtr best = nullptr;
    auto test = [&](GearPtr g) {
        if (fits(g) && (best == nullptr || g->Stat[STAT_ACCURACY] > best->Stat[STAT_ACCURACY])) best = g;
    };
    WalkDefenceGear(tMaster->SubCom, test);
    WalkDefenceGear(tMaster->InvCom, test);
    return best;
}

// The G test completes the callers' own tests: AttemptParry compares only S before calling this,
// and an S value has its meaning only together with G.
bool ReadyDefenceWeapon(GameBoard* gb, GearPtr g, GearPtr attacker) {
    return g->G == GG_WEAPON && ReadyToFire(gb, nullptr, g) && InGoodModule(g) && g->Scale >= ScaleOf(attacker);
}

// Accepts null and answers false, so callers need not check for a missing gear first.
bool IsEnergyBlade(GearPtr g) { return g != nullptr && g->G == GG_WEAPON && g->S == GS_EMELEE; }

// Leaves the rank in the global ATTACK_DEFSKILLRANK, which most of the Attempt functions read back
// for their roll. Each defence overwrites it, so after a whole run it holds the rank of the last
// one that got this far.
int16_t DefenceRank(GearPtr tMaster, int16_t skill) {
    ATTACK_DEFSKILLRANK = SkillValue(tMaster, skill);
    return ATTACK_DEFSKILLRANK;
}

// Reached only after a successful parry or intercept. The weapon goes to ClearAttack with null
// ammo and an atOp of 0, and whatever the two locals hold afterwards is dropped.
void SpendAsOneAttack(GameBoard* gb, GearPtr weapon) {
    GearPtr ammo = nullptr;
    int16_t atOp = 0;
    ClearAttack(gb, weapon, ammo, atOp);
}

// One point of stamina; the drain message, if any, is added and marked.
void PayStamina(GameBoard* gb, GearPtr tMaster, std::string& announcement, std::string& hiRollMsg) {
    // Has to be read before the stamina is taken, because Check_DrainMaxHP is given the earlier
    // maximum. A gear that is not operational counts as 0.
    const int32_t before = GearOperational(tMaster) ? GearMaxDamage(tMaster) : 0;
    AddStaminaDown(tMaster, 1);
    std::string msg;
    if (Check_DrainMaxHP(gb, tMaster, before, msg)) {
        announcement += msg;
        if (!msg.empty()) hiRollMsg = HiRollDrainMarker();
    }
}

// The talent bonus raises only the step that is rolled, not the stored rank: a mecha of rank 7
// that flies with NAS_BORNTOFLY rolls step 10 while ATTACK_DEFSKILLRANK stays 7.
int16_t DodgeRoll(GearPtr tMaster) {
    int32_t value = 0;
    int16_t skill = SKILL_DODGE;
    if (tMaster->G == GG_MECHA) {
        skill = SKILL_MECHAPILOTING;
        value = DefenceRank(tMaster, skill);
        const int32_t mode = NAttValue(tMaster->NA, NAG_ACTION, NAS_MOVEMODE);
        if (mode == MM_WALK && HasTalent(tMaster, NAS_SUREFOOTED)) value += 2;
        else if (mode == MM_FLY && HasTalent(tMaster, NAS_BORNTOFLY)) value += 3;
        else if (mode == MM_ROLL && HasTalent(tMaster, NAS_ROADHOG)) value += 2;
    } else {
        value = DefenceRank(tMaster, skill);
    }
    const int16_t roll = RollStep(Clamp16(value));
    DoleSkillExperience(tMaster, skill, 1);
    return roll;
}

// The running best roll and the messages of one AttemptDefenses call.
struct DefenceRun {
    GameBoard* gb;
    GearPtr tMaster;
    int16_t skRoll;
    int16_t hiDefRoll = 0;
    std::string announcement;
    // A reference to the caller's string, so changes show there at once and the string must
    // outlive the run.
    std::string& hiRollMsg;

    // Takes a defence's roll; flag (if any) tells whether it succeeded.
    void Take(int16_t roll, bool* flag, const char* key, bool gearFound, GearPtr gear, bool withGear) {
        // Taken before hiDefRoll changes. A tie counts as best for the messages only: with a best
        // of 12, another 12 replaces hiRollMsg but leaves hiDefRoll and the flag alone.
        const bool best = roll >= hiDefRoll;
        // Without its gear a defence changes nothing, not even the messages.
        if (withGear && !gearFound) return;
        // With skRoll 15 and a best of 9, a roll of 12 becomes the best but its flag stays false,
        // while a 16 sets it true. A true flag is not reset by a later row, since the run is then
        // no longer open.
        if (roll > hiDefRoll) {
            hiDefRoll = roll;
            if (flag != nullptr) *flag = hiDefRoll >= skRoll;
        }
        if (!CHEAT_PRINT_ATTEMPTDEFENSES) return;
        std::string status;
        if (best) {
            status = Msg("AttemptDefenses", "Ready");
            hiRollMsg = Msg("AttemptDefenses_DR", key);
        } else {
            status = Msg("AttemptDefenses", "Misfire");
        }
        if (withGear) {
            announcement += ReplaceHash(Msg("AttemptDefenses_with_DefGear", key), status, GearName(gear));
        } else {
            announcement += ReplaceHash(Msg("AttemptDefenses", key), status, std::string());
        }
    }
    // A tie goes to the defender: with skRoll 15, a best roll of 15 already ends the search.
    bool Open() const { return hiDefRoll < skRoll; }
};

enum class Defence { Dodge, ECM, Shield, Intercept, Parry, Resist, HapKiDo, StuntDriving };
enum class DefenceFlag { None, Parry, Resist };

// The defences in the order they are tried: the attack flag that allows
// each, the result flag its success sets, its message key, and whether it
// is made with a gear of the defender.
struct DefenceRow {
    Defence defence;
    // A pointer to member, so the loop can test each row's own permission with af.*row.allowedBy.
    bool AttackFlags::*allowedBy;
    DefenceFlag flag;
    const char* key;
    bool withGear;
};
// Dodge has to stay first, because its roll is assigned to hiDefRoll instead of being compared
// with it. CANBLOCK and CANDODGE each allow a second, talent-based defence at the end, which is
// reached only while the earlier ones have fallen short.
constexpr DefenceRow DEFENCE_ORDER[8] = {
    {Defence::Dodge, &AttackFlags::CANDODGE, DefenceFlag::None, "Dodge", false},
    {Defence::ECM, &AttackFlags::CANECM, DefenceFlag::None, "ECM", true},
    {Defence::Shield, &AttackFlags::CANBLOCK, DefenceFlag::Parry, "Shield", true},
    {Defence::Intercept, &AttackFlags::CANINTERCEPT, DefenceFlag::Parry, "Intercept", true},
    {Defence::Parry, &AttackFlags::CANPARRY, DefenceFlag::Parry, "Parry", true},
    {Defence::Resist, &AttackFlags::CANRESIST, DefenceFlag::Resist, "Resist", false},
    {Defence::HapKiDo, &AttackFlags::CANBLOCK, DefenceFlag::Parry, "HapKiDo", false},
    {Defence::StuntDriving, &AttackFlags::CANDODGE, DefenceFlag::None, "StuntDriving", false},
};

}  // namespace

// Built from a count and a character because a "\0" literal would convert to an empty string. The
// result has size 1 and so differs from a cleared message.
std::string HiRollDrainMarker() { return std::string(1, '\0'); }

bool IsHiRollDrainMarker(const std::string& hiRollMsg) { return hiRollMsg.size() == 1 && hiRollMsg[0] == '\0'; }

// Tries the permitted defences in table order until the best roll reaches skRoll, and returns that
// best roll. How the attack was stopped is told apart from it by ATTACK_PARRY and ATTACK_RESIST,
// and hiRollMsg carries the text or the drain marker. An absent target returns 0 before the flags
// and the message are reset.
int16_t AttemptDefenses(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, const AttackFlags& af,
                        std::string& hiRollMsg) {
    if (!GearPresent(tMaster)) return 0;
    // From here on a null attacker is the one form of "no attacker" that the helpers have to
    // handle.
    if (!GearPresent(attacker)) attacker = nullptr;
    hiRollMsg.clear();
    ATTACK_PARRY = false;
    ATTACK_RESIST = false;
    // Decided before anything is rolled, so this evasion costs no stamina, earns no experience and
    // leaves both flags false.
    if (HasAttackAttribute(af.ATAT, AA_NOMETAL) && NAttValue(tMaster->NA, NAG_GEAROPS, NAS_MATERIAL) == NAV_METAL)
        return DEFENCE_ALWAYS_EVADED;
    DefenceRun run{gb, tMaster, skRoll, 0, std::string(), hiRollMsg};
    for (const DefenceRow& row : DEFENCE_ORDER) {
        if (!(af.*row.allowedBy)) continue;
        // Dodge is exempt so that it is rolled even when skRoll is 0 or less and the run is closed
        // from the start. For the others the loop ends here, which also spares shields and weapons
        // from being used needlessly.
        if (row.defence != Defence::Dodge && !run.Open()) break;
        GearPtr gear = nullptr;
        int16_t roll = 0;
        switch (row.defence) {
            case Defence::Dodge:
                run.hiDefRoll = DodgeRoll(tMaster);
                if (CHEAT_PRINT_ATTEMPTDEFENSES) {
                    hiRollMsg = Msg("AttemptDefenses_DR", row.key);
                    run.announcement += ReplaceHash(Msg("AttemptDefenses", row.key), Msg("AttemptDefenses", "Ready"),
                                                    std::string());
                }
                // Continues the loop, not just the switch, so the dodge bypasses Take.
                continue;
            // The gear comes back through the last argument. If it stays null, Take ignores the 0
            // returned, so a missing ECM, shield or weapon is not reported as a failed try.
            case Defence::ECM: roll = AttemptEWBlock(gb, tMaster, attacker, skRoll, gear); break;
            case Defence::Shield: roll = AttemptShieldBlock(gb, tMaster, attacker, skRoll, gear); break;
            case Defence::Intercept: roll = AttemptIntercept(gb, tMaster, attacker, skRoll, gear); break;
            case Defence::Parry: roll = AttemptParry(gb, tMaster, attacker, skRoll, gear); break;
            case Defence::Resist: roll = AttemptResist(gb, tMaster); break;
            case Defence::HapKiDo:
                // A defender who does not qualify skips the row without a roll or a message.
                // Stamina must be above 0 because the attempt costs one point.
                if (tMaster->G != GG_CHARACTER || !HasTalent(tMaster, NAS_HAPKIDO) || CharCurrentStamina(tMaster) <= 0)
                    continue;
                roll = RollStep(DefenceRank(tMaster, SKILL_MARTIALARTS));
                // Paid before the roll is judged, so the point is gone even if the roll does not
                // help.
                PayStamina(gb, tMaster, run.announcement, hiRollMsg);
                break;
            case Defence::StuntDriving:
                // Needs a mecha moving at full speed, besides the talent and some stamina.
                if (tMaster->G != GG_MECHA || !HasTalent(tMaster, NAS_STUNTDRIVING) ||
                    NAttValue(tMaster->NA, NAG_ACTION, NAS_MOVEACTION) != NAV_FULLSPEED || CurrentStamina(tMaster) <= 0)
                    continue;
                roll = RollStep(DefenceRank(tMaster, SKILL_MECHAPILOTING));
                PayStamina(gb, tMaster, run.announcement, hiRollMsg);
                break;
        }
        // A null flag means that a success shows only in the returned roll, as with ECM and
        // StuntDriving.
        bool* flag = row.flag == DefenceFlag::Parry ? &ATTACK_PARRY : row.flag == DefenceFlag::Resist ? &ATTACK_RESIST
                                                                                                     : nullptr;
        run.Take(roll, flag, row.key, gear != nullptr, gear, row.withGear);
    }
    // A clear win may tire the defender.
    if (run.hiDefRoll > skRoll && Random(3) == 1) PayStamina(gb, tMaster, run.announcement, hiRollMsg);
    // All texts of the run go out as one announcement. With CHEAT_PRINT_ATTEMPTDEFENSES off it can
    // hold only drain messages.
    if (!run.announcement.empty()) RecordAnnouncement(run.announcement);
    return run.hiDefRoll;
}

// With no usable shield it returns 0 and a null defGear. Otherwise the shield is put on recharge,
// the roll is made, and a successful block may damage the shield, the attacking gear or both.
int16_t AttemptShieldBlock(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear) {
    defGear = nullptr;
    if (!GearPresent(tMaster)) return 0;
    if (!GearPresent(attacker)) attacker = nullptr;
    GearPtr shield = SeekShield(gb, tMaster, attacker);
    if (shield == nullptr) return 0;
    defGear = shield;
    const int16_t skill = tMaster->G == GG_MECHA ? SKILL_MECHAFIGHTING : SKILL_ARMEDCOMBAT;
    // Called for its side effect: the roll below reads ATTACK_DEFSKILLRANK.
    DefenceRank(tMaster, skill);
    // The shield needs its time again whether the block holds or not.
    SetNAtt(shield->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, Clamp32((int64_t)ClockOf(gb) + SHIELD_RECHARGE));
    DoleSkillExperience(tMaster, skill, 1);
    const int16_t roll = Clamp16((int32_t)RollStep(ATTACK_DEFSKILLRANK) + shield->Stat[STAT_SHIELDBONUS]);
    if (roll >= skRoll && attacker != nullptr) {
        // A physical shield takes damage from whatever it blocks, an energy shield only from gears
        // that CanDamageBeamShield accepts.
        if (shield->S == GS_PHYSICALSHIELD || (shield->S == GS_ENERGYSHIELD && CanDamageBeamShield(attacker)))
            DamageGear(gb, shield, attacker, attacker->V, 0, 1, "");
        // An energy shield strikes back with its own V at a module or at a gear whose S is 0. The
        // damage is added to the running total in 64 bits and then clamped, so it cannot wrap.
        if (shield->S == GS_ENERGYSHIELD && (attacker->G == GG_MODULE || attacker->S == 0)) {
            ATTACK_ATTACKERDAMAGE =
                Clamp32((int64_t)ATTACK_ATTACKERDAMAGE + DamageGear(gb, attacker, shield, shield->V, 0, 1, ""));
        }
    }
    return roll;
}

int16_t AttemptParry(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear) {
    defGear = nullptr;
    if (!GearPresent(tMaster)) return 0;
    if (!GearPresent(attacker)) attacker = nullptr;
    // The test captures attacker after it was set to null for an absent gear, which ScaleOf relies
    // on.
    GearPtr weapon = SeekMostAccurate(tMaster, [&](GearPtr g) {
        return (g->S == GS_MELEE || g->S == GS_EMELEE) && ReadyDefenceWeapon(gb, g, attacker);
    });
    if (weapon == nullptr) return 0;
    defGear = weapon;
    const int16_t skill = AttackSkillNeeded(weapon);
    DefenceRank(tMaster, skill);
    // PARRY_BONUS raises the step that is rolled, while the weapon's accuracy is added to the
    // result: rank 6 and accuracy 2 roll step 6 + PARRY_BONUS, then add 2.
    const int16_t roll =
        Clamp16((int32_t)RollStep(Clamp16((int32_t)ATTACK_DEFSKILLRANK + PARRY_BONUS)) + weapon->Stat[STAT_ACCURACY]);
    DoleSkillExperience(tMaster, skill, 1);
    if (roll >= skRoll) {
        // Only a successful parry uses the weapon; a failed one still earns experience.
        SpendAsOneAttack(gb, weapon);
        if (attacker != nullptr) {
            if (weapon->S == GS_MELEE) {
                // The parrying blade suffers the attacker's full V from an energy blade but only 1
                // from anything else: against V 8 that is 8 or 1.
                DamageGear(gb, weapon, attacker, IsEnergyBlade(attacker) ? attacker->V : 1, 0, 1, "");
            } else if (!IsEnergyBlade(attacker)) {
                // An energy blade harms the gear it parries, unless that is an energy blade too;
                // then neither takes damage.
                ATTACK_ATTACKERDAMAGE =
                    Clamp32((int64_t)ATTACK_ATTACKERDAMAGE + DamageGear(gb, attacker, weapon, weapon->V, 0, 1, ""));
            }
        }
    }
    return roll;
}

int16_t AttemptIntercept(GameBoard* gb, GearPtr tMaster, GearPtr attacker, int16_t skRoll, GearPtr& defGear) {
    defGear = nullptr;
    if (!GearPresent(tMaster)) return 0;
    if (!GearPresent(attacker)) attacker = nullptr;
    GearPtr weapon = SeekMostAccurate(tMaster, [&](GearPtr g) {
        // Any weapon with the intercept attribute will do, whatever its S.
        return HasAttackAttribute(WeaponAttackAttributes(g), AA_INTERCEPT) && ReadyDefenceWeapon(gb, g, attacker);
    });
    if (weapon == nullptr) return 0;
    defGear = weapon;
    const int16_t skill = AttackSkillNeeded(weapon);
    DefenceRank(tMaster, skill);
    // The weapon's V joins the rank in the step, while accuracy and burst value are added after
    // the roll. With V 5, rank 7, accuracy 1 and burst 2, step 12 is rolled and 3 is added.
    const int16_t roll = Clamp16((int32_t)RollStep(Clamp16((int32_t)weapon->V + ATTACK_DEFSKILLRANK)) +
                                 weapon->Stat[STAT_ACCURACY] + weapon->Stat[STAT_BURSTVALUE]);
    DoleSkillExperience(tMaster, skill, 1);
    // Unlike a block or a parry, a successful intercept damages neither gear here.
    if (roll >= skRoll) SpendAsOneAttack(gb, weapon);
    return roll;
}

int16_t AttemptEWBlock(GameBoard* /*gb*/, GearPtr tMaster, GearPtr /*attacker*/, int16_t /*skRoll*/,
                       GearPtr& defGear) {
    defGear = nullptr;
    if (!GearPresent(tMaster)) return 0;
    GearPtr ecm = SeekActiveIntrinsic(tMaster, GG_SENSOR, GS_ECM);
    if (ecm == nullptr) return 0;
    defGear = ecm;
    DefenceRank(tMaster, SKILL_EWARFARE);
    // Rank 6 with an ECM of V 3 rolls step 4. The step can drop below zero, as 2 + 2 - 5 = -1, and
    // goes to RollStep unchanged.
    const int16_t roll = RollStep(Clamp16((int32_t)ecm->V + ATTACK_DEFSKILLRANK - 5));
    DoleSkillExperience(tMaster, SKILL_EWARFARE, 1);
    return roll;
}

int16_t AttemptResist(GameBoard* /*gb*/, GearPtr tMaster) {
    if (!GearPresent(tMaster)) return 0;
    const int16_t skill = tMaster->G == GG_MECHA ? SKILL_EWARFARE : SKILL_RESISTANCE;
    DefenceRank(tMaster, skill);
    DoleSkillExperience(tMaster, skill, 1);
    // Uses the rank stored before the experience was given, so a gain from this attempt cannot
    // improve its own roll.
    return RollStep(ATTACK_DEFSKILLRANK);
}
