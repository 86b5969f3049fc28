// The map view of the graphical front end.  Built so far: the title
// screen's backdrop, a plain black screen until the map view exists, and
// the title screen's zone forms of the box and the small text.
#include "gfx/sdlgfx.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "core/gears_base.h"
#include "ui/frontend.h"
#include "ui/sprites.h"
#include "ui/title.h"

// The title backdrop stays a plain screen until the map view can paint the
// wandering mecha; a fresh backdrop needs no preparation meanwhile.
void PrepOpening() {}

void RedrawOpening() { ClrScreen(); }

void InfoBox(UIZone zone) { InfoBox(ZoneRect(zone)); }

void QuickTinyText(const std::string& text, UIZone zone, UIColor color) {
    QuickTinyText(text, ZoneRect(zone), ColorOf(color));
}

// Until the map view picks gears' sheets and team colours, a gear shows the
// sheet and colours stored on it.
std::string GearSpriteName(GameBoard*, Gear* gear) { return GearSAttValue(gear, "SDL_SPRITE"); }

std::string TeamColorString(GameBoard*, Gear* gear) { return GearSAttValue(gear, "SDL_COLORS"); }

// Until the map view draws tiles, a changed tile needs no repaint: the whole
// map is redrawn every frame.
void RedrawTile(GameBoard*, int16_t, int16_t) {}
void RedrawTile(GameBoard*, Gear*) {}
