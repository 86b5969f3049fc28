// Dice: open-ended dice that roll again on their maximum, and the step dice
// of skill rolls (step 1 = 1d4 up to step 10 = 1d10+1d12; every 10 steps
// above that add the dice of step 10 again).
#pragma once
#include <cstdint>

inline constexpr int NUM_DIE_SIZES = 5;
inline constexpr int MAX_DIE_STEP = 10;
// DIESIZE[1..5]: die sides by size index (index 0 unused).
extern const int16_t DIESIZE[NUM_DIE_SIZES + 1];
// DIESTEP[step][size index]: how many dice of that size a step rolls.
extern const int16_t DIESTEP[MAX_DIE_STEP + 1][NUM_DIE_SIZES + 1];

int16_t Dice(int16_t sides);        // open-ended, runtime generator
int16_t DiceRndX(int16_t sides);    // open-ended, RndX
int16_t RollStep(int16_t step);     // step roll with Dice
int16_t RollStepRndX(int16_t step); // step roll with DiceRndX

void InitRpgDiceModule();
void FinishRpgDiceModule();
