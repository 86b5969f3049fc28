// The image browser and colour chooser of the title menu.  Not built yet:
// choosing it returns to the title menu at once.
#include "ui/title.h"

void DoCosplay() {}
