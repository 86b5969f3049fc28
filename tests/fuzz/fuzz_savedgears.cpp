// libFuzzer target for the saved-gear reader: any bytes are read as one
// saved gear list, with the real kind rules in place.  The reader must never
// crash, hang or index out of range, whatever the file holds.
//
// With HV_SOURCE_DATA naming the data folder, the run starts there, so that
// metaterrain gets its default names and sprites from GameData as in play.
//
// Whatever it read is then written and read back: a tree that came out of
// the reader must survive a save and load unchanged, so writing the second
// copy must give the file of the first, except for the order of numeric
// attributes, which every read reverses (two reads restore it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
#include "core/savegears.h"
#include "kinds/hvchars.h"
#include "kinds/hvcpit.h"
#include "kinds/hvguard.h"
#include "kinds/hvholder.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmecha.h"
#include "kinds/hvmodule.h"
#include "kinds/hvmovers.h"
#include "kinds/hvprop.h"
#include "kinds/hvsensor.h"
#include "kinds/hvsupport.h"
#include "kinds/hvswag.h"
#include "kinds/hvweapon.h"
#include "ui/frontend.h"
#include "tests/support/fuzzsetup.h"

// Nothing here shows messages; the kind modules may link to it.
void DialogMSG(const std::string&) {}

namespace {

void Setup() {
    hvtest::StartFuzzWorld();
}

std::string Write(GearPtr list) {
    std::ostringstream out;
    WriteCGears(out, list);
    return out.str();
}

GearPtr Read(const std::string& text, bool& truncated) {
    std::istringstream in(text);
    return ReadCGears(in, &truncated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    bool truncated = false;
    GearPtr list = Read(std::string(reinterpret_cast<const char*>(data), size), truncated);

    // What the writer makes of it is complete and reads back the same.
    const std::string first = Write(list);
    GearPtr once = Read(first, truncated);
    if (truncated) {
        std::fprintf(stderr, "a written gear list reads back as truncated\n");
        std::abort();
    }
    const std::string second = Write(once);
    GearPtr twice = Read(second, truncated);
    const std::string third = Write(twice);
    if (truncated || third != first) {
        std::fprintf(stderr, "a written gear list does not survive two loads:\n%s\n---\n%s\n",
                     first.c_str(), third.c_str());
        std::abort();
    }

    DisposeGear(list);
    DisposeGear(once);
    DisposeGear(twice);
    // Names from the input pile up in the used-name registry otherwise.
    Purge_Check_DuplicateNames();
    return 0;
}
