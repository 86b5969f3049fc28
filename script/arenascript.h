// The story-script interpreter and its macros. Not built yet: its start and
// finish only take their place in the start-up order.
#pragma once

void InitArenaScriptModule();
void FinishArenaScriptModule();
