// Host functions: teams, their relations and their skills (numbers 52 to 54,
// 57 to 60 and 77).  Team numbers are any 16-bit integers; skill numbers are
// checked against the skill table.
#include <array>

#include "board/locale.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"

namespace {

// Reads board, team, team; false after the wrong-argument answer.
bool BoardTwoTeams(lua_State* L, const char* name, GameBoard*& gb, int16_t& a, int16_t& b) {
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, a) || !QRL_ArgInt16(L, 3, b)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads board, gear, gear; false after the wrong-argument answer.
bool BoardTwoGears(lua_State* L, const char* name, GameBoard*& gb, GearPtr& a, GearPtr& b) {
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, a) || !QRL_ArgGear(L, 3, b)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// AreEnemies_TT(board, team, team).
int AreEnemies_TT_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t a = 0, b = 0;
    return BoardTwoTeams(L, "AreEnemies_TT", gb, a, b) ? QRL_PushBool(L, AreEnemies(gb, int32_t{a}, int32_t{b})) : 0;
}

// AreEnemies_MM(board, gear, gear): by the gears' teams.
int AreEnemies_MM_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr a = nullptr, b = nullptr;
    return BoardTwoGears(L, "AreEnemies_MM", gb, a, b) ? QRL_PushBool(L, AreEnemies(gb, a, b)) : 0;
}

// TeamSkill(board, team, skill): the skill value of that side.
int TeamSkill_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t team = 0, skill = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, team) || !QRL_ArgInt16In(L, 3, 1, NUMSKILL, skill)) {
        return QRL_IllegalArgument(L, "TeamSkill");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, TeamSkill(gb, int32_t{team}, skill));
}

// SkillValue(gear, skill).
int SkillValue_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t skill = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 1, NUMSKILL, skill)) {
        return QRL_IllegalArgument(L, "SkillValue");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, SkillValue(g, skill));
}

// AreAllies_TT(board, team, team).
int AreAllies_TT_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t a = 0, b = 0;
    return BoardTwoTeams(L, "AreAllies_TT", gb, a, b) ? QRL_PushBool(L, AreAllies(gb, int32_t{a}, int32_t{b})) : 0;
}

// AreAllies_MM(board, gear, gear).
int AreAllies_MM_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr a = nullptr, b = nullptr;
    return BoardTwoGears(L, "AreAllies_MM", gb, a, b) ? QRL_PushBool(L, AreAllies(gb, a, b)) : 0;
}

// IsSafeArea(board).
int IsSafeArea_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    if (!QRL_ArgBoard(L, 1, gb)) return QRL_IllegalArgument(L, "IsSafeArea");
    lua_settop(L, 0);
    return QRL_PushBool(L, IsSafeArea(gb));
}

// LocateTeam_GB(board, team): the scene's team gear, nil without one.
int LocateTeam_GB_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    int16_t team = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgInt16(L, 2, team)) return QRL_IllegalArgument(L, "LocateTeam_GB");
    lua_settop(L, 0);
    return QRL_PushRef(L, LocateTeam(static_cast<const GameBoard*>(gb), int32_t{team}));
}

constexpr std::array<QRL_GlueEntry, 8> TEAM_GLUE = {{
    {"AreEnemies_TT", AreEnemies_TT_glue},
    {"AreEnemies_MM", AreEnemies_MM_glue},
    {"TeamSkill", TeamSkill_glue},
    {"SkillValue", SkillValue_glue},
    {"AreAllies_TT", AreAllies_TT_glue},
    {"AreAllies_MM", AreAllies_MM_glue},
    {"IsSafeArea", IsSafeArea_glue},
    {"LocateTeam_GB", LocateTeam_GB_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_TeamGlue() { return TEAM_GLUE; }
