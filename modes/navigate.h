// Campaign start, navigation between scenes, restore, and the design browser.
// Not built yet: the title menu's choices that lead here return to it at once.
#pragma once

#include "ui/types.h"

// A new campaign: choose a character and an adventure and play it.
void StartRPGCampaign(RedrawProcedureType redraw);
// Restore a saved campaign and play it on.
void RestoreCampaign(RedrawProcedureType redraw);
// Browse the design files.
void DesignDirBrowser(RedrawProcedureType redraw);

void InitNavigateModule();
void FinishNavigateModule();
