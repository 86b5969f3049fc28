// Host functions: ammunition, separation and transformation data, and the
// actions of a chip (numbers 96 to 127).  The readers take any live gear.
// Every function that acts takes its acting gear (mover, attacker, repairer,
// loader, speaker ...) and the weapon and ammunition it uses only from the
// tree of the chip now running (QRL_IsOwnTree); targets may be anywhere.  A
// gear of another tree is answered as a wrong argument and nothing is done,
// so no chip can freeze, eject or fire with another side's mecha.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "board/locale.h"
#include "chips/qrl.h"
#include "chips/qrl_glue_families.h"
#include "chips/qrl_lua.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "ui/frontend.h"

namespace {

bool OneGear(lua_State* L, const char* name, GearPtr& gear) {
    if (!QRL_ArgGear(L, 1, gear)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// A live gear of the running chip's own tree.
bool OwnGear(lua_State* L, int index, GearPtr& gear) { return QRL_ArgGear(L, index, gear) && QRL_IsOwnTree(L, gear); }

// Reads board, own gear, target; false after the wrong-argument answer.
bool BoardOwnTarget(lua_State* L, const char* name, GameBoard*& gb, GearPtr& mek, GearPtr& target) {
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, mek) || !QRL_ArgGear(L, 3, target)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// Reads board, own gear, 16-bit integer.
bool BoardOwnInt(lua_State* L, const char* name, GameBoard*& gb, GearPtr& mek, int16_t& value) {
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, mek) || !QRL_ArgInt16(L, 3, value)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

// An attribute read as a number: the whole text, blanks around it allowed,
// as a decimal integer within 16 bits; absent, empty or other text is 0.
int16_t AttributeNumber(GearPtr gear, const std::string& key) {
    const std::string text = SAttValue(gear->SA, key);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) return (*begin == '-') ? INT16_MIN : INT16_MAX;
    if (ec != std::errc() || ptr != end) return 0;
    return Clamp16(value);
}

std::string Decimal(int64_t n) { return std::to_string(n); }

// ---- Reading ---------------------------------------------------------------

// TeamOrders(team gear): its standing orders.
int TeamOrders_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "TeamOrders", g) ? QRL_PushInt(L, g->Stat[STAT_TEAMORDERS]) : 0;
}

int AmmoPresent_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "AmmoPresent", g) ? QRL_PushInt(L, g->Stat[STAT_AMMOPRESENT]) : 0;
}

int AmmoSpent_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "AmmoSpent", g) ? QRL_PushInt(L, NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT)) : 0;
}

int NeedAmmo_glue(lua_State* L) {
    GearPtr g = nullptr;
    return OneGear(L, "NeedAmmo", g) ? QRL_PushBool(L, NeedAmmo(g)) : 0;
}

// GoodAmmo(weapon, ammunition): it fits and has shots left.
int GoodAmmo_glue(lua_State* L) {
    GearPtr w = nullptr, a = nullptr;
    if (!QRL_ArgGear(L, 1, w) || !QRL_ArgGear(L, 2, a)) return QRL_IllegalArgument(L, "GoodAmmo");
    lua_settop(L, 0);
    return QRL_PushBool(L, !NotGoodAmmo(w, a));
}

// Remaining_of_Ammo(ammunition): shots left; 0 for the null reference (nil
// or the null GUID_to_Mek gives).
int Remaining_of_Ammo_glue(lua_State* L) {
    const bool null = lua_type(L, 1) == LUA_TNIL || (lua_type(L, 1) == LUA_TLIGHTUSERDATA && lua_touserdata(L, 1) == nullptr);
    if (null) {
        lua_settop(L, 0);
        return QRL_PushInt(L, 0);
    }
    GearPtr g = nullptr;
    if (!OneGear(L, "Remaining_of_Ammo", g)) return 0;
    return QRL_PushInt(L, int64_t{g->Stat[STAT_AMMOPRESENT]} - NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT));
}

// ---- Separation and transformation data --------------------------------------

// One attribute of the gear read as a number.
int NumberAttribute(lua_State* L, const char* name, const char* key) {
    GearPtr g = nullptr;
    return OneGear(L, name, g) ? QRL_PushInt(L, AttributeNumber(g, key)) : 0;
}

// The gear and n integers of any width; the key is the prefix with each
// integer in decimal, joined by "_".
bool GearAndKey(lua_State* L, const char* name, const char* prefix, int count, GearPtr& g, std::string& key) {
    if (!QRL_ArgGear(L, 1, g)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    key = prefix;
    for (int i = 0; i < count; ++i) {
        int64_t n = 0;
        if (!QRL_ArgInt(L, 2 + i, INT64_MIN, INT64_MAX, n)) {
            QRL_IllegalArgument(L, name);
            return false;
        }
        key += (i > 0 ? "_" : "") + Decimal(n);
    }
    lua_settop(L, 0);
    return true;
}

int NumberAttributeOf(lua_State* L, const char* name, const char* prefix, int count) {
    GearPtr g = nullptr;
    std::string key;
    if (!GearAndKey(L, name, prefix, count, g, key)) return 0;
    return QRL_PushInt(L, AttributeNumber(g, key));
}

int MaxSeparableMode_glue(lua_State* L) { return NumberAttribute(L, "MaxSeparableMode", "SEPARABLE"); }

// IsSeparable(gear, n): the text of "SEPARATE_" + n, empty when absent.
int IsSeparable_glue(lua_State* L) {
    GearPtr g = nullptr;
    std::string key;
    if (!GearAndKey(L, "IsSeparable", "SEPARATE_", 1, g, key)) return 0;
    return QRL_PushText(L, SAttValue(g->SA, key));
}

int SeparateWait_glue(lua_State* L) { return NumberAttributeOf(L, "SeparateWait", "SEPARATE_WAIT_", 1); }
int MaxTransformableMode_glue(lua_State* L) { return NumberAttribute(L, "MaxTransformableMode", "TRANSFORMABLE"); }
int Transform_CurrentForm_glue(lua_State* L) {
    return NumberAttribute(L, "Transform_CurrentForm", "TRANSFORM_CURRENT");
}
int TransformWait_glue(lua_State* L) { return NumberAttributeOf(L, "TransformWait", "TRANSFORM_WAIT_", 2); }
int TransformGS_glue(lua_State* L) { return NumberAttributeOf(L, "TransformGS", "TRANSFORM_GS_", 1); }

// ---- Ammunition actions --------------------------------------------------------

// InstallAmmo(board, gear, weapon, ammunition): all three of the own tree.
int InstallAmmo_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, a = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, g) || !OwnGear(L, 3, w) || !OwnGear(L, 4, a)) {
        return QRL_IllegalArgument(L, "InstallAmmo");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, InstallAmmo(gb, g, w, a));
}

// ReloadAmmo(board, gear, weapon): true when good ammunition is loaded.
int ReloadAmmo_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, g) || !OwnGear(L, 3, w)) return QRL_IllegalArgument(L, "ReloadAmmo");
    lua_settop(L, 0);
    return QRL_PushBool(L, ReloadAmmo(gb, g, w));
}

// ---- Moving and waiting --------------------------------------------------------

// WaitAMinute(board, gear, delay): the gear's master waits; no results.
int WaitAMinute_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    int16_t delay = 0;
    if (BoardOwnInt(L, "WaitAMinute", gb, g, delay)) WaitAMinute(gb, g, delay);
    return 0;
}

// PrepAction(board, gear, move action 0..6).
int PrepAction_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    int16_t action = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, g) || !QRL_ArgInt16In(L, 3, NAV_STOP, NAV_HOVER, action)) {
        return QRL_IllegalArgument(L, "PrepAction");
    }
    lua_settop(L, 0);
    PrepAction(gb, g, action);
    return 0;
}

int GearUp_glue(lua_State* L) {
    GearPtr g = nullptr;
    if (!QRL_ArgGear(L, 1, g) || !QRL_IsOwnTree(L, g)) return QRL_IllegalArgument(L, "GearUp");
    lua_settop(L, 0);
    GearUp(g);
    return 0;
}

// RollStep(step): an open-ended dice roll.
int RollStep_glue(lua_State* L) {
    int16_t step = 0;
    if (!QRL_ArgInt16(L, 1, step)) return QRL_IllegalArgument(L, "RollStep");
    lua_settop(L, 0);
    return QRL_PushInt(L, RollStep(step));
}

// ---- Helping and talking ---------------------------------------------------------

// AIRepair(board, repairer, target, limit, skill); the amount is not returned.
int AIRepair_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, t = nullptr;
    int32_t limit = 0;
    int16_t skill = 0;
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, g) || !QRL_ArgGear(L, 3, t) || !QRL_ArgInt32(L, 4, limit) ||
        !QRL_ArgInt16In(L, 5, 1, NUMSKILL, skill)) {
        return QRL_IllegalArgument(L, "AIRepair");
    }
    lua_settop(L, 0);
    AIRepair(gb, g, t, limit, skill);
    return 0;
}

int NPC_Flirtation_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, t = nullptr;
    if (BoardOwnTarget(L, "NPC_Flirtation", gb, g, t)) NPC_Flirtation(gb, g, t);
    return 0;
}

int NPC_Chatting_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, t = nullptr;
    if (BoardOwnTarget(L, "NPC_Chatting", gb, g, t)) NPC_Chatting(gb, g, t);
    return 0;
}

// AI_Eject(gear, board): the crew of the chip's own mecha bails out.
int AI_Eject_glue(lua_State* L) {
    GearPtr g = nullptr;
    GameBoard* gb = nullptr;
    if (!OwnGear(L, 1, g) || !QRL_ArgBoard(L, 2, gb)) return QRL_IllegalArgument(L, "AI_Eject");
    lua_settop(L, 0);
    AI_Eject(g, gb);
    return 0;
}

// ---- Attacking ---------------------------------------------------------------------

// SafeToFire(board, gear, weapon, target): a question, any gears.
int SafeToFire_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, t = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, g) || !QRL_ArgGear(L, 3, w) || !QRL_ArgGear(L, 4, t)) {
        return QRL_IllegalArgument(L, "SafeToFire");
    }
    lua_settop(L, 0);
    return QRL_PushBool(L, SafeToFire(gb, g, w, t));
}

// WGoodness(board, weapon, target): the AI's score of the weapon.
int WGoodness_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr w = nullptr, t = nullptr;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, w) || !QRL_ArgGear(L, 3, t)) {
        return QRL_IllegalArgument(L, "WGoodness");
    }
    lua_settop(L, 0);
    return QRL_PushInt(L, WGoodness(gb, w, t));
}

// Reads board, own attacker, own weapon, target.
bool AttackArgs(lua_State* L, GameBoard*& gb, GearPtr& g, GearPtr& w, GearPtr& t) {
    return QRL_ArgBoard(L, 1, gb) && OwnGear(L, 2, g) && OwnGear(L, 3, w) && QRL_ArgGear(L, 4, t);
}

int AIAttacker_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, t = nullptr;
    if (!AttackArgs(L, gb, g, w, t)) return QRL_IllegalArgument(L, "AIAttacker");
    lua_settop(L, 0);
    QRL_ChargeWork(L, QRL_ATTACK_WORK);
    QRL_PauseClock(L);
    AIAttacker(gb, g, w, t);
    QRL_ResumeClock(L);
    return 0;
}

// AttackerFrontEnd(board, attacker, weapon, target, attack option).
int AttackerFrontEnd_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr, w = nullptr, t = nullptr;
    int16_t option = 0;
    if (!AttackArgs(L, gb, g, w, t) || !QRL_ArgInt16(L, 5, option)) return QRL_IllegalArgument(L, "AttackerFrontEnd");
    lua_settop(L, 0);
    QRL_ChargeWork(L, QRL_ATTACK_WORK);
    QRL_PauseClock(L);
    AttackerFrontEnd(gb, g, w, t, option);
    QRL_ResumeClock(L);
    return 0;
}

// ---- Changing shape ----------------------------------------------------------------

int DoTransformation_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    int16_t form = 0;
    if (BoardOwnInt(L, "DoTransformation", gb, g, form)) DoTransformation(gb, g, form);
    return 0;
}

int DoPurgeParts_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    int16_t mode = 0;
    if (BoardOwnInt(L, "DoPurgeParts", gb, g, mode)) DoPurgeParts(gb, g, mode);
    return 0;
}

// ---- Speaking and sounds -------------------------------------------------------------

// Reads board, own gear, text.
bool BoardOwnText(lua_State* L, const char* name, GameBoard*& gb, GearPtr& g, std::string& text) {
    if (!QRL_ArgBoard(L, 1, gb) || !OwnGear(L, 2, g) || !QRL_ArgText(L, 3, text)) {
        QRL_IllegalArgument(L, name);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

int NPC_CombatTaunt_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    std::string key;
    if (BoardOwnText(L, "NPC_CombatTaunt", gb, g, key)) NPC_CombatTaunt(gb, g, key);
    return 0;
}

// NPC_Speaks(board, gear, text): "[pilot]: text" in the message log.
int NPC_Speaks_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    std::string text;
    if (BoardOwnText(L, "NPC_Speaks", gb, g, text) && QRL_MayLog(L)) {
        DialogMSG("[" + GearName(LocatePilot(g)) + "]: " + text);
    }
    return 0;
}

// SoundEffect(board, gear, name): board and gear are not used.
int SoundEffect_glue(lua_State* L) {
    GameBoard* gb = nullptr;
    GearPtr g = nullptr;
    std::string name;
    if (!QRL_ArgBoard(L, 1, gb) || !QRL_ArgGear(L, 2, g) || !QRL_ArgText(L, 3, name)) {
        return QRL_IllegalArgument(L, "SoundEffect");
    }
    lua_settop(L, 0);
    PlaySoundEffect_Direct(name);
    return 0;
}

constexpr std::array<QRL_GlueEntry, 32> ACTION_GLUE = {{
    {"TeamOrders", TeamOrders_glue},
    {"AmmoPresent", AmmoPresent_glue},
    {"AmmoSpent", AmmoSpent_glue},
    {"NeedAmmo", NeedAmmo_glue},
    {"GoodAmmo", GoodAmmo_glue},
    {"InstallAmmo", InstallAmmo_glue},
    {"ReloadAmmo", ReloadAmmo_glue},
    {"Remaining_of_Ammo", Remaining_of_Ammo_glue},
    {"MaxSeparableMode", MaxSeparableMode_glue},
    {"IsSeparable", IsSeparable_glue},
    {"SeparateWait", SeparateWait_glue},
    {"MaxTransformableMode", MaxTransformableMode_glue},
    {"Transform_CurrentForm", Transform_CurrentForm_glue},
    {"TransformWait", TransformWait_glue},
    {"TransformGS", TransformGS_glue},
    {"WaitAMinute", WaitAMinute_glue},
    {"PrepAction", PrepAction_glue},
    {"GearUp", GearUp_glue},
    {"RollStep", RollStep_glue},
    {"AIRepair", AIRepair_glue},
    {"NPC_Flirtation", NPC_Flirtation_glue},
    {"NPC_Chatting", NPC_Chatting_glue},
    {"AI_Eject", AI_Eject_glue},
    {"SafeToFire", SafeToFire_glue},
    {"WGoodness", WGoodness_glue},
    {"AIAttacker", AIAttacker_glue},
    {"AttackerFrontEnd", AttackerFrontEnd_glue},
    {"DoTransformation", DoTransformation_glue},
    {"DoPurgeParts", DoPurgeParts_glue},
    {"NPC_CombatTaunt", NPC_CombatTaunt_glue},
    {"NPC_Speaks", NPC_Speaks_glue},
    {"SoundEffect", SoundEffect_glue},
}};

}  // namespace

std::span<const QRL_GlueEntry> QRL_ActionGlue() { return ACTION_GLUE; }
