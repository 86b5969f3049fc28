// Records of the scripted front end for the title screen and the program's
// start-up stages.
#pragma once
#include <vector>

#include "ui/startup.h"

namespace scripted {

// Front-end stages started and finished, in call order.
const std::vector<FrontEndStage>& StagesStarted();
const std::vector<FrontEndStage>& StagesFinished();
// How often the message log was emptied (Reset clears it with the log), and
// the title backdrop prepared.
int ConsoleClearCount();
int OpeningCount();
// Clears the records above.
void ResetTitleRecords();

}  // namespace scripted
