// The scene loops and the scene player. Not built yet: its start and finish
// only take their place in the start-up order.
#pragma once

void InitArenaPlayModule();
void FinishArenaPlayModule();
