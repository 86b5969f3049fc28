// Chips for tests: chip scripts written to the temporary user LuaData/ (or
// the data copy's LuaData/) and run on the test board of boardmake.h, with
// piloted mecha in teams, the log captured and the scripted front end
// cleared.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_init.h"
#include "chips/qrl_lua.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "tests/support/boardmake.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

class ChipTest : public BoardTest {
protected:
    void SetUp() override {
        env_ = std::make_unique<ConfigEnv>();
        BoardTest::SetUp();
        scripted::Reset();
        ResetQrlModule();
        wasDebugBuild_ = IsDebugBuild();
        SetDebugBuildForTests(true);  // trace lines and dumps; tests of release behaviour switch it off
        log_ = std::make_unique<LogCapture>();
        InitQrlInitModule();
        gb->CampaignName = "Ann";
    }
    void TearDown() override {
        ResetQrlModule();
        ResetQrlInitModule();
        SetDebugBuildForTests(wasDebugBuild_);
        log_.reset();
        BoardTest::TearDown();
        scripted::Reset();
        env_.reset();
    }

    // Writes "QRL" + name + ".lua" into the user's chip folder, or the game's.
    static void WriteChip(const std::string& name, const std::string& source, bool systemFolder = false) {
        const std::string folder = systemFolder ? DataDir() + "/LuaData" : UserDir() + "/LuaData";
        std::filesystem::create_directories(folder);
        WriteFile(folder + "/" + name + ".lua", source);
    }

    // A walking mecha of the team on the board, its pilot named (none for
    // an empty name), the mecha itself named Tank.
    GearPtr PilotedMecha(int16_t team, const std::string& pilot = "Bo Li", int16_t x = 10, int16_t y = 10) {
        Piloted p = Mecha(x, y, team, !pilot.empty());
        SetSAtt(p.mek.mecha->SA, "NAME <Tank>");
        if (p.pilot != nullptr) SetSAtt(p.pilot->SA, "NAME <" + pilot + ">");
        return p.mek.mecha;
    }
    // A mecha of the team whose chip is named.
    GearPtr ChipMecha(const std::string& chip, int16_t team = 2, const std::string& pilot = "Bo Li") {
        GearPtr m = PilotedMecha(team, pilot);
        SetSAtt(m->SA, "QRL <" + chip + ">");
        return m;
    }

    // A global of the gear's open chip as text ("" when absent or no chip).
    static std::string ChipGlobal(GearPtr g, const char* name) {
        auto* L = static_cast<lua_State*>(g->QRL);
        if (L == nullptr) return "";
        lua_getglobal(L, name);
        std::string value;
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    LogCapture& Log() { return *log_; }
    static std::string Attr(GearPtr g, const char* key) { return SAttValue(g->SA, key); }

    GameBoard*& board = gb;

private:
    std::unique_ptr<ConfigEnv> env_;
    std::unique_ptr<LogCapture> log_;
    bool wasDebugBuild_ = true;
};

}  // namespace hvtest
