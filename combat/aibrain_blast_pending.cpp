// The blast radius of an attack, which the area-attack rules own; this
// copy, defined weak and computing the same radius, serves the AI's safety
// check until those rules land beside it (their definition then takes its
// place at link time), and goes then, file and all.
#include <algorithm>
#include <string>

#include "board/locale.h"
#include "combat/aibrain.h"
#include "core/texutil.h"

__attribute__((weak)) int16_t BlastRadius(GameBoard* gb, GearPtr attacker, const std::string& aList) {
    constexpr int64_t MAX_RADIUS = 16;
    if (!GearPresent(attacker)) return 0;
    int64_t r = 0;
    std::string rest = aList;
    while (!rest.empty()) {
        const std::string w = ExtractWord(rest);
        if (w.empty()) break;
        if (UpCase(w) == "BLAST") {
            r = ExtractValue(rest);
            break;
        }
    }
    const int32_t boardScale = gb != nullptr ? gb->Scale : attacker->Scale;
    for (int32_t s = boardScale; s < attacker->Scale && r <= MAX_RADIUS; ++s) r *= 2;
    for (int32_t s = attacker->Scale; s < boardScale; ++s) r /= 2;
    return (int16_t)std::clamp<int64_t>(r, 1, MAX_RADIUS);
}
