// Damage capacity, armour and current statistics (declared in gearutil.h).
// Base damage comes from the kinds' rows where the game's kind table names
// a routine; the fixed capacities (1 for holders, swag and add-ons, V for
// props and metaterrain, 0 for supplies, food and modifiers, none for the
// rest) and every kind's base armour are given here.  Products saturate at
// the 16-bit limits.
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/kindrules.h"

namespace {

// Character attributes read here (groups and slots of the character rules).
constexpr int16_t kNagSkill = 1;
constexpr int16_t kNagCondition = 9;
constexpr int16_t kNasHunger = 2;
constexpr int16_t kNasMoraleDamage = 3;
constexpr int16_t kNagStatusEffect = 14;
constexpr int16_t kNumStatusEffects = 25;
constexpr int16_t kNagTalent = 16;
constexpr int16_t kNasJackOfAll = 20;
constexpr int16_t kNasWeightLifting = 33;
constexpr int16_t kHungerPenaltyStarts = 70;  // the character rules' HUNGER_PENALTY_STARTS

constexpr int16_t kStatBody = 2;
constexpr int16_t kStatSpeed = 3;
constexpr int16_t kStatReflexes = 1;

constexpr int16_t kStatModifier = 1;   // modifier subtypes
constexpr int16_t kSkillModifier = 2;
constexpr int16_t kModuleStorage = 8;  // module subtype
constexpr int16_t kFormGroundHugger = 2;
constexpr int16_t kFormArachnoid = 3;

bool Marked(GearPtr g) { return g != nullptr && g->G < GG_LOWEST_PRESENT; }

int16_t Clamp16Material(int32_t v) { return Clamp16(v); }

// Adds up the statistic modifiers installed directly in the holder; those deeper in the tree are
// not read, and negative entries lower the sum.
int64_t StatModifierBonus(GearPtr holder, int16_t stat) {
    int64_t sum = 0;
    for (GearPtr m = holder->SubCom; m != nullptr; m = m->Next) {
        if (GearPresent(m) && m->G == GG_MODIFIER && m->S == kStatModifier) sum += m->Stat[stat];
    }
    return sum;
}

}  // namespace

// Zero and negative points come back unscaled, so the -1 of a kind without capacity survives the
// call. Example: 10 metal points at scale 2 become 10 * 5 = 50, then one more step of 5 gives 250;
// at scale 0 they give 30, or 20 for meat.
int16_t ScaleDP(int16_t points, int16_t scale, int16_t material) {
    if (points <= 0) return points;
    int64_t dp = points;
    if (scale < 1) {
        dp *= material == NAV_MEAT ? 2 : 3;
    } else {
        if (material == NAV_MEAT) dp *= 4;
        else if (material == NAV_BIOTECH) dp *= 6;
        else if (material == NAV_METAL) dp *= 5;
        // Stopping once the value passes 32767 keeps a large scale from overflowing the 64-bit
        // product; the final clamp gives the same result either way.
        for (int i = 1; i < scale && dp <= 32767; ++i) dp *= 5;
    }
    return Clamp16(dp);
}

int16_t UnscaledMaxDamage(GearPtr gear) {
    if (gear == nullptr) return -1;
    switch (gear->G) {
        case GG_MODULE:
        case GG_CHARACTER:
        case GG_WEAPON:
        case GG_AMMO:
        case GG_MOVESYS:
        case GG_SENSOR:
        case GG_SUPPORT:
        case GG_ELECTRONICS:
        case GG_USABLE: {
            // A kind whose table row has no routine answers -1, the same as a kind with no
            // capacity.
            auto damage = RulesOfKind(gear->G).BaseDamage;
            return damage ? damage(gear) : -1;
        }
        case GG_HOLDER:
        case GG_SWAG:
        case GG_WEAPONADDON: return 1;
        case GG_PROP:
        case GG_METATERRAIN: return gear->V;
        case GG_REPAIRFUEL:
        case GG_CONSUMABLE:
        case GG_MODIFIER: return 0;
        default: return -1;
    }
}

int16_t GearMaxDamage(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    return ScaleDP(UnscaledMaxDamage(gear), gear->Scale,
                   Clamp16Material(NAttValue(gear->NA, NAG_GEAROPS, NAS_MATERIAL)));
}

int16_t GearMaxArmor(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t armor = 0;
    switch (gear->G) {
        case GG_MODULE:
            armor = gear->Stat[1];
            if (gear->S == kModuleStorage) armor += STORAGE_ARMOR_BONUS;
            break;
        case GG_COCKPIT:
        case GG_SUPPORT: armor = gear->Stat[1]; break;
        case GG_SHIELD: armor = (int64_t)gear->V * 2; break;
        case GG_EXARMOR:
        case GG_METATERRAIN: armor = gear->V; break;
        default: armor = 0; break;
    }
    // Leaving here keeps the form bonus below from giving armour to a part that has none of its
    // own.
    if (armor < 1) return Clamp16(armor);
    GearPtr master = FindMaster(gear);
    if (master != nullptr && master->G == GG_MECHA) {
        if (master->S == kFormGroundHugger) armor += 2;
        else if (master->S == kFormArachnoid) armor += 1;
    }
    // Armour is scaled as metal whatever the gear's material. Example: a storage module with
    // Stat[1] = 3 at scale 1 in a ground hugger gives (3 + 2 + 2) * 5 = 35.
    return ScaleDP(Clamp16(armor), gear->Scale, NAV_METAL);
}

int16_t CStat(GearPtr gear, int16_t stat) {
    if (gear == nullptr || gear->G != GG_CHARACTER || stat < 1 || stat > NUMGEARSTATS) return 0;
    int64_t v = gear->Stat[stat];

    // Speed and Reflexes call EncumberanceLevel, which calls back here for Body through
    // GearEncumberance. The recursion ends because Body does not read the load; making Body depend
    // on encumbrance would loop forever. A level of 3 costs 3 Speed but only 1 Reflexes.
    if (stat == kStatSpeed) v -= EncumberanceLevel(gear);
    else if (stat == kStatReflexes) v -= EncumberanceLevel(gear) / 2;

    if (KIND_HOOKS.CharCurrentStamina != nullptr && KIND_HOOKS.CharCurrentMental != nullptr) {
        const bool noStamina = KIND_HOOKS.CharCurrentStamina(gear) == 0;
        const bool noMental = KIND_HOOKS.CharCurrentMental(gear) == 0;
        if (noStamina && noMental) v -= 3;
        else if (noStamina || noMental) v -= 1;
    }

    const int64_t h =
        (int64_t)NAttValue(gear->NA, kNagCondition, kNasHunger) - kHungerPenaltyStarts - 8;
    // The rank staggers the statistics, so they do not all drop at the same hunger. At hunger 79,
    // h is 1 and statistic 6 (rank 7) loses 8 / 8 = 1, while statistic 1 (rank 5) still loses 6 /
    // 8 = 0.
    if (h >= 1) v -= (HUNGER_STAT_RANK[stat] + h) / 8;

    const int64_t m = NAttValue(gear->NA, kNagCondition, kNasMoraleDamage);
    // A higher rank reacts earlier: statistic 8 (rank 80) drops above 20 morale damage, statistic
    // 6 (rank 10) only above 90. Negative damage gives the bonus at the mirrored limits.
    if (m + MORALE_STAT_RANK[stat] > 100) v -= 1;
    else if (m - MORALE_STAT_RANK[stat] < -100) v += 1;

    v += StatModifierBonus(gear, stat);
    // The search starts at the parent because the character is itself a master and would otherwise
    // be found and counted twice.
    if (gear->Parent != nullptr) {
        if (GearPtr mount = FindMaster(gear->Parent)) v += StatModifierBonus(mount, stat);
    }

    if (KIND_HOOKS.StatusStatMod != nullptr) {
        for (NAttPtr a = gear->NA; a != nullptr; a = a->Next) {
            // The slot number alone selects the effect; the attribute's value is not read.
            if (a->G == kNagStatusEffect && a->S >= 1 && a->S <= kNumStatusEffects) {
                v += KIND_HOOKS.StatusStatMod(a->S, stat);
            }
        }
    }

    if (v < 1) v = 1;
    return Clamp16(v);
}

int16_t ModifiersSkillBonus(GearPtr gear, int16_t skill) {
    if (gear == nullptr) return 0;
    int16_t best = 0;
    for (GearPtr m = gear->SubCom; m != nullptr; m = m->Next) {
        // Skill modifiers do not stack, unlike statistic modifiers: bonuses of 2 and 3 give 3, and
        // a negative one is ignored.
        if (GearPresent(m) && m->G == GG_MODIFIER && m->S == kSkillModifier && m->Stat[1] == skill &&
            m->Stat[2] > best) {
            best = m->Stat[2];
        }
    }
    return best;
}

int16_t CharaSkillRank(GearPtr gear, int16_t skill) {
    if (gear == nullptr) return 0;
    int64_t rank = (int64_t)NAttValue(gear->NA, kNagSkill, skill) + ModifiersSkillBonus(gear, skill);
    // Tested after the modifiers are added, so the talent does nothing once training or equipment
    // already gives a rank.
    if (rank == 0 && NAttValue(gear->NA, kNagTalent, kNasJackOfAll) != 0) rank = 1;
    return Clamp16(rank);
}

int16_t GearEncumberance(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    if (gear->G == GG_MECHA) return Clamp16((int64_t)gear->V + 15);
    if (gear->G == GG_CHARACTER) {
        return Clamp16((int64_t)CStat(gear, kStatBody) + CharaSkillRank(gear, kNasWeightLifting) + 2);
    }
    return 0;
}

int16_t EncumberanceLevel(GearPtr gear) {
    if (gear == nullptr || Marked(gear)) return 0;
    int64_t capacity = GearEncumberance(gear);
    // Keeps the division below valid for gears without any capacity.
    if (capacity < 1) capacity = 1;
    int64_t excess = (int64_t)EquipmentMass(gear) - capacity;
    // The trained rank helps twice, since CharaSkillRank has already raised the capacity. With
    // Body 10, rank 3 and no skill modifiers the capacity is 15; a load of 50 leaves 50 - 15 - 3 =
    // 32, which is level 2.
    if (gear->G == GG_CHARACTER) excess -= NAttValue(gear->NA, kNagSkill, kNasWeightLifting);
    if (excess <= 0) return 0;
    const int64_t level = excess / capacity;
    return level > 32767 ? 32767 : (int16_t)level;
}
