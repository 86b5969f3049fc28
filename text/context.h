// Messages, keys, text entry and the pager of the text screens.
#pragma once

// Draws the tail of the message log in the dialog zone.
void RedrawConsole();
