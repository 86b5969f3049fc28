// libFuzzer target for arena unit files: any bytes are read as the loading
// of a unit reads them, with the real kind rules in place.  Then the pilot
// of every mecha of the inventory is looked up, every gear of the unit is
// priced for sale, and the unit is saved and read back: what was saved must
// read back as a complete unit.
//
// With HV_SOURCE_DATA naming the data folder, the run starts there (kind
// defaults from GameData); units are saved in a temporary folder of their
// own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gears_base.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
#include "kinds/hvchars.h"
#include "modes/arenahq.h"
#include "tests/support/fuzzsetup.h"

// Nothing here shows messages; the kind modules may link to it.
void DialogMSG(const std::string&) {}

namespace {

void Setup() {
    hvtest::StartFuzzWorld();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hv-fuzz-arenaunit";
    std::filesystem::create_directories(folder);
    SAVE_GAME_DIRECTORY = folder.string() + "/";
    SAVE_UNIT_BASE = SAVE_GAME_DIRECTORY + "HVU";
}

// Prices every present gear below the unit.
void PriceAll(GearPtr unit, GearPtr list, int depth) {
    if (depth > 64) return;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (arena::SellingPrice(unit, g) < 1) std::abort();
        PriceAll(unit, g->SubCom, depth + 1);
        PriceAll(unit, g->InvCom, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    bool truncated = false;
    GearPtr unit = ReadUnit(in, "fuzz input", truncated);
    if (unit == nullptr) return 0;

    for (GearPtr m = unit->InvCom; m != nullptr; m = m->Next) {
        GearPtr pilot = FindMechasPilot(unit, m);
        if (pilot != nullptr && pilot->Parent != unit) std::abort();
    }
    PriceAll(unit, unit->SubCom, 0);
    PriceAll(unit, unit->InvCom, 0);

    if (SaveUnit(unit)) {
        std::ifstream back(UnitFileName(unit), std::ios::binary);
        bool cut = false;
        GearPtr again = ReadUnit(back, "saved unit", cut);
        if (again == nullptr || cut) {
            std::fprintf(stderr, "a saved unit does not read back as a complete unit\n");
            std::abort();
        }
        DisposeGear(again);
        std::remove(UnitFileName(unit).c_str());
    }
    DisposeGear(unit);
    Purge_Check_DuplicateNames();
    return 0;
}
