// Screen zones: the declared zone records, their rescaling on every window
// resize, and the mapping from the zone names game logic passes to them.
#include "gfx/sdlzones.h"

#include <array>
#include <string>

#include "core/errmsg.h"
#include "core/ui4hv.h"

#define HV_GFX_DEFINE_ZONE(name, anchor, dx, dy, w, h) DynamicRect name{dx, dy, w, h, anchor};
HV_GFX_ZONE_TABLE(HV_GFX_DEFINE_ZONE)
#undef HV_GFX_DEFINE_ZONE

SDL_Rect ZONE_MAP{10, 10, 550, 470};
SDL_Rect ZONE_CLOCK{570, 460, 220, 20};
SDL_Rect ZONE_PCINFO{570, 10, 220, 150};
SDL_Rect ZONE_DIALOG{10, 490, 780, 100};

namespace {

struct ZoneRow {
    const char* name;
    DynamicRect* zone;
    DynamicRect declared;
};

#define HV_GFX_ZONE_ROW(name, anchor, dx, dy, w, h) ZoneRow{#name, &name, DynamicRect{dx, dy, w, h, anchor}},
const std::array<ZoneRow, NUM_DYNAMIC_ZONES> ZONE_ROWS = {{HV_GFX_ZONE_TABLE(HV_GFX_ZONE_ROW)}};
#undef HV_GFX_ZONE_ROW

// Position of ZONE_INTERACTPHOTOFRAME in the table: the zones before it are
// rescaled first, it is derived from them, and the rest follow.
constexpr int PHOTOFRAME_INDEX = 30;

// Window size the zones are scaled to: the configured size, the design size
// while none is set.
int ScreenWidth() { return SCREENSIZE_WIDTH > 0 ? SCREENSIZE_WIDTH : SCREENWIDTH; }
int ScreenHeight() { return SCREENSIZE_HEIGHT > 0 ? SCREENSIZE_HEIGHT : SCREENHEIGHT; }

// One zone from its design values; C++ division truncates toward zero as
// the layout requires (-100 * 1000 / 800 = -125).
void Recalc_Pos(DynamicRect& z, int ws, int hs) {
    z.DX = (int16_t)((int32_t)z.DX_ORG * ws / SCREENWIDTH);
    z.DY = (int16_t)((int32_t)z.DY_ORG * hs / SCREENHEIGHT);
    z.W = (int16_t)((int32_t)z.W_ORG * ws / SCREENWIDTH);
    z.H = (int16_t)((int32_t)z.H_ORG * hs / SCREENHEIGHT);
}

void Set_Org(DynamicRect& z) {
    z.DX_ORG = z.DX;
    z.DY_ORG = z.DY;
    z.W_ORG = z.W;
    z.H_ORG = z.H;
}

struct LogicZone {
    DynamicRect* dynamic = nullptr;
    SDL_Rect* fixed = nullptr;
};

LogicZone LookUp(UIZone zone) {
    switch (zone) {
        case UIZone::ZONE_MAP: return {nullptr, &ZONE_MAP};
        case UIZone::ZONE_CLOCK: return {nullptr, &ZONE_CLOCK};
        case UIZone::ZONE_PCINFO: return {nullptr, &ZONE_PCINFO};
        case UIZone::ZONE_DIALOG: return {nullptr, &ZONE_DIALOG};
#define HV_GFX_ZONE_CASE(name, anchor, dx, dy, w, h) \
    case UIZone::name: return {&name, nullptr};
        HV_GFX_ZONE_TABLE(HV_GFX_ZONE_CASE)
#undef HV_GFX_ZONE_CASE
        default: return {};
    }
}

// Logic zone names already reported as missing here, so each is logged once.
std::array<bool, 256> reportedMissing{};

}  // namespace

SDL_Rect DynamicRect::GetRect() const {
    SDL_Rect r;
    r.x = DX + ((ANCHOR % 3) * ScreenWidth()) / 2;
    r.y = DY + ((ANCHOR / 3) * ScreenHeight()) / 2;
    r.w = W;
    r.h = H;
    return r;
}

void Reset_DynamicRect() {
    for (const ZoneRow& row : ZONE_ROWS) Set_Org(*row.zone);
}

void Recalc_DynamicRect() {
    const int ws = ScreenWidth();
    const int hs = ScreenHeight();
    for (int i = 0; i < PHOTOFRAME_INDEX; ++i) Recalc_Pos(*ZONE_ROWS[i].zone, ws, hs);
    // The portrait frame sits right of the status header and ends seven
    // pixels above the reply menu; its margins are pixels and do not scale.
    ZONE_INTERACTPHOTOFRAME.DX = (int16_t)(ZONE_INTERACTSTATUS.DX + ZONE_INTERACTSTATUS.W + 7);
    ZONE_INTERACTPHOTOFRAME.DY = ZONE_INTERACTSTATUS.DY;
    ZONE_INTERACTPHOTOFRAME.W = (int16_t)(ZONE_INTERACTTOTAL.W - ZONE_INTERACTSTATUS.W - 19);
    ZONE_INTERACTPHOTOFRAME.H = (int16_t)(ZONE_INTERACTMENU.DY - ZONE_INTERACTPHOTOFRAME.DY - 7);
    for (int i = PHOTOFRAME_INDEX + 1; i < NUM_DYNAMIC_ZONES; ++i) Recalc_Pos(*ZONE_ROWS[i].zone, ws, hs);
}

void Recalc_DynamicRect(DynamicRect& zone) { Recalc_Pos(zone, ScreenWidth(), ScreenHeight()); }

DynamicRect& DynamicZoneAt(int i) { return *ZONE_ROWS[(size_t)i].zone; }

DynamicRect* DynamicZoneOf(UIZone zone) { return LookUp(zone).dynamic; }

SDL_Rect ZoneRect(UIZone zone) {
    const LogicZone found = LookUp(zone);
    if (found.dynamic != nullptr) return found.dynamic->GetRect();
    if (found.fixed != nullptr) return *found.fixed;
    const size_t index = (size_t)zone;
    if (!reportedMissing[index]) {
        reportedMissing[index] = true;
        ErrorMessage_Fork("WARNING: the graphical screen has no zone number " + std::to_string(index) +
                          "; ZONE_CENTERMENU is used instead.");
    }
    return ZONE_CENTERMENU.GetRect();
}

void ResetZonesForTests() {
    for (const ZoneRow& row : ZONE_ROWS) *row.zone = row.declared;
    ZONE_MAP = SDL_Rect{10, 10, 550, 470};
    ZONE_CLOCK = SDL_Rect{570, 460, 220, 20};
    ZONE_PCINFO = SDL_Rect{570, 10, 220, 150};
    ZONE_DIALOG = SDL_Rect{10, 490, 780, 100};
    reportedMissing.fill(false);
}
