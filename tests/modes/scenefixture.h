// Campaign scenes for the tests of the scene player, the deployment and the
// end of a scene: a small adventure read by the scene harness, the forces
// of campaignmake.h, walking mecha from the Design folder, and the chip
// lifecycle read back from its trace lines.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "modes/arenaplay.h"
#include "platform/paths.h"
#include "player/gflooker.h"
#include "script/arenascript.h"
#include "tests/support/campaignmake.h"
#include "tests/support/configenv.h"
#include "tests/support/debugbuild.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

// Scenes 1 (a named town of personal scale with an inhabitant), 2 (mecha
// scale), 3 (scale 1), 4 (unnamed), 5 (scale 3) in the adventure, and the
// dynamic scene 9 held in its inventory.
inline constexpr const char* REACH = R"(Adventure
name <Reach>
SUB
  Scene 1 0
  name <Harbor>
  TYPE <TOWN>
  SUB
    Team 1
    Team 2
  END
  INV
    Character
    name <Dock Warden>
    NAtt -1 4 2
  END
  Scene 2 2
  name <Dunes>
  SUB
    Team 1
    Team 2
  END
  Scene 3 1
  name <Ridge>
  SUB
    Team 1
  END
  Scene 4 0
  SUB
    Team 1
  END
  Scene 5 3
  name <Orbit>
  SUB
    Team 1
  END
END
INV
  Scene 9 0
  name <Camp Site>
  SUB
    Team 1
  END
END
)";

class ScenePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<ConfigEnv>();
        h = std::make_unique<SceneHarness>(1);
        ASSERT_TRUE(h->LoadText(REACH));
        std::filesystem::create_directories(NativePath(SAVE_GAME_DIRECTORY));
        savedTrace = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
        ResetArenaPlayModule();
        Init_LookAround4QRL();
    }
    void TearDown() override {
        DisposeGear(forces);
        ResetArenaPlayModule();
        Init_LookAround4QRL();
        h.reset();
        DEBUG_TRACEMACRO = savedTrace;
        env.reset();
    }

    Campaign* Camp(int32_t clock = 0) { return h->MakeCampaign(clock); }
    GearPtr Scene(int16_t n) const { return h->Scene(n); }
    // A walking mecha of mecha scale, named; a pilot archetype, when
    // named, sits in it.
    GearPtr Mecha(const std::string& name, const std::string& pilot = std::string()) {
        GearPtr m = h->Design("Kestrel.txt", "Kestrel");
        EXPECT_NE(m, nullptr);
        if (m == nullptr) return nullptr;
        SetSAtt(m->SA, "NAME <" + name + ">");
        if (!pilot.empty()) {
            GearPtr p = LoadNewNPC(pilot);
            if (p != nullptr && !BoardMecha(m, p)) DisposeGear(p);
        }
        return m;
    }
    // A piloted enemy mecha (team 2) stored in the scene.
    GearPtr Enemy(int16_t scene, const std::string& name = "Raider") {
        GearPtr m = Mecha(name, "Mercenary");
        SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFENEMYTEAM);
        InsertInvCom(Scene(scene), m);
        return m;
    }
    // Every module of the gear wrecked.
    static void Wreck(GearPtr g) {
        for (GearPtr part = g->SubCom; part != nullptr; part = part->Next) {
            SetNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, 10000);
        }
    }
    // The chip entries the trace logged ("_start", "_resume", "_stop",
    // "_destroy"), in order, each with its mecha's name.
    std::vector<std::string> ChipCalls() const {
        std::vector<std::string> out;
        for (const std::string& line : h->Log.Lines()) {
            if (line.rfind("TRACE: QRL_begin( ", 0) != 0 && line.rfind("TRACE: QRL_end( ", 0) != 0) continue;
            const size_t comma = line.rfind(" , ");
            const size_t end = line.rfind(" ).");
            if (comma == std::string::npos || end == std::string::npos || end < comma) continue;
            out.push_back(line.substr(comma + 3, end - comma - 3));
        }
        return out;
    }
    static std::vector<std::string> SaveFiles() {
        std::vector<std::string> names;
        const std::string folder = NativePath(SAVE_GAME_DIRECTORY);
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    static int Shown(const std::string& text) {
        int n = 0;
        for (const std::string& l : scripted::MessageLog()) n += l == "> " + text;
        return n;
    }
    // The gear of that name in the list (top level).
    static GearPtr Named(GearPtr list, const std::string& name) {
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            if (GearName(g) == name) return g;
        }
        return nullptr;
    }
    static std::vector<std::string> Names(GearPtr list) {
        std::vector<std::string> out;
        for (GearPtr g = list; g != nullptr; g = g->Next) out.push_back(GearName(g));
        return out;
    }

    std::unique_ptr<ConfigEnv> env;
    std::unique_ptr<SceneHarness> h;
    GearPtr forces = nullptr;
    bool savedTrace = true;
};

}  // namespace hvtest
