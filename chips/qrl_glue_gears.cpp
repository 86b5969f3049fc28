// Host functions: the fields of a gear and the walk over the gear tree
// (numbers 16 to 25 and 38 to 41).  Links are handed out as they stand, nil
// for none; every reference coming back is checked against the live gears.
#include <array>
#include <string>
#include <utility>

#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "core/gears.h"
#include "core/gearutil.h"

namespace {

// Reads the one gear argument; false after the wrong-argument answer.
bool OneGear(lua_State* L, const char* name, GearPtr& gear) {
    if (!QRL_ArgGear(L, 1, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Mek_G(gear): the kind.
int Mek_G_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_G", g) ? QRL_PushInt(L, g->G) : 0;
}

// Mek_S(gear): the subtype.
int Mek_S_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_S", g) ? QRL_PushInt(L, g->S) : 0;
}

// Mek_V(gear): the value or size.
int Mek_V_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_V", g) ? QRL_PushInt(L, g->V) : 0;
}

// Mek_Scale(gear): the scale.
int Mek_Scale_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_Scale", g) ? QRL_PushInt(L, g->Scale) : 0;
}

// Mek_Stat(gear, i): statistic i, 1..8.
int Mek_Stat_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t i = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 1, NUMGEARSTATS, i)) return QRL_IllegalArgument(L, "Mek_Stat");
    lua_settop(L, 0);
    return QRL_PushInt(L, g->Stat[i]);
}

// The gear's name, made before anything is pushed.
bool NameOf(lua_State* L, std::string& name) {
    GearPtr g = nullptr;
    if (!OneGear(L, "Mek_Name", g)) return false;
    name = GearName(g);
    return true;
}

// Mek_Name(gear): the gear's name.
int Mek_Name_glue(lua_State* L) {
    std::string name;
    if (!NameOf(L, name)) return 0;
    return QRL_PushText(L, std::move(name));
}

// Mek_SubCom(gear): the first installed part, nil for none.
int Mek_SubCom_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_SubCom", g) ? QRL_PushRef(L, g->SubCom) : 0;
}

// Mek_InvCom(gear): the first carried item, nil for none.
int Mek_InvCom_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_InvCom", g) ? QRL_PushRef(L, g->InvCom) : 0;
}

// Mek_Next(gear): the next gear of the same list, nil at the end.
int Mek_Next_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_Next", g) ? QRL_PushRef(L, g->Next) : 0;
}

// Mek_Parent(gear): the parent, nil for a top gear.
int Mek_Parent_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Mek_Parent", g) ? QRL_PushRef(L, g->Parent) : 0;
}

// IsMasterGear(gear): a mecha, character or prop.
int IsMasterGear_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "IsMasterGear", g) ? QRL_PushBool(L, IsMasterGear(g)) : 0;
}

// FindRoot(gear): the top gear of the tree, nil when that one is marked.
int FindRoot_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "FindRoot", g) ? QRL_PushRef(L, FindRoot(g)) : 0;
}

// IsSubCom(gear): the gear is an installed part of its parent.
int IsSubCom_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "IsSubCom", g) ? QRL_PushBool(L, IsSubCom(g)) : 0;
}

// IsInvCom(gear): the gear is carried by its parent.
int IsInvCom_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "IsInvCom", g) ? QRL_PushBool(L, IsInvCom(g)) : 0;
}

constexpr std::array<QRL_GlueEntry, 14> GEAR_GLUE = {{
    {"Mek_G", Mek_G_glue},
    {"Mek_S", Mek_S_glue},
    {"Mek_V", Mek_V_glue},
    {"Mek_Scale", Mek_Scale_glue},
    {"Mek_Stat", Mek_Stat_glue},
    {"Mek_Name", Mek_Name_glue},
    {"Mek_SubCom", Mek_SubCom_glue},
    {"Mek_InvCom", Mek_InvCom_glue},
    {"Mek_Next", Mek_Next_glue},
    {"Mek_Parent", Mek_Parent_glue},
    {"IsMasterGear", IsMasterGear_glue},
    {"FindRoot", FindRoot_glue},
    {"IsSubCom", IsSubCom_glue},
    {"IsInvCom", IsInvCom_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_GearGlue() { return GEAR_GLUE; }
