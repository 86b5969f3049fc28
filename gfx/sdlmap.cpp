// The map view of the graphical front end.  Built so far: the title
// screen's backdrop, a plain black screen until the map view exists, and
// the title screen's zone forms of the box and the small text.
#include "gfx/sdlgfx.h"
#include "gfx/sdlmenus.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "ui/frontend.h"
#include "ui/title.h"

// The title backdrop stays a plain screen until the map view can paint the
// wandering mecha; a fresh backdrop needs no preparation meanwhile.
void PrepOpening() {}

void RedrawOpening() { ClrScreen(); }

void InfoBox(UIZone zone) { InfoBox(ZoneRect(zone)); }

void QuickTinyText(const std::string& text, UIZone zone, UIColor color) {
    QuickTinyText(text, ZoneRect(zone), ColorOf(color));
}
