// Information panels of the graphical front end: the information zone and
// its writing cursor, the primitives that write titles, lines, paragraphs
// and values at columns, the status colours and armour totals, the mecha
// status panel with its module diagram, icons and gauges, and the
// characters' portraits.  Panels are drawn by redraw callbacks once per
// frame and keep nothing between frames but the cursor and the portrait
// choices stored on the characters.
//
// Invariants: CZONE and CDEST are only valid until the next panel sets
// them; every texture a primitive makes is freed before it returns.  A
// character's failed portrait search is not repeated for the rest of the
// run (its gear is remembered until the panel module finishes).
// Implementation files: sdlinfo.cpp (layout, colours, armour, module start),
// sdlinfo_mecha.cpp (mecha status panel), sdlinfo_portraits.cpp (portraits),
// sdlinfo_chars.cpp (character panels), sdlinfo_gear.cpp (gear information),
// sdlinfo_hangar.cpp (conversation, hangar and editor panels).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "kinds/damage.h"
#include "kinds/hvchars.h"
#include "ui/colors.h"
#include "ui/infopanels.h"
#include "ui/portraits.h"
#include "ui/sprites.h"

struct Gear;
struct GameBoard;
struct SAtt;

// ---------------------------------------------------------------------------
// Layout

// The information zone and the writing cursor; W and H of CDEST hold the
// size of the last text drawn.
extern SDL_Rect CZONE;
extern SDL_Rect CDEST;

void SetInfoZone(const SDL_Rect& z);
// Down one line of INFO_FONT.
void AI_NextLine();
// A centred title in GAME_FONT; always down one line of GAME_FONT.
void AI_Title(const std::string& msg, UIColor c);
// A centred title in INFO_FONT; always down one line of INFO_FONT.
void AI_SmallTitle(const std::string& msg, UIColor c);
// A paragraph wrapped to CDEST.W, lines centred, clipped to CZONE; the
// cursor goes back to the zone's left edge (right-aligned on a right-to-left
// terminal) and down by the paragraph's height plus 8.  Nothing for an
// empty or blank text.
void AI_Text(const std::string& msg, UIColor c);
// Text starting at the tab (CZONE.X + tab) / ending at it; the line stays.
void AI_PrintFromRight(const std::string& msg, int16_t tab, UIColor c);
void AI_PrintFromLeft(const std::string& msg, int16_t tab, UIColor c);

// One text a primitive drew, as the recording seam reports it.
struct PanelTextRecord {
    std::string Text;
    UIColor Color = UIColor::StdWhite;
    SDL_Rect Dest{};  // where the text's texture went
};
// Called for every text the primitives draw (tests); none to stop.
using PanelTextHook = std::function<void(const PanelTextRecord&)>;
void SetPanelTextHook(PanelTextHook hook);
// Reports a text a panel drew by another route (QuickText, GameMsg,
// CMessage) to the hook.
void ReportPanelText(const std::string& msg, UIColor c, const SDL_Rect& dest);

// ---------------------------------------------------------------------------
// Status colours and armour totals

UIColor StatusColor(int32_t full, int32_t current);
UIColor EnduranceColor(int32_t full, int32_t current);
// StatusKO for a part that is not active, else by its damage numbers.
UIColor HitsColor(Gear* part);
// StatusKO for no gear or a removed gear, else by its armour totals.
UIColor ArmorColor(Gear* part);

// ---------------------------------------------------------------------------
// Mecha status panel

// Frames per gauge block of the module sheet, and the module subtypes that
// have a block before the armour blocks.
inline constexpr int16_t MAXDAMAGEGAUGE = 10;
inline constexpr int16_t MAXMODULE = 9;
// The names of the move modes (MOVEMODENAME, kinds/movement.h) and of the
// mecha forms (FORMNAME, kinds/hvmecha.h) are the kinds' own tables.

// The panel sheets, taken at the module start.
extern SpriteRef INTERACT_SPRITE;
extern SpriteRef MODULE_SPRITE;
extern SpriteRef BACKDROP_SPRITE;
extern SpriteRef ALTIMETER_SPRITE;
extern SpriteRef SPEEDOMETER_SPRITE;
extern SpriteRef STATUSFX_SPRITE;
extern SpriteRef OTHERFX_SPRITE;

// The status panel of a mecha at and below the cursor (the caller has set
// the zone); the long form adds value, encumbrance, form and purge lines.
void MekStatDisplay(Gear* mek, GameBoard* gb, bool longForm);
// The panel header: the name as a title, or with the cheat display of
// designations the name and designation on one line; resetCursor puts the
// cursor back at the zone's left edge and width after that line.
void PanelHeader(Gear* part, const std::string& name, bool resetCursor);
// The damage diagram of the mecha's modules, centred on the zone, from its Y.
void DisplayModules(Gear* mek, const SDL_Rect& myZone);
// The condition and status-effect icons, rightwards from the zone's corner.
void DisplayStatusFX(Gear* part, const SDL_Rect& myZone);
// The compass, altimeter and speedometer of a master on the map, or the
// gear's own animated sprite.
void LocationInfo(Gear* part, GameBoard* gb);
// The gauge frame of a module's structure / armour; -1 for a module whose
// subtype has no block (such a module is not drawn).
int16_t PartStructImage(Gear* md, int16_t cur, int16_t max);
int16_t PartArmorImage(Gear* md, int16_t cur, int16_t max);
// The altimeter frame of an altitude: -3..5 as 0..8, beyond clamped.
int16_t AltimeterFrame(int16_t altitude);
// The compass frame of a heading 0..7.
int16_t CompassFrame(int32_t heading);

// ---------------------------------------------------------------------------
// Character panels (sdlinfo_chars.cpp)

// Statistic names 1..8 and gender names 0..3, the characters' own tables.
inline constexpr const auto& STATNAME = StatName;
inline constexpr const auto& GENDERNAME = GenderName;

// The status panel of a character at the cursor of the zone the caller set;
// the long form adds the encumbrance line.
void CharacterInfo(Gear* part, GameBoard* gb, bool longForm);
// The character sheet in the rectangle; a mecha shows its pilot's.
void CharacterDisplay(Gear* pc, GameBoard* gb, const SDL_Rect& zone);
// The injury report over ZONE_MORETEXT, drawn once (a mecha's is its
// pilot's); the body parts from the list of components are listed depth
// first.
void DrawInjuryReport(Gear* pc);
void ShowSubInjuries(Gear* part);

// ---------------------------------------------------------------------------
// Gear information (sdlinfo_gear.cpp)

// The target panel of any gear in the rectangle, by its kind.
void GearInfo(Gear* part, const SDL_Rect& z, GameBoard* gb, bool debugMode = false);
void MiscInfo(GameBoard* gb, Gear* part, bool debugMode);
void RepairFuelInfo(Gear* part);
// The long descriptions below the title of LongformGearInfo.
void LFGI_ForItems(Gear* part, GameBoard* gb);
void LFGI_ForMecha(Gear* part, GameBoard* gb, bool reallyLong);
void LFGI_ForCharacters(Gear* part, GameBoard* gb);
void LFGI_ForScenes(Gear* part, GameBoard* gb);
void LongformGearInfo(Gear* part, GameBoard* gb, const SDL_Rect& z);

// ---------------------------------------------------------------------------
// Hangar and editor panels (sdlinfo_hangar.cpp)

// The skills a pilot's summary lists, in order.
inline constexpr int16_t PILOT_SKILLS[10] = {1, 2, 3, 4, 5, 11, 17, 12, 18, 25};
// The coverage text of active against needed points: "100%+" above the
// need, else the percentage.
std::string CoverageText(int32_t active, int32_t needed);
void PilotInfoForSelectingAMecha(Gear* pc, GameBoard* gb, const SDL_Rect& z);
void MechaInfoForSelectingAPilot(Gear* mek, GameBoard* gb, const SDL_Rect& z);
void MechaEngineeringInfo(Gear* mek, GameBoard* gb, const SDL_Rect& z);

// ---------------------------------------------------------------------------
// Portraits

// Bare names of the portrait files of Image\ found at the module start.
extern SAtt* MASTER_PORTRAIT_LIST;
// The portrait drawn into the rectangle (see ui/portraits.h).
void DrawPortrait(GameBoard* gb, Gear* npc, const SDL_Rect& myDest, bool withBackground);
// True when the portrait file name's bracket criteria admit the character.
bool PortraitFits(const std::string& name, Gear* npc);

// Module start: the seven panel sheets in order, then the portrait
// catalogue; the end frees the catalogue and forgets failed searches.
void InitSdlInfoModule();
void FinishSdlInfoModule();
