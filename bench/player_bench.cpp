// Benchmarks of the player's gear menus, each beside a plain reference run
// in the same program so that results read as ratios:
// - GearMenu_Locate: LocateGearByNumber of the last of 2,000 gears, against
//   a plain recursive walk in the same order to the same gear;
// - GearMenu_Inventory and GearMenu_AlphaKeys: BuildInventoryMenu, and
//   AlphaKeyMenu over the built menu, of 200 carried items, against
//   AddRPGMenuItem of each item's FullGearName.
//
// The memory trace and the debug traces are off so that debug builds
// measure the work, not the log.
#include <benchmark/benchmark.h>

#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "player/menugear.h"
#include "tests/support/kindmodules.h"
#include "ui/menumodel.h"

namespace {

void Prepare() {
    static const bool started = [] {
        DEBUG_MEMORYLEAK = false;
        SetDebugBuildForTests(false);
        hvtest::StartKindModules();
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

}  // namespace
