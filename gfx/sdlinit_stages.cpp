// Where the graphical front end's modules join the program's start-up: the
// window at the video step, fonts, messages, colours and sounds at the
// graphics step, the menu module, the information panels and the colour
// chooser with the front end's lists.  Finishing runs the same modules down
// in reverse.
#include "gfx/colormenu.h"
#include "gfx/sdlgfx.h"
#include "gfx/sdlinfo.h"
#include "gfx/sdlinit.h"
#include "gfx/sdlmap.h"
#include "gfx/sdlmenus.h"
#include "ui/startup.h"

void StartFrontEndStage(FrontEndStage stage) {
    switch (stage) {
        case FrontEndStage::TextEntryDialog: break;  // text is typed in the game window itself
        case FrontEndStage::Video: InitSdlInitModule(); break;
        case FrontEndStage::ChipViewer: InitQrlViewerModule(); break;
        case FrontEndStage::Graphics:
            InitSdlgfxModule();
            InitSdlMapModule();  // the map view after the graphics module
            break;
        case FrontEndStage::Lists:
            InitSdlMenusModule();
            InitSdlInfoModule();
            InitColorMenuModule();
            break;
    }
}

void FinishFrontEndStage(FrontEndStage stage) {
    switch (stage) {
        case FrontEndStage::TextEntryDialog: break;
        case FrontEndStage::Video: FinishSdlInitModule(); break;
        case FrontEndStage::ChipViewer: FinishQrlViewerModule(); break;
        case FrontEndStage::Graphics:
            FinishSdlMapModule();
            FinishSdlgfxModule();
            break;
        case FrontEndStage::Lists:
            FinishColorMenuModule();
            FinishSdlInfoModule();
            FinishSdlMenusModule();
            break;
    }
}
