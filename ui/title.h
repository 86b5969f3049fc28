// Screen services of the title screen and the title loop: the backdrop
// behind the title menu, the box and small text drawn over it, the message
// log that each pass of the title loop empties, and the image browser the
// title menu offers in the graphical program.
#pragma once
#include <string>

#include "ui/colors.h"
#include "ui/zones.h"

// Empties the message log and frees its history list.
void ClearConsoleHistory();
// Repaints the message log.
void RedrawConsole();
// Builds a fresh title backdrop; each return to the title menu gets a new one.
void PrepOpening();
// Advances and paints the title backdrop (the bare backdrop is also the
// redraw callback of the design browser).
void RedrawOpening();
// A framed box over the zone's rectangle.
void InfoBox(UIZone zone);
// One line of text in the small font placed by the zone's position.
void QuickTinyText(const std::string& text, UIZone zone, UIColor color);
// The image browser and colour chooser (graphical program only).
void DoCosplay();
