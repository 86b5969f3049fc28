#include "modes/randchar.h"

#include <sstream>

#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

void GenerateNewPC() {}

bool SaveChar(GearPtr list) {
    GearPtr pc = list;
    while (pc != nullptr && !(pc->G == GG_CHARACTER && NotDestroyed(pc) &&
                              NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTPRIMARY)) {
        pc = pc->Next;
    }
    if (pc == nullptr) return false;
    const std::string fileName = SAVE_CHARACTER_BASE + TextEncode(GearName(pc) + ".txt");
    std::ostringstream out;
    WriteCGears(out, list);
    if (!PlatformWriteFileAtomic(NativePath(fileName), out.str())) {
        ErrorMessage("ERROR: SaveChar(): cannot write " + Quoted(fileName) + ".");
        return false;
    }
    return true;
}

void InitRandCharModule() { LogModuleStart("randchar"); }

void FinishRandCharModule() { LogModuleFinish("randchar"); }
