// The map editor. Not built yet: the title menu's choice that leads here
// returns to it at once.
#pragma once

// Draw, save and load scene maps.
void EditMap();

void InitMapEditModule();
void FinishMapEditModule();
