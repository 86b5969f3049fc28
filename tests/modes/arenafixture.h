// The set-up the arena battle tests share: a configuration of their own, the
// graphical program, the scene harness with random maps and the chips, the
// headquarters' module state reset and the save folder made.  The macro
// trace and the autosave are off while a test runs and restored after.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/hvparser.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "modes/arenahq.h"
#include "modes/arenaplay.h"
#include "platform/paths.h"
#include "player/gflooker.h"
#include "script/playwright.h"
#include "tests/support/configenv.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

class ArenaBattleTest : public ::testing::Test {
protected:
    explicit ArenaBattleTest(uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        env = std::make_unique<ConfigEnv>();
        SetProgramKind(ProgramKind::Graphical);
        InitVersionModule();
        savedTrace = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
        savedAutosave = DOAUTOSAVE;
        DOAUTOSAVE = false;
        h = std::make_unique<SceneHarness>(seed_);
        h->StartScene();
        h->UseRandomMaps();
        h->UseChips();
        ResetArenaHqModule();
        Init_LookAround4QRL();
        std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
    }
    void TearDown() override {
        EXPECT_EQ(scripted::PendingSteps(), 0u) << "script steps left unread";
        SCENELOOP_BEFOREDRAIN = nullptr;
        CHEAT_ARENAMODE_MAPSELECT = false;
        CHEAT_ARENAMODE_ALLRECOVERYINHQ = false;
        ResetArenaHqModule();
        Init_LookAround4QRL();
        h.reset();
        DEBUG_TRACEMACRO = savedTrace;
        DOAUTOSAVE = savedAutosave;
        env.reset();
    }

    std::unique_ptr<ConfigEnv> env;
    std::unique_ptr<SceneHarness> h;

private:
    uint64_t seed_;
    bool savedTrace = false;
    bool savedAutosave = true;
};

}  // namespace hvtest
