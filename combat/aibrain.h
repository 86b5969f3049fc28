// Decisions of computer-driven characters and their standard taunts. Not built
// yet: its start and finish only take their place in the start-up order.
#pragma once

void InitAiBrainModule();
void FinishAiBrainModule();
