// Board lookups that the script code needs before the board module offers
// them: where a gear stands, the unique-id, team and scene finders, and the
// team counts.  Each follows the board's own rule, so callers need not
// change when the board's routines arrive; this header then goes.
#pragma once
#include <cstdint>

#include "board/locale.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "kinds/ability.h"

namespace script_board_pending {

inline bool OnTheMap(int32_t x, int32_t y) { return x >= 1 && x <= XMAX && y >= 1 && y <= YMAX; }

// A part carries no position test of its own: the root of its tree is looked up and its
// coordinates decide. The map runs from 1 to XMAX and YMAX inclusive, so a root at 0 in either
// direction is off the map.
inline bool OnTheMap(GearPtr gear) {
    if (!GearPresent(gear)) return false;
    GearPtr root = FindRoot(gear);
    if (root == nullptr) return false;
    return OnTheMap(NAttValue(root->NA, NAG_LOCATION, NAS_X), NAttValue(root->NA, NAG_LOCATION, NAS_Y));
}

// Id 0 is refused before the search, so it can never match a gear.
inline GearPtr LocateMekByUID(const GameBoard* gb, int32_t uid) {
    if (gb == nullptr || uid == 0) return nullptr;
    return SeekGearByIDTag(gb->Meks, NAG_EPISODEDATA, NAS_UID, uid);
}

inline GearPtr LocateTeam(GearPtr scene, int32_t team) {
    if (!GearPresent(scene)) return nullptr;
    GearPtr found = nullptr;
    for (GearPtr g = scene->SubCom; g != nullptr; g = g->Next) {
        // The loop runs on after a match, so of two teams with the same number the last in the
        // list wins.
        if (g->G == GG_TEAM && g->S == team) found = g;
    }
    return found;
}

inline GearPtr LocateTeam(const GameBoard* gb, int32_t team) {
    return gb == nullptr ? nullptr : LocateTeam(gb->Scene, team);
}

inline GearPtr FindActualScene(const GameBoard* gb, int32_t number) {
    if (gb == nullptr || !GearPresent(gb->Scene)) return nullptr;
    GearPtr root = FindRoot(gb->Scene);
    if (root == nullptr) return nullptr;
    GearPtr found = nullptr;
    // Only direct subcomponents of the root are compared. A scene nested deeper is not found, and
    // among duplicates the last one wins.
    for (GearPtr g = root->SubCom; g != nullptr; g = g->Next) {
        if (GearPresent(g) && g->G == GG_SCENE && g->S == number) found = g;
    }
    return found;
}

inline int16_t FindGearScene(GearPtr gear, const GameBoard* gb) {
    if (!GearPresent(gear)) return 0;
    GearPtr top = gear;
    // The climb starts at the gear itself, so a scene answers with its own number. Without a scene
    // above, it ends at the root.
    for (; top->G != GG_SCENE && top->Parent != nullptr; top = top->Parent) {
    }
    if (top->G == GG_SCENE) return top->S;
    if (gb == nullptr || gb->Scene == nullptr) return 0;
    // A root outside any scene tree takes the current scene's number only if it stands in the
    // board's list; otherwise the answer is 0.
    return IsFoundAlongTrack(gb->Meks, top) ? gb->Scene->S : 0;
}

template <typename Test>
int16_t CountMasters(const GameBoard* gb, int32_t team, Test test) {
    if (gb == nullptr) return 0;
    int16_t n = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        // GearPresent comes first, so the passed test never sees a null or removed gear.
        if (GearPresent(g) && test(g) && OnTheMap(g) && NAttValue(g->NA, NAG_LOCATION, NAS_TEAM) == team) ++n;
    }
    return n;
}

inline int16_t NumActiveMasters(const GameBoard* gb, int32_t team) { return CountMasters(gb, team, GearActive); }

inline int16_t NumOperationalMasters(const GameBoard* gb, int32_t team) {
    return CountMasters(gb, team, GearOperational);
}

inline int16_t TeamSkill(const GameBoard* gb, int32_t team, int16_t skill) {
    if (gb == nullptr) return 0;
    int32_t best = 0;
    int32_t sum = 0;
    for (GearPtr g = gb->Meks; g != nullptr; g = g->Next) {
        if (!GearPresent(g) || !IsMasterGear(g)) continue;
        int32_t t = NAttValue(g->NA, NAG_LOCATION, NAS_TEAM);
        // Team -3 is counted as team 1, so asking for team -3 itself gives 0.
        if (t == -3) t = 1;
        if (t != team) continue;
        const int32_t s = SkillValue(g, skill);
        best = s > best ? s : best;
        if (s >= 5) sum += s / 5;
    }
    // The best value counts in full and each other master adds a fifth of its own. The best is
    // also in the sum, so its fifth is taken off again: 12, 7 and 4 give 12 + (2 + 1) - 2 = 13.
    return Clamp16(best + sum - best / 5);
}

}  // namespace script_board_pending
