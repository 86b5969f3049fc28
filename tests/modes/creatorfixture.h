// The character creator's tests: a fresh data copy and user folder with the
// message tables, the kind rules, the scripted front end, the log captured,
// the runtime generator seeded and the program kind chosen per test.  The
// data copy's portraits are removed, so the portrait step is skipped unless
// a test puts fixture portraits in.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/ui4hv.h"
#include "core/version.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"
#include "platform/paths.h"
#include "tests/support/configenv.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"
#include "ui/frontend.h"

namespace hvtest {

class CreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = std::make_unique<ConfigEnv>();
        std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        InitVersionModule();
        StartKindModules();
        scripted::Reset();
        ResetRandCharModule();
        ResetRandomForTests();
        SeedRandom(4711);
        log_ = std::make_unique<LogCapture>();
        SetProgramKind(ProgramKind::Graphical);
        RemovePortraits();
    }
    void TearDown() override {
        DisposeGear(gears_);
        ResetRandCharModule();
        ResetHvCharsModule();
        ResetRandomForTests();
        scripted::Reset();
        log_.reset();
        env_.reset();
    }

    LogCapture& Log() { return *log_; }

    // A character of the list owned by the fixture, every statistic at stat.
    GearPtr Character(int16_t stat = 1) {
        GearPtr pc = AddGear(gears_, nullptr);
        pc->G = GG_CHARACTER;
        InitGear(pc);
        for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) pc->Stat[i] = stat;
        return pc;
    }
    // Takes a gear the creator made into the fixture's list.
    GearPtr Keep(GearPtr pc) {
        if (pc != nullptr) AppendGear(gears_, pc);
        return pc;
    }

    static void RemovePortraits() {
        for (const auto& e : std::filesystem::directory_iterator("Image")) {
            if (e.path().filename().string().rfind("por_", 0) == 0) std::filesystem::remove(e.path());
        }
    }
    static void AddPortrait(const std::string& name) { WriteFile("Image/" + name, "fixture"); }
    // Replaces the job list; an empty text removes the file.
    static void WriteJobs(const std::string& lines) {
        if (lines.empty()) {
            std::filesystem::remove("Series/RCJobs.txt");
        } else {
            WriteFile("Series/RCJobs.txt", "% fixture jobs\n" + lines);
        }
    }

    static int32_t XP(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_TOTALXP); }
    static int32_t Cash(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }
    static int32_t Skill(GearPtr pc, int16_t s) { return NAttValue(pc->NA, NAG_SKILL, s); }
    static int32_t SkillXP(GearPtr pc, int16_t s) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_SKILL_XP_BASE + s); }
    static int32_t StatSum(GearPtr pc) {
        int32_t sum = 0;
        for (int16_t i = 1; i <= NUM_CHAR_STATS; ++i) sum += pc->Stat[i];
        return sum;
    }

    GearPtr gears_ = nullptr;

private:
    std::unique_ptr<ConfigEnv> env_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace hvtest
