// Lancemates, repair and social actions: an idle lancemate's task choice
// and its multi-turn tasks (NAS_CONTINUOUSORDERS with the target's unique id
// in NAS_ATARGET), the repair action with its fuel accounting, flirting and
// chatting with bystanders, and the taunt lines of any AI gear.
#include <algorithm>
#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/aibrain.h"
#include "combat/skilluse.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

// Tagged lines that HarvestStandard draws on for pilots in general; null simply counts as an empty
// list.
SAttPtr NPC_CHATTER_STANDARD = nullptr;

namespace {

constexpr int16_t SKILL_CONVERSATION = 19;
constexpr int16_t SKILL_FLIRTATION = 27;
// Traits 1 to 7 are read from the character description slots -1 to -7.
constexpr int16_t NUM_TAUNT_TRAITS = 7;
// Added to the clock while taunts are switched off, so that the recharge time lies far ahead.
constexpr int32_t TAUNTS_OFF_DELAY = 100000;
constexpr int32_t TAUNT_RECHARGE = 2500;

int32_t Clock(const GameBoard* gb) { return gb == nullptr ? 0 : gb->ComTime; }
int32_t Episode(GearPtr g, int16_t slot) { return NAttValue(g->NA, NAG_EPISODEDATA, slot); }
void SetEpisode(GearPtr g, int16_t slot, int32_t v) { SetNAtt(g->NA, NAG_EPISODEDATA, slot, v); }

// Asks for an amount of 0 and uses the answer as the fuel on hand, throwing the message away. A
// null gear counts as 0, which covers a mecha without a pilot.
int32_t Fuel(GearPtr g, int16_t skill) {
    std::string unused;
    return g == nullptr ? 0 : CheckAndDeplete_RepairFuel(g, skill, 0, "", unused);
}

// The repair fuel the acting gear can use: its root's, unless the root is
// the pilot, and its pilot's.
struct FuelShare {
    GearPtr Root = nullptr, Pilot = nullptr;
    int32_t Mek = 0, Crew = 0;
    // Summed in 64 bits so that two large supplies cannot overflow.
    int64_t Total() const { return int64_t{Mek} + Crew; }
};

FuelShare FuelOf(GearPtr mek, int16_t skill) {
    FuelShare f;
    f.Root = FindRoot(mek);
    f.Pilot = LocatePilot(mek);
    // When the root is the pilot, Mek stays 0; otherwise the same supply would be counted twice in
    // Total.
    if (f.Root != f.Pilot) f.Mek = Fuel(f.Root, skill);
    f.Crew = Fuel(f.Pilot, skill);
    return f;
}

void UseFuel(GearPtr g, int16_t skill, int64_t amount) {
    std::string msg;
    CheckAndDeplete_RepairFuel(g, skill, Clamp32(amount), MsgString("PCREPAIR_FuelUsedUp"), msg);
    if (!msg.empty()) DialogMSG(msg);
}

// Hot map keys are 16 bits wide, so the stored id is clamped before Calc_FollowMap compares it
// with each gear's NAS_UID.
int16_t HotKey(GearPtr mek) { return Clamp16(Episode(mek, NAS_ATARGET)); }

// With the order at 0, the next LancemateUsefulAction goes to ChooseTask. NAS_ATARGET keeps its
// old id, which is not read until a new task overwrites it.
void EndTask(GearPtr mek) { SetEpisode(mek, NAS_CONTINUOUSORDERS, 0); }

// A repair task goes on while there is damage, fuel and will left.
void ContinueRepair(GearPtr mek, GameBoard* gb, int16_t skill) {
    GearPtr target = LocateMekByUID(gb, Episode(mek, NAS_ATARGET));
    GearPtr pilot = LocatePilot(mek);
    // Checked anew at each decision, since others may have repaired or removed the target
    // meanwhile. The null test must stay first, before the damage is asked for.
    if (target == nullptr || TotalRepairableDamage(target, skill) < 1 || FuelOf(mek, skill).Total() <= 0 ||
        pilot == nullptr || CharCurrentMental(pilot) < 1) {
        EndTask(mek);
        return;
    }
    // A target off the map is repaired from wherever the lancemate stands.
    if (OnTheMap(target) && Range(gb, mek, target) > 3) {
        // MoveTowardsGoal wanders when it finds no way, so the repair task survives a blocked
        // path.
        MoveTowardsGoal(gb, mek, GetHotMap(gb, HotKey(mek), HotMoveMode(mek), ORD_SEEKSINGLEMODEL));
    } else {
        // The limit -1 allows all the fuel there is. The task stays set, and the next decision
        // ends it if nothing is left to repair.
        AIRepair(gb, mek, target, -1, skill);
    }
}

// A flirt or a chat is one attempt once the lancemate is close enough.
void ContinueSocial(GearPtr mek, GameBoard* gb, int32_t task) {
    GearPtr target = LocateMekByUID(gb, Episode(mek, NAS_ATARGET));
    if (target == nullptr || AreEnemies(gb, mek, target) || Destroyed(target) || !OnTheMap(target)) {
        EndTask(mek);
        return;
    }
    if (Range(gb, mek, target) > 3) {
        // Unlike a repair, a social task is dropped as soon as no step towards the target can be
        // made.
        if (!XMoveTowardsGoal(gb, mek, GetHotMap(gb, HotKey(mek), HotMoveMode(mek), ORD_SEEKSINGLEMODEL), 0, 0)) {
            EndTask(mek);
        }
        return;
    }
    if (task == CORD_FLIRT) NPC_Flirtation(gb, mek, target);
    else NPC_Chatting(gb, mek, target);
    // Multiplied in 32 bits and then clamped, because five reaction times may not fit the 16-bit
    // wait.
    WaitAMinute(gb, mek, Clamp16(int32_t{ReactionTime(mek)} * 5));
    EndTask(mek);
}

// A missing pilot gives 0, which fails each skill test in ChooseTask.
int32_t Skill(GearPtr pilot, int16_t skill) { return pilot == nullptr ? 0 : NAttValue(pilot->NA, NAG_SKILL, skill); }

int32_t UIDOf(GearPtr g) { return NAttValue(g->NA, NAG_EPISODEDATA, NAS_UID); }

// A new task, or following the player's team when there is nothing to do.
void ChooseTask(GearPtr mek, GameBoard* gb) {
    GearPtr pilot = LocatePilot(mek);
    int32_t task = 0, id = 0;
    const bool mayRepair = CharCurrentMental(mek) > 0 ||
                           (CHEAT_NPCONMECHAWILLREPAIR && pilot != nullptr && CharCurrentMental(pilot) > 0);
    if (mayRepair) {
        for (int16_t skill : AI_REPAIR_LIST) {
            // The first skill in AI_REPAIR_LIST that finds a target wins, so the list's order is
            // the priority.
            if (task != 0) break;
            if (Skill(pilot, skill) <= 0 || FuelOf(mek, skill).Total() <= 0) continue;
            if (GearPtr t = SelectRepairTarget(gb, mek, skill)) {
                id = UIDOf(t);
                // Repairs are stored as the negated skill number, which keeps them apart from the
                // CORD_ values: skill 15 becomes -15, and LancemateUsefulAction turns it back.
                task = -skill;
            }
        }
    }
    // A skill of 4 passes the first roll on 0 to 3, or 40%, and the second cuts that to about 13%.
    // From 10 on the first roll cannot fail.
    if (task == 0 && Skill(pilot, SKILL_FLIRTATION) > Random(10) && Random(3) == 1 && IsSafeArea(gb)) {
        if (GearPtr t = SelectSocialTarget(gb, pilot, true)) {
            id = UIDOf(t);
            task = CORD_FLIRT;
        }
    }
    if (task == 0 && Skill(pilot, SKILL_CONVERSATION) > Random(10) && Random(3) == 1 && IsSafeArea(gb)) {
        if (GearPtr t = SelectSocialTarget(gb, pilot, false)) {
            id = UIDOf(t);
            task = CORD_CHAT;
        }
    }
    if (task != 0) {
        // The task starts at the next decision.
        SetEpisode(mek, NAS_CONTINUOUSORDERS, task);
        // The id must be stored together with the task, as the Continue functions find their
        // target only through it.
        SetEpisode(mek, NAS_ATARGET, id);
        return;
    }
    // Closes in while 10 or more away from the player's team, backs off
    // when nearer: there is no holding band.
    if (!XMoveTowardsGoal(gb, mek, GetHotMap(gb, 1, HotMoveMode(mek), ORD_SEEKTEAM), 5, 10)) Wander(mek, gb);
}

}  // namespace

void LancemateUsefulAction(GearPtr mek, GameBoard* gb) {
    if (!GearPresent(mek) || gb == nullptr) return;
    const int32_t task = Episode(mek, NAS_CONTINUOUSORDERS);
    // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart.
    if (task < 0) ContinueRepair(mek, gb, Clamp16(-int64_t{task}));
    else if (task == CORD_FLIRT || task == CORD_CHAT) ContinueSocial(mek, gb, task);
    else ChooseTask(mek, gb);
}

int32_t AIRepair(GameBoard* gb, GearPtr npc, GearPtr target, int32_t repairLimit, int16_t skill) {
    if (!GearPresent(npc) || !GearPresent(target)) return 0;
    // The supplies are read before the repair, and the bill below is split by these figures.
    const FuelShare fuel = FuelOf(npc, skill);
    int64_t limit = repairLimit;
    // A negative limit means no limit of the caller's own; a limit of 100 with 50 units of fuel
    // becomes 50.
    if (limit < 0 || limit > fuel.Total()) limit = fuel.Total();
    const int32_t n = UseRepairSkill(gb, npc, target, skill, Clamp32(limit));
    std::string msg = ReplaceHash(I18N_MsgString("NPCREPAIR", "UseSkill"), GearName(npc), GearName(target)) + " ";
    msg += n > 0 ? ReplaceHash(MsgString("NPCREPAIR_Success"), BStr(n)) : MsgString("NPCREPAIR_Failure");
    DialogMSG(msg);
    // The mecha's supplies go first, the pilot pays the rest.
    if (fuel.Mek > 0) UseFuel(fuel.Root, skill, n);
    // With 30 in the mecha, 20 with the pilot and 40 points repaired, the root is asked for the
    // full 40 and the pilot pays the remaining 10.
    if (fuel.Mek < n && fuel.Crew > 0) UseFuel(fuel.Pilot, skill, int64_t{n} - fuel.Mek);
    return n;
}

GearPtr SelectRepairTarget(GameBoard* gb, GearPtr mek, int16_t skill) {
    if (gb == nullptr || !GearPresent(mek)) return nullptr;
    GearPtr best = nullptr;
    int32_t most = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // The lancemate itself is a candidate, beside its allies.
        if (!GearPresent(g) || !(g == mek || AreAllies(gb, mek, g))) continue;
        const int32_t d = TotalRepairableDamage(g, skill);
        // Strictly greater, starting from 0: an undamaged gear is not chosen, and the earlier one
        // in the list wins ties.
        if (d > most) {
            best = g;
            most = d;
        }
    }
    return best;
}

GearPtr SelectSocialTarget(GameBoard* gb, GearPtr npc, bool mustBeSexy) {
    if (gb == nullptr || !GearPresent(npc)) return nullptr;
    if (NAttValue(npc->NA, NAG_PERSONAL, NAS_CID) == 0) return nullptr;
    const int32_t team = NAttValue(npc->NA, NAG_LOCATION, NAS_TEAM);
    auto good = [&](GearPtr g) {
        if (!GearPresent(g)) return false;
        const int32_t t = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
        // Leaves out the speaker's own team and team 1, the player's.
        return t != team && t != 1 && GearActive(g) && !AreEnemies(gb, g, npc) && (!mustBeSexy || IsSexy(npc, g));
    };
    int32_t count = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) count += good(g);
    if (count == 0) return nullptr;
    // Picks evenly with two walks: for pick 1 of 3, the first match lowers pick to 0 and the
    // second is returned. Both walks must use the same test, or the count would not fit.
    int32_t pick = Random(count);
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (good(g) && pick-- == 0) return g;
    }
    return nullptr;
}

void NPC_Flirtation(GameBoard* gb, GearPtr npc, GearPtr target) {
    if (!GearPresent(npc) || !GearPresent(target)) return;
    const int16_t roll = RollStep(SkillValue(npc, SKILL_FLIRTATION));
    const std::string who = PilotName(npc), whom = PilotName(target);
    // Above 15 is a success, 6 to 15 has no effect beyond the message, and 5 or less costs the
    // flirt 15 morale damage.
    if (roll > 15) {
        DialogMSG(ReplaceHash(I18N_MsgString("NPCFLIRT", "Good"), who, whom));
        // The player's team warms to the one who was charmed.
        const int16_t id = Clamp16(NAttValue(target->NA, NAG_PERSONAL, NAS_CID));
        for (GearPtr g = gb == nullptr ? nullptr : gb->Meks; g != nullptr; g = g->Next) {
            if (!GearPresent(g) || NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) != 1 || !GearActive(g)) continue;
            // Each active team 1 pilot gains 1 to 3 points towards the target's character id.
            if (GearPtr p = LocatePilot(g)) AddNAtt(p->NA, NAG_REACTIONSCORE, id, Random(3) + 1);
        }
    } else if (roll > 5) {
        DialogMSG(ReplaceHash(I18N_MsgString("NPCFLIRT", "Okay"), who, whom));
    } else {
        AddMoraleDmg(npc, 15);
        DialogMSG(ReplaceHash(I18N_MsgString("NPCFLIRT", "Bad"), who, whom));
    }
}

void NPC_Chatting(GameBoard* gb, GearPtr npc, GearPtr target) {
    if (!GearPresent(npc) || !GearPresent(target)) return;
    const int16_t roll = RollStep(SkillValue(npc, SKILL_CONVERSATION));
    // Null stands for a low roll as well as for a target without rumours; both end in the plain
    // message.
    SAttPtr rumors = roll > 10 ? CreateRumorList(gb, nullptr, target) : nullptr;
    if (rumors != nullptr) {
        SAttPtr r = SelectRandomSAtt(rumors);
        DialogMSG(ReplaceHash(MsgString("NPCCHAT_Good"), PilotName(npc)) + " " + (r == nullptr ? "" : r->Info));
        // The list belongs to this function and is released only after the message has taken its
        // text from r.
        DisposeSAtt(rumors);
    } else {
        DialogMSG(ReplaceHash(I18N_MsgString("NPCCHAT", "Okay"), PilotName(npc), PilotName(target)));
    }
}

namespace {

// The values of the list's entries whose text begins with the head (any
// letter case).
void Harvest(SAttPtr list, const std::string& head, SAttPtr& lines) {
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        if (HeadMatchesString(head, s->Info)) StoreSAtt(lines, RetrieveAString(s->Info));
    }
}

// Gathers lines for everyone and then for each marked trait: with CHAT_EJECT, a positive trait 3
// adds the entries under CHAT_EJECT_T3+ and a negative one those under CHAT_EJECT_T3-. A trait of
// 0 adds nothing.
void HarvestStandard(GearPtr pilot, const std::string& label, SAttPtr& lines) {
    Harvest(NPC_CHATTER_STANDARD, label + "_ALL", lines);
    for (int16_t n = 1; n <= NUM_TAUNT_TRAITS; ++n) {
        const int32_t trait = NAttValue(pilot->NA, NAG_CHARDESCRIPTION, -n);
        if (trait > 0) Harvest(NPC_CHATTER_STANDARD, label + "_T" + BStr(n) + "+", lines);
        else if (trait < 0) Harvest(NPC_CHATTER_STANDARD, label + "_T" + BStr(n) + "-", lines);
    }
}

}  // namespace

void NPC_CombatTaunt(GameBoard* gb, GearPtr npc, const std::string& label) {
    if (!GearPresent(npc)) return;
    if (NO_COMBAT_TAUNTS) {
        SetEpisode(FindRoot(npc), NAS_CHATTERRECHARGE, Clamp32(int64_t{Clock(gb)} + TAUNTS_OFF_DELAY));
        return;
    }
    GearPtr pilot = LocatePilot(npc);
    if (!GearPresent(pilot)) return;
    const bool eject = label == "CHAT_EJECT";
    SAttPtr lines = nullptr;
    // The pilot's own lines come first, because the choice below depends on whether any were
    // found.
    Harvest(pilot->SA, label, lines);
    // Animals never use the standard lines; others without a character id
    // only when bailing out.
    const bool hasCID = NAttValue(pilot->NA, NAG_PERSONAL, NAS_CID) != 0;
    if (UpCase(SAttValue(pilot->SA, "JOB")) != "ANIMAL" &&
        (eject || (hasCID && (lines == nullptr || Random(2) == 1)))) {
        HarvestStandard(pilot, label, lines);
    }
    // Lines are shown only for a visible gear, except when ejecting. The recharge below is set
    // either way, so an unseen or speechless pilot also waits.
    if (lines != nullptr && (eject || MekVisible(gb, FindRoot(pilot)))) {
        SAttPtr line = SelectRandomSAtt(lines);
        if (line != nullptr) {
            DialogMSG(FormatChatStringByGender("[" + GearName(pilot) + "]: " + line->Info, pilot));
        }
    }
    // Held to at least 1 because it divides the recharge: charm 10 waits 250, charm 25 only 100.
    const int64_t charm = std::max<int64_t>(CStat(pilot, STAT_CHARM), 1);
    SetEpisode(FindRoot(pilot), NAS_CHATTERRECHARGE, Clamp32(int64_t{Clock(gb)} + TAUNT_RECHARGE / charm));
    // The early returns above all come before the list is built, so this one release covers it.
    DisposeSAtt(lines);
}
