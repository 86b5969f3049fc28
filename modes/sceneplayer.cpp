/*
 * Logs each scene call, passes it to the installed play routine if there is one, then dismantles
 * whatever board the campaign holds. The log and the routine are global and carry over between
 * calls until reset.
 */
#include "modes/sceneplayer.h"

#include <string>

#include "core/gears.h"
#include "core/gearutil.h"

namespace {

std::vector<ScenePlayerCall> CALLS;
ScenePlayerPlay PLAY;

bool OnPlayerSide(GearPtr g) {
    const int32_t team = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
    return team == NAV_DEFPLAYERTEAM || team == NAV_LANCEMATETEAM;
}

// The board's player side joins the forces; a scene of the adventure leaves
// the board before the board goes.
void EndScene(Campaign* camp, GearPtr& forces) {
    // Read after play, so a board the routine put there is the one ended; with none, forces and
    // clock stay unchanged.
    GameBoard* gb = camp->GB;
    if (gb == nullptr) return;
    GearPtr g = gb->Meks;
    while (g != nullptr) {
        // Taken before the move, because relinking g changes its Next.
        GearPtr next = g->Next;
        if (OnPlayerSide(g)) {
            DelinkGear(gb->Meks, g);
            AppendGear(forces, g);
        }
        g = next;
    }
    camp->ComTime = gb->ComTime;
    if (gb->Scene != nullptr && camp->Source != nullptr) {
        // The scene may sit deep in a tree, so its topmost ancestor is compared with Source and
        // its later siblings.
        const GearPtr root = FindRoot(gb->Scene);
        for (GearPtr s = camp->Source; s != nullptr; s = s->Next) {
            if (s == root) gb->Scene = nullptr;
        }
    }
    DisposeMap(camp->GB);
}

}  // namespace

int16_t ScenePlayer(Campaign* camp, GearPtr scene, GearPtr& forces, bool restored) {
    ScenePlayerCall call;
    call.Scene = scene;
    call.SceneNumber = scene != nullptr ? scene->S : 0;
    call.Restored = restored;
    call.HadBoard = camp != nullptr && camp->GB != nullptr;
    if (call.HadBoard) call.CampaignFileName = camp->GB->CampaignFileName;
    // Recorded before play, which may change the board.
    CALLS.push_back(call);
    const int16_t result = PLAY ? PLAY(camp, scene, forces, restored) : 0;
    if (camp != nullptr) EndScene(camp, forces);
    return result;
}

const std::vector<ScenePlayerCall>& ScenePlayerCalls() { return CALLS; }

void SetScenePlayerPlay(ScenePlayerPlay play) { PLAY = std::move(play); }

void ResetScenePlayer() {
    CALLS.clear();
    PLAY = nullptr;
}
