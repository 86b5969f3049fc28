/*
 * Carries damage through a gear tree: DamageGear rolls the hits, RealDamageGear thins each through
 * armour and splits what is left between a part and its components, ApplyDamage caps it and
 * TakeDamage records it and raises triggers. Destroying a part can in turn eject pilots or blow up
 * ammunition. What a part cannot hold gathers in DAMAGE_OVERKILL, which DamageGear passes to the
 * mecha's body at the very end. The steps report through the shared DAMAGE_ variables and three
 * lists, so a caller must read those before the next DamageGear call clears them.
 */
#include "combat/action.h"

#include <algorithm>

#include "board/locale.h"
#include "combat/se.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvintrinsic.h"
#include "kinds/hvmodule.h"
#include "kinds/hvweapon.h"
#include "kinds/movement.h"
#include "script/playwright.h"

SAttPtr Destroyed_Parts_List = nullptr;
SAttPtr Exploding_Parts_List = nullptr;
SAttPtr SoundEffect_List = nullptr;

namespace {

constexpr int16_t SKILL_DODGE = 10;

// Setting DAMAGE_ITERATIONS back to 0 matters for more than reporting: RealDamageGear lets a hit
// cross the ancestors' armour only while that count is 1.
void ResetDamageResults() {
    DAMAGE_EJECTROLL = false;
    DAMAGE_EJECTOK = false;
    DAMAGE_PILOTDIED = false;
    DAMAGE_DAMAGEDONE = 0;
    DAMAGE_OVERKILL = 0;
    DAMAGE_ITERATIONS = 0;
    DAMAGE_AMMOEXPLOSION = false;
    DisposeSAtt(Destroyed_Parts_List);
    DisposeSAtt(Exploding_Parts_List);
    DisposeSAtt(SoundEffect_List);
}

// No design or effect string comes near this many hits in one attack; a
// number beyond it (damaged data) is cut so that the attack ends promptly.
constexpr int32_t MAX_HITS_PER_DAMAGE = 1000;

// Takes 64 bits so that a blast or an excess can be added before the sum is cut back to the 32-bit
// total.
void AddOverkill(int64_t points) { DAMAGE_OVERKILL = Clamp32(SatAdd(DAMAGE_OVERKILL, points)); }

// One rolled hit of the damage class on the target.
int64_t OneHit(GameBoard* gb, GearPtr target, int16_t dmg, int16_t mos, int16_t scale, const std::string& atAt) {
    return RealDamageGear(gb, target, RollDamage(dmg, scale), mos, scale, atAt);
}

// The first module of subtype body installed in the mecha itself.
GearPtr MechaBody(GearPtr mecha) {
    for (GearPtr s = mecha->SubCom; s != nullptr; s = s->Next) {
        if (GearPresent(s) && s->G == GG_MODULE && s->S == GS_BODY) return s;
    }
    return nullptr;
}

bool InStorageModule(GearPtr part) {
    GearPtr module = FindModule(part);
    return module != nullptr && module->S == GS_STORAGE;
}

// The hit goes on to the k-th working component, k drawn at random.
int32_t HitRandomComponent(GameBoard* gb, GearPtr part, int16_t k, int32_t dmg, int16_t mos, int16_t scale,
                           const std::string& atAt) {
    // FindActiveGear counts from 1, hence the + 1: for k = 3 the draw gives 1, 2 or 3. The caller
    // must have counted k on this same list just before and found it above 0.
    GearPtr target = FindActiveGear(part->SubCom, Clamp16(Random(k) + 1));
    return RealDamageGear(gb, target, dmg, mos, scale, atAt);
}

// The destruction triggers of the part and of every gear above it.
void QueueDestructionTriggers(GameBoard* gb, GearPtr part) {
    // A gear above the part gets its own trigger only if it has stopped operating too, and an id
    // of 0 means it has none. The team trigger does not ask this: losing an arm raises it for the
    // root's team even while the mecha fights on.
    for (GearPtr g = part; g != nullptr; g = g->Parent) {
        if (!GearPresent(g)) continue;
        const int32_t uid = NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID);
        if (uid != 0 && !GearOperational(g)) SetTrigger(gb, TRIGGER_UNITELIMINATED2 + BStr(uid));
        const int32_t cid = NAttValue(g->NA, NAG_PERSONAL, NAS_CID);
        if (cid != 0 && !GearOperational(g)) SetTrigger(gb, TRIGGER_NPCELIMINATED + BStr(cid));
        if (g->Parent == nullptr && IsMasterGear(g)) {
            SetTrigger(gb, TRIGGER_NUMBEROFUNITS + BStr(NAttValue(g->NA, NAG_LOCATION, NAS_TEAM)));
        }
    }
}

// The nearest module above the gear; none.
GearPtr ModuleAbove(GearPtr gear) {
    for (GearPtr g = gear->Parent; g != nullptr; g = g->Parent) {
        if (g->G == GG_MODULE) return g;
    }
    return nullptr;
}

// Takes the pilot out of its parent and links it into the root's sibling
// list directly after the root.  Where it stands is left as it was: its
// position attributes are those it had inside (off the map for a pilot
// boarded at deployment).
void EjectPilot(GearPtr pilot) {
    // Root and parent are looked up while the pilot is still linked. The pilot's Next is rewritten
    // here, so a caller walking the old list must already hold the successor.
    GearPtr root = FindRoot(pilot);
    GearPtr parent = pilot->Parent;
    if (root == nullptr || parent == nullptr) return;
    if (IsSubCom(pilot)) DelinkGear(parent->SubCom, pilot);
    else DelinkGear(parent->InvCom, pilot);
    pilot->Next = root->Next;
    root->Next = pilot;
    pilot->Parent = root->Parent;
}

// The roll is tested against two limits. With speed 11 and dodge 3 the step is 6 + 3 = 9; outside
// the head eMod is 5, so a roll of 10 or more gets out unhurt, 6 to 9 gets out after an injury,
// and 5 or less is injured and then fails. In the head the limits are 4 and 2. An integral pilot
// fails whatever the roll.
void EjectOne(GameBoard* gb, GearPtr pc, int32_t team) {
    DAMAGE_EJECTROLL = true;
    // Must come before EjectPilot, which takes the pilot out from under its module.
    GearPtr module = ModuleAbove(pc);
    const int16_t eMod = (module != nullptr && module->S == GS_HEAD) ? 2 : 5;
    const int32_t step = (pc->Stat[STAT_SPEED] + 1) / 2 + NAttValue(pc->NA, NAG_SKILL, SKILL_DODGE);
    const int16_t eRoll = RollStep(Clamp16(step));
    if (eMod * 2 > eRoll) TakeDamage(gb, pc, RollStep(EJECTDAMAGE), false);
    if (eRoll > eMod && !PartHasIntrinsic(pc, NAS_INTEGRAL)) {
        EjectPilot(pc);
        DAMAGE_EJECTOK = true;
    } else {
        // A failed ejection is fatal.
        TakeDamage(gb, pc, std::max<int32_t>(GearMaxDamage(pc), 0), false);
    }
    // Tested after both branches, because the injury can kill a pilot who did get out;
    // DAMAGE_EJECTOK and DAMAGE_PILOTDIED may then both be set.
    if (!NotDestroyed(pc)) DAMAGE_PILOTDIED = true;
    // The team comes from the caller, read off the old root, since an ejected pilot no longer
    // hangs below it.
    SetTrigger(gb, TRIGGER_NUMBEROFUNITS + BStr(team));
}

// Searches installed parts only, and goes neither into destroyed ones nor below a character.
void EjectionWalk(GameBoard* gb, GearPtr list, int32_t team) {
    GearPtr g = list;
    while (g != nullptr) {
        // Taken first because an ejected pilot's Next leads into the root's sibling list, and the
        // walk would go on among other units.
        GearPtr next = g->Next;
        if (GearPresent(g) && NotDestroyed(g)) {
            if (g->G == GG_CHARACTER) EjectOne(gb, g, team);
            else EjectionWalk(gb, g->SubCom, team);
        }
        g = next;
    }
}

std::string DrainMessage(const std::string& key) { return I18N_MsgString("Check_DrainMaxHP", key); }

}  // namespace

// ---------------------------------------------------------------------------

int32_t DamageGear(GameBoard* gb, GearPtr part, GearPtr weapon, int16_t dmg, int16_t mos, int16_t n,
                   const std::string& atAt) {
    ResetDamageResults();
    if (!GearPresent(part)) return 0;
    if (!GearPresent(weapon)) weapon = nullptr;
    int32_t hits = std::max<int16_t>(n, 1);
    // Without a weapon, as in a crash, the part is hit at its own scale.
    const int16_t scale = weapon != nullptr ? weapon->Scale : part->Scale;
    // Area attacks spread over a mecha's parts as many light hits.
    if (weapon != nullptr && HasAreaEffect(atAt) && part->G != GG_METATERRAIN && part->G != GG_PROP) {
        // Two hits of class 10 become 20 hits of class 1. The lowered class also goes into the
        // concussion further down.
        hits = std::max<int32_t>(hits * dmg, 1);
        dmg = 1;
    }
    if (hits > MAX_HITS_PER_DAMAGE) {
        ErrorMessage_Fork("WARNING: DamageGear(): " + std::to_string(hits) + " hits on \"" + GearName(part) +
                          "\" are cut to " + std::to_string(MAX_HITS_PER_DAMAGE) + ".");
        hits = MAX_HITS_PER_DAMAGE;
    }
    int64_t total = 0;
    // A hyper attack strikes the part and then every direct component with the full number of
    // hits: 2 hits on a part with 8 components make 2 + 16 rolls. The successor is taken before
    // each hit because a hit can eject a pilot from the list.
    if (weapon != nullptr && HasAttackAttribute(atAt, AA_HYPER) && GearMaxDamage(part) >= 0) {
        for (int32_t i = 0; i < hits; ++i) total = SatAdd(total, OneHit(gb, part, dmg, mos, scale, atAt));
        for (int32_t i = 0; i < hits; ++i) {
            GearPtr s = part->SubCom;
            while (s != nullptr) {
                GearPtr next = s->Next;
                total = SatAdd(total, OneHit(gb, s, dmg, mos, scale, atAt));
                s = next;
            }
        }
    } else {
        for (int32_t i = 0; i < hits; ++i) total = SatAdd(total, OneHit(gb, part, dmg, mos, scale, atAt));
    }
    // Worked out once per attack, not per hit. It precedes the overkill step because concussion
    // can add overkill of its own.
    const int16_t t = ConcussionDamageAmount(part, weapon, dmg, scale);
    if (t > 0) total = SatAdd(total, ApplyConcussion(gb, part, t, false));
    if (DAMAGE_OVERKILL > 0) {
        GearPtr root = FindRoot(part);
        GearPtr body = (root != nullptr && root->G == GG_MECHA) ? MechaBody(root) : nullptr;
        // Goes in as one hit without attack attributes, so the body's own armour still counts.
        // Overkill that this hit creates is not passed on again.
        if (body != nullptr) total = SatAdd(total, RealDamageGear(gb, body, DAMAGE_OVERKILL, mos, scale, ""));
    }
    DAMAGE_DAMAGEDONE = Clamp32(total);
    return DAMAGE_DAMAGEDONE;
}

int32_t RealDamageGear(GameBoard* gb, GearPtr part, int32_t dmg, int16_t mos, int16_t scale,
                       const std::string& atAt) {
    if (!GearPresent(part)) return 0;
    // Stops at the limit instead of wrapping, so the count cannot come round to 1 again.
    if (DAMAGE_ITERATIONS < INT16_MAX) ++DAMAGE_ITERATIONS;
    if (!HasAttackAttribute(atAt, AA_ARMORIGNORE)) {
        // Only the first hit of a call crosses the armour of the ancestors.
        if (DAMAGE_ITERATIONS == 1 && IsSubCom(part)) {
            // Runs from the nearest parent up to the root. Damage and margin are passed by
            // reference, so each layer meets what the one before left over. Hits handed on to a
            // component skip this, as they have already come through its parent.
            for (GearPtr a = part->Parent; a != nullptr; a = a->Parent) StagedPenetration(a, dmg, mos, scale, atAt);
        }
        // A character is covered by one random module's armour as well as its own; without modules
        // that layer drops out.
        if (part->G == GG_CHARACTER) StagedPenetration(SelectRandomModule(part->SubCom), dmg, mos, scale, atAt);
        StagedPenetration(part, dmg, mos, scale, atAt);
    }
    if (dmg > 0) {
        const int16_t maxDamage = GearMaxDamage(part);
        if (mos > 0 && maxDamage > 0) {
            // Each point of margin left after the armour adds a fifth: margin 2 turns 20 points
            // into 7 * 20 / 5 = 28. The margin is then cleared so that a component hit next does
            // not add it again. A part without hit points leaves it for the component to use.
            dmg = Clamp32(SatMul(mos + 5, dmg) / 5);
            mos = 0;
        }
        int16_t k = NumActiveGears(part->SubCom);
        // A part with a negative maximum passes the whole hit to a component; others do so once in
        // a hundred.
        if (k > 0 && (maxDamage < 0 || Random(100) == 23)) {
            dmg = HitRandomComponent(gb, part, k, dmg, mos, scale, atAt);
        } else if (k > 0 && Random(3) == 1) {
            // An odd point goes to the component: 15 splits into 7 and 8. The components are
            // counted again because this damage may have destroyed the part or ejected its crew;
            // if none is left working, the part takes the second half too.
            ApplyDamage(gb, part, dmg / 2);
            k = NumActiveGears(part->SubCom);
            if (k > 0) {
                dmg = Clamp32(SatAdd(dmg / 2, HitRandomComponent(gb, part, k, dmg - dmg / 2, mos, scale, atAt)));
            } else {
                ApplyDamage(gb, part, dmg - dmg / 2);
            }
        } else {
            ApplyDamage(gb, part, dmg);
        }
    }
    return std::max<int32_t>(dmg, 0);
}

void StagedPenetration(GearPtr part, int32_t& dmg, int16_t& mos, int16_t scale, const std::string& atAt) {
    if (!GearPresent(part)) return;
    // External armour worn on the part is the outer layer. A master's own inventory is not
    // searched, so armour it merely carries stops nothing.
    if (!IsMasterGear(part)) {
        GearPtr item = part->InvCom;
        while (item != nullptr) {
            GearPtr next = item->Next;
            if (GearPresent(item) && item->G == GG_EXARMOR) StagedPenetration(item, dmg, mos, scale, atAt);
            item = next;
        }
    }
    GearPtr master = FindMaster(part);
    if (master == nullptr) return;
    int32_t armor = 0;
    if (GearMaxArmor(part) > 0) {
        // The stopping power is fixed before the wear is recorded, so this hit still meets the
        // armour as it stood. Rust halves it.
        const int32_t left = GearCurrentArmor(part);
        const bool rust = HasStatus(master, NAS_RUST);
        armor = rust ? left / 2 : left;
        // The most armour a normal hit wears off is 2 * 5^scale: 2 at scale 0, 10 at scale 1, 50
        // at scale 2. The loop ends at V_MAX so that a large scale cannot overflow.
        int64_t map = 2;
        for (int16_t i = 0; i < scale && map < V_MAX; ++i) map *= 5;
        if (part->G == GG_METATERRAIN && dmg < armor) map = 0;
        // A hit of 20 wears off 0 to 10 points, cut to that limit; on rusted armour it is a flat
        // 10 with no limit. A brutal attack doubles the result and wears off at least 3, but never
        // more than is left.
        int64_t aap = rust ? dmg / 2 : std::min<int64_t>(Random(dmg / 2 + 1), map);
        if (HasAttackAttribute(atAt, AA_BRUTAL)) aap = std::max<int64_t>(aap * 2, 3);
        aap = std::clamp<int64_t>(aap, 0, left);
        if (aap > 0) AddNAtt(part->NA, NAG_DAMAGE, NAS_ARMORDAMAGE, (int32_t)aap);
    }
    if (mos > 0 && armor > 0) {
        // Each point of margin takes a quarter off the armour: margin 1 leaves 9 of 12, margin 4
        // or more leaves none. A layer with armour uses up 4 points, so margin 6 cancels the first
        // layer and halves the next. The margin may end below 0, which later steps treat as none.
        armor = mos < 4 ? armor * (4 - mos) / 4 : 0;
        mos = (int16_t)(mos - 4);
    }
    dmg = std::max<int32_t>(dmg - armor, 0);
}

void ApplyDamage(GameBoard* gb, GearPtr part, int32_t dmg) {
    if (!GearPresent(part) || GearMaxDamage(part) <= 0) return;
    // Remembered so that only the hit that destroys the part sets off ejection or a blast; later
    // hits on the wreck do not repeat it.
    const bool wasIntact = NotDestroyed(part);
    const int32_t left = GearCurrentDamage(part);
    // With 5 points left, a hit of 12 records 5 and turns 7 into overkill. A part already at 0
    // passes on everything.
    if (dmg > left) {
        // What a stored part cannot hold is lost in the storage, not passed on.
        if (!InStorageModule(part)) AddOverkill((int64_t)dmg - left);
        dmg = left;
    }
    TakeDamage(gb, part, dmg, false);
    if (wasIntact && !NotDestroyed(part)) {
        if (part->G == GG_MODULE || part->G == GG_COCKPIT) EjectionCheck(gb, part->SubCom);
        else if (part->G == GG_AMMO) AmmoExplosion(part);
    }
}

bool TakeDamage(GameBoard* gb, GearPtr part, int32_t dmg, bool force) {
    if (!GearPresent(part) || dmg < 0) return false;
    // force treats the part as working beforehand, for a caller whose own change has already
    // stopped it. Damage of 0 is accepted for that use; negative damage is refused.
    const bool okAtStart = force || GearOperational(part);
    AddNAtt(part->NA, NAG_DAMAGE, NAS_STRUCDAMAGE, dmg);
    if (okAtStart && !GearOperational(part)) {
        QueueDestructionTriggers(gb, part);
        if (part->Parent != nullptr && !IsMasterGear(part)) {
            StoreSAtt(Destroyed_Parts_List, GearName(part));
            StoreSAtt(SoundEffect_List, GetName_SoundEffect(SOUNDEFFECT_TYPE_DESTROYED, part));
        }
    } else if (okAtStart && part->G == GG_CHARACTER) {
        // A character that keeps operating learns from the wound, two points of vitality
        // experience for each point of damage, and its morale is affected.
        DoleSkillExperience(part, NAS_VITALITY, Clamp32(SatMul(dmg, 2)));
        AddMoraleDmg(part, Clamp16(dmg));
    }
    return okAtStart && NotDestroyed(part);
}

GearPtr SelectRandomModule(GearPtr list) {
    int32_t count = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_MODULE) ++count;
    }
    if (count == 0) return nullptr;
    // Both passes must use the same test, or the pick could run past the end. The count goes down
    // only at modules, so pick 2 skips the first and returns the second.
    int32_t pick = Random(count) + 1;
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_MODULE && --pick == 0) return g;
    }
    return nullptr;
}

// A missile of class 10 starts at 13. Against a part two scales smaller it is multiplied by 3 to
// 39, and a master size of 5 leaves 7; against one two scales larger it is divided by 5 to 2. A
// size below 1 counts as 1 to avoid dividing by zero.
int16_t ConcussionDamageAmount(GearPtr part, GearPtr weapon, int16_t dmg, int16_t scale) {
    if (!GearPresent(part)) return 0;
    int64_t it = dmg;
    if (GearPresent(weapon)) {
        if (weapon->G == GG_WEAPON && weapon->S == GS_MISSILE) it += MISSILECONCUSSION;
        else if (weapon->G == GG_WEAPON && weapon->S == GS_MELEE) it += MELEECONCUSSION;
        else if (weapon->G == GG_MODULE) it += MODULECONCUSSION;
    }
    if (part->Scale < scale) it *= (int64_t)scale - part->Scale + 1;
    else if (part->Scale > scale) it /= (int64_t)part->Scale - scale + 3;
    return Clamp16(it / std::max<int16_t>(MasterSize(part), 1));
}

// Shakes crew and carried items directly, past all armour. The amount is not shared out: each gear
// that is struck rolls 0 to cdc for itself. Only characters with a parent count as crew, and the
// inventory chance applies to the items themselves, not to their components.
int16_t ApplyConcussion(GameBoard* gb, GearPtr part, int16_t cdc, bool autoDamage) {
    if (!GearPresent(part)) return 0;
    int64_t total = 0;
    const bool crew = part->G == GG_CHARACTER && part->Parent != nullptr;
    if ((crew && Random(100) < DAMAGEPILOTCHANCE) || (autoDamage && Random(100) < DAMAGEINVENTORYCHANCE)) {
        const int32_t d = Random((int32_t)cdc + 1);
        if (d > 0 && NotDestroyed(part)) ApplyDamage(gb, part, d);
        total += d;
    }
    // Ejections may relink crew while the lists are walked: take each
    // successor first.
    for (GearPtr s = part->SubCom; s != nullptr;) {
        GearPtr next = s->Next;
        total = SatAdd(total, ApplyConcussion(gb, s, cdc, false));
        s = next;
    }
    for (GearPtr i = part->InvCom; i != nullptr;) {
        GearPtr next = i->Next;
        total = SatAdd(total, ApplyConcussion(gb, i, cdc, true));
        i = next;
    }
    return Clamp16(total);
}

void EjectionCheck(GameBoard* gb, GearPtr list) {
    if (list == nullptr) return;
    GearPtr root = FindRoot(list);
    // Read before the walk, while the pilots are still below this root.
    const int32_t team = root != nullptr ? NAttValue(root->NA, NAG_LOCATION, NAS_TEAM) : 0;
    EjectionWalk(gb, list, team);
}

void AmmoExplosion(GearPtr part) {
    if (!GearPresent(part) || !IsSubCom(part)) return;
    const int32_t shots = part->Stat[STAT_AMMOPRESENT] - NAttValue(part->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
    if (shots <= 0) return;
    // Set even for ammunition in storage, which then adds no overkill and enters no list.
    DAMAGE_AMMOEXPLOSION = true;
    if (InStorageModule(part)) return;
    // The blast is not dealt here but joins the overkill. Ammunition with V = 5 and 20 shots left
    // rolls damage class 25.
    AddOverkill(RollDamage(Clamp16((int32_t)part->V + shots), part->Scale));
    StoreSAtt(Exploding_Parts_List, GearName(part));
    StoreSAtt(SoundEffect_List, GetName_SoundEffect(SOUNDEFFECT_TYPE_AMMOEXPLOSION, part));
}

bool Check_DrainMaxHP(GameBoard* gb, GearPtr mek, int32_t maxHPBefore, std::string& msg) {
    msg.clear();
    if (maxHPBefore == 0 || !GearPresent(mek)) return false;
    const int64_t drop = (int64_t)maxHPBefore - GearMaxDamage(mek);
    if (drop <= 0) return false;
    const std::string name = GearName(mek);
    if (CHEAT_PRINT_DRAIN_MAXHP) msg = ReplaceHash(DrainMessage("Drained"), name, BStr(drop));
    if (CHEAT_AVOID_ZOMBIE && !NotDestroyed(mek)) {
        // With the drain announcement switched off there is no sentence to extend, so another
        // opening is used before the death notice.
        if (msg.empty()) msg = ReplaceHash(DrainMessage("Drained_and"), name, std::string());
        msg += ReplaceHash(DrainMessage(mek->G == GG_CHARACTER ? "Died" : "Destroyed"), name, std::string());
        // The loss of maximum hit points raises no destruction triggers of
        // its own.
        TakeDamage(gb, mek, 0, true);
    }
    return true;
}

void Crash(GameBoard* gb, GearPtr mek) {
    GearPtr root = FindRoot(mek);
    if (!GearPresent(root)) return;
    const int32_t mode = NAttValue(root->NA, NAG_ACTION, NAS_MOVEMODE);
    const int32_t action = NAttValue(root->NA, NAG_ACTION, NAS_MOVEACTION);
    // Flying at full speed costs 5 hits of class 5, skimming at normal speed 3 hits of class 2.
    // The order is read before it is overwritten with a stop below.
    const int16_t dc = mode == MM_SKIM ? 2 : mode == MM_FLY ? 5 : 1;
    const int16_t hits = action == NAV_FULLSPEED ? 5 : action == NAV_NORMSPEED ? 3 : 2;
    const int32_t eta = NAttValue(root->NA, NAG_ACTION, NAS_MOVEETA);
    DamageGear(gb, root, nullptr, dc, 0, hits, "");
    SetNAtt(root->NA, NAG_ACTION, NAS_MOVEACTION, NAV_STOP);
    SetNAtt(root->NA, NAG_ACTION, NAS_TIMELIMIT, 0);
    // Both times build on the arrival time read before the crash: from 500, the move ends at 1560
    // - 60 = 1500 and the master is called again at 560.
    SetNAtt(root->NA, NAG_ACTION, NAS_MOVEETA, Clamp32((int64_t)eta + 1000));
    SetNAtt(root->NA, NAG_ACTION, NAS_CALLTIME, Clamp32((int64_t)eta + 60));
}

// ---------------------------------------------------------------------------

void InitActionModule() {
    LogModuleStart("action");
    // Empties the lists before their addresses are handed to the tracker.
    ResetDamageResults();
    Attach_SmartPointer("Destroyed_Parts_List: SAttPtr", &Destroyed_Parts_List);
    Attach_SmartPointer("Exploding_Parts_List: SAttPtr", &Exploding_Parts_List);
    Attach_SmartPointer("SoundEffect_List: SAttPtr", &SoundEffect_List);
}

void FinishActionModule() {
    LogModuleFinish("action");
    ResetDamageResults();
}

void ResetActionModule() { ResetDamageResults(); }
