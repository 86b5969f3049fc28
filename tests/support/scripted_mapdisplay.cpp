// The scripted answers of the map operations of ui/mapdisplay.h that the
// map view of neither front end's tests needs: recorded, never drawn.
#include "tests/support/scripted_mapdisplay.h"

#include "ui/mapdisplay.h"

namespace scripted {
namespace {
MapRepaintCalls CALLS;
bool NEEDS_RECENTERING = false;
}  // namespace

const MapRepaintCalls& MapDisplayRecord() { return CALLS; }
void ResetMapDisplayRecord() {
    CALLS = MapRepaintCalls{};
    NEEDS_RECENTERING = false;
}
void SetNeedsRecentering(bool value) { NEEDS_RECENTERING = value; }

}  // namespace scripted

void RecenterDisplay(int16_t x, int16_t y) {
    scripted::CALLS.centreX = x;
    scripted::CALLS.centreY = y;
}
bool NeedsRecentering(int16_t, int16_t) { return scripted::NEEDS_RECENTERING; }
void DisplayMap(GameBoard*) { ++scripted::CALLS.displayMaps; }
void UpdateCombatDisplay(GameBoard*) { ++scripted::CALLS.clockUpdates; }
void GFCombatDisplay(GameBoard* board) {
    DisplayMap(board);
    UpdateCombatDisplay(board);
}
