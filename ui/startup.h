// The front end's steps in the program's start-up order.  The main program
// runs every module's start in one fixed order; the front end's own modules
// come in at these places, and each front end (graphical, text, scripted for
// tests) decides what each step does for it.  Finishing runs in reverse.
#pragma once

enum class FrontEndStage {
    TextEntryDialog,  // the text-entry dialog class
    Video,            // the window or terminal
    ChipViewer,       // the chip-viewer window
    Graphics,         // fonts, standard message file, colours, sprites, sounds
    Lists,            // the front end's own data lists
};

void StartFrontEndStage(FrontEndStage stage);
void FinishFrontEndStage(FrontEndStage stage);
