// The map view of the graphical front end.  Built so far: the title screen's
// backdrop, a plain black screen until the map view exists.
#pragma once

void InitSdlMapModule();
void FinishSdlMapModule();
