// Teams and attitudes: the parity rule, team gears, declarations of
// hostility, pruning teams, team numbers, team skills and safe areas.
#include <gtest/gtest.h>

#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "tests/support/boardmake.h"
#include "tests/support/logcapture.h"

namespace {

// Checks how teams regard one another and what follows from it, on the board and scene that the
// base fixture supplies. A test first places units and adds team gears to the scene's SubCom list,
// then writes attitudes into those gears and asks the board questions. With no team gear for the
// asking side, the numbers alone decide; once a gear exists, its stored attitude does. Team -3
// stands in for team 1 in many questions, but not when reputation is charged. Later tests reuse
// the same setup for skills, counts and safety.
class Teams : public hvtest::BoardTest {
protected:
    // A character on the board whose skill 1 value is the target.
    GearPtr Skilled(int16_t target, int32_t team = 1) {
        // The walker starts at level 1 so that the share of the value not owed to the level can be
        // measured. If that share is 2, a target of 12 stores level 10. This relies on each level
        // adding one point, which the expectation below confirms.
        GearPtr pc = Walker(5, 5, team, 1);
        SetNAtt(pc->NA, NAG_SKILL, 1, 1);
        const int32_t fromStat = SkillValue(pc, 1) - 1;
        SetNAtt(pc->NA, NAG_SKILL, 1, target - fromStat);
        EXPECT_EQ(SkillValue(pc, 1), target);
        return pc;
    }
    // Reputation sits under the negated trait number, so trait 2 is read from slot -2.
    static int32_t Rep(GearPtr pc, int16_t trait) { return NAttValue(pc->NA, NAG_CHARDESCRIPTION, (int16_t)-trait); }
};

TEST_F(Teams, ParityRuleWithoutTeamGears) {
    struct Case {
        int32_t a, b;
        bool enemies, allies;
    };
    // Equal parity makes allies and unequal parity enemies, while 0 is neutral to every nonzero
    // team listed but allied with itself. -3 is read as 1, so against 2 it is odd versus even. -2
    // is not folded that way: against 3 it stays even and hostile.
    const Case cases[] = {
        {-3, 2, true, false}, {-3, 1, false, true}, {1, -3, false, true}, {0, 0, false, true},
        {0, 5, false, false}, {1, 0, false, false}, {1, 2, true, false}, {1, 3, false, true},
        {2, 4, false, true},  {-2, 3, true, false}, {4, 4, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreEnemies(scene, c.a, c.b), c.enemies) << c.a << " " << c.b;
        EXPECT_EQ(AreAllies(scene, c.a, c.b), c.allies) << c.a << " " << c.b;
        EXPECT_EQ(AreEnemies(gb, c.a, c.b), c.enemies) << c.a << " " << c.b;
        // The cast picks the gear overload. A null scene has no team gears, so parity decides.
        EXPECT_EQ(AreEnemies(static_cast<GearPtr>(nullptr), c.a, c.b), c.enemies) << "no scene";
    }
}

TEST_F(Teams, TeamGearDecidesOneWay) {
    Attitude(TeamGear(5), 1, NAV_AREENEMIES);
    EXPECT_TRUE(AreEnemies(gb, 5, 1));
    EXPECT_TRUE(AreEnemies(gb, 5, -3)) << "lancemates count as the player";
    EXPECT_FALSE(AreEnemies(gb, 1, 5)) << "1 has no team gear: both odd";
    EXPECT_TRUE(AreAllies(gb, 1, 5));
    EXPECT_FALSE(AreAllies(gb, 5, 1));
    // Both numbers are odd, so parity would say allies; the mere presence of gear 5 switches that
    // rule off.
    EXPECT_FALSE(AreAllies(gb, 5, 3)) << "a team gear without an attitude is neutral";

    // Of two team gears with one number the later decides.
    Attitude(TeamGear(5), 1, NAV_AREALLIES);
    EXPECT_FALSE(AreEnemies(gb, 5, 1));
    EXPECT_TRUE(AreAllies(gb, 5, 1));
    // New team gears go to the end of the list, so the second gear numbered 5 is the one after the
    // head.
    EXPECT_EQ(LocateTeam(gb, 5), scene->SubCom->Next);
    EXPECT_EQ(LocateTeam(gb, 7), nullptr);
    EXPECT_EQ(LocateTeam(static_cast<const GameBoard*>(nullptr), 5), nullptr);
}

TEST_F(Teams, GearFormsReadEachGearsTeamAndNeverATeamGear) {
    GearPtr player = Walker(3, 3, 1);
    GearPtr enemy = Walker(4, 4, 2);
    GearPtr lancemate = Walker(5, 5, -3);
    EXPECT_TRUE(AreEnemies(gb, player, enemy));
    EXPECT_TRUE(AreEnemies(gb, lancemate, enemy));
    EXPECT_TRUE(AreAllies(gb, player, lancemate));
    EXPECT_FALSE(AreEnemies(gb, player, nullptr));
    enemy->G = GG_DISPOSEGEAR;
    EXPECT_FALSE(AreEnemies(gb, player, enemy)) << "a gear marked for disposal answers false";
    enemy->G = GG_CHARACTER;

    // A team gear's group -1 holds attitudes: toward team 2 (slot NAS_X)
    // and team 4 (slot NAS_TEAM).
    GearPtr team = TeamGear(3);
    Attitude(team, 0, NAV_AREENEMIES);
    Attitude(team, 2, NAV_AREENEMIES);
    Attitude(team, 4, NAV_AREALLIES);
    // Read as a location, the attitude in the NAS_TEAM slot would pass for this gear's own team
    // number.
    EXPECT_FALSE(AreEnemies(gb, team, enemy));
    EXPECT_FALSE(AreAllies(gb, team, team));
    EXPECT_FALSE(OnTheMap(team));
    // This gear belongs to no scene, so the test has to dispose of it itself.
    GearPtr lone = NewGear(nullptr);
    lone->G = GG_TEAM;
    SetNAtt(lone->NA, NAG_LOCATION, NAS_X, 7);
    SetNAtt(lone->NA, NAG_LOCATION, NAS_Y, 7);
    // 7, 7 would be a valid tile, so -1 shows the slots were not taken as coordinates.
    EXPECT_EQ(GearCurrentLocation(lone).X, -1);
    EXPECT_EQ(GearTeam(lone), 0);
    DisposeGear(lone);
}

TEST_F(Teams, DeclarationOfHostilities) {
    GearPtr t1 = TeamGear(1);
    GearPtr t3 = TeamGear(3);
    GearPtr t5 = TeamGear(5);  // an ally of 3
    GearPtr t6 = TeamGear(6);  // neutral toward 3
    Attitude(t5, 3, NAV_AREALLIES);
    GearPtr pc = Walker(10, 10, 1);
    GearPtr lancemate = Walker(11, 10, -3);
    GearPtr other = Walker(12, 10, 3);

    // Neither side has an attitude toward the other yet, so the attack is unprovoked and costs
    // both traits. Hostility is then stored in both directions, and team 5 joins in through its
    // alliance with 3.
    DeclarationOfHostilities(gb, 1, 3);
    EXPECT_EQ(Rep(pc, 2), -5) << "lawful";
    EXPECT_EQ(Rep(pc, 1), -25) << "heroic";
    EXPECT_EQ(Rep(lancemate, 1), 0) << "only the attacking team's own number";
    EXPECT_EQ(Rep(other, 1), 0);
    ASSERT_NE(gb->Trig, nullptr);
    EXPECT_EQ(gb->Trig->Info, "PLAYERVILLAIN");
    EXPECT_EQ(NAttValue(t3->NA, NAG_SIDEREACTION, 1), NAV_AREENEMIES);
    EXPECT_EQ(NAttValue(t5->NA, NAG_SIDEREACTION, 1), NAV_AREENEMIES);
    EXPECT_EQ(NAttValue(t1->NA, NAG_SIDEREACTION, 3), NAV_AREENEMIES);
    EXPECT_EQ(NAttValue(t6->NA, NAG_SIDEREACTION, 1), NAV_ARENEUTRAL);

    // The teams are already enemies, so a second declaration charges nothing and adds no second
    // trigger.
    DeclarationOfHostilities(gb, 1, 3);
    EXPECT_EQ(Rep(pc, 2), -5);
    EXPECT_EQ(Rep(pc, 1), -25);
    EXPECT_EQ(NumSAtts(gb->Trig), 1);

    // Team 0 and a team against itself change nothing.
    DeclarationOfHostilities(gb, 0, 3);
    DeclarationOfHostilities(gb, 6, 6);
    EXPECT_EQ(NAttValue(t3->NA, NAG_SIDEREACTION, 0), 0);
    EXPECT_EQ(NAttValue(t6->NA, NAG_SIDEREACTION, 6), 0);
}

TEST_F(Teams, HostilityAgainstAnEnemyOnlyCostsLawful) {
    Attitude(TeamGear(3), 1, NAV_AREENEMIES);
    GearPtr pc = Walker(10, 10, 1);
    // Team 3 was hostile beforehand, so the heroic loss and the trigger both drop out.
    DeclarationOfHostilities(gb, 1, 3);  // 1 still counts 3 as an ally (parity)
    EXPECT_EQ(Rep(pc, 2), -5);
    EXPECT_EQ(Rep(pc, 1), 0);
    EXPECT_EQ(gb->Trig, nullptr);
}

TEST_F(Teams, ObsoleteTeamsArePruned) {
    GearPtr keeper = TeamGear(2, "Keepers");
    Attitude(keeper, 4, NAV_AREENEMIES);
    TeamGear(4);                                // anonymous, nobody left: removed
    TeamGear(1);                                // the player's team stays
    TeamGear(6, "Guards");                      // named: stays
    TeamGear(8)->Stat[STAT_WANDERMON] = 10;     // wandering budget: stays
    TeamGear(10);                               // an active member: stays
    Walker(20, 20, 10);
    DeleteObsoleteTeams(gb);
    std::vector<int16_t> left;
    for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) left.push_back(g->S);
    // Comparing the whole list checks the order of the surviving gears as well as which ones
    // remain.
    EXPECT_EQ(left, (std::vector<int16_t>{2, 1, 6, 8, 10}));
    EXPECT_EQ(NAttValue(keeper->NA, NAG_SIDEREACTION, 4), 0) << "others forget the removed team";
}

TEST_F(Teams, NewTeamIdAboveMembersAndTeamGears) {
    {
        hvtest::LogCapture log;
        EXPECT_EQ(NewTeamID(nullptr), 0);
        EXPECT_TRUE(log.Has("ERROR: NewTeamID(): Scene is NIL."));
    }
    EXPECT_EQ(NewTeamID(scene), 2) << "the highest counts as at least 1";
    // Scene inhabitants wait in InvCom, not on the board, yet their team numbers are taken too.
    GearPtr inhabitant = hvtest::AddBare(scene->InvCom, scene, GG_CHARACTER);
    SetNAtt(inhabitant->NA, NAG_LOCATION, NAS_TEAM, 4);
    EXPECT_EQ(NewTeamID(scene), 5);
    TeamGear(9);
    EXPECT_EQ(NewTeamID(scene), 10);
    hvtest::LogCapture log;
    scene->G = GG_DISPOSEGEAR;
    EXPECT_EQ(NewTeamID(scene), 10) << "a scene marked for disposal is still numbered";
    EXPECT_TRUE(log.Has("ERROR: NewTeamID(): Scene is GG_DisposeGear."));
    scene->G = GG_SCENE;
}

TEST_F(Teams, TeamSkill) {
    Skilled(12);
    Skilled(7);
    Skilled(3);
    // The best value, 12, gains one point from the helpers; the values are not summed, which would
    // give 22.
    EXPECT_EQ(TeamSkill(gb->Meks, 1), 13);
    EXPECT_EQ(TeamSkill(gb, 1, 1), 13);
    EXPECT_EQ(TeamSkill(gb, 2, 1), 0);
    EXPECT_EQ(TeamSkill(static_cast<GearPtr>(nullptr), 1), 0);
    GameBoard* other = NewMap();
    // The swap moves the three earlier characters to the other map, which later frees them. The
    // next character is then alone, and its 4 gets no bonus.
    std::swap(other->Meks, gb->Meks);
    Skilled(4, -3);
    EXPECT_EQ(TeamSkill(gb->Meks, 1), 4);
    EXPECT_EQ(TeamSkill(gb, 1, 1), 4) << "lancemates count as team 1";
    DisposeMap(other);
}

TEST_F(Teams, TeamHasSkillAsksTheRawLevel) {
    GearPtr pc = Walker(5, 5, -3);
    // An untrained skill may still have a nonzero value, so the stored level is what counts.
    EXPECT_FALSE(TeamHasSkill(gb, 1, 3));
    SetNAtt(pc->NA, NAG_SKILL, 3, 1);
    EXPECT_TRUE(TeamHasSkill(gb, 1, 3));
    EXPECT_TRUE(TeamHasSkill(gb->Meks, 3));
    EXPECT_FALSE(TeamHasSkill(gb, 2, 3));
    EXPECT_FALSE(TeamHasSkill(static_cast<const GameBoard*>(nullptr), 1, 3));
}

TEST_F(Teams, SafeArea) {
    Walker(5, 5, 0);
    // Tiles are numbered from 1, so 0, 0 is off the map and this enemy does not count.
    Walker(0, 0, 2);  // an enemy off the map
    EXPECT_TRUE(IsSafeArea(gb));
    SetSAtt(scene->SA, "SPECIAL <unsafe noexit>");
    EXPECT_FALSE(IsSafeArea(gb));
    // Clearing the tag leaves the wandering budget as the sole cause of the next failure.
    SetSAtt(scene->SA, "SPECIAL <>");
    GearPtr wander = TeamGear(7);
    wander->Stat[STAT_WANDERMON] = 3;
    EXPECT_FALSE(IsSafeArea(gb));
    wander->Stat[STAT_WANDERMON] = 0;
    EXPECT_TRUE(IsSafeArea(gb));
    Walker(30, 30, 2);
    EXPECT_FALSE(IsSafeArea(gb));
    EXPECT_FALSE(IsSafeArea(nullptr));
}

TEST_F(Teams, MastersAndCounts) {
    Walker(5, 5, 2);
    Walker(6, 5, 2);
    Walker(0, 0, 2);
    Mecha(7, 7, 2, false);  // no pilot: not operational
    // Of the four placed so far, the one at 0, 0 and the pilotless mecha are left out.
    EXPECT_EQ(NumActiveMasters(gb, 2), 2);
    EXPECT_EQ(NumOperationalMasters(gb, 2), 2);
    EXPECT_EQ(NumActiveMasters(gb, 1), 0);
    Mecha(8, 8, 2);
    EXPECT_EQ(NumActiveMasters(gb, 2), 3);
}

}  // namespace
