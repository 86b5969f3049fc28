// The random map generator. Not built yet: its start and finish only take
// their place in the start-up order.
#pragma once

void InitRandMapsModule();
void FinishRandMapsModule();
