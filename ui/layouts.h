// The fixed frames of several screens, which game logic asks for by name
// before it draws the content of those screens.  Each draws at once,
// without presenting the frame.
#pragma once
#include "ui/colors.h"

// The in-play layout: the message-log box at the bottom of the window and
// the map, clock, character-panel and message-log areas around it.
void SetupWizardDisplay();
// The conversation frame, the partner's side colour showing between the
// conversation's zones.
void SetupInteractDisplay(UIColor teamColor);
// The inventory-screen frame.
void DrawBPBorder();
// The character-creation background with its boxes.
void DrawCharGenBorder();
// The memo frame.
void SetupMemoDisplay();
// The frame of the yes-no prompt (the text programs' own; the graphical
// program draws the memo frame).
void SetupYesNoDisplay();
// The arena headquarters' screen (the graphical program draws nothing).
void SetupHQDisplay();
