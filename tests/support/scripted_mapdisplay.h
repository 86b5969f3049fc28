// What the scripted front end recorded of the map operations of
// ui/mapdisplay.h: the view's centre and the repaints asked for.
#pragma once
#include <cstdint>

namespace scripted {

struct MapRepaintCalls {
    int displayMaps = 0;       // DisplayMap and GFCombatDisplay
    int clockUpdates = 0;      // UpdateCombatDisplay and GFCombatDisplay
    int16_t centreX = 0, centreY = 0;  // the last RecenterDisplay
};
const MapRepaintCalls& MapDisplayRecord();
void ResetMapDisplayRecord();
// What NeedsRecentering answers (default false).
void SetNeedsRecentering(bool value);

}  // namespace scripted
