// Dynamic encounters: the pending scene NEWD and LOADD build, the stocking
// words, the ENCOUNTER roll, and a character joining with its mecha.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;

// Scene 7 is the starting point of the tests and scene 8 the pool that ENCOUNTER draws from: its
// two characters each name a MECHA. The Clerk serves as script source, so its Enc1 to Enc3 and
// Desc strings are what the scripts name as arguments. It has no string called Nothing, which is
// how one test gets an empty pattern.
const char* const ROAD = R"(Adventure
name <Road Reach>
SUB
  Scene 7 0
  name <Crossroads>
  NAtt 5 2 3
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
    name <Clerk>
    NAtt -1 4 2
    NAtt -1 0 8
    NAtt -1 1 8
    Enc1 <ENC_Road.txt>
    Enc2 <ANPCdefault.txt>
    Enc3 <../Design/Kestrel.txt>
    Desc <>
  END
  Scene 8 0
  name <Far Hills>
  SUB
    Team 2
  END
  INV
    Character
    name <Tamsin>
    MECHA <Kestrel.txt>
    NAtt 5 0 21
    NAtt -1 4 2
    Character
    name <Corin>
    MECHA <Kestrel.txt>
    NAtt 5 0 22
    NAtt 10 0 1
    NAtt -1 4 2
  END
END
INV
  Faction 3
  name <Road Wardens>
END
)";

// Each test starts from a freshly loaded ROAD with the board built for scene 7. GB and clerk point
// into that world, so a test that loads the text again must fetch both again.
class DynamicEncounters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(ROAD));
        GB = h.BuildBoard(7);
        ASSERT_NE(GB, nullptr);
        clerk = h.Find("Clerk");
        ASSERT_NE(clerk, nullptr);
    }
    SceneHarness h;
    GameBoard* GB = nullptr;
    GearPtr clerk = nullptr;
};

TEST_F(DynamicEncounters, NewDLeavesAPendingSceneAndEndsThisOne) {
    // The roll is drawn once to learn its value, then the same seed is set again so that NEWD
    // draws the same number. This holds only while the time roll is the first random draw NEWD
    // makes.
    SeedRandom(77);
    const int32_t roll = RollStep(35);
    SeedRandom(77);
    const int32_t before = GB->ComTime;
    h.Run("NEWD 2", clerk);
    GearPtr enc = SCRIPT_DynamicEncounter;
    ASSERT_NE(enc, nullptr);
    EXPECT_EQ(enc->G, GG_SCENE);
    EXPECT_EQ(enc->S, 7) << "the encounter counts as being at scene 7";
    EXPECT_EQ(enc->V, 2);
    EXPECT_EQ(enc->Stat[STAT_MAPGENERATOR], 1);
    EXPECT_EQ(NAttValue(enc->NA, NAG_PERSONAL, NAS_FACTIONID), 3);
    GearPtr t1 = LocateTeam(enc, 1);
    GearPtr t2 = LocateTeam(enc, 2);
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    // A reaction is stored on one team towards the other, so enmity has to be checked in both
    // directions.
    EXPECT_EQ(NAttValue(t1->NA, NAG_SIDEREACTION, 2), NAV_AREENEMIES);
    EXPECT_EQ(NAttValue(t2->NA, NAG_SIDEREACTION, 1), NAV_AREENEMIES);
    EXPECT_EQ(NAttValue(t1->NA, NAG_PARALOCATION, 0), 10);
    EXPECT_EQ(NAttValue(t1->NA, NAG_PARALOCATION, 1), 25);
    EXPECT_EQ(NAttValue(t2->NA, NAG_PARALOCATION, 0), 40);
    EXPECT_EQ(NAttValue(t2->NA, NAG_PARALOCATION, 1), 25);
    EXPECT_TRUE(h.Quit());
    EXPECT_EQ(h.ReturnCode(), 0);
    // The clock moves by a fixed 1800 plus five per point rolled: a roll of 10 would add 1850.
    EXPECT_EQ(GB->ComTime, before + 1800 + 5 * roll);

    // The serial is read while the first encounter is still alive. Its address alone proves
    // nothing later, since a new gear may be allocated at the same place.
    const uint64_t first = LiveGearSerial(enc);
    h.Run("NEWD 0", clerk);
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(SCRIPT_DynamicEncounter->V, 0) << "only the second is pending";
    // The old pointer is used only as an address here, and the serial is asked for only if a live
    // gear sits there. A live gear with another serial still means the first one is gone.
    EXPECT_FALSE(IsLiveGear(enc) && LiveGearSerial(enc) == first) << "the first was freed";
}

TEST_F(DynamicEncounters, AnEncounterReplacedWhileItsGuestRunsAScriptWaitsForTheScriptToEnd) {
    SetSAtt(clerk->SA, "msg1 <Still here.>");
    // GRABSOURCE and DYNAGG put the Clerk, the script's own source, into the first encounter, and
    // NEWD 0 then replaces that encounter. PRINT 1 still has to read msg1 from the Clerk, so
    // freeing at once would pull the source from under the running script.
    h.Run("NEWD 2 GRABSOURCE DYNAGG 2 NEWD 0 PRINT 1", clerk);
    EXPECT_EQ(h.CountMessages("Still here."), 1) << "the source lent to the replaced encounter lives on";
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(SCRIPT_DynamicEncounter->InvCom, nullptr);
    EXPECT_FALSE(IsLiveGear(clerk)) << "freed with its encounter once the script ended";
}

TEST_F(DynamicEncounters, MonsterPointsOfTMStockD) {
    // Small and negative inputs end at the floor of 1, and the largest input must come back
    // unchanged instead of overflowing on the way.
    const struct {
        int32_t in, out;
    } cases[] = {{3, 1}, {5, 1}, {50, 20}, {100, 60}, {-7, 1}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) EXPECT_EQ(TMStockDPoints(c.in), c.out) << c.in;
    // Without a pending encounter the stocking words only read their arguments.
    h.Run("TSTOCKD 2 100 TMSTOCKD 2 50 ANIMAL PRINT Desc", clerk);
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr);
    // An argument left unread, such as the 100, would be taken for the next command and reported
    // as unknown.
    EXPECT_EQ(h.CountMessages("ERROR: Unknown ASL command."), 0);
}

TEST_F(DynamicEncounters, LoadDTakesOnlyASceneFromAPlainName) {
    hvtest::WriteFile(hvtest::DataDir() + "/Series/ENC_Road.txt", "Scene 0 2\nname <Road Ambush>\n");
    // The refused patterns run first, because each expects no pending encounter and no quit, and
    // the successful load at the end sets both.
    h.Run("LOADD Enc2", clerk);
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr) << "the file's first gear is a character";
    EXPECT_FALSE(h.Quit()) << "the scene goes on";
    // Clearing the log makes sure that the warning counted below comes from the path in Enc3 and
    // not from the load before it.
    h.Log.Clear();
    h.Run("LOADD Enc3", clerk);
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_FALSE(h.Quit());
    EXPECT_GE(h.Log.CountPrefix("WARNING"), 1) << "a path is refused";
    h.Run("LOADD Nothing", clerk);
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr) << "an empty pattern";

    h.Run("LOADD Enc1", clerk);
    ASSERT_NE(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(GearName(SCRIPT_DynamicEncounter), "Road Ambush");
    // The file itself says scene 0 and names no faction, so the 7 here and the faction 3 below
    // come from the scene being left.
    EXPECT_EQ(SCRIPT_DynamicEncounter->S, 7);
    EXPECT_EQ(NAttValue(SCRIPT_DynamicEncounter->NA, NAG_PERSONAL, NAS_FACTIONID), 3);
    EXPECT_TRUE(h.Quit());
}

TEST_F(DynamicEncounters, EncounterWithChances100And0AddsOnlyAnEnemy) {
    // With chances of 100 and 0 the outcome must not depend on the dice, hence several seeds. The
    // world is loaded anew for each, since a run takes a character out of scene 8 and ends the
    // scene.
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(h.LoadText(ROAD));
        GB = h.BuildBoard(7);
        clerk = h.Find("Clerk");
        SeedRandom(seed);
        h.Run("NEWD 2 ENCOUNTER 100 0 Desc", clerk);
        GearPtr enc = SCRIPT_DynamicEncounter;
        ASSERT_NE(enc, nullptr);
        EXPECT_EQ(LocateTeam(enc, -1), nullptr) << "no ally's side";
        int mecha = 0;
        for (GearPtr g = enc->InvCom; g != nullptr; g = g->Next) {
            ASSERT_EQ(g->G, GG_MECHA) << "the enemy arrives in its mecha";
            ++mecha;
            EXPECT_EQ(NAttValue(g->NA, NAG_LOCATION, NAS_TEAM), 2);
            GearPtr pilot = LocatePilot(g);
            ASSERT_NE(pilot, nullptr);
            EXPECT_EQ(NAttValue(pilot->NA, NAG_RELATIONSHIP, 0), NAV_ARCHENEMY);
            // The pilot keeps the number of the scene it was taken from, Far Hills.
            EXPECT_EQ(NAttValue(pilot->NA, NAG_PARALOCATION, NAS_ORIGINALHOME), 8);
            // Searching backwards from position 0 tests whether the string starts with the prefix.
            // The space after the id matters: without it, id 2 would also match a line for id 21.
            EXPECT_EQ(GearSAttValue(enc, "Start").rfind("ForceChat " + BStr(NAttValue(pilot->NA, NAG_PERSONAL, NAS_CID)) + " ", 0), 0u);
        }
        // Far Hills offers two characters with a mecha, but one ENCOUNTER brings only one of them.
        EXPECT_EQ(mecha, 1);
    }
    h.Run("ENCOUNTER 100 100 Desc", nullptr);
    EXPECT_EQ(h.CountMessages("ERROR: SCRIPT_DynamicEncounter or GB or Source is not found at Encounter. "), 1);
}

TEST_F(DynamicEncounters, AMechaTooBigForTheSceneIsLeftBehind) {
    GearPtr tamsin = h.Find("Tamsin");
    ASSERT_NE(tamsin, nullptr);
    // The character must be out of its old scene's list before it can be linked into another.
    DelinkNPCForEncounter(tamsin);
    GearPtr scene = NewGear(nullptr);
    scene->G = GG_SCENE;
    // V is the limit a mecha's scale is held against. The Kestrel has scale 2, so it stays behind
    // at V 0 and comes along at V 2, where the two are equal.
    scene->V = 0;
    InsertNPCIntoDynamicScene(tamsin, scene, 2);
    ASSERT_EQ(scene->InvCom, tamsin) << "on foot";
    EXPECT_EQ(tamsin->Next, nullptr);
    EXPECT_EQ(NAttValue(tamsin->NA, NAG_LOCATION, NAS_TEAM), 2);

    // A design named by a path is refused by the loader: on foot as well.
    GearPtr stray = AddGear(scene->SubCom, scene);
    // Adding and delinking at once yields a loose gear that belongs to no tree, ready to be
    // inserted.
    DelinkGear(scene->SubCom, stray);
    stray->G = GG_CHARACTER;
    SetSAtt(stray->SA, "MECHA <../Design/Kestrel.txt>");
    // The limit now admits a Kestrel, so only the refused path can leave this character on foot.
    scene->V = 2;
    h.Log.Clear();
    InsertNPCIntoDynamicScene(stray, scene, 2);
    EXPECT_EQ(tamsin->Next, stray);
    EXPECT_GE(h.Log.CountPrefix("WARNING"), 1);
    // The stray is taken out again so that the next arrival becomes the direct neighbour of
    // Tamsin, where the lines below look for it.
    DelinkGear(scene->InvCom, stray);
    DisposeGear(stray);

    GearPtr corin = h.Find("Corin");
    DelinkNPCForEncounter(corin);
    scene->V = 2;
    InsertNPCIntoDynamicScene(corin, scene, 2);
    GearPtr mecha = tamsin->Next;
    ASSERT_NE(mecha, nullptr);
    EXPECT_EQ(mecha->G, GG_MECHA);
    EXPECT_EQ(mecha->Scale, 2);
    EXPECT_EQ(LocatePilot(mecha), corin);
    // This scene was created outside the harness's world, so the test has to free it.
    DisposeGear(scene);
}

}  // namespace
