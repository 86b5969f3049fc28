// Where the text front end's modules join the program's start-up.  The zone
// fitting comes first; hvarena-gdi then opens its terminal window at once
// (CRTInit, CursorOff, ClrScr) and closes it in the zone step's finish.
// hvarena-tty opens the SDL2 terminal with its font, mixer and sounds at the
// video step and clears it after the chip viewer's step.  The message table,
// the message log and the menu module follow at the graphics step.  Both
// programs read their scripted keys and screenshot requests once the
// terminal exists.  Finishing runs the same modules down in reverse.
#include "core/errmsg.h"
#include "text/congfx.h"
#include "text/conmap.h"
#include "text/conmenus.h"
#include "text/conscript.h"
#include "text/context.h"
#include "ui/startup.h"
#if defined(HV_TEXT_SDL)
#include "text/ascii_sdl.h"
#include "text/ascii_sdlinit.h"
#else
#include "gditerm/crtterminal.h"
#include "gditerm/w32crt.h"
#include "gditerm/x11window.h"
#endif

namespace {

#if defined(HV_TEXT_SDL)
ScriptedKeyTarget TerminalScriptTarget() {
    return ScriptedKeyTarget{PushScriptedSdlKey, SaveTerminalShot, ReportScriptedKeyProblem, ResizeTerminalWindow};
}

void StartTerminalZones() { InitCongfxModule(); }
void FinishTerminalZones() { FinishCongfxModule(); }
void StartVideo() { InitAsciiSdlInitModule(); }
void FinishVideo() { FinishAsciiSdlInitModule(); }
// The chip viewer's window opens with the viewer itself; the terminal is
// cleared after it.
void StartViewerAndClear() {
    InitQrlViewerModule();
    InitAsciiSdlModule();
    StartScriptedKeys(TerminalScriptTarget());
}
void FinishViewerAndClear() {
    FinishScriptedKeys();
    FinishAsciiSdlModule();
    FinishQrlViewerModule();
}
#else
// A scripted key reaches the key ring as the window's key events would.
bool DeliverCellKey(const std::string& name) {
    uint8_t key = 0;
    bool typed = false;
    if (!CellKeyOfName(name, key, typed)) return false;
    crt::KeyBufPut(key, typed);
    return true;
}
// The picture of the window and beside it ("shot.png": "shot.cells.png")
// its cell buffer painted afresh; a difference between the two (a stale or
// overpainted cell) is also logged as an error naming the first cell.
bool SaveCellScreen(const std::string& file) {
    crt::RedrawScreen();
    if (!crt::SaveWindowImage(file)) return false;
    const size_t dot = file.rfind('.');
    const size_t slash = file.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!crt::SaveCellsAfreshImage((hasExtension ? file.substr(0, dot) : file) + ".cells.png")) return false;
    const std::string differs = crt::X11WindowDiffersFromCells();
    if (!differs.empty()) ErrorMessage_Fork("ERROR: screenshot \"" + file + "\": " + differs + ".");
    return true;
}
ScriptedKeyTarget TerminalScriptTarget() { return ScriptedKeyTarget{DeliverCellKey, SaveCellScreen, ReportScriptedKeyProblem}; }

void StartTerminalZones() {
    InitCongfxModule();
    crt::UseX11Window();
    crt::CRTInit(ScreenColumns, ScreenRows);
    crt::CursorOff();
    crt::ClrScr();
    InstallTerminal(&GdiTerminal());
    StartScriptedKeys(TerminalScriptTarget());
    crt::SetKeyWaitHook(FeedScriptedKeys);
}
void FinishTerminalZones() {
    crt::SetKeyWaitHook(nullptr);
    FinishScriptedKeys();
    if (InstalledTerminal() == &GdiTerminal()) InstallTerminal(nullptr);
    crt::NormVideo();
    crt::ClrScr();
    crt::CursorOn();
    crt::DisposeWindow();
    FinishCongfxModule();
}
void StartVideo() {}
void FinishVideo() {}
void StartViewerAndClear() {}
void FinishViewerAndClear() {}
#endif

void StartMessagesAndMenus() {
    InitContextModule();
    InitConMenusModule();
    InitConMapModule();
}
void FinishMessagesAndMenus() {
    FinishConMapModule();
    FinishConMenusModule();
    FinishContextModule();
}

}  // namespace

void StartFrontEndStage(FrontEndStage stage) {
    switch (stage) {
        case FrontEndStage::TextEntryDialog: StartTerminalZones(); break;
        case FrontEndStage::Video: StartVideo(); break;
        case FrontEndStage::ChipViewer: StartViewerAndClear(); break;
        case FrontEndStage::Graphics: StartMessagesAndMenus(); break;
        case FrontEndStage::Lists: break;
    }
}

void FinishFrontEndStage(FrontEndStage stage) {
    switch (stage) {
        case FrontEndStage::TextEntryDialog: FinishTerminalZones(); break;
        case FrontEndStage::Video: FinishVideo(); break;
        case FrontEndStage::ChipViewer: FinishViewerAndClear(); break;
        case FrontEndStage::Graphics: FinishMessagesAndMenus(); break;
        case FrontEndStage::Lists: break;
    }
}
