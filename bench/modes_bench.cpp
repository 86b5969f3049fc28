// Benchmarks of the campaign save and of a shop's stock, each beside a plain
// reference run in the same program so that results read as ratios: a
// campaign of 10,000 gears with 20 stored maps of varied terrain written
// with WriteCampaign to a file and read back with ReadCampaign, against the
// same bytes written to a file in one piece and read back line by line; the
// stock of a "MECHA ALL" shop over a Design folder of PC_Equipment.txt and
// 50 design files (the shipped designs under 50 names), against the same 51
// files read whole and split into lines; the express-delivery menu over an
// adventure of 10,000 gears holding 100 parked team-1 mecha, and the lookup
// of a gear number near the end of that tree that the delivery list's
// redraw makes every frame, both against a plain depth-first walk of the
// same tree; a minute of the real-time loop on a campaign board of 20
// masters that are never due, and one round of tactics mode on that board,
// both against the clock advanced over the same minute with each master's
// two times read.
//
// The benchmarks run in the shipped data folder (HV_SOURCE_DATA, else the
// source tree's data/) with every gear-kind module started; the memory trace and the
// debug traces are off so that debug builds measure the work, not the log.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchdata.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "board/locale.h"
#include "kinds/hvchars.h"
#include "combat/arenacfe.h"
#include "kinds/ability.h"
#include "modes/campaignsave.h"
#include "modes/services.h"
#include "player/menugear.h"
#include "script/playwright.h"
#include "tests/support/campaignmake.h"
#include "tests/support/kindmodules.h"
#include "tests/support/sceneharness.h"
#include "ui/menus.h"

namespace {

void Prepare() {
    static const bool started = [] {
        hvbench::RequireSourceData();
        DEBUG_MEMORYLEAK = false;
        SetDebugBuildForTests(false);
        hvtest::StartKindModules();
        return true;
    }();
    (void)started;
}

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "hv_modes_bench_campaign.txt").string(); }

int CountTree(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) n += 1 + CountTree(g->SubCom) + CountTree(g->InvCom);
    return n;
}

// The adventure: 20 scenes, filler items up to 10,000 gears in all.
Campaign* BigCampaign() {
    hvtest::CampaignShape shape;
    shape.Scenes = 20;
    shape.StoredMaps = 20;
    shape.NoisyMaps = true;
    shape.FillerGears = 10000 - 1 - 20 * 2 - 2 * 3;
    return hvtest::BuildCampaign(shape);
}

const std::string& SavedText() {
    static const std::string text = [] {
        Campaign* camp = BigCampaign();
        std::ostringstream out;
        WriteCampaign(camp, out);
        DisposeCampaign(camp);
        return out.str();
    }();
    return text;
}

void BM_CampaignWriteRead_10000Gears(benchmark::State& state) {
    Prepare();
    Campaign* camp = BigCampaign();
    state.counters["gears"] = CountTree(camp->Source) + CountTree(camp->GB->Meks);
    const std::string path = BenchFile();
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            WriteCampaign(camp, out);
        }
        std::ifstream in(path, std::ios::binary);
        Campaign* back = ReadCampaign(in);
        benchmark::DoNotOptimize(back);
        state.PauseTiming();
        if (back == nullptr) state.SkipWithError("the campaign did not read back");
        DisposeCampaign(back);
        Purge_Check_DuplicateNames();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(SavedText().size());
    DisposeCampaign(camp);
    std::remove(path.c_str());
}
BENCHMARK(BM_CampaignWriteRead_10000Gears)->Unit(benchmark::kMillisecond);

// The reference: the same bytes written to the file in one piece and read
// back line by line.
void BM_Reference_RawWriteRead_10000Gears(benchmark::State& state) {
    Prepare();
    const std::string& text = SavedText();
    const std::string path = BenchFile();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) n += line.size();
        benchmark::DoNotOptimize(n);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_Reference_RawWriteRead_10000Gears)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// A shop's stock

namespace fs = std::filesystem;

// A folder holding Design/ with the shipped PC_Equipment.txt and the shipped
// mecha designs copied round under 50 names; made once.
const std::string& ShopFolder() {
    static const std::string folder = [] {
        Prepare();
        LoadParserMacros();
        const fs::path root = fs::temp_directory_path() / "hv_modes_bench_shop";
        fs::remove_all(root);
        fs::create_directories(root / "Design");
        fs::copy_file("Design/PC_Equipment.txt", root / "Design" / "PC_Equipment.txt");
        std::vector<fs::path> designs;
        for (const auto& e : fs::directory_iterator("Design")) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() == ".txt" && name != "PC_Equipment.txt" && name != "Mek_Equipment.txt") {
                designs.push_back(e.path());
            }
        }
        std::sort(designs.begin(), designs.end());
        for (size_t i = 0; i < 50 && !designs.empty(); ++i) {
            fs::copy_file(designs[i % designs.size()], root / "Design" / ("Mecha" + std::to_string(i) + ".txt"));
        }
        return root.string();
    }();
    return folder;
}

// Runs the body with the shop folder as the working folder.
class InShopFolder {
public:
    InShopFolder() : was_(fs::current_path()) { fs::current_path(ShopFolder()); }
    ~InShopFolder() { fs::current_path(was_); }

private:
    fs::path was_;
};

void BM_CreateWaresList_Mecha50(benchmark::State& state) {
    Prepare();
    InShopFolder here;
    GearPtr npc = nullptr;
    GearPtr keeper = AddGear(npc, nullptr);
    keeper->G = GG_CHARACTER;
    SetNAtt(keeper->NA, NAG_PERSONAL, NAS_RANDSEED, 4321);
    SetNAtt(keeper->NA, NAG_PERSONAL, NAS_RESTOCKTIME, 100);
    int wares = 0;
    for (auto _ : state) {
        GearPtr list = CreateWaresList(nullptr, keeper, "MECHA ALL");
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        wares = NumSiblingGears(list);
        DisposeGear(list);
        state.ResumeTiming();
    }
    state.counters["wares"] = wares;
    DisposeGear(npc);
}
BENCHMARK(BM_CreateWaresList_Mecha50)->Unit(benchmark::kMillisecond);

// The reference: the same 51 files read whole and split into lines.
void BM_Reference_ReadFiles_Mecha50(benchmark::State& state) {
    Prepare();
    InShopFolder here;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator("Design")) files.push_back(e.path().string());
    state.counters["files"] = static_cast<double>(files.size());
    for (auto _ : state) {
        size_t lines = 0;
        for (const std::string& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::ostringstream whole;
            whole << in.rdbuf();
            const std::string text = whole.str();
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                std::string line = text.substr(start, end - start);
                benchmark::DoNotOptimize(line);
                ++lines;
                start = end + 1;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Reference_ReadFiles_Mecha50)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Express delivery over a large adventure

// The adventure: 20 scenes, each storing 5 parked mecha of the player's
// team (a body with 8 parts) and loose gears of no team up to 10,000 gears
// in all; the board stands in the first scene.
struct DeliveryWorld {
    GearPtr root = nullptr;
    GameBoard board;
    DeliveryWorld() {
        root = NewGear(nullptr);
        root->G = GG_ADVENTURE;
        std::vector<GearPtr> scenes;
        for (int16_t i = 1; i <= 20; ++i) {
            GearPtr scene = NewGear(root);
            scene->G = GG_SCENE;
            scene->S = i;
            SetSAtt(scene->SA, "NAME <Scene " + std::to_string(i) + ">");
            InsertSubCom(root, scene);
            scenes.push_back(scene);
        }
        int made = 1 + 20;
        for (int m = 0; m < 100; ++m) {
            GearPtr scene = scenes[static_cast<size_t>(m % 20)];
            GearPtr mek = NewGear(scene);
            mek->G = GG_MECHA;
            SetSAtt(mek->SA, "NAME <Parked " + std::to_string(m) + ">");
            SetNAtt(mek->NA, NAG_LOCATION, NAS_TEAM, 1);
            InsertInvCom(scene, mek);
            GearPtr body = NewGear(mek);
            body->G = GG_MODULE;
            InsertSubCom(mek, body);
            for (int p = 0; p < 8; ++p) {
                GearPtr part = NewGear(body);
                part->G = GG_SUPPORT;
                InsertSubCom(body, part);
            }
            made += 10;
        }
        for (int f = 0; made < 10000; ++f, ++made) {
            GearPtr scene = scenes[static_cast<size_t>(f % 20)];
            GearPtr item = NewGear(scene);
            item->G = GG_PROP;
            InsertInvCom(scene, item);
        }
        board.Scene = scenes[0];
    }
    ~DeliveryWorld() {
        board.Scene = nullptr;
        DisposeGear(root);
    }
};

DeliveryWorld& TheDeliveryWorld() {
    static DeliveryWorld* world = [] {
        Prepare();
        return new DeliveryWorld;
    }();
    return *world;
}

void BM_FillExpressMenu_10000(benchmark::State& state) {
    DeliveryWorld& w = TheDeliveryWorld();
    int rows = 0;
    for (auto _ : state) {
        RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_SHOPMENU);
        FillExpressMenu(&w.board, menu);
        rows = menu->NumItem;
        DisposeRPGMenu(menu);
    }
    state.counters["gears"] = CountTree(w.root);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FillExpressMenu_10000)->Unit(benchmark::kMicrosecond);

// The lookup the list's redraw makes for the highlighted row: the number of
// the last parked mecha, which lies near the end of the tree.
void BM_BrowseTreeLookup_10000(benchmark::State& state) {
    DeliveryWorld& w = TheDeliveryWorld();
    GearPtr last = w.root->SubCom;
    while (last->Next != nullptr) last = last->Next;
    const int32_t number = FindGearIndex(w.root, last->InvCom);
    const int32_t count = IsDebugBuild() ? CountGearIndex(w.root) : 0;
    for (auto _ : state) {
        GearPtr g = LocateGearByNumber(w.root, number, false, count, "BrowseTreeRedraw");
        benchmark::DoNotOptimize(g);
    }
    state.counters["number"] = number;
}
BENCHMARK(BM_BrowseTreeLookup_10000)->Unit(benchmark::kMicrosecond);

// The reference: a plain depth-first walk of the same tree.
void BM_Reference_TreeWalk_10000(benchmark::State& state) {
    DeliveryWorld& w = TheDeliveryWorld();
    for (auto _ : state) {
        int n = CountTree(w.root);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Reference_TreeWalk_10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// The real-time loop

// A campaign board of open ground for the scene harness: 20 masters in
// teams 1 and 2, mecha of the shipped designs with pilots and characters
// on foot, none of them due within the run.
GameBoard* LoopBoard(hvtest::SceneHarness& h) {
    static const std::string map =
        hvtest::WriteOpenGroundMap((fs::temp_directory_path() / "hv_modes_bench_open.map").string());
    GameBoard* gb = h.BuildMapBoard(map);
    const char* designs[] = {"Kestrel", "Bulwark", "Prowler", "Skylance", "Warthorn", "Wisp"};
    for (int i = 0; i < 20; ++i) {
        const int32_t team = i % 2 == 0 ? 1 : 2;
        const int16_t x = static_cast<int16_t>(5 + (i % 10) * 4);
        const int16_t y = static_cast<int16_t>(team == 1 ? 10 : 40);
        GearPtr g = i % 4 < 2 ? h.PlaceDesign(std::string(designs[i % 6]) + ".txt", designs[i % 6], x, y, team, "Mercenary")
                              : h.PlaceArchetype("Mercenary", x, y, team);
        if (g == nullptr) continue;
        SetNAtt(g->NA, NAG_ACTION, NAS_CALLTIME, 100000);
        SetNAtt(g->NA, NAG_ACTION, NAS_MOVEETA, 100000);
    }
    h.StartScene();
    return gb;
}

void BM_CombatMain_60s_20Masters(benchmark::State& state) {
    Prepare();
    hvtest::SceneHarness h(1);
    for (auto _ : state) {
        state.PauseTiming();
        LoopBoard(h);
        state.ResumeTiming();
        benchmark::DoNotOptimize(h.RunRealTime(60));
    }
}
BENCHMARK(BM_CombatMain_60s_20Masters)->Unit(benchmark::kMillisecond);

// One round of tactics mode on the same board: every master's turn runs
// through the round's minute, then the clock moves on one round.
void BM_TacticsRound_20Masters(benchmark::State& state) {
    Prepare();
    hvtest::SceneHarness h(1);
    for (auto _ : state) {
        state.PauseTiming();
        LoopBoard(h);
        state.ResumeTiming();
        benchmark::DoNotOptimize(h.RunTactics(1));
    }
}
BENCHMARK(BM_TacticsRound_20Masters)->Unit(benchmark::kMillisecond);

// The same board: the clock advanced second by second and, per master, the
// active and on-the-map tests and its two times read.
void BM_Reference_ClockAndTimes_60s_20Masters(benchmark::State& state) {
    Prepare();
    hvtest::SceneHarness h(1);
    for (auto _ : state) {
        state.PauseTiming();
        GameBoard* gb = LoopBoard(h);
        state.ResumeTiming();
        int32_t sum = 0;
        for (int s = 0; s < 60; ++s) {
            AdvanceGameClock(gb, true);
            for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
                if (GearActive(g) && OnTheMap(g)) {
                    sum += NAttValue(g->NA, NAG_ACTION, NAS_MOVEETA) + NAttValue(g->NA, NAG_ACTION, NAS_CALLTIME);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Reference_ClockAndTimes_60s_20Masters)->Unit(benchmark::kMillisecond);

}  // namespace
