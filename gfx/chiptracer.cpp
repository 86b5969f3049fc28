// The chip tracer of the graphical program while the chip viewer window is
// not there: every report is accepted and dropped.
#include "ui/chipviewer.h"

bool QRL_Viewer_InitTracer(const std::string&) { return true; }
bool QRL_Viewer_StartTracer() { return true; }
bool QRL_Viewer_ShowTracer(const std::string&) { return true; }
bool QRL_Viewer_RefreshTracer() { return true; }
bool QRL_Viewer_StopTracer() { return true; }
