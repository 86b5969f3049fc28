// libFuzzer target for the campaign save reader: any bytes are read as one
// campaign save, with the real kind rules in place.  The reader must never
// crash, hang or index out of range; it either refuses the bytes or gives a
// whole campaign, and a campaign it gave must write and read back (every
// second copy written the same, as two reads give the stored maps and each
// gear's numeric attributes back in their first order).
//
// With HV_SOURCE_DATA naming the data folder, the run starts there, so that
// metaterrain gets its default names from GameData as in play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "modes/campaignsave.h"
#include "tests/support/frontend_stubs.h"
#include "tests/support/fuzzsetup.h"
#include "ui/frontend.h"

// Nothing here shows messages; the linked modules (the
// chips' host functions among them: attacks, speech, sounds) may call
// these and the do-nothing front end.
void DialogMSG(const std::string&) {}

namespace {

void Setup() {
    hvtest::StartFuzzWorld();
}

std::string Write(Campaign* camp) {
    std::ostringstream out;
    WriteCampaign(camp, out);
    return out.str();
}

Campaign* Read(const std::string& text) {
    std::istringstream in(text);
    return ReadCampaign(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Setup();
        return true;
    }();
    (void)ready;
    Campaign* camp = Read(std::string(reinterpret_cast<const char*>(data), size));
    if (camp == nullptr) return 0;
    if (camp->GB == nullptr) std::abort();
    // The first write settles what the bytes left open (a scene index no
    // gear has is written -1, which reads back as the root); from the
    // second write on, every second copy must be the same.
    Campaign* gens[4] = {camp, nullptr, nullptr, nullptr};
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        texts[i] = Write(gens[i]);
        if (i < 3) {
            gens[i + 1] = Read(texts[i]);
            if (gens[i + 1] == nullptr) std::abort();
        }
    }
    if (texts[3] != texts[1]) std::abort();
    for (Campaign*& c : gens) DisposeCampaign(c);
    Purge_Check_DuplicateNames();
    return 0;
}
