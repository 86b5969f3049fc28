// Benchmarks of the player's gear menus, each beside a plain reference run
// in the same program so that results read as ratios:
// - GearMenu_Locate: LocateGearByNumber of the last of 2,000 gears, against
//   a plain recursive walk in the same order to the same gear;
// - GearMenu_Inventory and GearMenu_AlphaKeys: BuildInventoryMenu, and
//   AlphaKeyMenu over the built menu, of 200 carried items, against
//   AddRPGMenuItem of each item's FullGearName;
// - Looker_FindNextTarget: the target step of the looker over a board of 200
//   characters, all visible enemies, from the last one round to the first
//   (the whole list is passed), against a plain loop of MekCanSeeTarget
//   over the same gears;
// - Save_PCSaveCampaign: the player's save of a campaign of 2,000 gears
//   (the campaign and the address book through the temporary-file writer),
//   against WriteCampaign into a plain file, and against the campaign file
//   alone through the temporary-file writer (SaveCampaignFile), which shows
//   what the fresh file and the flushes to disk cost;
// - Backpack_Update: UpdateBackpack (both pages with their keys, letters,
//   sorting and mass actions) for an owner of 200 carried and 50 equipped
//   items, against BuildInventoryMenu and BuildEquipmentMenu alone on it.
//
// The memory trace and the debug traces are off so that debug builds
// measure the work, not the log.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench/benchdata.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "board/locale.h"
#include "modes/campaignsave.h"
#include "player/backpack.h"
#include "player/gflooker.h"
#include "player/menugear.h"
#include "player/pcaction.h"
#include "tests/support/campaignmake.h"
#include "tests/support/kindmodules.h"
#include "ui/menumodel.h"

namespace {

void Prepare() {
    static const bool started = [] {
        DEBUG_MEMORYLEAK = false;
        SetDebugBuildForTests(false);
        // The kinds' defaults and the backpack's texts, so that no lookup
        // logs a miss: the data folder is the working directory.
        hvbench::RequireSourceData();
        hvtest::StartKindModules();
        InitI18nMsgModule();
        return true;
    }();
    (void)started;
}

// A master carrying `items` swag items, each holding `inside` parts (half
// carried, half installed), every gear named.
GearPtr Tree(int items, int inside) {
    GearPtr master = NewGear(nullptr);
    master->G = GG_CHARACTER;
    SetSAtt(master->SA, "NAME <Master>");
    for (int i = 0; i < items; ++i) {
        GearPtr item = AddGear(master->InvCom, master);
        item->G = GG_SWAG;
        item->V = 1;
        SetSAtt(item->SA, "NAME <Item " + std::to_string(i) + ">");
        for (int j = 0; j < inside; ++j) {
            GearPtr part = NewGear(item);
            part->G = GG_SWAG;
            part->V = 1;
            SetSAtt(part->SA, "NAME <Part " + std::to_string(j) + ">");
            if (j % 2 == 0) InsertInvCom(item, part);
            else InsertSubCom(item, part);
        }
    }
    return master;
}

// The reference: the n-th gear of the same pre-order walk, by recursion.
GearPtr PlainWalk(GearPtr list, int32_t& left) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (--left == 0) return g;
        if (GearPtr f = PlainWalk(g->InvCom, left)) return f;
        if (GearPtr f = PlainWalk(g->SubCom, left)) return f;
    }
    return nullptr;
}

GearPtr PlainLocate(GearPtr master, int32_t n) {
    int32_t left = n;
    if (GearPtr f = PlainWalk(master->InvCom, left)) return f;
    return PlainWalk(master->SubCom, left);
}

constexpr int32_t LOCATE_GEARS = 2000;  // 40 items of 49 parts: 2,000 below the master

void GearMenu_Locate(benchmark::State& state) {
    Prepare();
    GearPtr master = Tree(40, 49);
    const int32_t last = CountGearIndex(master);
    for (auto _ : state) benchmark::DoNotOptimize(LocateGearByNumber(master, last));
    state.counters["gears"] = last;
    DisposeGear(master);
}
BENCHMARK(GearMenu_Locate);

void GearMenu_Locate_Reference(benchmark::State& state) {
    Prepare();
    GearPtr master = Tree(40, 49);
    const int32_t last = CountGearIndex(master);
    for (auto _ : state) benchmark::DoNotOptimize(PlainLocate(master, last));
    state.counters["gears"] = last;
    DisposeGear(master);
}
BENCHMARK(GearMenu_Locate_Reference);

constexpr int MENU_ITEMS = 200;

RPGMenu* NewMenu() { return menumodel::CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU); }

void GearMenu_Inventory(benchmark::State& state) {
    Prepare();
    GearPtr master = Tree(MENU_ITEMS, 0);
    for (auto _ : state) {
        RPGMenu* menu = NewMenu();
        benchmark::DoNotOptimize(BuildInventoryMenu(menu, master, false));
        menumodel::DisposeRPGMenu(menu);
    }
    DisposeGear(master);
}
BENCHMARK(GearMenu_Inventory);

void GearMenu_AlphaKeys(benchmark::State& state) {
    Prepare();
    GearPtr master = Tree(MENU_ITEMS, 0);
    for (auto _ : state) {
        RPGMenu* menu = NewMenu();
        BuildInventoryMenu(menu, master, false);
        AlphaKeyMenu(menu);
        benchmark::DoNotOptimize(menu->FirstKey);
        menumodel::DisposeRPGMenu(menu);
    }
    DisposeGear(master);
}
BENCHMARK(GearMenu_AlphaKeys);

void GearMenu_Inventory_Reference(benchmark::State& state) {
    Prepare();
    GearPtr master = Tree(MENU_ITEMS, 0);
    for (auto _ : state) {
        RPGMenu* menu = NewMenu();
        int32_t n = 0;
        for (GearPtr g = master->InvCom; g != nullptr; g = g->Next) {
            menumodel::AddRPGMenuItem(menu, FullGearName(g), ++n);
        }
        benchmark::DoNotOptimize(menu->NumItem);
        menumodel::DisposeRPGMenu(menu);
    }
    DisposeGear(master);
}
BENCHMARK(GearMenu_Inventory_Reference);

// ---- The looker's target step and the campaign save ---------------------

constexpr int LOOKER_GEARS = 200;

// A board of 200 live characters of the enemy team, every one seen by the
// player's side, and the looking character of the player's team.
struct TargetBoard {
    GameBoard* gb = NewMap();
    GearPtr origin = nullptr;
    GearPtr last = nullptr;
    TargetBoard() {
        gb->Scene = NewGear(nullptr);
        gb->Scene->G = GG_SCENE;
        origin = hvtest::MakeCampaignCharacter("Looker", NAV_CTPRIMARY, NAV_DEFPLAYERTEAM);
        AppendGear(gb->Meks, origin);
        for (int i = 0; i < LOOKER_GEARS; ++i) {
            GearPtr g = hvtest::MakeCampaignCharacter("Enemy " + std::to_string(i), NAV_CTPRIMARY, NAV_DEFENEMYTEAM);
            SetNAtt(g->NA, NAG_LOCATION, NAS_X, 1 + i % XMAX);
            SetNAtt(g->NA, NAG_LOCATION, NAS_Y, 10 + i / XMAX);
            SetNAtt(g->NA, NAG_VISIBILITY, NAV_DEFPLAYERTEAM, NAV_SPOTTED);
            AppendGear(gb->Meks, g);
            last = g;
        }
    }
    ~TargetBoard() { DisposeMap(gb); }
};

void Looker_FindNextTarget(benchmark::State& state) {
    Prepare();
    TargetBoard b;
    int found = 0;
    for (auto _ : state) {
        LOOKER_LASTGEARSELECTED = b.last;
        found += FindNextTarget(b.gb, b.origin) != nullptr;
    }
    if (found == 0) state.SkipWithError("no target found");
    state.counters["gears"] = LOOKER_GEARS;
}
BENCHMARK(Looker_FindNextTarget);

void Looker_FindNextTarget_Reference(benchmark::State& state) {
    Prepare();
    TargetBoard b;
    for (auto _ : state) {
        int seen = 0;
        for (GearPtr g = b.gb->Meks; g != nullptr; g = g->Next) seen += MekCanSeeTarget(b.gb, b.origin, g);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["gears"] = LOOKER_GEARS;
}
BENCHMARK(Looker_FindNextTarget_Reference);

constexpr int32_t SAVE_GEARS = 2000;

// A campaign of 2,000 gears and a user folder of its own to save it in.
struct SaveSetup {
    Campaign* camp = nullptr;
    std::string folder;
    SaveSetup() {
        folder = (std::filesystem::temp_directory_path() / "hv_player_bench_user").string();
        std::filesystem::create_directories(folder + "/SaveGame");
        SAVE_GAME_DIRECTORY = folder + "\\SaveGame\\";
        SAVE_CAMPAIGN_BASE = SAVE_GAME_DIRECTORY + "RPG";
        SAVE_CAMPAIGN_ADDRESSBOOK_BASE = SAVE_GAME_DIRECTORY + "PHONE";
        hvtest::CampaignShape shape;
        shape.FillerGears = SAVE_GEARS - 1 - 3 * 2 - 2;
        camp = hvtest::BuildCampaign(shape);
    }
    ~SaveSetup() {
        DisposeCampaign(camp);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void Save_PCSaveCampaign(benchmark::State& state) {
    Prepare();
    SaveSetup s;
    for (auto _ : state) PCSaveCampaign(s.camp, s.camp->GB->Meks, true);
    state.counters["gears"] = SAVE_GEARS;
}
BENCHMARK(Save_PCSaveCampaign)->Unit(benchmark::kMillisecond);

void Save_PCSaveCampaign_Reference(benchmark::State& state) {
    Prepare();
    SaveSetup s;
    const std::string path = s.folder + "/SaveGame/plain.txt";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        WriteCampaign(s.camp, out);
    }
    state.counters["gears"] = SAVE_GEARS;
}
BENCHMARK(Save_PCSaveCampaign_Reference)->Unit(benchmark::kMillisecond);

void Save_PCSaveCampaign_AtomicReference(benchmark::State& state) {
    Prepare();
    SaveSetup s;
    const std::string file = SAVE_GAME_DIRECTORY + "plain.txt";
    for (auto _ : state) benchmark::DoNotOptimize(SaveCampaignFile(file, s.camp));
    state.counters["gears"] = SAVE_GEARS;
}
BENCHMARK(Save_PCSaveCampaign_AtomicReference)->Unit(benchmark::kMillisecond);
constexpr int EQUIPPED_ITEMS = 50;

// The owner of the backpack benchmarks: 200 carried items and 50 more held
// by a body module.
GearPtr Owner() {
    GearPtr master = Tree(MENU_ITEMS, 0);
    GearPtr body = NewGear(master);
    body->G = GG_MODULE;
    body->S = 1;
    InsertSubCom(master, body);
    for (int i = 0; i < EQUIPPED_ITEMS; ++i) {
        GearPtr item = AddGear(body->InvCom, body);
        item->G = GG_SWAG;
        item->V = 1;
        SetSAtt(item->SA, "NAME <Held " + std::to_string(i) + ">");
    }
    return master;
}

void Backpack_Update(benchmark::State& state) {
    Prepare();
    GearPtr master = Owner();
    for (auto _ : state) {
        UpdateBackpack(master);
        benchmark::DoNotOptimize(InvRPM);
    }
    ResetBackpackScreens();
    DisposeGear(master);
}
BENCHMARK(Backpack_Update);

void Backpack_Update_Reference(benchmark::State& state) {
    Prepare();
    GearPtr master = Owner();
    for (auto _ : state) {
        RPGMenu* inv = NewMenu();
        RPGMenu* eqp = NewMenu();
        benchmark::DoNotOptimize(BuildInventoryMenu(inv, master, false));
        benchmark::DoNotOptimize(BuildEquipmentMenu(eqp, master));
        menumodel::DisposeRPGMenu(inv);
        menumodel::DisposeRPGMenu(eqp);
    }
    DisposeGear(master);
}
BENCHMARK(Backpack_Update_Reference);

}  // namespace
