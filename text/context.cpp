// Messages, keys, text entry and the pager of the text screens.
#include "text/context.h"

// Stand-in until the message log is drawn on the text screens.
void RedrawConsole() {}
