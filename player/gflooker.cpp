#include "player/gflooker.h"

bool FLAG_GETMEKINPUT_FORCED2PAUSE = false;
bool FLAG_PAUSE_LOOKAROUND4QRL = false;

std::vector<std::pair<std::string, GearPtr>> GFLooker_Calls;

void LookAround(GameBoard*, GearPtr Mek) { GFLooker_Calls.emplace_back("LookAround", Mek); }

void DisplayTileInfo(GameBoard*, int16_t, int16_t, bool) { GFLooker_Calls.emplace_back("DisplayTileInfo", nullptr); }

void ResetGFLookerModule() {
    GFLooker_Calls.clear();
    FLAG_GETMEKINPUT_FORCED2PAUSE = false;
    FLAG_PAUSE_LOOKAROUND4QRL = false;
}
