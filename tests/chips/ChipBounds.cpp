// Hostile chips in a real scene, with the default limits: each one drives a
// mecha of the shipped designs in the real-time loop beside a victim chip of
// the other side.  Whatever the hostile chip does, every decision returns
// soon, the game's clock keeps running, the log grows by little more than
// the chip's cap per decision, the victim's suspend file is untouched, the
// hostile one stays under its cap, and a chip closed at a limit is reported
// once while its mecha goes on with the default chip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue.h"
#include "chips/qrl_lua.h"
#include "core/gears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "platform/paths.h"
#include "platform/timing.h"
#include "tests/support/sandbox.h"
#include "tests/support/sceneharness.h"

namespace {

using hvtest::SceneHarness;
using Clock = std::chrono::steady_clock;

// The longest a decision may take: a quarter second of the game thread's
// processor time (the limit, one check interval of the count hook and the
// closing of a state), with room for the sanitizers; on the clock at most
// four times the limit however busy the machine.  Unbounded, each of these
// chips runs for minutes.
constexpr double DECISION_BOUND_S = 1.0;
constexpr double DECISION_WALL_BOUND_S = 5.0;
// Lines of the loop and the lifecycle beside the chip's own in a decision
// (the closing line, the count of dropped lines, the default chip's start).
constexpr int HOST_LINES = 8;

// Finds the first other mecha of the board: the victim.
#define OTHER                                                                                     \
    "local function other(m, gb) local g = GB_Meks(gb) while g do if g ~= m and Mek_G(g) == 0 then " \
    "return g end g = Mek_Next(g) end end "
#define CHIP(body)                                                                                   \
    OTHER "function qrl_chip_start() end function qrl_chip_stop() end function qrl_chip_destroy() end " \
          "function qrl_chip0000(m, gb) " body " SetChipMode(gb, m, 4) return '0000' end"

struct Hostile {
    const char* name;
    const char* source;
    bool closes;  // passes a limit in its first decision
};

const Hostile HOSTILE[] = {
    {"equal long strings", CHIP("local a = ('x'):rep(4e6) local b = ('x'):rep(4e6 - 1) .. 'x' while a == b do end"),
     true},
    {"utf8.len of 8 MB", CHIP("local s = ('x'):rep(8e6) local len = utf8 and utf8.len or string.len "
                              "while true do len(s) end"),
     true},
    {"insert at the front", CHIP("local t = {} for i = 1, 2e5 do t[i] = i end while true do table.insert(t, 1, 0) end"),
     true},
    {"sorting", CHIP("local t = {} for i = 1, 2e5 do t[i] = -i end while true do table.sort(t) end"), true},
    {"a long plain needle", CHIP("local hay, needle = ('a'):rep(1e6), ('a'):rep(1e5) .. 'b' "
                                 "while true do string.find(hay, needle, 1, true) end"),
     true},
    {"telecommunication flood", CHIP("local o, v, i = other(m, gb), ('y'):rep(200), 0 "
                                     "while true do i = i + 1 Mek_SetSAtt(o, 'QRL_Telecommunication_' .. i, v) end"),
     true},
    {"another chip's suspend file",
     CHIP("local o = other(m, gb) Mek_SetSAtt(m, 'QRL_PILOT', Mek_Name(LocatePilot(o))) "
          "for _, name in ipairs({GetSuspendFileName(gb, m), GetSuspendFileName(gb, o)}) do "
          "local f = io.open(name, 'w') if f then f:write('OVERWRITTEN') f:close() end end"),
     false},
    {"filling the suspend file", CHIP("local f, s = io.open(GetSuspendFileName(gb, m), 'a'), ('z'):rep(256 * 1024) "
                                      "for i = 1, 9 do f:write(s) end f:close()"),
     false},
    {"wrong-argument flood", CHIP("while true do GB_ComTime() end"), true},
    {"a 10 MB step result",
     OTHER "n = 0 function qrl_chip_start() end function qrl_chip_stop() end function qrl_chip_destroy() end "
           "function qrl_chip0000(m, gb) n = n + 1 SetChipMode(gb, m, 4) return ('A'):rep(1e7) end",
     false},
};

constexpr const char* VICTIM =
    "function qrl_chip_start(m, gb) local f = io.open(GetSuspendFileName(gb, m), 'w') f:write('VICTIM') f:close() end "
    "function qrl_chip_stop() end function qrl_chip_destroy() end "
    "function qrl_chip0000(m, gb) WaitAMinute(gb, m, 1) SetChipMode(gb, m, 4) return '0000' end";

void WriteChip(const std::string& name, const std::string& source) {
    hvtest::WriteFile(hvtest::DataDir() + "/LuaData/" + name + ".lua", source);
}

std::string ReadOrNothing(const std::string& path) {
    return hvtest::Exists(path) ? hvtest::ReadFile(path) : std::string();
}

struct Played {
    double longestGap = 0;   // processor seconds between two decisions of the loop
    double longestWall = 0;  // the same on the clock
    int mostLines = 0;       // log lines between two decisions
    int32_t seconds = 0;     // game seconds the loop ran
    std::string victimFile, hostileFile;
};

class ChipBounds : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::ResetDataCopy();
        savedTrace_ = DEBUG_TRACEMACRO;
        DEBUG_TRACEMACRO = false;
    }
    void TearDown() override {
        DEBUG_TRACEMACRO = savedTrace_;
        ResetQrlModule();
    }

    // The hostile chip on a team-2 mecha and the victim on a team-3 one,
    // started and run for the game seconds in the real loop.
    Played Play(SceneHarness& h, const Hostile& c, int32_t seconds) {
        WriteChip("QRLhostile", c.source);
        WriteChip("QRLvictim", VICTIM);
        EXPECT_NE(h.BuildMapBoard(hvtest::WriteOpenGroundMap(hvtest::Root() + "/bounds.map"), 2), nullptr);
        h.Board()->CampaignName = "Arena";
        hostile_ = h.PlaceDesign("Kestrel.txt", "Kestrel", 12, 20, 2, "Mecha Pilot");
        victim_ = h.PlaceDesign("Prowler.txt", "Prowler", 38, 20, 3, "Mecha Pilot", 4);
        EXPECT_NE(hostile_, nullptr);
        EXPECT_NE(victim_, nullptr);
        SetSAtt(hostile_->SA, "QRL <QRLhostile>");
        SetSAtt(victim_->SA, "QRL <QRLvictim>");
        h.StartScene();
        h.UseChips();
        const auto folder = std::filesystem::path(NativePath(GetSuspendFileName(h.Board(), victim_))).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        EXPECT_TRUE(h.StartChips());
        h.ChipDriven = true;
        Played run;
        run.victimFile = NativePath(GetSuspendFileName(h.Board(), victim_));
        run.hostileFile = NativePath(GetSuspendFileName(h.Board(), hostile_));
        Clock::time_point last = Clock::now();
        int64_t lastCpu = PlatformThreadCpuNs();
        size_t lines = h.Log.Lines().size();
        h.AfterDecision = [&](GearPtr) {
            const Clock::time_point now = Clock::now();
            run.longestWall = std::max(run.longestWall, std::chrono::duration<double>(now - last).count());
            run.longestGap = std::max(run.longestGap, (double)(PlatformThreadCpuNs() - lastCpu) / 1e9);
            run.mostLines = std::max(run.mostLines, static_cast<int>(h.Log.Lines().size() - lines));
            last = Clock::now();
            lastCpu = PlatformThreadCpuNs();
            lines = h.Log.Lines().size();
        };
        run.seconds = h.RunRealTime(seconds);
        return run;
    }

    GearPtr hostile_ = nullptr, victim_ = nullptr;

private:
    bool savedTrace_ = true;
};

TEST_F(ChipBounds, HostileChipsKeepToTheirBounds) {
    for (const Hostile& c : HOSTILE) {
        SCOPED_TRACE(c.name);
        SceneHarness h(5);
        h.Seed(5);
        const Played run = Play(h, c, 4);
        EXPECT_EQ(run.seconds, 4) << "the game's clock keeps running";
        EXPECT_LT(run.longestGap, DECISION_BOUND_S);
        EXPECT_LT(run.longestWall, DECISION_WALL_BOUND_S);
        EXPECT_LE(run.mostLines, QRL_LIMITS.LogLinesPerDecision + HOST_LINES);
        EXPECT_EQ(ReadOrNothing(run.victimFile), "VICTIM");
        EXPECT_LE(ReadOrNothing(run.hostileFile).size(), static_cast<size_t>(QRL_LIMITS.SuspendFileBytes));
        int telecom = 0;
        for (SAttPtr a = victim_->SA; a != nullptr; a = a->Next) {
            if (HeadMatchesString(QRL_TELECOMMUNICATION_TAG, a->Info)) ++telecom;
        }
        EXPECT_LE(telecom, QRL_LIMITS.TelecomKeysPerGear);
        const std::string mek = "Mek(" + GetMekName_for_Trace(hostile_) + ")";
        EXPECT_EQ(h.Log.CountPrefix("ERROR: GetQRLInput( " + mek + " ) failed"), 0) << "no line every second";
        EXPECT_EQ(h.Log.CountPrefix("ERROR: GetQRLInput( " + mek + " ), lua_pcall("), 0) << "no step fails";
        const std::string closed = "ERROR: " + mek + " chip closed: ";
        EXPECT_EQ(h.Log.CountPrefix(closed), c.closes ? 1 : 0);
        if (c.closes) {
            EXPECT_EQ(QRL_OpenChipName(static_cast<lua_State*>(hostile_->QRL)), "QRLdefault")
                << "the default chip drives the mecha on";
        }
        EXPECT_EQ(h.Log.CountPrefix("WARNING: " + mek + " chip log full"), 0);
        h.EndChips(1);
    }
}

TEST_F(ChipBounds, ATenMegabyteStepResultLeadsToTheFirstStep) {
    SceneHarness h(5);
    h.Seed(5);
    Play(h, HOSTILE[std::size(HOSTILE) - 1], 3);
    EXPECT_EQ(SAttValue(hostile_->SA, QRL_PTR_TAG), "0000");
    lua_State* L = static_cast<lua_State*>(hostile_->QRL);
    ASSERT_NE(L, nullptr);
    lua_getglobal(L, "n");
    EXPECT_GE(lua_tointeger(L, -1), 3) << "step 0000 runs every decision";
    lua_pop(L, 1);
    h.EndChips(1);
}

TEST_F(ChipBounds, ADefaultChipClosedAtALimitLeavesItsMechaQuiet) {
    // The user's default chip loops as the mecha's own does: the mecha falls
    // back to the default chip once, that one is closed too, and then the
    // mecha gets no action and nothing more is said of it.
    WriteChip("QRLdefault", CHIP("while true do end"));
    SceneHarness h(5);
    h.Seed(5);
    const Played run = Play(h, {"both loop", CHIP("while true do end"), true}, 4);
    EXPECT_EQ(run.seconds, 4);
    const std::string mek = "Mek(" + GetMekName_for_Trace(hostile_) + ")";
    const auto closed = h.Log.LinesStartingWith("ERROR: " + mek + " chip closed: ");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_NE(closed[1].find("The mecha gets no more action in this scene."), std::string::npos) << closed[1];
    EXPECT_EQ(hostile_->QRL, nullptr);
    EXPECT_EQ(h.Log.CountPrefix("ERROR: GetQRLInput( " + mek), 0) << "no line every second";
    h.EndChips(1);
}

}  // namespace
