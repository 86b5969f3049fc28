// The chip pause: the screen the scene loop shows around every chip turn of
// the player's side.  While paused it reads input until the player steps,
// resumes, quits or takes control; while running it reads one key (or the
// frame tick) and returns.
#include "board/locale.h"
#include "chips/qrl.h"
#include "core/i18nmsg.h"
#include "core/ui4hv.h"
#include "player/gflooker.h"
#include "player/gflooker_support.h"
#include "player/pcaction.h"
#include "ui/frontend.h"
#include "ui/keys.h"
#include "ui/mapview.h"

// Runs the watch-and-pause screen around a chip turn. Each call places the view, then repeats a
// draw pass and one key read until the pause flag is off or a key asks to return at once. The
// flags, cursor and target live at module level because they must survive from one chip turn to
// the next, while PauseRun holds what belongs to a single call. The cursor is the marked tile and
// the target the tile described; mouse motion can part them in the graphical program, and the text
// programs keep them equal.
bool FLAG_GETMEKINPUT_FORCED2PAUSE = true;
bool FLAG_PAUSE_LOOKAROUND4QRL = true;
bool LOOKAROUND4QRL_FIXEDTARGET = false;
int16_t LOOKAROUND4QRL_X = 0;
int16_t LOOKAROUND4QRL_Y = 0;
int16_t LOOKAROUND4QRL_TARGET_X = 0;
int16_t LOOKAROUND4QRL_TARGET_Y = 0;

namespace {

void Say(const char* name) { DialogMSG(I18N_MsgString("LookAround4QRL", name)); }

// The state of one call: the result and whether the pointer moved.
struct PauseRun {
    Campaign* Camp = nullptr;
    GameBoard* GB = nullptr;
    GearPtr Mek = nullptr;
    bool result = false;
    // Set by mouse clicks and motion, cleared by a successful key move.
    bool moved = false;
    // Needed for stepping and quitting, which leave the pause flag on and would otherwise keep the
    // loop going.
    bool done = false;  // return at once
};

// Callers may pass a position off the map; it is ignored.
void Repaint(GameBoard* GB, int16_t x, int16_t y) {
    if (OnTheMap(x, y)) RedrawTile(GB, x, y);
}

void SetTarget(int16_t x, int16_t y) {
    LOOKAROUND4QRL_TARGET_X = x;
    LOOKAROUND4QRL_TARGET_Y = y;
}

void PauseOff() {
    Say("Cancel Pause");
    FLAG_PAUSE_LOOKAROUND4QRL = false;
}

void PauseOn() {
    Say("Pause");
    FLAG_PAUSE_LOOKAROUND4QRL = true;
}

// dir must be 0 to 7, as it indexes ANGDIR. The old tile is repainted first to remove its marker.
// A move past the edge changes nothing; otherwise the target joins the cursor, even if the mouse
// had drawn it elsewhere.
void MoveView(PauseRun& r, int dir) {
    Repaint(r.GB, LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y);
    const int16_t nx = static_cast<int16_t>(LOOKAROUND4QRL_X + ANGDIR[dir].X);
    const int16_t ny = static_cast<int16_t>(LOOKAROUND4QRL_Y + ANGDIR[dir].Y);
    if (!OnTheMap(nx, ny)) return;
    LOOKAROUND4QRL_X = nx;
    LOOKAROUND4QRL_Y = ny;
    Repaint(r.GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y);
    SetTarget(nx, ny);
    r.moved = false;
}

// The key table, tested in order; the text programs have no mouse rows.
void ActOnKey(PauseRun& r, uint8_t key) {
    const bool graphical = looker::Graphical();
    // Worked out early but tested after the fixed and mouse keys, so a direction command bound to
    // one of those, such as the space bar, never moves the view.
    const int dir = looker::DirectionOfKey(key);
    if (key == KBD_NONE || key == RPK_TIMEEVENT) {
        return;
    } else if (key == KBD_ESC) {
        // Takes effect at the next call, which moves the cursor to the gear then acting.
        LOOKAROUND4QRL_FIXEDTARGET = false;
        if (FLAG_PAUSE_LOOKAROUND4QRL) PauseOff();
    } else if (key == KBD_RET) {
        LOOKAROUND4QRL_FIXEDTARGET = true;
        if (FLAG_PAUSE_LOOKAROUND4QRL) PauseOff();
    } else if (key == KBD_LF) {
        // Line feed toggles the pause, whereas carriage return only ends it; both keep the view
        // where it is.
        LOOKAROUND4QRL_FIXEDTARGET = true;
        if (FLAG_PAUSE_LOOKAROUND4QRL) {
            PauseOff();
        } else {
            PauseOn();
        }
    } else if (key == ' ' || (graphical && key == RPK_RIGHTBUTTON)) {
        LOOKAROUND4QRL_FIXEDTARGET = true;
        if (FLAG_PAUSE_LOOKAROUND4QRL) {
            // One chip turn, then the next call pauses again.
            Say("Step");
            r.done = true;
        } else {
            PauseOn();
        }
    } else if (graphical && key == RPK_MOUSEBUTTON) {
        r.moved = true;
        Repaint(r.GB, LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y);
        const Point m = MouseMapPos();
        // A click outside the map leaves cursor and target alone.
        if (OnTheMap(m.X, m.Y)) {
            LOOKAROUND4QRL_X = m.X;
            LOOKAROUND4QRL_Y = m.Y;
            SetTarget(m.X, m.Y);
        }
    } else if (graphical && key == RPK_MOUSEMOTION) {
        r.moved = true;
        const Point m = MouseMapPos();
        // Motion shifts only the described tile, not the cursor, and repaints only when the
        // pointer enters another tile.
        if (OnTheMap(m.X, m.Y) && (m.X != LOOKAROUND4QRL_TARGET_X || m.Y != LOOKAROUND4QRL_TARGET_Y)) {
            Repaint(r.GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y);
            SetTarget(m.X, m.Y);
        }
    } else if (dir >= 0) {
        MoveView(r, dir);
    } else if (looker::IsKey(key, KMC_QUITGAME)) {
        // The autosave comes before the quit flag is raised.
        if (DOAUTOSAVE) PCSaveCampaign(r.Camp, r.Mek, true);
        if (r.GB != nullptr) r.GB->QuitTheGame = true;
        r.done = true;
    } else if (looker::IsKey(key, KMC_SAVEGAME)) {
        PCSaveCampaign(r.Camp, r.Mek, true);
    } else if (looker::IsKey(key, KMC_HISTORY)) {
        DisplayConsoleHistory(r.GB);
    } else if (looker::IsKey(key, KMC_ALWAYS_GETPLAYERINPUT)) {
        // If the setting is already on, the key does nothing and the pause continues.
        if (!CHEAT_ALWAYS_GETPLAYERINPUT) {
            CHEAT_ALWAYS_GETPLAYERINPUT = true;
            Say("AlwaysGPI");
            // The true result hands control back to the player; clearing the pause flag below is
            // what ends the loop.
            r.result = true;
            FLAG_PAUSE_LOOKAROUND4QRL = false;
        }
    } else if (looker::IsKey(key, KMC_CANSEEALL)) {
        DEBUG_CANSEEALL = !DEBUG_CANSEEALL;
    } else if (key == 'd') {
        // Only the chip's own debugger hook runs, inside its sandbox.
        DEBUG_ENABLELUADEBUGGER = !DEBUG_ENABLELUADEBUGGER;
        CallQRLdebugger(r.Mek, DEBUG_ENABLELUADEBUGGER);
    }
}

// One pass of drawing before a key is read.
void DrawPass(PauseRun& r) {
    GameBoard* GB = r.GB;
    if (looker::Graphical()) {
        // GFLRedraw paints the board in LOOKER_GB, so it must be set before the call. The tile
        // information follows, because the repaint draws an empty frame over that zone.
        LOOKER_GB = GB;
        GFLRedraw();
        DisplayTileInfo(GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y, true);
        if (LOOKAROUND4QRL_TARGET_Y != LOOKAROUND4QRL_Y || (r.moved && LOOKAROUND4QRL_TARGET_X != LOOKAROUND4QRL_X)) {
            MouseAtTile(GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y);
        }
    } else {
        DisplayTileInfo(GB, LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y, true);
    }
    // A cursor still at (0, 0) has not been placed and gets no marker.
    if (LOOKAROUND4QRL_X > 0 && LOOKAROUND4QRL_Y > 0) {
        IndicateTile(GB, LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y,
                     looker::TileAltitude(GB, LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y), true);
    }
    // Comes last, so the map, panels and marker appear together.
    HVFlip();
}

}  // namespace

bool LookAround4QRL(Campaign* Camp, GameBoard* GB, GearPtr Mek) {
    PauseRun r;
    r.Camp = Camp;
    r.GB = GB;
    r.Mek = GearPresent(Mek) ? Mek : nullptr;
    const bool unplaced = LOOKAROUND4QRL_X == 0 && LOOKAROUND4QRL_Y == 0;
    // A fixed view stays put unless it was never placed. With the cursor at (12, 7) and the acting
    // gear at (3, 4), a fixed view stays at (12, 7) and a free one jumps to (3, 4). Without a gear
    // the old position is kept.
    if ((unplaced || !LOOKAROUND4QRL_FIXEDTARGET) && r.Mek != nullptr) {
        const Point p = GearCurrentLocation(r.Mek);
        LOOKAROUND4QRL_X = p.X;
        LOOKAROUND4QRL_Y = p.Y;
    }
    const bool noTarget = LOOKAROUND4QRL_TARGET_X == 0 && LOOKAROUND4QRL_TARGET_Y == 0;
    // The text programs show the cursor's tile: there is no separate target.
    if (noTarget || !LOOKAROUND4QRL_FIXEDTARGET || !looker::Graphical()) SetTarget(LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y);
    if (looker::Graphical()) MouseAtTile(GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y);
    Repaint(GB, LOOKAROUND4QRL_TARGET_X, LOOKAROUND4QRL_TARGET_Y);
    if (FLAG_PAUSE_LOOKAROUND4QRL) Say("Now in a Pause");
    // The body runs before the flag is tested, so one key is still read while the game is running;
    // that is how the player can pause it.
    do {
        DrawPass(r);
        ActOnKey(r, RPGKey_NonBlocking());
        // ActOnKey may have moved the cursor, and the text programs must describe that same tile.
        if (!looker::Graphical()) SetTarget(LOOKAROUND4QRL_X, LOOKAROUND4QRL_Y);
        if (r.done) break;
    } while (FLAG_PAUSE_LOOKAROUND4QRL);
    return r.result;
}

// Restores the same values the variables start with, so a later game begins like the first:
// paused, with the view placed on the first acting gear.
void Init_LookAround4QRL() {
    FLAG_GETMEKINPUT_FORCED2PAUSE = true;
    FLAG_PAUSE_LOOKAROUND4QRL = true;
    LOOKAROUND4QRL_FIXEDTARGET = false;
    LOOKAROUND4QRL_X = 0;
    LOOKAROUND4QRL_Y = 0;
    LOOKAROUND4QRL_TARGET_X = 0;
    LOOKAROUND4QRL_TARGET_Y = 0;
}
