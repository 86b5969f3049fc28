// Reactions and relationships: how a non-player character's attitude to the
// player follows from statistics, skills, personality traits, faction
// standing and personal history.  Divisions truncate toward zero.
#include <algorithm>
#include <cstdlib>

#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"

namespace {

// Computes how an NPC feels about the player and whether the two are arch-enemies or arch-allies.
// ReactionScore adds likeness, personality, stored standing and, given a scene, faction
// compatibility, then applies limits and special cases. FactionScore supplies the standing between
// factions to both that sum and the arch tests. Values are read from the gears at each call and
// nothing is cached; the one write is ReactionScore's correction of an out-of-range standing.
int32_t Trait(GearPtr g, int16_t t) { return NAttValue(g->NA, NAG_CHARDESCRIPTION, -t); }

bool IsCharacterGear(GearPtr g) { return GearPresent(g) && g->G == GG_CHARACTER; }

// Both trait values strong (above 10 either way), with the signs asked for.
bool TraitsMeet(GearPtr pc, GearPtr npc, int16_t trait, bool sameSign) {
    if (!GearPresent(pc) || !GearPresent(npc)) return false;
    const int32_t p = Trait(pc, trait);
    const int32_t n = Trait(npc, trait);
    // Exactly 10 is still too weak, so a pair that fails here is neither in opposition nor in
    // harmony.
    if (std::abs(p) <= 10 || std::abs(n) <= 10) return false;
    // With 20 and -15 the signs differ, so the inner comparison is false, which matches sameSign
    // false: opposition.
    return ((p > 0) == (n > 0)) == sameSign;
}

}  // namespace

int16_t GeneralCompatability(GearPtr pc1, GearPtr pc2) {
    if (!IsCharacterGear(pc1) || !IsCharacterGear(pc2)) return 0;
    int32_t score = 0;
    for (int t = 1; t <= NUMGEARSTATS; ++t) {
        // The difference keeps its sign: -8 to 2 earns a point, 3 to 8 earns none, and beyond 8
        // either way costs one. Swapping the two characters can therefore change the score.
        const int32_t d = int32_t{pc1->Stat[t]} - pc2->Stat[t];
        if (std::abs(d) > 8) {
            --score;
        } else if (d < 3) {
            ++score;
        }
    }
    for (int16_t s = 1; s <= NUMSKILL; ++s) {
        const int32_t a = NAttValue(pc1->NA, NAG_SKILL, s);
        const int32_t b = NAttValue(pc2->NA, NAG_SKILL, s);
        // The lower of the two skills decides the tier: 12 and 7 earn 2 points, 12 and 3 earn 1.
        if (a > 10 && b > 10) {
            score += 3;
        } else if (a > 5 && b > 5) {
            score += 2;
        } else if (a > 0 && b > 0) {
            score += 1;
        }
    }
    return Clamp16(score);
}

int16_t PersonalityCompatability(GearPtr pc, GearPtr npc) {
    if (!GearPresent(pc) || !GearPresent(npc)) return 0;
    int32_t score = 0;
    for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
        const int32_t p = Trait(pc, t);
        const int32_t n = Trait(npc, t);
        // A strongly negative trait 1 of the player costs half its size whatever the NPC is like:
        // -40 gives -20. Milder values fall through to the general comparison.
        if (t == 1 && p < -10) {
            score -= std::abs(p) / 2;
        } else if (t == 6) {
            // Trait 6 also counts without regard to the NPC, with its sign: -35 gives -3.
            score += p / 10;
        } else if (p != 0 && n != 0) {
            if ((p > 0) == (n > 0)) {
                // Agreement is measured by the player's value alone, while a clash costs a flat 5
                // and needs both values above 10 in size.
                score += std::abs(p) / 10;
            } else if (std::abs(p) > 10 && std::abs(n) > 10) {
                score -= 5;
            }
        }
    }
    return Clamp16(score);
}

int16_t FactionScore(GearPtr scene, int16_t f0, int16_t f1) {
    if (f0 == 0 || f1 == 0) return 0;
    if (f0 == f1) return SAME_FACTION_BONUS;
    // The score is read from f0's gear, so it has a direction: f0's view of f1 may differ from the
    // reverse.
    GearPtr faction = SeekFaction(scene, f0);
    return faction == nullptr ? 0 : Clamp16(NAttValue(faction->NA, NAG_FACTIONSCORE, f1));
}

int16_t FactionCompatability(GearPtr scene, GearPtr pc, GearPtr npc) {
    if (!GearPresent(pc) || !GearPresent(npc)) return 0;
    const int16_t nf = Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_FACTIONID));
    const int16_t pf = Clamp16(NAttValue(pc->NA, NAG_PERSONAL, NAS_FACTIONID));
    int32_t score = FactionScore(scene, nf, pf);
    // The faction gear stands in for an NPC, so its own traits are compared with the player's. A
    // standing of 20 plus 12 for personality is cut to 25.
    if (GearPtr faction = SeekFaction(scene, nf)) score += PersonalityCompatability(pc, faction);
    return static_cast<int16_t>(std::clamp<int32_t>(score, MINFACTIONSCORE, MAXFACTIONSCORE));
}

int16_t ReactionScore(GearPtr scene, GearPtr pc, GearPtr npc) {
    if (!GearPresent(pc) || !GearPresent(npc)) return 0;
    const int16_t id = Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID));
    const int32_t stored = NAttValue(pc->NA, NAG_REACTIONSCORE, id);
    const int32_t kept = std::clamp<int32_t>(stored, MINREACTIONSCORE, MAXREACTIONSCORE);
    // Written back to the player, so this query can change the gear.
    if (kept != stored) SetNAtt(pc->NA, NAG_REACTIONSCORE, id, kept);
    int32_t r = int32_t{GeneralCompatability(pc, npc)} + PersonalityCompatability(pc, npc) + kept;
    if (GearPresent(scene)) r += FactionCompatability(scene, pc, npc);
    // The limit comes before the special cases, which is why their results may pass it: 100
    // becomes 110 with the talent, and -100 becomes -125 for an arch-enemy.
    r = std::clamp<int32_t>(r, -100, 100);
    if (HasTalent(pc, NAS_BISHOUNEN)) {
        // The talent also skips the arch-enemy test, so such a player never scores below 0.
        r = std::max<int32_t>(r + 10, 0);
    } else {
        const int16_t pcID = Clamp16(NAttValue(pc->NA, NAG_PERSONAL, NAS_CID));
        if (NAttValue(npc->NA, NAG_RELATIONSHIP, pcID) == NAV_ARCHENEMY) {
            // Even a reaction of 100 ends at 0 here, since 75 is capped.
            r = std::min<int32_t>(r - ARCHENEMYREACTIONPENALTY, 0);
        }
    }
    return static_cast<int16_t>(r);
}

bool InOpposition(GearPtr pc, GearPtr npc, int16_t trait) { return TraitsMeet(pc, npc, trait, false); }

bool InHarmony(GearPtr pc, GearPtr npc, int16_t trait) { return TraitsMeet(pc, npc, trait, true); }

bool IsSexy(GearPtr pc, GearPtr npc) {
    if (!GearPresent(pc) || !GearPresent(npc)) return false;
    const int32_t gender = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
    // Only the player's romance type is asked; a type not listed admits nobody.
    switch (NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE)) {
        case NAV_RT_ANYONE: return true;
        case NAV_RT_MALE: return gender == NAV_MALE;
        case NAV_RT_FEMALE: return gender == NAV_FEMALE;
        default: return false;
    }
}

namespace {

// The faction side of the arch tests: the standing of the NPC's faction
// toward the player's, and the faction gear's own relationship.
bool FactionSays(GearPtr adv, GearPtr npc, bool enemy) {
    // Without an adventure only the NPC's own relationship can decide.
    if (!GearPresent(adv)) return false;
    const int16_t nf = GetFactionID(npc);
    GearPtr root = FindRoot(adv);
    // The player's faction is taken from the root gear above adv, not from a character.
    const int16_t pf = Clamp16(NAttValue(root->NA, NAG_PERSONAL, NAS_FACTIONID));
    const int16_t score = FactionScore(adv, nf, pf);
    // A score of 0 or of the other sign settles nothing; the faction's own relationship is then
    // asked.
    if (enemy ? score < 0 : score > 0) return true;
    GearPtr faction = SeekFaction(adv, nf);
    if (faction == nullptr) return false;
    const int32_t rel = NAttValue(faction->NA, NAG_RELATIONSHIP, 0);
    // For an ally any positive value will do, family and lover included; for an enemy only the
    // exact arch-enemy value.
    return enemy ? rel == NAV_ARCHENEMY : rel > 0;
}

}  // namespace

bool IsArchEnemy(GearPtr adv, GearPtr npc) {
    if (!GearPresent(npc)) return false;
    // The personal relationship is tested first, so an arch-enemy is recognised whatever the
    // factions say.
    if (NAttValue(npc->NA, NAG_RELATIONSHIP, 0) == NAV_ARCHENEMY) return true;
    return FactionSays(adv, npc, true);
}

bool IsArchAlly(GearPtr adv, GearPtr npc) {
    if (!GearPresent(npc)) return false;
    // Family and lover do not match here; for them the answer is left to the faction.
    if (NAttValue(npc->NA, NAG_RELATIONSHIP, 0) == NAV_ARCHALLY) return true;
    return FactionSays(adv, npc, false);
}
