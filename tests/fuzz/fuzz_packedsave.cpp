// libFuzzer target for compressed campaign saves: any bytes are unpacked as
// a ".txt.gz" save is (joined gzip members, or plain bytes taken as they
// are) and, when they unpack, read as a campaign save.  Unpacking must never
// crash, hang or pass its cap; a refusal leaves no text behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/userfiles.h"
#include "kinds/hvchars.h"
#include "modes/campaignsave.h"
#include "platform/userfile.h"
#include "tests/support/frontend_stubs.h"
#include "tests/support/fuzzsetup.h"
#include "ui/frontend.h"

// Nothing here shows messages; the linked modules may call these and the
// do-nothing front end.
void DialogMSG(const std::string&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        hvtest::StartFuzzWorld();
        return true;
    }();
    (void)ready;
    std::string text, problem;
    const bool unpacked = UnpackSave(std::string(reinterpret_cast<const char*>(data), size), text, problem);
    if (unpacked != problem.empty() || (!unpacked && !text.empty())) std::abort();
    if (text.size() > CAMPAIGN_SAVE_CAP) std::abort();
    if (!unpacked) return 0;
    TextViewStream in(text);
    Campaign* camp = ReadCampaign(in);
    DisposeCampaign(camp);
    Purge_Check_DuplicateNames();
    return 0;
}
