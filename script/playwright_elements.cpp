// Scene elements and teams: describing a scene's teams, finding or making
// the team a character's "TEAMDATA" asks for, taking a character out of its
// scene for an encounter, and placing the prefab elements a plot brings.
#include <algorithm>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "script/playwright.h"

namespace {

// The nearest gear of kind -3 at or above the gear; none.
GearPtr SceneAtOrAbove(GearPtr gear) {
    for (GearPtr g = gear; g != nullptr; g = g->Parent) {
        if (g->G == GG_SCENE) return g;
    }
    return nullptr;
}

// Takes the gear out of its parent's component or inventory list.
void DelinkFromParent(GearPtr gear) {
    GearPtr parent = gear->Parent;
    if (parent == nullptr) return;
    for (GearPtr g = parent->SubCom; g != nullptr; g = g->Next) {
        if (g == gear) {
            DelinkGear(parent->SubCom, gear);
            return;
        }
    }
    for (GearPtr g = parent->InvCom; g != nullptr; g = g->Next) {
        if (g == gear) {
            DelinkGear(parent->InvCom, gear);
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Teams

std::string TeamDescription(GearPtr scene, GearPtr team) {
    if (team == nullptr) return "";
    std::string desc;
    if (AreEnemies(scene, team->S, NAV_DEFPLAYERTEAM)) {
        desc += " enemy";
    } else if (AreAllies(scene, team->S, NAV_DEFPLAYERTEAM)) {
        desc += " ally";
    }
    const int16_t orders = team->Stat[STAT_TEAMORDERS];
    desc += " ";
    if (orders >= 0 && orders <= NUMAITYPES) desc += AI_TYPE_LABEL[orders];
    if (team->Stat[STAT_WANDERMON] > 0) desc += " wmon";
    return desc;
}

GearPtr CreateTeam(GearPtr scene, const std::string& desc) {
    if (scene == nullptr) return nullptr;
    // Team 1 is the player's: a new side never takes its number, even in a
    // scene where no team is in use yet.
    const int32_t id = std::max<int32_t>(NewTeamID(scene), NAV_DEFPLAYERTEAM + 1);
    GearPtr team = AddGear(scene->SubCom, scene);
    if (team == nullptr) return nullptr;
    team->G = GG_TEAM;
    team->S = Clamp16(id);
    std::string rest = UpCase(desc);
    while (!rest.empty()) {
        const std::string word = ExtractWord(rest);
        if (word == "ENEMY") {
            SetNAtt(team->NA, NAG_SIDEREACTION, NAV_DEFPLAYERTEAM, NAV_AREENEMIES);
        } else if (word == "ALLY") {
            SetNAtt(team->NA, NAG_SIDEREACTION, NAV_DEFPLAYERTEAM, NAV_AREALLIES);
        } else {
            for (int16_t t = 0; t <= NUMAITYPES; ++t) {
                if (word == AI_TYPE_LABEL[t]) team->Stat[STAT_TEAMORDERS] = t;
            }
        }
    }
    return team;
}

GearPtr FindMatchingTeam(GearPtr scene, const std::string& desc) {
    if (!GearPresent(scene)) return nullptr;
    for (GearPtr t = scene->SubCom; t != nullptr; t = t->Next) {
        if (t->G != GG_TEAM || t->S == NAV_DEFPLAYERTEAM) continue;
        if (PartMatchesCriteria(TeamDescription(scene, t), desc)) return t;
    }
    return nullptr;
}

void ChooseTeam(GearPtr NPC, GearPtr Scene) {
    if (!GearPresent(NPC) || !GearPresent(Scene)) return;
    const std::string wanted = GearSAttValue(NPC, "TEAMDATA");
    GearPtr team = FindMatchingTeam(Scene, wanted);
    if (team == nullptr) team = CreateTeam(Scene, wanted);
    if (team == nullptr) return;
    SetNAtt(NPC->NA, NAG_LOCATION, NAS_TEAM, team->S);
}

void DelinkNPCForEncounter(GearPtr NPC) {
    if (NPC == nullptr) return;
    GearPtr scene = SceneAtOrAbove(NPC->Parent);
    if (scene != nullptr) {
        SetNAtt(NPC->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, scene->S);
        GearPtr team = LocateTeam(scene, NAttValue(NPC->NA, NAG_LOCATION, NAS_TEAM));
        SetSAtt(NPC->SA, "TEAMDATA <" + TeamDescription(scene, team) + ">");
    } else {
        SetNAtt(NPC->NA, NAG_PARALOCATION, NAS_ORIGINALHOME, -1);
    }
    StripNAtt(NPC, NAG_LOCATION);
    DelinkFromParent(NPC);
}

// ---------------------------------------------------------------------------
// Prefabs

GearPtr DeploySceneElement(GameBoard* GB, GearPtr adventure, GearPtr plot, int16_t N) {
    if (!GearPresent(plot) || N < 1 || N > NUM_PLOT_ELEMENTS) return nullptr;
    GearPtr E = nullptr;
    for (GearPtr g = plot->InvCom; g != nullptr && E == nullptr; g = g->Next) {
        if (GearPresent(g) && GearSAttValue(g, "ELEMENT").empty()) E = g;
    }
    if (E == nullptr) return nullptr;

    const bool character = E->G == GG_CHARACTER;
    const int32_t id = character ? NewCID(GB, adventure) : NewNID(GB, adventure);
    // No id left: the prefab cannot become an element and stays with the
    // plot, which fails.
    if (id == 0) return nullptr;
    const std::string kind = character ? "C Prefab" : "I Prefab";
    if (character) {
        SetNAtt(E->NA, NAG_PERSONAL, NAS_CID, id);
    } else {
        SetNAtt(E->NA, NAG_NARRATIVE, NAS_NID, id);
    }
    SetSAtt(plot->SA, "ELEMENT" + BStr(N) + " <" + kind + ">");
    SetSAtt(E->SA, "ELEMENT <" + kind + ">");
    plot->Stat[N] = Clamp16(id);

    std::string place = GearSAttValue(E, "PLACE");
    if (place.empty()) return E;
    const int32_t D = ExtractValue(place);
    // Only an earlier slot can be a destination; any other number leaves the
    // prefab with the plot and fails the slot, so the plot is cleaned up
    // with it instead of the prefab being lost outside every tree.
    if (D < 1 || D >= N) return nullptr;
    DelinkGear(plot->InvCom, E);

    GearPtr dest = SeekPlotElement(adventure, plot, static_cast<int16_t>(D), nullptr);
    if (dest == nullptr) {
        DisposeGear(E);
        return nullptr;
    }
    if (dest->G != GG_SCENE && IsLegalSlot(dest, E)) {
        InsertInvCom(dest, E);
        return E;
    }
    GearPtr scene = SceneAtOrAbove(dest);
    if (!GearPresent(scene)) {
        DisposeGear(E);
        return nullptr;
    }
    InsertInvCom(scene, E);
    if (character) {
        DeleteWhiteSpace(place);
        SetSAtt(E->SA, "TEAMDATA <" + place + ">");
        ChooseTeam(E, scene);
    }
    return E;
}
