// Host functions: numeric and string attributes and the identity of gears
// (numbers 26 to 37).
//
// Reading is open on every gear.  Writing is not: a chip writes the move
// mode and string attributes only on its own tree (QRL_IsOwnTree), except
// the telecommunication attributes that chips pass to each other, which it
// may set on any gear; its notes in the per-scene group it may keep on any
// gear.  What a chip writes is bounded per gear: it grows no gear past
// QRL_LIMITS.ChipLinesPerGear string attributes (lines removed but not yet
// purged count), nor past QRL_LIMITS.TelecomKeysPerGear telecommunication
// keys; each write is charged by the list it walks, and the lines it puts on
// other gears count against its allocation budget.  A GUID crosses as the
// 38-character text of the saved-gear format, so a chip finds a gear again
// after a save and load.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "script/playwright.h"

namespace {

// NAttValue of the gear in a fixed group: gear, slot -> int 32.
int NAttInGroup(lua_State* L, const char* name, int16_t group) {
    GearPtr g = nullptr;
    int16_t slot = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16(L, 2, slot)) return QRL_IllegalArgument(L, name);
    lua_settop(L, 0);
    return QRL_PushInt(L, NAttValue(g->NA, group, slot));
}

// Mek_NAttValue_EpisodeData(gear, slot): the chip's per-scene notes.
int Mek_NAttValue_EpisodeData_glue(lua_State* L) {
    return NAttInGroup(L, "Mek_NAttValue_EpisodeData", NAG_EPISODEDATA);
}
// Mek_NAttValue_Location(gear, slot): position, heading and team.
int Mek_NAttValue_Location_glue(lua_State* L) { return NAttInGroup(L, "Mek_NAttValue_Location", NAG_LOCATION); }
// Mek_NAttValue_Action(gear, slot): move mode, move action, call time.
int Mek_NAttValue_Action_glue(lua_State* L) { return NAttInGroup(L, "Mek_NAttValue_Action", NAG_ACTION); }
// Mek_NAttValue_Personal(gear, slot).
int Mek_NAttValue_Personal_glue(lua_State* L) { return NAttInGroup(L, "Mek_NAttValue_Personal", NAG_PERSONAL); }
// Mek_NAttValue_Skill(gear, slot): the rank of a skill.
int Mek_NAttValue_Skill_glue(lua_State* L) { return NAttInGroup(L, "Mek_NAttValue_Skill", NAG_SKILL); }

// Mek_NAttValue(gear, group, slot).
int Mek_NAttValue_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t group = 0, slot = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16(L, 2, group) || !QRL_ArgInt16(L, 3, slot)) {
        return QRL_IllegalArgument(L, "Mek_NAttValue");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, NAttValue(g->NA, group, slot));
}

// Mek_SetNAtt_EpisodeData(gear, slot, value): sets a per-scene note on any
// gear; the entry, or nil when a 0 met no entry.
int Mek_SetNAtt_EpisodeData_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t slot = 0;
    int32_t value = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16(L, 2, slot) || !QRL_ArgInt32(L, 3, value)) {
        return QRL_IllegalArgument(L, "Mek_SetNAtt_EpisodeData");
    }
    lua_settop(L, 0);
    return QRL_PushRef(L, SetNAtt(g->NA, NAG_EPISODEDATA, slot, value));
}

// Mek_SetNAtt_Action_MoveMode(gear, value): sets the move mode of a gear of
// the chip's own tree; the entry, or nil when a 0 met no entry.
int Mek_SetNAtt_Action_MoveMode_glue(lua_State* L) {
    GearPtr g = nullptr;
    int32_t value = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt32(L, 2, value) || !QRL_IsOwnTree(L, g)) {
        return QRL_IllegalArgument(L, "Mek_SetNAtt_Action_MoveMode");
    }
    lua_settop(L, 0);
    return QRL_PushRef(L, SetNAtt(g->NA, NAG_ACTION, NAS_MOVEMODE, value));
}

// The key's first word: SetSAtt files a line under its first word, and the
// readers find a line only by a key directly followed by its "<", so the
// rest of a key of several words is dropped.
std::string FirstWord(const std::string& key) {
    std::string rest = key;
    return ExtractWord(rest);
}

// Telecommunication keys, compared as attribute keys are: without regard to
// case.
bool IsTelecommunicationKey(const std::string& key) {
    const std::string prefix = UpCase(QRL_TELECOMMUNICATION_TAG);
    return UpCase(key).compare(0, prefix.size(), prefix) == 0;
}

bool IsTelecommunicationLine(const std::string& line) {
    const std::string_view prefix = QRL_TELECOMMUNICATION_TAG;
    if (line.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// The lines of a gear's string attributes: all of them, and its
// telecommunication keys.
struct LineCount {
    int32_t All = 0;
    int32_t Telecom = 0;
};

LineCount CountLines(SAttPtr list) {
    LineCount count;
    for (SAttPtr a = list; a != nullptr; a = a->Next) {
        ++count.All;
        if (IsTelecommunicationLine(a->Info)) ++count.Telecom;
    }
    return count;
}

// The refusal of a line the gear has no room for; false.
bool RefuseLine(lua_State* L, const char* why) {
    if (QRL_MayLog(L)) ErrorMessage_Fork(std::string("ERROR: Mek_SetSAtt_glue(); ") + why);
    lua_settop(L, 0);
    return false;
}

// Whether the line may be written on the gear: a new key needs room; a line
// for another tree is charged to the chip's allocation budget.
bool RoomForLine(lua_State* L, GearPtr g, const std::string& key, const std::string& line, bool ownTree) {
    const bool adds = FindSAtt(g->SA, key) == nullptr && !RetrieveAString(line).empty();
    if (adds) {
        const LineCount count = CountLines(g->SA);
        if (count.All >= QRL_LIMITS.ChipLinesPerGear) {
            return RefuseLine(L, "The gear holds as many string attributes as a chip may give it.");
        }
        if (IsTelecommunicationKey(key) && count.Telecom >= QRL_LIMITS.TelecomKeysPerGear) {
            return RefuseLine(L, "The gear holds as many telecommunication keys as chips may give it.");
        }
    }
    if (!ownTree && !QRL_ChargeBytes(L, static_cast<int64_t>(line.size()))) {
        lua_settop(L, 0);
        return false;
    }
    return true;
}

// Reads and checks the arguments of Mek_SetSAtt and makes its line; false
// after the wrong-argument answer or a refusal.  A key without a word is refused: its
// line could never be found again, and every call would add one more.
bool SetSAttLine(lua_State* L, GearPtr& g, std::string& line) {
    std::string key, value;
    bool ok = QRL_ArgGear(L, 1, g) && QRL_ArgText(L, 2, key) && QRL_ArgText(L, 3, value);
    bool ownTree = false;
    if (ok) {
        key = FirstWord(key);
        ownTree = QRL_IsOwnTree(L, g);
        ok = !key.empty() && (ownTree || IsTelecommunicationKey(key));
    }
    if (ok) line = CutText(key + " <" + value + ">", 255);
    value.clear();
    value.shrink_to_fit();
    if (!ok) {
        key.clear();
        key.shrink_to_fit();
        QRL_IllegalArgument(L, "Mek_SetSAtt");
        return false;
    }
    const bool room = RoomForLine(L, g, key, line, ownTree);
    key.clear();
    key.shrink_to_fit();
    if (!room) return false;
    lua_settop(L, 0);
    return true;
}

// The work of a write: the gear's list, walked to find the key and to count
// its lines.  Charged before any text is made (the charge may raise).
void ChargeWrite(lua_State* L) {
    GearPtr g = nullptr;
    if (!QRL_ArgGear(L, 1, g)) return;
    int64_t nodes = 1;
    for (SAttPtr a = g->SA; a != nullptr; a = a->Next) ++nodes;
    QRL_ChargeWork(L, 2 * nodes);
}

// Mek_SetSAtt(gear, key, value): stores "key <value>" (an empty value
// removes the attribute); no results.
int Mek_SetSAtt_glue(lua_State* L) {
    ChargeWrite(L);
    GearPtr g = nullptr;
    std::string line;
    if (SetSAttLine(L, g, line)) SetSAtt(g->SA, line);
    return 0;
}

bool SAttOf(lua_State* L, std::string& value) {
    GearPtr g = nullptr;
    std::string key;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgText(L, 2, key)) {
        key.clear();
        key.shrink_to_fit();
        QRL_IllegalArgument(L, "Mek_SAttValue");
        return false;
    }
    lua_settop(L, 0);
    value = SAttValue(g->SA, key);
    return true;
}

// Mek_SAttValue(gear, key): the value, "" when absent.
int Mek_SAttValue_glue(lua_State* L) {
    std::string value;
    if (!SAttOf(L, value)) return 0;
    return QRL_PushText(L, std::move(value));
}

// Mek_GUID(gear): the GUID's text; "" for the null reference that
// GUID_to_Mek gives when it finds nothing.
int Mek_GUID_glue(lua_State* L) {
    if (lua_type(L, 1) == LUA_TLIGHTUSERDATA && lua_touserdata(L, 1) == nullptr) {
        lua_settop(L, 0);
        return QRL_PushText(L, std::string());
    }
    GearPtr g = nullptr;
    if (!QRL_ArgGear(L, 1, g)) return QRL_IllegalArgument(L, "Mek_GUID");
    lua_settop(L, 0);
    return QRL_PushText(L, GUIDToString(g->GUID));
}

// Depth first over the list: each gear, then its parts, then its carried
// items.  Gears marked for disposal are searched too.
GearPtr SeekGUID(GearPtr list, const PlatformGuid& guid) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (g->GUID == guid) return g;
        if (GearPtr found = SeekGUID(g->SubCom, guid)) return found;
        if (GearPtr found = SeekGUID(g->InvCom, guid)) return found;
    }
    return nullptr;
}

// Reads the arguments of GUID_to_Mek and finds the gear; false after the
// wrong-argument answer.  Every failed search is logged here.
bool FindByGUID(lua_State* L, GearPtr& found) {
    GameBoard* gb = nullptr;
    std::string text;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgText(L, 2, text)) {
        QRL_IllegalArgument(L, "GUID_to_Mek");
        return false;
    }
    lua_settop(L, 0);
    PlatformGuid guid{};
    if (text.empty() || !StringToGUID(text, guid)) {
        if (QRL_MayLog(L)) ErrorMessage_Fork("ERROR: GUID_to_Mek_glue(); The format of the GUID is wrong.");
        return true;
    }
    found = SeekGUID(gb->Meks, guid);
    if (found == nullptr && QRL_MayLog(L)) {
        ErrorMessage_Fork("ERROR: GUID_to_Mek_glue(); GUID " + text + " was not found.");
    }
    return true;
}

// GUID_to_Mek(board, GUID): the board's gear of that GUID; the null
// reference (never nil) when there is none.
int GUID_to_Mek_glue(lua_State* L) {
    GearPtr found = nullptr;
    if (!FindByGUID(L, found)) return 0;
    lua_pushlightuserdata(L, found);
    return 1;
}

constexpr std::array<QRL_GlueEntry, 12> ATTRIBUTE_GLUE = {{
    {"Mek_NAttValue_EpisodeData", Mek_NAttValue_EpisodeData_glue},
    {"Mek_NAttValue_Location", Mek_NAttValue_Location_glue},
    {"Mek_NAttValue_Action", Mek_NAttValue_Action_glue},
    {"Mek_NAttValue_Personal", Mek_NAttValue_Personal_glue},
    {"Mek_NAttValue_Skill", Mek_NAttValue_Skill_glue},
    {"Mek_NAttValue", Mek_NAttValue_glue},
    {"Mek_SetNAtt_EpisodeData", Mek_SetNAtt_EpisodeData_glue},
    {"Mek_SetNAtt_Action_MoveMode", Mek_SetNAtt_Action_MoveMode_glue},
    {"Mek_SetSAtt", Mek_SetSAtt_glue},
    {"Mek_SAttValue", Mek_SAttValue_glue},
    {"Mek_GUID", Mek_GUID_glue},
    {"GUID_to_Mek", GUID_to_Mek_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_AttributeGlue() { return ATTRIBUTE_GLUE; }
