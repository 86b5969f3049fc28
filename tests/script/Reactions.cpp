// Reactions and relationships: compatibility from statistics, skills and
// traits, the stored standing and its bounds, the talent and arch-enemy
// ranges, faction standing and attraction.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"

namespace {

// Compares two free-standing characters, the player and an NPC, and lets each test switch on one
// source of the score at a time. A parentless gear belongs to no tree, so each is disposed of
// separately; the adventure stays null unless a test builds it.
class Reactions : public ::testing::Test {
protected:
    // Two characters whose statistics differ by 5, so that their statistics
    // score 0 and only what a test sets counts.
    void SetUp() override {
        pc = Character(15);
        npc = Character(10);
        // The NPC's id is also the index under which the player stores the standing toward it,
        // which is why Stored writes to index 7.
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, 7);
    }
    void TearDown() override {
        DisposeGear(pc);
        DisposeGear(npc);
        DisposeGear(adventure);
    }
    static GearPtr Character(int16_t stat) {
        GearPtr g = NewGear(nullptr);
        g->G = GG_CHARACTER;
        // All statistics get the same value, so one offset between the two characters describes
        // every pair of them.
        for (int16_t& s : g->Stat) s = stat;
        return g;
    }
    void Stored(int32_t v) { SetNAtt(pc->NA, NAG_REACTIONSCORE, 7, v); }
    GearPtr pc = nullptr;
    GearPtr npc = nullptr;
    GearPtr adventure = nullptr;
};

// The size of the difference does not decide alone. An offset of 9 or -9 scores -8, and 3 or 5
// scores 0, but -8 scores a full 8, so the direction matters as well.
TEST_F(Reactions, StatisticsAndSkillsMakeTheGeneralScore) {
    struct Case {
        int16_t Offset;
        int16_t Score;
    };
    for (const Case c : {Case{0, 8}, Case{5, 0}, Case{9, -8}, Case{-8, 8}, Case{-9, -8}, Case{2, 8}, Case{3, 0}}) {
        // The NPC stays at 10, so an offset of -9 leaves the player with 1 in every statistic.
        for (int16_t& s : pc->Stat) s = static_cast<int16_t>(10 + c.Offset);
        EXPECT_EQ(GeneralCompatability(pc, npc), c.Score) << "offset " << c.Offset;
    }
    // Returns to the difference of 5, where statistics score 0, so that what follows measures
    // skills alone.
    for (int16_t& s : pc->Stat) s = 15;
    SetNAtt(pc->NA, NAG_SKILL, 1, 11);
    SetNAtt(npc->NA, NAG_SKILL, 1, 12);
    SetNAtt(pc->NA, NAG_SKILL, 2, 6);
    SetNAtt(npc->NA, NAG_SKILL, 2, 20);
    SetNAtt(pc->NA, NAG_SKILL, 3, 1);
    SetNAtt(npc->NA, NAG_SKILL, 3, 1);
    SetNAtt(pc->NA, NAG_SKILL, 4, 9);
    // The three skills both characters know add up to 6. Skill 4 is known to the player only and
    // adds nothing.
    EXPECT_EQ(GeneralCompatability(pc, npc), 3 + 2 + 1);
    // Without a second character there is nothing to compare, and the result is 0.
    EXPECT_EQ(GeneralCompatability(pc, nullptr), 0);
}

TEST_F(Reactions, TraitsMakeThePersonalScore) {
    struct Case {
        int16_t Trait;
        // The values of the player and of the NPC, in this order. It matters for traits 1 and 6,
        // where the player's value counts alone.
        int32_t P, N;
        int16_t Score;
    };
    const Case cases[] = {
        {1, -40, 0, -20},   // a villain loses half, whatever the other
        {1, -40, -40, -20},
        {6, -35, 0, -3},    // renown counts alone
        {6, 50, -50, 5},
        {2, 30, 20, 3},     // same signs
        {2, -30, -20, 3},
        {2, 30, -20, -5},   // opposite and strong
        {2, 30, -10, 0},    // opposite, one weak
        {3, 30, 0, 0},      // the other has no leaning
    };
    for (const Case& c : cases) {
        // Traits are stored under negative indexes, so trait 2 is index -2. The division drops the
        // remainder toward zero: -35 gives -3, not -4.
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -c.Trait, c.P);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -c.Trait, c.N);
        EXPECT_EQ(PersonalityCompatability(pc, npc), c.Score) << "trait " << c.Trait << " " << c.P << "/" << c.N;
        // Both sides are set back to 0, since the next case may use another trait and the score
        // adds up all of them.
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, -c.Trait, 0);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, -c.Trait, 0);
    }
}

// The plain score runs from -100 to 100. The talent lifts the lower end to 0 and lets the score
// pass 100, as 100 gives 110. An arch-enemy lowers the upper end to 0 and lets it pass -100, as
// -90 gives -115. With both, -100 ends at 0.
TEST_F(Reactions, TheReactionScoreKeepsItsRanges) {
    struct Case {
        int32_t Stored;
        bool Talent;
        bool ArchEnemy;
        int16_t Score;
    };
    const Case cases[] = {
        {31000, false, false, 100}, {40, false, false, 40},  {-100, true, false, 0}, {100, true, false, 110},
        {-30, true, false, 0},      {40, false, true, 0},    {-90, false, true, -115}, {-100, true, true, 0},
        {-31000, false, false, -100},
    };
    for (const Case& c : cases) {
        Stored(c.Stored);
        // Both flags are written in every case, with 0 for "off", so nothing carries over from the
        // case before.
        SetNAtt(pc->NA, NAG_TALENT, NAS_BISHOUNEN, c.Talent ? 1 : 0);
        SetNAtt(npc->NA, NAG_RELATIONSHIP, 0, c.ArchEnemy ? NAV_ARCHENEMY : 0);
        EXPECT_EQ(ReactionScore(nullptr, pc, npc), c.Score) << c.Stored << (c.Talent ? " talent" : "")
                                                            << (c.ArchEnemy ? " arch-enemy" : "");
    }
    // The last case left -31000 in store, so the value is set again. The call is made for its side
    // effect: reading the score also writes the standing back within its bound of 30000.
    Stored(31000);
    ReactionScore(nullptr, pc, npc);
    EXPECT_EQ(NAttValue(pc->NA, NAG_REACTIONSCORE, 7), 30000) << "the stored standing is corrected";
    EXPECT_EQ(ReactionScore(nullptr, nullptr, npc), 0);
}

TEST_F(Reactions, FactionsCountThroughTheScene) {
    adventure = NewGear(nullptr);
    adventure->G = GG_ADVENTURE;
    // The faction id on the adventure is the player's faction, the one that arch-enemies and
    // arch-allies are judged against.
    SetNAtt(adventure->NA, NAG_PERSONAL, NAS_FACTIONID, 2);
    GearPtr guard = hvtest::AddBare(adventure->InvCom, adventure, GG_FACTION, 3);
    // Standing is stored on the faction that holds the opinion, under the number of the other.
    // Faction 3 thinks -40 of faction 2, and FactionScore takes its arguments in that order.
    SetNAtt(guard->NA, NAG_FACTIONSCORE, 2, -40);
    EXPECT_EQ(FactionScore(adventure, 5, 5), 10) << "a faction with itself, without its gear";
    EXPECT_EQ(FactionScore(adventure, 0, 0), 0);
    EXPECT_EQ(FactionScore(adventure, 3, 2), -40);
    // Faction 4 has no gear to read a standing from, so the score is 0.
    EXPECT_EQ(FactionScore(adventure, 4, 2), 0);

    SetNAtt(pc->NA, NAG_PERSONAL, NAS_FACTIONID, 2);
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_HEROIC, -40);  // the faction sees a villain: -20
    // -40 from the guard's standing and -20 for the villain make -60, which the bound cuts to -50.
    EXPECT_EQ(FactionCompatability(adventure, pc, npc), -50) << "clamped to -50";
    // With no stored standing and statistics at 0, only the personal -20 and the faction's -50 are
    // left, -70 in all.
    Stored(0);
    EXPECT_EQ(ReactionScore(adventure, pc, npc), -20 - 50);
    EXPECT_EQ(ReactionScore(nullptr, pc, npc), -20) << "without a scene factions do not count";

    EXPECT_TRUE(IsArchEnemy(adventure, npc)) << "the guard's standing toward the player's faction is negative";
    EXPECT_FALSE(IsArchAlly(adventure, npc));
    // The guard's negative standing no longer matters once the NPC is in faction 2 itself.
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 2);
    EXPECT_TRUE(IsArchAlly(adventure, npc)) << "the player's own faction";
    EXPECT_FALSE(IsArchEnemy(adventure, npc));
    // Without a faction there is nothing to compare with the player's, so the NPC is neutral until
    // its own relationship is set.
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 0);
    EXPECT_FALSE(IsArchAlly(adventure, npc));
    SetNAtt(npc->NA, NAG_RELATIONSHIP, 0, NAV_ARCHALLY);
    EXPECT_TRUE(IsArchAlly(nullptr, npc)) << "the NPC's own relationship";
    SetNAtt(guard->NA, NAG_RELATIONSHIP, 0, NAV_ARCHENEMY);
    // The standing is cleared so that only the relationship on the faction gear can give the
    // answer. The NPC still carries its own arch-ally mark from above, which does not prevent the
    // result.
    SetNAtt(guard->NA, NAG_FACTIONSCORE, 2, 0);
    SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, 3);
    EXPECT_TRUE(IsArchEnemy(adventure, npc)) << "the faction's own relationship";
}

// A particular romance type needs exactly that gender, so an undefined one never fits it. "Anyone"
// accepts every gender, an undefined one included, and "no one" accepts none.
TEST_F(Reactions, AttractionFollowsTheRomanceType) {
    struct Case {
        int32_t Romance;
        int32_t Gender;
        bool Sexy;
    };
    const Case cases[] = {
        {NAV_RT_NOONE, NAV_MALE, false},   {NAV_RT_NOONE, NAV_FEMALE, false}, {NAV_RT_MALE, NAV_MALE, true},
        {NAV_RT_MALE, NAV_FEMALE, false},  {NAV_RT_FEMALE, NAV_FEMALE, true}, {NAV_RT_FEMALE, NAV_NONBINARY, false},
        {NAV_RT_MALE, NAV_UNDEFINED, false}, {NAV_RT_ANYONE, NAV_NONBINARY, true}, {NAV_RT_ANYONE, NAV_UNDEFINED, true},
    };
    for (const Case& c : cases) {
        SetNAtt(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE, c.Romance);
        SetNAtt(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER, c.Gender);
        EXPECT_EQ(IsSexy(pc, npc), c.Sexy) << c.Romance << "/" << c.Gender;
    }
    // Without a player there is no romance type to read, and the answer is false.
    EXPECT_FALSE(IsSexy(nullptr, npc));
}

}  // namespace
