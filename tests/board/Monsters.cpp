// Wandering monsters: how type words are weighted, which monster the
// weighted walk takes, the fallback to any monster, stocking a scene until
// its points are spent, the threat a team holds on the board, and the
// shipped monster list.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "board/wmonster.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/gearmake.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"

namespace {

// Gives each test a monster list that it fills itself. WMonList is global and outlives a test, so
// the parser module is reset before and after each one.
class Monsters : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        GearTreeTest::SetUp();
        ResetPseudoSmartPointerModule();
        DEBUG_MEMORYLEAK = false;
        ResetHvParserModule();
    }
    void TearDown() override {
        // The gears in WMonList are not part of the base class's own list, so they are freed here.
        // Tests that build a scene or a board list of their own dispose what the base class does
        // not hold.
        DisposeGear(WMonList);
        ResetHvParserModule();
        GearTreeTest::TearDown();
    }

    // A monster appended to the test's monster list.
    static GearPtr Monster(const char* name, int16_t threat, int16_t scale, const char* type) {
        // The gear's V holds the threat, which is both the value compared with a limit and the
        // price paid when stocking. The TYPE words are matched against the criteria text.
        GearPtr m = AddGear(WMonList, nullptr);
        m->G = GG_CHARACTER;
        m->V = threat;
        m->Scale = scale;
        SetSAtt(m->SA, std::string("Name <") + name + ">");
        SetSAtt(m->SA, std::string("TYPE <") + type + ">");
        return m;
    }
    static std::string NameOf(GearPtr g) { return GearSAttValue(g, "Name"); }
};

TEST_F(Monsters, MatchWeightDoublesPerMatchingWord) {
    struct Case {
        const char* criteria;
        const char* words;
        int16_t weight;
    };
    // The first matching word counts 1 and each further one doubles the weight, so one, two and
    // three matches give 1, 2 and 4. Each word of the second text is looked up inside the first,
    // ignoring case, and an empty text on either side gives 0.
    const Case cases[] = {
        {"FOREST ANIMAL", "ANIMAL INSECT FOREST", 2},
        {"CITY", "ANIMAL INSECT FOREST", 0},
        {"ANIMAL", "ANIM", 1},  // a substring of the criteria matches
        {"forest animal insect", "ANIMAL INSECT FOREST", 4},
        {"FOREST ANIMAL", "", 0},
        {"", "ANIMAL", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWeight(c.criteria, c.words), c.weight) << c.criteria << " / " << c.words;
}

TEST_F(Monsters, WeightedWalkStartsAtTheLastEligibleMonster) {
    Monster("Boar", 2, 0, "ANIMAL FOREST");  // weight 2
    Monster("Fox", 1, 0, "ANIMAL");          // weight 1
    Monster("Bear", 9, 0, "ANIMAL FOREST");  // above the limit
    Monster("Roc", 2, 2, "ANIMAL FOREST");   // too big for the scale
    // The walk is Fox (1), then Boar (2); T = 3.  It moves past a candidate
    // only while that candidate's weight is below R.
    struct Case {
        int32_t r;
        const char* expected;
    };
    // Fox has weight 1, which is not below 0 or 1, so it takes both of these draws. Only R = 2
    // moves on to Boar. Fox thus gets two of the three values although Boar has the larger weight.
    for (const Case c : {Case{0, "Fox"}, Case{1, "Fox"}, Case{2, "Boar"}}) {
        // The queued value fixes the one draw of the choice, so the result does not depend on a
        // seed.
        QueueRandomDraws({c.r});
        const uint64_t before = RandomDrawCount();
        GearPtr m = GenerateMonster(5, 0, "FOREST ANIMAL");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(NameOf(m), c.expected) << "R = " << c.r;
        EXPECT_EQ(RandomDrawCount() - before, 1u) << "one draw per choice";
        EXPECT_NE(m, WMonList) << "a copy, not the list's own gear";
        DisposeGear(m);
    }
}

TEST_F(Monsters, WithoutAMatchAnyMonsterIsTaken) {
    Monster("Boar", 2, 0, "ANIMAL FOREST");
    Monster("Bear", 9, 2, "ANIMAL FOREST");
    // No monster has the type CITY, so the draw picks by position in the whole list: 1 is the
    // second gear, Bear, with threat 9 against a limit of 1 and scale 2 against 0.
    QueueRandomDraws({1});
    GearPtr m = GenerateMonster(1, 0, "CITY");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(NameOf(m), "Bear") << "above the limit and the scale, yet taken";
    DisposeGear(m);
    DisposeGear(WMonList);
    // With an empty list there is nothing to fall back on, and callers must be ready for a null
    // result.
    EXPECT_EQ(GenerateMonster(5, 0, "CITY"), nullptr);
}

TEST_F(Monsters, StockingSpendsThePointsIntoTheInventory) {
    Monster("Boar", 2, 0, "ANIMAL FOREST");
    Monster("Crow", 1, 0, "ANIMAL CITY");
    GearPtr scene = Top(GG_SCENE, 1, 0);
    // Crow has no FOREST in its type and so weighs 0. Boar costs 2, and since 8 is even the points
    // go 8, 6, 4, 2, 0 without ever reaching the fallback.
    StockSceneWithMonsters(scene, 8, 4, "FOREST");
    int threat = 0;
    for (GearPtr m = scene->InvCom; m != nullptr; m = m->Next) {
        EXPECT_EQ(NameOf(m), "Boar");
        EXPECT_EQ(NAttValue(m->NA, NAG_LOCATION, NAS_TEAM), 4);
        threat += m->V;
    }
    EXPECT_EQ(threat, 8);
    // With 1 point left no forest monster fits: any monster comes, the
    // limit no longer applies.
    GearPtr other = Top(GG_SCENE, 1, 0);
    QueueRandomDraws({0, 0, 0, 0});  // Boar, Boar, Boar, then the first gear of the list
    StockSceneWithMonsters(other, 7, 4, "FOREST");
    // Three boars spend 6 of the 7 points and the fallback adds a fourth, so the scene holds a
    // threat of 8.
    EXPECT_EQ(NumSiblingGears(other->InvCom), 4);
    EXPECT_EQ(NameOf(LastGear(other->InvCom)), "Boar") << "an overdraw of 1";
}

TEST_F(Monsters, StockingEndsOnFreeMonstersAndOnAnEmptyList) {
    Monster("Gnat", 0, 0, "INSECT");
    Monster("Midge", -3, 0, "INSECT");
    GearPtr scene = Top(GG_SCENE, 0, 0);
    StockSceneWithMonsters(scene, 5, 2, "INSECT");
    // Charging the real threats of 0 and -3 would never use up the points, and the stocking would
    // not end. At one point each, 5 points buy exactly 5 monsters.
    EXPECT_EQ(NumSiblingGears(scene->InvCom), 5) << "each costs at least one point";

    DisposeGear(WMonList);
    GearPtr empty = Top(GG_SCENE, 0, 0);
    hvtest::LogCapture log;
    // No monster can be had from an empty list, so the points cannot be spent; the stocking must
    // give up with one warning instead of trying again.
    StockSceneWithMonsters(empty, 5, 2, "INSECT");
    EXPECT_EQ(empty->InvCom, nullptr);
    EXPECT_EQ(log.CountPrefix("WARNING: StockSceneWithMonsters()"), 1);
}

TEST_F(Monsters, RestockingTopsUpATeamUpToItsBudget) {
    // The threat limit below is half of the budget of 10, so the beasts of threat 6 to 8 are there
    // to be refused, like the giant and the pigeon.
    for (int16_t threat = 1; threat <= 8; ++threat) Monster("Beast", threat, 0, "ANIMAL FOREST");
    Monster("Giant", 3, 2, "ANIMAL FOREST");  // too big for a personal-scale board
    Monster("Pigeon", 1, 0, "CITY");           // the wrong type
    bool reached = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        GameBoard* gb = NewMap();
        ASSERT_NE(gb, nullptr);
        gb->Scale = 0;
        gb->Scene = NewGear(nullptr);
        gb->Scene->G = GG_SCENE;
        GearPtr team = hvtest::AddBareSub(gb->Scene, GG_TEAM, 3);
        // The team may hold a threat of 10. The character of threat 4 added below leaves 6 points
        // to fill.
        team->Stat[STAT_WANDERMON] = 10;
        SetSAtt(team->SA, "TYPE <FOREST ANIMAL>");
        GearPtr old = BodiedCharacter();
        old->V = 4;
        SetNAtt(old->NA, NAG_LOCATION, NAS_TEAM, 3);
        // BodiedCharacter() puts its gear into the fixture's list. It has to leave that list
        // before it joins the board, or two lists would hold the same gear and both would dispose
        // it.
        DelinkGear(gears_, old);
        AppendGear(gb->Meks, old);
        ASSERT_EQ(TeamTV(gb->Meks, 3), 4);

        // A Random(5) of 0 places none this time.
        QueueRandomDraws({0});
        const uint64_t draws = RandomDrawCount();
        RestockRandomMonsters(gb);
        // The number of monsters is drawn first, and a 0 ends the restocking for this team before
        // anything else is drawn.
        EXPECT_EQ(RandomDrawCount() - draws, 1u);
        ASSERT_EQ(old->Next, nullptr);

        SeedRandom(seed);
        // The queued 4 answers the draw for the count. The choices after it come from the seed, so
        // the 40 seeds produce different teams.
        QueueRandomDraws({4});  // four monsters at most; the rest seeded
        RestockRandomMonsters(gb);
        int placed = 0, threat = 0, last = 0;
        // The old character was the only gear on the board, so everything after it was placed by
        // this call.
        for (GearPtr m = old->Next; m != nullptr; m = m->Next) {
            ++placed;
            EXPECT_LE(m->V, 5) << "threat limit 10 div 2";
            EXPECT_EQ(m->Scale, 0);
            EXPECT_EQ(GearSAttValue(m, "Name"), "Beast");
            EXPECT_EQ(NAttValue(m->NA, NAG_LOCATION, NAS_TEAM), 3);
            const int32_t credits = NAttValue(m->NA, NAG_EXPERIENCE, NAS_CREDITS);
            EXPECT_GE(credits, 0);
            EXPECT_LE(credits, m->V + 2);
            const int32_t x = NAttValue(m->NA, NAG_LOCATION, NAS_X);
            EXPECT_TRUE(x >= 1 && x <= XMAX) << "deployed on the map";
            threat += m->V;
            last = m->V;
        }
        EXPECT_LE(placed, 4);
        // Without its last monster the total must still be short of 6, since otherwise that
        // monster should not have come. Threats 5 and 4 are fine, because 9 - 4 = 5; 3, 3 and 1
        // would fail, because 7 - 1 = 6.
        EXPECT_LT(threat - last, 6) << "placing stops once the six missing points are spent";
        // Placing may stop for two reasons only: four monsters have been placed, or the missing
        // points are covered.
        EXPECT_TRUE(placed == 4 || threat >= 6) << placed << " placed, threat " << threat;
        // Records a run that ended because of the points and not because of the count. At least
        // one seed has to do so, or the budget rule would not have been exercised.
        reached = reached || (threat >= 6 && placed < 4);
        DisposeMap(gb);
    }
    EXPECT_TRUE(reached);
}

TEST_F(Monsters, TeamsAtTheirBudgetOrWithoutOneGetNothing) {
    Monster("Beast", 1, 0, "ANIMAL");
    GameBoard* gb = NewMap();
    ASSERT_NE(gb, nullptr);
    gb->Scene = NewGear(nullptr);
    gb->Scene->G = GG_SCENE;
    // This team has a matching type but no budget set, while the next one has a budget of 4 that
    // its member of threat 4 already uses up. A suitable monster exists for both, so only the
    // budget can hold the restocking back.
    GearPtr none = hvtest::AddBareSub(gb->Scene, GG_TEAM, 2);
    SetSAtt(none->SA, "TYPE <ANIMAL>");
    GearPtr full = hvtest::AddBareSub(gb->Scene, GG_TEAM, 3);
    full->Stat[STAT_WANDERMON] = 4;
    SetSAtt(full->SA, "TYPE <ANIMAL>");
    GearPtr old = BodiedCharacter();
    old->V = 4;
    SetNAtt(old->NA, NAG_LOCATION, NAS_TEAM, 3);
    DelinkGear(gears_, old);
    AppendGear(gb->Meks, old);
    const uint64_t draws = RandomDrawCount();
    RestockRandomMonsters(gb);
    EXPECT_EQ(RandomDrawCount(), draws) << "nothing drawn, nothing placed";
    EXPECT_EQ(NumSiblingGears(gb->Meks), 1);
    // No candidate of the team's type: nothing, not even the count is drawn.
    full->Stat[STAT_WANDERMON] = 9;
    // The budget of 9 now leaves 5 points open, so the type is the only reason left for placing
    // nothing.
    SetSAtt(full->SA, "TYPE <ROBOT>");
    RestockRandomMonsters(gb);
    EXPECT_EQ(RandomDrawCount(), draws);
    // A null board is accepted and simply does nothing.
    RestockRandomMonsters(nullptr);
    DisposeMap(gb);
}

TEST_F(Monsters, TeamThreatCountsActiveCharactersOfTheTeam) {
    EXPECT_EQ(TeamTV(nullptr, 2), 0);
    GearPtr list = nullptr;
    // Builds a character and moves it from the fixture's list to the local one. The gear is
    // returned so that a single member can be wrecked or marked after it has joined the team.
    auto member = [&](int16_t threat, int16_t team) {
        GearPtr c = BodiedCharacter();
        DelinkGear(gears_, c);
        AppendGear(list, c);
        c->V = threat;
        SetNAtt(c->NA, NAG_LOCATION, NAS_TEAM, team);
        return c;
    };
    member(3, 2);
    member(4, 2);
    member(5, 3);                 // another team
    Wreck(member(6, 2));          // out of action
    member(7, 2)->G = GG_DISPOSEGEAR;  // marked for disposal
    GearPtr mecha = Top(GG_MECHA, GS_BATTROID, 5);
    DelinkGear(gears_, mecha);
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, 2);
    AppendGear(list, mecha);  // not a character
    // Only the threats 3 and 4 count. The wrecked member of 6, the one of 7 marked for disposal
    // and the mecha belong to team 2 as well, but each is left out for its own reason.
    EXPECT_EQ(TeamTV(list, 2), 7);
    EXPECT_EQ(TeamTV(list, 3), 5);
    EXPECT_EQ(TeamTV(list, 9), 0);
    // The members no longer belong to the fixture's list, so the test has to free them itself.
    DisposeGear(list);
}

TEST_F(Monsters, ShippedMonstersAreCharactersWithAThreat) {
    // Fills WMonList from the data files. The setup has already reset the module, so the list
    // holds shipped monsters only.
    InitHvParserModule();
    ASSERT_NE(WMonList, nullptr);
    int n = 0;
    bool bigOnes = false;
    for (GearPtr m = WMonList; m != nullptr; m = m->Next, ++n) {
        SCOPED_TRACE(NameOf(m));
        EXPECT_EQ(m->G, GG_CHARACTER);
        EXPECT_GE(m->V, 1);
        // A monster without type words would weigh 0 for all criteria and could only appear
        // through the fallback to any monster.
        EXPECT_FALSE(GearSAttValue(m, "TYPE").empty());
        bigOnes = bigOnes || m->Scale >= 2;
    }
    EXPECT_GE(n, 12);
    EXPECT_TRUE(bigOnes) << "some monsters stand on mecha-scale boards";
    // A stocked scene holds monsters no bigger than the scene.
    GearPtr scene = Top(GG_SCENE, 0, 0);
    StockSceneWithMonsters(scene, 20, 2, "ANIMAL");
    int threat = 0;
    for (GearPtr m = scene->InvCom; m != nullptr; m = m->Next) {
        EXPECT_LE(m->Scale, 0);
        threat += m->V;
    }
    // Stocking goes on until the points are spent and the last monster may overdraw them, so the
    // total is at least 20 and not exactly 20.
    EXPECT_GE(threat, 20);
    FinishHvParserModule();
}

}  // namespace
