// Recording stand-ins for the part editor, the order editor and the
// shakedown the field headquarters reaches, until those are built:
// each notes its name and gear in Backpack_Calls and does the least its
// callers rely on.  The shakedown empties the tree's inventories onto the
// spot and takes its money, as the disassembly and evolution need.
#include <algorithm>
#include <climits>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"

void MechaPartEditor(GameBoard*, GearPtr, GearPtr, GearPtr Mek) { Backpack_Calls.emplace_back("MechaPartEditor", Mek); }

bool SwapMenu_NoParent(GearPtr&, UIZone, GearPtr Part) {
    Backpack_Calls.emplace_back("SwapMenu_NoParent", Part);
    return false;
}

namespace {

int64_t ShakeTree(GameBoard* GB, GearPtr part, int16_t x, int16_t y) {
    int64_t money = NAttValue(part->NA, NAG_EXPERIENCE, NAS_CREDITS);
    SetNAtt(part->NA, NAG_EXPERIENCE, NAS_CREDITS, 0);
    while (part->InvCom != nullptr) {
        GearPtr item = part->InvCom;
        DelinkGear(part->InvCom, item);
        if (GB != nullptr && NotDestroyed(item)) {
            SetNAtt(item->NA, NAG_LOCATION, NAS_X, x);
            SetNAtt(item->NA, NAG_LOCATION, NAS_Y, y);
            item->Next = GB->Meks;
            GB->Meks = item;
        } else {
            DisposeGear(item);
        }
    }
    for (GearPtr c = part->SubCom; c != nullptr; c = c->Next)
        if (GearPresent(c) && c->G != GG_COCKPIT) money += ShakeTree(GB, c, x, y);
    return money;
}

}  // namespace

int32_t Shakedown(GameBoard* GB, GearPtr Part, int16_t X, int16_t Y) {
    Backpack_Calls.emplace_back("Shakedown", Part);
    if (!GearPresent(Part)) return 0;
    const int64_t money = ShakeTree(GB, Part, X, Y);
    return static_cast<int32_t>(std::clamp<int64_t>(money, INT32_MIN, INT32_MAX));
}
