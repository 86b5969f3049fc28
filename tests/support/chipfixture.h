// Chips for tests: chip scripts written to the temporary user LuaData/ (or
// the data copy's LuaData/), mecha with pilots placed on a small board in
// teams, the log captured and the scripted front end cleared.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chips/board_interim.h"
#include "chips/qrl.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_init.h"
#include "chips/qrl_lua.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "kinds/ability.h"
#include "kinds/hvcpit.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsupport.h"
#include "tests/support/configenv.h"
#include "tests/support/kindmodules.h"
#include "tests/support/logcapture.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

class ChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = std::make_unique<ConfigEnv>();
        StartKindModules();
        scripted::Reset();
        ResetQrlModule();
        ResetRandomForTests();
        SeedRandom(77);
        wasDebugBuild_ = IsDebugBuild();
        SetDebugBuildForTests(true);  // trace lines and dumps; tests of release behaviour switch it off
        log_ = std::make_unique<LogCapture>();
        InitQrlInitModule();
        board = NewMap();
        board->CampaignName = "Ann";
    }
    void TearDown() override {
        DisposeMap(board);
        ResetQrlModule();
        ResetQrlInitModule();
        SetDebugBuildForTests(wasDebugBuild_);
        log_.reset();
        ClearKindRules();
        scripted::Reset();
        env_.reset();
    }

    // Writes "QRL" + name + ".lua" into the user's chip folder, or the game's.
    static void WriteChip(const std::string& name, const std::string& source, bool systemFolder = false) {
        const std::string folder = systemFolder ? DataDir() + "/LuaData" : UserDir() + "/LuaData";
        std::filesystem::create_directories(folder);
        WriteFile(folder + "/" + name + ".lua", source);
    }

    // A mecha with body, engine, gyroscope and a cockpit seating a pilot of
    // that name, placed on the board at (x, y) in the team.
    GearPtr Mecha(int16_t team, const std::string& pilot = "Bo Li", int16_t x = 10, int16_t y = 10) {
        GearPtr mecha = AddGear(board->Meks, nullptr);
        mecha->G = GG_MECHA;
        mecha->S = GS_BATTROID;
        mecha->V = 5;
        InitGear(mecha);
        SetSAtt(mecha->SA, "NAME <Tank>");
        GearPtr body = Part(mecha, GG_MODULE, GS_BODY, 5);
        Part(body, GG_SUPPORT, GS_ENGINE, 5);
        Part(body, GG_SUPPORT, GS_GYRO, 1);
        GearPtr cockpit = Part(body, GG_COCKPIT, 0, 0);
        if (!pilot.empty()) {
            GearPtr pc = Part(cockpit, GG_CHARACTER, 0, 0);
            for (int i = 1; i <= NUMGEARSTATS; ++i) pc->Stat[i] = 10;
            SetSAtt(pc->SA, "NAME <" + pilot + ">");
            Part(pc, GG_MODULE, GS_HEAD, 2);
            Part(pc, GG_MODULE, GS_BODY, 4);
        }
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, team);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_X, x);
        SetNAtt(mecha->NA, NAG_LOCATION, NAS_Y, y);
        return mecha;
    }
    // A mecha of team 2 whose chip is named.
    GearPtr ChipMecha(const std::string& chip, int16_t team = 2, const std::string& pilot = "Bo Li") {
        GearPtr m = Mecha(team, pilot);
        SetSAtt(m->SA, "QRL <" + chip + ">");
        return m;
    }

    static GearPtr Part(GearPtr parent, int16_t kind, int16_t s, int16_t v) {
        GearPtr g = NewGear(parent);
        g->G = kind;
        g->S = s;
        g->V = v;
        InsertSubCom(parent, g);
        InitGear(g);
        g->S = s;
        g->V = v;
        return g;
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

    GameBoard* board = nullptr;

private:
    std::unique_ptr<ConfigEnv> env_;
    std::unique_ptr<LogCapture> log_;
    bool wasDebugBuild_ = true;
};

}  // namespace hvtest
