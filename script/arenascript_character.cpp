// Character development commands: experience for the player's force, skill
// training and levels, mental strain, morale, renown and bonding.
#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gearutil.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

void TraceGrabbed(const char* cmd) {
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear(cmd);
}

// Every skill attribute of the gear gets the value the rule gives it.
template <typename Rule>
void RewriteSkills(GearPtr gear, Rule rule) {
    // Values are changed in place and no node is added or removed. Only skills the gear already
    // has are touched; a missing skill stays missing.
    for (NAttPtr na = gear->NA; na != nullptr; na = na->Next) {
        if (na->G == NAG_SKILL) na->V = rule(na->V);
    }
}

// Goes through LocatePilot so that callers read and write the character's own attributes, not
// those of a mecha. Null at either step comes back as null.
GearPtr PlayerCharacter(GameBoard* GB) {
    GearPtr pc = GG_LocatePC(GB);
    return pc == nullptr ? nullptr : LocatePilot(pc);
}

}  // namespace

void ProcessXPV(std::string& event, GameBoard* GB, GearPtr source) {
    int32_t xp = ScriptValue(event, GB, source);
    if (GB != nullptr) {
        // The first pass counts who shares the award and finds the best leadership among the
        // player team's pilots. Player team gears count when active; lancemates must also be on
        // the map.
        int32_t members = 0;
        int32_t leadership = 0;
        for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
            if (!GearPresent(m)) continue;
            const int32_t team = NAttValue(m->NA, NAG_LOCATION, NAS_TEAM);
            if (team == NAV_DEFPLAYERTEAM) {
                GearPtr pilot = LocatePilot(m);
                if (pilot != nullptr) {
                    const int32_t lead = NAttValue(pilot->NA, NAG_SKILL, NAS_LEADERSHIP);
                    if (lead > leadership) leadership = lead;
                }
                if (GearActive(m)) ++members;
            } else if (team == NAV_LANCEMATETEAM && OnTheMap(m) && GearActive(m)) {
                ++members;
            }
        }
        // Half the leadership, rounded up, is the number of members who cost nothing. With
        // leadership 3 that is 2, so five members sharing 100 points get 100 / 3 = 33 each; with
        // leadership 0 they get 20.
        const int32_t kept = (leadership + 1) / 2;
        // Testing members against kept keeps the divisor at 1 or more. The floor of 1 applies only
        // when this division is made.
        if (members > 1 && members > kept) xp = std::max<int32_t>(xp / (members - kept), 1);
        // The second pass pays everyone the same amount. Unlike the count above it does not ask
        // for GearActive, so an inactive member is still paid.
        for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
            if (!GearPresent(m)) continue;
            const int32_t team = NAttValue(m->NA, NAG_LOCATION, NAS_TEAM);
            if (team == NAV_DEFPLAYERTEAM || (team == NAV_LANCEMATETEAM && OnTheMap(m))) DoleExperience(m, xp);
        }
    }
    // Shows the share after division, or the full amount when there is no board.
    DialogMSG(ReplaceHash(MsgString("AS_XPV"), BStr(xp)));
}

void ProcessGSkillXP(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("ProcessGSkillXP");
    // Both values are read before the grabbed gear is tested, so the script text stays in step
    // when nothing is grabbed.
    const int16_t skill = Clamp16(ScriptValue(event, GB, source));
    const int32_t xp = ScriptValue(event, GB, source);
    if (Grabbed_Gear != nullptr) DoleSkillExperience(Grabbed_Gear, skill, xp);
}

void ProcessGMental(GameBoard* GB) {
    TraceGrabbed("ProcessGMental");
    GearPtr g = Grabbed_Gear;
    if (g == nullptr) return;
    WaitAMinute(GB, g, Clamp16(3 * static_cast<int32_t>(ReactionTime(g))));
    // Taken before the mental strain is added, so that Check_DrainMaxHP receives the earlier
    // maximum. A gear that is not operational passes 0 instead.
    const int32_t maxHP = GearOperational(g) ? GearMaxDamage(g) : 0;
    AddMentalDown(g, 5);
    std::string msg;
    if (Check_DrainMaxHP(GB, g, maxHP, msg)) DialogMSG(msg);
}

void ProcessGQuitLance(GameBoard* GB) {
    TraceGrabbed("ProcessGQuitLance");
    if (Grabbed_Gear != nullptr) RemoveLancemate(GB, Grabbed_Gear);
}

void ProcessGSkillLevel(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("ProcessGSkillLevel");
    const int32_t level = ScriptValue(event, GB, source);
    if (Grabbed_Gear == nullptr) return;
    GearPtr pilot = LocatePilot(Grabbed_Gear);
    if (pilot == nullptr) return;
    // The old skill values are ignored and all the pilot's skills become equal: level 50 gives 50
    // / 7 + 3 = 10, level 0 gives 3. The floor of 1 matters for levels of -21 and below.
    const int32_t v = std::max<int32_t>(level / 7 + 3, 1);
    RewriteSkills(pilot, [v](int32_t) { return v; });
}

void ProcessGAbsoluteLevel(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("ProcessGAbsoluteLevel");
    const int32_t level = ScriptValue(event, GB, source);
    if (Grabbed_Gear == nullptr) return;
    // Widened so that a large level cannot overflow the product.
    const int64_t factor = std::max<int64_t>(static_cast<int64_t>(level) + 35, 1);
    // The factor is a percentage, so level 65 leaves skills as they are and level 100 turns a
    // skill of 10 into 13, the fraction being dropped. No skill falls below 1. This works on the
    // grabbed gear itself, without looking for its pilot.
    RewriteSkills(Grabbed_Gear, [factor](int32_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v * factor / 100, 1, V_MAX));
    });
}

void ProcessGMoraleDmg(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("ProcessGMoraleDmg");
    const int16_t m = Clamp16(ScriptValue(event, GB, source));
    if (Grabbed_Gear != nullptr) AddMoraleDmg(Grabbed_Gear, m);
}

void ProcessLoseRenown(GameBoard* GB) {
    GearPtr pc = PlayerCharacter(GB);
    if (pc == nullptr) return;
    const int32_t renown = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_RENOWNED);
    // A quarter of the renown is lost, but at least 5 points. The two cases meet without a gap: 24
    // loses 6, and 23 / 4 would already be 5.
    if (renown > 23) {
        AddReputation(pc, 6, Clamp16(-(renown / 4)));
    } else {
        AddReputation(pc, 6, -5);
    }
}

void ProcessBonding(std::string& event, GameBoard* GB, GearPtr source) {
    const int32_t cid = ScriptValue(event, GB, source);
    GearPtr pc = PlayerCharacter(GB);
    GearPtr npc = GB == nullptr ? nullptr : GG_LocateNPC(cid, GB, source);
    if (GB == nullptr || pc == nullptr || npc == nullptr) return;
    // An NPC with a relationship of any kind is left alone, so an existing bond is never
    // overwritten.
    if (NAttValue(npc->NA, NAG_RELATIONSHIP, 0) != 0) return;
    const int16_t react = ReactionScore(GB->Scene, pc, npc);
    // Two rolls added together make middling totals likelier than extreme ones. The reaction has
    // to beat their sum plus 45.
    if (Random(50) + Random(50) + 45 < react) {
        // Love needs attraction and a further roll under the reaction; failing either still leaves
        // the NPC an ally.
        if (IsSexy(pc, npc) && Random(200) < react) {
            SetNAtt(npc->NA, NAG_RELATIONSHIP, 0, NAV_LOVER);
            DialogMSG(ReplaceHash(MsgString("BONDING_LOVE"), GearName(npc)));
        } else {
            SetNAtt(npc->NA, NAG_RELATIONSHIP, 0, NAV_ARCHALLY);
            DialogMSG(ReplaceHash(MsgString("BONDING_ALLY"), GearName(npc)));
        }
        return;
    }
    const int16_t slot = Clamp16(cid);
    // A failed attempt still improves the reaction score kept on the player under the NPC's id. A
    // negative reaction gets both additions, the larger one here and the small one below.
    if (react < 0) AddNAtt(pc->NA, NAG_REACTIONSCORE, slot, Random(10) + 10);
    AddNAtt(pc->NA, NAG_REACTIONSCORE, slot, Random(6) + 1);
}
