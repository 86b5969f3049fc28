// Stand-in for the scene player, which plays one scene of a campaign and
// answers its result, until the scene loops are built.  It records every
// call, lets a test say what the scene does, and ends the scene as the
// scene player ends one: the board's player side (teams 1 and -3, top
// level) becomes the forces, the campaign takes the board's clock, a scene
// of the adventure stays in the adventure and the board is freed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/locale.h"

// Plays the scene: the test's play routine (none: the scene gives 0), then
// the end of the scene described above.
int16_t ScenePlayer(Campaign* camp, GearPtr scene, GearPtr& forces, bool restored);

// One call as the stand-in saw it.
struct ScenePlayerCall {
    GearPtr Scene = nullptr;
    int16_t SceneNumber = 0;  // the scene's S at the call
    bool Restored = false;
    bool HadBoard = false;    // the campaign came with its board
    std::string CampaignFileName;  // the board's, when it came with one
};
const std::vector<ScenePlayerCall>& ScenePlayerCalls();
// What the scene does in a test; its answer is the scene's result.
using ScenePlayerPlay = std::function<int16_t(Campaign* camp, GearPtr scene, GearPtr& forces, bool restored)>;
void SetScenePlayerPlay(ScenePlayerPlay play);
// Forgets the calls and the play routine.
void ResetScenePlayer();
