// Tactics mode.  Until the turn-based loop is built, a tactics scene is
// played by the real-time loop.
#include "modes/arenaplay.h"

int16_t TacticsMain(Campaign* camp, bool restored) { return CombatMain(camp, restored); }
