// Props and metaterrain: see hvprop.h.
#include "kinds/hvprop.h"

#include <algorithm>
#include <string>

#include "core/errmsg.h"
#include "core/kindrules.h"
#include "core/texutil.h"
#include "platform/paths.h"

// Keeps one default list per metaterrain kind and fills in new features from it. InitHvPropModule
// registers the rules of both kinds and then loads the lists, which InitMetaTerrain reads, so a
// feature set up before the load misses its defaults. Finish and reset both free the lists; a
// pointer got from MetaTerrainScripts must not be used after that.
SAttPtr META_TERRAIN_SCRIPTS[NUMBASICMETATERRAIN + 1] = {};

namespace {

bool IsBasicKind(int16_t kind) { return kind >= 1 && kind <= NUMBASICMETATERRAIN; }

std::string MetaFileName(int kind) { return std::string(METATERRAIN_FILE_BASE) + BStr(kind) + DEFAULT_FILE_ENDING; }

void FreeScripts() {
    for (SAttPtr& list : META_TERRAIN_SCRIPTS) DisposeSAtt(list);
}

void LoadScripts() {
    // Freed first so that a second module start does not leak the lists of the first.
    FreeScripts();
    for (int kind = 1; kind <= NUMBASICMETATERRAIN; ++kind) {
        const std::string file = MetaFileName(kind);
        if (!PlatformFileExists(NativePath(file))) {
            ErrorMessage_Fork("WARNING: metaterrain defaults \"" + file + "\" not found; kind " + BStr(kind) +
                              " has no default name, sprite or scripts.");
            // A missing file costs only its own kind; the loop goes on to load the rest.
            continue;
        }
        META_TERRAIN_SCRIPTS[kind] = LoadStringList(file);
    }
}

void SetKey(GearPtr gear, const char* key, const std::string& value) {
    SetSAtt(gear->SA, std::string(key) + " <" + value + ">");
}

}  // namespace

SAttPtr MetaTerrainScripts(int16_t kind) { return IsBasicKind(kind) ? META_TERRAIN_SCRIPTS[kind] : nullptr; }

void CheckPropRange(GearPtr prop) {
    if (!GearPresent(prop)) return;
    // A size of 0 becomes 1 and one of 250 becomes 100.
    prop->V = std::clamp<int16_t>(prop->V, 1, 100);
}

void InitMetaTerrain(GearPtr meta) {
    if (!GearPresent(meta) || !IsBasicKind(meta->S)) return;
    SetNAtt(meta->NA, NAG_DISPLAY, NAS_PRIMARYFRAME, META_TERRAIN_SPRITE[meta->S]);

    SAttPtr defaults = META_TERRAIN_SCRIPTS[meta->S];
    SetKey(meta, "ROGUECHAR", SAttValue(defaults, "roguechar"));
    const std::string i18n = SAttValue(defaults, "NAME_I18N");
    std::string name = SAttValue(defaults, "NAME");
    // A list that carries only the NAME_I18N text still gives the feature a plain name.
    if (name.empty()) name = i18n;
    SetKey(meta, "NAME", name);
    SetKey(meta, "NAME_I18N", i18n);
    SetKey(meta, "SDL_SPRITE", SAttValue(defaults, "SDL_SPRITE"));

    // Doors, rubble and signs get blocking statistics here; for other kinds this function leaves
    // Stat untouched.
    if (meta->S == GS_METADOOR) {
        meta->Stat[STAT_PASS] = -100;
        meta->Stat[STAT_ALTITUDE] = 6;
        SetNAtt(meta->NA, NAG_DISPLAY, 1, 1);
    } else if (meta->S == GS_METARUBBLE || meta->S == GS_METASIGN) {
        meta->Stat[STAT_PASS] = -100;
        meta->Stat[STAT_ALTITUDE] = 1;
        meta->Stat[STAT_OBSCUREMENT] = 1;
    }
}

void InitHvPropModule() {
    LogModuleStart("hvprop");
    if (KindRules* row = EditRulesOfKind(GG_PROP)) {
        row->CheckRange = CheckPropRange;
    }
    if (KindRules* row = EditRulesOfKind(GG_METATERRAIN)) {
        row->Init = InitMetaTerrain;
    }
    LoadScripts();
}

void FinishHvPropModule() {
    LogModuleFinish("hvprop");
    FreeScripts();
}

void ResetHvPropModule() { FreeScripts(); }
