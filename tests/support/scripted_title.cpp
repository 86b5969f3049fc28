// The scripted front end's title-screen services and start-up stages: it
// needs no window, so there is nothing to start, draw or browse.  Emptying
// the message log is in scripted_frontend.cpp, beside the log.
#include "ui/startup.h"
#include "ui/title.h"

void StartFrontEndStage(FrontEndStage) {}
void FinishFrontEndStage(FrontEndStage) {}
void PrepOpening() {}
void RedrawOpening() {}
void InfoBox(UIZone) {}
void RedrawConsole() {}
void QuickTinyText(const std::string&, UIZone, UIColor) {}
void DoCosplay() {}
