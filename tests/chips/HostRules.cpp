// Host functions that forward to the rules of damage, teams, skills, the
// map, sight and movement: each is compared with its routine on the same
// fixture, with arguments chosen so that a swapped pair gives a different
// answer.
#include <gtest/gtest.h>

#include "combat/aibrain.h"
#include "combat/skilluse.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "tests/chips/hostcall.h"

namespace {

using hvtest::HostCallTest;

// Adds teams, damage, a weapon and terrain to the common board and binds them to Lua names, so a
// chip call and the C++ routine work on the same gears.
class HostRules : public HostCallTest {
protected:
    void SetUp() override {
        // Has to run first: the lines below already use the board and the mecha m that it
        // prepares.
        HostCallTest::SetUp();
        // Team 2 counts 4 (same parity) as an enemy and 5 (odd) as an ally;
        // teams 4 and 5 have no gear of their own, so the reverse questions
        // fall back on parity.  The enemy of team 3 stays an enemy.
        team2 = TeamGear(2, "Reds");
        Attitude(team2, 4, NAV_AREENEMIES);
        Attitude(team2, 5, NAV_AREALLIES);
        Terrain(12, 30, 12, 30, 15);   // a wall
        // A single threshold tile. Its mirror (31, 14) and its neighbour (14, 32) are left alone
        // and serve as the tiles without a door.
        Terrain(14, 31, 14, 31, TERRAIN_THRESHOLD);
        pilot = LocatePilot(m);
        SetNAtt(pilot->NA, NAG_SKILL, 6, 4);
        // The weapon goes under the first subcomponent, while the leg is the subcomponent after
        // it, so the leg's damage and the weapon are on separate parts.
        weapon = Sub(m->SubCom, GG_WEAPON, GS_BALLISTIC, 7);
        leg = m->SubCom->Next;
        // Structural damage 2 and armour damage -1 make 3 when counted by size; a plain sum would
        // give 1.
        SetNAtt(leg->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 2);
        SetNAtt(leg->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, -1);
        // Movement is set so that the questions about move time and destination are asked of a
        // gear on the move.
        Move(m, MM_WALK, NAV_NORMSPEED);
        SetNAtt(m->NA, NAG_LOCATION, NAS_D, 1);
        // Placed at (0, 0), which is outside the map because coordinates start at 1.
        offMap = Walker(0, 0, 2);
        Name("team2", team2);
        Name("pilot", pilot);
        Name("weapon", weapon);
        Name("leg", leg);
        Name("offMap", offMap);
    }
    GearPtr team2 = nullptr, pilot = nullptr, weapon = nullptr, leg = nullptr, offMap = nullptr;
};

// Each row pairs a Lua call with the answer it must give. Many calls come twice with the arguments
// turned round, which catches a host function that passes them on in the wrong order.
TEST_F(HostRules, EachFunctionAnswersAsItsRoutine) {
    struct Row {
        std::string call;
        std::string expected;
    };
    // The expected column is filled here, before the chip runs, mostly by calling the routine
    // directly. Fixed texts stand where the answer is known beforehand: the damage of the leg is
    // "[3]" for skill 15 and "[0]" for 16. WeaponDC with 12345 must equal WeaponDC with 0, since
    // its second argument has no effect on the answer.
    const std::vector<Row> rows = {
        {"CalcMoveTime(m, gb)", ShownInt(CalcMoveTime(m, gb))},
        {"WeaponDC(weapon, 0)", ShownInt(WeaponDC(weapon))},
        {"WeaponDC(weapon, 12345)", ShownInt(WeaponDC(weapon))},
        {"GearCurrentDamage(leg)", ShownInt(GearCurrentDamage(leg))},
        {"GearMaxDamage(leg)", ShownInt(GearMaxDamage(leg))},
        {"GearCurrentArmor(leg)", ShownInt(GearCurrentArmor(leg))},
        {"GearMaxArmor(leg)", ShownInt(GearMaxArmor(leg))},
        {"PercentDamaged(m)", ShownInt(PercentDamaged(m))},
        {"NotDestroyed(m)", ShownBool(NotDestroyed(m))},
        {"Destroyed(m)", ShownBool(Destroyed(m))},
        {"TotalRepairableDamage(m, 15)", ShownInt(TotalRepairableDamage(m, 15))},
        {"TotalRepairableDamage(leg, 15)", "[3]"},
        {"TotalRepairableDamage(leg, 16)", "[0]"},
        {"AreEnemies_TT(gb, 2, 4)", ShownBool(AreEnemies(gb, 2, 4))},
        {"AreEnemies_TT(gb, 4, 2)", ShownBool(AreEnemies(gb, 4, 2))},
        {"AreEnemies_MM(gb, m, enemy)", ShownBool(AreEnemies(gb, m, enemy))},
        {"TeamSkill(gb, 2, 6)", ShownInt(TeamSkill(gb, 2, 6))},
        {"TeamSkill(gb, 3, 6)", ShownInt(TeamSkill(gb, 3, 6))},
        {"BaseMoveRate_withMode(m, 1)", ShownInt(BaseMoveRate(m, 1))},
        {"BaseMoveRate_withMode(m, 4)", ShownInt(BaseMoveRate(m, 4))},
        {"BaseMoveRate_CurrentMode(m)", ShownInt(BaseMoveRate(m))},
        {"SkillValue(m, 6)", ShownInt(SkillValue(m, 6))},
        {"SkillValue(pilot, 6)", ShownInt(SkillValue(pilot, 6))},
        {"AreAllies_TT(gb, 2, 5)", ShownBool(AreAllies(gb, 2, 5))},
        {"AreAllies_TT(gb, 5, 2)", ShownBool(AreAllies(gb, 5, 2))},
        {"AreAllies_MM(gb, m, enemy)", ShownBool(AreAllies(gb, m, enemy))},
        {"AreAllies_MM(gb, enemy, m)", ShownBool(AreAllies(gb, enemy, m))},
        {"IsSafeArea(gb)", ShownBool(IsSafeArea(gb))},
        {"GearCurrentLocation(enemy)", ShownPoint(GearCurrentLocation(enemy))},
        {"GearCurrentLocation(pilot)", ShownPoint(GearCurrentLocation(pilot))},
        {"OnTheMap_XY(20, 30)", "[true]"},
        {"OnTheMap_Mek(enemy)", "[true]"},
        {"MekAltitude(gb, m)", ShownInt(MekAltitude(gb, m))},
        {"FindBlockerXYZ(gb, 20, 30, 0)", "[enemy]"},
        {"TileBlocksLOS_for_General(gb, 12, 30, 0)", ShownBool(TileBlocksLOS(gb, 12, 30, 0))},
        {"TileBlocksLOS_for_General(gb, 30, 12, 0)", ShownBool(TileBlocksLOS(gb, 30, 12, 0))},
        {"GearDestination(m)", ShownPoint(GearDestination(m))},
        {"IsObstacle(gb, m, 15)", ShownBool(IsObstacle(gb, m, 15))},
        {"IsObstacle(gb, m, 1)", ShownBool(IsObstacle(gb, m, 1))},
        {"MoveBlocked_for_General(m, gb)", ShownBool(MoveBlocked(m, gb))},
        {"IsBlocked_for_General(m, gb, 12, 30)", ShownBool(IsBlocked(m, gb, 12, 30))},
        {"IsBlocked_for_General(m, gb, 30, 12)", ShownBool(IsBlocked(m, gb, 30, 12))},
        {"IsInCover_for_General(gb, m)", ShownBool(IsInCover(gb, m))},
        {"DoorPresent(gb, 14, 31)", "[true]"},
        {"DoorPresent(gb, 31, 14)", "[false]"},
        {"JumpTime(m)", ShownInt(JumpTime(m))},
        {"MoveLegal_withMode(m, 1, 5, 0)", ShownBool(MoveLegal(m, 1, 5, 0))},
        {"MoveLegal_withMode(m, 3, 5, 0)", ShownBool(MoveLegal(m, 3, 5, 0))},
        {"MoveLegal_CurrentMode(m, 5, 100000)", ShownBool(MoveLegal(m, 5, 100000))},
        {"LocateTeam_GB(gb, 2)", "[team2]"},
        {"LocateTeam_GB(gb, 9)", "[nil]"},
    };
    std::vector<std::string> calls;
    for (const Row& row : rows) calls.push_back(row.call);
    // One batch for all calls; the answers come back in the order of the rows.
    const std::vector<std::string> answers = ShowAll(calls);
    ASSERT_EQ(answers.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(answers[i], rows[i].expected) << rows[i].call;
    // With no error logged, an answer of false or nil is the routine's own and not the mark of a
    // refusal.
    EXPECT_EQ(Log().CountPrefix("ERROR: "), 0);
    // The fixture really tells the swapped pairs apart.
    EXPECT_NE(AreEnemies(gb, 2, 4), AreEnemies(gb, 4, 2));
    EXPECT_NE(AreAllies(gb, 2, 5), AreAllies(gb, 5, 2));
    // The wall stands at (12, 30) and the mirrored tile is open. If both gave the same answer, the
    // two rows above could not reveal swapped coordinates.
    EXPECT_NE(TileBlocksLOS(gb, 12, 30, 0), TileBlocksLOS(gb, 30, 12, 0));
    EXPECT_NE(IsBlocked(m, gb, 12, 30), IsBlocked(m, gb, 30, 12));
    // Guards the two TeamSkill rows in the same way: equal values would hide a call that ignored
    // its team number.
    EXPECT_NE(TeamSkill(gb, 2, 6), TeamSkill(gb, 3, 6));
}

// Covers gears off the map, missing and swapped arguments, a team compared with itself and
// coordinates beyond the border, including both ends of the 16-bit range.
TEST_F(HostRules, EdgeAnswers) {
    const std::vector<std::string> answers = ShowAll({
        "GearCurrentLocation(offMap)", "OnTheMap_Mek(offMap)", "WeaponDC(weapon)", "AreEnemies_TT(gb, 2, 2)",
        "AreAllies_TT(gb, 2, 2)", "FindBlockerXYZ(gb, 40, 40, 0)", "UpdateShadowMap_for_General(gb)",
        "CalcMoveTime(gb, m)", "MoveBlocked_for_General(gb, m)", "IsBlocked_for_General(gb, m, 1, 1)",
        "OnTheMap_XY(0, 1)", "OnTheMap_XY(1, 51)", "OnTheMap_XY(-32768, 32767)",
    });
    const Point off = GearCurrentLocation(offMap);
    // [] has two meanings here. UpdateShadowMap_for_General returns nothing when it works, while
    // the other four calls with [] were refused. The text cannot tell them apart, so the Refused
    // counts below do.
    const std::vector<std::string> expected = {ShownPoint(off), "[false]", "[]", "[false]", "[true]", "[nil]",
                                               "[]", "[]", "[]", "[]", "[false]", "[false]", "[false]"};
    EXPECT_EQ(answers, expected);
    // The second argument of WeaponDC has no effect on the result, yet it must be there: a call
    // with the weapon alone is refused.
    EXPECT_EQ(Refused("WeaponDC"), 1);
    EXPECT_EQ(Refused("UpdateShadowMap_for_General"), 0);
    EXPECT_EQ(Refused("CalcMoveTime"), 1) << "the gear comes before the board";
    EXPECT_EQ(Refused("MoveBlocked_for_General"), 1);
    EXPECT_EQ(Refused("IsBlocked_for_General"), 1);
    // The rebuild stamps the map with the board's time, which gives the test a trace of a call
    // that returns nothing.
    EXPECT_EQ(SHADOW_MAP_UPDATE, gb->ComTime) << "the shadow map was rebuilt";
}

// Calls the routine directly, with cases the table above leaves out: a tile beside the door, a
// column outside the map and no board. The last two must answer false and not read a tile.
TEST_F(HostRules, DoorsAreThresholdTiles) {
    EXPECT_TRUE(DoorPresent(gb, 14, 31));
    EXPECT_FALSE(DoorPresent(gb, 14, 32));
    EXPECT_FALSE(DoorPresent(gb, 0, 31));
    EXPECT_FALSE(DoorPresent(nullptr, 14, 31));
}

TEST_F(HostRules, RepairableDamageCountsTheWholeTree) {
    EXPECT_EQ(TotalRepairableDamage(leg, NAS_MECHAREPAIR), 3) << "structural 2 and armour -1 count by size";
    // No other part of the mecha is damaged, so the whole tree gives the leg's 3 and nothing on
    // top.
    EXPECT_EQ(TotalRepairableDamage(m, NAS_MECHAREPAIR), 3) << "the mecha sums its parts";
    // The damage belongs to one repair skill; asked with 16 the same tree has nothing to repair.
    EXPECT_EQ(TotalRepairableDamage(m, 16), 0);
    EXPECT_EQ(TotalRepairableDamage(nullptr, NAS_MECHAREPAIR), 0);
}

}  // namespace
