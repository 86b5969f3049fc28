// Start-up of the chips: the user's own chip folder. Not built yet: its start
// and finish only take their place in the start-up order.
#pragma once

void InitQrlInitModule();
void FinishQrlInitModule();
