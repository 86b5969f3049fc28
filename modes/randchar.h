// The character creator. Not built yet: the title menu's choice that leads
// here returns to it at once.
#pragma once

// Create a character and save it for later campaigns.
void GenerateNewPC();

void InitRandCharModule();
void FinishRandCharModule();
