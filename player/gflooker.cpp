#include "player/gflooker.h"

#include "board/locale.h"
#include "core/gears.h"
#include "ui/keys.h"

bool FLAG_GETMEKINPUT_FORCED2PAUSE = false;
bool FLAG_PAUSE_LOOKAROUND4QRL = false;
int16_t LOOKER_X = 0;
int16_t LOOKER_Y = 0;
GearPtr LOOKER_GEAR = nullptr;

std::vector<std::pair<std::string, GearPtr>> GFLooker_Calls;

void LookAround(GameBoard*, GearPtr Mek) { GFLooker_Calls.emplace_back("LookAround", Mek); }

void DisplayTileInfo(GameBoard*, int16_t, int16_t, bool) { GFLooker_Calls.emplace_back("DisplayTileInfo", nullptr); }

bool SelectTarget(GameBoard* GB, GearPtr PC, GearPtr& Weapon, bool&, int16_t&) {
    GFLooker_Calls.emplace_back("SelectTarget", Weapon);
    if (RPGKey() == 27) return false;  // Escape
    GearPtr remembered = LocateMekByUID(GB, NAttValue(PC->NA, NAG_EPISODEDATA, NAS_TARGET));
    if (remembered != nullptr) {
        LOOKER_GEAR = remembered;
        const Point p = GearCurrentLocation(remembered);
        LOOKER_X = p.X;
        LOOKER_Y = p.Y;
    } else {
        LOOKER_GEAR = nullptr;
    }
    return true;
}

void ResetGFLookerModule() {
    GFLooker_Calls.clear();
    FLAG_GETMEKINPUT_FORCED2PAUSE = false;
    FLAG_PAUSE_LOOKAROUND4QRL = false;
    LOOKER_X = 0;
    LOOKER_Y = 0;
    LOOKER_GEAR = nullptr;
}
