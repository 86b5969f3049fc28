// Weapon choice and attacks: the parts a computer-driven master could attack
// with are scored against a target, a blast that would catch a friend is
// held back, a called shot or a burst is chosen, and spent or damaged purge
// sets are dropped.
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"

namespace {

constexpr int16_t SKILL_MECHAPILOTING = 5;
constexpr int16_t SKILL_DODGE = 10;

int32_t Clock(const GameBoard* gb) { return gb == nullptr ? 0 : gb->ComTime; }

// Modules (unarmed attacks), weapons and, with the grenade option,
// throwable ammunition.
bool AttackingKind(GearPtr part) {
    return part->G == GG_MODULE || part->G == GG_WEAPON || (CHEAT_NPC_USEGRENADE && part->G == GG_AMMO);
}

// Every attacking part of the list, depth first (components, then
// inventory, below each part), each reloaded first when it takes
// ammunition; a disposed part hides everything inside it.
template <typename Use>
void WalkAttackParts(GameBoard* gb, GearPtr mek, GearPtr list, Use& use) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        if (AttackingKind(g)) {
            if (NeedAmmo(g)) ReloadAmmo(gb, mek, g);
            use(g);
        }
        WalkAttackParts(gb, mek, g->SubCom, use);
        WalkAttackParts(gb, mek, g->InvCom, use);
    }
}

template <typename Use>
void ForEachAttackPart(GameBoard* gb, GearPtr mek, Use use) {
    WalkAttackParts(gb, mek, mek->SubCom, use);
    WalkAttackParts(gb, mek, mek->InvCom, use);
}

// The defender's skill the scores and the called-shot test compare with.
int16_t DefenceSkill(GearPtr target) {
    return SkillValue(target, target->G == GG_MECHA ? SKILL_MECHAPILOTING : SKILL_DODGE);
}

bool BurstWeapon(GearPtr w) { return w->G == GG_WEAPON && (w->S == GS_BALLISTIC || w->S == GS_BEAMGUN); }

// The part of the target a called shot goes for: the body of a heavy hit,
// else the least armoured component; none leaves the whole target.
GearPtr CalledShotPart(GearPtr weapon, GearPtr target) {
    if (WeaponDC(weapon, 0) > 5) {
        for (GearPtr c = target->SubCom; c != nullptr; c = c->Next) {
            if (c->G == GG_MODULE && c->S == GS_BODY) return c;
        }
        return nullptr;
    }
    if (!GearPresent(target->SubCom)) return nullptr;
    GearPtr best = nullptr;
    int16_t bestArmor = 0;
    for (GearPtr c = target->SubCom; c != nullptr; c = c->Next) {
        if (!GearPresent(c)) continue;
        const int16_t a = GearCurrentArmor(c);
        if (best == nullptr || a < bestArmor) {
            best = c;
            bestArmor = a;
        }
    }
    return best;
}

// Shots of a burst, by weapon subtype.
int16_t BurstOption(GearPtr weapon) {
    if (weapon->G != GG_WEAPON) return 0;
    if (BurstWeapon(weapon) && weapon->Stat[STAT_BURSTVALUE] > 0) return weapon->Stat[STAT_BURSTVALUE];
    if (weapon->S == GS_MISSILE) return Clamp16(Random(weapon->Stat[STAT_MAGAZINE]));
    return 0;
}

}  // namespace

void AttackTargetOfOppurtunity(GameBoard* gb, GearPtr mek) {
    if (gb == nullptr || !GearPresent(mek)) return;
    if (NAttValue(mek->NA, NAG_EPISODEDATA, NAS_INITRECHARGE) > Clock(gb)) return;
    GearPtr reach = nullptr;
    int16_t reachRange = 0;
    auto longest = [&](GearPtr part) {
        if (!ReadyToFire(gb, mek, part)) return;
        const int16_t r = WeaponRange(gb, part);
        if (reach == nullptr || r > reachRange) {
            reach = part;
            reachRange = r;
        }
    };
    ForEachAttackPart(gb, mek, longest);
    if (reach == nullptr) return;
    GearPtr target = nullptr;
    int16_t nearest = 0;
    for (GearPtr t = gb->Meks; t != nullptr; t = t->Next) {
        if (!GearPresent(t) || !AreEnemies(gb, mek, t) || !OnTheMap(t)) continue;
        if (!RangeArcCheck(gb, mek, reach, t) || !GearActive(t) || !MekCanSeeTarget(gb, mek, t)) continue;
        const int16_t r = Range(gb, t, mek);
        if (target == nullptr || r < nearest) {
            target = t;
            nearest = r;
        }
    }
    if (target == nullptr) return;
    if (GearPtr w = SelectBestWeapon(gb, mek, target)) AIAttacker(gb, mek, w, target);
}

GearPtr SelectBestWeapon(GameBoard* gb, GearPtr mek, GearPtr target) {
    if (!GearPresent(mek) || !GearPresent(target)) return nullptr;
    GearPtr best = nullptr;
    int16_t bestScore = 0;
    auto score = [&](GearPtr part) {
        if (!ReadyToFire(gb, mek, part) || !RangeArcCheck(gb, mek, part, target)) return;
        if (!SafeToFire(gb, mek, part, target)) return;
        const int16_t s = WGoodness(gb, part, target);
        if (best == nullptr || s > bestScore) {
            best = part;
            bestScore = s;
        }
    };
    ForEachAttackPart(gb, mek, score);
    return best;
}

int16_t WGoodness(GameBoard* gb, GearPtr part, GearPtr target) {
    const int32_t def = DefenceSkill(target);
    const int16_t burst = part->Stat[STAT_BURSTVALUE];
    const int32_t att = int32_t{SkillValue(FindRoot(part), AttackSkillNeeded(part))} +
                        CalcTotalModifiers(gb, part, target, burst, WeaponAttackAttributes(part));
    int64_t score = int64_t{att - def} * 2 + int64_t{part->V} * (int64_t{burst} + 1);
    // A step of scale is worth three times as much: mecha weapons dominate.
    for (int16_t s = 0; s < part->Scale && score > INT16_MIN && score < INT16_MAX; ++s) score *= 3;
    return Clamp16(score);
}

bool SafeToFire(GameBoard* gb, GearPtr mek, GearPtr part, GearPtr target) {
    // A careless character does not check who stands near the target.
    if (mek->G == GG_CHARACTER && mek->Stat[STAT_KNOWLEDGE] < RollStep(5)) return true;
    const std::string atAt = WeaponAttackAttributes(part);
    if (!HasAttackAttribute(atAt, AA_BLASTATTACK) || gb == nullptr) return true;
    const Point p = GearCurrentLocation(target);
    const int16_t r = BlastRadius(gb, part, atAt);
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !(g == mek || AreAllies(gb, mek, g))) continue;
        if (Range(g, p.X, p.Y) < r) return false;
    }
    return true;
}

GearPtr AIAttackAim(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target, int16_t& atOp) {
    atOp = 0;
    const std::string atAt = WeaponAttackAttributes(weapon);
    const int32_t def = DefenceSkill(target);
    const int32_t att = int32_t{SkillValue(mek, AttackSkillNeeded(weapon))} +
                        CalcTotalModifiers(gb, weapon, target, 0, atAt);
    bool called = !NoCalledShots(atAt, 0) && att - def > Random(10) + 4 && Random(3) != 1;
    // A gun that can burst prefers to, unless the dice say otherwise.
    if (called && BurstWeapon(weapon) && Random(6) + Random(6) <= weapon->Stat[STAT_BURSTVALUE]) called = false;
    if (called) {
        GearPtr part = CalledShotPart(weapon, target);
        return GearPresent(part) ? part : target;
    }
    atOp = BurstOption(weapon);
    return target;
}

void AIAttacker(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target) {
    if (gb == nullptr || !GearPresent(mek) || !GearPresent(weapon) || !GearPresent(target)) return;
    int16_t atOp = 0;
    GearPtr aim = AIAttackAim(gb, mek, weapon, target, atOp);
    AttackerFrontEnd(gb, mek, weapon, aim, atOp);
    // The attacker may have been destroyed or freed by the attack's
    // backlash; the deferred disposal only marks it, so it is still there.
    SetNAtt(mek->NA, NAG_EPISODEDATA, NAS_INITRECHARGE, Clamp32(int64_t{Clock(gb)} + ReactionTime(mek)));
}

// ---------------------------------------------------------------------------
// Purging

namespace {

bool PartOfSet(GearPtr g, const std::string& key) { return !SAttValue(g->SA, key).empty(); }

bool ArmorWorn(GearPtr g) { return int64_t{GearCurrentArmor(g)} * 100 <= int64_t{GearMaxArmor(g)} * 90; }

}  // namespace

bool PartMayBePurged(GearPtr g) {
    switch (g->G) {
        case GG_MODULE: return int64_t{GearCurrentDamage(g)} * 100 <= int64_t{GearMaxDamage(g)} * 90;
        case GG_WEAPON:
        case GG_HOLDER:
        case GG_WEAPONADDON: return true;
        case GG_AMMO: return g->Stat[STAT_AMMOPRESENT] <= NAttValue(g->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
        case GG_SHIELD:
        case GG_EXARMOR: return ArmorWorn(g);
        case GG_MECHA:
        case GG_CHARACTER:
        case GG_COCKPIT:
        case GG_MOVESYS:
        case GG_SENSOR:
        case GG_SUPPORT:
        case GG_SWAG:
        case GG_PROP:
        case GG_ELECTRONICS:
        case GG_METATERRAIN:
        case GG_USABLE:
        case GG_REPAIRFUEL:
        case GG_CONSUMABLE:
        case GG_MODIFIER:
        case GG_SCENE: return false;
        default: return true;
    }
}

namespace {

// Every part of the list and everything inside it may go.
bool AllMayGo(GearPtr list) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;
        if (GearPresent(g) && (!PartMayBePurged(g) || !AllMayGo(g->SubCom) || !AllMayGo(g->InvCom))) return false;
        g = next;
    }
    return true;
}

// The track test: every part of the set found in the list may go; found
// tells whether the set has a part at all.  Cockpit crews are not looked at.
bool TrackSet(GearPtr list, const std::string& key, bool& found) {
    for (GearPtr g = list; g != nullptr;) {
        GearPtr next = g->Next;
        if (GearPresent(g)) {
            if (PartOfSet(g, key)) {
                found = true;
                if (!PartMayBePurged(g) || !AllMayGo(g->SubCom) || !AllMayGo(g->InvCom)) return false;
            } else {
                if (g->G != GG_COCKPIT && !TrackSet(g->SubCom, key, found)) return false;
                if (!TrackSet(g->InvCom, key, found)) return false;
            }
        }
        g = next;
    }
    return true;
}

}  // namespace

void SelectPurgePartsMode(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    const int32_t n = SAttValueToInt(mek->SA, "SEPARABLE");
    if (n < 1) return;
    int32_t choice = 0;
    for (int32_t t = 1; t <= n; ++t) {
        if (SAttValueToInt(mek->SA, "SEPARATE_WAIT_" + BStr(t)) < 0) continue;
        bool found = false;
        if (TrackSet(mek->SubCom, "SEPARATE_" + BStr(t), found) && found) choice = t;
    }
    if (choice >= 1 && choice <= n) DoPurgeParts(gb, mek, Clamp16(choice));
}
