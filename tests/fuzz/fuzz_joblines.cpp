// libFuzzer target for the character creator's job lines: any bytes are one
// line of the job list, fed to the cash bonus of its bracket, to the job
// bonus on a fresh character and to the job menu's description.  The reader
// must never crash, hang or index the skill table out of range, and what it
// gives must hold the job rules whatever the line holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "modes/randchar.h"
#include "tests/support/fuzzsetup.h"

// Nothing here shows messages; the kind modules may link to it.
void DialogMSG(const std::string&) {}

namespace {

void Setup() {
    hvtest::StartFuzzWorld();
    InitI18nMsgModule();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    const std::string line(reinterpret_cast<const char*>(data), size);

    const int32_t bonus = JobCashBonus(RetrieveAString(line));
    if (bonus < 0 || bonus > 100000 || bonus % 20000 != 0) std::abort();

    GearPtr pc = NewGear(nullptr);
    pc->G = GG_CHARACTER;
    InitGear(pc);
    int32_t cash = 0;
    ApplyJobBonus(pc, cash, line);
    if (cash < 0 || cash > 100000) std::abort();
    int32_t levels = 0;
    for (NAttPtr na = pc->NA; na != nullptr; na = na->Next) {
        if (na->G != NAG_SKILL) continue;
        if (na->S < 1 || na->S > NUMSKILL || na->V < 0) std::abort();
        levels += na->V;
    }
    if (levels > static_cast<int32_t>(JOB_MAX_NUMBERS)) std::abort();
    const std::string job = SAttValue(pc->SA, "JOB");
    if (job.find('>') != std::string::npos) std::abort();
    DisposeGear(pc);

    const std::string desc = JobDescription(line);
    if (desc.size() > 64 * 1024) std::abort();
    return 0;
}
