// Host functions: damage and armour of gears (numbers 43 to 51).  Each
// forwards to its rule routine and changes nothing.
#include <array>

#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "combat/skilluse.h"
#include "core/gearutil.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"

namespace {

bool OneGear(lua_State* L, const char* name, GearPtr& gear) {
    if (!QRL_ArgGear(L, 1, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// WeaponDC(weapon, n): the damage class of an attack with the part; n must
// be an integer and changes nothing.
int WeaponDC_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t n = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16(L, 2, n)) return QRL_IllegalArgument(L, "WeaponDC");
    lua_settop(L, 0);
    return QRL_PushInt(L, WeaponDC(g, n));
}

// GearCurrentDamage(gear): hit points left, 32-bit.
int GearCurrentDamage_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearCurrentDamage", g) ? QRL_PushInt(L, GearCurrentDamage(g)) : 0;
}

// GearMaxDamage(gear): full hit points.
int GearMaxDamage_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearMaxDamage", g) ? QRL_PushInt(L, GearMaxDamage(g)) : 0;
}

// GearCurrentArmor(gear): armour left.
int GearCurrentArmor_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearCurrentArmor", g) ? QRL_PushInt(L, GearCurrentArmor(g)) : 0;
}

// GearMaxArmor(gear): full armour.
int GearMaxArmor_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "GearMaxArmor", g) ? QRL_PushInt(L, GearMaxArmor(g)) : 0;
}

// PercentDamaged(gear): percent of the tree's hit points left.
int PercentDamaged_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "PercentDamaged", g) ? QRL_PushInt(L, PercentDamaged(g)) : 0;
}

// NotDestroyed(gear).
int NotDestroyed_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "NotDestroyed", g) ? QRL_PushBool(L, NotDestroyed(g)) : 0;
}

// Destroyed(gear).
int Destroyed_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "Destroyed", g) ? QRL_PushBool(L, Destroyed(g)) : 0;
}

// TotalRepairableDamage(gear, skill): what the repair skill 1..41 could fix
// in the tree, 32-bit.
int TotalRepairableDamage_glue(lua_State* L) {
    GearPtr g = nullptr;
    int16_t skill = 0;
    if (!QRL_ArgGear(L, 1, g) || !QRL_ArgInt16In(L, 2, 1, NUMSKILL, skill)) {
        return QRL_IllegalArgument(L, "TotalRepairableDamage");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, TotalRepairableDamage(g, skill));
}

constexpr std::array<QRL_GlueEntry, 9> DAMAGE_GLUE = {{
    {"WeaponDC", WeaponDC_glue},
    {"GearCurrentDamage", GearCurrentDamage_glue},
    {"GearMaxDamage", GearMaxDamage_glue},
    {"GearCurrentArmor", GearCurrentArmor_glue},
    {"GearMaxArmor", GearMaxArmor_glue},
    {"PercentDamaged", PercentDamaged_glue},
    {"NotDestroyed", NotDestroyed_glue},
    {"Destroyed", Destroyed_glue},
    {"TotalRepairableDamage", TotalRepairableDamage_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_DamageGlue() { return DAMAGE_GLUE; }
