// Readying one attack and the request it travels in.
#include <gtest/gtest.h>

#include "combat/effects.h"
#include "core/gears.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "tests/combat/combattest.h"

namespace {

// Checks the two steps that come before an attack is resolved. ClearAttack readies the weapon: it
// cuts the burst to what is left, spends rounds and stamps the recharge time. FillAttackRequest
// then puts the attacker, dice, modifier and defence flags into an EffectRequest. The fixture
// fixes the board's scale and clock so that recharge stamps can be compared exactly, and its
// helpers read the spent rounds and the stamp back from the gears.
class AttackRequest : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        gb->Scale = 0;
        // A clock of 1000 keeps a recharge stamp such as 1020 apart from the 0 read from a weapon
        // that has never fired.
        gb->ComTime = 1000;
    }
    // A magazine gun of speed 3 loaded with 10 rounds of which spent are used.
    GearPtr Gun(const Fighter& f, int32_t spent) {
        GearPtr gun = Held(f, GG_WEAPON, GS_BALLISTIC, 3);
        gun->Stat[STAT_MAGAZINE] = 10;
        gun->Stat[STAT_RECHARGE] = 3;
        GearPtr ammo = Sub(gun, GG_AMMO, GS_BALLISTIC, 3);
        ammo->Stat[STAT_AMMOPRESENT] = 10;
        SetNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, spent);
        return gun;
    }
    // Reads the gun's first subcomponent without a null check, so it suits only guns that carry a
    // magazine, as those from Gun do.
    static int32_t Spent(GearPtr gun) { return NAttValue(gun->SubCom->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT); }
    static int32_t Recharge(GearPtr g) { return NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_RECHARGE); }
};

TEST_F(AttackRequest, ABurstIsCutToTheShotsLeft) {
    Fighter f = MakeFighter();
    GearPtr gun = Gun(f, 6);
    GearPtr ammo = nullptr;
    // atOp counts the shots after the first. With 10 - 6 = 4 rounds left, a request of 9 is cut to
    // 3, which is four shots, and the spent count goes from 6 to 10.
    int16_t atOp = 9;
    ASSERT_TRUE(ClearAttack(gb, gun, ammo, atOp));
    EXPECT_EQ(ammo, gun->SubCom);
    EXPECT_EQ(atOp, 3);
    EXPECT_EQ(Spent(gun), 10);
    EXPECT_EQ(RechargeTime(gun, 3), 20);
    // The stamp is a point on the game clock, not a span, and it uses the burst after the cut.
    EXPECT_EQ(Recharge(gun), 1000 + 20);
    // A single shot from a full magazine spends one.
    GearPtr other = Gun(f, 0);
    atOp = 0;
    // ammo still points at the first gun's magazine here, so the count of 1 shows that the round
    // comes from the gun passed in.
    ASSERT_TRUE(ClearAttack(gb, other, ammo, atOp));
    EXPECT_EQ(Spent(other), 1);
}

TEST_F(AttackRequest, AGrenadeFiresItsBurstValue) {
    Fighter f = MakeFighter();
    GearPtr grenade = Inv(f.pc, GG_AMMO, GS_GRENADE, 5);
    grenade->Stat[STAT_BURSTVALUE] = 3;
    GearPtr ammo = nullptr;
    int16_t atOp = 0;
    EXPECT_TRUE(ClearAttack(gb, grenade, ammo, atOp));
    // The burst value replaces the atOp of 0 the caller passed, and the recharge below is worked
    // out from that 3.
    EXPECT_EQ(atOp, 3);
    EXPECT_EQ(Recharge(grenade), 1000 + RechargeTime(grenade, 3));
    // Held in a hand it is not ready, and still takes its burst value.
    GearPtr held = Held(f, GG_AMMO, GS_GRENADE);
    held->Stat[STAT_BURSTVALUE] = 2;
    // Starting at 7 makes the overwrite visible even though the call returns false.
    atOp = 7;
    EXPECT_FALSE(ClearAttack(gb, held, ammo, atOp));
    EXPECT_EQ(atOp, 2);
}

TEST_F(AttackRequest, AWeaponNotReadySpendsNothing) {
    Fighter f = MakeFighter();
    GearPtr gun = Gun(f, 6);
    SetNAtt(gun->NA, NAG_WEAPONMODIFIER, NAS_SAFETYSWITCH, 1);
    GearPtr ammo = nullptr;
    int16_t atOp = 2;
    EXPECT_FALSE(ClearAttack(gb, gun, ammo, atOp));
    EXPECT_EQ(ammo, nullptr);
    EXPECT_EQ(atOp, 2);
    EXPECT_EQ(Spent(gun), 6);
    EXPECT_EQ(Recharge(gun), 0);
    // A null weapon is refused like one that is not ready.
    EXPECT_FALSE(ClearAttack(gb, nullptr, ammo, atOp));
}

TEST_F(AttackRequest, TheFlagsFollowTheAttacker) {
    struct Case {
        const char* name;
        int16_t kind, sub;
        const char* type;
        bool block, parry, intercept, ecm;
    };
    const Case cases[] = {
        {"sword", GG_WEAPON, GS_MELEE, "", true, true, false, false},
        {"flail", GG_WEAPON, GS_MELEE, "FLAIL", false, false, false, false},
        {"punch", GG_MODULE, GS_ARM, "", true, true, false, false},
        {"missile launcher", GG_WEAPON, GS_MISSILE, "", true, false, true, true},
        {"beam gun", GG_WEAPON, GS_BEAMGUN, "", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter f = MakeFighter();
        // The punch row uses the fighter's own arm, so its sub value is not read.
        GearPtr attacker = c.kind == GG_MODULE ? f.arm : Held(f, c.kind, c.sub);
        if (*c.type != '\0') SetSAtt(attacker->SA, std::string("TYPE <") + c.type + ">");
        // With no target, the 2 passed in arrives unchanged as FXMOD.
        const EffectRequest r = FillAttackRequest(gb, attacker, nullptr, 0, 2, WeaponAttackAttributes(attacker));
        EXPECT_EQ(r.FXNAME, GearName(attacker));
        EXPECT_EQ(r.FXTYPE, FX_DODAMAGE);
        EXPECT_EQ(r.ORIGINATOR, f.pc);
        EXPECT_EQ(r.ATTACKER, attacker);
        EXPECT_EQ(r.WEAPON, attacker);
        EXPECT_EQ(r.FXMOD, 2);
        EXPECT_EQ(r.FXDICE, WeaponDC(attacker, 0));
        EXPECT_TRUE(r.AF.CANDODGE);
        EXPECT_FALSE(r.AF.CANRESIST);
        EXPECT_FALSE(r.AF.CANTCALLSHOT);
        EXPECT_EQ(r.AF.CANBLOCK, c.block);
        EXPECT_EQ(r.AF.CANPARRY, c.parry);
        EXPECT_EQ(r.AF.CANINTERCEPT, c.intercept);
        EXPECT_EQ(r.AF.CANECM, c.ecm);
        EXPECT_TRUE(r.FXDESC.empty());
    }
}

TEST_F(AttackRequest, AnUnseenAttackerStrikesSurerAndHarder) {
    struct Case {
        bool seen, ninja;
        int32_t mod;  // added to the seen modifier
        int32_t num, den;
    };
    const Case cases[] = {{true, false, 0, 1, 1}, {false, false, 5, 5, 4}, {false, true, 10, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seen << c.ninja);
        Fighter f = MakeFighter(5, 5, 1);
        GearPtr sword = Held(f, GG_WEAPON, GS_MELEE, 8);
        GearPtr target = Walker(6, 5, 2);
        SetNAtt(f.pc->NA, NAG_VISIBILITY, 2, NAV_SPOTTED);
        // The baseline is taken while team 2, the target's team, has spotted the attacker. It must
        // come before the changes below, which hide the attacker and add the talent.
        const EffectRequest seen = FillAttackRequest(gb, sword, target, 0, 0, "");
        if (!c.seen) SetNAtt(f.pc->NA, NAG_VISIBILITY, 2, NAV_HIDDEN);
        if (c.ninja) SetNAtt(f.pc->NA, NAG_TALENT, NAS_NINJITSU, 1);
        const EffectRequest r = FillAttackRequest(gb, sword, target, 0, 0, "");
        EXPECT_EQ(seen.FXMOD, CalcTotalModifiers(gb, sword, target, 0, ""));
        EXPECT_EQ(r.FXMOD, seen.FXMOD + c.mod);
        // Multiplying before dividing keeps the integer rounding the same: 10 dice would give 10 *
        // 5 / 4 = 12.
        EXPECT_EQ(r.FXDICE, WeaponDC(sword, 0) * c.num / c.den);
        EXPECT_EQ(r.TX, 6);
        EXPECT_EQ(r.TY, 5);
        EXPECT_EQ(r.FXSKILL, SkillValue(f.pc, AttackSkillNeeded(sword)));
    }
}

}  // namespace
