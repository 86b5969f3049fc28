// Repair and reload services.  A shopkeeper with a repair skill mends the
// party (or one parked mecha) for one credit a damage point before the
// price scaling, and one with General Repair or Mecha Repair refills the
// party's magazines.  Every sum is taken in 64 bits and held to 32.
//
// The party is the board's live gears of the player team (1) and the
// lancemates (-3); a mecha is repaired with the party only when a pilot is
// assigned to it, and only team 1's mecha are reloaded.
#include <algorithm>

#include "board/locale.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "modes/services.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Quotes and carries out repairs and reloads, with cost functions that only read and Do functions
// that change the gears. Both sides choose gears with the same predicates and walk the same trees,
// so a change to one must be made to the other or the customer pays for work not done. The repair
// front ends add the shopkeeper's mood, which can waive the price, while reloading must be paid in
// full. Credits are taken in the front ends and in DoReload, not in the functions that do the
// work.
constexpr int16_t SKILL_FIRSTAID = 20;
constexpr int32_t MAX_PRICE = 2147483647;

// Negative sums become 0, so a cost can never turn into a payment to the customer.
int32_t Held(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, MAX_PRICE)); }

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

bool InParty(GearPtr g) {
    return GearPresent(g) && (Team(g) == NAV_DEFPLAYERTEAM || Team(g) == NAV_LANCEMATETEAM);
}

bool HasPilot(GearPtr g) { return !GearSAttValue(g, "PILOT").empty(); }

// A party member that repair-all mends: characters always, mecha with a
// pilot assigned.
bool RepairedWithParty(GearPtr g) { return InParty(g) && (g->G != GG_MECHA || HasPilot(g)); }

bool ReloadedAsCharacter(GearPtr g) { return InParty(g) && g->G == GG_CHARACTER; }

bool ReloadedAsMecha(GearPtr g) {
    return GearPresent(g) && g->G == GG_MECHA && Team(g) == NAV_DEFPLAYERTEAM && (HasPilot(g) || CHEAT_RELOADALLMECHA);
}

// Works with ReloadMasterCost as a pair: this one goes along the siblings, that one down into each
// gear. A null list ends the recursion with 0.
int64_t ReloadTreeCost(GearPtr list) {
    int64_t sum = 0;
    for (GearPtr g = list; g != nullptr; g = g->Next) sum = SatAdd(sum, ReloadMasterCost(g));
    return sum;
}

void ReloadTree(GearPtr list) {
    for (GearPtr g = list; g != nullptr; g = g->Next) DoReloadMaster(g);
}

int32_t Credits(GearPtr pc) { return NAttValue(pc->NA, NAG_EXPERIENCE, NAS_CREDITS); }

// The shopkeeper's NAS_CID is the slot on the customer under which changes to their reaction are
// stored.
int16_t StoredReactionSlot(GearPtr npc) { return Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID)); }

// The predicate counts decides which gears on the board are priced; DoReload must be given the
// same one.
template <typename Counts>
int32_t ReloadCost(GameBoard* GB, GearPtr PC, GearPtr NPC, Counts counts) {
    if (GB == nullptr || !GearPresent(PC) || !GearPresent(NPC)) return 0;
    int64_t sum = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (counts(g)) sum = SatAdd(sum, ReloadMasterCost(g));
    }
    const int32_t cost = Held(sum);
    // A cost of 0 bypasses ScalePrice, which would raise it to 1 and charge for full magazines.
    return cost > 0 ? ScalePrice(PC, NPC, cost) : 0;
}

template <typename Counts>
void DoReload(GameBoard* GB, GearPtr PC, GearPtr NPC, int32_t price, Counts counts, const char* done) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    // Checked before any magazine is touched, so a refusal changes neither ammunition nor credits.
    if (Credits(PC) < price) {
        ServiceReply(MsgString("SERVICES_RALousyBum"));
        return;
    }
    if (GB != nullptr) {
        for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
            if (counts(g)) DoReloadMaster(g);
        }
    }
    AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
    ServiceReply(MsgString(done));
}

}  // namespace

// ---------------------------------------------------------------------------
// Repair

int32_t RepairMasterCost(GearPtr Master, int16_t Skill) {
    if (!GearPresent(Master)) return 0;
    int64_t d = TotalRepairableDamage(Master, Skill);
    // First aid is charged for half the damage, but for at least one point when there is any:
    // damage 9 counts as 4, damage 1 as 1.
    if (Skill == SKILL_FIRSTAID && d > 0) d = std::max<int64_t>(d / 2, 1);
    return Held(d * CREDSPERDP);
}

int32_t RepairAllCost(GameBoard* GB, int16_t Skill) {
    if (GB == nullptr) return 0;
    int64_t sum = 0;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (RepairedWithParty(g)) sum = SatAdd(sum, RepairMasterCost(g, Skill));
    }
    return Held(sum);
}

void DoRepairMaster(GameBoard* GB, GearPtr Master, GearPtr Repairer, int16_t Skill) {
    if (!GearPresent(Master)) return;
    // The repair points equal the whole repairable damage, so no skill roll limits the mending;
    // the skill only affects the time below.
    int32_t rp = TotalRepairableDamage(Master, Skill);
    ApplyRepairPoints(Master, Skill, rp);
    // A roll of 10 and a skill of 15 give 55 seconds. A high enough skill brings this to zero or
    // less, and then the clock is left alone.
    const int32_t seconds = 60 + RollStep(12) - SkillValue(Repairer, Skill);
    if (seconds > 0) QuickTime(GB, seconds);
}

void DoRepairAll(GameBoard* GB, GearPtr Repairer, int16_t Skill) {
    if (GB == nullptr) return;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // Each gear has its own time roll and moves the clock by itself, so a larger party takes
        // longer.
        if (RepairedWithParty(g)) DoRepairMaster(GB, g, Repairer, Skill);
    }
}

// Settles the price first and then goes through one payment path. The reply is held back in a
// string so that the player gets a single message.
void RepairAllFrontEnd(GameBoard* GB, GearPtr PC, GearPtr NPC, int16_t Skill) {
    if (!GearPresent(PC) || !GearPresent(NPC)) return;
    int32_t price = ScalePrice(PC, NPC, RepairAllCost(GB, Skill));
    const int32_t credits = Credits(PC);
    const int32_t react = ReactionScore(nullptr, PC, NPC);
    std::string reply;
    // The left side is at least 10, so a reaction of 10 or less never earns a free repair. At 85
    // the chance is one half, 75 of 150.
    if (Random(150) + 10 < react) {
        reply = MsgString("SERVICES_RAFree");
        price = 0;
    } else if (credits < price && NPC->Stat[6] + 10 < react) {
        // A customer who is short of credits is helped only if the reaction beats the shopkeeper's
        // Ego by more than 10: with Ego 12 it must be 23 or more. The favour costs up to 9 points
        // of reaction.
        reply = MsgString("SERVICES_RACantPay");
        AddNAtt(PC->NA, NAG_REACTIONSCORE, StoredReactionSlot(NPC), -Random(10));
        price = 0;
    }
    // Both favours work by setting the price to 0, so they pass this test without a branch of
    // their own and the deduction below takes nothing.
    if (price <= credits) {
        DoRepairAll(GB, NPC, Skill);
        AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
        // A reply already chosen for a favour is kept; otherwise one of five is drawn.
        if (reply.empty()) reply = MsgString("SERVICES_RADoRA" + BStr(1 + Random(5)));
    } else {
        reply = MsgString("SERVICES_RALousyBum");
    }
    ServiceReply(reply);
}

// The same scheme for one gear, with kinder odds: a reaction of 55 is repaired free half the time,
// 45 of 90. Help on credit needs only a reaction above 10, whatever the Ego, and costs at most 4
// points.
void RepairOneFrontEnd(GameBoard* GB, GearPtr Master, GearPtr PC, GearPtr NPC, int16_t Skill) {
    if (!GearPresent(PC) || !GearPresent(NPC) || !GearPresent(Master)) return;
    int32_t price = ScalePrice(PC, NPC, RepairMasterCost(Master, Skill));
    const int32_t credits = Credits(PC);
    const int32_t react = ReactionScore(nullptr, PC, NPC);
    if (Random(90) + 10 < react) {
        ServiceReply(MsgString("SERVICES_RAFree"));
        price = 0;
    } else if (credits < price && react > 10) {
        ServiceReply(MsgString("SERVICES_RACantPay"));
        AddNAtt(PC->NA, NAG_REACTIONSCORE, StoredReactionSlot(NPC), -Random(5));
        price = 0;
    }
    if (price <= credits) {
        DoRepairMaster(GB, Master, NPC, Skill);
        AddNAtt(PC->NA, NAG_EXPERIENCE, NAS_CREDITS, -price);
        ServiceReply(MsgString("SERVICES_RADoRA" + BStr(1 + Random(5))));
    } else {
        ServiceReply(MsgString("SERVICES_RALousyBum"));
    }
}

// ---------------------------------------------------------------------------
// Reload

int32_t ReloadMagazineCost(GearPtr Part) {
    if (!GearPresent(Part) || Part->G != GG_AMMO) return 0;
    const int64_t used = NAttValue(Part->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT);
    // Leaves before the floors of 1 below, so a full magazine costs nothing.
    if (used <= 0) return 0;
    // A magazine that claims no capacity is priced as if it held one shot.
    const int64_t capacity = std::max<int64_t>(Part->Stat[STAT_AMMOPRESENT], 1);
    // The magazine's value is charged by the share of shots used, and the next step takes a fifth
    // of that. A value of 200 with 10 of 50 shots spent gives 40, then 8; with 1 shot spent it
    // gives 4, then 0, raised to 1.
    int64_t cost = std::max<int64_t>(SatMul(BaseAmmoValue(Part), used) / capacity, 1);
    cost = std::max<int64_t>(cost / 5, 1);
    return Held(cost);
}

// Adds the gear's own cost to that of everything fitted in it and carried by it, so spare
// magazines in an inventory are priced too.
int32_t ReloadMasterCost(GearPtr Part) {
    if (!GearPresent(Part)) return 0;
    return Held(SatAdd(SatAdd(ReloadMagazineCost(Part), ReloadTreeCost(Part->SubCom)), ReloadTreeCost(Part->InvCom)));
}

// Follows the same path as ReloadMasterCost. Clearing the count of spent shots is the whole
// refill, and gears other than ammunition are only passed through.
void DoReloadMaster(GearPtr Part) {
    if (!GearPresent(Part)) return;
    if (Part->G == GG_AMMO) SetNAtt(Part->NA, NAG_WEAPONMODIFIER, NAS_AMMOSPENT, 0);
    ReloadTree(Part->SubCom);
    ReloadTree(Part->InvCom);
}

int32_t ReloadCharsCost(GameBoard* GB, GearPtr PC, GearPtr NPC) { return ReloadCost(GB, PC, NPC, ReloadedAsCharacter); }

int32_t ReloadMechaCost(GameBoard* GB, GearPtr PC, GearPtr NPC) { return ReloadCost(GB, PC, NPC, ReloadedAsMecha); }

void DoReloadChars(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    // The price is worked out afresh here, while the magazines are still empty; after the reload
    // it would come to 0.
    DoReload(GB, PC, NPC, ReloadCharsCost(GB, PC, NPC), ReloadedAsCharacter, "SERVICES_ReloadChars");
}

void DoReloadMecha(GameBoard* GB, GearPtr PC, GearPtr NPC) {
    // As for characters, the cost and the reload share one predicate, here ReloadedAsMecha.
    DoReload(GB, PC, NPC, ReloadMechaCost(GB, PC, NPC), ReloadedAsMecha, "SERVICES_ReloadMeks");
}
