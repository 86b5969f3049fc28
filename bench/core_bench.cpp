// Benchmarks of the gear core, each beside a plain reference case run in the
// same program, so that results read as ratios: attribute lookups against a
// scan of plain values, copying and freeing a tree against allocating and
// freeing plain records, the periodic attribute purge of a large tree, the
// design reader against a plain line split of the same text, and the
// saved-gear writer and reader against raw writing and reading of the same
// bytes.
//
// The reader benchmarks run in the shipped data folder (HV_SOURCE_DATA, else
// the source tree's data/), with every gear-kind module started and the design macros loaded.
//
// The registry holds 60 entries throughout, as a running game's would, and
// the memory trace is off so that debug builds measure the work, not the log.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchdata.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/savegears.h"
#include "tests/support/kindmodules.h"
#include "ui/frontend.h"

namespace {

void Prepare() {
    DEBUG_MEMORYLEAK = false;
    static std::array<GearPtr, 60> tracked{};
    static const bool registered = [] {
        for (size_t i = 0; i < tracked.size(); ++i) Attach_SmartPointer("Tracked" + std::to_string(i) + ": GearPtr", &tracked[i]);
        return true;
    }();
    (void)registered;
}

// A mecha-like tree of n gears: a root with modules, each holding parts and
// carrying items, every gear with a few attributes of each kind.
GearPtr BuildTree(int n) {
    GearPtr root = NewGear(nullptr);
    int made = 1;
    GearPtr module = nullptr;
    while (made < n) {
        if (module == nullptr || NumSiblingGears(module->SubCom) >= 9) {
            module = AddGear(root->SubCom, root);
        } else {
            GearPtr& list = (made % 4 == 0) ? module->InvCom : module->SubCom;
            AddGear(list, module);
        }
        ++made;
    }
    int k = 0;
    auto fill = [&k](GearPtr g) {
        for (int a = 0; a < 4; ++a) SetNAtt(g->NA, static_cast<int16_t>(a), static_cast<int16_t>(k % 7), a + k);
        SetSAtt(g->SA, "NAME <Part " + std::to_string(k) + ">");
        SetSAtt(g->SA, "DESIG <P-" + std::to_string(k) + ">");
        ++k;
    };
    fill(root);
    for (GearPtr m = root->SubCom; m != nullptr; m = m->Next) {
        fill(m);
        for (GearPtr p = m->SubCom; p != nullptr; p = p->Next) fill(p);
        for (GearPtr p = m->InvCom; p != nullptr; p = p->Next) fill(p);
    }
    return root;
}

int CountTree(GearPtr list) {
    int n = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) n += 1 + CountTree(g->SubCom) + CountTree(g->InvCom);
    return n;
}

void BM_NAttValue_40(benchmark::State& state) {
    Prepare();
    NAttPtr list = nullptr;
    for (int i = 0; i < 40; ++i) SetNAtt(list, static_cast<int16_t>(i / 8), static_cast<int16_t>(i % 8), i + 1);
    int16_t g = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NAttValue(list, g, 3));
        g = static_cast<int16_t>((g + 1) % 5);
    }
    DisposeNAtt(list);
}
BENCHMARK(BM_NAttValue_40);

void BM_Reference_IntScan_40(benchmark::State& state) {
    std::array<int, 40> keys{};
    std::array<int, 40> values{};
    for (int i = 0; i < 40; ++i) {
        keys[static_cast<size_t>(i)] = i;
        values[static_cast<size_t>(i)] = i + 1;
    }
    int want = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(keys.data());
        int v = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == want) v = values[i];
        }
        benchmark::DoNotOptimize(v);
        want = (want + 8) % 40;
    }
}
BENCHMARK(BM_Reference_IntScan_40);

void BM_SAttValue_30(benchmark::State& state) {
    Prepare();
    SAttPtr list = nullptr;
    for (int i = 0; i < 30; ++i) SetSAtt(list, "KEY_NUMBER_" + std::to_string(i) + " <value " + std::to_string(i) + ">");
    const std::string labels[] = {"KEY_NUMBER_29", "key_number_15", "KEY_MISSING"};
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SAttValue(list, labels[k]));
        k = (k + 1) % 3;
    }
    DisposeSAtt(list);
}
BENCHMARK(BM_SAttValue_30);

void BM_Reference_StringScan_30(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> table;
    for (int i = 0; i < 30; ++i) table.emplace_back("KEY_NUMBER_" + std::to_string(i), "value " + std::to_string(i));
    const std::string labels[] = {"KEY_NUMBER_29", "KEY_NUMBER_15", "KEY_MISSING"};
    size_t k = 0;
    for (auto _ : state) {
        std::string found;
        for (const auto& row : table) {
            if (row.first == labels[k]) {
                found = row.second;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        k = (k + 1) % 3;
    }
}
BENCHMARK(BM_Reference_StringScan_30);

void BM_CloneGear_DisposeGear_300(benchmark::State& state) {
    Prepare();
    GearPtr tree = BuildTree(300);
    state.counters["gears"] = CountTree(tree);
    for (auto _ : state) {
        GearPtr copy = CloneGear(tree);
        benchmark::DoNotOptimize(copy);
        DisposeGear(copy);
    }
    DisposeGear(tree);
}
BENCHMARK(BM_CloneGear_DisposeGear_300)->Unit(benchmark::kMicrosecond);

// One bare gear made and freed: the allocation, the GUID and two walks of
// the 60-entry registry.
void BM_NewGear_DisposeGear(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        GearPtr g = NewGear(nullptr);
        benchmark::DoNotOptimize(g);
        DisposeGear(g);
    }
}
BENCHMARK(BM_NewGear_DisposeGear);

// The same number of records and attribute nodes, allocated and freed
// plainly.
void BM_Reference_AllocFree_300(benchmark::State& state) {
    struct Plain {
        int16_t fields[12] = {};
        std::unique_ptr<int[]> numbers;
        std::string names[2];
    };
    for (auto _ : state) {
        std::vector<std::unique_ptr<Plain>> records;
        records.reserve(300);
        for (int i = 0; i < 300; ++i) {
            auto p = std::make_unique<Plain>();
            p->numbers = std::make_unique<int[]>(4);
            p->names[0] = "NAME <Part " + std::to_string(i) + ">";
            p->names[1] = "DESIG <P-" + std::to_string(i) + ">";
            records.push_back(std::move(p));
        }
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_Reference_AllocFree_300)->Unit(benchmark::kMicrosecond);

// The periodic purge: every gear of a 10,000-gear tree has one removed
// numeric and one removed string attribute to free.
void BM_Purge_Att_10000(benchmark::State& state) {
    Prepare();
    GearPtr tree = BuildTree(10000);
    std::vector<GearPtr> all;
    auto collect = [&all](auto&& self, GearPtr list) -> void {
        for (GearPtr g = list; g != nullptr; g = g->Next) {
            all.push_back(g);
            self(self, g->SubCom);
            self(self, g->InvCom);
        }
    };
    collect(collect, tree);
    state.counters["gears"] = static_cast<double>(all.size());
    for (auto _ : state) {
        state.PauseTiming();
        for (GearPtr g : all) {
            SetNAtt(g->NA, 99, 1, 1);
            SetNAtt(g->NA, 99, 1, 0);
            StoreSAtt(g->SA, "@");
        }
        state.ResumeTiming();
        Purge_Att(tree);
    }
    DisposeGear(tree);
}
BENCHMARK(BM_Purge_Att_10000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Readers and writers

}  // namespace

// The readers may show a message box for a failed lookup; the benchmarks
// have no screen.
void DialogMSG(const std::string&) {}

namespace {

// Changes into the data folder and starts what the design reader needs,
// once.
void PrepareReaders() {
    Prepare();
    static const bool started = [] {
        hvbench::RequireSourceData();
        hvtest::StartKindModules();
        LoadParserMacros();
        return true;
    }();
    (void)started;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The shipped designs, one after another, repeated to at least 1 MB.
const std::string& DesignText1MB() {
    static const std::string text = [] {
        std::string one;
        for (const char* name : {"Bulwark.txt", "Kestrel.txt", "PC_Equipment.txt", "Prowler.txt", "Skylance.txt",
                                 "Warthorn.txt"}) {
            one += FileText(std::string("Design/") + name) + "\n";
        }
        std::string all;
        while (all.size() < (1u << 20)) all += one;
        return all;
    }();
    return text;
}

std::string Repeated(const std::string& text, int copies) {
    std::string all;
    all.reserve((text.size() + 1) * static_cast<size_t>(copies));
    for (int i = 0; i < copies; ++i) all += text + "\n";
    return all;
}

void ReadDesignText(benchmark::State& state, const std::string& text) {
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        std::istringstream in(text);
        GearPtr list = ReadGear(in, "bench.txt");
        benchmark::DoNotOptimize(list);
        // Freeing the result is not the reader's work.
        state.PauseTiming();
        DisposeGear(list);
        Purge_Check_DuplicateNames();
        state.ResumeTiming();
    }
}

// The reference: the same bytes split into lines, the lines kept (as a
// reader holds each line it takes apart).
void SplitLines(benchmark::State& state, const std::string& text) {
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        std::istringstream in(text);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        benchmark::DoNotOptimize(lines.data());
    }
}

// A leaner reference still: the lines only scanned, none kept.
void ScanLines(benchmark::State& state, const std::string& text) {
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        std::istringstream in(text);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) n += line.size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_ReadGear_1MB(benchmark::State& state) {
    PrepareReaders();
    ReadDesignText(state, DesignText1MB());
}
BENCHMARK(BM_ReadGear_1MB)->Unit(benchmark::kMillisecond);

void BM_Reference_LineSplit_1MB(benchmark::State& state) {
    PrepareReaders();
    SplitLines(state, DesignText1MB());
}
BENCHMARK(BM_Reference_LineSplit_1MB)->Unit(benchmark::kMillisecond);

void BM_Reference_LineScan_1MB(benchmark::State& state) {
    PrepareReaders();
    ScanLines(state, DesignText1MB());
}
BENCHMARK(BM_Reference_LineScan_1MB)->Unit(benchmark::kMillisecond);

// Copies of PC_Equipment.txt: the time grows with the number of copies, not
// with its square.
void BM_ReadGear_PCEquipmentCopies(benchmark::State& state) {
    PrepareReaders();
    ReadDesignText(state, Repeated(FileText("Design/PC_Equipment.txt"), static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadGear_PCEquipmentCopies)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Reference_LineSplit_PCEquipmentCopies(benchmark::State& state) {
    PrepareReaders();
    SplitLines(state, Repeated(FileText("Design/PC_Equipment.txt"), static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Reference_LineSplit_PCEquipmentCopies)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

const std::string& SavedText10000() {
    static const std::string text = [] {
        GearPtr tree = BuildTree(10000);
        std::ostringstream out;
        WriteCGears(out, tree);
        DisposeGear(tree);
        return out.str();
    }();
    return text;
}

// A 10,000-gear tree written and read back.
void BM_WriteCGears_ReadCGears_10000(benchmark::State& state) {
    PrepareReaders();
    GearPtr tree = BuildTree(10000);
    state.counters["gears"] = CountTree(tree);
    for (auto _ : state) {
        std::ostringstream out;
        WriteCGears(out, tree);
        std::istringstream in(out.str());
        GearPtr back = ReadCGears(in);
        benchmark::DoNotOptimize(back);
        state.PauseTiming();
        DisposeGear(back);
        Purge_Check_DuplicateNames();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(SavedText10000().size());
    DisposeGear(tree);
}
BENCHMARK(BM_WriteCGears_ReadCGears_10000)->Unit(benchmark::kMillisecond);

// The reference: the same bytes written line by line and read back into
// lines.
void BM_Reference_RawWriteRead_10000(benchmark::State& state) {
    PrepareReaders();
    const std::string& text = SavedText10000();
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line + "\n");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        std::ostringstream out;
        for (const std::string& line : lines) out.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::istringstream in(out.str());
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) n += line.size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Reference_RawWriteRead_10000)->Unit(benchmark::kMillisecond);

}  // namespace
