// One attack request resolved against one target: the roll against the
// defence, margin and hits by what was used, called shots, the effects a
// hit carries and the crash of a target that can no longer move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/action.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsensor.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/combat/combattest.h"

namespace {

class Attack : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        gb->ComTime = 100;
        ResetRandomForTests();
        SeedRandom(23);
    }
    void TearDown() override {
        ResetRandomForTests();
        CombatTest::TearDown();
    }
    // A request that rolls 0 dice: the attack roll is the modifier alone.
    // No originator unless one is given, and no defences allowed.
    static EffectRequest Request(GearPtr weapon, GearPtr target, int16_t mod, int16_t option = 0,
                                 GearPtr originator = nullptr) {
        EffectRequest r;
        r.FXNAME = "test";
        r.ORIGINATOR = originator;
        r.ATTACKER = r.WEAPON = weapon;
        r.TARGET = target;
        r.FXDICE = 5;
        r.FXOPTION = option;
        r.FXSKILL = 0;
        r.FXMOD = mod;
        return r;
    }
    // Draws that make one open-ended die of the given sides total exactly n.
    static std::vector<int32_t> DieTotal(int32_t n, int32_t sides) {
        std::vector<int32_t> out;
        while (n >= sides) {
            out.push_back(sides - 1);
            n -= sides;
        }
        out.push_back(n - 1);
        return out;
    }
    // The target dodges with a roll of exactly total.
    EffectRequest Dodged(EffectRequest r, GearPtr target, int32_t total) {
        r.AF.CANDODGE = true;
        const int16_t step = SkillValue(target, 10);
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 5);
        static const int32_t SIDES[6] = {0, 4, 6, 8, 10, 12};
        EXPECT_NE(total % SIDES[step], 0);
        QueueRandomDraws(DieTotal(total, SIDES[step]));
        return r;
    }
    GearPtr Target() {
        GearPtr t = Walker(6, 5, 2);
        SetNAtt(t->NA, NAG_SKILL, 10, 1);
        return t;
    }
};

TEST_F(Attack, MarginAgainstTheDefence) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    struct Case {
        int16_t attack;
        int32_t defence;
        bool hit;
        int16_t mos;
    } cases[] = {{23, 14, true, 1}, {23, 19, true, 0}, {19, 19, false, 0}};
    for (const Case& c : cases) {
        GearPtr t = Target();
        ProcessAttackEffect(gb, Dodged(Request(gun, t, c.attack), t, c.defence));
        EXPECT_EQ(ATTACK_ATTACKROLL, c.attack);
        EXPECT_EQ(ATTACK_HIDEFROLL, c.defence);
        EXPECT_EQ(ATTACK_ITHIT, c.hit) << c.attack << " against " << c.defence;
        if (c.hit) EXPECT_EQ(ATTACK_MOS, c.mos);
        else EXPECT_EQ(ATTACK_DAMAGEDONE, 0);
    }
}

// A missile shot down or a throw reads as parried; a jammed shot as evaded.
TEST_F(Attack, InterceptsJammingAndThrowsAreMisses) {
    enum Way { Intercept, Jam, Throw };
    struct Case {
        const char* name;
        Way way;
        int16_t weaponSub;
        bool parried;
    } cases[] = {
        {"a missile shot down", Intercept, GS_MISSILE, true},
        {"a shot jammed", Jam, GS_BEAMGUN, false},
        {"a punch thrown off", Throw, GS_MELEE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter foe = MakeFighter(9, 5, 1);
        GearPtr weapon = Held(foe, GG_WEAPON, c.weaponSub);
        Fighter t = MakeFighter(6, 5, 2);
        EffectRequest r = Request(weapon, t.pc, 1);
        GearPtr interceptor = nullptr;
        if (c.way == Intercept) {
            interceptor = Held(t, GG_WEAPON, GS_BEAMGUN, 5);
            SetSAtt(interceptor->SA, "TYPE <INTERCEPT>");
            r.AF.CANINTERCEPT = true;
        } else if (c.way == Jam) {
            Sub(t.pc->SubCom->Next, GG_SENSOR, GS_ECM, 8);
            r.AF.CANECM = true;
        } else {
            SetNAtt(t.pc->NA, NAG_TALENT, NAS_HAPKIDO, 1);
            SetNAtt(t.pc->NA, NAG_SKILL, 9, 3);
            r.AF.CANBLOCK = true;
        }
        ClearAttackHistory();
        ProcessAttackEffect(gb, r);
        EXPECT_FALSE(ATTACK_ITHIT);
        EXPECT_EQ(ATTACK_PARRY, c.parried);
        EXPECT_FALSE(ATTACK_RESIST);
        EXPECT_EQ(Struc(t.pc), 0);
        std::vector<std::string> anims;
        for (const std::string& line : Lines(Attack_History)) {
            std::string value = RetrieveAString(line);
            if (HeadMatchesString("ANIM_", line)) anims.push_back(ExtractWord(value));
        }
        EXPECT_EQ(anims, std::vector<std::string>{std::to_string(c.parried ? GS_PARRY : GS_DODGE)});
        if (interceptor != nullptr) {
            EXPECT_GT(Att(interceptor, NAG_WEAPONMODIFIER, NAS_RECHARGE), gb->ComTime);
        }
    }
}

TEST_F(Attack, BurstHits) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    struct Case {
        int16_t option, beatBy, hits;
    } cases[] = {{6, 4, 4}, {6, 9, 7}, {19, 15, 20}, {19, 3, 6}, {0, 9, 1}};
    for (const Case& c : cases) {
        ProcessAttackEffect(gb, Request(gun, Target(), c.beatBy, c.option));
        EXPECT_EQ(ATTACK_NUMBEROFHITS, c.hits) << c.option << " by " << c.beatBy;
    }
}

TEST_F(Attack, SwordAndPunchConversions) {
    Fighter f = MakeFighter();
    GearPtr sword = Held(f, GG_WEAPON, GS_MELEE);
    // Margin 9: three points above 6 become hits; a draw other than 1 ends
    // the random conversion.
    QueueRandomDraws({0});
    ProcessAttackEffect(gb, Request(sword, Target(), 45));
    EXPECT_EQ(ATTACK_NUMBEROFHITS, 4);
    EXPECT_EQ(ATTACK_MOS, 6);
    // One random conversion.
    QueueRandomDraws({1, 0});
    ProcessAttackEffect(gb, Request(sword, Target(), 45));
    EXPECT_EQ(ATTACK_NUMBEROFHITS, 5);
    EXPECT_EQ(ATTACK_MOS, 5);
    // A punch converts down to margin 2, then loses 2 as a non-weapon.
    QueueRandomDraws({0, 0, 0, 0});
    ProcessAttackEffect(gb, Request(f.arm, Target(), 45));
    EXPECT_EQ(ATTACK_NUMBEROFHITS, 8);
    EXPECT_EQ(ATTACK_MOS, 0);
    // A draw of 1 stops the conversion at once.
    QueueRandomDraws({1});
    ProcessAttackEffect(gb, Request(f.arm, Target(), 45));
    EXPECT_EQ(ATTACK_NUMBEROFHITS, 4);
    EXPECT_EQ(ATTACK_MOS, 4);
}

TEST_F(Attack, KungFuPunch) {
    Fighter f = MakeFighter();
    SetNAtt(f.pc->NA, NAG_TALENT, NAS_KUNGFU, 1);
    // No conversion, then the critical roll (all ones) stays below 25.
    std::vector<int32_t> draws{1};
    draws.resize(40, 0);
    QueueRandomDraws(draws);
    ProcessAttackEffect(gb, Request(f.arm, Target(), 45, 0, f.pc));
    EXPECT_EQ(ATTACK_MOS, 6 + 3 - 2);
}

TEST_F(Attack, BlastIsHalvedNotAvoided) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    struct Case {
        int16_t dice;
        bool hit;
        int16_t dcAfter;
    } cases[] = {{8, true, 1}, {4, false, 0}};
    for (const Case& c : cases) {
        GearPtr t = Target();
        EffectRequest r = Request(gun, t, 5);
        r.FXDICE = c.dice;
        r.AF.ATAT = "BLAST 2";
        ProcessAttackEffect(gb, Dodged(r, t, 40));
        EXPECT_EQ(ATTACK_ITHIT, c.hit) << c.dice;
    }
    // An attack roll of 0 is raised to 1 and beats no defence.
    EffectRequest r = Request(gun, Target(), 0);
    r.AF.ATAT = "BLAST 2";
    ProcessAttackEffect(gb, r);
    EXPECT_EQ(ATTACK_ATTACKROLL, 1);
    EXPECT_TRUE(ATTACK_ITHIT);
}

TEST_F(Attack, CalledShotsAndArmorIgnore) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    // A part: margin 0 whatever the roll.
    GearPtr t = Target();
    ProcessAttackEffect(gb, Request(gun, t->SubCom, 50));
    EXPECT_TRUE(ATTACK_ITHIT);
    EXPECT_EQ(ATTACK_MOS, 0);
    // No called shots: the root is hit, and the margin loses 2.
    EffectRequest r = Request(gun, t->SubCom, 10);
    r.AF.CANTCALLSHOT = true;
    ProcessAttackEffect(gb, r);
    EXPECT_EQ(ATTACK_TMaster, t);
    EXPECT_EQ(ATTACK_MOS, 2 - 2);
    r = Request(gun, Target(), 5);
    r.AF.CANTCALLSHOT = true;
    ProcessAttackEffect(gb, r);
    EXPECT_EQ(ATTACK_MOS, -1);
    r = Request(gun, Target(), 5);
    r.AF.ATAT = "ARMORIGNORE";
    r.AF.CANTCALLSHOT = true;
    ProcessAttackEffect(gb, r);
    EXPECT_EQ(ATTACK_MOS, 1 + 12 - 2);
}

TEST_F(Attack, CarriedOverloadAndPoison) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    Piloted p = Mecha(6, 6, 2);
    // Every die shows 1: skill 60 rolls 12 dice, 12 points, far above the
    // target's resistance; the hit itself does little.
    QueueRandomDraws(std::vector<int32_t>(400, 0));
    EffectRequest r = Request(gun, p.mek.mecha, 0);
    r.FXDICE = 1;
    r.FXSKILL = 60;
    r.AF.ATAT = "OVERLOAD";
    ProcessAttackEffect(gb, r);
    ASSERT_TRUE(ATTACK_ITHIT);
    EXPECT_GT(Att(p.mek.mecha, NAG_CONDITION, NAS_OVERLOAD), 5);
    bool overheats = false;
    for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
        overheats = overheats || RetrieveAString(s->Info) == ReplaceHash(SAttValue(FX_MESSAGES, "Status_Overload"),
                                                                         GearName(p.mek.mecha));
    EXPECT_TRUE(overheats);
    GearPtr t = Target();
    r = Request(gun, t, 0);
    r.FXDICE = 1;
    r.FXSKILL = 60;
    r.AF.ATAT = "POISON";
    ProcessAttackEffect(gb, r);
    ASSERT_TRUE(ATTACK_ITHIT);
    EXPECT_EQ(Att(t, NAG_STATUSEFFECT, 1), 1);
    // A miss carries nothing.
    GearPtr missed = Target();
    r = Request(gun, missed, 0);
    r.AF.ATAT = "POISON";
    ProcessAttackEffect(gb, r);
    EXPECT_FALSE(ATTACK_ITHIT);
    EXPECT_EQ(Att(missed, NAG_STATUSEFFECT, 1), 0);
}

TEST_F(Attack, AMechaThatCannotMoveCrashes) {
    Fighter f = MakeFighter();
    GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC);
    gun->Scale = 2;
    Piloted p = Mecha(6, 6, 2);
    Move(p.mek.mecha, MM_WALK, NAV_NORMSPEED);
    ASSERT_GE(BaseMoveRate(p.mek.mecha), 1);
    EffectRequest r = Request(gun, p.mek.rightLeg, 50);
    r.FXDICE = 60;
    r.AF.ATAT = "ARMORIGNORE";
    ProcessAttackEffect(gb, r);
    ASSERT_TRUE(ATTACK_ITHIT);
    ASSERT_EQ(BaseMoveRate(p.mek.mecha), 0);
    bool found = false;
    for (SAttPtr s = Attack_History; s != nullptr; s = s->Next)
        if (s->Info.rfind("ANNOUNCE_1_", 0) == 0 && s->Info.find("crash") != std::string::npos) found = true;
    EXPECT_TRUE(found) << (Attack_History ? Attack_History->Info : "");
}

}  // namespace
