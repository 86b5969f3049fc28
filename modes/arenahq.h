// Arena units and their headquarters. Not built yet: the title menu's choices
// that lead here return to it at once.
#pragma once

// Found a new arena unit and run its headquarters.
void CreateNewUnit();
// Load a saved arena unit and run its headquarters.
void LoadUnit();

void InitArenaHqModule();
void FinishArenaHqModule();
