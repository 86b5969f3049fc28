// Host functions: weapons, range, sight, lookup and character values
// (numbers 78 to 95).  All of them only read, so any live gear is taken;
// each forwards to its rule, except SeekGearByPilotName, which walks one
// list itself.  The three truth values of ReadyToFire are booleans only.
#include <array>

#include "board/locale.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "combat/action.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "script/interact.h"

namespace {

bool OneGear(lua_State* L, const char* name, GearPtr& gear) {
    if (!QRL_ArgGear(L, 1, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads board, gear, gear; false after the wrong-argument answer.
bool BoardGearGear(lua_State* L, const char* name, GameBoard*& gb, GearPtr& a, GearPtr& b) {
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, a) || !QRL_ArgGear(L, 3, b)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads board, master, weapon, target.
bool BoardMasterWeaponTarget(lua_State* L, const char* name, GameBoard*& gb, GearPtr& mek, GearPtr& weapon,
                             GearPtr& target) {
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, mek) || !QRL_ArgGear(L, 3, weapon) ||
        !QRL_ArgGear(L, 4, target)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// CheckConversionSystem(gear): the mecha may change form now.
int CheckConversionSystem_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "CheckConversionSystem", g) ? QRL_PushBool(L, CheckConversionSystem(g, false)) : 0;
}

// ReadyToFire(board, gear, weapon, form lock, loaded ammunition, recharge).
int ReadyToFire_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr;
    bool form = false, ammo = false, time = false;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, g) || !QRL_ArgGear(L, 3, w) || !QRL_ArgBool(L, 4, form) ||
        !QRL_ArgBool(L, 5, ammo) || !QRL_ArgBool(L, 6, time)) {
        return QRL_IllegalArgument(L, "ReadyToFire");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, ReadyToFire(gb, g, w, form, ammo, time));
}

// Range_MM(board, gear, gear): distance in tiles.
int Range_MM_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr a = nullptr, b = nullptr;
    return BoardGearGear(L, "Range_MM", gb, a, b) ? QRL_PushInt(L, Range(gb, a, b)) : 0;
}

// WeaponRange(board, weapon): reach in tiles.
int WeaponRange_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr w = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, w)) return QRL_IllegalArgument(L, "WeaponRange");
    lua_settop(L, 0);
    return QRL_PushInt(L, WeaponRange(gb, w));
}

// RangeCheck_Mek(board, gear, weapon, target): the target is within reach.
int RangeCheck_Mek_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, t = nullptr;
    return BoardMasterWeaponTarget(L, "RangeCheck_Mek", gb, g, w, t) ? QRL_PushBool(L, RangeCheck(gb, g, w, t))
                                                                      : 0;
}

// RangeArcCheck_Mek(board, gear, weapon, target): reach, arc and line of fire.
int RangeArcCheck_Mek_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, t = nullptr;
    return BoardMasterWeaponTarget(L, "RangeArcCheck_Mek", gb, g, w, t)
               ? QRL_PushBool(L, RangeArcCheck(gb, g, w, t))
               : 0;
}

// LocatePilot(gear): the character controlling it, nil for none.
int LocatePilot_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "LocatePilot", g) ? QRL_PushRef(L, LocatePilot(g)) : 0;
}

int GearOperational_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearOperational", g) ? QRL_PushBool(L, GearOperational(g)) : 0;
}

int GearActive_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearActive", g) ? QRL_PushBool(L, GearActive(g)) : 0;
}

// TeamCanSeeTarget(board, team, target).
int TeamCanSeeTarget_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t team = 0;
    GearPtr t = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, team) || !QRL_ArgGear(L, 3, t)) {
        return QRL_IllegalArgument(L, "TeamCanSeeTarget");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, TeamCanSeeTarget(gb, int32_t{team}, t));
}

// MekCanSeeTarget(board, observer, target).
int MekCanSeeTarget_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, t = nullptr;
    return BoardGearGear(L, "MekCanSeeTarget", gb, g, t) ? QRL_PushBool(L, MekCanSeeTarget(gb, g, t)) : 0;
}

// LocateMekByUID(board, id): nil for 0 and for an id no gear has.
int LocateMekByUID_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t id = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, id)) return QRL_IllegalArgument(L, "LocateMekByUID");
    lua_settop(L, 0);
    return QRL_PushRef(L, id == 0 ? nullptr : LocateMekByUID(gb, int32_t{id}));
}

// SeekGear(gear, kind, subtype): a part or item of that kind inside it.
int SeekGear_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t kind = 0, subtype = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16(L, 2, kind) || !QRL_ArgInt16(L, 3, subtype)) {
        return QRL_IllegalArgument(L, "SeekGear");
    }
    lua_settop(L, 0);
    return QRL_PushRef(L, SeekGear(g, kind, subtype));
}

// SeekGearByName(gear, name): a gear of the list tree from that gear on.
int SeekGearByName_glue(lua_State* L) {
    GearPtr g = nullptr;
    std::string name;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgText(L, 2, name)) return QRL_IllegalArgument(L, "SeekGearByName");
    lua_settop(L, 0);
    GearPtr found = SeekGearByName(g, name);
    return QRL_PushRef(L, found);
}

// The last gear of the list whose pilot has that name, letter case
// ignored; gears marked for disposal or freed are skipped, and only the
// list itself is searched.
GearPtr SeekGearByPilotName(GearPtr list, const std::string& name) {
    const std::string wanted = UpCase(name);
    GearPtr found = nullptr;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (UpCase(GearName(LocatePilot(g))) == wanted) found = g;
    }
    return found;
}

int SeekGearByPilotName_glue(lua_State* L) {
    GearPtr g = nullptr;
    std::string name;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgText(L, 2, name)) return QRL_IllegalArgument(L, "SeekGearByPilotName");
    lua_settop(L, 0);
    GearPtr found = SeekGearByPilotName(g, name);
    return QRL_PushRef(L, found);
}

int CharCurrentMental_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "CharCurrentMental", g) ? QRL_PushInt(L, CharCurrentMental(g)) : 0;
}

int ReactionTime_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "ReactionTime", g) ? QRL_PushInt(L, ReactionTime(g)) : 0;
}

// IsSexy(first, second): the first's romance preference admits the second.
int IsSexy_glue(lua_State* L) {
    GearPtr a = nullptr, b = nullptr;
    if (!QRL_ArgGear(L, 1, a) || !QRL_ArgGear(L, 2, b)) return QRL_IllegalArgument(L, "IsSexy");
    lua_settop(L, 0);
    return QRL_PushBool(L, IsSexy(a, b));
}

constexpr std::array<QRL_GlueEntry, 18> WEAPON_GLUE = {{
    {"CheckConversionSystem", CheckConversionSystem_glue},
    {"ReadyToFire", ReadyToFire_glue},
    {"Range_MM", Range_MM_glue},
    {"WeaponRange", WeaponRange_glue},
    {"RangeCheck_Mek", RangeCheck_Mek_glue},
    {"RangeArcCheck_Mek", RangeArcCheck_Mek_glue},
    {"LocatePilot", LocatePilot_glue},
    {"GearOperational", GearOperational_glue},
    {"GearActive", GearActive_glue},
    {"TeamCanSeeTarget", TeamCanSeeTarget_glue},
    {"MekCanSeeTarget", MekCanSeeTarget_glue},
    {"LocateMekByUID", LocateMekByUID_glue},
    {"SeekGear", SeekGear_glue},
    {"SeekGearByName", SeekGearByName_glue},
    {"SeekGearByPilotName", SeekGearByPilotName_glue},
    {"CharCurrentMental", CharCurrentMental_glue},
    {"ReactionTime", ReactionTime_glue},
    {"IsSexy", IsSexy_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_WeaponGlue() { return WEAPON_GLUE; }
