// Benchmarks of the campaign save and of a shop's stock, each beside a plain
// reference run in the same program so that results read as ratios: a
// campaign of 10,000 gears with 20 stored maps of varied terrain written
// with WriteCampaign to a file and read back with ReadCampaign, against the
// same bytes written to a file in one piece and read back line by line; the
// stock of a "MECHA ALL" shop over a Design folder of PC_Equipment.txt and
// 50 design files (the shipped designs under 50 names), against the same 51
// files read whole and split into lines.
//
// The benchmarks run in the shipped data folder (HV_BENCH_DATA, else
// ./data) with every gear-kind module started; the memory trace and the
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

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "kinds/hvchars.h"
#include "modes/campaignsave.h"
#include "modes/services.h"
#include "script/playwright.h"
#include "tests/support/campaignmake.h"
#include "tests/support/kindmodules.h"

namespace {

void Prepare() {
    static const bool started = [] {
        const char* env = std::getenv("HV_BENCH_DATA");
        std::error_code ignored;
        std::filesystem::current_path(env != nullptr ? env : "data", ignored);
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

}  // namespace
