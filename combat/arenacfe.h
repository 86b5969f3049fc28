// The screen side of attacks (the sound names are in combat/se). Not built yet: its
// start and finish only take their place in the start-up order.
#pragma once

void InitArenaCfeModule();
void FinishArenaCfeModule();
