// The scene player: one campaign scene from its deployment to its end, and
// the deployment of the player's forces and the scene's inhabitants.
#include "modes/arenaplay.h"

#include "board/locale.h"
#include "board/randmaps.h"
#include "chips/qrl.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "kinds/movement.h"
#include "player/gflooker.h"
#include "player/pcaction.h"
#include "script/grabgear.h"
#include "ui/frontend.h"
#include "ui/mapview.h"

namespace {

int32_t Team(GearPtr g) { return NAttValue(g->NA, NAG_LOCATION, NAS_TEAM); }

bool Graphical() { return CurrentProgramKind() == ProgramKind::Graphical; }

// The "AutoSave" mark of a save: true only when the attribute is there and
// reads true (a save without it was not made by the autosave).
bool MarkedAutoSave(GearPtr pc) {
    std::string value = GearSAttValue(pc, SATT_AUTOSAVE_LABEL);
    if (value.empty()) return false;
    return ExtractTF(value);
}

void SetAutoSave(GearPtr pc, bool on) {
    SetSAtt(pc->SA, std::string(SATT_AUTOSAVE_LABEL) + " <" + (on ? "true" : "false") + ">");
}

// The chips of a mecha battle: started, or resumed after a restore.
void StartChips(GameBoard* gb, bool restored) {
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || g->G != GG_MECHA) continue;
        if (restored) {
            QRL_Resume(g, gb);
        } else {
            QRL_Start(g, gb);
        }
    }
}

// Every open chip is ended: stopped (to resume on a later visit) when the
// scene ended normally and its mecha is intact on the map, else destroyed.
// A chip started late in the scene (an enemy came after its start) is
// ended the same way.
void EndChips(GameBoard* gb, int16_t result) {
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (g->QRL == nullptr) continue;
        const bool keep = result == 0 && g->G == GG_MECHA && NotDestroyed(g) && IsMasterGear(g) && OnTheMap(g) &&
                          GearOperational(g);
        if (keep) {
            QRL_Stop(g, gb);
        } else {
            QRL_Destroy(g, gb);
        }
    }
}

int16_t Play(Campaign* camp, bool restored) {
    GameBoard* gb = camp->GB;
    const bool tactics = USETACTICSMODE && gb->Scale == 2;
    if (SCENEPLAYER_PLAY) return SCENEPLAYER_PLAY(camp, restored, tactics);
    return tactics ? TacticsMain(camp, restored) : CombatMain(camp, restored);
}

// The scene lies in the adventure when its chain of parents leads to the
// adventure's root; disposal marks are not looked at, since a marked scene
// is still linked in the tree until the purge frees it there.
bool InSourceTree(GearPtr scene, GearPtr source) {
    if (scene == nullptr) return false;
    GearPtr root = scene;
    while (root->Parent != nullptr) root = root->Parent;
    for (GearPtr g = source; g != nullptr; g = g->Next) {
        if (g == root) return true;
    }
    return false;
}

// The map of a named scene of the adventure is kept for the next visit;
// a scene still linked in a tree never goes with the board.
void KeepScene(Campaign* camp) {
    GameBoard* gb = camp->GB;
    GearPtr scene = gb->Scene;
    if (scene == nullptr) return;
    if (InSourceTree(scene, camp->Source)) {
        // A scene marked for disposal is not visited again.
        if (GearPresent(scene) && !GearSAttValue(scene, "NAME").empty()) {
            FreezeLocation(GearName(scene), gb, camp->Maps);
        }
        gb->Scene = nullptr;
    } else if (scene->Parent != nullptr) {
        gb->Scene = nullptr;
    }
}

// Deploys one gear of the forces.
void DeployForce(GameBoard* gb, GearPtr scene, GearPtr g) {
    const bool fits = GearActive(g) && g->Scale <= gb->Scale;
    bool onMap = fits;
    if (Team(g) != NAV_DEFPLAYERTEAM) {
        onMap = fits && ShouldDeployLancemate(gb, g, scene);
        if (onMap) SetNAtt(g->NA, NAG_DAMAGE, NAS_OUTOFACTION, 0);
    }
    DeployMek(gb, g, onMap);
}

// Deploys the scene's real gears (kind 0 or more); teams and the other
// abstract gears stay in the scene.
void DeployInhabitants(GameBoard* gb, GearPtr scene) {
    GearPtr g = scene->InvCom;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (g->G >= 0) {
            DelinkGear(scene->InvCom, g);
            const bool character = g->G == GG_CHARACTER;
            const bool onMap = Team(g) == NAV_DEFPLAYERTEAM ? character : (g->Scale <= scene->V || character);
            DeployMek(gb, g, onMap);
        }
        g = next;
    }
}

}  // namespace

int16_t ScenePlayer(Campaign* camp, GearPtr scene, GearPtr& forces, bool restored) {
    if (SCENEPLAYER_ENTRY) SCENEPLAYER_ENTRY(camp, scene, restored);
    if (camp == nullptr) return 0;
    DeployJJang(camp, scene, forces);
    GameBoard* gb = camp->GB;
    if (gb == nullptr) return 0;
    GearPtr pc = GG_LocatePC(gb);
    if (pc != nullptr) {
        if (restored) {
            // A save made by the autosave of a fresh scene starts that
            // scene over.
            if (MarkedAutoSave(pc)) restored = false;
        } else if (DOAUTOSAVE) {
            SetAutoSave(pc, true);
            PCSaveCampaign(camp, pc, false);
        }
        SetAutoSave(pc, false);
    }
    if (Graphical()) InitMapDisplay(gb, pc);
    if (pc != nullptr) gb->CampaignName = PilotName(pc);
    const bool chipMode = gb->Scale >= 1 && CheckMeks_EnemyAlive(gb->Meks);
    if (chipMode) StartChips(gb, restored);
    const int16_t result = Play(camp, restored);
    EndChips(gb, result);
    LASTFLAG_GETPLAYERINPUT = true;
    FLAG_GETMEKINPUT_FORCED2PAUSE = true;
    forces = DelinkJJang(gb);
    camp->ComTime = gb->ComTime;
    if (Graphical()) FinalizeMapDisplay();
    KeepScene(camp);
    DisposeMap(camp->GB);
    return result;
}

void DeployJJang(Campaign* camp, GearPtr scene, GearPtr& forces) {
    if (IsDebugBuild()) ErrorMessage_Fork("DeployJJang");
    if (camp == nullptr || camp->GB != nullptr || !GearPresent(scene)) return;
    SetNAtt(scene->NA, NAG_SCENEDATA, NAS_TACTICSTURNSTART, camp->ComTime);
    GameBoard* gb = UnfreezeLocation(GearName(scene), camp->Maps);
    if (gb == nullptr) gb = RandomMap(scene);
    if (gb == nullptr) {
        ErrorMessage_Fork("ERROR: DeployJJang(): no board for the scene " + GearName(scene) + ".");
        return;
    }
    camp->GB = gb;
    gb->ComTime = camp->ComTime;
    gb->Scene = scene;
    gb->Scale = scene->V;
    PreparePCForces(gb->Scale, forces);
    PC_TEAM_X = 0;
    while (GearPtr g = forces) {
        DelinkGear(forces, g);
        // A gear marked for disposal at the end of the last scene (a
        // character dead for good) goes now, as a purge would free it.
        if (!GearPresent(g)) {
            DisposeGear(g);
            continue;
        }
        DeployForce(gb, scene, g);
    }
    DeployInhabitants(gb, scene);
}

void PreparePCForces(int16_t scale, GearPtr& forces) {
    for (GearPtr g = forces; g != nullptr; g = g->Next) {
        const bool lancemate = NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTLANCEMATE;
        SetNAtt(g->NA, NAG_LOCATION, NAS_TEAM, lancemate ? NAV_LANCEMATETEAM : NAV_DEFPLAYERTEAM);
    }
    GearPtr g = forces;
    while (g != nullptr) {
        GearPtr next = g->Next;
        if (GearPresent(g) && g->G == GG_CHARACTER && g->Scale < scale) {
            GearPtr mecha = FindPilotsMecha(forces, g);
            if (mecha != nullptr && mecha->Scale <= scale && HasAtLeastOneValidMoveMode(mecha)) {
                DelinkGear(forces, g);
                if (NAttValue(g->NA, NAG_CHARDESCRIPTION, NAS_CHARTYPE) == NAV_CTLANCEMATE) {
                    SetNAtt(mecha->NA, NAG_LOCATION, NAS_TEAM, NAV_LANCEMATETEAM);
                }
                if (!BoardMecha(mecha, g)) {
                    g->Next = forces;
                    forces = g;
                }
            }
        }
        g = next;
    }
}

bool ShouldDeployLancemate(GameBoard* gb, GearPtr lancemate, GearPtr scene) {
    if (!GearPresent(lancemate) || scene == nullptr) return false;
    const std::string type = GearSAttValue(scene, "TYPE");
    if (AStringHasBString(type, "WORLD") || AStringHasBString(type, "SOLO")) return false;
    if (scene->V - 1 > lancemate->Scale) return false;
    if (lancemate->G == GG_CHARACTER && NAttValue(lancemate->NA, NAG_DAMAGE, NAS_OUTOFACTION) != 0 &&
        NonRecoveryScene(gb)) {
        return false;
    }
    return true;
}

bool NonRecoveryScene(GameBoard* gb) {
    if (gb == nullptr || !GearPresent(gb->Scene)) return true;
    return !AStringHasBString(GearSAttValue(gb->Scene, "TYPE"), "TOWN");
}
