// Operations of the graphical front end that the text screens have no
// counterpart for: the title backdrop and its small texts, the image
// browser, pictures, the wizard frame and the chip viewer.  The game logic
// calls them only in the graphical program or where a picture would be
// shown; on the character grid each does nothing (and a picture lookup finds
// no picture).  The chip tracer has no window here yet: its calls are taken
// and answered as the viewer would answer them.
#include "ui/chipviewer.h"
#include "ui/layouts.h"
#include "ui/colorchooser.h"
#include "ui/mapview.h"
#include "ui/sprites.h"
#include "ui/title.h"

void PrepOpening() {}
void RedrawOpening() {}
void InfoBox(UIZone) {}
void QuickTinyText(const std::string&, UIZone, UIColor) {}
void DoCosplay() {}

SpriteRef ConfirmSprite(const std::string&, const std::string&, int16_t, int16_t) { return SpriteRef{}; }
void DrawSprite(SpriteRef, UIZone, int16_t) {}
void CleanSpriteList() {}

// No pictures are recoloured here: no colour chooser (the answer is the
// cancel's empty string) and no team colours.
std::string SelectColorPalette(int16_t, const std::string&, const std::string&, int16_t, int16_t, int16_t,
                               RedrawProcedureType) {
    return std::string();
}
std::string TeamColorString(GameBoard*, Gear*) { return std::string(); }

void SetupWizardDisplay() {}

#if !defined(HV_TEXT_SDL)
// The GDI program has no chip viewer: its tracer accepts every report.
bool QRL_Viewer_InitTracer(const std::string&) { return true; }
bool QRL_Viewer_StartTracer() { return true; }
bool QRL_Viewer_ShowTracer(const std::string&) { return true; }
bool QRL_Viewer_RefreshTracer() { return true; }
bool QRL_Viewer_StopTracer() { return true; }
#endif
