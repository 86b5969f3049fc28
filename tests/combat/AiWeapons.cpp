// Weapon choice and attacks of computer-driven masters: scores, the first
// of equal parts, blast safety, called shots and bursts, the initiative
// recharge of attacks of opportunity and dropping purge sets.
#include <gtest/gtest.h>

#include <string>

#include "combat/aibrain.h"
#include "combat/effects.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "tests/combat/aitest.h"

namespace {

constexpr int16_t SKILL_WEAPONS = 6;  // a character's small guns

// Arms a character, places a target and asks the weapon functions which weapon to use, where to
// aim, whether a blast may be fired and when an attack of opportunity is allowed. The scores from
// WGoodness decide what SelectBestWeapon picks, and AIAttackAim returns the aimed gear while
// writing the burst into atOp. Results that hang on chance are fixed by queued draws, or run over
// many seeds where any roll must give the same answer. The last tests cover which parts a mecha
// drops by itself.
class AiWeapons : public hvtest::AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        gb->Scale = 0;
        scene->V = 0;
        gb->ComTime = 1000;
    }
    // A character holding a gun of that subtype, damage and burst.
    GearPtr Gun(const Fighter& f, int16_t sub, int16_t dc, int16_t burst = 0) {
        // The weapon goes into the fighter's hand, and the range of 6 covers the three tiles to
        // the enemies placed at x = 8.
        GearPtr g = Held(f, GG_WEAPON, sub, dc);
        g->Stat[STAT_RANGE] = 6;
        g->Stat[STAT_BURSTVALUE] = burst;
        return g;
    }
    // A second arm with a hand.
    static GearPtr SecondHand(const Fighter& f) { return Sub(Sub(f.pc, GG_MODULE, GS_ARM, 2), GG_HOLDER, 0, 0); }
    static GearPtr BodyOf(GearPtr g) {
        for (GearPtr c = g->SubCom; c != nullptr; c = c->Next)
            if (c->G == GG_MODULE && c->S == GS_BODY) return c;
        return nullptr;
    }
};

TEST_F(AiWeapons, EqualScoresKeepTheFirstPartFound) {
    Fighter f = MakeFighter(5, 5, 2);
    SetNAtt(f.pc->NA, NAG_SKILL, SKILL_WEAPONS, 5);
    GearPtr first = Gun(f, GS_BEAMGUN, 12);
    GearPtr second = Inv(SecondHand(f), GG_WEAPON, GS_BEAMGUN, 12);
    second->Stat[STAT_RANGE] = 6;
    GearPtr enemy = Walker(8, 5, 1);
    Spot(enemy, 2);
    // The tie has to be real, or the next line would only show that the better gun won.
    ASSERT_EQ(WGoodness(gb, first, enemy), WGoodness(gb, second, enemy));
    EXPECT_EQ(SelectBestWeapon(gb, f.pc, enemy), first) << "components before inventory, first arm first";
    // Raising the class from 12 to 13 lifts the second gun's score just above the first; being
    // found later no longer matters then.
    second->V = 13;
    EXPECT_EQ(SelectBestWeapon(gb, f.pc, enemy), second) << "a strictly higher score replaces it";
    EXPECT_EQ(SelectBestWeapon(gb, nullptr, enemy), nullptr);
    EXPECT_EQ(SelectBestWeapon(gb, f.pc, nullptr), nullptr);
}

TEST_F(AiWeapons, AWeaponOfScaleTwoScoresNineTimes) {
    Fighter f = MakeFighter(5, 5, 2);
    GearPtr gun = Gun(f, GS_BEAMGUN, 4, 2);
    GearPtr enemy = Walker(8, 5, 1);
    for (int16_t scale : {0, 1, 2}) {
        gun->Scale = scale;
        const std::string atAt = WeaponAttackAttributes(gun);
        const int32_t att = SkillValue(f.pc, AttackSkillNeeded(gun)) + CalcTotalModifiers(gb, gun, enemy, 2, atAt);
        // Twice the margin of attack over defence, plus damage class times shots, where burst 2
        // means 3 shots. With a margin of 5 this is 5 * 2 + 4 * 3 = 22, and at scale 2 the score
        // is 22 * 9 = 198.
        const int32_t plain = (att - SkillValue(enemy, 10)) * 2 + 4 * 3;
        const int32_t factor = scale == 0 ? 1 : scale == 1 ? 3 : 9;
        EXPECT_EQ(WGoodness(gb, gun, enemy), plain * factor) << scale;
    }
}

TEST_F(AiWeapons, ABlastAtAnEnemyBesideTheAttackerIsNotSafe) {
    // The attacker stands at x = 5 and the blast radius is 3: an enemy at 7 is 2 tiles away, so
    // the blast reaches the attacker too, while one at 15 is 10 tiles away. The danger only counts
    // if the Knowledge roll notices it, so the careless character fires anyway.
    struct Case {
        const char* name;
        int16_t knowledge, enemyX;
        bool safe;
    } cases[] = {
        {"careful, enemy inside its own radius", 1000, 7, false},
        {"careful, enemy far away", 1000, 15, true},
        {"careless character fails its Knowledge roll", 0, 7, true},
    };
    for (const Case& c : cases) {
        Fighter f = MakeFighter(5, 5, 2);
        f.pc->Stat[STAT_KNOWLEDGE] = c.knowledge;
        GearPtr launcher = Gun(f, GS_BEAMGUN, 5);
        SetSAtt(launcher->SA, "TYPE <BLAST 3>");
        GearPtr enemy = Walker(c.enemyX, 5, 1);
        EXPECT_EQ(SafeToFire(gb, f.pc, launcher, enemy), c.safe) << c.name;
        // Without the BLAST attribute neither distance nor Knowledge matters, and the answer is
        // yes in each case.
        GearPtr plain = Gun(f, GS_BEAMGUN, 5);
        EXPECT_TRUE(SafeToFire(gb, f.pc, plain, enemy)) << "no blast: " << c.name;
    }
}

TEST_F(AiWeapons, AHeavyCalledShotWithoutABodyHitsTheWholeTarget) {
    Fighter f = MakeFighter(5, 5, 2);
    for (int16_t s = 6; s <= 9; ++s) SetNAtt(f.pc->NA, NAG_SKILL, s, 40);
    GearPtr heavy = Gun(f, GS_MELEE, 6);
    heavy->Stat[STAT_RANGE] = 0;
    GearPtr bodiless = Thing(6, 5, GG_PROP, 0, 1);
    GearPtr person = Walker(6, 6, 1);
    int16_t atOp = -1;
    // The margin beats any draw of 10; Random(3) draws 0: a called shot.
    QueueRandomDraws({0, 0});
    // A heavy weapon's called shot looks for a body. The prop has none, and the aim falls back to
    // the target itself instead of null.
    EXPECT_EQ(AIAttackAim(gb, f.pc, heavy, bodiless, atOp), bodiless);
    EXPECT_EQ(atOp, 0);
    QueueRandomDraws({0, 0});
    EXPECT_EQ(AIAttackAim(gb, f.pc, heavy, person, atOp), BodyOf(person)) << "class 6 goes for the body";
    EXPECT_EQ(atOp, 0);
    // Random(3) drawing 1: no called shot, the whole target.
    QueueRandomDraws({0, 1});
    EXPECT_EQ(AIAttackAim(gb, f.pc, heavy, person, atOp), person);
    // A light weapon aims at the least armoured component.
    GearPtr light = Gun(f, GS_MELEE, 3);
    QueueRandomDraws({0, 0});
    GearPtr aim = AIAttackAim(gb, f.pc, light, person, atOp);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->Parent, person);
    // Compares with each direct component of the target. Equal armour is allowed, so the test does
    // not fix which of several equally weak parts is chosen.
    for (GearPtr c = person->SubCom; c != nullptr; c = c->Next) EXPECT_LE(GearCurrentArmor(aim), GearCurrentArmor(c));
}

TEST_F(AiWeapons, BurstsByWeaponKind) {
    Fighter f = MakeFighter(5, 5, 2);
    SetNAtt(f.pc->NA, NAG_SKILL, SKILL_WEAPONS, 40);
    GearPtr beam = Gun(f, GS_BEAMGUN, 5, 10);
    GearPtr launcher = Gun(f, GS_MISSILE, 5);
    launcher->Stat[STAT_MAGAZINE] = 0;
    GearPtr enemy = Walker(8, 5, 1);
    // Nothing is queued here, because the claim is that no roll changes the result; two hundred
    // seeds vary the preference rolls.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        int16_t atOp = -1;
        EXPECT_EQ(AIAttackAim(gb, f.pc, beam, enemy, atOp), enemy) << seed;
        EXPECT_EQ(atOp, 10) << "burst 10 passes every preference roll, seed " << seed;
        AIAttackAim(gb, f.pc, launcher, enemy, atOp);
        // With no missiles in the magazine there is nothing to fire as a burst, so atOp must be
        // written back from the beam gun's 10 to 0.
        EXPECT_EQ(atOp, 0) << "magazine 0, seed " << seed;
    }
}

TEST_F(AiWeapons, NoAttackOfOpportunityBeforeTheReactionTimeHasPassed) {
    Fighter f = MakeFighter(5, 5, 2);
    SetNAtt(f.pc->NA, NAG_SKILL, SKILL_WEAPONS, 5);
    GearPtr gun = Gun(f, GS_BEAMGUN, 1);
    GearPtr enemy = Walker(8, 5, 1);
    Spot(enemy, 2);
    const auto recharge = [&] { return NAttValue(f.pc->NA, NAG_EPISODEDATA, NAS_INITRECHARGE); };
    ASSERT_TRUE(ReadyToFire(gb, f.pc, gun));
    AttackTargetOfOppurtunity(gb, f.pc);
    const int32_t rt = ReactionTime(f.pc);
    // The recharge is the time of the attack plus the reaction time, so a changed value is the
    // sign that an attack was made.
    ASSERT_EQ(recharge(), 1000 + rt) << "an attack was made";
    gb->ComTime = 1000 + rt - 1;
    AttackTargetOfOppurtunity(gb, f.pc);
    EXPECT_EQ(recharge(), 1000 + rt) << "too early";
    // The boundary is inclusive: at exactly 1000 + rt the next attack is allowed, and it sets the
    // recharge to (1000 + rt) + rt.
    gb->ComTime = 1000 + rt;
    AttackTargetOfOppurtunity(gb, f.pc);
    EXPECT_EQ(recharge(), 1000 + 2 * rt) << "the recharge passed";
    // An enemy the attacker cannot see is no target.
    SetNAtt(enemy->NA, NAG_VISIBILITY, 2, 0);
    gb->ComTime = 5000;
    AttackTargetOfOppurtunity(gb, f.pc);
    EXPECT_EQ(recharge(), 1000 + 2 * rt);
    AttackTargetOfOppurtunity(gb, nullptr);
    AIAttacker(gb, f.pc, nullptr, enemy);
}

TEST_F(AiWeapons, PurgeSets) {
    struct Case {
        const char* name;
        int16_t damageTenths;  // of each marked module, per 10 of its hit points
        bool twoSets;
        int16_t dropped;  // the set that went; 0 none
    } cases[] = {
        {"fresh modules stay", 0, false, 0},
        {"modules down a tenth go", 1, false, 1},
        {"both sets pass: the last goes", 1, true, 2},
    };
    for (const Case& c : cases) {
        Piloted m = Mecha(10, 10, 2);
        GearPtr mek = m.mek.mecha;
        SetSAtt(mek->SA, c.twoSets ? "SEPARABLE <2>" : "SEPARABLE <1>");
        SetSAtt(m.mek.arm->SA, "SEPARATE_1 <yes>");
        // The leg is marked for set 2 in each case, but while the mecha declares a single set the
        // mark must have no effect.
        SetSAtt(m.mek.leftLeg->SA, "SEPARATE_2 <yes>");
        for (GearPtr part : {m.mek.arm, m.mek.leftLeg}) {
            const int32_t hp = GearMaxDamage(part);
            // Rounds up so that at least a full tenth is lost: with 15 hit points, (15 * 1 + 9) /
            // 10 = 2, where rounding down would give 1 and miss the threshold. For 0 tenths, 9 /
            // 10 is 0 and the part stays fresh.
            SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, (hp * c.damageTenths + 9) / 10);
        }
        SelectPurgePartsMode(mek, gb);
        // Only one set goes per call. When both qualify the later one is chosen, so the arm of set
        // 1 stays on.
        EXPECT_EQ(m.mek.arm->Parent == nullptr, c.dropped == 1) << c.name;
        EXPECT_EQ(m.mek.leftLeg->Parent == nullptr, c.dropped == 2) << c.name;
    }
    // A negative wait forbids the set; a cockpit's crew is not examined.
    Piloted m = Mecha(20, 20, 2);
    SetSAtt(m.mek.mecha->SA, "SEPARABLE <1>");
    SetSAtt(m.mek.mecha->SA, "SEPARATE_WAIT_1 <-1>");
    SetSAtt(m.mek.arm->SA, "SEPARATE_1 <yes>");
    // A wrecked arm is damaged enough for its set to go, which leaves the wait of -1 as the reason
    // it stays.
    Wreck(m.mek.arm);
    SelectPurgePartsMode(m.mek.mecha, gb);
    EXPECT_EQ(m.mek.arm->Parent, m.mek.mecha);
    SelectPurgePartsMode(nullptr, gb);
}

TEST_F(AiWeapons, WhichPartsMayGo) {
    struct Case {
        int16_t kind;
        bool fresh, spent;
    } cases[] = {
        {GG_WEAPON, true, true},   {GG_HOLDER, true, true},    {GG_WEAPONADDON, true, true},
        {GG_SENSOR, false, false}, {GG_COCKPIT, false, false}, {GG_MOVESYS, false, false},
        {GG_SUPPORT, false, false}, {GG_CHARACTER, false, false},
    };
    Piloted m = Mecha(10, 10, 2);
    for (const Case& c : cases) {
        GearPtr g = Sub(m.mek.body, c.kind, 0, 1);
        EXPECT_EQ(PartMayBePurged(g), c.fresh) << c.kind;
    }
    GearPtr ammo = Sub(m.mek.body, GG_AMMO, GS_BALLISTIC, 1);
    ammo->Stat[STAT_AMMOPRESENT] = 10;
    // Ammunition is judged by its rounds: with all 10 left it is kept, and once 10 of 10 are spent
    // it may go.
    EXPECT_FALSE(PartMayBePurged(ammo));
    SetNAtt(ammo->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 10);
    EXPECT_TRUE(PartMayBePurged(ammo)) << "used up";
}

}  // namespace
