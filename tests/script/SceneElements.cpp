// Scene elements and teams: team descriptions, finding or making the team a
// character's TEAMDATA asks for, taking a character out of its scene for an
// encounter and giving it back, and the prefab elements plots bring.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "script/playwright.h"
#include "tests/support/gearmake.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// These tests follow a character or prefab from its written wish to its place in the world.
// ChooseTeam() reads TEAMDATA, looks for a team whose description matches and makes one if there
// is none; DelinkNPCForEncounter() writes that same text when a character leaves.
// MatchPlotToAdventure() fills a plot's prefab slots, moves the prefabs to their places and relies
// on the same team choice for characters.
class SceneElements : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("elements.txt"));
        adv = h.World();
    }
    // The text has the format of a gear file, so a plot can be written inside the test that uses
    // it.
    GearPtr Pattern(const std::string& text) {
        std::istringstream in(text);
        return ReadGear(in, "pattern");
    }
    // A new character in the scene's inventory wanting that side.
    GearPtr Newcomer(GearPtr scene, const std::string& teamData) {
        GearPtr c = hvtest::AddBare(scene->InvCom, scene, GG_CHARACTER);
        // With no text the attribute is left out altogether, and the character then takes whatever
        // team an empty description finds.
        if (!teamData.empty()) SetSAtt(c->SA, "TEAMDATA <" + teamData + ">");
        return c;
    }
    // An attribute that is not there reads as 0, so 0 means that the gear is on no team.
    int16_t Team(GearPtr g) { return static_cast<int16_t>(NAttValue(g->NA, NAG_LOCATION, NAS_TEAM)); }
    int TeamGears(GearPtr scene) {
        int n = 0;
        // Teams are sub-components of their scene while its characters are in the inventory, so
        // only this list has to be walked.
        for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) n += g->G == GG_TEAM;
        return n;
    }

    SceneHarness h;
    GearPtr adv = nullptr;
};

TEST_F(SceneElements, TeamsAreDescribedByAttitudeOrdersAndWanderingMonsters) {
    GearPtr keep = h.Find("Keep Town");
    // Each word brings its own leading space, and the order is fixed: attitude, orders, then the
    // wandering monster mark.
    EXPECT_EQ(TeamDescription(keep, h.Find("Town Watch")), " ally SD");
    EXPECT_EQ(TeamDescription(keep, h.Find("Deserters")), " enemy RUN");
    h.Find("Town Watch")->Stat[STAT_WANDERMON] = 3;
    EXPECT_EQ(TeamDescription(keep, h.Find("Town Watch")), " ally SD wmon");
    EXPECT_EQ(TeamDescription(keep, nullptr), "");

    // An empty request has no word that could fail, so it accepts the first team that is not the
    // player's.
    EXPECT_EQ(FindMatchingTeam(keep, ""), h.Find("Town Watch")) << "the first team other than the player's";
    EXPECT_EQ(FindMatchingTeam(keep, "ENEMY"), h.Find("Deserters")) << "words match without case";
    // All the words must fit the same team: the Deserters are enemies but have the order RUN, and
    // the Town Watch is an ally.
    EXPECT_EQ(FindMatchingTeam(keep, "enemy go"), nullptr);
    GearPtr ruin = h.Find("Ruin");
    // The ruin now has a team, but only the player's, so even the request that accepts everything
    // finds nothing.
    hvtest::AddBare(ruin->SubCom, ruin, GG_TEAM, NAV_DEFPLAYERTEAM);
    EXPECT_EQ(FindMatchingTeam(ruin, ""), nullptr) << "never the player's team";
}

TEST_F(SceneElements, TeamDataMakesATeamThatTheNextCharacterJoins) {
    GearPtr field = h.Find("Open Field");  // a team 3 inhabitant, no team gears
    GearPtr first = Newcomer(field, "ENEMY GO");
    // No team fits, so one is made. The highest number in use is 3, held by an inhabitant without
    // a team gear, which gives 4; counting team gears alone would miss it.
    ChooseTeam(first, field);
    EXPECT_EQ(Team(first), 4) << "one above the highest team in use";
    GearPtr team = LocateTeam(field, 4);
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(AreEnemies(field, 4, NAV_DEFPLAYERTEAM));
    EXPECT_EQ(team->Stat[STAT_TEAMORDERS], NAV_GOTOSPOT);
    // The same request now matches team 4, so the scene still has a single team gear.
    GearPtr second = Newcomer(field, "ENEMY GO");
    ChooseTeam(second, field);
    EXPECT_EQ(Team(second), 4);
    EXPECT_EQ(TeamGears(field), 1);

    // A scene without any team in use never hands out the player's number.
    GearPtr ruin = h.Find("Ruin");
    GearPtr loner = Newcomer(ruin, "");
    ChooseTeam(loner, ruin);
    // Nobody here is on a team, so the count starts above the player's number and gives 2.
    EXPECT_EQ(Team(loner), 2);
    EXPECT_EQ(TeamDescription(ruin, LocateTeam(ruin, 2)), " SD") << "no attitude, orders SD";
    // A missing character or scene makes the call do nothing, and the loner keeps its team.
    ChooseTeam(nullptr, ruin);
    ChooseTeam(loner, nullptr);
    EXPECT_EQ(Team(loner), 2);
}

TEST_F(SceneElements, ACharacterTakenOutForAnEncounterComesBackToAnEqualTeam) {
    GearPtr keep = h.Find("Keep Town");
    GearPtr runner = h.Find("Runner");  // on the Deserters: enemy, RUN
    // The call stores the home scene and the team's description, clears the place and the team,
    // and unlinks the gear. The description has to be made while the team is still known, because
    // a team number means nothing in another scene.
    DelinkNPCForEncounter(runner);
    EXPECT_EQ(NAttValue(runner->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 1);
    EXPECT_EQ(GearSAttValue(runner, "TEAMDATA"), " enemy RUN");
    EXPECT_EQ(Team(runner), 0) << "its place and team are gone";
    EXPECT_EQ(runner->Parent, nullptr);
    EXPECT_FALSE(IsFoundAlongTrack(keep->InvCom, runner));

    GearPtr barracks = h.Find("Barracks");
    InsertInvCom(barracks, runner);
    // The stored text " enemy RUN" fits team 5 of the barracks, so the runner joins it and no
    // second team gear is made.
    ChooseTeam(runner, barracks);
    EXPECT_EQ(Team(runner), 5) << "the Routed are enemies running too";
    EXPECT_EQ(TeamGears(barracks), 1);

    // The drifter belongs to no scene, which is recorded as home -1. It hangs in no gear tree
    // either, so the test has to dispose of it itself.
    GearPtr drifter = NewGear(nullptr);
    drifter->G = GG_CHARACTER;
    DelinkNPCForEncounter(drifter);
    EXPECT_EQ(NAttValue(drifter->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), -1);
    DisposeGear(drifter);
    DelinkNPCForEncounter(nullptr);
}

TEST_F(SceneElements, PrefabSlotsTakeThePrefabsInOrder) {
    // Three prefabs meet two slots marked P. They are taken in inventory order, A for slot 1 and B
    // for slot 2, and the one left over is no error.
    GearPtr plot = Pattern(
        "Plot\nname <Supply Run>\nELEMENT1 <P>\nELEMENT2 <P>\nINV\n"
        "Swag 0 1\nname <Crate A>\nSwag 0 1\nname <Crate B>\nSwag 0 1\nname <Crate C>\nEND\n");
    ASSERT_TRUE(MatchPlotToAdventure(adv, plot, nullptr, false));
    GearPtr a = h.Find("Crate A");
    GearPtr b = h.Find("Crate B");
    GearPtr c = h.Find("Crate C");
    EXPECT_EQ(GearSAttValue(plot, "ELEMENT1"), "I Prefab");
    EXPECT_EQ(GearSAttValue(a, "ELEMENT"), "I Prefab");
    EXPECT_EQ(GearSAttValue(b, "ELEMENT"), "I Prefab");
    EXPECT_EQ(GearSAttValue(c, "ELEMENT"), "") << "the third stays a prefab";
    // The plot's stat of the same number as the slot holds the id of what fills it. Items are
    // given a fresh NID, so the two stats are above zero and differ.
    EXPECT_GT(plot->Stat[1], 0);
    EXPECT_EQ(plot->Stat[1], NAttValue(a->NA, NAG_NARRATIVE, NAS_NID));
    EXPECT_EQ(plot->Stat[2], NAttValue(b->NA, NAG_NARRATIVE, NAS_NID));
    EXPECT_NE(plot->Stat[1], plot->Stat[2]);
    for (GearPtr g : {a, b, c}) EXPECT_EQ(g->Parent, plot) << "without PLACE they stay in the plot";
}

TEST_F(SceneElements, PrefabsGoWhereTheirPlaceSays) {
    // The first number of PLACE is the element to go to, and the words after it become the team
    // request. The courier fills slot 3, the letter slot 4 and the big crate slot 5, and they go
    // to the earlier slots 1 and 2.
    GearPtr plot = Pattern(
        "Plot\nname <Arrival>\nELEMENT1 <S TOWN>\nELEMENT2 <C KEEPER>\nELEMENT3 <P>\nELEMENT4 <P>\nELEMENT5 <P>\n"
        "INV\nCharacter\nname <Courier>\nPLACE <1 enemy go>\n"
        "Swag 0 1\nname <Letter>\nPLACE <2>\n"
        "Swag 0 1\nname <Big Crate>\nSCALE 2\nPLACE <2>\nEND\n");
    ASSERT_TRUE(MatchPlotToAdventure(adv, plot, nullptr, false));
    GearPtr keep = h.Find("Keep Town");
    GearPtr courier = h.Find("Courier");
    EXPECT_EQ(courier->Parent, keep);
    EXPECT_EQ(GearSAttValue(plot, "ELEMENT3"), "C Prefab");
    // A character is known by its CID, where the items above are known by their NID.
    EXPECT_EQ(plot->Stat[3], NAttValue(courier->NA, NAG_PERSONAL, NAS_CID));
    EXPECT_EQ(GearSAttValue(courier, "TEAMDATA"), "enemy go");
    // The request was in small letters, while the team made from it is described with GO in
    // capitals.
    EXPECT_EQ(TeamDescription(keep, LocateTeam(keep, Team(courier))), " enemy GO");
    EXPECT_EQ(ElementLocation(adv, plot, 3, nullptr), 1);
    EXPECT_EQ(h.Find("Letter")->Parent, h.Find("Keeper")) << "an item the keeper can carry";
    // PLACE names the keeper, but a crate of scale 2 is more than he can hold, so it lands in the
    // scene he stands in.
    EXPECT_EQ(h.Find("Big Crate")->Parent, keep) << "too big for him: into his scene";
}

TEST_F(SceneElements, APrefabWithoutAnEarlierPlaceFailsItsPlot) {
    // The stranger fills slot 2, so only 1 would be an earlier element. The value 2 is the slot
    // itself, 3 lies past it, and 0 and -1 are no elements.
    for (const char* place : {"0", "2", "3", "-1"}) {
        GearPtr plot = Pattern(std::string("Plot\nname <Bad Drop>\nELEMENT1 <S TOWN>\nELEMENT2 <P>\n") +
                               "INV\nCharacter\nname <Stranger>\nPLACE <" + place + ">\nEND\n");
        // The pointer is taken before the match, because the failed plot is gone from the present
        // gears afterwards and its inventory must still be checked.
        GearPtr stranger = plot->InvCom;
        EXPECT_FALSE(MatchPlotToAdventure(adv, plot, nullptr, false)) << place;
        EXPECT_FALSE(GearPresent(plot)) << place;
        EXPECT_EQ(stranger->Parent, plot) << "it stays in the plot's inventory: " << place;
        EXPECT_FALSE(GearPresent(stranger)) << "and goes with the plot: " << place;
    }
}

}  // namespace
