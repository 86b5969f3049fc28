// Martial-arts moves on scripted draws: the points a level earns, moves too
// dear for the points left, the moves that need a strong trait, the effects
// of the moves, stacking, and how the name is put together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/effects.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "tests/combat/combattest.h"

namespace {

class MartialArts : public hvtest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ResetRandomForTests();
        SeedRandom(17);
        f_ = MakeFighter(5, 5, 1);
        // No mind left for focus: the focus draw never adds a point.
        SetNAtt(f_.pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 500);
    }
    void TearDown() override {
        ResetRandomForTests();
        CombatTest::TearDown();
    }
    // A punch of class 3 and skill 5 by a fighter of the Martial Arts level,
    // run on the draws.
    EffectRequest Punch(int32_t level, const std::vector<int32_t>& draws) {
        SetNAtt(f_.pc->NA, NAG_SKILL, 9, level);
        EffectRequest r;
        r.FXNAME = "Punch";
        r.ORIGINATOR = f_.pc;
        r.ATTACKER = r.WEAPON = f_.arm;
        r.FXDICE = 3;
        r.FXSKILL = 5;
        r.AF.CANPARRY = r.AF.CANBLOCK = true;
        // Draws left over from an earlier call would shift the script.
        ResetRandomForTests();
        QueueRandomDraws(draws);
        FunkyMartialArts(gb, r);
        return r;
    }
    static std::string Fx(const std::string& key) { return SAttValue(FX_MESSAGES, key); }
    void Trait(int16_t slot, int32_t v) { SetNAtt(f_.pc->NA, NAG_CHARDESCRIPTION, slot, v); }
    Fighter f_{};
};

// Draws: points, focus, template kind and number, then moves.
TEST_F(MartialArts, LevelFourGetsNothingAndSpendsNoFocus) {
    SetNAtt(f_.pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 0);
    const EffectRequest r = Punch(4, {});
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_EQ(r.FXNAME, "Punch");
    EXPECT_EQ(r.FXDICE, 3);
    EXPECT_EQ(r.AF.ATAT, "");
    EXPECT_EQ(NAttValue(f_.pc->NA, NAG_CONDITION, NAS_MENTALDOWN), 0);
    // Nor does anything else than a character.
    EffectRequest other;
    other.ORIGINATOR = Walker(6, 6, 2);
    other.ORIGINATOR->G = GG_MECHA;
    FunkyMartialArts(gb, other);
    EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST_F(MartialArts, FocusBuysAPointWithTheMind) {
    SetNAtt(f_.pc->NA, NAG_CONDITION, NAS_MENTALDOWN, 0);
    ASSERT_GT(CurrentMental(f_.pc), 10);
    // Level 5 misses its point; focus (0 + 10 below the mind) gives one.
    const EffectRequest r = Punch(5, {1, 0, 0, 0, 8, 0, 0, 0});
    EXPECT_EQ(r.AF.ATAT, " STUN");
    EXPECT_EQ(NAttValue(f_.pc->NA, NAG_CONDITION, NAS_MENTALDOWN), 1);
}

TEST_F(MartialArts, AMoveTooDearAddsToTheClass) {
    // Level 5 earns one point; move 4 (HYPER) costs 5.
    EffectRequest r = Punch(5, {0, 0, 0, 0, 3, 0, 0});
    EXPECT_EQ(r.FXDICE, 4);
    EXPECT_EQ(r.AF.ATAT, "");
    // Template Punch 1 "%A %N Fist" with no words of moves: the fallbacks.
    EXPECT_EQ(r.FXNAME, Fx("FMAFT_MISCA1") + " " + Fx("FMAFT_MISCN1") + " Fist");
    // With one point only move 9 (STUN, cost 1) can be had.
    r = Punch(5, {0, 0, 0, 0, 8, 1, 0, 0});
    EXPECT_EQ(r.FXDICE, 3);
    EXPECT_EQ(r.AF.ATAT, " STUN");
    EXPECT_EQ(r.FXNAME, Fx("FMAFT_A9") + " " + Fx("FMAFT_MISCN1") + " Fist");
}

TEST_F(MartialArts, HeroicAndZenNeedTheirTraits) {
    struct Case {
        int16_t move;
        int16_t slot;
        int32_t trait;
        int16_t dice, skill;
        const char* atat;
    };
    const Case cases[] = {
        // Without the trait: a point of class, then the last point buys STUN.
        {1, NAS_HEROIC, 0, 4, 5, " STUN"},
        {2, NAS_PRAGMATIC, 0, 4, 5, " STUN"},
        {1, NAS_HEROIC, 10, 4, 5, " STUN"},     // must be above 10
        {2, NAS_PRAGMATIC, -10, 4, 5, " STUN"}, // must be below -10
        // With it: Heroic 20 adds 20 / 5 to the class, Pragmatic -30 adds
        // 30 / 10 to the skill; the move adds a blank and no word.
        {1, NAS_HEROIC, 20, 7, 5, " "},
        {2, NAS_PRAGMATIC, -30, 3, 8, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " trait " << c.trait);
        Trait(NAS_HEROIC, 0);
        Trait(NAS_PRAGMATIC, 0);
        Trait(c.slot, c.trait);
        // Level 7: two points.
        const EffectRequest r = Punch(7, {0, 0, 0, 0, 0, c.move - 1, 8, 0, 0, 0, 0});
        EXPECT_EQ(r.FXDICE, c.dice);
        EXPECT_EQ(r.FXSKILL, c.skill);
        EXPECT_EQ(r.AF.ATAT, c.atat);
    }
}

TEST_F(MartialArts, TheSnakeCannotBeParriedOrBlocked) {
    // Level 9: three points, all spent on move 10.
    const EffectRequest r = Punch(9, {0, 0, 0, 0, 0, 0, 9, 0, 0, 0});
    EXPECT_FALSE(r.AF.CANPARRY);
    EXPECT_FALSE(r.AF.CANBLOCK);
    EXPECT_EQ(r.FXDICE, 3);
    EXPECT_EQ(r.AF.ATAT, " ");
}

TEST_F(MartialArts, MovesStack) {
    // Level 16: six points, HYPER (5) then STUN (1).
    const EffectRequest r = Punch(16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 8, 0, 0, 0});
    EXPECT_EQ(r.AF.ATAT, " HYPER STUN");
    EXPECT_TRUE(HasAttackAttribute(r.AF.ATAT, AA_HYPER));
    EXPECT_EQ(r.FXDICE, 3);
}

TEST_F(MartialArts, MarkersInOneWordJoinWithoutABlank) {
    SetSAtt(FX_MESSAGES, "FMA_Name_Punch_1 <Grand %A%N Strike %X!>");
    // Level 7: two points, two STUNs: first its adjective, then its noun.
    const EffectRequest r = Punch(7, {0, 0, 0, 0, 0, 8, 1, 8, 0, 0, 0});
    EXPECT_EQ(r.AF.ATAT, " STUN STUN");
    EXPECT_EQ(r.FXNAME, "Grand " + Fx("FMAFT_A9") + Fx("FMAFT_N9") + " Strike %X!");
}

TEST_F(MartialArts, KicksAndOtherBlowsUseTheirOwnTemplates) {
    GearPtr leg = Sub(f_.pc, GG_MODULE, GS_LEG, 2);
    SetNAtt(f_.pc->NA, NAG_SKILL, 9, 5);
    SetSAtt(FX_MESSAGES, "FMA_Name_Kick_2 <Kick>");
    SetSAtt(FX_MESSAGES, "FMA_Name_Misc_3 <Blow>");
    struct Case {
        GearPtr weapon;
        std::vector<int32_t> draws;
        const char* name;
    };
    const Case cases[] = {
        {leg, {0, 0, 0, 1, 8, 0}, "Kick"},
        {leg, {0, 0, 1, 2, 8, 0}, "Blow"},     // one time in five a leg makes no kick
        {f_.arm, {0, 0, 1, 2, 8, 0}, "Blow"},  // nor an arm a punch
    };
    for (const Case& c : cases) {
        EffectRequest r;
        r.ORIGINATOR = f_.pc;
        r.WEAPON = c.weapon;
        ResetRandomForTests();
        QueueRandomDraws(c.draws);
        FunkyMartialArts(gb, r);
        EXPECT_EQ(r.FXNAME, c.name);
    }
}

}  // namespace
