// Gear placement commands: a prize mecha for the player, and the grabbed
// gear deleted, moved to another scene, put on the map, lent to the pending
// encounter, handed to the player or freshly made.
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/hvparser.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/hvweapon.h"
#include "player/backpack.h"
#include "player/menugear.h"
#include "script/arenascript.h"
#include "script/grabgear.h"
#include "script/playwright.h"
#include "ui/frontend.h"

namespace {

// Runs the script commands that create, delete or relocate gears, mostly acting on the shared
// Grabbed_Gear. A relocation first checks the gear and its destination, then notes home and team
// data, unlinks the gear from its parent or from GB->Meks, strips its scene attributes and links
// it into the new list. That order matters, since unlinking and stripping destroy what the earlier
// steps read. Arguments are consumed from the front of event, and an open conversation (IntMenu)
// suppresses tile redraws.
void TraceGrabbed(const std::string& cmd) {
    if (IsDebugBuild()) Show_DebugMessage_Grabbed_Gear(cmd);
}

// Where a gear was before it was taken out of its place.
struct TakenFrom {
    // Stays false when the gear was in none of the three lists, in which case nothing was
    // unlinked; ProcessGiveGG stops on that.
    bool Taken = false;
    bool FromBoard = false;
    Point Where{};
};

// Only unlinks: the gear is neither freed nor put anywhere, so the caller must insert it into a
// list afterwards. Where is filled in for board gears alone.
TakenFrom TakeOutOfPlace(GameBoard* GB, GearPtr gear) {
    TakenFrom from;
    if (IsSubCom(gear)) {
        DelinkGear(gear->Parent->SubCom, gear);
        from.Taken = true;
    } else if (IsInvCom(gear)) {
        DelinkGear(gear->Parent->InvCom, gear);
        from.Taken = true;
    } else if (GB != nullptr && IsFoundAlongTrack(GB->Meks, gear)) {
        // Read now because callers strip NAG_LOCATION later, and the tile to repaint would then be
        // unknown.
        from.Where = GearCurrentLocation(gear);
        DelinkGear(GB->Meks, gear);
        from.Taken = true;
        from.FromBoard = true;
    }
    return from;
}

void RepaintOldTile(GameBoard* GB, const TakenFrom& from) {
    if (from.FromBoard && IntMenu == nullptr) RedrawTile(GB, from.Where.X, from.Where.Y);
}

// A moved gear arrives without position or team, undamaged, without weapon
// modifiers, with fresh condition values and without status effects.
void ClearSceneState(GearPtr gear) {
    for (int16_t group : {NAG_LOCATION, NAG_DAMAGE, NAG_WEAPONMODIFIER, NAG_CONDITION, NAG_STATUSEFFECT}) {
        StripNAtt(gear, group);
    }
}

void GiveTeamData(GearPtr gear) {
    // Existing TEAMDATA is kept; the default goes only to master gears that have none.
    if (IsMasterGear(gear) && GearSAttValue(gear, "TEAMDATA").empty()) SetSAtt(gear->SA, "TEAMDATA <PASS>");
}

// 0 means nothing is recorded. ProcessDynaGG stores the home scene's S, or -1 when no scene was
// found or the gear is not a master gear.
int32_t HomeRecord(GearPtr gear) { return NAttValue(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME); }

// A negative G marks a gear as already deleted although its memory can still be reached, so a null
// test alone is not enough.
bool Abstract(GearPtr gear) { return gear == nullptr || gear->G < 0; }

}  // namespace

void ProcessMechaPrize(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string word = ExtractWord(event);
    if (GB == nullptr) {
        ReportScriptError("ERROR: GB is not found at MechaPrize. ", source, "MECHAPRIZE", event);
        return;
    }
    const std::string pattern = AS_GetString(source, word);
    if (pattern.empty()) return;
    // The loader refuses anything but a plain name inside "Design\".
    GearPtr list = LoadGearPattern(pattern, "Design\\");
    if (list == nullptr) return;
    // The pick is cloned because the list that owns it is disposed on the next line.
    GearPtr mecha = CloneGear(SelectRandomGear(list));
    DisposeGear(list);
    if (mecha == nullptr) return;
    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, NAV_DEFPLAYERTEAM);
    DeployMek(GB, mecha, false);
    GearPtr pc = GG_LocatePC(GB);
    // A player who already has a mecha keeps it as the assigned one; the prize is then merely
    // deployed on the player's team.
    if (pc != nullptr && FindPilotsMecha(GB->Meks, pc) == nullptr) AssociatePilotMek(GB->Meks, pc, mecha);
}

// The source is passed by reference so that a script deleting its own gear leaves its caller with
// null instead of a deleted gear.
void ProcessDeleteGG(GearPtr& source) {
    TraceGrabbed("DELETEGG");
    GearPtr target = Grabbed_Gear;
    if (Abstract(target)) return;
    SetGrabbedGear(nullptr);
    // When the deleted gear is the conversation partner, the chat is ended first, while I_NPC
    // still points at it.
    if (IntMenu != nullptr && I_NPC == target) {
        ProcessEndChat();
        I_NPC = nullptr;
    }
    if (source == target) source = nullptr;
    if (!DEBUG_DONOT_NIL_GRABBED_GEAR_WHEN_DELEGEGG) CheckAndNil_Pointer("ProcessDeleteGG()", target, false);
    Mark_GG_DisposeGear(target);
    Require_GFCombatDisplay = true;
}

void ProcessMoveGG(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("MOVEGG");
    // ScriptValue consumes its argument from event, so this copy preserves the full text for the
    // error message.
    const std::string kept = event;
    const int16_t sceneNumber = Clamp16(ScriptValue(event, GB, source));
    GearPtr gear = Grabbed_Gear;
    if (Abstract(gear)) {
        ReportScriptError("ERROR: Grabbed_Gear is not found at MoveGG. ", source, "MOVEGG", event);
        return;
    }
    // The destination is found first: without one the gear stays where it
    // is instead of being left in no list at all.
    GearPtr dest = sceneNumber > 0 ? FindActualScene(GB, sceneNumber) : GG_LocateAdventure(GB, source);
    // An index of 0 or more means the destination is the gear or lies inside it; inserting it
    // there would make the tree a loop.
    if (dest == nullptr || FindGearIndex(gear, dest) >= 0) {
        ErrorMessage_Fork("ERROR: ProcessMoveGG() SID:" + BStr(sceneNumber) + " Source:" + Quoted(GearName(source)) +
                          " at " + Quoted(kept) + ".");
        return;
    }
    GiveTeamData(gear);
    const TakenFrom from = TakeOutOfPlace(GB, gear);
    RepaintOldTile(GB, from);
    ClearSceneState(gear);
    InsertInvCom(dest, gear);
    // This move is permanent, so the old home is forgotten. With the record back at 0, a later
    // loan to a dynamic scene can note a new home.
    SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, 0);
    // ClearSceneState removed the old team number, so a master gear entering a scene needs a new
    // one. Gears moved to the adventure get none.
    if (dest->G == GG_SCENE && IsMasterGear(gear)) ChooseTeam(gear, dest);
}

void ProcessDeployGG(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("DEPLOYGG");
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    GearPtr gear = Grabbed_Gear;
    if (GB == nullptr || Abstract(gear)) {
        ReportScriptError("ERROR: Grabbed_Gear is not found at DeployGG. ", source, "DEPLOYGG", event);
        return;
    }
    GiveTeamData(gear);
    // During a dynamic scene a gear lent from elsewhere remembers its home.
    if ((GB->Scene == nullptr || IsInvCom(GB->Scene)) && HomeRecord(gear) == 0) {
        // Must precede the unlinking, because the gear's scene is found from its place in the
        // tree. An existing record is left alone, so a gear lent twice still remembers its first
        // home.
        SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, FindGearScene(gear, GB));
    }
    const TakenFrom from = TakeOutOfPlace(GB, gear);
    if (from.FromBoard && IntMenu == nullptr && OnTheMap(from.Where.X, from.Where.Y)) {
        RedrawTile(GB, from.Where.X, from.Where.Y);
    }
    ClearSceneState(gear);
    // Has to follow ClearSceneState: the team lives in NAG_LOCATION, which that call strips.
    SetNAtt(gear->NA, NAG_LOCATION, NAS_TEAM, team);
    DeployMek(GB, gear, true);
    if (IntMenu == nullptr && OnTheMap(gear)) {
        const Point p = GearCurrentLocation(gear);
        RedrawTile(GB, p.X, p.Y);
    }
}

// Changes only position and facing. The gear is not linked into GB->Meks here, so one stored
// elsewhere stays in its old list.
void ProcessDeployGGOnMap(GameBoard* GB) {
    TraceGrabbed("DEPLOYGGONMAP");
    GearPtr gear = Grabbed_Gear;
    if (GB == nullptr || !GearPresent(gear)) return;
    const Point spot = FindDeploymentSpot(GB, gear);
    SetNAtt(gear->NA, NAG_LOCATION, NAS_X, spot.X);
    SetNAtt(gear->NA, NAG_LOCATION, NAS_Y, spot.Y);
    // Random(8) yields 0 to 7, one value for each facing.
    SetNAtt(gear->NA, NAG_LOCATION, NAS_D, Random(8));
    Require_GFCombatDisplay = true;
}

void ProcessDynaGG(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("DYNAGG");
    if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter("ProcessDynaGG()");
    GearPtr gear = Grabbed_Gear;
    if (gear != nullptr && gear->G >= 0 && SCRIPT_DynamicEncounter != nullptr) {
        if (IsMasterGear(gear) && HomeRecord(gear) == 0) {
            GearPtr scene = FindActualScene(GB, FindGearScene(gear, GB));
            if (scene != nullptr) {
                GearPtr team = LocateTeam(scene, NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM));
                // The team number is meaningful only in the old scene and is about to be stripped,
                // so the team is saved as a description first.
                SetSAtt(gear->SA, "TEAMDATA <" + TeamDescription(scene, team) + ">");
                SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, scene->S);
            } else {
                SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, -1);
            }
        } else if (HomeRecord(gear) == 0) {
            SetNAtt(gear->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, -1);
        }
        const TakenFrom from = TakeOutOfPlace(GB, gear);
        RepaintOldTile(GB, from);
        ClearSceneState(gear);
        const int16_t tid = Clamp16(ScriptValue(event, GB, source));
        InsertNPCIntoDynamicScene(gear, SCRIPT_DynamicEncounter, tid);
        return;
    }
    std::string msg = "ERROR: ";
    if (gear == nullptr) {
        msg += "Grabbed_Gear is NIL, ";
    } else if (gear->G < 0) {
        msg += "Grabbed_Gear is disposed (" + BStr(gear->G) + "), ";
    }
    if (SCRIPT_DynamicEncounter == nullptr) msg += "SCRIPT_DynamicEncounter is NIL, ";
    msg += "at DynaGG. ";
    ReportScriptError(msg, source, "DYNAGG", event, true);
    // The argument is consumed on failure too, so that the script resumes after it, and its value
    // is added to the report.
    const int16_t tid = Clamp16(ScriptValue(event, GB, source));
    const std::string line = "TID is " + BStr(tid) + ".";
    DialogMSG(line);
    if (IsDebugBuild()) ErrorMessage(line);
}

void ProcessGiveGG(GameBoard* GB) {
    TraceGrabbed("GIVEGG");
    GearPtr pc = GG_LocatePC(GB);
    GearPtr gear = Grabbed_Gear;
    // Without a player to receive it the gear stays where it is.
    if (Abstract(gear) || pc == nullptr || FindGearIndex(gear, pc) >= 0) return;
    if (!TakeOutOfPlace(GB, gear).Taken) return;
    // Only a gear that fits a legal slot of the player sheds its location and home data and fires
    // the GET trigger; any other goes to GivePartToPC unchanged.
    if (IsLegalSlot(pc, gear)) {
        StripNAtt(gear, NAG_LOCATION);
        // Drops only the -1 record; a real home scene number is kept.
        if (HomeRecord(gear) < 0) StripNAtt(gear, NAG_PARALOCATION);
        if (!GearSAttValue(gear, "HOME").empty()) SetSAtt(gear->SA, "HOME <>");
        const int32_t nid = NAttValue(gear->NA, NAG_NARRATIVE, NAS_NID);
        // A gear with NID 7 queues the trigger "GET7"; NID 0 means no trigger.
        if (nid != 0) SetTrigger(GB, "GET" + BStr(nid));
    }
    GivePartToPC(GB, gear, pc);
}

void ProcessGNewPart(std::string& event, GameBoard* GB, GearPtr source) {
    TraceGrabbed("GNEWPART");
    const std::string word = ExtractWord(event);
    // Without a source there is nothing to look the word up in, so the word itself is the design
    // name.
    const std::string name = source != nullptr ? AS_GetString(source, word) : word;
    if (GB == nullptr) return;
    // The three loaders are tried in turn and the first match wins, so an STC part hides a monster
    // or NPC of the same name.
    GearPtr part = LoadNewSTC_withoutErrorCheck(name);
    if (part == nullptr) part = LoadNewMonster_withoutErrorCheck(name);
    if (part == nullptr) part = LoadNewNPC_withoutErrorCheck(name);
    // Also done when loading failed, so later commands find nothing grabbed instead of acting on
    // the previous gear.
    SetGrabbedGear(part);
    if (part == nullptr) {
        const std::string line = "ERROR: ProcessGNewPart failed : " + name;
        ErrorMessage_Fork(line);
        DialogMSG(line);
    } else {
        for (const char* key : {"DESIG", "DESIG_I18N", "DESIG_REDESIG"}) SetSAtt(part->SA, std::string(key) + " <>");
        DeployMek(GB, part, false);
    }
    TraceGrabbed("GNEWPART");
}
