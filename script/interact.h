// Conversations: the word and phrase lists of small talk. Not built yet: its
// start and finish only take their place in the start-up order.
#pragma once

void InitInteractModule();
void FinishInteractModule();
