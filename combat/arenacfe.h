// The screen side of attacks and the default sound names. Not built yet: its
// start and finish only take their place in the start-up order.
#pragma once

void InitArenaCfeModule();
void FinishArenaCfeModule();
