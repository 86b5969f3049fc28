// The character creator and character files.  The creator itself is not
// built yet: the title menu's choice that leads here returns to it at once.
#pragma once
#include "core/gears_base.h"

// Create a character and save it for later campaigns.
void GenerateNewPC();

// Writes the gear list (from its first gear) as a character file named
// after the list's first live primary character: SAVE_CHARACTER_BASE +
// TextEncode(name + ".txt"), through a temporary file renamed over the old
// one.  Nothing without such a character; a failed write is logged (one
// ERROR line) and the old file stays.  True when a file was written.
bool SaveChar(GearPtr list);

void InitRandCharModule();
void FinishRandCharModule();
