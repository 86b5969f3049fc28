// Host functions: the board and the terrain table (numbers 9 to 15).  Map
// coordinates and terrain numbers are checked before they index anything.
#include <array>

#include "board/locale.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"

namespace {

// GB_ComTime(board): the scene clock in seconds, 32-bit.
int GB_ComTime_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "GB_ComTime");
    lua_settop(L, 0);
    return QRL_PushInt(L, gb->ComTime);
}

// GB_Scale(board): the board's scale.
int GB_Scale_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "GB_Scale");
    lua_settop(L, 0);
    return QRL_PushInt(L, gb->Scale);
}

// GB_Map_Terr(board, x, y): the terrain number of the tile.
int GB_Map_Terr_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t x = 0, y = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgCoord(L, 2, x) || !QRL_ArgCoord(L, 3, y)) {
        return QRL_IllegalArgument(L, "GB_Map_Terr");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, gb->Map(x, y).Terr);
}

// GB_Scene(board): the scene gear, nil without one.
int GB_Scene_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "GB_Scene");
    lua_settop(L, 0);
    return QRL_PushRef(L, gb->Scene);
}

// GB_Meks(board): the first gear of the board, nil for an empty board.
int GB_Meks_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "GB_Meks");
    lua_settop(L, 0);
    return QRL_PushRef(L, gb->Meks);
}

// TerrMan_Altitude(terrain): the height of the terrain's surface.
int TerrMan_Altitude_glue(lua_State* L) {
    int16_t terr = 0;
    if (!QRL_ArgInt16In(L, 1, 1, NUMTERR, terr)) return QRL_IllegalArgument(L, "TerrMan_Altitude");
    lua_settop(L, 0);
    return QRL_PushInt(L, TERRMAN[terr].Altitude);
}

// TerrMan_Obscurement(terrain): how much the terrain hides, 0..255.
int TerrMan_Obscurement_glue(lua_State* L) {
    int16_t terr = 0;
    if (!QRL_ArgInt16In(L, 1, 1, NUMTERR, terr)) return QRL_IllegalArgument(L, "TerrMan_Obscurement");
    lua_settop(L, 0);
    return QRL_PushInt(L, TERRMAN[terr].Obscurement);
}

constexpr std::array<QRL_GlueEntry, 7> BOARD_GLUE = {{
    {"GB_ComTime", GB_ComTime_glue},
    {"GB_Scale", GB_Scale_glue},
    {"GB_Map_Terr", GB_Map_Terr_glue},
    {"GB_Scene", GB_Scene_glue},
    {"GB_Meks", GB_Meks_glue},
    {"TerrMan_Altitude", TerrMan_Altitude_glue},
    {"TerrMan_Obscurement", TerrMan_Obscurement_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_BoardGlue() { return BOARD_GLUE; }
