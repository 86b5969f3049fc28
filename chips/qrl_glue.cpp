// The host API frame: registration, the argument readers, the stack dump and
// the chip services (numbers 1 to 8).  The other families live in their own
// binding files (qrl_glue_families.h); a number no family provides (a slip
// in a family's table) answers every call as a wrong argument.
#include "chips/qrl_glue.h"

#include <array>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/savegears.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"

namespace {

constexpr size_t MAX_TEXT = 255;

// The Lua text form of a number, made without the Lua library (which would
// allocate inside the chip's state).
std::string NumberText(lua_State* L, int index) {
    char buffer[64];
#if !defined(HV_LUA_JIT)
    if (lua_isinteger(L, index)) {
        std::snprintf(buffer, sizeof buffer, "%" PRId64, static_cast<int64_t>(lua_tointeger(L, index)));
        return buffer;
    }
#endif
    const double v = lua_tonumber(L, index);
    if (std::isnan(v)) return (std::signbit(v) && !qrl_lua::kIsLuaJit) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::snprintf(buffer, sizeof buffer, "%.14g", v);
    std::string text = buffer;
    // Lua 5.3 marks a float that looks like an integer with ".0".
    if (!qrl_lua::kIsLuaJit && text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

// A Lua string as a host text of at most 255 bytes.
std::string HostText(const char* s, size_t len) { return CutText(std::string(s, len < MAX_TEXT + 8 ? len : MAX_TEXT + 8), MAX_TEXT); }

// One stack slot's dump line.
std::string PrintStackItem(lua_State* L, int index) {
    const int type = lua_type(L, index);
    std::string line = "INFO: index " + BStr(index) + "; type " + lua_typename(L, type);
    std::string value;
    switch (type) {
        case LUA_TBOOLEAN: value = BStr(lua_toboolean(L, index) != 0); break;
        case LUA_TNUMBER: value = BStr(static_cast<double>(lua_tonumber(L, index))); break;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            value = HostText(s, len);
            break;
        }
        case LUA_TLIGHTUSERDATA:
        case LUA_TFUNCTION:
        case LUA_TTHREAD: value = BStr(lua_topointer(L, index)); break;
        case LUA_TUSERDATA: value = BStr(static_cast<const void*>(lua_touserdata(L, index))); break;
        default: return line + ";";
    }
    return line + "; \"" + value + "\"";
}

void DumpInDebugBuilds(lua_State* L) {
    if (IsDebugBuild()) QRL_PrintStack_glue(L);
}

// Debug builds log the line and show it; release builds only show it.
void SendChipLine(const std::string& line) {
    if (IsDebugBuild()) ErrorMessage_Fork(line);
    DialogMSG(line);
}

std::string TraceLine(const char* head, GameBoard* board, GearPtr gear, const std::string& text) {
    return std::string(head) + TimeString(board->ComTime) + " Mek(" + GetMekName_for_Trace(gear) + ") " + text;
}

// ---- The chip services -------------------------------------------------------

// Reads board, gear and text; false (after the wrong-argument answer) when
// one of them fails.
bool ReadBoardGearText(lua_State* L, const char* name, GameBoard*& board, GearPtr& gear, std::string& text) {
    if (QRL_ArgBoard(L, 1, board) && QRL_ArgGear(L, 2, gear) && QRL_ArgText(L, 3, text)) {
        lua_settop(L, 0);
        return true;
    }
    QRL_IllegalArgument(L, name);
    return false;
}

int PrintTraceMessage_glue(lua_State* L) {
    GameBoard* board = nullptr;
    GearPtr gear = nullptr;
    std::string text;
    if (!ReadBoardGearText(L, "PrintTraceMessage", board, gear, text)) return 0;
    // A line past the chip's log cap is dropped (and counted).
    if (DEBUG_TRACEQRL && QRL_InTeam1(gear) && QRL_MayLog(L)) SendChipLine(TraceLine("TRACE: ", board, gear, text));
    return 0;
}

int PrintTracer_glue(lua_State* L) {
    GameBoard* board = nullptr;
    GearPtr gear = nullptr;
    std::string text;
    if (!ReadBoardGearText(L, "PrintTracer", board, gear, text)) return 0;
    if (DEBUG_TRACEQRL && QRL_InTeam1(gear)) QRL_Viewer_ShowTracer(text);
    return 0;
}

int PrintErrorMessage_glue(lua_State* L) {
    GameBoard* board = nullptr;
    GearPtr gear = nullptr;
    std::string text;
    if (!ReadBoardGearText(L, "PrintErrorMessage", board, gear, text)) return 0;
    if (QRL_InTeam1(gear) && QRL_MayLog(L)) SendChipLine(TraceLine("ERROR: ", board, gear, text));
    return 0;
}

int GetMekName_for_Trace_glue(lua_State* L) {
    GearPtr gear = nullptr;
    if (!QRL_ArgGear(L, 1, gear)) return QRL_IllegalArgument(L, "GetMekName_for_Trace");
    lua_settop(L, 0);
    return QRL_PushText(L, GetMekName_for_Trace(gear));
}

int GetSuspendFileName_glue(lua_State* L) {
    GameBoard* board = nullptr;
    GearPtr gear = nullptr;
    if (!QRL_ArgBoard(L, 1, board) || !QRL_ArgGear(L, 2, gear)) return QRL_IllegalArgument(L, "GetSuspendFileName");
    lua_settop(L, 0);
    return QRL_PushText(L, GetSuspendFileName(board, gear));
}

int SetChipMode_glue(lua_State* L) {
    GameBoard* board = nullptr;
    GearPtr gear = nullptr;
    int16_t mode = 0;
    if (!QRL_ArgBoard(L, 1, board) || !QRL_ArgGear(L, 2, gear) || !QRL_ArgInt16(L, 3, mode)) {
        return QRL_IllegalArgument(L, "SetChipMode");
    }
    lua_settop(L, 0);
    SetSAtt(gear->SA, std::string(QRL_CHIPMODE_TAG) + " <" + BStr(mode) + ">");
    const bool counted = SAttValueToInt(gear->SA, QRL_CHIPMODE_LOOPCOUNT_TAG) > 0;
    lua_pushboolean(L, counted ? 1 : 0);
    return 1;
}

int RetrieveAString_glue(lua_State* L) {
    std::string text;
    if (!QRL_ArgText(L, 1, text)) return QRL_IllegalArgument(L, "RetrieveAString");
    lua_settop(L, 0);
    std::string value = RetrieveAString(text);
    text.clear();
    text.shrink_to_fit();
    return QRL_PushText(L, std::move(value));
}

// ---- The table -------------------------------------------------------------

constexpr const char* GLUE_NAMES[QRL_GLUE_COUNT] = {
    "PrintStack", "PrintTraceMessage", "PrintTracer", "PrintErrorMessage", "GetMekName_for_Trace",
    "GetSuspendFileName", "SetChipMode", "RetrieveAString",
    // board, terrain and gear records
    "GB_ComTime", "GB_Scale", "GB_Map_Terr", "GB_Scene", "GB_Meks", "TerrMan_Altitude", "TerrMan_Obscurement",
    "Mek_G", "Mek_S", "Mek_V", "Mek_Scale", "Mek_Stat", "Mek_Name", "Mek_SubCom", "Mek_InvCom", "Mek_Next",
    "Mek_Parent", "Mek_NAttValue_EpisodeData", "Mek_NAttValue_Location", "Mek_NAttValue_Action",
    "Mek_NAttValue_Personal", "Mek_NAttValue_Skill", "Mek_NAttValue", "Mek_SetNAtt_EpisodeData",
    "Mek_SetNAtt_Action_MoveMode", "Mek_SetSAtt", "Mek_SAttValue", "Mek_GUID", "GUID_to_Mek", "IsMasterGear",
    "FindRoot", "IsSubCom", "IsInvCom",
    // damage, teams, skills, map and movement
    "CalcMoveTime", "WeaponDC", "GearCurrentDamage", "GearMaxDamage", "GearCurrentArmor", "GearMaxArmor",
    "PercentDamaged", "NotDestroyed", "Destroyed", "TotalRepairableDamage", "AreEnemies_TT", "AreEnemies_MM",
    "TeamSkill", "BaseMoveRate_withMode", "BaseMoveRate_CurrentMode", "SkillValue", "AreAllies_TT",
    "AreAllies_MM", "IsSafeArea", "GearCurrentLocation", "OnTheMap_XY", "OnTheMap_Mek", "MekAltitude",
    "FindBlockerXYZ", "UpdateShadowMap_for_General", "TileBlocksLOS_for_General", "GearDestination",
    "IsObstacle", "MoveBlocked_for_General", "IsBlocked_for_General", "IsInCover_for_General", "DoorPresent",
    "JumpTime", "MoveLegal_withMode", "MoveLegal_CurrentMode", "LocateTeam_GB",
    // weapons, sight, lookup and character
    "CheckConversionSystem", "ReadyToFire", "Range_MM", "WeaponRange", "RangeCheck_Mek", "RangeArcCheck_Mek",
    "LocatePilot", "GearOperational", "GearActive", "TeamCanSeeTarget", "MekCanSeeTarget", "LocateMekByUID",
    "SeekGear", "SeekGearByName", "SeekGearByPilotName", "CharCurrentMental", "ReactionTime", "IsSexy",
    // ammunition, separation, transformation and actions
    "TeamOrders", "AmmoPresent", "AmmoSpent", "NeedAmmo", "GoodAmmo", "InstallAmmo", "ReloadAmmo",
    "Remaining_of_Ammo", "MaxSeparableMode", "IsSeparable", "SeparateWait", "MaxTransformableMode",
    "Transform_CurrentForm", "TransformWait", "TransformGS", "WaitAMinute", "PrepAction", "GearUp", "RollStep",
    "AIRepair", "NPC_Flirtation", "NPC_Chatting", "AI_Eject", "SafeToFire", "WGoodness", "AIAttacker",
    "AttackerFrontEnd", "DoTransformation", "DoPurgeParts", "NPC_CombatTaunt", "NPC_Speaks", "SoundEffect"};

// A host function no family provides: every call is answered as for a
// wrong argument.
template <int N>
int NotYetBuilt_glue(lua_State* L) {
    return QRL_IllegalArgument(L, GLUE_NAMES[N]);
}

constexpr QRL_GlueFunction SERVICES[] = {
    QRL_PrintStack_glue,    PrintTraceMessage_glue,    PrintTracer_glue,   PrintErrorMessage_glue,
    GetMekName_for_Trace_glue, GetSuspendFileName_glue, SetChipMode_glue, RetrieveAString_glue};
constexpr int SERVICE_COUNT = sizeof SERVICES / sizeof SERVICES[0];

template <int... N>
constexpr std::array<QRL_GlueEntry, QRL_GLUE_COUNT> MakeTable(std::integer_sequence<int, N...>) {
    return {QRL_GlueEntry{GLUE_NAMES[N], N < SERVICE_COUNT ? SERVICES[N < SERVICE_COUNT ? N : 0]
                                                             : &NotYetBuilt_glue<N>}...};
}

// The families' entries put at their numbers over the stand-ins.  An entry
// whose name is not in the order is a slip in its family's table: it is left
// out, and the stand-in at the intended number keeps answering, which the
// tests of that family show.
std::array<QRL_GlueEntry, QRL_GLUE_COUNT> BuildTable() {
    std::array<QRL_GlueEntry, QRL_GLUE_COUNT> table = MakeTable(std::make_integer_sequence<int, QRL_GLUE_COUNT>{});
    using Family = std::span<const QRL_GlueEntry> (*)();
    constexpr Family FAMILIES[] = {QRL_BoardGlue, QRL_GearGlue, QRL_AttributeGlue,
                                   QRL_DamageGlue, QRL_TeamGlue, QRL_MapGlue,
                                   QRL_WeaponGlue, QRL_ActionGlue};
    for (Family family : FAMILIES) {
        for (const QRL_GlueEntry& entry : family()) {
            for (QRL_GlueEntry& slot : table) {
                if (std::string_view(slot.Name) == entry.Name) slot.Function = entry.Function;
            }
        }
    }
    return table;
}
// Where QRL_PushText keeps a text while Lua copies it.
std::string PUSHED_TEXT;

}  // namespace

// The families' tables are constant data, so they are ready before this runs.
const std::array<QRL_GlueEntry, QRL_GLUE_COUNT> QRL_GLUE_TABLE = BuildTable();

bool QRL_attach_glue(lua_State* L) {
    if (L == nullptr) return false;
    for (const QRL_GlueEntry& entry : QRL_GLUE_TABLE) lua_register(L, entry.Name, entry.Function);
    return true;
}

// Each line of a dump the chip causes counts against its log cap.
int QRL_PrintStack_glue(lua_State* L) {
    if (L == nullptr) {
        ErrorMessage_Fork("INFO: --- QRL_PrintStack_glue(NIL) ---");
        return 0;
    }
    if (QRL_MayLog(L)) ErrorMessage_Fork("INFO: --- QRL_PrintStack_glue() stack dump begin ---");
    for (int i = lua_gettop(L); i >= 1; --i) {
        if (QRL_MayLog(L)) ErrorMessage_Fork(PrintStackItem(L, i));
    }
    if (QRL_MayLog(L)) ErrorMessage_Fork("INFO: --- QRL_PrintStack_glue() stack dump end ---");
    return 0;
}

std::string GetMekName_for_Trace(GearPtr gear) { return FullGearName(LocatePilot(gear)) + ":" + FullGearName(gear); }

namespace {

// The chip a gear runs, for its suspend-file name: the one its open state
// was opened with, else its "QRL" value when that is a chip name, else the
// default chip.  Quiet: QRL_ChipNameOf logs the refusal when the chip opens.
std::string SuspendChipName(GearPtr gear) {
    std::string name = QRL_OpenChipName(static_cast<lua_State*>(gear->QRL));
    if (!name.empty()) return name;
    name = SAttValue(gear->SA, QRL_FILENAME_TAG);
    const std::string prefix = QRL_FILEPREFIX;
    if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0 && IsPlainFileName(name)) return name;
    return prefix + QRL_FILE_DEFAULT;
}

// The 32 hexadecimal digits of the gear's GUID.
std::string GuidDigits(GearPtr gear) {
    std::string digits;
    for (char c : GUIDToString(gear->GUID)) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    return digits;
}

}  // namespace

std::string GetSuspendFileName(GameBoard* board, GearPtr gear) {
    if (board == nullptr || gear == nullptr) return "";
    std::string pilot = SAttValue(gear->SA, QRL_PILOT_TAG);
    if (pilot.empty()) pilot = SAttValue(gear->SA, "PILOT");
    if (pilot.empty()) pilot = GearName(LocatePilot(gear));
    if (pilot.empty()) return "";
    const std::string& base = board->ArenaMode ? SAVE_UNIT_BASE : SAVE_CAMPAIGN_BASE;
    return base + TextEncode(board->CampaignName) + "." + TextEncode(SuspendChipName(gear)) + "." +
           GuidDigits(gear) + QRL_SUSPENDFILEEXTNAME;
}

bool QRL_ArgGear(lua_State* L, int index, GearPtr& out) {
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA) return false;
    const Gear* g = static_cast<const Gear*>(lua_touserdata(L, index));
    if (!IsLiveGear(g)) return false;
    out = const_cast<GearPtr>(g);
    return true;
}

bool QRL_ArgBoard(lua_State* L, int index, GameBoard*& out) {
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA) return false;
    GameBoard* b = static_cast<GameBoard*>(lua_touserdata(L, index));
    if (!IsLiveBoard(b)) return false;
    out = b;
    return true;
}

bool QRL_ArgInt(lua_State* L, int index, int64_t min, int64_t max, int64_t& out) {
#if defined(HV_LUA_JIT)
    if (!lua_isnumber(L, index)) return false;
    const double d = lua_tonumber(L, index);
    // The library's conversion truncates toward zero; test the range first.
    if (!(d > static_cast<double>(min) - 1.0 && d < static_cast<double>(max) + 1.0)) return false;
    out = static_cast<int64_t>(lua_tointeger(L, index));
    return out >= min && out <= max;
#else
    if (lua_type(L, index) != LUA_TNUMBER || !lua_isinteger(L, index)) return false;
    const int64_t v = static_cast<int64_t>(lua_tointeger(L, index));
    if (v < min || v > max) return false;
    out = v;
    return true;
#endif
}

bool QRL_ArgInt16(lua_State* L, int index, int16_t& out) {
    int64_t v = 0;
    if (!QRL_ArgInt(L, index, INT16_MIN, INT16_MAX, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

bool QRL_ArgInt32(lua_State* L, int index, int32_t& out) {
    int64_t v = 0;
    if (!QRL_ArgInt(L, index, INT32_MIN, INT32_MAX, v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool QRL_ArgText(lua_State* L, int index, std::string& out) {
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        out = HostText(s, len);
        return true;
    }
    if (type == LUA_TNUMBER) {
        out = NumberText(L, index);
        return true;
    }
    return false;
}

bool QRL_ArgBool(lua_State* L, int index, bool& out) {
    if (lua_type(L, index) != LUA_TBOOLEAN) return false;
    out = lua_toboolean(L, index) != 0;
    return true;
}

int QRL_IllegalArgument(lua_State* L, const char* luaName) {
    if (QRL_MayLog(L)) {
        ErrorMessage_Fork(std::string("ERROR: ") + luaName + "_glue(); Illigal argument.");
        DumpInDebugBuilds(L);
    }
    lua_settop(L, 0);
    return 0;
}

int QRL_PushText(lua_State* L, std::string&& text) {
    PUSHED_TEXT = std::move(text);
    lua_pushlstring(L, PUSHED_TEXT.data(), PUSHED_TEXT.size());
    return 1;
}

int QRL_PushRef(lua_State* L, const void* record) {
    if (record == nullptr) {
        lua_pushnil(L);
    } else {
        lua_pushlightuserdata(L, const_cast<void*>(record));
    }
    return 1;
}

bool QRL_ArgCoord(lua_State* L, int index, int16_t& out) { return QRL_ArgInt16In(L, index, 1, XMAX, out); }

bool QRL_ArgInt16In(lua_State* L, int index, int16_t min, int16_t max, int16_t& out) {
    int64_t v = 0;
    if (!QRL_ArgInt(L, index, min, max, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

int QRL_PushInt(lua_State* L, int64_t value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return 1;
}

int QRL_PushBool(lua_State* L, bool value) {
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

bool QRL_IsOwnTree(lua_State* L, GearPtr gear) {
    GearPtr own = QRL_RunningGear(L);
    if (own == nullptr || gear == nullptr) return false;
    GearPtr root = FindRoot(own);
    return root != nullptr && FindRoot(gear) == root;
}
