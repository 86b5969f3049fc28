// Benchmarks of the campaign save, beside a plain reference run in the same
// program so that results read as ratios: a campaign of 10,000 gears with 20
// stored maps of varied terrain written with WriteCampaign to a file and read
// back with ReadCampaign, against the same bytes written to a file in one
// piece and read back line by line.
//
// The benchmarks run in the shipped data folder (HV_BENCH_DATA, else
// ./data) with every gear-kind module started; the memory trace and the
// debug traces are off so that debug builds measure the work, not the log.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "kinds/hvchars.h"
#include "modes/campaignsave.h"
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

}  // namespace
