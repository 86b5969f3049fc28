// The event-script interpreter beside a plain reference case run in the same
// program, so that results read as ratios: a 30-word script with three
// script macros, grab words and value words run by InvokeEvent, against the
// same text only cut into words with ExtractWord, each upper-cased and
// looked up in a hash set.  Beside it, a drain of 20 queued triggers over an
// adventure of 50 plots against the same 1,000 key lookups done directly
// with SAttValue.  And a character-id lookup in a tree of 5,000 gears
// against a plain walk of the same tree.  And 50 plots of four character
// slots cast into an adventure of 300 characters in 20 scenes, against the
// same 200 searches done as plain walks that match each character's traits
// and job.
//
// The board holds a scene and a player character on the map, so that the
// grab words find their gears; the memory trace and the script traces are
// off so that debug builds measure the work, not the log.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "kinds/hvchars.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "tests/support/frontend_stubs.h"
#include "ui/frontend.h"

// Script errors would go to the message log; there is no screen here.
void DialogMSG(const std::string&) {}

namespace {

// 30 words before expansion: three macro uses, grabs, value words.
constexpr const char* SCRIPT =
    "TakePC Leave THREAT 12 GNATT 0 5 GRABSOURCE FORCEEXIT * 3 D6 Hold Leave REWARD 250 50 "
    "GRABADVENTURE FORCEEXIT - GNATT 0 5 FORCEEXIT FXPNEEDED 3 Leave WMTHREAT 9 Hold";

struct Fixture {
    GameBoard* GB = nullptr;
    GearPtr Source = nullptr;
    Fixture() {
        DEBUG_MEMORYLEAK = false;
        DEBUG_TRACEMACRO = false;
        DEBUG_GRABBED_GEAR = false;
        DEBUG_SCRIPT_DYNAMICENCOUNTER = false;
        ResetArenaScriptModule();
        Script_Macros = ReadStringList("header\nTakePC <GRABPC>\nLeave <FORCEEXIT ?>\nHold <ACCEPT>\n");
        GB = NewMap();
        GB->Scene = NewGear(nullptr);
        GB->Scene->G = GG_SCENE;
        GB->Scene->S = 1;
        GearPtr pc = AddGear(GB->Meks, nullptr);
        pc->G = GG_CHARACTER;
        SetNAtt(pc->NA, NAG_LOCATION, NAS_TEAM, 1);
        SetNAtt(pc->NA, NAG_LOCATION, NAS_X, 5);
        SetNAtt(pc->NA, NAG_LOCATION, NAS_Y, 5);
        SetNAtt(pc->NA, 0, 5, 11);
        Source = pc;
    }
    ~Fixture() {
        ResetArenaScriptModule();
        DisposeMap(GB);
    }
};

void BM_InvokeEvent_30Words(benchmark::State& state) {
    Fixture f;
    std::string trigger = "START";
    for (auto _ : state) {
        f.GB->QuitTheGame = false;
        InvokeEvent(SCRIPT, f.GB, f.Source, trigger);
        benchmark::DoNotOptimize(f.GB->ReturnCode);
    }
}
BENCHMARK(BM_InvokeEvent_30Words);

void BM_Reference_WordSplit_30Words(benchmark::State& state) {
    const std::unordered_set<std::string> words = {"EXIT", "FORCEEXIT", "GOTO", "ACCEPT", "BLOCK", "RETURN",
                                                   "GRABPC", "GRABSOURCE", "GNATT", "THREAT", "REWARD"};
    for (auto _ : state) {
        std::string text = SCRIPT;
        int found = 0;
        while (!text.empty()) {
            const std::string word = UpCase(ExtractWord(text));
            if (words.count(word) != 0) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Reference_WordSplit_30Words);

// An adventure of 50 plots with 40 string attributes each, and its scene on
// the board; the 20 triggers are answered by no gear, so every lookup reads
// every attribute of its plot.
struct TriggerFixture {
    static constexpr int PLOTS = 50;
    static constexpr int ATTRIBUTES = 40;
    static constexpr int TRIGGERS = 20;
    GameBoard* GB = nullptr;
    GearPtr Adventure = nullptr;
    std::vector<std::string> Names;
    TriggerFixture() {
        DEBUG_MEMORYLEAK = false;
        DEBUG_TRACEMACRO = false;
        ResetArenaScriptModule();
        Adventure = NewGear(nullptr);
        Adventure->G = GG_ADVENTURE;
        GearPtr scene = NewGear(Adventure);
        scene->G = GG_SCENE;
        scene->S = 1;
        InsertSubCom(Adventure, scene);
        for (int p = 0; p < PLOTS; ++p) {
            GearPtr plot = NewGear(Adventure);
            plot->G = GG_PLOT;
            for (int a = 0; a < ATTRIBUTES; ++a) {
                StoreSAtt(plot->SA, "Key" + std::to_string(p) + "_" + std::to_string(a) + " <PRINT 1>");
            }
            InsertInvCom(Adventure, plot);
        }
        GB = NewMap();
        GB->Scene = scene;
        for (int t = 0; t < TRIGGERS; ++t) Names.push_back("NU" + std::to_string(t));
    }
    ~TriggerFixture() {
        ResetArenaScriptModule();
        GB->Scene = nullptr;
        DisposeMap(GB);
        DisposeGear(Adventure);
    }
};

void BM_HandleTriggers_20x50Plots(benchmark::State& state) {
    TriggerFixture f;
    for (auto _ : state) {
        for (const std::string& name : f.Names) SetTrigger(f.GB, name);
        HandleTriggers(f.GB);
        benchmark::DoNotOptimize(f.GB->Trig);
    }
}
BENCHMARK(BM_HandleTriggers_20x50Plots);

void BM_Reference_SAttLookup_20x50Plots(benchmark::State& state) {
    TriggerFixture f;
    for (auto _ : state) {
        size_t found = 0;
        for (const std::string& name : f.Names) {
            for (GearPtr plot = f.Adventure->InvCom; plot != nullptr; plot = plot->Next) {
                found += SAttValue(plot->SA, name).size();
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Reference_SAttLookup_20x50Plots);

// A tree of 5,000 gears: 50 scenes of 99 characters each under one
// adventure; the character id sought sits on the last character.
struct TreeFixture {
    static constexpr int SCENES = 50;
    static constexpr int PER_SCENE = 99;
    GearPtr Adventure = nullptr;
    TreeFixture() {
        DEBUG_MEMORYLEAK = false;
        Adventure = NewGear(nullptr);
        Adventure->G = GG_ADVENTURE;
        int32_t cid = 0;
        for (int s = 0; s < SCENES; ++s) {
            GearPtr scene = NewGear(Adventure);
            scene->G = GG_SCENE;
            scene->S = static_cast<int16_t>(s + 1);
            InsertSubCom(Adventure, scene);
            for (int c = 0; c < PER_SCENE; ++c) {
                GearPtr npc = NewGear(scene);
                npc->G = GG_CHARACTER;
                SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, ++cid);
                InsertInvCom(scene, npc);
            }
        }
        LastCID = cid;
    }
    ~TreeFixture() { DisposeGear(Adventure); }
    int32_t LastCID = 0;
};

int CountTree(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        n += 1 + CountTree(g->SubCom) + CountTree(g->InvCom);
    }
    return n;
}

void BM_SeekGearByCID_5000(benchmark::State& state) {
    TreeFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(SeekGearByCID(f.Adventure, f.LastCID));
}
BENCHMARK(BM_SeekGearByCID_5000);

void BM_Reference_TreeWalk_5000(benchmark::State& state) {
    TreeFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(CountTree(f.Adventure));
}
BENCHMARK(BM_Reference_TreeWalk_5000);

// 20 scenes of 15 characters, each with an id and one of five jobs; the
// plots' slots ask for the jobs in turn, 40 of each among 60 holders.
struct MatchFixture {
    static constexpr int SCENES = 20;
    static constexpr int PER_SCENE = 15;
    static constexpr int PLOTS = 50;
    static constexpr int SLOTS = 4;
    static constexpr const char* JOBS[5] = {"GUARD", "TRADER", "PILOT", "FARMER", "SMITH"};
    GearPtr Adventure = nullptr;
    MatchFixture() {
        DEBUG_MEMORYLEAK = false;
        DEBUG_TRACEMACRO = false;
        ResetArenaScriptModule();
        Adventure = NewGear(nullptr);
        Adventure->G = GG_ADVENTURE;
        int32_t cid = 10;
        for (int s = 0; s < SCENES; ++s) {
            GearPtr scene = NewGear(Adventure);
            scene->G = GG_SCENE;
            scene->S = static_cast<int16_t>(s + 1);
            InsertSubCom(Adventure, scene);
            for (int c = 0; c < PER_SCENE; ++c) {
                GearPtr npc = NewGear(scene);
                npc->G = GG_CHARACTER;
                SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, ++cid);
                SetSAtt(npc->SA, std::string("JOB <") + JOBS[cid % 5] + ">");
                InsertInvCom(scene, npc);
            }
        }
    }
    ~MatchFixture() {
        ResetArenaScriptModule();
        DisposeGear(Adventure);
    }
    std::string Slot(int plot, int slot) const { return JOBS[(plot * SLOTS + slot) % 5]; }
};

void BM_MatchPlots_50x4(benchmark::State& state) {
    MatchFixture f;
    std::vector<GearPtr> plots;
    for (auto _ : state) {
        state.PauseTiming();
        plots.clear();
        for (int p = 0; p < MatchFixture::PLOTS; ++p) {
            GearPtr plot = NewGear(nullptr);
            plot->G = GG_PLOT;
            for (int t = 1; t <= MatchFixture::SLOTS; ++t) {
                SetSAtt(plot->SA, "ELEMENT" + std::to_string(t) + " <C " + f.Slot(p, t) + ">");
            }
            plots.push_back(plot);
        }
        state.ResumeTiming();
        int placed = 0;
        for (GearPtr plot : plots) placed += MatchPlotToAdventure(f.Adventure, plot, nullptr, false);
        benchmark::DoNotOptimize(placed);
        state.PauseTiming();
        for (GearPtr plot : plots) {
            DelinkGear(f.Adventure->InvCom, plot);
            DisposeGear(plot);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MatchPlots_50x4)->Unit(benchmark::kMillisecond);

void BM_Reference_TraitWalks_50x4(benchmark::State& state) {
    MatchFixture f;
    for (auto _ : state) {
        int found = 0;
        for (int p = 0; p < MatchFixture::PLOTS; ++p) {
            for (int t = 1; t <= MatchFixture::SLOTS; ++t) {
                const std::string job = f.Slot(p, t);
                for (GearPtr scene = f.Adventure->SubCom; scene != nullptr; scene = scene->Next) {
                    for (GearPtr npc = scene->InvCom; npc != nullptr; npc = npc->Next) {
                        found += PartMatchesCriteria(NPCTraitDesc(npc), job);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Reference_TraitWalks_50x4)->Unit(benchmark::kMillisecond);

}  // namespace
