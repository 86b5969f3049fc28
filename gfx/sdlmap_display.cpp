// The play screen around the map: the whole screen redrawn, the view
// centred on a gear, tiles marked and unmarked, a direction asked by key or
// mouse, a side's turn announced, the character whose panel goes beside the
// map, and the message history paged over the map.
//
// COMDISPLAY_PC and MORETEXT_GB are registered with the tracked-pointer
// registry, so a gear or board freed while they point at it clears them
// instead of leaving them dangling.
#include "board/locale.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlmap.h"
#include "gfx/sdltext.h"
#include "gfx/sdlzones.h"
#include "kinds/ability.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/layouts.h"

GearPtr COMDISPLAY_PC = nullptr;
GameBoard* MORETEXT_GB = nullptr;

namespace {

constexpr int32_t PLAYER_TEAM = 1;

void RegisterDisplayPointers() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Attach_SmartPointer("COMDISPLAY_PC: GearPtr", &COMDISPLAY_PC);
    Attach_SmartPointer("MORETEXT_GB: GameBoardPtr", &MORETEXT_GB);
}

// The pager's background (the pager module has its own routine of this
// name; this one is private to the play screen).
void MoreTextRedraw() { SDLCombatDisplay(MORETEXT_GB); }

bool Present(Gear* g) { return g != nullptr && g->G > -32767; }

}  // namespace

void SDLCombatDisplay(GameBoard* gb) {
    // Without a board (a shop of the arena headquarters) the panels stand
    // on a cleared window, not on what was shown before.
    if (gb != nullptr) {
        NFDisplayMap(gb);
    } else {
        ClearWholeScreen();
    }
    SetupWizardDisplay();
    if (gb != nullptr && gb->ComTime >= 0) CMessage(TimeString(gb->ComTime), UIZone::ZONE_CLOCK, UIColor::NeutralGrey);
    RedrawConsole();
    if (COMDISPLAY_PC != nullptr) DisplayPCInfo(COMDISPLAY_PC, gb);
}

bool FrameTickNeedsRedraw(GameBoard* gb) {
    // What the last drawn play screen showed besides the marked changes.
    static const GameBoard* shownBoard = nullptr;
    static int32_t shownTime = 0;
    const int32_t time = gb != nullptr ? gb->ComTime : 0;
    if (gb != shownBoard || time != shownTime) MarkScreenChanged();
    if (!IdleTickNeedsRedraw()) return false;
    shownBoard = gb;
    shownTime = time;
    return true;
}

void FocusOnMek(GameBoard* gb, Gear* mek) {
    if (gb == nullptr || !Present(mek)) return;
    const Point p = GearCurrentLocation(FindRoot(mek));
    RecenterDisplay(p.X, p.Y);
}

void IndicateTile(GameBoard*, int16_t x, int16_t y, int16_t z, bool primary) {
    if (!OnTheMap(x, y)) return;
    if (z < LOWALT || z > HIALT) z = 0;
    AddInstantOverlay(x, y, z, OVERLAY_IMAGE, 0, TARGETING_SPRITE);
    if (primary) RecenterDisplay(x, y);
}

void IndicateTile(GameBoard* gb, Gear* mek, bool primary) {
    if (!Present(mek) || !MekVisible(gb, mek)) return;
    if (!OnTheScreen(mek) && NAttValue(mek->NA, NAG_LOCATION, NAS_TEAM) != PLAYER_TEAM) return;
    const Point p = GearCurrentLocation(mek);
    IndicateTile(gb, p.X, p.Y, MekAltitude(gb, mek), primary);
}

void IndicateTile(GameBoard* gb, int16_t x, int16_t y) {
    if (!OnTheMap(x, y)) return;
    IndicateTile(gb, x, y, TileTerrain(gb, x, y).Altitude, true);
}

void RedrawTile(GameBoard*, int16_t x, int16_t y) {
    if (!OnTheMap(x, y) || OVERLAY_MAP == nullptr) return;
    for (int16_t z = LOWALT; z <= HIALT; ++z) OverlayCell(x, y, z, OVERLAY_IMAGE).SPRITE = SpriteRef{};
}

void RedrawTile(GameBoard* gb, Gear* mek) {
    if (!Present(mek)) return;
    const Point p = GearCurrentLocation(FindRoot(mek));
    RedrawTile(gb, p.X, p.Y);
}

int16_t DirKey(const Point& p, RedrawProcedureType redraw) {
    static constexpr int DIRECTIONS[8] = {KMC_EAST,  KMC_SOUTHEAST, KMC_SOUTH, KMC_SOUTHWEST,
                                          KMC_WEST, KMC_NORTHWEST, KMC_NORTH, KMC_NORTHEAST};
    for (;;) {
        const uint8_t k = RPGKey();
        if (k == 0) continue;
        for (int16_t d = 0; d < 8; ++d) {
            if (k == KEYMAP[DIRECTIONS[d]].KCODE) return d;
        }
        if (k == KEYMAP[KMC_ENTER].KCODE || k == KEYMAP[KMC_ENTER2].KCODE || k == ' ') return 8;
        if (k == KBD_ESC || k == KEYMAP[KMC_QUITGAME].KCODE || k == KEYMAP[KMC_EJECT].KCODE) return -1;
        if (k == RPK_MOUSEMOTION || k == RPK_TIMEEVENT || k == RPK_MOUSEBUTTONRELEASE) {
            // Present each redraw, so the screen keeps moving while the
            // direction is asked.
            if (redraw != nullptr) redraw();
            HVFlip();
            continue;
        }
        if (k == RPK_RIGHTBUTTON) return -1;
        if (k == RPK_MOUSEBUTTON) {
            const Point m = MouseMapPos();
            for (int16_t d = 0; d <= 8; ++d) {
                if (p.X + DIRKEYANGDIR[d].X == m.X && p.Y + DIRKEYANGDIR[d].Y == m.Y) return d;
            }
            continue;
        }
        return 8;
    }
}

void BeginTurn(GameBoard*, Gear* mek) {
    SetupMemoDisplay();
    CMessage("Begin " + PilotName(mek) + " turn", UIZone::ZONE_MEMOTEXT, UIColor::InfoHiLight);
    HVFlip();
    EndOfGameMoreKey();
}

void InitMapDisplay(GameBoard*, Gear* pc) {
    RegisterDisplayPointers();
    COMDISPLAY_PC = pc;
}

void FinalizeMapDisplay() { COMDISPLAY_PC = nullptr; }

void DisplayConsoleHistory(GameBoard* gb) {
    RegisterDisplayPointers();
    MORETEXT_GB = gb;
    MoreText(CONSOLE_HISTORY, -1, MoreTextRedraw);
}
