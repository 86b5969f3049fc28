// The scripted front end's gear panels: each request is recorded.
#include <vector>

#include "tests/support/scripted_frontend.h"
#include "ui/geardisplay.h"

namespace scripted {
namespace {

// Keeps one record per gear panel request, in call order, for a test to read back. The
// DisplayGearInfo overloads all go through RecordGearInfo, and the list grows until
// ResetGearInfoShown empties it.
std::vector<GearInfoRecord> GEAR_INFO;

}  // namespace

const std::vector<GearInfoRecord>& GearInfoShown() { return GEAR_INFO; }
void ResetGearInfoShown() { GEAR_INFO.clear(); }

void RecordGearInfo(const Gear* gear, UIZone zone, bool flag, bool location) {
    GEAR_INFO.push_back(GearInfoRecord{gear, zone, flag, location});
}

}  // namespace scripted

void DisplayGearInfo(Gear* gear, GameBoard*, UIZone zone, bool flag) {
    scripted::RecordGearInfo(gear, zone, flag, false);
}
void DisplayGearInfo(Gear* gear, GameBoard*, bool flag) {
    scripted::RecordGearInfo(gear, UIZone::ZONE_INFO, flag, false);
}
// Overloads without a flag record it as false and set location to true; those without a zone
// record ZONE_INFO.
void DisplayGearInfo(Gear* gear, GameBoard*, UIZone zone) { scripted::RecordGearInfo(gear, zone, false, true); }
void DisplayGearInfo(Gear* gear, GameBoard*) { scripted::RecordGearInfo(gear, UIZone::ZONE_INFO, false, true); }
