#include "gfx/sdlmap.h"

#include "core/errmsg.h"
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

void InitSdlMapModule() { LogModuleStart("sdlmap"); }

void FinishSdlMapModule() { LogModuleFinish("sdlmap"); }
