// The scene player: the autosave of a fresh scene and a restored scene
// played fresh or resumed, when chips start and how they end, tactics mode,
// the frozen map of a named scene, the clock, the loop's flags and the map
// display's registration.
#include "tests/modes/scenefixture.h"

#include "core/texutil.h"
#include "player/pcaction.h"
#include "ui/frontend.h"

namespace {

using hvtest::ScenePlayTest;

// Plays whole scenes through the harness and judges them by what they leave behind: save files,
// log lines, recorded triggers and the party read back from `forces`. A test builds the party with
// OnFoot or MechaBattle, plays a scene, and then looks at `forces` again. SCENELOOP_BEFOREDRAIN
// lets a test read or change the board while the scene runs. That hook and the option switches are
// global, and an enemy stays stored in its scene, so the tests that loop over cases clear the
// party, the scene's contents and the hook between them.
class ScenePlayer : public ScenePlayTest {
protected:
    // Ann on foot with her lancemate and an item.
    void OnFoot() { forces = hvtest::MakeCampaignForces(); }
    // Ann boarding her mecha, against one enemy mecha in scene 2.
    void MechaBattle() {
        // Without a lancemate or items, Ann's mecha and the enemy are the two mecha on the board,
        // so the chip tests can expect two begin calls followed by two end calls.
        hvtest::ForcesShape shape;
        shape.Lancemate = false;
        shape.Items = 0;
        shape.Mecha = Mecha("Hauler");
        forces = hvtest::MakeCampaignForces(shape);
        Enemy(2);
    }
};

TEST_F(ScenePlayer, FreshSceneAutosavesOnceUnannouncedMarkedAsAnAutosave) {
    OnFoot();
    Camp(100);
    EXPECT_EQ(h->PlayScene(1, forces, false, 5), 0);
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"PHONEAnn.txt", "RPGAnn.txt"}));
    // Two files are written but the campaign is saved once; a second autosave would overwrite the
    // first and show up in this count alone.
    EXPECT_EQ(h->Log.Count("SaveCampaign: \"" + SAVE_CAMPAIGN_BASE + "Ann.txt\"."), 1);
    EXPECT_EQ(Shown(MsgString("SAVEGAME_OK")), 0) << "the autosave is not announced";
    const std::string saved = hvtest::ReadFile(NativePath(SAVE_CAMPAIGN_BASE + "Ann.txt"));
    EXPECT_NE(saved.find("AutoSave <true>"), std::string::npos) << "saved with the mark of an autosave";
    GearPtr ann = Named(forces, "Ann");
    ASSERT_NE(ann, nullptr);
    // The mark is true in the file and false again in memory. If it stayed true, the player's next
    // save would carry it and be restored as a fresh scene.
    EXPECT_EQ(GearSAttValue(ann, "AutoSave"), "false") << "a later save restores as a restored scene";
    EXPECT_TRUE(Has(h->Triggers, "Start"));
}

TEST_F(ScenePlayer, ThePlayerPlaysTheSceneAndQuitsIt) {
    OnFoot();
    // Both control methods are global, so they are kept here and put back right after the call,
    // before an ASSERT can leave the test early.
    const uint8_t methods[2] = {CONTROLMETHOD, CHARACTERMETHOD};
    CONTROLMETHOD = 1;  // the key interface, which reads the scripted keys
    CHARACTERMETHOD = 1;
    scripted::PushKeyCommand("QuitGame");
    // The leading :: is needed: inside this fixture the plain name ScenePlayer means the test
    // class, not the function.
    const int16_t result = ::ScenePlayer(Camp(100), Scene(1), forces, false);
    CONTROLMETHOD = methods[0];
    CHARACTERMETHOD = methods[1];
    EXPECT_EQ(result, 0);
    EXPECT_EQ(scripted::PendingSteps(), 0u);
    EXPECT_EQ(h->Camp()->GB, nullptr);
    EXPECT_EQ(Names(forces), (std::vector<std::string>{"Item 1", "Bo", "Ann"}));
    EXPECT_EQ(h->Log.Count("SaveCampaign: \"" + SAVE_CAMPAIGN_BASE + "Ann.txt\"."), 2) << "the autosave, then the quit";
    EXPECT_EQ(Shown(MsgString("SAVEGAME_OK")), 1) << "the player's own save is announced";
    const std::string saved = hvtest::ReadFile(NativePath(SAVE_CAMPAIGN_BASE + "Ann.txt"));
    // The quitting save goes to the same file as the autosave, so the false mark shows that the
    // second save replaced the first.
    EXPECT_NE(saved.find("AutoSave <false>"), std::string::npos) << "it restores as a restored scene";
    ASSERT_NE(Named(Scene(1)->InvCom, "Dock Warden"), nullptr) << "the inhabitant stays in the scene";
}

TEST_F(ScenePlayer, NoAutosaveSavesNothing) {
    OnFoot();
    DOAUTOSAVE = false;
    h->PlayScene(1, forces);
    EXPECT_TRUE(SaveFiles().empty());
    EXPECT_EQ(GearSAttValue(Named(forces, "Ann"), "AutoSave"), "false");
}

TEST_F(ScenePlayer, RestoredSceneMarkedAsAnAutosavePlaysFresh) {
    struct Case {
        const char* mark;  // Ann's "AutoSave" on entry; none when empty
        bool fresh;
    };
    // Just the value "true" plays the scene fresh. A "false" mark and a missing one both resume
    // it; for the empty string no attribute is set at all.
    const Case cases[] = {{"true", true}, {"false", false}, {"", false}};
    hvtest::DebugBuildScope debug(true);
    // The chip calls are read from the traced log, so tracing must be on before a scene is played
    // and the log is cleared for each case.
    DEBUG_TRACEQRL = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        DisposeGear(forces);
        h->Triggers.clear();
        h->Log.Clear();
        MechaBattle();
        // The mark is on the player's master gear: here the mecha she pilots.
        GearPtr hauler = Named(forces, "Hauler");
        if (*c.mark != '\0') SetSAtt(hauler->SA, std::string("AutoSave <") + c.mark + ">");
        h->PlayScene(2, forces, true, 0);
        EXPECT_EQ(Has(h->Triggers, "Start"), c.fresh);
        EXPECT_EQ(Has(h->Triggers, "Restore_Start"), !c.fresh);
        const std::vector<std::string> calls = ChipCalls();
        ASSERT_GE(calls.size(), 2u);
        // The first two calls belong to the two mecha, and both must be of the same kind; a mix
        // would mean that one chip was resumed while the other was started.
        const std::string begin = c.fresh ? "_start" : "_resume";
        EXPECT_EQ(calls[0], begin);
        EXPECT_EQ(calls[1], begin);
        EXPECT_TRUE(SaveFiles().empty()) << "a restored scene is never autosaved";
        EXPECT_EQ(GearSAttValue(Named(forces, "Hauler"), "AutoSave"), "false");
        // The enemy is stored; the next case brings its own.
        DisposeGear(Scene(2)->InvCom);
    }
}

TEST_F(ScenePlayer, ChipsOnlyOnBoardsOfScaleOneOrMoreWithAnActiveEnemy) {
    hvtest::DebugBuildScope debug(true);
    DEBUG_TRACEQRL = true;
    struct Case {
        int16_t scene;
        bool enemy;
        bool chips;
    };
    // Scene 1 is of scale 0: the enemy mecha stands off its map, but even
    // an enemy on the map starts no chips there.
    const Case cases[] = {{1, true, false}, {2, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        // The label joins both inputs: scene 2 with an enemy reads 21, scene 2 without one 20,
        // scene 1 with one 11.
        SCOPED_TRACE(c.scene * 10 + c.enemy);
        DisposeGear(forces);
        hvtest::ForcesShape shape;
        shape.Mecha = Mecha("Hauler");
        forces = hvtest::MakeCampaignForces(shape);
        if (c.enemy) Enemy(c.scene);
        h->Log.Clear();
        if (c.scene == 1) {
            // An enemy on the map of the scale-0 board.
            SCENELOOP_BEFOREDRAIN = [](GameBoard* gb) {
                for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
                    // Moves the mecha of team 2 and leaves Ann's own where it was placed. Without
                    // the move, the empty chip list could be explained by an enemy standing off
                    // the map.
                    if (g->G == GG_MECHA && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == 2) {
                        SetNAtt(g->NA, NAG_LOCATION, NAS_X, 10);
                        SetNAtt(g->NA, NAG_LOCATION, NAS_Y, 10);
                    }
                }
            };
        }
        h->PlayScene(c.scene, forces, false, 0);
        SCENELOOP_BEFOREDRAIN = nullptr;
        EXPECT_EQ(!ChipCalls().empty(), c.chips);
        DisposeGear(Scene(c.scene)->InvCom);
    }
}

TEST_F(ScenePlayer, TacticsOnlyWithTheSwitchOnBoardsOfScaleTwo) {
    struct Case {
        bool on;
        int16_t scene;
        bool tactics;
    };
    // Scene 2 is played with the switch off and on, which shows that the switch is needed; scenes
    // 3, 5 and 1 with it on show that the switch is not enough.
    const Case cases[] = {{false, 2, false}, {true, 2, true}, {true, 3, false}, {true, 5, false}, {true, 1, false}};
    hvtest::ScenePlayerRecorder recorder;
    DOAUTOSAVE = false;
    std::vector<bool> expected;
    for (const Case& c : cases) {
        USETACTICSMODE = c.on;
        DisposeGear(forces);
        OnFoot();
        h->PlayScene(c.scene, forces);
        expected.push_back(c.tactics);
    }
    USETACTICSMODE = false;
    // Comparing the whole list also catches a scene that was recorded twice or not at all.
    EXPECT_EQ(recorder.Tactics(), expected);
}

TEST_F(ScenePlayer, ResultZeroStopsTheChipsOfIntactMechaOthersAreDestroyed) {
    hvtest::DebugBuildScope debug(true);
    DEBUG_TRACEQRL = true;
    struct Case {
        int16_t result;
        bool enemyWrecked;
        std::vector<std::string> ends;  // Hauler's, then Raider's
    };
    // The second row wrecks the Raider under result 0, so the Hauler's chip stops and the Raider's
    // is destroyed. In the last row nothing is wrecked, yet result 2 destroys both.
    const Case cases[] = {
        {0, false, {"_stop", "_stop"}},
        {0, true, {"_stop", "_destroy"}},
        {2, false, {"_destroy", "_destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result * 10 + c.enemyWrecked);
        DisposeGear(forces);
        DisposeGear(Scene(2)->InvCom);
        MechaBattle();
        h->Log.Clear();
        // The wreck happens while the scene runs, after both chips were started, so just the
        // ending differs. The hook holds a reference to `c` and must be cleared before the next
        // case.
        SCENELOOP_BEFOREDRAIN = [&c](GameBoard* gb) {
            if (!c.enemyWrecked) return;
            for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
                if (GearName(g) == "Raider") Wreck(g);
            }
        };
        h->PlayScene(2, forces, false, 0, c.result);
        SCENELOOP_BEFOREDRAIN = nullptr;
        std::vector<std::string> calls = ChipCalls();
        ASSERT_EQ(calls.size(), 4u);
        // Skips the two start calls; what remains are the endings, in the order Hauler, Raider.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()), c.ends);
    }
}

TEST_F(ScenePlayer, NamedSceneKeepsItsMapForTheNextVisitAnUnnamedOneDoesNot) {
    DOAUTOSAVE = false;
    Campaign* camp = Camp();
    OnFoot();
    Location left;
    SCENELOOP_BEFOREDRAIN = [&left](GameBoard* gb) {
        // Paints a 5 by 5 patch, x and y from 2 to 6, so that the map differs from a newly made
        // one. The copy in `left` is taken after painting; the hook can run several times, and the
        // last copy counts.
        for (int x = 2; x <= 6; ++x) {
            for (int y = 2; y <= 6; ++y) gb->Map(x, y).Terr = 9;
        }
        left = gb->Map;
    };
    h->PlayScene(1, forces, false, 3);
    ASSERT_NE(camp->Maps, nullptr);
    EXPECT_EQ(camp->Maps->Name, "Harbor");
    EXPECT_EQ(camp->Maps->Next, nullptr) << "one map";
    EXPECT_EQ(Scene(1)->Parent, h->World()) << "the scene stays in the adventure";

    bool checked = false;
    bool same = true;
    bool storedDuringVisit = true;
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        // The hook can run more than once per visit; the first call is the one that sees the
        // restored map before play goes on.
        if (checked) return;
        checked = true;
        for (int x = 1; x <= XMAX; ++x) {
            for (int y = 1; y <= YMAX; ++y) same = same && gb->Map(x, y).Terr == left(x, y).Terr;
        }
        storedDuringVisit = camp->Maps != nullptr;
    };
    h->PlayScene(1, forces, false, 1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(same) << "the second visit gets its terrain back";
    EXPECT_FALSE(storedDuringVisit) << "the map leaves the list while the scene is played";
    ASSERT_NE(camp->Maps, nullptr);
    EXPECT_EQ(camp->Maps->Next, nullptr) << "the map of the second visit replaces the first";

    SCENELOOP_BEFOREDRAIN = nullptr;
    // Empties the list first, since the Harbor map still in it would hide whether scene 4 stored
    // one. The hook is cleared before that because it refers to this test's locals.
    DisposeFrozenLocation(camp->Maps);
    h->PlayScene(4, forces);
    EXPECT_EQ(camp->Maps, nullptr) << "an unnamed scene keeps no map";
    EXPECT_EQ(Scene(4)->Parent, h->World());
}

TEST_F(ScenePlayer, ClockFlagsCampaignNameAndMapDisplay) {
    DOAUTOSAVE = false;
    Campaign* camp = Camp(5000);
    OnFoot();
    std::vector<int32_t> clocks;
    std::string name;
    SCENELOOP_BEFOREDRAIN = [&](GameBoard* gb) {
        clocks.push_back(gb->ComTime);
        name = gb->CampaignName;
        // Both flags are cleared during the scene, so finding them true afterwards shows that they
        // were set again and not merely left alone.
        LASTFLAG_GETPLAYERINPUT = false;
        FLAG_GETMEKINPUT_FORCED2PAUSE = false;
    };
    const ProgramKind kind = CurrentProgramKind();
    // The map display is registered in the graphical program, so the kind is switched for this one
    // scene. The second visit below runs under the kind found at the start.
    SetProgramKind(ProgramKind::Graphical);
    scripted::ResetMapView();
    h->PlayScene(1, forces, false, 30);
    SetProgramKind(kind);
    SCENELOOP_BEFOREDRAIN = nullptr;
    ASSERT_FALSE(clocks.empty());
    // The campaign stands at 5000 and the hook first runs one second into the scene, hence 5001;
    // thirty seconds of play bring the clock to at least 5030.
    EXPECT_EQ(clocks.front(), 5001) << "the board starts on the campaign clock";
    EXPECT_EQ(camp->ComTime, clocks.back()) << "the campaign takes the board's clock";
    EXPECT_GE(camp->ComTime, 5030);
    EXPECT_EQ(name, "Ann");
    EXPECT_TRUE(LASTFLAG_GETPLAYERINPUT);
    EXPECT_TRUE(FLAG_GETMEKINPUT_FORCED2PAUSE);
    EXPECT_EQ(scripted::MapDisplayCalls().front(), "InitMapDisplay");
    EXPECT_EQ(scripted::MapDisplayCalls().back(), "FinalizeMapDisplay");

    scripted::ResetMapView();
    h->PlayScene(1, forces);
    for (const std::string& call : scripted::MapDisplayCalls()) {
        EXPECT_NE(call, "InitMapDisplay") << "the text programs register no panel";
    }
}

}  // namespace
