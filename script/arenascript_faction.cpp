// Faction and team commands: new AI orders for a team, a team's reputation,
// a scene handed to another faction (its inhabitants of other factions leave
// for a town of their own and a garrison is raised), and a faction dissolved.
#include <utility>
#include <vector>

#include "board/locale.h"
#include "core/gears.h"
#include "core/hvparser.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "script/arenascript.h"
#include "script/playwright.h"

namespace {

// The extra values each order takes, by order code.
constexpr int ORDER_VALUES[NUMAITYPES + 1] = {0, 2, 1, 0, 0, 1};

int16_t TeamOf(GearPtr gear) { return Clamp16(NAttValue(gear->NA, NAG_LOCATION, NAS_TEAM)); }

// Where a dispossessed character was found: the list holding it.
using Dispossessed = std::pair<GearPtr*, GearPtr>;

void CollectDispossessed(GearPtr& list, int16_t factionID, std::vector<Dispossessed>& found) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        const int16_t team = TeamOf(g);
        if (g->G != GG_CHARACTER || team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM) {
            CollectDispossessed(g->SubCom, factionID, found);
            CollectDispossessed(g->InvCom, factionID, found);
            continue;
        }
        const int16_t own = GetFactionID(g);
        if (own != 0 && own != factionID) found.emplace_back(&list, g);
    }
}

// Every gear of the tree, each before its components, inventory and next
// sibling; absent gears are skipped with their contents.
template <typename Visit>
void WalkTree(GearPtr list, Visit&& visit) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        if (!GearPresent(g)) continue;
        visit(g);
        WalkTree(g->SubCom, visit);
        WalkTree(g->InvCom, visit);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// "TORD" and "TREPUTATION"

int TeamOrderArguments(const std::string& name) {
    for (int16_t t = 0; t <= NUMAITYPES; ++t) {
        if (name == AI_TYPE_LABEL[t]) return ORDER_VALUES[t];
    }
    return -1;
}

void ProcessTeamOrders(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    const std::string name = UpCase(ExtractWord(event));
    int16_t code = -1;
    for (int16_t t = 0; t <= NUMAITYPES; ++t) {
        if (name == AI_TYPE_LABEL[t]) code = t;
    }
    if (code < 0) {
        // How many values an unknown order takes cannot be known: nothing
        // more is read, and the author is told.
        ReportScriptError("ERROR: Unknown AI order " + Quoted(MaskControlBytes(name)) + " at TeamOrders. ", source,
                          "TORD", event);
        return;
    }
    int16_t values[2] = {0, 0};
    for (int i = 0; i < ORDER_VALUES[code]; ++i) values[i] = Clamp16(ScriptValue(event, GB, source));
    if (GB == nullptr) return;
    for (GearPtr m = GB->Meks; m != nullptr; m = m->Next) {
        if (!GearPresent(m) || TeamOf(m) != team) continue;
        SetNAtt(m->NA, NAG_EPISODEDATA, NAS_ORDERS, code);
        if (code == NAV_GOTOSPOT) {
            SetNAtt(m->NA, NAG_LOCATION, NAS_GX, values[0]);
            SetNAtt(m->NA, NAG_LOCATION, NAS_GY, values[1]);
        } else if (ORDER_VALUES[code] == 1) {
            SetNAtt(m->NA, NAG_EPISODEDATA, NAS_ATARGET, values[0]);
        }
    }
}

void ProcessTReputation(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t team = Clamp16(ScriptValue(event, GB, source));
    const int16_t trait = Clamp16(ScriptValue(event, GB, source));
    const int16_t amount = Clamp16(ScriptValue(event, GB, source));
    if (GB == nullptr) {
        ReportScriptError("ERROR: GB is not found at TReputation. ", source, "TREPUTATION", event);
        return;
    }
    SetTeamReputation(GB, team, trait, amount);
}

// ---------------------------------------------------------------------------
// "SETSCENEFACTION"

void RemoveToSafeHome(GameBoard* GB, GearPtr& list, GearPtr NPC, GearPtr oldScene) {
    if (!GearPresent(NPC)) return;
    GearPtr adventure = GB != nullptr && GB->Scene != nullptr ? FindRoot(GB->Scene) : FindRoot(oldScene);
    GearPtr home = SearchForScene(adventure, nullptr, GB, NEW_HOME_TYPE1 + BStr(GetFactionID(NPC)));
    if (home == nullptr) home = SearchForScene(adventure, nullptr, GB, NEW_HOME_TYPE2);
    if (home == nullptr) {
        // A script is running: the character may be its source or the next
        // gear a trigger walk will visit.  It goes at the next purge.
        Mark_GG_DisposeGear(NPC);
        return;
    }
    const std::string side = TeamDescription(oldScene, LocateTeam(oldScene, TeamOf(NPC)));
    DelinkGear(list, NPC);
    SetSAtt(NPC->SA, "TEAMDATA <" + side + ">");
    StripNAtt(NPC, NAG_LOCATION);
    InsertInvCom(home, NPC);
    ChooseTeam(NPC, home);
}

void ScanForDisposessed(GameBoard* GB, GearPtr& list, GearPtr oldScene, int16_t factionID) {
    // Everyone is found first: a new home may be a list being scanned.
    std::vector<Dispossessed> found;
    CollectDispossessed(list, factionID, found);
    for (auto& [where, npc] : found) RemoveToSafeHome(GB, *where, npc, oldScene);
}

void AddNewGarrison(GameBoard* GB, GearPtr scene, int16_t factionID) {
    if (scene == nullptr) return;
    GearPtr adventure = FindRoot(scene);
    for (int i = 0; i < 3; ++i) {
        GearPtr npc = LoadNewNPC("Mecha Pilot");
        if (npc == nullptr) continue;
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_CID, NewCID(GB, adventure));
        SetSAtt(npc->SA, "LOCATIONS <" + BStr(scene->S) + ">");
        SetSAtt(npc->SA, GARRISON_TEAM_TYPE);
        SetNAtt(npc->NA, NAG_PERSONAL, NAS_FACTIONID, factionID);
        // The garrison joins the scene it holds; nothing reads "LOCATIONS"
        // to bring it there from elsewhere.
        InsertInvCom(scene, npc);
        ChooseTeam(npc, scene);
    }
}

void ProcessSetSceneFaction(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t number = Clamp16(ScriptValue(event, GB, source));
    const int16_t factionID = Clamp16(ScriptValue(event, GB, source));
    if (GB == nullptr || GB->Scene == nullptr) return;
    GearPtr scene = FindActualScene(GB, number);
    if (scene == nullptr) return;
    SetNAtt(scene->NA, NAG_PERSONAL, NAS_FACTIONID, factionID);
    ScanForDisposessed(GB, scene->InvCom, scene, factionID);
    if (scene == GB->Scene) ScanForDisposessed(GB, GB->Meks, scene, factionID);
    AddNewGarrison(GB, scene, factionID);
}

// ---------------------------------------------------------------------------
// "DELETEFACTION"

void ProcessDeleteFaction(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t factionID = Clamp16(ScriptValue(event, GB, source));
    // Id 0 is "no faction": dissolving it would strip renown from everyone.
    if (factionID == 0) return;
    GearPtr root = GB != nullptr && GB->Scene != nullptr ? FindRoot(GB->Scene) : FindRoot(source);
    if (root == nullptr || root->G != GG_ADVENTURE) return;
    WalkTree(root, [factionID](GearPtr g) {
        if (g->G == GG_FACTION && g->S == factionID) {
            const std::string type = GearSAttValue(g, "TYPE");
            if (!AStringHasBString(type, "INACTIVE")) SetSAtt(g->SA, "TYPE <" + type + " INACTIVE>");
        } else if (NAttValue(g->NA, NAG_PERSONAL, NAS_FACTIONID) == factionID) {
            SetNAtt(g->NA, NAG_PERSONAL, NAS_FACTIONID, 0);
            if (g->G == GG_CHARACTER) AddReputation(g, 6, -30);
        }
    });
}
