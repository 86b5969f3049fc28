#include "core/rpgdice.h"

#include <algorithm>

#include "core/errmsg.h"
#include "core/rnd.h"

const int16_t DIESIZE[NUM_DIE_SIZES + 1] = {0, 4, 6, 8, 10, 12};

// One row per step: d4 d6 d8 d10 d12 (column 0 unused).
const int16_t DIESTEP[MAX_DIE_STEP + 1][NUM_DIE_SIZES + 1] = {
    {0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 0},  // 1d4
    {0, 0, 1, 0, 0, 0},  // 1d6
    {0, 0, 0, 1, 0, 0},  // 1d8
    {0, 0, 0, 0, 1, 0},  // 1d10
    {0, 0, 0, 0, 0, 1},  // 1d12
    {0, 0, 1, 1, 0, 0},  // 1d6 + 1d8
    {0, 0, 1, 0, 1, 0},  // 1d6 + 1d10
    {0, 0, 0, 1, 1, 0},  // 1d8 + 1d10
    {0, 0, 0, 0, 2, 0},  // 2d10
    {0, 0, 0, 0, 1, 1},  // 1d10 + 1d12
};

namespace {
// Sums are kept in 32 bits and saturate at the 16-bit result's limit: only an
// absurdly long run of maximum rolls could get there.
int16_t Saturate(int32_t total) { return (int16_t)std::min<int32_t>(total, INT16_MAX); }

template <typename Draw>
int32_t OpenEnded(int16_t sides, Draw draw) {
    if (sides < 2) sides = 2;
    int32_t total = 0;
    int32_t d = 0;
    do {
        d = draw(sides) + 1;
        total += d;
    } while (d == sides && total < INT16_MAX);
    return total;
}

template <typename DieRoll>
int16_t StepRoll(int16_t step, DieRoll roll) {
    int32_t total = 0;
    for (int32_t remaining = step; remaining > 0 && total < INT16_MAX; remaining -= 10) {
        const int s = (int)std::min<int32_t>(remaining, MAX_DIE_STEP);
        for (int size = 1; size <= NUM_DIE_SIZES; ++size) {
            for (int n = 0; n < DIESTEP[s][size]; ++n) total += roll(DIESIZE[size]);
        }
    }
    return Saturate(total);
}
}  // namespace

int16_t Dice(int16_t sides) {
    return Saturate(OpenEnded(sides, [](int16_t n) { return Random(n); }));
}

int16_t DiceRndX(int16_t sides) {
    return Saturate(OpenEnded(sides, [](int16_t n) { return (int32_t)RndX((uint16_t)n); }));
}

int16_t RollStep(int16_t step) { return StepRoll(step, Dice); }
int16_t RollStepRndX(int16_t step) { return StepRoll(step, DiceRndX); }

void InitRpgDiceModule() { LogModuleStart("rpgdice"); }
void FinishRpgDiceModule() { LogModuleFinish("rpgdice"); }
