// The scripted front end's title-screen services and start-up stages: the
// scripted front end needs no window, so each call is only recorded.
#include "tests/support/scripted_title.h"

#include "ui/title.h"

namespace {
std::vector<FrontEndStage> started;
std::vector<FrontEndStage> finished;
int openings = 0;
}  // namespace

void StartFrontEndStage(FrontEndStage stage) { started.push_back(stage); }
void FinishFrontEndStage(FrontEndStage stage) { finished.push_back(stage); }
void PrepOpening() { ++openings; }
void RedrawOpening() {}
void InfoBox(UIZone) {}
void QuickTinyText(const std::string&, UIZone, UIColor) {}
void DoCosplay() {}

namespace scripted {

const std::vector<FrontEndStage>& StagesStarted() { return started; }
const std::vector<FrontEndStage>& StagesFinished() { return finished; }
int OpeningCount() { return openings; }

void ResetTitleRecords() {
    started.clear();
    finished.clear();
    openings = 0;
}

}  // namespace scripted
