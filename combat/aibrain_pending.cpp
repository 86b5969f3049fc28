// Least forms of the weapon-choice, lancemate and taunt rules, which the
// order handlers and the chips already call: a computer-driven gear moves
// but does not yet choose attacks of opportunity, help its allies or speak;
// a chip can score, check and fire a weapon.  Replaced, file and all, when
// those rules are built.
#include "combat/aibrain.h"

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "combat/effects.h"
#include "core/gears.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvweapon.h"

void AttackTargetOfOppurtunity(GameBoard*, GearPtr) {}

void SelectPurgePartsMode(GearPtr, GameBoard*) {}

void LancemateUsefulAction(GearPtr, GameBoard*) {}

void NPC_CombatTaunt(GameBoard*, GearPtr, const std::string&) {}

// The attacker's skill with its modifiers against the defender's piloting
// or dodging, doubled, plus the damage of every shot, three times over per
// scale step.
int16_t WGoodness(GameBoard* gb, GearPtr part, GearPtr target) {
    if (!GearPresent(part) || !GearPresent(target)) return 0;
    const int16_t def = SkillValue(target, target->G == GG_MECHA ? 5 : 10);
    const int16_t burst = part->G == GG_WEAPON ? part->Stat[STAT_BURSTVALUE] : 0;
    const int32_t att = SkillValue(FindRoot(part), AttackSkillNeeded(part)) +
                        CalcTotalModifiers(gb, part, target, burst, WeaponAttackAttributes(part));
    int64_t score = (att - def) * 2 + int64_t{part->V} * (burst + 1);
    for (int16_t s = 0; s < part->Scale; ++s) score *= 3;
    return Clamp16(score);
}

// Least form: a blast part is held back while an ally of the attacker (the
// attacker itself included) stands on the target's tile or next to it.
bool SafeToFire(GameBoard* gb, GearPtr mek, GearPtr part, GearPtr target) {
    if (gb == nullptr || !GearPresent(part) || !GearPresent(target)) return true;
    if (!HasAttackAttribute(WeaponAttackAttributes(part), AA_BLASTATTACK)) return true;
    const Point p = GearCurrentLocation(target);
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (GearPresent(g) && AreAllies(gb, mek, g) && Range(g, p.X, p.Y) < 2) return false;
    }
    return true;
}

// Least form: one plain attack, no called shots or bursts.
void AIAttacker(GameBoard* gb, GearPtr mek, GearPtr weapon, GearPtr target) {
    if (!GearPresent(mek) || !GearPresent(weapon) || !GearPresent(target)) return;
    AttackerFrontEnd(gb, mek, weapon, target, 0);
}

// Least forms: nothing is repaired, nobody flirts or chats.
int32_t AIRepair(GameBoard*, GearPtr, GearPtr, int32_t, int16_t) { return 0; }

void NPC_Flirtation(GameBoard*, GearPtr, GearPtr) {}

void NPC_Chatting(GameBoard*, GearPtr, GearPtr) {}
