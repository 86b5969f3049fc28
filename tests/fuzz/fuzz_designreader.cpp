// libFuzzer target for the design-file reader: any bytes are read as one
// design file and the result is freed.  The reader must never crash, hang or
// index out of range, whatever the file holds.
//
// Run from a copy of data/ to let the NPC, MONSTER and STC commands reach
// the start-up list files; elsewhere those lookups fail with log lines.  The
// shipped macro file is used when it is there, else a small built-in set
// that covers the three macro forms and their "?" parameters.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/gears.h"
#include "core/hvparser.h"
#include "core/kindrules.h"
#include "core/pseudosmartpointer.h"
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
#include "tests/support/kindmodules.h"

// The reader shows failed lookups to the player; here there is no screen.
void DialogMSG(const std::string&) {}

namespace {

constexpr const char* BUILT_IN_MACROS =
    "%%% fuzzing macros\n"
    "Battroid <G 0 0 ?5>\n"
    "Character <G 2 0 ?0>\n"
    "Cockpit <G 3 0 0>\n"
    "Gun <G 4 2 ?1>\n"
    "Ammo <G 5 2 ?1>\n"
    "Hand <G 7 0 1>\n"
    "Engine <G 9 2 ?1>\n"
    "Prop <G 13 0 ?1>\n"
    "Thing <G ?0 ?0 ?0>\n"
    "Armor <S 1 ?3>\n"
    "Stat <S ?1 ?0>\n"
    "Skill <N 1 ?1 ?1>\n"
    "Attr <N ?0 ?0 ?0>\n"
    "Nothing <X 1 2 3>\n";

void Setup() {
    DEBUG_MEMORYLEAK = false;
    hvtest::StartKindModules();
    LoadParserMacros();
    if (Parser_Macros == nullptr) Parser_Macros = ReadStringList(BUILT_IN_MACROS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GearPtr list = ReadGear(in, "fuzz.txt");
    DisposeGear(list);
    // Names from the input pile up in the used-name registry otherwise.
    Purge_Check_DuplicateNames();
    return 0;
}
