// libFuzzer target for chip scripts: any bytes are a chip.  It is opened and
// started on a mecha that can act (engine, cockpit, pilot, legs, loaded
// guns) on a small board with an enemy, decides three times and is
// destroyed, all with the default limits.  Whatever the script does, the
// game must neither crash nor hang nor leak, and the chip may touch nothing
// but its own suspend file.  At exit the target says for how many inputs a
// step ran (the host marks the chip mode before every step), so a run shows
// that the steps are reached, also those of a chip whose start failed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_init.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "tests/support/actingmecha.h"
#include "tests/support/frontend_stubs.h"
#include "tests/support/kindmodules.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"

// Nothing here shows anything (the do-nothing front end covers what the
// chips' host functions may call: attacks, speech, sounds, tile repaints).
void DialogMSG(const std::string&) {}

namespace {

std::string CHIP_FILE;
uint64_t INPUTS = 0;
uint64_t STEPPED = 0;
uint64_t STEPPED_AFTER_FAILED_START = 0;

// A chip mode no step leaves: GetQRLInput sets the mode to 0 before each.
constexpr const char* UNSTEPPED = "QRL_ChipMode <unstepped>";

void Setup() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "hv-fuzz-chips";
    std::filesystem::create_directories(root / "LuaData");
    std::filesystem::create_directories(root / "SaveGame");
    std::filesystem::current_path(root);
    CONFIG_DIRECTORY = "";
    SAVE_CAMPAIGN_BASE = "SaveGame\\RPG";
    SAVE_UNIT_BASE = "SaveGame\\HVU";
    DEBUG_MEMORYLEAK = false;
    SetDebugBuildForTests(false);
    hvtest::StartKindModules();
    InitQrlInitModule();
    CHIP_FILE = (root / "LuaData" / "QRLfuzz.lua").string();
    std::atexit([] {
        std::fprintf(stderr,
                     "fuzz_chipsource: a chip step ran for %llu of %llu inputs (%llu of them after a failed start)\n",
                     static_cast<unsigned long long>(STEPPED), static_cast<unsigned long long>(INPUTS),
                     static_cast<unsigned long long>(STEPPED_AFTER_FAILED_START));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Setup();
        return true;
    }();
    (void)ready;
    {
        std::ofstream out(CHIP_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ++INPUTS;
    GameBoard* board = NewMap();
    board->Scale = 2;
    board->CampaignName = "Fuzz";
    GearPtr chip = hvtest::ActingMecha(board, 10, 10, 2, "Bo");
    hvtest::ActingMecha(board, 14, 10, 3, "Cy");
    SetSAtt(chip->SA, "QRL <QRLfuzz>");
    const bool started = QRL_Start(chip, board);
    bool stepped = false;
    // A chip's host call may free its own gear: look it up again each time.
    for (int i = 0; i < 3 && IsFoundAlongTrack(board->Meks, chip); ++i) {
        SetSAtt(chip->SA, UNSTEPPED);
        GetQRLInput(chip, board);
        if (IsFoundAlongTrack(board->Meks, chip) && SAttValue(chip->SA, QRL_CHIPMODE_TAG) != "unstepped") {
            stepped = true;
        }
    }
    if (stepped) ++STEPPED;
    if (stepped && !started) ++STEPPED_AFTER_FAILED_START;
    if (IsFoundAlongTrack(board->Meks, chip)) QRL_Destroy(chip, board);
    DisposeMap(board);
    ResetQrlModule();
    return 0;
}
