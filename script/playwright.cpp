#include "script/playwright.h"

#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/texutil.h"

GearPtr SeekFaction(GearPtr gear, int16_t factionID) {
    if (!GearPresent(gear) || factionID == 0) return nullptr;
    GearPtr root = FindRoot(gear);
    if (!GearPresent(root)) return nullptr;
    for (GearPtr g = root->InvCom; g != nullptr; g = g->Next) {
        if (g->G == GG_FACTION && g->S == factionID) return g;
    }
    return SeekGear(root, GG_FACTION, factionID, true);
}

int16_t GetFactionID(GearPtr gear) {
    if (!GearPresent(gear)) return 0;
    if (gear->G == GG_FACTION) return gear->S;
    return Clamp16(NAttValue(gear->NA, NAG_PERSONAL, NAS_FACTIONID));
}

bool FactionIsInactive(GearPtr faction) {
    if (!GearPresent(faction)) return false;
    return AStringHasBString(GearSAttValue(faction, "TYPE"), "INACTIVE");
}

GearPtr SeekGearByCID(GearPtr list, int32_t cid) { return SeekGearByIDTag(list, NAG_PERSONAL, NAS_CID, cid); }

// Plot matching places elements; until it exists no element has a place.
int16_t ElementLocation(GearPtr, GearPtr, int16_t, GameBoard*) { return 0; }

std::string SceneDesc(GearPtr scene) {
    if (!GearPresent(scene) || scene->G != GG_SCENE) return "";
    return GearSAttValue(scene, "TYPE") + " SCALE" + BStr(scene->V);
}

std::string ElementName(GearPtr, GearPtr, int16_t, GameBoard*) { return "***ERROR***"; }

void InitPlaywrightModule() { LogModuleStart("playwright"); }

void FinishPlaywrightModule() { LogModuleFinish("playwright"); }
