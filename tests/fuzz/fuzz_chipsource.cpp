// libFuzzer target for chip scripts: any bytes are a chip.  It is opened and
// started on a mecha of a small board with an enemy, decides three times and
// is destroyed.  Whatever the script does, the game must neither crash nor
// hang nor leak, and the chip may touch nothing but its own suspend file.
// The limits are lowered so that a looping chip ends quickly.
#include <cstddef>
#include <cstdint>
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
#include "kinds/hvcpit.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvsupport.h"
#include "tests/support/frontend_stubs.h"
#include "tests/support/kindmodules.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"

// Nothing here shows anything (the do-nothing front end covers what the
// chips' host functions may call: attacks, speech, sounds, tile repaints).
void DialogMSG(const std::string&) {}

namespace {

std::string CHIP_FILE;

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
    QRL_LIMITS.InstructionsPerCall = 200'000;
    QRL_LIMITS.InstructionsPerDecision = 400'000;
    QRL_LIMITS.StateBytes = 4LL << 20;
    QRL_LIMITS.BytesPerDecision = 8LL << 20;
    CHIP_FILE = (root / "LuaData" / "QRLfuzz.lua").string();
}

GearPtr Mecha(GameBoard* board, int16_t team, const char* pilot) {
    GearPtr m = AddGear(board->Meks, nullptr);
    m->G = GG_MECHA;
    m->V = 5;
    InitGear(m);
    GearPtr body = NewGear(m);
    body->G = GG_MODULE;
    body->S = GS_BODY;
    body->V = 5;
    InsertSubCom(m, body);
    InitGear(body);
    GearPtr pc = NewGear(body);
    pc->G = GG_CHARACTER;
    InsertSubCom(body, pc);
    InitGear(pc);
    SetSAtt(pc->SA, std::string("NAME <") + pilot + ">");
    SetNAtt(m->NA, NAG_LOCATION, NAS_TEAM, team);
    SetNAtt(m->NA, NAG_LOCATION, NAS_X, 5);
    SetNAtt(m->NA, NAG_LOCATION, NAS_Y, 5);
    return m;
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
    GameBoard* board = NewMap();
    board->CampaignName = "Fuzz";
    GearPtr chip = Mecha(board, 2, "Bo");
    Mecha(board, 3, "Cy");
    SetSAtt(chip->SA, "QRL <QRLfuzz>");
    QRL_Start(chip, board);
    // A chip's host call may free its own gear: look it up again each time.
    for (int i = 0; i < 3 && IsFoundAlongTrack(board->Meks, chip); ++i) GetQRLInput(chip, board);
    if (IsFoundAlongTrack(board->Meks, chip)) QRL_Destroy(chip, board);
    DisposeMap(board);
    ResetQrlModule();
    QRL_LIMITS.InstructionsPerCall = 200'000;
    QRL_LIMITS.InstructionsPerDecision = 400'000;
    QRL_LIMITS.StateBytes = 4LL << 20;
    QRL_LIMITS.BytesPerDecision = 8LL << 20;
    return 0;
}
