// The map editor.  The screen work goes through the front end: the play
// screen with the board (the map alone in the text programs), the cursor
// marked with IndicateTile, the mouse target with MouseAtTile and the
// editor's panel.  The text programs have no mouse and no wheel, so those
// commands are offered only in the graphical program.
#include "modes/mapedit.h"

#include <fstream>
#include <sstream>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/hvparser.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/userfiles.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "script/arenascript.h"
#include "ui/frontend.h"
#include "ui/infopanels.h"
#include "ui/keys.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/textentry.h"

namespace {

constexpr const char* SAVE_PROMPT = "Enter filename - format \"MAP_*.txt\"";
constexpr const char* MAP_FILE_PATTERN = "Series\\*MAP_*.txt";
constexpr const char* MAP_NAME_HEAD = "MAP_";
constexpr const char* MAP_NAME_TAIL = ".txt";

// The eight direction commands in the order of ANGDIR.
constexpr int DIRECTION_COMMANDS[8] = {KMC_EAST, KMC_SOUTHEAST, KMC_SOUTH, KMC_SOUTHWEST,
                                       KMC_WEST, KMC_NORTHWEST, KMC_NORTH, KMC_NORTHEAST};

// The board the load menu's redraw shows; set only while EditMap runs.
GameBoard* EDIT_GB = nullptr;

bool IsGraphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

// The play screen: the whole screen in the graphical program, the map in
// the text programs.
void DrawEditScreen(GameBoard* gb) {
    if (IsGraphical()) {
        SDLCombatDisplay(gb);
    } else {
        DisplayMap(gb);
    }
}

void EditScreenRedraw() {
    if (EDIT_GB != nullptr) DrawEditScreen(EDIT_GB);
}

void MarkAllTiles(GameBoard* gb, bool visible) {
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Visible = visible;
    }
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && UpCase(text.substr(text.size() - tail.size())) == UpCase(tail);
}

bool HasControlByte(const std::string& text) {
    for (char c : text) {
        if (static_cast<uint8_t>(c) < 32) return true;
    }
    return false;
}

void Refuse(const std::string& routine, const std::string& name) {
    ErrorMessage_Fork("WARNING: " + routine + "() refuses the map file name " + Quoted(MaskControlBytes(name)) +
                      ": only a name of the form MAP_*.txt inside Series\\ is taken.");
}

// The pen after a wheel step up (+1) or down (-1), wrapping within
// 1..NUMTERR.
int16_t NextPen(int16_t pen, int step) {
    int p = pen + step;
    if (p > NUMTERR) p = 1;
    if (p < 1) p = NUMTERR;
    return static_cast<int16_t>(p);
}

// The pointer's mark lies on its tile's surface, so it is set again once
// the tile under it has changed height.
void Paint(GameBoard* gb, const MapEditState& s) {
    gb->Map(s.X, s.Y).Terr = s.Pen;
    if (s.X == s.TX && s.Y == s.TY) MouseAtTile(gb, s.TX, s.TY);
}

void MoveCursor(GameBoard* gb, MapEditState& s, int d) {
    RedrawTile(gb, s.X, s.Y);
    const int nx = s.X + ANGDIR[d].X;
    const int ny = s.Y + ANGDIR[d].Y;
    if (OnTheMap(nx, ny)) {
        s.X = static_cast<int16_t>(nx);
        s.Y = static_cast<int16_t>(ny);
    }
    RedrawTile(gb, s.TX, s.TY);
    s.TX = s.X;
    s.TY = s.Y;
    s.MouseMoved = false;
}

// A click: over the map (and with no menu open) it takes the cursor and the
// target to the tile under the pointer; the left button then paints the
// cursor tile wherever the pointer was.
void Click(GameBoard* gb, MapEditState& s, bool paint) {
    if (IsMouseOnMap() && !ISMENUACTIVE) {
        s.MouseMoved = true;
        RedrawTile(gb, s.X, s.Y);
        const Point p = MouseMapPos();
        if (OnTheMap(p.X, p.Y)) {
            s.X = s.TX = p.X;
            s.Y = s.TY = p.Y;
        }
    }
    if (paint) Paint(gb, s);
}

void PointerMoved(GameBoard* gb, MapEditState& s) {
    if (IsMouseOnMap() && !ISMENUACTIVE) {
        s.MouseMoved = true;
        RedrawTile(gb, s.TX, s.TY);
        const Point p = MouseMapPos();
        if (OnTheMap(p.X, p.Y)) {
            s.TX = p.X;
            s.TY = p.Y;
        }
    }
    MouseAtTile(gb, s.TX, s.TY);
}

int DirectionOfKey(uint8_t key) {
    for (int d = 0; d < 8; ++d) {
        if (key == KEYMAP[DIRECTION_COMMANDS[d]].KCODE) return d;
    }
    return -1;
}

// Acts on one key of the editor's table; a null key does nothing.
void EditKey(GameBoard* gb, MapEditState& s, uint8_t key) {
    if (key == KBD_NONE) return;
    const bool graphical = IsGraphical();
    const int d = DirectionOfKey(key);
    if (d >= 0) {
        MoveCursor(gb, s, d);
    } else if (key == ']' || (graphical && key == KEYMAP[KMC_BUTTONWDOWN].KCODE)) {
        s.Pen = NextPen(s.Pen, 1);
    } else if (key == '[' || (graphical && key == KEYMAP[KMC_BUTTONWUP].KCODE)) {
        s.Pen = NextPen(s.Pen, -1);
    } else if (key == ' ') {
        Paint(gb, s);
    } else if (graphical && key == RPK_MOUSEBUTTON) {
        Click(gb, s, true);
    } else if (graphical && key == RPK_RIGHTBUTTON) {
        Click(gb, s, false);
    } else if (graphical && key == RPK_MOUSEMOTION) {
        PointerMoved(gb, s);
    } else if (key == 'S') {
        SaveMap(gb);
    } else if (key == 'L') {
        LoadMap(gb);
        MouseAtTile(gb, s.TX, s.TY);
    } else if (key == 'C') {
        ClearMap(gb, s.Pen);
        MouseAtTile(gb, s.TX, s.TY);
    }
}

// Writes the board's tiles under the name; false (logged, the old file as
// it was) when the file cannot be written.
bool WriteMapFile(GameBoard* gb, const std::string& path) {
    std::ostringstream out;
    WriteMap(gb->Map, out);
    if (PlatformWriteFileAtomic(NativePath(path), out.str())) return true;
    ErrorMessage_Fork("WARNING: SaveMap() cannot write " + Quoted(MaskControlBytes(path)) + "; the old file stays.");
    return false;
}

// Whether an existing map of that name may be replaced.
bool MayOverwrite(GameBoard* gb, const std::string& name, const std::string& path) {
    if (!PlatformFileExists(NativePath(path))) return true;
    return YesNoMenu(gb, ReplaceHash(I18N_MsgString("SaveMap", "Overwrite"), name),
                     I18N_MsgString("SaveMap", "OverwriteYes"), I18N_MsgString("SaveMap", "OverwriteNo"));
}

void SaveUnderName(GameBoard* gb, const std::string& name) {
    if (!IsMapFileName(name)) {
        Refuse("SaveMap", name);
        DialogMSG(I18N_MsgString("SaveMap", "BadName"));
        return;
    }
    const std::string path = SERIES_DIRECTORY + name;
    if (!MayOverwrite(gb, name, path)) return;
    if (!WriteMapFile(gb, path)) DialogMSG(I18N_MsgString("SaveMap", "Cannot"));
}

// Reads the chosen map into a fresh map; false (logged) when the file
// cannot be opened or its record is not complete and sound.
bool ReadMapFile(const std::string& path, Location& map) {
    // Through the user-file reader: a folder, FIFO or device put in the
    // map's place is refused at once instead of blocking the editor.
    std::string text;
    if (!ReadUserFile("LoadMap", path, GEAR_FILE_CAP, text)) {
        ErrorMessage_Fork("WARNING: LoadMap() cannot read " + Quoted(MaskControlBytes(path)) + "; the map stays.");
        return false;
    }
    TextViewStream in(text);
    bool sound = false;
    map = ReadMap(in, sound);
    // A damaged record has been described by ReadMap already.
    if (!sound) ErrorMessage_Fork("WARNING: LoadMap() keeps the map: " + Quoted(MaskControlBytes(path)) + " is damaged.");
    return sound;
}

}  // namespace

bool IsMapFileName(const std::string& name) {
    const std::string head = MAP_NAME_HEAD;
    const std::string tail = MAP_NAME_TAIL;
    if (!IsPlainFileName(name) || name.find("..") != std::string::npos || HasControlByte(name)) return false;
    if (name.size() < head.size() + tail.size()) return false;
    return UpCase(name.substr(0, head.size())) == UpCase(head) && EndsWithIgnoringCase(name, tail);
}

void SaveMap(GameBoard* gb) {
    if (gb == nullptr) return;
    const std::string name = GetStringFromUser(SAVE_PROMPT, nullptr);
    MarkAllTiles(gb, false);
    if (!name.empty()) SaveUnderName(gb, name);
    MarkAllTiles(gb, true);
    DrawEditScreen(gb);
}

void LoadMap(GameBoard* gb) {
    if (gb == nullptr) return;
    RPGMenu* menu = CreateRPGMenu(UIColor::MenuItem, UIColor::MenuSelect, UIZone::ZONE_MENU);
    BuildFileMenu(menu, MAP_FILE_PATTERN);
    const std::string name = SelectFile(menu, EditScreenRedraw);
    DisposeRPGMenu(menu);
    if (name.empty()) return;
    // The listing gives decoded names, which could hold a separator.
    if (!IsPlainFileName(name) || name.find("..") != std::string::npos || HasControlByte(name)) {
        Refuse("LoadMap", name);
        DialogMSG(I18N_MsgString("LoadMap", "Damaged"));
        return;
    }
    Location map;
    if (!ReadMapFile(SERIES_DIRECTORY + name, map)) {
        DialogMSG(I18N_MsgString("LoadMap", "Damaged"));
        return;
    }
    gb->Map = map;
    MarkAllTiles(gb, true);
    DrawEditScreen(gb);
}

void ClearMap(GameBoard* gb, int16_t terrain) {
    if (gb == nullptr || terrain < 1 || terrain > NUMTERR) return;
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) gb->Map(x, y).Terr = terrain;
    }
}

void EditMap() {
    GameBoard* gb = NewMap();
    if (gb == nullptr) return;
    ClearMap(gb, 1);
    MarkAllTiles(gb, true);
    gb->ComTime = -1;
    EDIT_GB = gb;
    MapEditState s;

    DrawEditScreen(gb);
    MouseAtTile(gb, s.TX, s.TY);
    RedrawTile(gb, s.TX, s.TY);
    IndicateTile(gb, s.X, s.Y);
    MapEditInfo(s.Pen, 1, s.X, s.Y);

    uint8_t key = 0;
    do {
        DrawEditScreen(gb);
        IndicateTile(gb, s.X, s.Y);
        MapEditInfo(s.Pen, 1, s.X, s.Y);
        HVFlip();
        key = RPGKey();
        EditKey(gb, s, key);
    } while (key != 'Q');

    EDIT_GB = nullptr;
    DisposeMap(gb);
}

void InitMapEditModule() { LogModuleStart("mapedit"); }

void FinishMapEditModule() {
    EDIT_GB = nullptr;
    LogModuleFinish("mapedit");
}

void ResetMapEditModule() { EDIT_GB = nullptr; }
