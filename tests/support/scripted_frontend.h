// The scripted test front end: implements the whole front-end contract of
// ui/ for logic tests.  What the player would do comes from one ordered
// script of steps (keys, menu choices, typed strings); what the screen would
// show is recorded (the message log, every menu offered with its answer,
// zone texts, pager texts, sounds, redraws) so that tests can assert on it.
//
// A call that needs a step and finds the script empty, or finds a step of the
// wrong kind, fails the running test at once (a non-fatal GoogleTest failure
// naming the call) and answers as if the player had cancelled, so nothing
// waits.  A loop that keeps asking after that is stopped: after 1000 such
// answers the program aborts with a message instead of hanging.
//
// Screen calls that wait for no decision (the pager, "press a key" at the end
// of a game, redraws) take no step; they are only recorded.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/colors.h"
#include "ui/zones.h"

struct Gear;
struct SAtt;

namespace scripted {

// Clears the script, every record and the answers set below; frees the
// loaded message and colour lists (they are read again on the next use).
void Reset();

// ---- The script, consumed in order -------------------------------------
// A key for RPGKey, RPGKey_NonBlocking or DirKey: by code, or by key-map
// command name ("Dir-North", "QuitGame"; the key bound at the time of the
// call).  An unknown command name fails the test and adds nothing.
void PushKey(uint8_t code);
void PushKeyCommand(const std::string& command);
// A mouse event for RPGKey (a button or motion code) that puts the pointer
// over the tile x, y (onMap: over the map's rectangle) as it is read, as
// SetMouseMapPos does; the pointer stays there afterwards.
void PushMouseKey(uint8_t code, int16_t x, int16_t y, bool onMap);
// An answer for SelectMenu / SelectFile: the item (or hot key) with that
// value, the item with that text (exact, or after a letter label "a) "), the
// hot key, or Escape.  A value or text the menu does not hold fails the test.
void PushMenuValue(int32_t value);
void PushMenuItem(const std::string& text);
void PushMenuKey(uint8_t key);
void PushMenuCancel();
// An answer for GetStringFromUser: typed text, or Escape.  The colour
// chooser (SelectColorPalette) takes the same steps: the colour string, or
// Escape (the empty string).
void PushString(const std::string& text);
void PushStringCancel();
// Something the test does while the next menu is open (freeing a gear the
// screen shows, say): run by SelectMenu before it takes its answer.
void PushAction(std::function<void()> action);
// Steps not consumed yet.
size_t PendingSteps();
// The test's source of further steps: a call that finds the script empty
// asks it first, with the call's name ("RPGKey", "RPGKey_NonBlocking",
// "DirKey", "SelectMenu", "GetStringFromUser"); whatever it pushes the call
// takes as if it had been scripted.  When it pushes nothing the call fails
// as on any empty script.  Reset forgets it.
using StepSource = std::function<void(const std::string& call)>;
void SetStepSource(StepSource source);

// Menu widths: MenuTextWidth is 8 per byte, MenuZoneWidth this for every
// zone.
inline constexpr int32_t MENU_ZONE_WIDTH = 300;

// ---- Answers of queries ---------------------------------------------------
// What OnTheScreen answers for any tile and for any present gear (default
// false, so animations are not played).
void SetOnTheScreen(bool onScreen);
// The attack history DisplayEffectAnimations reads: the variable holding the
// list (the combat code's history list).  None: no animations.
void UseAttackHistory(SAtt** history);

// ---- Records --------------------------------------------------------------
// The message log as shown on screen ("> " + message), oldest first, at most
// MESSAGE_LOG_MAX_LINES lines.
const std::vector<std::string>& MessageLog();
// Every message shown since Reset ("> " + message), oldest first: neither
// cut to the log's length nor emptied by ClearConsoleHistory.
const std::vector<std::string>& AllMessages();

struct MenuItemRecord {
    std::string Msg;
    int32_t Value = 0;
    std::string Desc;
};
struct MenuRecord {
    std::vector<MenuItemRecord> Items;  // in display order
    std::vector<std::pair<uint8_t, int16_t>> Keys;  // hot keys, newest first
    UIZone Zone = UIZone::None;
    uint8_t Mode = 0;
    bool FileMenu = false;  // offered by SelectFile
    int32_t Answer = -1;    // what SelectMenu returned
    bool Redrawn = false;   // it came with a redraw callback
    int16_t Selected = 1;   // the highlighted position when it was offered
};
// Every menu run by SelectMenu or SelectFile, in order.
const std::vector<MenuRecord>& MenusOffered();
// The menu SelectMenu or SelectFile is running now (what a step source sees
// when it is asked for the menu's answer); none outside such a call.
const MenuRecord* OpenMenu();

struct ZoneText {
    std::string Text;
    UIZone Zone = UIZone::None;
    UIColor Color = UIColor::StdWhite;
    bool Centred = false;  // CMessage rather than GameMsg
};
const std::vector<ZoneText>& ZoneTexts();
// Every SelectColorPalette call: its mode, image, colours, frame size and
// animation frames.
struct ColorChooserCall {
    int16_t Mode = 0;
    std::string Image;
    std::string Colors;
    int16_t W = 0;
    int16_t H = 0;
    int16_t Frames = 0;
};
const std::vector<ColorChooserCall>& ColorChoosersRun();
// The prompts GetStringFromUser showed, in order.
const std::vector<std::string>& Prompts();
// The lines of every pager shown, one entry per MoreText call.
const std::vector<std::vector<std::string>>& PagerTexts();
// For every pager shown, whether it came with a redraw callback.
const std::vector<bool>& PagerRedraws();
// Sound names played (names shorter than 3 characters are not played).
const std::vector<std::string>& SoundsPlayed();

// One animation entry DisplayEffectAnimations played: the code (1 shot,
// 2..7 point animations), up to eight numbers and the sprite name.
struct AnimationRecord {
    int16_t Event = 0;
    int32_t Code = 0;
    std::vector<int32_t> Numbers;
    std::string Sprite;
};
const std::vector<AnimationRecord>& AnimationsPlayed();
// Plays the animation entries of event n of a history list: every entry whose
// text begins "ANIM_" + n + "_" (any letter case) is recorded and marked used
// ("@"); true when there was at least one.
bool PlayHistoryAnimations(SAtt* history, int16_t n);

// A tile marked for repainting: by coordinates, or by the gear standing on it
// (then X and Y are 0).
struct RedrawTileRecord {
    int16_t X = 0;
    int16_t Y = 0;
    const Gear* Target = nullptr;
};
const std::vector<RedrawTileRecord>& TilesRedrawn();
// The fixed screen frames of ui/layouts.h drawn, in order, by routine name
// ("SetupWizardDisplay", ...); SetupInteractDisplay also keeps its colour.
struct ScreenFrameRecord {
    std::string Name;
    UIColor Color = UIColor::StdBlack;
};
const std::vector<ScreenFrameRecord>& ScreenFramesDrawn();
// Pictures drawn through ui/sprites.h: the file, colour string and frame
// size of the request, the frame and the zone.
struct SpriteDrawn {
    std::string Name;
    std::string Color;
    int16_t W = 0;
    int16_t H = 0;
    int16_t Frame = 0;
    UIZone Zone = UIZone::None;
};
const std::vector<SpriteDrawn>& SpritesDrawn();
// How often CleanSpriteList was called.
int SpriteCleanCount();

// How often the whole screen was drawn, presented and cleared.
int CombatDisplayCount();
int FlipCount();
int ClearScreenCount();
// The zones ClrZone cleared, in order.
const std::vector<UIZone>& ZonesCleared();
// How often the message log was emptied (ClearConsoleHistory).
int ConsoleClearCount();
int EndOfGameKeyCount();
// Every conversation status panel drawn: the partner, the reaction and the
// patience shown, and the conversation line at that moment.
struct InteractStatusRecord {
    const Gear* NPC = nullptr;
    int16_t React = 0;
    int16_t Endurance = 0;
    std::string Message;
};
const std::vector<InteractStatusRecord>& InteractStatusShown();
void RecordInteractStatus(const Gear* npc, int16_t react, int16_t endurance);

// The chip tracer calls, in order, one line each: "Init <chip name>",
// "Start", "Show <report>", "Refresh", "Stop" (scripted_chiptracer.cpp).
const std::vector<std::string>& TracerCalls();
void ResetTracerCalls();

// The gear panels asked for through ui/geardisplay.h, in order: the gear,
// the zone (ZONE_INFO for the forms without one), the flag, and whether the
// form adds the location readout (scripted_geardisplay.cpp).
struct GearInfoRecord {
    const Gear* Target = nullptr;
    UIZone Zone = UIZone::None;
    bool Flag = false;
    bool Location = false;
};
const std::vector<GearInfoRecord>& GearInfoShown();
void ResetGearInfoShown();
void RecordGearInfo(const Gear* gear, UIZone zone, bool flag, bool location);

// The map view queries (scripted_mapview.cpp): what MouseMapPos, IsMouseOnMap,
// GearSpriteName, TeamColorString and TeamColor answer (defaults: tile 0,0,
// off the map, empty names, NeutralGrey; a gear's own SDL_COLORS comes
// before the colour string set here), and each MouseAtTile call as
// "X Y".  Reset restores the defaults.
void SetMouseMapPos(int16_t x, int16_t y, bool onMap);
void SetGearSpriteName(const std::string& name);
void SetTeamColorString(const std::string& colors);
void SetTeamColor(UIColor color);
const std::vector<std::string>& MouseAtTileCalls();
// The play-screen operations of ui/mapview.h, one line each ("Indicate X Y
// Z primary", "Focus", "BeginTurn", ...).
const std::vector<std::string>& MapDisplayCalls();
// The calls of those that name a gear (FocusOnMek, BeginTurn,
// InitMapDisplay), in order, with the gear named.
struct MapGearCall {
    std::string Name;
    const Gear* Target = nullptr;
};
const std::vector<MapGearCall>& MapGearCalls();
void ResetMapView();

// The information panels of ui/infopanels.h drawn, in order: the routine's
// name, its gear, zone and numbers (DisplayInteractStatus: react and
// endurance; MapEditInfo: pen, palette, x, y).  InjuryViewer records itself
// once and reads keys from the script until Space, Escape or Backspace.
// CHAT_MESSAGE and CHAT_REACT are plain variables here; Reset clears the
// records, not them.
struct PanelCall {
    std::string Name;
    const Gear* Target = nullptr;
    UIZone Zone = UIZone::None;
    std::vector<int32_t> Numbers;
};
const std::vector<PanelCall>& PanelsDrawn();
void ResetPanelCalls();

}  // namespace scripted
