// Battle commands: a team turned against another, gears sent off the map
// or running, salvage after a won fight, and an explosion at random.
#include <string>
#include <vector>

#include "board/locale.h"
#include "combat/arenacfe.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/rpgdice.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "player/backpack.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "ui/frontend.h"

namespace {

// G values at or below GG_DISPOSEGEAR mark a gear that is due to go. It can still be met in the
// Meks list, so loops that act on gears test for it.
bool Disposed(GearPtr g) { return g->G <= GG_DISPOSEGEAR; }

int32_t TeamOf(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// The gear stays in the board's list but no longer stands on a tile.
void TakeOffMap(GameBoard* GB, GearPtr g) {
    // The tile is read before the coordinates are zeroed, because the redraw afterwards needs the
    // place the gear has just left.
    const Point p = GearCurrentLocation(g);
    SetNAtt(g->NA, NAG_LOCATION, NAS_X, 0);
    SetNAtt(g->NA, NAG_LOCATION, NAS_Y, 0);
    RedrawTile(GB, p.X, p.Y);
}

// Each pilot is put on the board before the next is looked for; the loop ends when ExtractPilot
// finds nobody, so a mecha with several pilots is emptied.
void ExtractPilots(GameBoard* GB, GearPtr mecha) {
    while (GearPtr pilot = ExtractPilot(mecha)) DeployMek(GB, pilot, false);
}

}  // namespace

void ProcessAttack(std::string& event, GameBoard* GB, GearPtr source) {
    // Both team numbers are read before the board is checked, so the script text moves past them
    // even when the command fails.
    const int16_t a = Clamp16(ScriptValue(event, GB, source));
    const int16_t b = Clamp16(ScriptValue(event, GB, source));
    if (GB == nullptr) {
        ReportScriptError("ERROR: GB is not found at Attack. ", source, "ATTACK", event);
        return;
    }
    // The enmity is written one way only: ATTACK 2 1 marks team 1 as an enemy on team 2's gear,
    // and nothing here changes team 1's view of team 2. If team a has no gear the mark is skipped,
    // but its members still get their orders below.
    if (GearPtr team = LocateTeam(GB, a)) SetNAtt(team->NA, NAG_SIDEREACTION, b, NAV_AREENEMIES);
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (TeamOf(g) == a) SetNAtt(g->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_SEEKANDDESTROY);
    }
}

void ProcessSalvage(GameBoard* GB) {
    if (GB == nullptr) return;
    GearPtr pc = GG_LocatePC(GB);
    const bool scavenger = pc != nullptr && HasTalent(pc, NAS_SCAVENGER);
    // Only the gears on the field when salvage starts: the pilots and parts
    // it puts on the board are not taken over in turn.
    std::vector<GearPtr> field;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) field.push_back(g);
    for (GearPtr g : field) {
        if (Disposed(g)) continue;
        // A gear that is intact but out of action is taken whole, whatever its kind or former
        // team. A mecha that reaches the second branch must therefore be destroyed, and it yields
        // at most one part, and only to a player with the scavenger talent.
        if (NotDestroyed(g) && !GearOperational(g)) {
            ExtractPilots(GB, g);
            SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
        } else if (g->G == GG_MECHA && !GearOperational(g) && scavenger && TeamOf(g) != NAV_DEFPLAYERTEAM &&
                   TeamOf(g) != NAV_LANCEMATETEAM) {
            ExtractPilots(GB, g);
            // One random subcomponent is tried per wreck, with no second pick if it fails. The
            // tests run left to right, so the repair roll, which must exceed 15, is made only for
            // a part that exists, is intact and can be extracted.
            GearPtr part = SelectRandomGear(g->SubCom);
            if (part != nullptr && NotDestroyed(part) && CanBeExtracted(part) &&
                RollStep(SkillValue(pc, NAS_MECHAREPAIR)) > 15) {
                // The part leaves the wreck's list before it is deployed, so that it never belongs
                // to two lists at once.
                DelinkGear(g->SubCom, part);
                SetNAtt(part->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
                DeployMek(GB, part, false);
            }
        }
    }
}

void ProcessRetreat(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    if (GB == nullptr) {
        ReportScriptError("ERROR: GB is not found at Retreat. ", source, "RETREAT", event);
        return;
    }
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // TakeOffMap only clears coordinates and leaves the gear linked, so the walk can go on
        // through g->Next.
        if (!Disposed(g) && GearOperational(g) && TeamOf(g) == team) TakeOffMap(GB, g);
    }
    // Set once, after the whole team has left: RETREAT 3 gives "NU3", even if no gear matched.
    SetTrigger(GB, "NU" + BStr(team));
}

void ProcessAirRaidSiren(GameBoard* GB) {
    if (GB == nullptr) return;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        // Only the player's own team is exempt, so lancemates get the order too. The gears stay
        // where they are; just their orders change.
        if (!Disposed(g) && GearOperational(g) && TeamOf(g) != NAV_DEFPLAYERTEAM) {
            SetNAtt(g->NA, NAG_EPISODEDATA, NAS_ORDERS, NAV_RUNAWAY);
        }
    }
}

void ProcessGRunAway(GameBoard* GB) {
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear("GRUNAWAY");
    GearPtr runner = Grabbed_Gear;
    if (GB == nullptr || runner == nullptr) return;
    for (GearPtr g = GB->Meks; g != nullptr; g = g->Next) {
        if (Disposed(g)) continue;
        // The runner may stand on the map in person or sit in a mecha as its pilot; in the second
        // case the mecha is what leaves the map.
        if (g == runner || (IsMasterGear(g) && LocatePilot(g) == runner)) {
            TakeOffMap(GB, g);
            SetTrigger(GB, "NU" + BStr(TeamOf(g)));
        }
    }
}

void ProcessBomb(GameBoard* GB) {
    if (GB != nullptr) RandomExplosion(GB);
}
