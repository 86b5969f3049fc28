// The target's best defence: the order of the defences, shields, parries,
// intercepts, jamming, the talent defences, no-metal attacks and the
// stamina a clear win may cost.
#include <gtest/gtest.h>

#include <vector>

#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvguard.h"
#include "kinds/hvsensor.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"
#include "tests/support/logcapture.h"

namespace {

// Exercises the choice of the target's best defence by scripting the dice, then checking the
// returned roll, the global attack results and the marks left on gear and pilots. Most tests first
// measure a roll and its dice count with a helper, then queue the same draws and hand
// AttemptDefenses an attack roll just above, equal to or just below it. Because a tie already
// succeeds while only a clear win draws for stamina, the exact draw count shows which path was
// taken. Blocks, parries, intercepts and jamming are also called directly when the gear they
// picked matters.
class Defences : public hvtest::CombatTest {
protected:
    // The base fixture is prepared first, then overridden. The clock of 100 is what the recharge
    // checks count from, so a shield used now is ready at 120.
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        gb->ComTime = 100;
    }
    // Flags not named here keep their defaults. A test that needs resistance, jamming or
    // interception sets those itself.
    static AttackFlags Only(bool dodge, bool block = false, bool parry = false) {
        AttackFlags af;
        af.CANDODGE = dodge;
        af.CANBLOCK = block;
        af.CANPARRY = parry;
        return af;
    }
    // The dodge roll of the defender when every die shows 1, and the number
    // of dice it takes.
    static int16_t DodgeWithOnes(GearPtr pc, size_t& dice) {
        // The reset makes the draw count start at zero. A queued 0 is a die showing 1, and the 64
        // draws are meant to outnumber the dice; the second reset drops the leftovers so that the
        // caller starts with an empty queue.
        ResetRandomForTests();
        QueueRandomDraws(std::vector<int32_t>(64, 0));
        const int16_t roll = RollStep(SkillValue(pc, 10));
        dice = RandomDrawCount();
        ResetRandomForTests();
        return roll;
    }
    GearPtr Shield(const Fighter& f, int16_t sub) {
        GearPtr s = Inv(f.arm, GG_SHIELD, sub, 2);
        s->Stat[STAT_SHIELDBONUS] = 5;
        return s;
    }
    // The attribute counts points spent, not points left, so a paid defence raises it by one.
    static int32_t Stamina(GearPtr pc) { return NAttValue(pc->NA, NAG_CONDITION, NAS_STAMINADOWN); }
    static int32_t Xp(GearPtr pc, int16_t skill) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + skill); }
    // From here on every die shows 3: no die explodes, and the final
    // Random(3) of a clear win draws 2, which costs no stamina.
    static void Threes() {
        ResetRandomForTests();
        QueueRandomDraws(std::vector<int32_t>(256, 2));
    }
    // RollStep(step) when every die shows 3, and the dice it takes.
    static int16_t Threes(int16_t step, size_t& dice) {
        // This measures a roll in advance. The closing reset discards the queue, so a caller must
        // queue its draws again before the defence itself is run.
        Threes();
        const int16_t roll = RollStep(step);
        dice = RandomDrawCount();
        ResetRandomForTests();
        return roll;
    }
};

TEST_F(Defences, OnlyDodgeOrNothing) {
    Fighter f = MakeFighter();
    SetNAtt(f.pc->NA, NAG_SKILL, 10, 5);
    size_t dice = 0;
    const int16_t ones = DodgeWithOnes(f.pc, dice);
    ASSERT_GT(dice, 0u);
    // Exactly as many draws are queued as the dodge takes. The attack roll of 1000 is out of its
    // reach, so the dodge fails and no stamina draw follows; the failed roll is still returned.
    QueueRandomDraws(std::vector<int32_t>(dice, 0));
    std::string msg = "old";
    EXPECT_EQ(AttemptDefenses(gb, f.pc, nullptr, 1000, Only(true), msg), ones);
    EXPECT_EQ(RandomDrawCount(), dice);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(ATTACK_DEFSKILLRANK, SkillValue(f.pc, 10));
    // Nothing allowed: no roll at all, even with a shield and a blade at hand.
    Shield(f, GS_PHYSICALSHIELD);
    Held(f, GG_WEAPON, GS_MELEE);
    ResetRandomForTests();
    // The result is 0 because nothing was rolled, not because a roll failed; the draw count tells
    // the two apart.
    EXPECT_EQ(AttemptDefenses(gb, f.pc, nullptr, 5, AttackFlags{}, msg), 0);
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_EQ(AttemptDefenses(gb, nullptr, nullptr, 5, Only(true), msg), 0);
}

// The attack roll is set equal to the dodge. The spare draw stays in the queue, which proves that
// a tie skips the stamina draw, and the shield's untouched recharge proves that the order ended at
// the dodge.
TEST_F(Defences, ATieSucceedsAndStopsTheOrder) {
    Fighter f = MakeFighter();
    SetNAtt(f.pc->NA, NAG_SKILL, 10, 5);
    GearPtr shield = Shield(f, GS_PHYSICALSHIELD);
    size_t dice = 0;
    const int16_t ones = DodgeWithOnes(f.pc, dice);
    std::vector<int32_t> draws(dice, 0);
    draws.push_back(1);  // would cost stamina after a clear win
    QueueRandomDraws(draws);
    std::string msg;
    EXPECT_EQ(AttemptDefenses(gb, f.pc, nullptr, ones, Only(true, true), msg), ones);
    EXPECT_EQ(NAttValue(shield->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE), 0);  // never tried
    EXPECT_FALSE(ATTACK_PARRY);
    EXPECT_EQ(RandomDrawCount(), dice);
    EXPECT_EQ(Stamina(f.pc), 0);
}

// With an attack roll one below the dodge the win is clear, so one extra draw follows the dice. A
// draw of 1 costs one stamina point and a draw of 0 costs nothing.
TEST_F(Defences, StaminaIsPaidOnlyOnAStrictWin) {
    for (int32_t third : {1, 0}) {
        SCOPED_TRACE(third);
        Fighter f = MakeFighter();
        SetNAtt(f.pc->NA, NAG_SKILL, 10, 5);
        size_t dice = 0;
        const int16_t ones = DodgeWithOnes(f.pc, dice);
        std::vector<int32_t> draws(dice, 0);
        draws.push_back(third);
        QueueRandomDraws(draws);
        std::string msg;
        EXPECT_EQ(AttemptDefenses(gb, f.pc, nullptr, (int16_t)(ones - 1), Only(true), msg), ones);
        EXPECT_EQ(RandomDrawCount(), dice + 1);
        EXPECT_EQ(Stamina(f.pc), third == 1 ? 1 : 0);
        EXPECT_FALSE(IsHiRollDrainMarker(msg));
    }
}

// The metal target gets the fixed result before any die is rolled. The same attack on a target of
// meat falls through to an ordinary dodge; its dice are not scripted, so only an upper bound is
// checked.
TEST_F(Defences, NoMetalAgainstMetalAlwaysFails) {
    Fighter f = MakeFighter();
    AttackFlags af = Only(true);
    af.ATAT = "NOMETAL";
    SetNAtt(f.pc->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_METAL);  // a robot
    std::string msg;
    ResetRandomForTests();
    EXPECT_EQ(AttemptDefenses(gb, f.pc, nullptr, 30, af, msg), DEFENCE_ALWAYS_EVADED);
    EXPECT_EQ(RandomDrawCount(), 0u);
    SetNAtt(f.pc->NA, NAG_GEAROPS, NAS_MATERIAL, NAV_MEAT);
    EXPECT_LT(AttemptDefenses(gb, f.pc, nullptr, 30, af, msg), DEFENCE_ALWAYS_EVADED);
}

TEST_F(Defences, AShieldUsedAtOneHundredWaitsUntilOneTwenty) {
    Fighter f = MakeFighter();
    GearPtr shield = Shield(f, GS_PHYSICALSHIELD);
    GearPtr used = nullptr;
    // An attack roll no block can reach: the block fails and still counts.
    AttemptShieldBlock(gb, f.pc, nullptr, 30000, used);
    EXPECT_EQ(used, shield);
    EXPECT_EQ(NAttValue(shield->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE), 120);
    gb->ComTime = 119;
    // At 119 the shield is still waiting: the result is 0 and the used gear is cleared to null,
    // even though it held the shield from the call before. At 120 it counts as ready, so the limit
    // itself is included.
    EXPECT_EQ(AttemptShieldBlock(gb, f.pc, nullptr, 1, used), 0);
    EXPECT_EQ(used, nullptr);
    gb->ComTime = 120;
    EXPECT_GT(AttemptShieldBlock(gb, f.pc, nullptr, 1, used), 0);
    EXPECT_EQ(used, shield);
}

// Each case pits one defending gear against one attacking part and checks which of them is
// damaged. Energy gear harms a physical attacker and stays whole, physical gear is harmed itself,
// and an energy blade wears down an energy shield but not another energy blade.
TEST_F(Defences, ShieldsAndParriesDamagePhysicalAndEnergyGear) {
    struct Case {
        const char* name;
        bool parry;           // parry with a weapon, else block with a shield
        int16_t defSub;       // shield or parrying weapon subtype
        int16_t attKind, attSub;
        bool defenderHurt, attackerHurt;
    };
    const Case cases[] = {
        {"physical shield blocks a sword", false, GS_PHYSICALSHIELD, GG_WEAPON, GS_MELEE, true, false},
        {"energy shield blocks a sword", false, GS_ENERGYSHIELD, GG_WEAPON, GS_MELEE, false, true},
        {"energy shield blocks an energy blade", false, GS_ENERGYSHIELD, GG_WEAPON, GS_EMELEE, true, false},
        {"steel sword parries a fist", true, GS_MELEE, GG_MODULE, 3, true, false},
        {"energy blade parries a fist", true, GS_EMELEE, GG_MODULE, 3, false, true},
        {"energy blade parries an energy blade", true, GS_EMELEE, GG_WEAPON, GS_EMELEE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter defender = MakeFighter(5, 5, 1);
        Fighter foe = MakeFighter(6, 5, 2);
        // A fist has no weapon gear: the foe's arm module is the attacker, so the damage from an
        // energy blade lands on that arm.
        GearPtr attacker = c.attKind == GG_MODULE ? foe.arm : Held(foe, c.attKind, c.attSub, 5);
        GearPtr gear = c.parry ? Held(defender, GG_WEAPON, c.defSub, 5) : Shield(defender, c.defSub);
        gear->Stat[STAT_ACCURACY] = 5;
        // These results are globals that outlive a case, so they are cleared before each defence;
        // otherwise damage from the previous case would be read as this one's.
        ATTACK_ATTACKERDAMAGE = 0;
        ResetActionModule();
        GearPtr used = nullptr;
        // The attack roll of 1 lets practically any roll succeed, since a tie is enough. The dice
        // are left unscripted because only the damage that follows is of interest.
        const int16_t roll = c.parry ? AttemptParry(gb, defender.pc, attacker, 1, used)
                                     : AttemptShieldBlock(gb, defender.pc, attacker, 1, used);
        ASSERT_GE(roll, 1);
        EXPECT_EQ(used, gear);
        // A parrying weapon shows its damage in its structure. A shield is judged by whether any
        // hit was processed, but that counter also rises when the attacker is hit, so it is read
        // only in cases where the attacker should be unhurt.
        const bool defenderHurt = c.parry ? NAttValue(gear->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) > 0
                                          : (!c.attackerHurt && DAMAGE_ITERATIONS > 0);
        EXPECT_EQ(defenderHurt, c.defenderHurt);
        EXPECT_EQ(ATTACK_ATTACKERDAMAGE > 0, c.attackerHurt);
        EXPECT_EQ(NAttValue(attacker->NA, NAG_DAMAGE, NAS_STRUCDAMAGE) > 0, c.attackerHurt);
        if (!c.parry && !c.defenderHurt) {
            EXPECT_EQ(NAttValue(gear->NA, NAG_DAMAGE, NAS_ARMORDAMAGE), 0);
        }
        // A successful parry spends the weapon as one attack.
        if (c.parry) {
            EXPECT_GT(NAttValue(gear->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE), gb->ComTime);
        }
    }
}

TEST_F(Defences, TheMostAccurateInterceptorShootsAMissileDown) {
    Fighter f = MakeFighter();
    Fighter foe = MakeFighter(9, 5, 2);
    GearPtr missile = Held(foe, GG_WEAPON, GS_MISSILE, 4);
    // Adds a beam gun to the same fighter, so all the candidates compete. Class and accuracy vary
    // separately to show which one decides the choice.
    auto interceptor = [&](int16_t v, int16_t accuracy, bool intercepts) {
        GearPtr g = Held(f, GG_WEAPON, GS_BEAMGUN, v);
        g->Stat[STAT_ACCURACY] = accuracy;
        g->Stat[STAT_BURSTVALUE] = 2;
        if (intercepts) SetSAtt(g->SA, "TYPE <INTERCEPT>");
        return g;
    };
    interceptor(3, 1, true);
    GearPtr best = interceptor(6, 3, true);
    // Its class of 9 beats the 6 of the first gun, yet it loses the tie in accuracy: class does
    // not decide, the earlier find does.
    GearPtr second = interceptor(9, 3, true);  // as accurate, found later
    interceptor(9, 5, false);  // no interceptor
    GearPtr small = interceptor(9, 9, true);
    small->Scale = -1;  // smaller than the missile
    size_t dice = 0;
    // The class of the gun goes into the dice step together with the skill, while the flat 3 and 2
    // added to the roll equal its accuracy and burst value.
    const int16_t step = (int16_t)(best->V + SkillValue(f.pc, AttackSkillNeeded(best)));
    const int16_t roll = (int16_t)(Threes(step, dice) + 3 + 2);
    AttackFlags af;
    af.CANINTERCEPT = true;
    struct Case {
        const char* name;
        int16_t skRoll;
        bool shotDown;
    } cases[] = {{"a higher attack roll gets through", (int16_t)(roll + 1), false}, {"a tie shoots it down", roll, true}};
    // The order of the cases matters. The miss comes first and leaves the gun ready, unlike a
    // failed shield block; the tie comes last and leaves it recharging, which the check after the
    // loop relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNAtt(best->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE, 0);
        Threes();
        std::string msg;
        EXPECT_EQ(AttemptDefenses(gb, f.pc, missile, c.skRoll, af, msg), roll);
        EXPECT_EQ(RandomDrawCount(), dice);
        EXPECT_EQ(ATTACK_PARRY, c.shotDown);
        EXPECT_EQ(ATTACK_DEFSKILLRANK, SkillValue(f.pc, AttackSkillNeeded(best)));
        // Shooting it down spends the interceptor as one shot.
        EXPECT_EQ(NAttValue(best->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE) > gb->ComTime, c.shotDown);
    }
    // While it recharges the next most accurate one stands in.
    GearPtr used = nullptr;
    AttemptIntercept(gb, f.pc, missile, 30000, used);
    EXPECT_EQ(used, second);
}

TEST_F(Defences, ECMJamsWithoutAFlagOrSideEffect) {
    gb->Scale = 2;
    Piloted p = Mecha(5, 5, 1);
    SetNAtt(p.pilot->NA, NAG_SKILL, 17, 4);
    GearPtr ecm = Sub(p.mek.body, GG_SENSOR, GS_ECM, 6);
    const int16_t rank = SkillValue(p.mek.mecha, 17);
    size_t dice = 0;
    // The suite's class raises the step and a fixed 5 lowers it: class 6 gives the rank plus 1.
    const int16_t roll = Threes((int16_t)(ecm->V + rank - 5), dice);
    AttackFlags af;
    af.CANECM = true;
    Threes();
    std::string msg;
    // Jammed: the attack fails, but neither a parry nor a resistance.
    EXPECT_EQ(AttemptDefenses(gb, p.mek.mecha, nullptr, roll, af, msg), roll);
    EXPECT_EQ(RandomDrawCount(), dice);
    EXPECT_FALSE(ATTACK_PARRY);
    EXPECT_FALSE(ATTACK_RESIST);
    EXPECT_EQ(ATTACK_DEFSKILLRANK, rank);
    // The jamming uses the mecha's skill value, but the experience goes to the pilot inside.
    EXPECT_EQ(Xp(p.pilot, 17), 1);
    // The attack roll is not compared: a hopeless jamming still rolls.
    GearPtr used = nullptr;
    Threes();
    EXPECT_EQ(AttemptEWBlock(gb, p.mek.mecha, nullptr, 30000, used), roll);
    EXPECT_EQ(used, ecm);
    // A wrecked suite jams nothing, and nothing is rolled.
    Wreck(ecm);
    ResetRandomForTests();
    EXPECT_EQ(AttemptDefenses(gb, p.mek.mecha, nullptr, roll, af, msg), 0);
    EXPECT_EQ(AttemptEWBlock(gb, p.mek.mecha, nullptr, 1, used), 0);
    EXPECT_EQ(used, nullptr);
    EXPECT_EQ(RandomDrawCount(), 0u);
}

// HapKiDo throws come with a block, stunt driving with a dodge: each rolls
// its skill last, costs one stamina when tried and earns no experience.
TEST_F(Defences, HapKiDoThrowsAndStuntDriving) {
    struct Case {
        const char* name;
        bool mecha;  // stunt driving in a mecha, else HapKiDo on foot
        bool talent;
        bool tired;  // no stamina left
        bool fullSpeed;
        bool resistFirst;  // a resistance that already beats the attack
        bool tried;
    };
    const Case cases[] = {
        {"a HapKiDo throw", false, true, false, false, false, true},
        {"no HapKiDo without the talent", false, false, false, false, false, false},
        {"no HapKiDo when exhausted", false, true, true, false, false, false},
        {"no HapKiDo after a resistance that held", false, true, false, false, true, false},
        {"stunt driving", true, true, false, true, false, true},
        {"no stunt driving below full speed", true, true, false, false, false, false},
        {"no stunt driving without the talent", true, false, false, true, false, false},
        {"no stunt driving when exhausted", true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gb->Scale = c.mecha ? 2 : 0;
        GearPtr defender = nullptr;
        // Skill, talent and stamina are set and read on the pilot, while the attack is aimed at
        // the defender. On foot both are the same gear.
        GearPtr pilot = nullptr;
        if (c.mecha) {
            Piloted p = Mecha(5, 5, 1);
            defender = p.mek.mecha;
            pilot = p.pilot;
            Move(defender, MM_WALK, c.fullSpeed ? NAV_FULLSPEED : NAV_NORMSPEED);
        } else {
            defender = pilot = MakeFighter().pc;
        }
        const int16_t skill = c.mecha ? 5 : 9;
        SetNAtt(pilot->NA, NAG_SKILL, skill, 6);
        if (c.talent) SetNAtt(pilot->NA, NAG_TALENT, c.mecha ? NAS_STUNTDRIVING : NAS_HAPKIDO, 1);
        if (c.tired) SetNAtt(pilot->NA, NAG_CONDITION, NAS_STAMINADOWN, CharStamina(pilot));
        // Read after the exhausted cases have used up their stamina, so the difference at the end
        // holds only what this defence cost.
        const int32_t staminaBefore = Stamina(pilot);
        size_t dice = 0;
        // In a mecha the dodge and the stunt use the same skill value, hence the same number of
        // dice. This one count therefore also tells how many ones the dodge needs.
        const int16_t talentRoll = Threes(SkillValue(defender, skill), dice);
        AttackFlags af;
        af.CANDODGE = c.mecha;
        af.CANBLOCK = !c.mecha;
        af.CANRESIST = c.resistFirst;
        // The dodge shows ones and fails; the talent defence shows threes.
        std::vector<int32_t> draws(c.mecha ? dice : 0, 0);
        draws.resize(256, 2);
        ResetRandomForTests();
        QueueRandomDraws(draws);
        // Matching the talent roll exactly makes it succeed by a tie, so the only stamina spent is
        // the talent's own price. With a resistance first, an attack roll of 1 lets that
        // resistance hold.
        const int16_t skRoll = c.resistFirst ? 1 : talentRoll;
        std::string msg;
        const int16_t best = AttemptDefenses(gb, defender, nullptr, skRoll, af, msg);
        // Untried, the best is the failed dodge of ones, or nothing.
        if (c.tried) {
            EXPECT_EQ(best, talentRoll);
        } else if (c.mecha) {
            // Every die of the dodge showed 1, so its total equals the number of dice.
            EXPECT_EQ(best, (int16_t)dice);
        } else if (!c.resistFirst) {
            EXPECT_EQ(best, 0);
        }
        EXPECT_EQ(ATTACK_PARRY, c.tried && !c.mecha);
        EXPECT_EQ(Stamina(pilot) - staminaBefore, c.tried ? 1 : 0);
        // The only experience is the dodge's.
        EXPECT_EQ(Xp(pilot, skill), c.mecha ? 1 : 0);
    }
}

TEST_F(Defences, MessagesOnlyWithTheirOption) {
    Fighter f = MakeFighter();
    Shield(f, GS_PHYSICALSHIELD);
    std::string msg;
    AttemptDefenses(gb, f.pc, nullptr, 30000, Only(true, true), msg);
    EXPECT_EQ(Attack_History, nullptr);
    CHEAT_PRINT_ATTEMPTDEFENSES = true;
    // The first call used the shield at 100 and left it waiting until 120. Moving the clock on
    // makes it ready again for the second round of messages.
    gb->ComTime = 200;
    hvtest::LogCapture log;
    AttemptDefenses(gb, f.pc, nullptr, 30000, Only(true, true), msg);
    ASSERT_NE(Attack_History, nullptr);
    EXPECT_NE(RetrieveAString(Attack_History->Info).find("Dodge: ready."), std::string::npos)
        << Attack_History->Info;
    EXPECT_NE(RetrieveAString(Attack_History->Info).find("Shield ("), std::string::npos) << Attack_History->Info;
    EXPECT_FALSE(msg.empty());
    // The jamming, the intercept and the throw have their messages too.
    Sub(f.pc->SubCom->Next, GG_SENSOR, GS_ECM, 8);
    SetSAtt(Held(f, GG_WEAPON, GS_BEAMGUN)->SA, "TYPE <INTERCEPT>");
    SetNAtt(f.pc->NA, NAG_TALENT, NAS_HAPKIDO, 1);
    // The throw needs the block flag, and the dodge is left out so that it cannot end the order
    // early.
    AttackFlags af = Only(false, true);
    af.CANECM = af.CANINTERCEPT = true;
    // Drops the messages of the earlier call, so the texts searched for below can come only from
    // this one.
    ClearAttackHistory();
    AttemptDefenses(gb, f.pc, nullptr, 30000, af, msg);
    ASSERT_NE(Attack_History, nullptr);
    const std::string said = RetrieveAString(Attack_History->Info);
    for (const char* text : {"ECM (", "Intercept (", "HapKiDo: "}) EXPECT_NE(said.find(text), std::string::npos) << said;
    // The capture began before both calls with messages, so a message text missing from the lookup
    // would show up here for either of them.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
