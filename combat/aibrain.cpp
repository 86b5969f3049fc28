// AI input and orders: one decision per call for a computer-driven master.
// The standing order lives in the gear's own attributes (NAS_ORDERS with
// its parameter NAS_ATARGET, the spot NAS_GX/NAS_GY); a handler prepares one
// movement action, may attack once and may change the gear's form.
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/movement.h"
#include "player/backpack.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Makes one decision for a computer-driven master, entered through GetAIInput. That deals first
// with a jump in progress and with bailing out, then dispatches on the stored order to a handler.
// The handlers that seek, follow or flee from a goal fetch a hot map for it and let the goal
// routines prepare the movement; all of these but Passive then try an attack. Between calls the
// state is kept in the gear's attributes, so handlers can be switched at any decision.
// InitAiBrainModule must run first, as it clears the hot maps and loads the taunt lines.
constexpr int16_t SKILL_INTIMIDATION = 28;
constexpr int16_t SKILL_LEADERSHIP = 39;
constexpr int32_t LANCEMATE_TEAM = -3;

int32_t Clock(const GameBoard* gb) { return gb == nullptr ? 0 : gb->ComTime; }
int32_t Loc(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_LOCATION, slot); }
int32_t Episode(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_EPISODEDATA, slot); }
int16_t Team16(GearPtr g) { return Clamp16(Loc(g, NAS_TEAM)); }

// The recharge second itself is still silent; the gear may speak from the next one.
bool ChatterReady(const GameBoard* gb, GearPtr mek) { return Episode(mek, NAS_CHATTERRECHARGE) < Clock(gb); }

// The shape and mode choices an order makes now and then.
void ReconsiderShape(GearPtr mek, GameBoard* gb) {
    SelectPurgePartsMode(mek, gb);
    SelectFastestFormMode(mek, gb);
    SelectMoveMode(mek, gb);
}

// The weighted averages that give the preferred distance band.
struct Band {
    // Weights start at 1 so that a gear with no ready weapon divides 0 by 1 and gets a band of 0.
    // It also lets a pilot's own values pass through unchanged.
    int64_t SMax = 0, SMin = 0, WMax = 1, WMin = 1;
};

void AddPartToBand(GameBoard* gb, GearPtr mek, GearPtr part, Band& b) {
    // Reloading comes before the readiness test, so a weapon that can be refilled still counts
    // towards the band. Asking for the band can therefore change the gear's ammunition.
    if (NeedAmmo(part)) ReloadAmmo(gb, mek, part);
    if (!ReadyToFire(gb, mek, part)) return;
    const int64_t dc = WeaponDC(part, 0);
    if (part->G == GG_MODULE || part->G == GG_AMMO) {
        // Modules and grenades add weight but no distance, which draws only the upper end of the
        // band closer.
        b.WMax += dc / 2;
    } else if (part->G == GG_WEAPON) {
        const int64_t r = WeaponRange(gb, part);
        if (r < 2) {
            b.WMax += dc / 2;
            // The heavy weight with no distance pulls the lower end towards 0, so a gear with
            // strong close weapons is willing to close in.
            b.WMin += dc * 6;
        } else {
            b.WMax += dc;
            b.WMin += dc;
            b.SMax += r * 2 * dc;
            // A single weapon of range 9 and damage 10 gives 180 / 11 = 16 for the upper end and
            // 30 / 11 = 2 for the lower. From range 18 on the lower end uses the full range, which
            // keeps long-range gears back: range 20 gives 36 and 18.
            b.SMin += r < 18 ? (r * dc) / 3 : r * dc;
        }
    }
}

// Depth first through the components and the inventories of the parts
// found; a disposed part hides everything inside it.
void WalkBand(GameBoard* gb, GearPtr mek, GearPtr list, Band& b) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        AddPartToBand(gb, mek, g, b);
        WalkBand(gb, mek, g->SubCom, b);
        WalkBand(gb, mek, g->InvCom, b);
    }
}

int16_t BandEnd(int64_t sum, int64_t weight) { return Clamp16(weight == 0 ? 0 : sum / weight); }

}  // namespace

void PreferredDistanceBand(GameBoard* gb, GearPtr mek, int16_t& optMax, int16_t& optMin) {
    optMax = optMin = 0;
    if (!GearPresent(mek)) return;
    Band b;
    GearPtr pilot = mek->G == GG_CHARACTER ? mek : LocatePilot(mek);
    // Only a non-zero maximum marks a personal band; the minimum is then taken as it is, even 0.
    // The weapon walk is skipped, and with it the reloading.
    if (pilot != nullptr && NAttValue(pilot->NA, NAG_PERSONAL, NAS_OPTMAX) != 0) {
        b.SMax = NAttValue(pilot->NA, NAG_PERSONAL, NAS_OPTMAX);
        b.SMin = NAttValue(pilot->NA, NAG_PERSONAL, NAS_OPTMIN);
    } else {
        // Only the components are walked from the top, so items in the gear's own general
        // inventory do not count, while those held by its parts do.
        WalkBand(gb, mek, mek->SubCom, b);
    }
    optMax = BandEnd(b.SMax, b.WMax);
    optMin = BandEnd(b.SMin, b.WMin);
}

namespace {

// The longest-reaching part that may fire, searched through the
// components and then the inventory.
void SeekLongestPart(GameBoard* gb, GearPtr mek, GearPtr list, GearPtr& best, int16_t& bestRange) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        const bool kind = g->G == GG_MODULE || g->G == GG_WEAPON || (CHEAT_NPC_USEGRENADE && g->G == GG_AMMO);
        if (kind) {
            if (NeedAmmo(g)) ReloadAmmo(gb, mek, g);
            // Transform locks and recharge are ignored here, but ammunition is not: the search
            // asks what the gear could fire, not what it can fire this second.
            if (ReadyToFire(gb, mek, g, false, true, false)) {
                const int16_t r = WeaponRange(gb, g);
                // The strict comparison keeps the first part found when ranges are equal.
                if (best == nullptr || r > bestRange) {
                    best = g;
                    bestRange = r;
                }
            }
        }
        SeekLongestPart(gb, mek, g->SubCom, best, bestRange);
        SeekLongestPart(gb, mek, g->InvCom, best, bestRange);
    }
}

// Does the gear have a part in reach of an enemy it sees?
bool FireCheck(GameBoard* gb, GearPtr mek) {
    GearPtr part = nullptr;
    int16_t range = 0;
    SeekLongestPart(gb, mek, mek->SubCom, part, range);
    SeekLongestPart(gb, mek, mek->InvCom, part, range);
    if (part == nullptr || gb == nullptr) return false;
    for (GearPtr t = gb->Meks; t != nullptr; t = t->Next) {
        if (!GearPresent(t) || !AreEnemies(gb, mek, t) || !OnTheMap(t)) continue;
        // Only the longest-reaching part is tested, since any other would reach no further by its
        // own range. The firing arc is not considered, so an enemy behind the gear also counts.
        if (RangeCheck(gb, mek, part, t) && GearActive(t) && MekCanSeeTarget(gb, mek, t)) return true;
    }
    return false;
}

void Dispatch(GearPtr mek, GameBoard* gb) {
    switch (Episode(mek, NAS_ORDERS)) {
        case NAV_GOTOSPOT: GoTo_Spot(mek, gb); break;
        case NAV_SEEKEDGE: GoTo_Edge(mek, gb); break;
        case NAV_PASSIVE: Passive(mek, gb); break;
        case NAV_RUNAWAY: RunAway(mek, gb); break;
        case NAV_FOLLOW: Follow(mek, gb); break;
        // An order without a case of its own is treated as seek and destroy.
        default: Seek_And_Destroy(mek, gb); break;
    }
}

}  // namespace

void GetAIInput(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    const int32_t now = Clock(gb);
    // As written: a jumper in the air is stopped at its first decision.
    const int32_t limit = NAttValue(mek->NA, NAG_ACTION, NAS_TIMELIMIT);
    if (limit > 0 && int64_t{limit} + CalcMoveTime(mek, gb) >= now) {
        // An accepted stop also clears the time limit in DoActionSetup, so this branch does not
        // repeat at the next decision. The normal decision below still follows in the same call.
        PrepAction(gb, mek, NAV_STOP);
        GearUp(mek);
    }
    // ShouldEject records the current damage as a side effect, so it should be asked once per
    // decision; a second call would see no new damage and answer false.
    if (mek->G == GG_MECHA && ShouldEject(mek, gb)) {
        AI_Eject(mek, gb);
    } else {
        Dispatch(mek, gb);
        if (ChatterReady(gb, mek) && Random(80) == 1 && gb != nullptr && IsSafeArea(gb)) {
            NPC_CombatTaunt(gb, mek, "CHAT_SAFE");
        }
    }
    // A decision that prepared nothing would be asked again in the same
    // second forever by a loop that waits for the call time: the gear is
    // asked again one second later instead.
    if (NAttValue(mek->NA, NAG_ACTION, NAS_CALLTIME) <= now) {
        SetNAtt(mek->NA, NAG_ACTION, NAS_CALLTIME, Clamp32(int64_t{now} + 1));
    }
}

void Seek_And_Destroy(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    if (Random(3) == 1) SelectMoveMode(mek, gb);
    // The map is keyed by the gear's own team, so all team members with the same movement mode can
    // share it.
    const int16_t hm = GetHotMap(gb, Team16(mek), HotMoveMode(mek), ORD_SEEKENEMY);
    int16_t optMax = 0, optMin = 0;
    PreferredDistanceBand(gb, mek, optMax, optMin);
    // False means there was no movement to make towards the enemy. Lancemates then turn to useful
    // tasks, and everyone else wanders.
    if (XMoveTowardsGoal(gb, mek, hm, optMax, optMin)) {
        if (ChatterReady(gb, mek) && Random(50) == 1) NPC_CombatTaunt(gb, mek, "CHAT_ATTACK");
    } else if (Loc(mek, NAS_TEAM) == LANCEMATE_TEAM) {
        LancemateUsefulAction(mek, gb);
    } else {
        Wander(mek, gb);
    }
    AttackTargetOfOppurtunity(gb, mek);
    if (Random(10) == 0) {
        // With an enemy in reach the mecha looks for a combat form; otherwise it sheds spent parts
        // and looks for speed.
        if (FireCheck(gb, mek)) {
            SelectHeavyFormMode(mek, gb);
        } else {
            SelectPurgePartsMode(mek, gb);
            SelectFastestFormMode(mek, gb);
        }
    }
}

void GoTo_Spot(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    const int32_t x = Loc(mek, NAS_X), y = Loc(mek, NAS_Y);
    const int32_t gx = Loc(mek, NAS_GX), gy = Loc(mek, NAS_GY);
    if (Random(3) == 1) ReconsiderShape(mek, gb);
    if (x == gx && y == gy) {
        // On arrival the gear takes over its team's order but neither moves nor attacks in this
        // call. GetAIInput then makes sure it is asked again a second later.
        SetNewOrders(gb, mek);
        return;
    }
    // The spot is packed into one key, row times 51 plus column: (10, 20) becomes 20 * 51 + 10 =
    // 1030. With coordinates up to 50 the largest key is 2600, well inside 16 bits.
    MoveTowardsGoal(gb, mek, GetHotMap(gb, Clamp16(int64_t{gy} * 51 + gx), HotMoveMode(mek), ORD_SEEKSPOT));
    AttackTargetOfOppurtunity(gb, mek);
}

void GoTo_Edge(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    if (Random(2) == 1) ReconsiderShape(mek, gb);
    MoveTowardsGoal(gb, mek, GetHotMap(gb, Clamp16(Episode(mek, NAS_ATARGET)), HotMoveMode(mek), ORD_SEEKEDGE));
    AttackTargetOfOppurtunity(gb, mek);
}

void Passive(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    // Uses the same enemy map as Seek_And_Destroy but climbs away from its goals, and makes no
    // attack.
    FleeFromGoal(gb, mek, GetHotMap(gb, Team16(mek), HotMoveMode(mek), ORD_SEEKENEMY));
}

void RunAway(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    int16_t action = NAV_FULLSPEED;
    // Fleeing uses no map: the gear runs straight ahead at full speed and turns at random only
    // when its way is blocked.
    if (MoveBlocked(mek, gb)) {
        ReconsiderShape(mek, gb);
        action = Random(2) == 1 ? NAV_TURNRIGHT : NAV_TURNLEFT;
    }
    PrepAction(gb, mek, action);
}

void Follow(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    MoveTowardsGoal(gb, mek,
                    GetHotMap(gb, Clamp16(Episode(mek, NAS_ATARGET)), HotMoveMode(mek), ORD_SEEKSINGLEMODEL));
    AttackTargetOfOppurtunity(gb, mek);
}

void SetNewOrders(GameBoard* gb, GearPtr mek) {
    if (!GearPresent(mek)) return;
    GearPtr team = LocateTeam(gb, Loc(mek, NAS_TEAM));
    // Only the order is replaced. The old target and spot parameters stay in the gear, and a
    // missing team stores 0.
    SetNAtt(mek->NA, NAG_EPISODEDATA, NAS_ORDERS, team == nullptr ? 0 : team->Stat[STAT_TEAMORDERS]);
}

bool ShouldEject(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return false;
    int32_t pd = PercentDamaged(mek);
    // Damage is stored as 100 minus the percentage, so a gear never checked before, with 0 stored,
    // reads as 100 and its first loss counts as new.
    const int32_t prev = 100 - Episode(mek, NAS_PREVDAMAGE);
    SetNAtt(mek->NA, NAG_EPISODEDATA, NAS_PREVDAMAGE, 100 - pd);
    const int32_t team = Loc(mek, NAS_TEAM);
    // Bailing out is considered only below 75 and only after a drop since the last check: going
    // from 80 to 60 passes, but a second check at 60 does not.
    if (pd >= 75 || pd >= prev) return false;
    const bool immobile = BaseMoveRate(mek) == 0;
    if (AreEnemies(gb, team, 1)) {
        const int16_t s = TeamSkill(gb, 1, SKILL_INTIMIDATION);
        if (immobile) {
            // An immobile mecha hostile to team 1 counts as worse off by two rolls of that team's
            // skill. The same skill raises the threshold below, while the mecha's own skill lowers
            // it.
            pd -= RollStep(s);
            pd -= RollStep(s);
        }
        int32_t threshold = Random(45);
        threshold += RollStep(s);
        threshold -= RollStep(SkillValue(mek, SKILL_INTIMIDATION));
        return pd < threshold;
    }
    if (AreAllies(gb, team, 1)) {
        const int16_t s = TeamSkill(gb, 1, SKILL_LEADERSHIP);
        // For allies of team 1 the penalty is a fixed 25, and leadership lowers the threshold. At
        // 40 an immobile mecha counts as 15; a draw of 30 less a roll of 10 gives 20, so the crew
        // leaves.
        if (immobile) pd -= 25;
        int32_t threshold = Random(60);
        threshold -= RollStep(s);
        return pd < threshold;
    }
    return false;
}

void AI_Eject(GearPtr mek, GameBoard* gb) {
    // Without a board there is nowhere for the crew to go.
    if (!GearPresent(mek) || gb == nullptr) return;
    SetTrigger(gb, TRIGGER_NUMBEROFUNITS + BStr(Loc(mek, NAS_TEAM)));
    SetTrigger(gb, TRIGGER_UNITELIMINATED2 + BStr(Episode(mek, NAS_UID)));
    // The loop runs until no pilot is left, so a mecha with several crew members is emptied in one
    // call.
    while (GearPtr pilot = ExtractPilot(mek)) {
        NPC_CombatTaunt(gb, pilot, "CHAT_EJECT");
        DialogMSG(ReplaceHash(MsgString("EJECT_AI"), GearName(pilot)));
        DeployMek(gb, pilot, false);
    }
}

void ConfusedInput(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek)) return;
    // Wraps the facing into 0..7, negative values included, so that it is a valid index into
    // ANGDIR.
    const int32_t d = ((Loc(mek, NAS_D) % 8) + 8) % 8;
    const int32_t fx = Loc(mek, NAS_X) + ANGDIR[d].X;
    const int32_t fy = Loc(mek, NAS_Y) + ANGDIR[d].Y;
    int16_t action;
    // Besides a map edge or an obstacle ahead, a random draw also makes the gear turn, so it
    // swerves even on open ground.
    if (!OnTheMap(fx, fy) || Random(3) == 1 || MoveBlocked(mek, gb)) {
        action = Random(2) == 1 ? NAV_TURNRIGHT : NAV_TURNLEFT;
    } else {
        action = Random(2) == 1 ? NAV_FULLSPEED : NAV_NORMSPEED;
    }
    PrepAction(gb, mek, action);
}

void InitAiBrainModule() {
    LogModuleStart("aibrain");
    ClearHotMaps();
    Attach_SmartPointer("NPC_CHATTER_STANDARD: SAttPtr", &NPC_CHATTER_STANDARD);
    // Any list already held is released before the pointer is overwritten by the newly loaded one.
    DisposeSAtt(NPC_CHATTER_STANDARD);
    NPC_CHATTER_STANDARD = LoadStringList(NPC_CHATTER_FILE);
}

void FinishAiBrainModule() {
    LogModuleFinish("aibrain");
    // The hot maps are left as they are; the next module start clears them.
    DisposeSAtt(NPC_CHATTER_STANDARD);
}
