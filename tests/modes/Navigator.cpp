// The campaign's outer loop: scene results naming the next scene, dynamic
// scenes freed on leaving, pending encounters entered or reported, and the
// three ways a campaign ends.  The scene player is the real one, its loop
// replaced by a play routine per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/damage.h"
#include "modes/navigate.h"
#include "modes/arenaplay.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace {

// Fixture holding a boardless campaign and a separate one-character force. The tests call
// ::Navigator with the leading colons because inside them the plain name means this class, not the
// function under test.
class Navigator : public hvtest::GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<hvtest::ConfigEnv>();
        log = std::make_unique<hvtest::LogCapture>();
        scripted::Reset();
        recorder = std::make_unique<hvtest::ScenePlayerRecorder>();
        camp = hvtest::BuildCampaign();
        camp->GB->Scene = nullptr;  // a new campaign: no board between scenes
        DisposeMap(camp->GB);
        // The force stays outside the campaign's tree, so TearDown disposes of it separately.
        forces = hvtest::MakeCampaignCharacter("Ann", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM);
    }
    void TearDown() override {
        recorder.reset();
        // A test may end with an encounter still pending. Such a gear hangs in no tree, so
        // disposing of the campaign alone would leave it behind.
        Dispose_SCRIPT_DynamicEncounter();
        DisposeCampaign(camp);
        DisposeGear(forces);
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    GearPtr Scene(int16_t n) const { return SeekGear(camp->Source, GG_SCENE, n); }
    // The scenes answer these results in turn (0 once they run out).
    void Results(std::vector<int16_t> results) {
        // The queue is shared because the play routine outlives this call, and copies of the
        // routine must all consume the same list. Results({2, 0, 0}) makes the first scene return
        // 2 and later ones 0.
        auto queue = std::make_shared<std::vector<int16_t>>(std::move(results));
        recorder->SetPlay([queue](Campaign*, GearPtr, bool) -> int16_t {
            if (queue->empty()) return 0;
            const int16_t r = queue->front();
            queue->erase(queue->begin());
            return r;
        });
    }
    std::vector<int16_t> Played() const {
        std::vector<int16_t> out;
        for (const hvtest::ScenePlayerCall& c : recorder->Calls()) out.push_back(c.SceneNumber);
        return out;
    }
    // The new scene has no parent: the caller must insert it into a tree or hand it to
    // SCRIPT_DynamicEncounter.
    static GearPtr NewScene(int16_t number, const std::string& name) {
        GearPtr s = hvtest::MakeCampaignGear(nullptr, GG_SCENE, number, 0);
        SetSAtt(s->SA, "NAME <" + name + ">");
        return s;
    }
    static bool MessageShown(const std::string& text) {
        // Matches a substring, so a prefix on the logged line does not matter.
        const auto& log = scripted::MessageLog();
        return std::any_of(log.begin(), log.end(), [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::unique_ptr<hvtest::ConfigEnv> env;
    std::unique_ptr<hvtest::LogCapture> log;
    std::unique_ptr<hvtest::ScenePlayerRecorder> recorder;
    Campaign* camp = nullptr;
    GearPtr forces = nullptr;
};

TEST_F(Navigator, PositiveResultFreesDynamicScenesThenPlaysThatScene) {
    InsertInvCom(camp->Source, NewScene(50, "Cave"));
    InsertInvCom(camp->Source, NewScene(51, "Camp"));
    GearPtr carried = nullptr;
    auto queue = std::make_shared<int>(0);
    // Overwritten on each call, so after the run it shows the carried list as the last scene saw
    // it. Call 1 returns 3, call 2 sees the list during scene 3 and returns 0, which ends the run.
    recorder->SetPlay([&](Campaign* c, GearPtr, bool) -> int16_t {
        carried = c->Source->InvCom;
        return ++*queue == 1 ? 3 : 0;
    });
    ::Navigator(camp, Scene(1), forces, true);
    EXPECT_EQ(Played(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(carried, nullptr) << "scene 3 is played after every dynamic scene was freed";
    // Stops the test here if a scene is missing, since the next lines index both calls.
    ASSERT_EQ(recorder->Calls().size(), 2u);
    EXPECT_TRUE(recorder->Calls()[0].Restored);
    EXPECT_FALSE(recorder->Calls()[1].Restored) << "only the first scene of a restore";
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 0);
}

TEST_F(Navigator, ZeroWithAnEncounterPendingEntersIt) {
    GearPtr ambush = NewScene(99, "Ambush");
    SCRIPT_DynamicEncounter = ambush;
    GearPtr holder = nullptr;
    auto calls = std::make_shared<int>(0);
    recorder->SetPlay([&](Campaign*, GearPtr scene, bool) -> int16_t {
        // The parent is read while the encounter is being played. NewScene gave it none, so a
        // parent here means it was inserted before play began.
        if (++*calls == 2) holder = scene->Parent;
        return 0;
    });
    ::Navigator(camp, Scene(1), forces);
    EXPECT_EQ(Played(), (std::vector<int16_t>{1, 99}));
    EXPECT_EQ(holder, camp->Source) << "the encounter is played from the adventure's carried list";
    EXPECT_EQ(SCRIPT_DynamicEncounter, nullptr);
    EXPECT_EQ(camp->Source->InvCom, ambush) << "a result of 0 frees no dynamic scene";
}

TEST_F(Navigator, NumberWithAnEncounterPendingIsReportedAndTheNumberWins) {
    SCRIPT_DynamicEncounter = NewScene(99, "Ambush");
    // Scene 1 returns 2 while the encounter is pending, which logs the error; scene 2 returns 0
    // and leads to 99; 99 returns 0 with nothing pending, and the run ends.
    Results({2, 0, 0});
    ::Navigator(camp, Scene(1), forces);
    const std::string line = "ERROR: ReturnCode flag duplicated. N:2, SCRIPT_DynamicEncounter:Ambush.";
    EXPECT_EQ(log->Count(line), 1);
    EXPECT_TRUE(MessageShown(line));
    EXPECT_EQ(Played(), (std::vector<int16_t>{1, 2, 99})) << "scene 2 first; its 0 then enters the encounter";
}

TEST_F(Navigator, UnknownNumberAndDeadHeroEndTheCampaign) {
    Results({42});
    ::Navigator(camp, Scene(1), forces);
    EXPECT_EQ(Played(), (std::vector<int16_t>{1}));
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 0) << "no scene 42: no end-of-game key";

    // Drops the first run's calls so that Played() lists the second run alone. The end-of-game
    // count was still 0, so the 1 expected below comes from the second run.
    recorder->Clear();
    // The hero dies on the board of scene 1, where nobody is rescued.
    SetSAtt(Scene(1)->SA, "TYPE <NORESCUE>");
    recorder->SetPlay([](Campaign* c, GearPtr, bool) -> int16_t {
        GearPtr hero = GG_LocatePC(c->GB);
        // Wrecks each direct subcomponent of the hero; parts nested deeper are not touched.
        for (GearPtr part = hero->SubCom; part != nullptr; part = part->Next) {
            SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 1000);
        }
        // Names a scene that exists, so stopping after scene 1 can't be put down to an unknown
        // number as with 42.
        return 2;
    });
    ::Navigator(camp, Scene(1), forces);
    EXPECT_EQ(Played(), (std::vector<int16_t>{1})) << "scene 2 exists, but the hero is dead";
    EXPECT_TRUE(NoLivingPlayers(forces));
    EXPECT_EQ(scripted::EndOfGameKeyCount(), 1);
}

TEST_F(Navigator, LivingPlayersAndUpkeep) {
    EXPECT_FALSE(NoLivingPlayers(forces));
    EXPECT_TRUE(NoLivingPlayers(nullptr));
    // The same unhurt character is retyped, so only its type can change the answer.
    SetNAtt(forces->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE, NAV_CTLANCEMATE);
    EXPECT_TRUE(NoLivingPlayers(forces)) << "a lancemate is no player character";
    GearPtr item = hvtest::MakeCampaignGear(nullptr, GG_SWAG, 0, 1);
    InsertInvCom(camp->Source, NewScene(50, "Cave"));
    InsertInvCom(camp->Source, item);
    CampaignUpkeep(camp);
    // Comparing pointers shows that the very same item survived at the head of the list, with the
    // scene no longer before it.
    EXPECT_EQ(camp->Source->InvCom, item) << "only scene gears are freed";
}

}  // namespace
