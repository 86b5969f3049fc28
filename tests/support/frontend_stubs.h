// Do-nothing front-end routines for programs that run scripts without any
// front end (benchmarks, fuzz targets): no messages are known, every menu
// is cancelled, nothing is drawn.  Include it in exactly one source file of
// such a program, beside that program's own DialogMSG.
#pragma once
#include <string>

#include "board/locale.h"
#include "ui/chipviewer.h"
#include "ui/frontend.h"
#include "ui/geardisplay.h"
#include "ui/infopanels.h"
#include "ui/keys.h"
#include "ui/layouts.h"
#include "ui/mapdisplay.h"
#include "ui/mapview.h"
#include "ui/menus.h"
#include "ui/colorchooser.h"
#include "ui/sprites.h"
#include "ui/portraits.h"
#include "ui/textentry.h"
#include "ui/title.h"

std::string MsgString(const std::string&) { return ""; }
void GameMsg(const std::string&, UIZone, UIColor) {}
RPGMenu* CreateRPGMenu(UIColor, UIColor, UIZone) { return nullptr; }
RPGMenuItem* AddRPGMenuItem(RPGMenu*, const std::string&, int32_t) { return nullptr; }
int32_t SelectMenu(RPGMenu*, RedrawProcedureType) { return -1; }
void DisposeRPGMenu(RPGMenu*& menu) { menu = nullptr; }
// Conversations, memos, the pager and the map (no screen: nothing shown).
void AddRPGMenuKey(RPGMenu*, uint8_t, int16_t) {}
void ClearMenu(RPGMenu*) {}
RPGMenuItem* PushRPGMenuItemFront(RPGMenu*, int16_t, const std::string&, int32_t, const std::string&) { return nullptr; }
void SetupInteractDisplay(UIColor) {}
void SetupMemoDisplay() {}
void SetupYesNoDisplay() {}
void ClrZone(UIZone) {}
void DisplayInteractStatus(GameBoard*, Gear*, int16_t, int16_t) {}
void SDLCombatDisplay(GameBoard*) {}
void HVFlip() {}
bool FrameTickNeedsRedraw(GameBoard*) { return true; }
uint8_t EndOfGameMoreKey() { return ' '; }
uint8_t RPGKey() { return KBD_ESC; }
void MoreText(SAtt*, int16_t, RedrawProcedureType) {}
void PlaySoundEffect_Direct(const std::string&) {}
void RedrawTile(GameBoard*, Gear*) {}
void RedrawTile(GameBoard*, int16_t, int16_t) {}
bool OnTheScreen(int16_t, int16_t) { return false; }
bool OnTheScreen(Gear*) { return false; }
bool DisplayEffectAnimations(GameBoard*, int16_t) { return false; }
UIColor TeamColor(GameBoard*, Gear*) { return UIColor::NeutralGrey; }
void DisplayGearInfo(Gear*, GameBoard*) {}
void DisplayGearInfo(Gear*, GameBoard*, UIZone) {}
void DisplayMap(GameBoard*) {}
// The appearance pickers that conversations open: no files, no pictures.
RPGMenuItem* TEMPORARY_SELECTITEM = nullptr;
int32_t BuildFileMenu(RPGMenu*, const std::string&, int32_t firstValue) { return firstValue; }
std::string SelectFile(RPGMenu*, RedrawProcedureType) { return ""; }
std::string SelectColorPalette(int16_t, const std::string&, const std::string&, int16_t, int16_t, int16_t,
                               RedrawProcedureType) {
    return "";
}
std::string TeamColorString(GameBoard*, Gear*) { return ""; }
SpriteRef ConfirmSprite(const std::string&, const std::string&, int16_t, int16_t) { return SpriteRef{}; }
void DrawSprite(SpriteRef, UIZone, int16_t) {}
void InfoBox(UIZone) {}
// The shop and its service screen (nothing shown, every menu cancelled).
bool ISMENUACTIVE = false;
RPGMenuItem* AddRPGMenuItem(RPGMenu*, const std::string&, int32_t, const std::string&) { return nullptr; }
RPGMenuItem* AddRPGMenuItem(RPGMenu*, int16_t, const std::string&, int32_t, const std::string&) { return nullptr; }
void RPMSortAlpha_WithSubItem(RPGMenu*) {}
void RPMSortAlpha(RPGMenu*) {}
RPGMenuItem* AddRPGMenuItem_Top(RPGMenu*, int16_t, const std::string&, int32_t, const std::string&) { return nullptr; }
std::string PadMenuLine(const RPGMenu*, const std::string& text, const std::string& tail) { return text + tail; }
void CMessage(const std::string&, UIZone, UIColor) {}
void DrawPortrait(GameBoard*, Gear*, UIZone, bool) {}
void LongformGearInfo(Gear*, GameBoard*, UIZone) {}
// The backpack screen (nothing shown).
void AttachMenuDesc(RPGMenu*, UIZone) {}
RPGMenuItem* RPMLocateByPosition(RPGMenu*, int16_t) { return nullptr; }
RPGMenuItem* SetItemByValue(RPGMenu*, int32_t) { return nullptr; }
void SetItemByPosition(RPGMenu*, int16_t) {}
int32_t CurrentMenuItemValue(RPGMenu*) { return -1; }
void DisplayMenu(RPGMenu*, RedrawProcedureType) {}
void DrawBPBorder() {}
void DrawBackpackHeader(GameBoard*, Gear*) {}
void GFCombatDisplay(GameBoard*) {}
// The player's turn and the looker the backpack's routines link in (no key,
// no pointer, no text typed, nothing traced).
uint8_t RPGKey_NonBlocking() { return 27; }
int16_t DirKey(const Point&, RedrawProcedureType) { return -1; }
std::string GetStringFromUser(const std::string&, RedrawProcedureType) { return std::string(); }
Point MouseMapPos() { return Point{}; }
bool IsMouseOnMap() { return false; }
void MouseAtTile(GameBoard*, int16_t, int16_t) {}
void FocusOnMek(GameBoard*, Gear*) {}
void BeginTurn(GameBoard*, Gear*) {}
void InitMapDisplay(GameBoard*, Gear*) {}
void IndicateTile(GameBoard*, int16_t, int16_t, int16_t, bool) {}
void IndicateTile(GameBoard*, Gear*, bool) {}
void DisplayConsoleHistory(GameBoard*) {}
void FinalizeMapDisplay() {}
void DisplayTargetInfo(Gear*, GameBoard*, UIZone) {}
void QuickWeaponInfo(Gear*) {}
void RemoveRPGMenuItem(RPGMenu*, RPGMenuItem*) {}
bool QRL_Viewer_InitTracer(const std::string&) { return false; }
bool QRL_Viewer_StartTracer() { return false; }
bool QRL_Viewer_ShowTracer(const std::string&) { return false; }
bool QRL_Viewer_RefreshTracer() { return false; }
bool QRL_Viewer_StopTracer() { return false; }
// Screens of the creator and the player's commands that scripts can reach.
void CharacterDisplay(Gear*, GameBoard*, UIZone) {}
void DisplayGearInfo(Gear*, GameBoard*, bool) {}
void DrawCharGenBorder() {}
std::string GetStringFromUser(const std::string&, RedrawProcedureType, const std::string&) { return ""; }
int32_t MenuTextWidth(const std::string& msg) { return static_cast<int32_t>(msg.size()); }
int32_t MenuZoneWidth(UIZone) { return 0; }
// The field headquarters and training (nothing shown, every prompt
// cancelled).
void InjuryViewer(Gear*, RedrawProcedureType) {}
void MechaInfoForSelectingAPilot(Gear*, GameBoard*, UIZone) {}
void PilotInfoForSelectingAMecha(Gear*, GameBoard*, UIZone) {}
void CleanSpriteList() {}
std::string GetStringFromUser(const std::string&, RedrawProcedureType, const std::string&, bool& canceled) {
    canceled = true;
    return "";
}
void ClrScreen() {}
void ClearConsoleHistory() {}
void RedrawConsole() {}
void SetupHQDisplay() {}
std::string RandomColorString(int16_t) { return ""; }
// The part editor's engineering panel (nothing drawn).
void MechaEngineeringInfo(Gear*, GameBoard*, UIZone) {}
