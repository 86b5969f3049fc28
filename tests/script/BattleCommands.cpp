// Battle commands: a team turned against another, retreats and alarms,
// a pilot running with its mecha, and salvage after a won fight.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Puts four characters on a board, runs one battle command and inspects teams, orders, map
// positions and queued triggers. Hero is on the player's team 1, Mate is a lancemate, Raider is on
// team 2 and Warder on team 3, which has no team gear in this scene. Mechas with pilots are added
// by the tests that need them. The grabbed gear and the list of backpack calls are globals, so
// they are reset around each test.
const char* const FIELD = R"(Adventure
name <Battle Reach>
SUB
  Scene 1 0
  name <Field>
  SUB
    Team 1
    Team 2
  END
  INV
    Character
    name <Hero>
    NAtt -1 4 1
    NAtt -1 0 5
    NAtt -1 1 5
    Character
    name <Mate>
    NAtt -1 4 -3
    NAtt -1 0 6
    NAtt -1 1 5
    Character
    name <Raider>
    NAtt -1 4 2
    NAtt -1 0 20
    NAtt -1 1 20
    Character
    name <Warder>
    NAtt -1 4 3
    NAtt -1 0 30
    NAtt -1 1 30
    NAtt -4 2 4
  END
END
)";

class BattleCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(FIELD));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        hero = h.Find("Hero");
        ASSERT_NE(hero, nullptr);
        Backpack_Calls.clear();
    }
    // The grabbed gear may point into the board that is about to go away with the harness, so the
    // global is cleared first.
    void TearDown() override { SetGrabbedGear(nullptr); }
    // Counts exact matches in the board's trigger queue, so a trigger queued twice shows as 2.
    int Queued(const std::string& trigger) const {
        int n = 0;
        for (SAttPtr t = GB->Trig; t != nullptr; t = t->Next) n += t->Info == trigger;
        return n;
    }
    int32_t Orders(const std::string& name) const { return h.NAtt(name, NAG_EPISODEDATA, NAS_ORDERS); }
    // A mecha on the map for the team with its pilot aboard.
    GearPtr PilotedMecha(const std::string& pilotName, int16_t team, int16_t x) {
        GearPtr mecha = LoadSingleMecha("Kestrel.txt", "Design\\");
        EXPECT_NE(mecha, nullptr);
        // The spare list holds the pilot just while it is being built. It is unlinked before
        // boarding because a gear can be in one list at a time, and the board takes over the mecha
        // with the pilot inside.
        GearPtr pilot = AddGear(spare, nullptr);
        pilot->G = GG_CHARACTER;
        for (int16_t s = 1; s <= NUM_CHAR_STATS; ++s) pilot->Stat[s] = 10;
        InitGear(pilot);
        SetSAtt(pilot->SA, "name <" + pilotName + ">");
        SetNAtt(pilot->NA, NAG_LOCATION, NAS_TEAM, team);
        DelinkGear(spare, pilot);
        EXPECT_TRUE(BoardMecha(mecha, pilot));
        // Pilot and mecha carry their team separately; the salvage tests rely on this to see them
        // part.
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, team);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_Y, 10);
        AppendGear(GB->Meks, mecha);
        return mecha;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr hero = nullptr;
    GearPtr spare = nullptr;
};

TEST_F(BattleCommands, AttackTurnsTheTeamHostileWhenItHasATeamGear) {
    h.Run("ATTACK 3 1", hero);
    EXPECT_EQ(Orders("Warder"), NAV_SEEKANDDESTROY) << "orders reset without a team gear too";
    EXPECT_EQ(LocateTeam(GB, 3), nullptr) << "no team gear is made";

    GearPtr team3 = AddGear(GB->Scene->SubCom, GB->Scene);
    team3->G = GG_TEAM;
    team3->S = 3;
    // The first attack already left the orders at seek and destroy, so they are changed to running
    // away to make the second reset visible.
    SetNAtt(h.Find("Warder")->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_RUNAWAY);
    h.Run("ATTACK 3 1", hero);
    EXPECT_EQ(NAttValue(team3->NA, NAG_SIDEREACTION, 1), NAV_AREENEMIES);
    // Hostility is written one way: team 3 now sees team 1 as an enemy, while team 1 keeps its 0
    // towards team 3.
    EXPECT_EQ(NAttValue(LocateTeam(GB, 1)->NA, NAG_SIDEREACTION, 3), 0) << "team 1's attitude is left alone";
    EXPECT_EQ(Orders("Warder"), NAV_SEEKANDDESTROY);

    h.Run("ATTACK 3 1", hero);
    EXPECT_EQ(h.CountMessages("ERROR: GB is not found at Attack. "), 0);
}

TEST_F(BattleCommands, RetreatAndTheAirRaidSiren) {
    h.Run("RETREAT 2", hero);
    EXPECT_FALSE(OnTheMap(h.Find("Raider")));
    // A retreat takes the gear off the map but leaves it in the board's list, where scripts can
    // still find it.
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, h.Find("Raider"))) << "off the map, still on the board";
    EXPECT_EQ(Queued("NU2"), 1);
    h.Run("RETREAT 5", hero);
    EXPECT_EQ(Queued("NU5"), 1) << "queued with no gear of the team";
    EXPECT_TRUE(OnTheMap(hero));

    h.Run("AIRRAIDSIREN", hero);
    // The siren separates the player's own team from lancemates: Hero keeps his orders although
    // Mate is told to run.
    EXPECT_EQ(Orders("Hero"), NAV_SEEKANDDESTROY) << "the player's own gears stay";
    EXPECT_EQ(Orders("Mate"), NAV_RUNAWAY) << "lancemates run";
    EXPECT_EQ(Orders("Raider"), NAV_RUNAWAY);
}

TEST_F(BattleCommands, GRunAwayOnAPilotTakesItsMechaOffTheMap) {
    GearPtr mecha = PilotedMecha("Runner", 2, 12);
    ASSERT_TRUE(OnTheMap(mecha));
    // The pilot is grabbed, not the mecha, so the command has to find the machine around him
    // before it can take it off the map.
    SetGrabbedGear(LocatePilot(mecha));
    h.Run("GRUNAWAY", hero);
    EXPECT_FALSE(OnTheMap(mecha));
    EXPECT_EQ(Queued("NU2"), 1);
    // Raider is on the same team 2 and stays, so running away affects the grabbed unit and not its
    // whole team.
    EXPECT_TRUE(OnTheMap(h.Find("Raider")));
}

TEST_F(BattleCommands, SalvageTakesTheMechaOfAFallenPilotAndLeavesThePilotItsTeam) {
    GearPtr mecha = PilotedMecha("Fallen", 2, 12);
    GearPtr pilot = LocatePilot(mecha);
    // Killing the pilot alone gives a mecha that is not destroyed yet can't operate, and this is
    // the state in which it can be taken whole.
    SetNAtt(pilot->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 500);
    ASSERT_TRUE(NotDestroyed(mecha));
    ASSERT_FALSE(GearOperational(mecha));
    h.Run("SALVAGE", hero);
    EXPECT_EQ(NAttValue(mecha->NA, NAG_LOCATION, NAS_TEAM), 1) << "the player owns the mecha";
    // The pilot is taken out before the mecha changes hands for good: he remains on the board, off
    // the map and still on team 2, while the mecha moves to team 1.
    EXPECT_EQ(LocatePilot(mecha), nullptr);
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, pilot));
    EXPECT_FALSE(OnTheMap(pilot));
    EXPECT_EQ(NAttValue(pilot->NA, NAG_LOCATION, NAS_TEAM), 2) << "the pilot stays on its own side";
    EXPECT_TRUE(Backpack_Calls.empty()) << "no wreck, no scavenging";
}

TEST_F(BattleCommands, AWreckYieldsAtMostOnePartAndOnlyToAScavenger) {
    GearPtr wreck = PilotedMecha("Gone", 2, 12);
    // Every top-level module gets enough damage for the mecha to count as destroyed, which makes
    // it a source of parts and no longer a prize.
    for (GearPtr m = wreck->SubCom; m != nullptr; m = m->Next) SetNAtt(m->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 500);
    ASSERT_FALSE(NotDestroyed(wreck));
    SetNAtt(hero->NA, NAG_SKILL, NAS_MECHAREPAIR, 30);
    // Counts loose modules at the top level of the board. Those still attached to a mecha sit in
    // its SubCom and are not counted.
    auto parts = [&] {
        int n = 0;
        for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) n += g->G == GG_MODULE;
        return n;
    };
    // Repair skill 30 is already set, so the empty result comes from the missing talent and not
    // from a lack of skill.
    h.Run("SALVAGE", hero);
    EXPECT_EQ(parts(), 0);
    EXPECT_TRUE(Backpack_Calls.empty());
    EXPECT_NE(LocatePilot(wreck), nullptr) << "nothing is taken from a wreck without the talent";

    SetNAtt(hero->NA, NAG_TALENT, NAS_SCAVENGER, 1);
    for (int round = 0; round < 5; ++round) {
        Backpack_Calls.clear();
        // Parts from earlier rounds stay on the board, so the limit of one is checked against the
        // count just before each salvage. Finding nothing is allowed as well.
        const int before = parts();
        h.Run("SALVAGE", hero);
        EXPECT_LE(parts() - before, 1) << "at most one part per salvage";
        EXPECT_LE(Backpack_Calls.size(), 1u);
    }
    EXPECT_EQ(LocatePilot(wreck), nullptr) << "the scavenger pulls the pilot out";
    EXPECT_EQ(NAttValue(wreck->NA, NAG_LOCATION, NAS_TEAM), 2) << "a wreck stays on its side";
}

}  // namespace
