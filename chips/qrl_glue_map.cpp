// Host functions: positions, sight, cover, blocking and movement (numbers
// 42, 55, 56 and 61 to 76).  Coordinates that index the map are checked to
// lie on it, terrain numbers, move modes and move actions against their
// tables; OnTheMap_XY alone takes any integer, since off the map is its
// answer.  Note the gear before the board in 42, 70 and 71.
#include <array>

#include "board/locale.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "combat/aibrain.h"
#include "kinds/movement.h"

namespace {

bool OneGear(lua_State* L, const char* name, GearPtr& gear) {
    if (!QRL_ArgGear(L, 1, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads board, gear; false after the wrong-argument answer.
bool BoardGear(lua_State* L, const char* name, GameBoard*& gb, GearPtr& gear) {
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads gear, board; false after the wrong-argument answer.
bool GearBoard(lua_State* L, const char* name, GearPtr& gear, GameBoard*& gb) {
    if (!QRL_ArgGear(L, 1, gear) || !QRL_ArgBoard(L, 2, gb)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

int PushPoint(lua_State* L, const Point& p) {
    QRL_PushInt(L, p.X);
    QRL_PushInt(L, p.Y);
    QRL_PushInt(L, p.Z);
    return 3;
}

// CalcMoveTime(gear, board): seconds of the gear's next step.
int CalcMoveTime_glue(lua_State* L) {
    GearPtr g = nullptr;
    GameBoard* gb = nullptr;
    return GearBoard(L, "CalcMoveTime", g, gb) ? QRL_PushInt(L, CalcMoveTime(g, gb)) : 0;
}

// BaseMoveRate_withMode(gear, mode): speed in move mode 0..4.
int BaseMoveRate_withMode_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t mode = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 0, NUMMOVEMODE, mode)) {
        return QRL_IllegalArgument(L, "BaseMoveRate_withMode");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, BaseMoveRate(g, mode));
}

// BaseMoveRate_CurrentMode(gear): speed in the current move mode.
int BaseMoveRate_CurrentMode_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "BaseMoveRate_CurrentMode", g) ? QRL_PushInt(L, BaseMoveRate(g)) : 0;
}

// GearCurrentLocation(gear): x, y, z of the gear's root.
int GearCurrentLocation_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearCurrentLocation", g) ? PushPoint(L, GearCurrentLocation(g)) : 0;
}

// OnTheMap_XY(x, y): both in 1..50; any 16-bit integers.
int OnTheMap_XY_glue(lua_State* L) {
    int16_t x = 0, y = 0;
    if (!QRL_ArgInt16(L, 1, x) || !QRL_ArgInt16(L, 2, y)) return QRL_IllegalArgument(L, "OnTheMap_XY");
    lua_settop(L, 0);
    return QRL_PushBool(L, OnTheMap(int32_t{x}, int32_t{y}));
}

// OnTheMap_Mek(gear).
int OnTheMap_Mek_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "OnTheMap_Mek", g) ? QRL_PushBool(L, OnTheMap(g)) : 0;
}

// MekAltitude(board, gear): the height the gear stands at.
int MekAltitude_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    return BoardGear(L, "MekAltitude", gb, g) ? QRL_PushInt(L, MekAltitude(gb, g)) : 0;
}

// FindBlockerXYZ(board, x, y, z): the gear blocking that spot, nil for none.
// The finder compares positions and indexes nothing, so any integers do.
int FindBlockerXYZ_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t x = 0, y = 0, z = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, x) || !QRL_ArgInt16(L, 3, y) || !QRL_ArgInt16(L, 4, z)) {
        return QRL_IllegalArgument(L, "FindBlockerXYZ");
    }
    lua_settop(L, 0);
    return QRL_PushRef(L, FindBlockerXYZ(gb, x, y, z));
}

// UpdateShadowMap_for_General(board): rebuilds the sight data; no results.
int UpdateShadowMap_for_General_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "UpdateShadowMap_for_General");
    lua_settop(L, 0);
    UpdateShadowMap(gb);
    return 0;
}

// TileBlocksLOS_for_General(board, x, y, z): sight blocked at that height.
int TileBlocksLOS_for_General_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t x = 0, y = 0, z = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgCoord(L, 2, x) || !QRL_ArgCoord(L, 3, y) || !QRL_ArgInt16(L, 4, z)) {
        return QRL_IllegalArgument(L, "TileBlocksLOS_for_General");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, TileBlocksLOS(gb, x, y, z));
}

// GearDestination(gear): x, y, z of the tile the current move leads to.
int GearDestination_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearDestination", g) ? PushPoint(L, GearDestination(g)) : 0;
}

// IsObstacle(board, gear, terrain): the terrain 1..42 stops the gear.
int IsObstacle_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    int16_t terr = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, g) || !QRL_ArgInt16In(L, 3, 1, NUMTERR, terr)) {
        return QRL_IllegalArgument(L, "IsObstacle");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, IsObstacle(gb, g, terr));
}

// MoveBlocked_for_General(gear, board): the gear's next step is blocked.
int MoveBlocked_for_General_glue(lua_State* L) {
    GearPtr g = nullptr;
    GameBoard* gb = nullptr;
    return GearBoard(L, "MoveBlocked_for_General", g, gb) ? QRL_PushBool(L, MoveBlocked(g, gb)) : 0;
}

// IsBlocked_for_General(gear, board, x, y): the gear may not enter the tile.
int IsBlocked_for_General_glue(lua_State* L) {
    GearPtr g = nullptr;
    GameBoard* gb = nullptr;
    int16_t x = 0, y = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgBoard(L, 2, gb) || !QRL_ArgCoord(L, 3, x) || !QRL_ArgCoord(L, 4, y)) {
        return QRL_IllegalArgument(L, "IsBlocked_for_General");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, IsBlocked(g, gb, x, y));
}

// IsInCover_for_General(board, gear).
int IsInCover_for_General_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    return BoardGear(L, "IsInCover_for_General", gb, g) ? QRL_PushBool(L, IsInCover(gb, g)) : 0;
}

// DoorPresent(board, x, y): the tile is a doorway.
int DoorPresent_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t x = 0, y = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgCoord(L, 2, x) || !QRL_ArgCoord(L, 3, y)) {
        return QRL_IllegalArgument(L, "DoorPresent");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, DoorPresent(gb, x, y));
}

// JumpTime(gear): length of a jump, 0 for a real flyer.
int JumpTime_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "JumpTime", g) ? QRL_PushInt(L, JumpTime(g)) : 0;
}

// MoveLegal_withMode(gear, mode, action, clock): mode 0..4, action 0..6.
int MoveLegal_withMode_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t mode = 0, action = 0;
    int32_t clock = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 0, NUMMOVEMODE, mode) ||
        !QRL_ArgInt16In(L, 3, 0, NAV_HOVER, action) || !QRL_ArgInt32(L, 4, clock)) {
        return QRL_IllegalArgument(L, "MoveLegal_withMode");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, MoveLegal(g, mode, action, clock));
}

// MoveLegal_CurrentMode(gear, action, clock): in the current move mode.
int MoveLegal_CurrentMode_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t action = 0;
    int32_t clock = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 0, NAV_HOVER, action) || !QRL_ArgInt32(L, 3, clock)) {
        return QRL_IllegalArgument(L, "MoveLegal_CurrentMode");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, MoveLegal(g, action, clock));
}

constexpr std::array<QRL_GlueEntry, 19> MAP_GLUE = {{
    {"CalcMoveTime", CalcMoveTime_glue},
    {"BaseMoveRate_withMode", BaseMoveRate_withMode_glue},
    {"BaseMoveRate_CurrentMode", BaseMoveRate_CurrentMode_glue},
    {"GearCurrentLocation", GearCurrentLocation_glue},
    {"OnTheMap_XY", OnTheMap_XY_glue},
    {"OnTheMap_Mek", OnTheMap_Mek_glue},
    {"MekAltitude", MekAltitude_glue},
    {"FindBlockerXYZ", FindBlockerXYZ_glue},
    {"UpdateShadowMap_for_General", UpdateShadowMap_for_General_glue},
    {"TileBlocksLOS_for_General", TileBlocksLOS_for_General_glue},
    {"GearDestination", GearDestination_glue},
    {"IsObstacle", IsObstacle_glue},
    {"MoveBlocked_for_General", MoveBlocked_for_General_glue},
    {"IsBlocked_for_General", IsBlocked_for_General_glue},
    {"IsInCover_for_General", IsInCover_for_General_glue},
    {"DoorPresent", DoorPresent_glue},
    {"JumpTime", JumpTime_glue},
    {"MoveLegal_withMode", MoveLegal_withMode_glue},
    {"MoveLegal_CurrentMode", MoveLegal_CurrentMode_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_MapGlue() { return MAP_GLUE; }
