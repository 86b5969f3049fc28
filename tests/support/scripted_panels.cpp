// The scripted front end's information panels: every call is recorded with
// its gear, zone and numbers; the injury report reads its closing key from
// the script.
#include <utility>
#include <vector>

#include "core/gears_base.h"
#include "tests/support/scripted_frontend.h"
#include "ui/infopanels.h"
#include "ui/keys.h"

namespace scripted {
namespace {
// Logs information panels instead of drawing them. The panel functions pass their name, gear and
// zone to Record, which appends to PANELS, and PanelsDrawn returns that list until ResetPanelCalls
// empties it. InjuryViewer also consumes scripted keys, and DisplayInteractStatus also updates the
// chat state.
std::vector<PanelCall> PANELS;
}  // namespace

const std::vector<PanelCall>& PanelsDrawn() { return PANELS; }
void ResetPanelCalls() { PANELS.clear(); }

}  // namespace scripted

namespace {

void Record(const char* name, Gear* target, UIZone zone = UIZone::None, std::vector<int32_t> numbers = {}) {
    scripted::PANELS.push_back(scripted::PanelCall{name, target, zone, std::move(numbers)});
}

}  // namespace

void DisplayPCInfo(Gear* part, GameBoard*) { Record("DisplayPCInfo", part, UIZone::ZONE_PCINFO); }
void DisplayTargetInfo(Gear* part, GameBoard*, UIZone zone) { Record("DisplayTargetInfo", part, zone); }
void LongformGearInfo(Gear* part, GameBoard*, UIZone zone) { Record("LongformGearInfo", part, zone); }
// The caller gives no zone here, so the record carries a fixed one.
void QuickWeaponInfo(Gear* part) { Record("QuickWeaponInfo", part, UIZone::ZONE_MENU1); }
void CharacterDisplay(Gear* pc, GameBoard*, UIZone zone) { Record("CharacterDisplay", pc, zone); }

void InjuryViewer(Gear* pc, RedrawProcedureType) {
    Record("InjuryViewer", pc, UIZone::ZONE_MORETEXT);
    // Other keys are read and dropped, so a test that pushes 'a' and then a space uses up both
    // steps in one call.
    for (;;) {
        const uint8_t key = RPGKey();
        if (key == ' ' || key == 27 || key == 8) return;
    }
}

void DisplayInteractStatus(GameBoard*, Gear* npc, int16_t react, int16_t endurance) {
    // The reaction and the interact record are updated before the gear check, so a missing npc
    // still changes them but adds no panel.
    CHAT_REACT = react;
    scripted::RecordInteractStatus(npc, react, endurance);
    if (!GearPresent(npc)) return;
    Record("DisplayInteractStatus", npc, UIZone::ZONE_INTERACTSTATUS, {react, endurance});
}

void DrawBackpackHeader(GameBoard*, Gear* pc) { Record("DrawBackpackHeader", pc, UIZone::ZONE_BPHEADER); }

void MapEditInfo(int16_t pen, int16_t palette, int16_t x, int16_t y) {
    // There is no gear to record; the numbers keep the parameter order: pen, palette, x, y.
    Record("MapEditInfo", nullptr, UIZone::ZONE_PCINFO, {pen, palette, x, y});
}

void PilotInfoForSelectingAMecha(Gear* pc, GameBoard*, UIZone zone) {
    Record("PilotInfoForSelectingAMecha", pc, zone);
}
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard*, UIZone zone) {
    Record("MechaInfoForSelectingAPilot", mek, zone);
}
void MechaEngineeringInfo(Gear* mek, GameBoard*, UIZone zone) { Record("MechaEngineeringInfo", mek, zone); }
