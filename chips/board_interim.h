// The board records the chips use come from the board module.  Two of its
// services are not in this tree yet: the map test of a gear and the clock
// text.  They stand in here, under their own namespace so that the board
// module's versions can replace them without a clash.
#pragma once
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "core/gears.h"
#include "core/texutil.h"

namespace board_interim {

inline bool OnTheMap(int16_t x, int16_t y) { return x >= 1 && x <= XMAX && y >= 1 && y <= YMAX; }
// False for an absent or removed gear, else the test on its root's position.
inline bool OnTheMap(GearPtr gear) {
    GearPtr root = FindRoot(gear);
    if (!GearPresent(gear) || root == nullptr) return false;
    return OnTheMap(static_cast<int16_t>(NAttValue(root->NA, NAG_LOCATION, NAS_X)),
                    static_cast<int16_t>(NAttValue(root->NA, NAG_LOCATION, NAS_Y)));
}
// The game clock as days and hh:mm:ss.
inline std::string TimeString(int32_t seconds) {
    return BStr(seconds / 86400) + " " + WideStr(static_cast<int16_t>((seconds / 3600) % 24), 2) + ":" +
           WideStr(static_cast<int16_t>((seconds / 60) % 60), 2) + ":" + WideStr(static_cast<int16_t>(seconds % 60), 2);
}

}  // namespace board_interim
