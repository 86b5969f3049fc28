// Long runs under the debug build's sanitizers: the demo adventure saved and
// read back at twenty points of play, and a chip battle of at most 3,000
// game seconds (until one side is out) saved and read back every minute.  Every save reads back into a
// campaign whose own save is byte-identical and whose gear count is the
// count that was saved; the count grows only where the play explains it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvprop.h"
#include "modes/campaignsave.h"
#include "modes/hvarena.h"
#include "modes/randchar.h"
#include "player/pcaction.h"
#include "tests/support/gamerun.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"
#include "tests/support/walker.h"

namespace {

using hvtest::SceneHarness;

// The gears of the lists still in play: a gear marked for disposal is gone
// as far as the game is concerned (and not saved), with everything in it.
int CountGears(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g)) n += 1 + CountGears(g->SubCom) + CountGears(g->InvCom);
    }
    return n;
}

int CountCampaignGears(const Campaign& camp) {
    return CountGears(camp.Source) + (camp.GB != nullptr ? CountGears(camp.GB->Meks) : 0);
}

std::string SaveText(Campaign& camp) {
    std::ostringstream out;
    WriteCampaign(&camp, out);
    return out.str();
}

Campaign* Restore(const std::string& saved) {
    std::istringstream in(saved);
    return ReadCampaign(in);
}

// One save of the harness's board and world, restored twice: the reader
// gives each gear's numeric attributes and the stored maps back in reverse
// order, so the first re-save holds the same lines as the save and the
// second re-save is byte-identical to it; each restored campaign holds as
// many gears and the same clock.  The count saved.
int SaveAndRestore(SceneHarness& h, const std::string& point) {
    Campaign camp;
    camp.GB = h.Board();
    camp.Source = h.World();
    camp.ComTime = h.Board()->ComTime;
    const std::string saved = SaveText(camp);
    EXPECT_FALSE(saved.empty()) << point;
    std::string text = saved;
    for (int pass = 1; pass <= 2; ++pass) {
        Campaign* restored = Restore(text);
        EXPECT_NE(restored, nullptr) << point << ": restore " << pass << " failed";
        if (restored == nullptr) break;
        EXPECT_EQ(CountCampaignGears(*restored), CountCampaignGears(camp))
            << point << ": board " << CountGears(restored->GB->Meks) << " / " << CountGears(camp.GB->Meks)
            << ", adventure " << CountGears(restored->Source) << " / " << CountGears(camp.Source)
            << ", top level " << NumSiblingGears(restored->Source) << " / " << NumSiblingGears(camp.Source);
        EXPECT_EQ(restored->GB->ComTime, camp.GB->ComTime) << point;
        text = SaveText(*restored);
        DisposeCampaign(restored);
        if (pass == 1) {
            EXPECT_TRUE(hvtest::SameLines(text, saved)) << point << ": the re-save lost or changed a line";
        } else {
            EXPECT_EQ(text, saved) << point << ": the second re-save differs";
        }
    }
    return CountCampaignGears(camp);
}

void ExpectQuietLog(const SceneHarness& h) {
    hvtest::ExpectCleanLog(h.Log.Lines());
    for (const std::string& line : h.MessageLog()) {
        EXPECT_EQ(line.find("ERROR:"), std::string::npos) << line;
    }
}

// Whole runs (GameRun) and harness runs share the fresh data copy; the
// harness runs keep the trace switch off for their long logs.
class Soak : public hvtest::GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        savedTrace_ = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
    }
    void TearDown() override {
        DEBUG_TRACEMACRO = savedTrace_;
        GameRun::TearDown();
    }

private:
    bool savedTrace_ = true;
};

TEST_F(Soak, DemoAdventureSavesAlikeAtTwentyPointsOfPlay) {
    SceneHarness h(71);
    ASSERT_TRUE(h.Load(hvtest::DataDir() + "/Series/ADV_Demo.txt"));
    GameBoard* gb = h.BuildRandomBoard(2);
    ASSERT_NE(gb, nullptr);
    ASSERT_NE(h.PlaceArchetype("Mecha Pilot", 10, 10, 1), nullptr);
    h.StartScene();
    h.Queue("Start");
    h.Drain();
    std::vector<int> counts;
    counts.push_back(SaveAndRestore(h, "after Start"));
    for (int cycle = 1; cycle < 20; ++cycle) {
        // The townsfolk walk and the clock runs a different stretch each
        // time; every fifth stretch ends on the hour, which loads the
        // courier job the first time only.
        h.RunAIOnly(17 * cycle);
        h.Drain();
        if (cycle % 5 == 0) {
            h.Queue("HOUR");
            h.Drain();
        }
        counts.push_back(SaveAndRestore(h, "cycle " + std::to_string(cycle)));
    }
    // Gears may come only with a plot that an hour loads.
    for (size_t i = 1; i < counts.size(); ++i) {
        if (i % 5 != 0) {
            EXPECT_EQ(counts[i], counts[i - 1]) << "cycle " << i << " changed the tree";
        }
    }
    ExpectQuietLog(h);
}

// The clouds and fires on the board, with their parts.
int CloudsAndFires(GameBoard* gb) {
    int n = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (g->G == GG_METATERRAIN && (g->S == GS_METACLOUD || g->S == GS_METAFIRE) && GearPresent(g)) {
            n += 1 + CountGears(g->SubCom) + CountGears(g->InvCom);
        }
    }
    return n;
}

// An open map of plain ground, written as a map record file.
std::string OpenMapFile() {
    return hvtest::WriteOpenGroundMap(hvtest::Root() + "/soak-battle.map");
}

TEST_F(Soak, ChipBattleOfThreeThousandSecondsSavesAlike) {
    SceneHarness h(71);
    ASSERT_NE(h.BuildMapBoard(OpenMapFile(), 2), nullptr);
    h.Board()->CampaignName = "Soak";
    const char* designs[6] = {"Kestrel", "Prowler", "Bulwark", "Skylance", "Warthorn", "Wisp"};
    for (int i = 0; i < 6; ++i) {
        const int32_t team = 2 + i % 2;
        ASSERT_NE(h.PlaceDesign(std::string(designs[i]) + ".txt", designs[i], team == 2 ? 8 : 42,
                                static_cast<int16_t>(16 + 6 * (i / 2)), team, "Mecha Pilot", team == 2 ? 0 : 4),
                  nullptr)
            << designs[i];
    }
    h.StartScene();
    ASSERT_TRUE(h.StartChips());
    h.ChipDriven = true;
    std::vector<int> counts, clouds;
    int32_t nextSave = 60;
    // Saved every 60 seconds from inside the loop, as the player's save
    // command would; the run goes on with the same board until one side has
    // no active mecha left (then the winners would turn on the harness's
    // timekeeper) or the bound.
    auto sideActive = [&h](int32_t team) {
        for (GearPtr g = h.Board()->Meks; g != nullptr; g = g->Next) {
            if (g->G == GG_MECHA && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == team && GearActive(g)) return true;
        }
        return false;
    };
    const int32_t run = h.RunRealTime(3000, [&] {
        if (h.Board()->ComTime >= nextSave) {
            counts.push_back(SaveAndRestore(h, "second " + std::to_string(h.Board()->ComTime)));
            clouds.push_back(CloudsAndFires(h.Board()));
            nextSave += 60;
        }
        return !sideActive(2) || !sideActive(3);
    });
    h.EndChips(0);
    EXPECT_GT(run, 0);
    ASSERT_FALSE(counts.empty());
    // Weapons leave smoke and fires behind; an ejecting pilot moves from
    // the mecha onto the map.  Nothing else is made.
    for (size_t i = 1; i < counts.size(); ++i) {
        EXPECT_LE(counts[i] - clouds[i], counts[0] - clouds[0]) << "save " << i << " holds more gears than the play explains";
    }
    ExpectQuietLog(h);
}

// The whole campaign from the title menu: the hero walks between the road's
// guide and its gate, saving twenty times at different points of play; each
// save is kept aside as it is made.  Afterwards every kept save restores,
// and restored twice it is written back byte for byte (the reader gives
// numeric attributes and stored maps back in reverse order, so one restore
// gives the same lines and two the same bytes), with as many gears.
TEST_F(Soak, CampaignSavedTwentyTimesInPlayEachRestoresAlike) {
    const std::string kept = hvtest::Root() + "/soak-saves";
    std::filesystem::remove_all(kept);
    std::filesystem::create_directories(kept);
    scripted::PushMenuValue(TITLE_START_CAMPAIGN);
    scripted::PushMenuValue(MODE_EASY);  // no character file: the creator
    scripted::PushMenuValue(NAV_FEMALE);
    scripted::PushMenuValue(-1);  // the portrait shown is kept
    scripted::PushString("Soak Runner");
    const std::string save = SaveGame("RPGSoak%20Runner.txt");
    int saves = 0, keys = 0, phase = 0;
    scripted::SetStepSource([&](const std::string& call) {
        const bool key = call == "RPGKey" || call == "DirKey";
        if (call == "SelectMenu") {
            // A conversation with the guide (answered and left) or the
            // title menu at the end.
            if (saves >= 20) {
                scripted::PushMenuValue(TITLE_QUIT);
            } else {
                scripted::PushMenuCancel();
            }
            return;
        }
        if (!key) return;
        // The save made at the last key is kept before the next one.
        if (saves > 0 && phase == 1) {
            std::filesystem::copy_file(save, kept + "/" + std::to_string(saves) + ".txt",
                                       std::filesystem::copy_options::overwrite_existing);
            phase = 0;
        }
        if (saves >= 20) {
            scripted::PushKeyCommand("QuitGame");
            return;
        }
        ++keys;
        // A save every 3 + (saves mod 5) steps, so the points of play differ.
        if (keys % (3 + saves % 5) == 0 && PCACTIONRD_GB != nullptr && (PCACTIONRD_GB->ComTime + 1) % 600 != 0) {
            ++saves;
            phase = 1;
            scripted::PushKeyCommand("SaveGame");
            return;
        }
        const uint8_t step = hvtest::NextStepKey(saves % 2 == 0 ? "Mira" : "Greyhaven Gate");
        scripted::PushKey(step != 0 ? step : static_cast<uint8_t>(KEYMAP[KMC_STOP].KCODE));
    });
    Play(ProgramKind::Graphical);
    scripted::SetStepSource(nullptr);

    hvtest::StartKindModules();
    InitHvParserModule();
    int restored = 0;
    for (int i = 1; i <= 20; ++i) {
        const std::string path = kept + "/" + std::to_string(i) + ".txt";
        if (!hvtest::Exists(path)) continue;
        ++restored;
        const std::string first = hvtest::ReadFile(path);
        Campaign* once = Restore(first);
        ASSERT_NE(once, nullptr) << "save " << i;
        const std::string second = SaveText(*once);
        Campaign* twice = Restore(second);
        ASSERT_NE(twice, nullptr) << "save " << i;
        EXPECT_TRUE(hvtest::SameLines(second, first)) << "save " << i;
        EXPECT_TRUE(SaveText(*twice) == first) << "save " << i << ": restored twice it is not the same file";
        EXPECT_EQ(CountCampaignGears(*twice), CountCampaignGears(*once)) << "save " << i;
        DisposeCampaign(once);
        DisposeCampaign(twice);
    }
    EXPECT_EQ(restored, 20) << "twenty saves were kept";
    FinishHvParserModule();
}

}  // namespace
