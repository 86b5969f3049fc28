// Scene and service commands: where the player's team enters the next
// scene, time passing, props changing form, the pager and the memo browser,
// the map, sounds, and the service screens of a conversation.
#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/texutil.h"
#include "modes/services.h"
#include "script/arenascript.h"
#include "script/interact.h"
#include "ui/frontend.h"

// Carries out script commands that read their arguments from the front of event and then act in
// one of three ways. Some store a value in a global for later use, as the terrain and gate
// searches do; some open a service screen for the conversation's I_PC and I_NPC; the rest alter
// the source gear, the map or the display directly. Map commands do nothing without a board.
void ProcessSeekTerr(std::string& event, GameBoard* GB, GearPtr source) {
    SCRIPT_TERRAIN_TO_SEEK = Clamp16(ScriptValue(event, GB, source));
}

void ProcessSeekGate(std::string& event, GameBoard* GB, GearPtr source) {
    SCRIPT_GATE_TO_SEEK = Clamp16(ScriptValue(event, GB, source));
}

namespace {

// A missing word gives an empty string without any lookup in the source.
std::string NamedString(std::string& event, GearPtr source) {
    const std::string name = ExtractWord(event);
    return name.empty() ? std::string() : AS_GetString(source, name);
}

}  // namespace

void ProcessShop(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string wares = NamedString(event, source);
    OpenShop(GB, I_PC, I_NPC, wares);
}

void ProcessSchool(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string skills = NamedString(event, source);
    OpenSchool(GB, I_PC, I_NPC, skills);
}

void ProcessExpressDelivery(GameBoard* GB) { ExpressDelivery(GB, I_PC, I_NPC); }

void ProcessShuttle(GameBoard* GB) { OpenShuttle(GB, I_PC, I_NPC); }

void ProcessTime(std::string& event, GameBoard* GB, GearPtr source) { QuickTime(GB, ScriptValue(event, GB, source)); }

void ProcessTransform(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t n = ScriptValue(event, GB, source);
    if (!GearPresent(source)) {
        ReportScriptError("ERROR: Source is not found at Transfrom. ", source, "TRANSFORM", event);
        return;
    }
    static const char* const KEYS[] = {"ROGUECHAR",    "NAME",       "NAME_I18N",  "CALIBER",
                                       "CALIBER_I18N", "SDL_SPRITE", "SDL_COLORS"};
    for (const char* key : KEYS) {
        // The number is appended to each key: with n = 2, the text of NAME2 replaces NAME. A key
        // with no text for that form keeps its current value.
        const std::string text = AS_GetString(source, key + BStr(n));
        if (!text.empty()) SetSAtt(source->SA, std::string(key) + " <" + text + ">");
    }
    // The same number also serves as an index into NAG_DISPLAY, where the frame for the new form
    // is stored.
    SetNAtt(source->NA, NAG_DISPLAY, NAS_PRIMARYFRAME, NAttValue(source->NA, NAG_DISPLAY, Clamp16(n)));
    if (GB != nullptr) {
        RedrawTile(GB, source);
        UpdateShadowMap(GB);
    }
}

void ProcessMoreText(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string word = ExtractWord(event);
    const std::string name = GearPresent(source) ? AS_GetString(source, word) : std::string();
    if (name.empty()) return;
    // The name comes from data and saves: only a file of the series folder.
    if (!IsPlainFileName(name)) {
        std::string shown = name;
        for (char& ch : shown) {
            // The cast keeps bytes of 128 and above, as in multi-byte characters, from comparing
            // as negative and being replaced; only control bytes such as a line break become '?'.
            if (static_cast<unsigned char>(ch) < 32) ch = '?';
        }
        ErrorMessage_Fork("WARNING: ProcessMoreText() refuses the file name \"" + shown + "\"");
        return;
    }
    SAttPtr lines = LoadStringList(std::string(SERIES_DIRECTORY) + name);
    if (lines == nullptr) return;
    for (SAttPtr l = lines; l != nullptr; l = l->Next) {
        l->Info = FormatMessageString(l->Info, GB, source);
        if (l->Info.empty()) l->Info = " ";
    }
    // ArenaScriptRedraw takes no argument and is handed to the pager as a callback, so the board
    // must be set beforehand.
    ASRD_GameBoard = GB;
    MoreText(lines, 1, ArenaScriptRedraw);
    DisposeSAtt(lines);
    // The text programs repaint the map only when asked: the pager covered
    // it, so it is drawn again (a new scene's introduction would otherwise
    // leave the hero alone on a blank screen).
    ArenaScriptRedraw();
}

void ProcessMoreMemo(std::string& event, GameBoard* GB) {
    const std::string kind = ExtractWord(event);
    BrowseMemoType(GB, kind);
}

void ProcessUpdateProps(GameBoard* GB) {
    if (GB == nullptr) return;
    std::string trigger = "UPDATE";
    // Passing true offers the trigger to every kind of live gear; with false, props on the board
    // would be passed over.
    CheckTriggerAlongPath(trigger, GB, GB->Meks, true);
}

void ProcessDrawTerr(std::string& event, GameBoard* GB, GearPtr source) {
    // Separate statements fix the reading order x, y, terrain, and all three are consumed even if
    // the command is then rejected.
    const int32_t x = ScriptValue(event, GB, source);
    const int32_t y = ScriptValue(event, GB, source);
    const int32_t t = ScriptValue(event, GB, source);
    // Terrain numbers run from 1 to NUMTERR; anything else, or a spot off the map, leaves the tile
    // untouched.
    if (GB == nullptr || !OnTheMap(x, y) || t < 1 || t > NUMTERR) return;
    Tile& tile = GB->Map(x, y);
    tile.Terr = static_cast<int16_t>(t);
    // The changed tile becomes unseen again, even if the player had already discovered it.
    tile.Visible = false;
}

void ProcessMagicMap(GameBoard* GB) {
    if (GB == nullptr) return;
    // Map coordinates start at 1 and include XMAX and YMAX.
    for (int x = 1; x <= XMAX; ++x) {
        for (int y = 1; y <= YMAX; ++y) GB->Map(x, y).Visible = true;
    }
}

void ProcessSoundEffect(std::string& event) { PlaySoundEffect_Direct(ExtractWord(event)); }
