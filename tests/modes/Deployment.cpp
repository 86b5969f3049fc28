// Deployment of a campaign scene: people boarding their mecha, the teams
// of the player's side, where lancemates go (out of action or not, by the
// kind of scene), gears too large for the board, the scene's stored gears,
// and the scene's clock of tactics rounds.
#include "tests/modes/scenefixture.h"

#include "kinds/movement.h"

namespace {

using hvtest::ScenePlayTest;

// Fixture for deploying forces on a scene of the test campaign. A test builds forces, calls
// Deploy, which hands them to DeployJJang, and then looks at the gears on the returned board.
class Deployment : public ScenePlayTest {
protected:
    // The board of the scene with the forces on it.
    GameBoard* Deploy(int16_t scene) {
        Campaign* camp = Camp(camp_clock);
        DeployJJang(camp, Scene(scene), forces);
        return camp->GB;
    }
    // The board goes; the scene stays in the adventure.
    void Undeploy() {
        Campaign* camp = h->Camp();
        // A test that only prepares forces has no board to dispose of, so TearDown can call this
        // without asking.
        if (camp == nullptr || camp->GB == nullptr) return;
        // The link is cut before the disposal so that the board's end cannot take along a scene
        // the adventure still holds.
        camp->GB->Scene = nullptr;
        DisposeMap(camp->GB);
    }
    void TearDown() override {
        // The board must go first, because Undeploy still reaches it through the campaign that the
        // base class's teardown deals with.
        Undeploy();
        ScenePlayTest::TearDown();
    }
    static int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }
    // Deploy passes this to Camp, so a test that wants another clock sets it before deploying.
    int32_t camp_clock = 0;
};

TEST_F(Deployment, PersonOnAMechaScaleBoardBoardsTheMechaNamingItWhenItCanMove) {
    struct Case {
        int16_t scale;
        bool mobile;
        bool boards;
    };
    // Boarding needs both a mecha-scale board and a mecha that can move: the second row takes away
    // the movement, the third the scale.
    const Case cases[] = {{2, true, true}, {2, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        // The trace number joins both inputs: 21 is scale 2 and mobile, 20 is scale 2 and wrecked,
        // 1 is scale 0 and mobile.
        SCOPED_TRACE(c.scale * 10 + c.mobile);
        DisposeGear(forces);
        hvtest::ForcesShape shape;
        shape.Lancemate = false;
        shape.Items = 0;
        shape.Mecha = Mecha("Hauler");
        if (!c.mobile) {
            Wreck(shape.Mecha);
            // Should the wrecking leave one working move mode, this case would only repeat the
            // mobile one, so the test stops here.
            ASSERT_FALSE(HasAtLeastOneValidMoveMode(shape.Mecha));
        }
        forces = hvtest::MakeCampaignForces(shape);
        PreparePCForces(c.scale, forces);
        if (c.boards) {
            // Ann is gone from the top-level list because she now sits inside the Hauler, where
            // LocatePilot finds her.
            EXPECT_EQ(Names(forces), (std::vector<std::string>{"Hauler"}));
            EXPECT_EQ(GearName(LocatePilot(forces)), "Ann");
        } else {
            EXPECT_EQ(Names(forces), (std::vector<std::string>{"Ann", "Hauler"})) << "she walks";
            EXPECT_EQ(LocatePilot(Named(forces, "Hauler")), nullptr);
        }
    }
}

TEST_F(Deployment, LancemateAndItsMechaJoinTeamMinusThreeAllElseTeamOne) {
    hvtest::ForcesShape shape;
    shape.Mecha = Mecha("Hauler");
    forces = hvtest::MakeCampaignForces(shape);
    GearPtr mule = Mecha("Mule");
    // The PILOT attribute assigns the Mule to Bo by name, which decides who boards it and so which
    // team it joins.
    SetSAtt(mule->SA, "PILOT <Bo>");
    AppendGear(forces, mule);
    PreparePCForces(2, forces);
    // Both people have left the top level for their mecha. The loose item stays there and takes
    // the player's team, not the lancemates'.
    EXPECT_EQ(Names(forces), (std::vector<std::string>{"Hauler", "Item 1", "Mule"}));
    EXPECT_EQ(Team(Named(forces, "Hauler")), NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Team(Named(forces, "Item 1")), NAV_DEFPLAYERTEAM);
    EXPECT_EQ(Team(mule), NAV_LANCEMATETEAM);
    ASSERT_NE(LocatePilot(mule), nullptr);
    EXPECT_EQ(GearName(LocatePilot(mule)), "Bo");
    EXPECT_EQ(Team(LocatePilot(mule)), NAV_LANCEMATETEAM);
    EXPECT_EQ(Team(LocatePilot(Named(forces, "Hauler"))), NAV_DEFPLAYERTEAM);
}

TEST_F(Deployment, LancematesByTheKindOfScene) {
    struct Case {
        int16_t scene;
        const char* type;
        bool outOfAction;
        bool onMap;
    };
    const Case cases[] = {
        {4, "TOWN", true, true},     // recovers in town, the mark cleared
        {4, "CAVE", true, false},    // not elsewhere
        {4, "", true, false},
        {4, "CAVE", false, true},
        {4, "WORLD", false, false},  // never onto the world map
        {4, "SOLO TOWN", false, false},
        {3, "TOWN", false, true},    // scale 1: a person still comes along
        {2, "TOWN", false, false},   // scale 2: a person without a mecha stays back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.type + (c.outOfAction ? " out" : ""));
        // DeployJJang keeps a board the campaign already has, so without this the second case
        // would still look at the first case's board.
        Undeploy();
        forces = hvtest::MakeCampaignForces();
        GearPtr bo = Named(forces, "Bo");
        if (c.outOfAction) SetNAtt(bo->NA, NAG_DAMAGE, NAS_OUTOFACTION, 1);
        // The type is written anew in each case, since scene 4 is used several times and would
        // otherwise keep the type of the case before.
        SetSAtt(Scene(c.scene)->SA, std::string("TYPE <") + c.type + ">");
        GameBoard* gb = Deploy(c.scene);
        ASSERT_NE(gb, nullptr);
        EXPECT_EQ(forces, nullptr) << "every gear went to the board";
        // The pointer taken before the deployment is still good: Bo himself was moved to the
        // board, and he is there even when he has no place on the map.
        ASSERT_TRUE(IsFoundAlongTrack(gb->Meks, bo));
        EXPECT_EQ(OnTheMap(bo), c.onMap);
        EXPECT_EQ(Team(bo), NAV_LANCEMATETEAM);
        // The mark survives only where he was out of action and stayed off the map: the town row
        // expects 0, the out-of-action cave row 1, and rows without the mark 0.
        EXPECT_EQ(NAttValue(bo->NA, NAG_DAMAGE, NAS_OUTOFACTION), c.outOfAction && !c.onMap ? 1 : 0);
        EXPECT_EQ(ShouldDeployLancemate(gb, bo, Scene(c.scene)), c.onMap);
    }
}

TEST_F(Deployment, NonRecoverySceneIsAnyButATown) {
    EXPECT_TRUE(NonRecoveryScene(nullptr));
    forces = hvtest::MakeCampaignForces();
    SetSAtt(Scene(4)->SA, "TYPE <CAVE>");
    GameBoard* gb = Deploy(4);
    EXPECT_TRUE(NonRecoveryScene(gb));
    // TOWN counts as one word among several in the type, so a longer type still makes a recovery
    // scene.
    SetSAtt(gb->Scene->SA, "TYPE <RUINED TOWN>");
    EXPECT_FALSE(NonRecoveryScene(gb));
    GearPtr scene = gb->Scene;
    gb->Scene = nullptr;
    EXPECT_TRUE(NonRecoveryScene(gb)) << "no scene";
    gb->Scene = scene;
}

TEST_F(Deployment, GearsAboveTheBoardsScaleStayOffTheMap) {
    hvtest::ForcesShape shape;
    shape.Mecha = Mecha("Hauler");
    forces = hvtest::MakeCampaignForces(shape);
    GameBoard* gb = Deploy(1);
    // Staying off the map does not mean being left behind: the mecha is among the board's gears
    // but has no position.
    GearPtr hauler = Named(gb->Meks, "Hauler");
    ASSERT_NE(hauler, nullptr);
    EXPECT_FALSE(OnTheMap(hauler)) << "a mecha on a personal-scale board";
    EXPECT_EQ(LocatePilot(hauler), nullptr) << "nobody boards on a board of her own scale";
    EXPECT_TRUE(OnTheMap(Named(gb->Meks, "Ann")));
    EXPECT_TRUE(OnTheMap(Named(gb->Meks, "Bo")));
    EXPECT_FALSE(OnTheMap(Named(gb->Meks, "Item 1"))) << "an item of the player's side is carried off the map";
}

TEST_F(Deployment, StoredGearsOfKindZeroOrMoreComeOutTeamsStay) {
    GearPtr scene = Scene(4);
    struct Stored {
        const char* name;
        int16_t kind;
        int32_t team;
        bool onMap;
    };
    // Kind, team and scale decide together. The Crate and the Spare are both swag and differ in
    // team, while the Spare and the Cousin share team 1 and differ in kind.
    const Stored stored[] = {
        {"Guard", GG_CHARACTER, 2, true},
        {"Crate", GG_SWAG, 0, true},
        {"Tank", GG_MECHA, 2, false},        // above the scene's scale
        {"Spare", GG_SWAG, 1, false},        // the player's, not a character
        {"Cousin", GG_CHARACTER, 1, true},
    };
    for (const Stored& s : stored) {
        GearPtr g = s.kind == GG_MECHA ? Mecha(s.name) : hvtest::MakeCampaignGear(nullptr, s.kind, 0, 1);
        if (s.kind == GG_CHARACTER) hvtest::AddCharacterBody(g);
        SetSAtt(g->SA, std::string("NAME <") + s.name + ">");
        SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, s.team);
        InsertInvCom(scene, g);
    }
    GearPtr team = hvtest::MakeCampaignGear(nullptr, GG_TEAM, 3, 0);
    InsertInvCom(scene, team);
    forces = hvtest::MakeCampaignForces();
    GameBoard* gb = Deploy(4);
    // The team being the first child and, below, having no next sibling proves together that the
    // five stored gears have left the scene.
    EXPECT_EQ(scene->InvCom, team) << "only the team stays in the scene";
    EXPECT_EQ(team->Next, nullptr);
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.name);
        GearPtr g = Named(gb->Meks, s.name);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(OnTheMap(g), s.onMap);
        EXPECT_EQ(Team(g), s.team) << "stored gears keep their teams";
    }
}

TEST_F(Deployment, TheSceneAndTheBoardTakeTheCampaignClock) {
    camp_clock = 7777;
    forces = hvtest::MakeCampaignForces();
    GameBoard* gb = Deploy(2);
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(NAttValue(Scene(2)->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART), 7777);
    EXPECT_EQ(gb->ComTime, 7777);
    EXPECT_EQ(gb->Scale, 2);
    EXPECT_EQ(gb->Scene, Scene(2));

    // A campaign that has its board keeps it.
    GearPtr more = hvtest::MakeCampaignForces();
    // With a board already there the call leaves the new forces untouched. They still belong to
    // the test, which must dispose of them itself.
    DeployJJang(h->Camp(), Scene(1), more);
    EXPECT_EQ(h->Camp()->GB, gb);
    EXPECT_EQ(Names(more), (std::vector<std::string>{"Ann", "Bo", "Item 1"}));
    DisposeGear(more);
}

}  // namespace
