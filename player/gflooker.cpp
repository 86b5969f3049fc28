// The looker's state, the module's start and end, and the cursor engine:
// free looking, aiming and TrueLooker with its key table and the
// inspecting chooser.
#include "player/gflooker.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/pseudosmartpointer.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "player/backpack.h"
#include "player/gflooker_support.h"
#include "player/menugear.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/keys.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/title.h"

int16_t LOOKER_X = 0;
int16_t LOOKER_Y = 0;
GearPtr LOOKER_GEAR = nullptr;
GearPtr LOOKER_LASTGEARSELECTED = nullptr;
GearPtr LOOKER_ORIGIN = nullptr;
GearPtr LOOKER_WEAPON = nullptr;
bool LOOKER_CALLSHOT = false;
int16_t LOOKER_RAPIDFIRE = 0;
GameBoard* LOOKER_GB = nullptr;
std::string LOOKER_DESC;

namespace looker {

bool Graphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

bool IsKey(uint8_t key, int command) { return key == KEYMAP[static_cast<size_t>(command)].KCODE; }

int DirectionOfKey(uint8_t key) {
    // The eight direction commands and the board direction each moves in.
    static constexpr int ROWS[8][2] = {{KMC_NORTH, 6},     {KMC_SOUTH, 2},     {KMC_WEST, 4},      {KMC_EAST, 0},
                                       {KMC_NORTHEAST, 7}, {KMC_SOUTHWEST, 3}, {KMC_NORTHWEST, 5}, {KMC_SOUTHEAST, 1}};
    for (const auto& row : ROWS) {
        if (IsKey(key, row[0])) return row[1];
    }
    return -1;
}

int16_t TileAltitude(const GameBoard* GB, int16_t x, int16_t y) {
    if (GB == nullptr || !OnTheMap(x, y)) return 0;
    return TileTerrain(GB, x, y).Altitude;
}

}  // namespace looker

using looker::Graphical;
using looker::IsKey;

namespace {

// The two tiles of a looker run: the cursor C moved by keys (the tile
// finally chosen) and the target tile P that follows the pointer (the tile
// described).  The text programs keep P on C.
struct LookerRun {
    GameBoard* GB = nullptr;
    int16_t cx = 1, cy = 1;
    int16_t px = 1, py = 1;
    bool mouse = false;
    uint8_t key = 0;
};

bool Aiming() { return GearPresent(LOOKER_WEAPON) && GearPresent(LOOKER_ORIGIN); }

RedrawProcedureType MenuRedraw() { return Graphical() ? GFLRedraw : nullptr; }

// The origin's mark at the height it stands at (the player's own gear).
void IndicateOrigin(GameBoard* GB) {
    const Point o = GearCurrentLocation(LOOKER_ORIGIN);
    IndicateTile(GB, o.X, o.Y, MekAltitude(GB, LOOKER_ORIGIN), false);
}

void RedrawAt(GameBoard* GB, int16_t x, int16_t y) {
    if (OnTheMap(x, y)) RedrawTile(GB, x, y);
}

void MoveCursor(LookerRun& r, int dir) {
    RedrawAt(r.GB, r.cx, r.cy);
    const int16_t nx = static_cast<int16_t>(r.cx + ANGDIR[dir].X);
    const int16_t ny = static_cast<int16_t>(r.cy + ANGDIR[dir].Y);
    if (!OnTheMap(nx, ny)) return;
    r.cx = nx;
    r.cy = ny;
    RedrawAt(r.GB, r.px, r.py);
    r.px = r.cx;
    r.py = r.cy;
    r.mouse = false;
}

void NextTarget(LookerRun& r) {
    RedrawAt(r.GB, r.cx, r.cy);
    LOOKER_GEAR = FindNextTarget(r.GB, LOOKER_ORIGIN);
    if (LOOKER_GEAR != nullptr) {
        const Point p = GearCurrentLocation(LOOKER_GEAR);
        r.cx = p.X;
        r.cy = p.Y;
    }
    if (OnTheMap(r.cx, r.cy)) {
        RedrawAt(r.GB, r.px, r.py);
        r.px = r.cx;
        r.py = r.cy;
    }
    r.mouse = false;
}

// The board's whole gear list in the part browser: a temporary gear
// carries the list while the browser runs; the list (which the browser may
// have reordered) goes back to the board and its gears lose the temporary
// parent before that gear is freed, so no Parent link is left dangling.
void BrowseBoardList(GameBoard* GB) {
    if (GB == nullptr) return;
    GearPtr holder = NewGear(nullptr);
    if (holder == nullptr) return;
    holder->G = GG_SCENE;
    holder->InvCom = GB->Meks;
    for (GearPtr g = holder->InvCom; g != nullptr; g = g->Next) g->Parent = holder;
    GB->Meks = nullptr;
    MechaPartBrowser(holder, MenuRedraw());
    GB->Meks = holder->InvCom;
    holder->InvCom = nullptr;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) g->Parent = nullptr;
    DisposeGear(holder);
}

// The rows of the key table after the eight directions, tested in order;
// a row whose condition fails falls through to the next.  Keys are turned
// into a blank (select) or Escape (cancel) where the table says so.
void ActOnKey(LookerRun& r) {
    GameBoard* GB = r.GB;
    const bool graphical = Graphical();
    uint8_t& key = r.key;
    const int dir = looker::DirectionOfKey(key);
    if (dir >= 0) {
        MoveCursor(r, dir);
    } else if (IsKey(key, KMC_SWITCHWEAPON) && Aiming()) {
        LOOKER_WEAPON = FindNextWeapon(GB, LOOKER_ORIGIN, LOOKER_WEAPON, Range(LOOKER_ORIGIN, r.cx, r.cy));
    } else if (IsKey(key, KMC_SWITCHTARGET) && Aiming()) {
        NextTarget(r);
    } else if (IsKey(key, KMC_SWITCHBV) && Aiming()) {
        DoSwitchBV();
    } else if (IsKey(key, KMC_CALLEDSHOT) && Aiming()) {
        LOOKER_CALLSHOT = !LOOKER_CALLSHOT;
    } else if (IsKey(key, KMC_EXAMINEMAP)) {
        key = KBD_ESC;
    } else if (IsKey(key, KMC_ATTACK)) {
        key = ' ';
    } else if (graphical && key == KBD_BS) {
        key = KBD_ESC;
    } else if (graphical && key == KBD_RET) {
        key = ' ';
    } else if (key == KBD_LF) {
        key = ' ';
    } else if (graphical && key == RPK_TIMEEVENT && !r.mouse) {
        LOOKER_GB = GB;
        DisplayTileInfo(GB, r.cx, r.cy, true);
        Make_Looker_Desc(GB, r.cx, r.cy);
        GFLRedraw();
        DisplayTileInfo(GB, r.cx, r.cy, true);
        HVFlip();
    } else if (IsKey(key, KMC_SELECTPORTRAIT) && CHEAT_NPC_EDIT) {
        if (GearPresent(LOOKER_GEAR) && LOOKER_GEAR->G == GG_CHARACTER) SelectPortrait(GB, LOOKER_GEAR);
    } else if (IsKey(key, KMC_RENAMEMECHA) && CHEAT_NPC_EDIT) {
        if (GearPresent(LOOKER_GEAR)) Rename_Mecha(GB, LOOKER_GEAR);
    } else if (IsKey(key, KMC_EDITMENUORDER) && CHEAT_NPC_EDIT && CHEAT_MENUORDER_EDIT) {
        if (GearPresent(LOOKER_GEAR)) {
            MechaPartBrowser(LOOKER_GEAR, MenuRedraw());
        } else {
            BrowseBoardList(GB);
        }
    } else if (graphical && key == RPK_MOUSEBUTTON) {
        if (IsMouseOnMap() && !ISMENUACTIVE) {
            r.mouse = true;
            RedrawAt(GB, r.cx, r.cy);
            const Point m = MouseMapPos();
            if (OnTheMap(m.X, m.Y)) {
                r.cx = r.px = m.X;
                r.cy = r.py = m.Y;
            }
        }
        key = ' ';
    } else if (graphical && key == RPK_RIGHTBUTTON) {
        key = KBD_ESC;
    } else if (graphical && key == RPK_MOUSEMOTION) {
        if (IsMouseOnMap() && !ISMENUACTIVE) {
            r.mouse = true;
            RedrawAt(GB, r.px, r.py);
            const Point m = MouseMapPos();
            if (OnTheMap(m.X, m.Y)) {
                r.px = m.X;
                r.py = m.Y;
            }
        }
    }
}

// One pass of drawing before a key is read.
void DrawPass(LookerRun& r) {
    GameBoard* GB = r.GB;
    if (Graphical()) {
        Make_Looker_Desc(GB, r.px, r.py);
        if (r.mouse) {
            SDLCombatDisplay(GB);
            RedrawAt(GB, r.px, r.py);
            MouseAtTile(GB, r.px, r.py);
            LOOKER_GB = GB;
            if (LOOKER_ORIGIN != nullptr) IndicateOrigin(GB);
            GFLRedraw();
            DisplayTileInfo(GB, r.px, r.py, true);
            HVFlip();
        }
        if (LOOKER_ORIGIN != nullptr) IndicateOrigin(GB);
        IndicateTile(GB, r.cx, r.cy, looker::TileAltitude(GB, r.cx, r.cy), true);
        return;
    }
    // Text programs: one cursor, the description printed under the map.
    DisplayTileInfo(GB, r.cx, r.cy, true);
    Make_Looker_Desc(GB, r.cx, r.cy);
    if (!LOOKER_DESC.empty()) {
        const bool seen = LookerDescMark() != '*';
        CMessage(LOOKER_DESC, UIZone::ZONE_TARGETDISTANCE, seen ? UIColor::InfoGreen : UIColor::InfoHiLight);
    }
    if (GearPresent(LOOKER_WEAPON)) WeaponDisplay();
    // The text map's other marks never scroll it.
    if (LOOKER_ORIGIN != nullptr) IndicateOrigin(GB);
    IndicateTile(GB, r.cx, r.cy, looker::TileAltitude(GB, r.cx, r.cy), true);
    HVFlip();
}

// The inspecting chooser: the menu, then the chosen gear's panel until the
// player confirms with a blank (CR, LF and Attack count as one) or goes
// back to the menu with any other key.  -1 (the key becomes Escape) when
// the menu is cancelled.
int32_t InspectingChooser(LookerRun& r, RPGMenu* menu) {
    GameBoard* GB = r.GB;
    for (;;) {
        LOOKER_GEAR = nullptr;
        Make_Looker_Desc(GB, r.cx, r.cy);
        const int32_t v = SelectMenu(menu, MenuRedraw());
        if (v == -1) {
            r.key = KBD_ESC;
            return -1;
        }
        LOOKER_GEAR = FindVisibleGear(GB, r.cx, r.cy, static_cast<int16_t>(v));
        Make_Looker_Desc(GB, r.cx, r.cy);
        if (Graphical()) {
            SDLCombatDisplay(GB);
            InfoBox(UIZone::ZONE_TARGETINFO);
            DisplayTargetInfo(LOOKER_GEAR, GB, UIZone::ZONE_TARGETINFO);
            InfoBox(UIZone::ZONE_TARGETDISTANCE);
            CMessage(LOOKER_DESC, UIZone::ZONE_TARGETDISTANCE, UIColor::InfoHiLight);
        } else {
            DisplayGearInfo(LOOKER_GEAR, GB, UIZone::ZONE_INFO);
        }
        HVFlip();
        uint8_t k = RPGKey();
        while (k == RPK_TIMEEVENT || k == RPK_MOUSEMOTION) k = RPGKey();
        bool blank = k == ' ';
        if (k == KBD_RET || k == KBD_LF) {
            blank = true;
        } else if (IsKey(k, KMC_EXAMINEMAP) || k == KBD_BS) {
            blank = false;
        } else if (IsKey(k, KMC_ATTACK)) {
            blank = true;
        }
        if (blank) {
            r.key = ' ';
            return v;
        }
    }
}

// The gear chosen on the cursor tile once the loop has ended.
void ChooseGear(LookerRun& r) {
    GameBoard* GB = r.GB;
    const int16_t n = NumVisibleGears(GB, r.cx, r.cy);
    if (n == 1) {
        LOOKER_GEAR = FindVisibleGear(GB, r.cx, r.cy, 1);
        return;
    }
    if (n < 1 || r.key != ' ') {
        LOOKER_GEAR = nullptr;
        return;
    }
    RPGMenu* menu = CreateTileMechaMenu(GB, r.cx, r.cy, !GearPresent(LOOKER_WEAPON));
    int32_t v = -1;
    if (menu->NumItem > 1) {
        const bool omitInfo = LOOKER_CALLSHOT && CHEAT_CALLSHOT && CHEAT_CALLSHOT_OMITLOOKINFO;
        if (CHEAT_LOOKINFO && !omitInfo) {
            v = InspectingChooser(r, menu);
        } else {
            v = SelectMenu(menu, MenuRedraw());
            if (v == -1) r.key = KBD_ESC;
        }
    } else if (menu->NumItem == 1) {
        v = menu->FirstItem->Value;
    }
    DisposeRPGMenu(menu);
    LOOKER_GEAR = v == -1 ? nullptr : FindVisibleGear(GB, r.cx, r.cy, static_cast<int16_t>(v));
}

}  // namespace

bool LookAround(GameBoard* GB, GearPtr PC) {
    LOOKER_ORIGIN = GearPresent(PC) ? PC : nullptr;
    LOOKER_WEAPON = nullptr;
    if (LOOKER_ORIGIN == nullptr) return TrueLooker(GB, 1, 1);
    const Point p = GearCurrentLocation(PC);
    return TrueLooker(GB, p.X, p.Y);
}

bool SelectTarget(GameBoard* GB, GearPtr PC, GearPtr& Weapon, bool& CallShot, int16_t& AtOp) {
    if (!GearPresent(PC) || !GearPresent(Weapon)) return false;
    LOOKER_ORIGIN = PC;
    LOOKER_WEAPON = Weapon;
    LOOKER_CALLSHOT = CallShot;
    LOOKER_RAPIDFIRE = AtOp;
    Point start = GearCurrentLocation(PC);
    GearPtr remembered = LocateMekByUID(GB, NAttValue(PC->NA, NAG_EPISODEDATA, NAS_TARGET));
    if (GearPresent(remembered) && MekCanSeeTarget(GB, PC, remembered) && GearOperational(remembered)) {
        start = GearCurrentLocation(remembered);
    } else if (LOOKER_AUTOSELECT) {
        GearPtr proposed = SeekTarget(GB, PC);
        if (proposed != nullptr) start = GearCurrentLocation(proposed);
    }
    const bool selected = TrueLooker(GB, start.X, start.Y);
    if (selected && GearPresent(LOOKER_GEAR) && FindRoot(LOOKER_GEAR) != PC) {
        SetNAtt(PC->NA, NAG_EPISODEDATA, NAS_TARGET, NAttValue(LOOKER_GEAR->NA, NAG_EPISODEDATA, NAS_UID));
    }
    Weapon = LOOKER_WEAPON;
    CallShot = LOOKER_CALLSHOT;
    AtOp = LOOKER_RAPIDFIRE;
    return selected;
}

bool TrueLooker(GameBoard* GB, int16_t X, int16_t Y) {
    if (!OnTheMap(X, Y)) {
        LOOKER_GEAR = FindNextTarget(GB, LOOKER_ORIGIN);
        if (LOOKER_GEAR != nullptr) {
            const Point p = GearCurrentLocation(LOOKER_GEAR);
            X = p.X;
            Y = p.Y;
        }
        if (!OnTheMap(X, Y) && GearPresent(LOOKER_ORIGIN)) {
            const Point p = GearCurrentLocation(LOOKER_ORIGIN);
            X = p.X;
            Y = p.Y;
        }
        if (!OnTheMap(X, Y)) {
            X = 1;
            Y = 1;
        }
    }
    LookerRun r;
    r.GB = GB;
    r.cx = r.px = X;
    r.cy = r.py = Y;
    if (Graphical()) MouseAtTile(GB, r.px, r.py);
    RedrawTile(GB, r.px, r.py);
    LOOKER_LASTGEARSELECTED = nullptr;
    LOOKER_GEAR = nullptr;
    if (!GearPresent(LOOKER_ORIGIN)) LOOKER_ORIGIN = nullptr;
    if (!GearPresent(LOOKER_WEAPON)) LOOKER_WEAPON = nullptr;

    do {
        DrawPass(r);
        r.key = RPGKey();
        ActOnKey(r);
        if (!Graphical()) {
            r.px = r.cx;
            r.py = r.cy;
        }
    } while (r.key != ' ' && r.key != KBD_ESC && r.key != KBD_LF);

    RedrawAt(GB, r.cx, r.cy);
    RedrawAt(GB, r.px, r.py);
    if (LOOKER_ORIGIN != nullptr) RedrawTile(GB, LOOKER_ORIGIN);
    LOOKER_X = r.cx;
    LOOKER_Y = r.cy;
    ChooseGear(r);
    return r.key == ' ' || r.key == KBD_LF;
}

void InitGFLookerModule() {
    LogModuleStart("gflooker");
    LOOKER_GEAR = nullptr;
    LOOKER_LASTGEARSELECTED = nullptr;
    LOOKER_ORIGIN = nullptr;
    LOOKER_WEAPON = nullptr;
    LOOKER_GB = nullptr;
    Attach_SmartPointer("LOOKER_Gear: GearPtr", &LOOKER_GEAR);
    Attach_SmartPointer("LOOKER_LastGearSelected: GearPtr", &LOOKER_LASTGEARSELECTED);
    Attach_SmartPointer("LOOKER_Origin: GearPtr", &LOOKER_ORIGIN);
    Attach_SmartPointer("LOOKER_Weapon: GearPtr", &LOOKER_WEAPON);
    Attach_SmartPointer("LOOKER_GB: GameBoardPtr", &LOOKER_GB);
    Init_LookAround4QRL();
}

void FinishGFLookerModule() { LogModuleFinish("gflooker"); }
