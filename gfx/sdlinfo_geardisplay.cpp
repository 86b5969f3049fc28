// The gear panels that logic asks for by name: the graphical program shows
// them as its target panel, the mecha status panel in the zone.
#include "core/gears_base.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlzones.h"
#include "ui/geardisplay.h"

void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone, bool) {
    if (!GearPresent(gear)) return;
    SetInfoZone(ZoneRect(zone));
    if (gear->G == GG_MECHA) MekStatDisplay(gear, gb, false);
}

void DisplayGearInfo(Gear* gear, GameBoard* gb, bool flag) {
    DisplayGearInfo(gear, gb, UIZone::ZONE_TARGETINFO, flag);
}

void DisplayGearInfo(Gear* gear, GameBoard* gb, UIZone zone) { DisplayGearInfo(gear, gb, zone, false); }

void DisplayGearInfo(Gear* gear, GameBoard* gb) { DisplayGearInfo(gear, gb, UIZone::ZONE_TARGETINFO, false); }
