#include "modes/navigate.h"

#include "core/errmsg.h"

void StartRPGCampaign(RedrawProcedureType) {}
void RestoreCampaign(RedrawProcedureType) {}
void DesignDirBrowser(RedrawProcedureType) {}

void InitNavigateModule() { LogModuleStart("navigate"); }

void FinishNavigateModule() { LogModuleFinish("navigate"); }
