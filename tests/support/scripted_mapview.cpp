// The scripted front end's map view queries: answers a test sets, and a
// record of the mouse-cursor marker calls.
#include <string>
#include <vector>

#include "core/gears_base.h"
#include "tests/support/scripted_frontend.h"
#include "ui/mapview.h"

namespace scripted {
namespace {

// Answers the map view's questions from values a test has set and logs its play-screen operations
// as text. The setters fill the variables here, the free functions below read them, and the
// accessors return the logs by reference. MAP_CALLS keeps the order of the operations;
// MAP_GEAR_CALLS adds the gear pointer for focus, turn start and map setup. Everything lasts until
// ResetMapView.
Point MOUSE_TILE;
bool MOUSE_ON_MAP = false;
std::string SPRITE_NAME;
std::string COLOR_STRING;
UIColor TEAM_COLOR = UIColor::NeutralGrey;
std::vector<std::string> MOUSE_AT_TILE;
std::vector<std::string> MAP_CALLS;
std::vector<MapGearCall> MAP_GEAR_CALLS;

}  // namespace

// The position is stored even when onMap is false, so MouseMapPos and IsMouseOnMap answer
// independently.
void SetMouseMapPos(int16_t x, int16_t y, bool onMap) {
    MOUSE_TILE = Point{x, y, 0};
    MOUSE_ON_MAP = onMap;
}
void SetGearSpriteName(const std::string& name) { SPRITE_NAME = name; }
void SetTeamColorString(const std::string& colors) { COLOR_STRING = colors; }
void SetTeamColor(UIColor color) { TEAM_COLOR = color; }
const std::vector<std::string>& MouseAtTileCalls() { return MOUSE_AT_TILE; }
const std::vector<std::string>& MapDisplayCalls() { return MAP_CALLS; }
const std::vector<MapGearCall>& MapGearCalls() { return MAP_GEAR_CALLS; }

void ResetMapView() {
    MOUSE_TILE = Point{};
    MOUSE_ON_MAP = false;
    SPRITE_NAME.clear();
    COLOR_STRING.clear();
    TEAM_COLOR = UIColor::NeutralGrey;
    MOUSE_AT_TILE.clear();
    MAP_CALLS.clear();
    MAP_GEAR_CALLS.clear();
}

}  // namespace scripted

Point MouseMapPos() { return scripted::MOUSE_TILE; }
bool IsMouseOnMap() { return scripted::MOUSE_ON_MAP; }
void MouseAtTile(GameBoard*, int16_t x, int16_t y) {
    scripted::MOUSE_AT_TILE.push_back(std::to_string(x) + " " + std::to_string(y));
}
UIColor TeamColor(GameBoard* board, Gear* gear) {
    // Without a board or a gear the answer is grey, whatever SetTeamColor stored.
    return board == nullptr || gear == nullptr ? UIColor::NeutralGrey : scripted::TEAM_COLOR;
}
// A gear's own colours come first, as in the graphical front end.
std::string TeamColorString(GameBoard* board, Gear* gear) {
    if (gear == nullptr) return std::string();
    // This lookup comes before the board check, so a gear with its own colours keeps them on a
    // null board; only the scripted colours need a board.
    const std::string own = SAttValue(gear->SA, "SDL_COLORS");
    if (!own.empty()) return own;
    return board == nullptr ? std::string() : scripted::COLOR_STRING;
}
std::string GearSpriteName(GameBoard*, Gear* gear) { return gear == nullptr ? std::string() : scripted::SPRITE_NAME; }

// The play-screen operations are recorded, one line each.
void FocusOnMek(GameBoard*, Gear* mek) {
    // A null mek reads "Focus none" in the text log, but is still "Focus", with a null pointer, in
    // the gear log.
    scripted::MAP_CALLS.push_back(mek == nullptr ? "Focus none" : "Focus");
    scripted::MAP_GEAR_CALLS.push_back({"Focus", mek});
}
void IndicateTile(GameBoard*, int16_t x, int16_t y, int16_t z, bool primary) {
    scripted::MAP_CALLS.push_back("Indicate " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
                                  (primary ? " primary" : ""));
}
void IndicateTile(GameBoard*, Gear* mek, bool primary) {
    scripted::MAP_CALLS.push_back(std::string(mek == nullptr ? "Indicate none" : "Indicate gear") +
                                  (primary ? " primary" : ""));
}
void IndicateTile(GameBoard*, int16_t x, int16_t y) {
    // Two numbers only: "Indicate 3 4" here, against "Indicate 3 4 0" from the overload that takes
    // z.
    scripted::MAP_CALLS.push_back("Indicate " + std::to_string(x) + " " + std::to_string(y));
}
void BeginTurn(GameBoard*, Gear* mek) {
    scripted::MAP_CALLS.push_back("BeginTurn");
    scripted::MAP_GEAR_CALLS.push_back({"BeginTurn", mek});
}
void InitMapDisplay(GameBoard*, Gear* pc) {
    scripted::MAP_CALLS.push_back("InitMapDisplay");
    scripted::MAP_GEAR_CALLS.push_back({"InitMapDisplay", pc});
}
void FinalizeMapDisplay() { scripted::MAP_CALLS.push_back("FinalizeMapDisplay"); }
void DisplayConsoleHistory(GameBoard*) { scripted::MAP_CALLS.push_back("DisplayConsoleHistory"); }
