/*
 * Turns a grab word from a script into a gear and stores it as the shared target for later
 * commands. Attempt_Gear_Grab lets GrabTarget choose the gear, stores the result even when it is
 * null, and then has ReportGrab trace or report it. The lookups search outward, from the board's
 * list to the scene's tree and, where their rules allow, the source's tree. The plot and story
 * lookups instead climb from a gear through its parents.
 */
#include "script/grabgear.h"

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "script/arenascript.h"
#include "script/playwright.h"
#include "ui/frontend.h"

GearPtr Grabbed_Gear = nullptr;

void SetGrabbedGear(GearPtr gear) { Grabbed_Gear = gear; }

namespace {

// Kinds at or below GG_DISPOSEGEAR count as marked, not just that one value. A null gear does not.
bool Marked(GearPtr g) { return g != nullptr && g->G <= GG_DISPOSEGEAR; }

GearPtr BoardScene(GameBoard* GB) { return GB == nullptr ? nullptr : GB->Scene; }

int32_t ReadValue(std::string& event, GameBoard* GB, GearPtr source) { return ScriptValue(event, GB, source); }

int16_t TeamOf(GearPtr g) { return (int16_t)NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

// Reports what the grab found: nothing (a debug trace), a gear marked for
// disposal (an error, the gear stays grabbed), else the debug trace.
void ReportGrab(const std::string& cmd, const std::string& event, GearPtr source) {
    // GrabTarget has run by now, so for words with an argument this shows the text as ScriptValue
    // left it.
    const std::string context = cmd + " (" + event + ")";
    if (Grabbed_Gear == nullptr) {
        if (!IsDebugBuild()) return;
        ErrorMessage_Fork("TRACE: Attempt_Gear_Grab(): Grabbed_Gear is NIL.");
        ErrorMessage_Fork(Make_ErrorMessage_ASL_Context1(context));
        ErrorMessage_Fork(Make_ErrorMessage_ASL_Context2(context));
        ErrorMessage_Fork(Make_ErrorMessage_ASL_Context3(context));
        return;
    }
    if (Marked(Grabbed_Gear)) {
        const std::string lines[4] = {"ERROR: Attempt_Gear_Grab(): Grabbed_Gear is GG_DisposeGear.",
                                      Make_ErrorMessage_ASL_Context1(context),
                                      Make_ErrorMessage_ASL_Context2(context),
                                      Make_ErrorMessage_ASL_Context3(context)};
        // A marked gear is reported through DialogMSG in every build; a debug build sends the same
        // lines to ErrorMessage_Fork as well.
        if (IsDebugBuild()) {
            for (const std::string& line : lines) ErrorMessage_Fork(line);
        }
        for (const std::string& line : lines) DialogMSG(line);
        return;
    }
    if (IsDebugBuild() && DEBUG_TRACEMACRO) ErrorMessage_Fork("TRACE: Attempt_Gear_Grab() cmd:" + Quoted(cmd) + ".");
}

// The grab word's target, or false when the word is no grab word or its
// need is not met (then nothing of the text is read).
bool GrabTarget(const std::string& cmd, std::string& event, GameBoard* GB, GearPtr source, GearPtr& target) {
    if (cmd == "GRABSOURCE") {
        target = source;
    } else if (cmd == "GRABADVENTURE") {
        target = GG_LocateAdventure(GB, source);
    } else if (cmd == "GRABDYNAMIC") {
        if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter("Attempt_Gear_Grab()");
        target = SCRIPT_DynamicEncounter;
    } else if (cmd == "GRABCURRENTSCENE") {
        // Without a board this answers false, so the earlier grabbed gear stays. That differs from
        // a grab that finds nothing, which sets it to null.
        if (GB == nullptr) return false;
        target = GB->Scene;
    } else if (cmd == "GRABFACTION") {
        target = GG_LocateFaction(ReadValue(event, GB, source), GB, source);
    } else if (cmd == "GRABSCENE") {
        // The board is tested before the number is read, so a refusal leaves the argument in the
        // text.
        if (GB == nullptr) return false;
        target = FindActualScene(GB, Clamp16(ReadValue(event, GB, source)));
    } else if (cmd == "GRABNPC") {
        target = GG_LocateNPC(ReadValue(event, GB, source), GB, source);
    } else if (cmd == "GRABLOCAL") {
        // Here the number is read before the board is tested. The word counts as handled even
        // without a board, and its argument must not be left behind to be taken for the next
        // command.
        const int32_t uid = ReadValue(event, GB, source);
        target = GB == nullptr ? nullptr : LocateMekByUID(GB, uid);
    } else if (cmd == "GRABTEAM") {
        const int32_t team = ReadValue(event, GB, source);
        target = GB == nullptr ? nullptr : LocateTeam(GB, Clamp16(team));
    } else if (cmd == "GRABITEM") {
        target = GG_LocateItem(ReadValue(event, GB, source), GB, source);
    } else if (cmd == "GRABCHATNPC") {
        target = I_NPC;
    } else if (cmd == "GRABPC") {
        if (GB == nullptr) return false;
        target = GG_LocatePC(GB);
    } else if (cmd == "GRABPCPILOT") {
        if (GB == nullptr) return false;
        target = LocatePilot(GG_LocatePC(GB));
    } else if (cmd == "GRABPLOT") {
        // A missing source is a refusal, while a source that belongs to no plot is a successful
        // grab of null.
        if (source == nullptr) return false;
        target = PlotMaster(source);
    } else if (cmd == "GRABSTORY") {
        if (source == nullptr) return false;
        target = StoryMaster(source);
    } else {
        return false;
    }
    return true;
}

// PlotMaster and StoryMaster share their climb; only the kind sought, the
// replacement and the report texts differ.
GearPtr ClimbToMaster(GearPtr gear, int16_t kind, GearPtr replacement, const char* name) {
    if (gear == nullptr) return nullptr;
    // Only the starting gear is exchanged for the replacement. It may itself be null, in which
    // case the caller gets null.
    if (gear->G == GG_ABSOLUTELYNOTHING || Marked(gear)) {
        if (IsDebugBuild()) {
            const std::string addresses = BStr(static_cast<const void*>(gear)) + ", Replaced by " +
                                          BStr(static_cast<const void*>(replacement));
            if (Marked(gear)) {
                const std::string line = std::string("ERROR: ") + name + "(): Scene is GG_DisposeGear " + addresses;
                ErrorMessage_Fork(line);
                DialogMSG(line);
            } else {
                ErrorMessage_Fork(std::string("WARNING: ") + name + "(): Scene is GG_AbsolutelyNothing " + addresses);
            }
        }
        return replacement;
    }
    // The climb begins with the gear itself, so a plot passed to PlotMaster returns itself. A
    // parent that has become GG_ABSOLUTELYNOTHING also ends the climb and is returned as it
    // stands, not replaced.
    for (GearPtr g = gear; g != nullptr; g = g->Parent) {
        if (g->G == kind || g->G == GG_ABSOLUTELYNOTHING) return g;
    }
    return nullptr;
}

// The first gear of the board's list that is live, on team 1, a master, and
// passes the test.
template <typename Test>
GearPtr FirstTeamOneMaster(GearPtr list, Test test) {
    // List order decides between several candidates, so reordering the board's list can change who
    // counts as the player.
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (GearPresent(g) && TeamOf(g) == 1 && IsMasterGear(g) && test(g)) return g;
    }
    return nullptr;
}

}  // namespace

bool Attempt_Gear_Grab(const std::string& cmd, std::string& event, GameBoard* GB, GearPtr source) {
    GearPtr target = nullptr;
    // On false the function must leave before the assignment, because callers rely on the old
    // target surviving a word that is not a grab word.
    if (!GrabTarget(cmd, event, GB, source, target)) return false;
    Grabbed_Gear = target;
    ReportGrab(cmd, event, source);
    return true;
}

GearPtr GG_LocatePC(GameBoard* GB) {
    // HandleInteract does not clear I_PC when it ends, so the menu is what tells that a
    // conversation is running. Without that test a later lookup could return the player of an old
    // conversation.
    if (IntMenu != nullptr && GearPresent(I_PC)) return I_PC;
    if (GB == nullptr) return nullptr;
    // The strict pass covers the whole list before the looser one starts. An operational master on
    // the map therefore wins over an earlier one that is off the map or out of action.
    GearPtr pc = FirstTeamOneMaster(GB->Meks, [](GearPtr g) { return OnTheMap(g) && GearOperational(g); });
    // The second pass drops the map and operational tests and asks only for a pilot, so the player
    // can still be found after being disabled or before being placed.
    if (pc == nullptr) pc = FirstTeamOneMaster(GB->Meks, [](GearPtr g) { return LocatePilot(g) != nullptr; });
    return pc;
}

GearPtr GG_LocateNPC(int32_t cid, GameBoard* GB, GearPtr source) {
    if (IsDebugBuild()) Show_DebugMessage_SCRIPT_DynamicEncounter("GG_LocateNPC()");
    if (cid == 0) return nullptr;
    GearPtr found = nullptr;
    if (GB != nullptr) {
        // The first hit ends the search, so when an id occurs twice the copy on the board wins
        // over the one stored in the scene's tree.
        found = SeekGearByCID(GB->Meks, cid);
        if (found == nullptr && GB->Scene != nullptr) found = SeekGearByCID(FindRoot(GB->Scene), cid);
    }
    if (found == nullptr && source != nullptr) found = SeekGearByCID(FindRoot(source), cid);
    // The pending encounter is searched separately and last, after the board, scene and source
    // have all failed.
    if (found == nullptr) found = SeekGearByCID(SCRIPT_DynamicEncounter, cid);
    return found;
}

GearPtr GG_LocateItem(int32_t nid, GameBoard* GB, GearPtr source) {
    if (nid == 0) return nullptr;
    if (GB != nullptr) {
        // With a board, the source's tree is never searched, even when nothing is found.
        // GG_LocateNPC differs here, as it goes on to the source.
        GearPtr found = SeekGearByIDTag(GB->Meks, NAG_NARRATIVE, NAS_NID, nid);
        if (found == nullptr && GB->Scene != nullptr) {
            found = SeekGearByIDTag(FindRoot(GB->Scene), NAG_NARRATIVE, NAS_NID, nid);
        }
        return found;
    }
    if (source == nullptr) return nullptr;
    return SeekGearByIDTag(FindRoot(source), NAG_NARRATIVE, NAS_NID, nid);
}

GearPtr GG_LocateFaction(int32_t fid, GameBoard* GB, GearPtr source) {
    const int16_t id = Clamp16(fid);
    // Once there is a scene its answer is final: a null result does not lead to a second search
    // from the source.
    if (BoardScene(GB) != nullptr) return SeekFaction(GB->Scene, id);
    if (source != nullptr) return SeekFaction(source, id);
    return nullptr;
}

GearPtr GG_LocateAdventure(GameBoard* GB, GearPtr source) {
    if (BoardScene(GB) != nullptr) return FindRoot(GB->Scene);
    return source == nullptr ? nullptr : FindRoot(source);
}

// The replacement is read at the time of the call, so it is the plot in force at that moment.
GearPtr PlotMaster(GearPtr gear) { return ClimbToMaster(gear, GG_PLOT, Current_PlotMaster, "PlotMaster"); }

GearPtr StoryMaster(GearPtr gear) { return ClimbToMaster(gear, GG_STORY, Current_StoryMaster, "StoryMaster"); }

void InitGrabGearModule() { LogModuleStart("grabgear"); }

void FinishGrabGearModule() { LogModuleFinish("grabgear"); }
