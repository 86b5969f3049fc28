// Gear placement commands: handing the grabbed gear to the player, moving it
// to another scene, deleting it, putting it on the map, lending it to the
// pending encounter and making a new one.
#include <gtest/gtest.h>

#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sceneharness.h"
#include "ui/menus.h"

namespace {

using hvtest::SceneHarness;

// Scenes 1 and 3 are subcomponents of the adventure, while scene 12 is in its inventory, which is
// what makes it a dynamic scene for the DEPLOYGG test. Sentry starts in scene 3, away from the
// board built for scene 1. Bram's Prize is written as a path on purpose, for the test of refused
// prizes.
const char* const DEPOT = R"(Adventure
name <Move Reach>
SUB
  Scene 1 0
  name <Depot>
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
    name <Bram>
    NAtt 5 0 7
    NAtt -1 4 2
    NAtt -1 0 8
    NAtt -1 1 8
    NAtt 12 0 3
    NAtt 14 2 5
    NAtt -3 1 2
    Note <Bram speaks.>
    Prize <../Design/Kestrel.txt>
    Swag 0 1
    name <Token>
    NAtt 7 0 12
    NAtt -1 0 6
    NAtt -1 1 6
    HOME <Vault>
  END
  Scene 3 0
  name <Barracks>
  SUB
    Team 2
  END
  INV
    Character
    name <Sentry>
    NAtt 5 0 9
    NAtt -1 4 2
  END
END
INV
  Scene 12 0
  name <Ambush Site>
END
)";

// Builds the board of scene 1 from the text above and keeps pointers to the three gears on it. The
// commands under test talk through globals: the grabbed gear, the conversation partner, the
// pending encounter and the log of backpack calls. A test therefore sets the grabbed gear, runs a
// script and looks at where the gear ended up.
class PlacementCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(DEPOT));
        GB = h.BuildBoard(1);
        ASSERT_NE(GB, nullptr);
        hero = h.Find("Hero");
        bram = h.Find("Bram");
        token = h.Find("Token");
        ASSERT_TRUE(hero && bram && token);
        // The log is global and would otherwise still hold calls from an earlier test.
        Backpack_Calls.clear();
    }
    // The globals would outlive the fixture and point at gears of a finished test, so they are
    // cleared here, while the harness still exists.
    void TearDown() override {
        SetGrabbedGear(nullptr);
        // DeleteGG disposes of the menu itself, so this check relies on the pointer being null
        // after that.
        if (IntMenu != nullptr) DisposeRPGMenu(IntMenu);
        I_NPC = nullptr;
        I_PC = nullptr;
    }
    // Walks the board's trigger list and compares the whole text, case included, so "GET1" would
    // not match "GET12". It only looks and leaves the trigger queued.
    bool Queued(const std::string& trigger) const {
        for (SAttPtr t = GB->Trig; t != nullptr; t = t->Next) {
            if (t->Info == trigger) return true;
        }
        return false;
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr hero = nullptr;
    GearPtr bram = nullptr;
    GearPtr token = nullptr;
};

TEST_F(PlacementCommands, GiveGGHandsAnItemOverButNotThePlayersOwnMecha) {
    SetGrabbedGear(token);
    h.Run("GIVEGG", bram);
    // The 12 is the token's own number from the scene text, and the trigger is built from it.
    EXPECT_TRUE(Queued("GET12"));
    EXPECT_EQ(token->Parent, hero) << "carried by the player";
    EXPECT_FALSE(IsFoundAlongTrack(GB->Meks, token));
    // An item in the player's hands has no home and no place on the map, so both are wiped. An
    // absent attribute reads as an empty string or 0.
    EXPECT_EQ(GearSAttValue(token, "HOME"), "");
    EXPECT_EQ(NAttValue(token->NA, NAG_LOCATION, NAS_X), 0);
    EXPECT_EQ(Grabbed_Gear, token) << "it stays grabbed";

    GearPtr mecha = LoadSingleMecha("Kestrel.txt", "Design\\");
    ASSERT_NE(mecha, nullptr);
    // The hero must leave the board's list before he boards, since he becomes part of the mecha
    // and a gear can stand in only one list. The mecha then goes onto the list in his place.
    DelinkGear(GB->Meks, hero);
    ASSERT_TRUE(BoardMecha(mecha, hero));
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, 1);
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_X, 5);
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_Y, 5);
    AppendGear(GB->Meks, mecha);
    // Confirms the setup: the player is now found as the mecha. Without this, the refusal below
    // could pass for the wrong reason.
    ASSERT_EQ(GG_LocatePC(GB), mecha);
    // The token's hand-over may have logged calls, and the check below is for an empty log.
    Backpack_Calls.clear();
    SetGrabbedGear(mecha);
    h.Run("GIVEGG", bram);
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, mecha)) << "the piloted mecha stays where it is";
    EXPECT_TRUE(Backpack_Calls.empty());
}

TEST_F(PlacementCommands, MoveGGToTheAdventureClearsTheSceneStateAndAMissingSceneKeepsTheGear) {
    SetGrabbedGear(bram);
    // No scene has the number 99. The destination has to be found before the gear is taken off the
    // board, or a failed move would leave it in no list at all.
    h.Run("MOVEGG 99", hero);
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, bram)) << "no destination: the gear stays on the board";
    EXPECT_EQ(NAttValue(bram->NA, NAG_LOCATION, NAS_X), 8);
    EXPECT_EQ(h.Log.CountPrefix("ERROR: ProcessMoveGG() SID:99 Source:\"Hero\" at \" 99\"."), 1);

    // Scene number 0 stands for the adventure itself, and the gear goes into its inventory.
    h.Run("MOVEGG 0", hero);
    GearPtr adventure = h.World();
    EXPECT_EQ(bram->Parent, adventure);
    EXPECT_TRUE(IsFoundAlongTrack(adventure->InvCom, bram));
    for (int16_t group : {NAG_LOCATION, NAG_DAMAGE, NAG_STATUSEFFECT, NAG_WEAPONMODIFIER}) {
        // Reads the whole attribute list for each group, so a leftover entry fails whatever its
        // index, not just the coordinates and the team.
        for (NAttPtr n = bram->NA; n != nullptr; n = n->Next) EXPECT_NE(n->G, group) << "group " << group;
    }
    EXPECT_EQ(GearSAttValue(bram, "TEAMDATA"), "PASS");
    EXPECT_EQ(Grabbed_Gear, bram);

    // Moves the same gear on, since it stayed grabbed. Its location group was emptied by the
    // previous move, so a team other than 0 must have been set by this one.
    h.Run("MOVEGG 3", hero);
    GearPtr barracks = FindActualScene(GB, 3);
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(bram->Parent, barracks);
    EXPECT_NE(NAttValue(bram->NA, NAG_LOCATION, NAS_TEAM), 0) << "a side chosen in the scene";
}

TEST_F(PlacementCommands, DeleteGG) {
    // The partner of the conversation: the conversation ends.
    IntMenu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_INTERACTMENU);
    // Makes Bram the partner of an open conversation, so that deleting him has a conversation to
    // end.
    I_NPC = bram;
    SetGrabbedGear(bram);
    h.Run("DELETEGG", hero);
    EXPECT_EQ(I_NPC, nullptr);
    EXPECT_EQ(Grabbed_Gear, nullptr);
    // The gear is marked, not freed, so reading bram->G is still valid here. It is no longer
    // grabbed, which keeps later commands off it.
    EXPECT_EQ(bram->G, GG_DISPOSEGEAR);
    DisposeRPGMenu(IntMenu);

    // The source: the rest of the script runs without it.
    GearPtr sentry = h.Find("Sentry");
    SetSAtt(sentry->SA, "msg1 <Sentry speaks.>");
    // Shows first that the message works while the sentry exists. Otherwise the unchanged count
    // after the deletion would prove nothing.
    h.Run("PRINT 1", sentry);
    EXPECT_EQ(h.CountMessages("Sentry speaks."), 1);
    SetGrabbedGear(sentry);
    // Both commands are in one script: PRINT runs after DELETEGG has removed the script's own
    // source, finds no gear to read msg1 from and shows nothing.
    h.Run("DELETEGG PRINT 1", sentry);
    EXPECT_EQ(h.CountMessages("Sentry speaks."), 1) << "no source after its deletion";
    EXPECT_EQ(sentry->G, GG_DISPOSEGEAR);

    // Scenes and teams are not deleted.
    SetGrabbedGear(GB->Scene);
    h.Run("DELETEGG", hero);
    EXPECT_EQ(GB->Scene->G, GG_SCENE);
    // A refused gear stays grabbed, unlike a deleted one.
    EXPECT_EQ(Grabbed_Gear, GB->Scene);
}

TEST_F(PlacementCommands, DeployGGInADynamicSceneRecordsTheHomeOnce) {
    // Replaces the board from SetUp, as the home is to be recorded for a dynamic scene. The sentry
    // is still in scene 3 at this point and has to be looked up by name.
    GB = h.BuildBoard(12);
    ASSERT_NE(GB, nullptr);
    ASSERT_TRUE(IsInvCom(GB->Scene));
    GearPtr sentry = h.Find("Sentry");
    ASSERT_NE(sentry, nullptr);
    SetGrabbedGear(sentry);
    h.Run("DEPLOYGG 2", nullptr);
    EXPECT_TRUE(IsFoundAlongTrack(GB->Meks, sentry));
    EXPECT_TRUE(OnTheMap(sentry));
    EXPECT_EQ(NAttValue(sentry->NA, NAG_LOCATION, NAS_TEAM), 2);
    // 3 is the number of the Barracks, the scene the sentry was taken from.
    EXPECT_EQ(NAttValue(sentry->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 3);
    EXPECT_EQ(GearSAttValue(sentry, "TEAMDATA"), "PASS");
    // Deploying again changes the team from 2 to 4 but must not rewrite the home. The sentry now
    // comes from the board, so a new record would lose the way back to scene 3.
    h.Run("DEPLOYGG 4", nullptr);
    EXPECT_EQ(NAttValue(sentry->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 3) << "the first record stands";
    EXPECT_EQ(NAttValue(sentry->NA, NAG_LOCATION, NAS_TEAM), 4);

    SetGrabbedGear(nullptr);
    h.Run("DEPLOYGG 2", nullptr);
    EXPECT_EQ(h.CountMessages("ERROR: Grabbed_Gear is not found at DeployGG. "), 1);
}

TEST_F(PlacementCommands, DynaGGLendsTheGearToThePendingEncounter) {
    GearPtr sentry = h.Find("Sentry");
    SetGrabbedGear(sentry);
    // Without a pending encounter the command reports the error and the team number it was given,
    // and leaves the gear in its scene.
    h.Run("DYNAGG 2", hero);
    EXPECT_EQ(h.CountMessages("ERROR: SCRIPT_DynamicEncounter is NIL, at DynaGG. "), 1);
    EXPECT_EQ(h.CountMessages("TID is 2."), 1);
    EXPECT_EQ(sentry->Parent, FindActualScene(GB, 3)) << "nothing moved";

    // NEWD creates the pending encounter and DYNAGG uses it within the same script, so the order
    // of the two words matters.
    h.Run("NEWD 0 DYNAGG 2", hero);
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(sentry->Parent, SCRIPT_DynamicEncounter);
    EXPECT_EQ(NAttValue(sentry->NA, NAG_LOCATION, NAS_TEAM), 2);
    EXPECT_EQ(NAttValue(sentry->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 3);
    // Only the presence of "SD" is required; the rest of the team data is left open.
    EXPECT_NE(GearSAttValue(sentry, "TEAMDATA").find("SD"), std::string::npos);
}

TEST_F(PlacementCommands, GNewPartAndMechaPrize) {
    SetGrabbedGear(token);
    h.Run("GNEWPART Nonesuch", nullptr);
    // The failure is both shown as a message and written to the log, and each is counted on its
    // own.
    EXPECT_EQ(h.CountMessages("ERROR: ProcessGNewPart failed : Nonesuch"), 1);
    EXPECT_EQ(h.Log.CountPrefix("ERROR: ProcessGNewPart failed : Nonesuch"), 1);
    // The token was grabbed before. A failed creation clears the grab, so the commands that follow
    // cannot act on the old gear by mistake.
    EXPECT_EQ(Grabbed_Gear, nullptr);

    // A prize named by a path is refused by the loader.
    int mecha = 0;
    // The argument is the name of an attribute of the source, and that attribute holds the file to
    // load. Here it is the path from the scene text.
    h.Run("MECHAPRIZE Prize", bram);
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) mecha += g->G == GG_MECHA;
    EXPECT_EQ(mecha, 0);
    EXPECT_GE(h.Log.CountPrefix("WARNING"), 1);
    // Same attribute, now a plain file name, which the loader takes.
    SetSAtt(bram->SA, "Prize <Kestrel.txt>");
    h.Run("MECHAPRIZE Prize", bram);
    GearPtr prize = SeekGearByName(GB->Meks, "Kestrel");
    ASSERT_NE(prize, nullptr);
    // The prize joins the board's list on the player's team but gets no position, so it belongs to
    // the player without standing on the map.
    EXPECT_EQ(NAttValue(prize->NA, NAG_LOCATION, NAS_TEAM), 1);
    EXPECT_FALSE(OnTheMap(prize));
    EXPECT_EQ(FindPilotsMecha(GB->Meks, hero), prize) << "the player's mecha now";
}

}  // namespace
